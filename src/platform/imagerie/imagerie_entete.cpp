// What a picture file says of itself before any pixel is decoded: a JPEG's frame size and the
// orientation its camera recorded (EXIF tag 0x0112 in the APP1 segment). Pure functions over
// bytes from outside: every length and offset is checked against the buffer.

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/imagerie_interne.h"

#include <QFile>
#include <QImageReader>

namespace album::imagerie {

namespace {

class Octets {
public:
    Octets(const uchar *d, qsizetype n) : d_(d), n_(n) {}
    bool a(qsizetype debut, qsizetype longueur) const {
        return debut >= 0 && longueur >= 0 && debut <= n_ && longueur <= n_ - debut;
    }
    uchar u8(qsizetype i) const { return d_[i]; }
    quint16 u16(qsizetype i, bool motorola) const {
        return motorola ? quint16(d_[i] << 8 | d_[i + 1]) : quint16(d_[i + 1] << 8 | d_[i]);
    }
    quint32 u32(qsizetype i, bool motorola) const {
        const quint32 a = u16(i, motorola), b = u16(i + 2, motorola);
        return motorola ? (a << 16 | b) : (b << 16 | a);
    }

private:
    const uchar *d_;
    qsizetype n_;
};

// The orientation in the first IFD of an EXIF block ("Exif\0\0" then a TIFF header);
// 1 when absent or out of 1..8.
int orientationTiff(const Octets &o, qsizetype debut, qsizetype fin) {
    const qsizetype tiff = debut + 6;
    if (fin - tiff < 8 || !o.a(tiff, 8))
        return 1;
    const bool motorola = o.u8(tiff) == 'M' && o.u8(tiff + 1) == 'M';
    if (!motorola && !(o.u8(tiff) == 'I' && o.u8(tiff + 1) == 'I'))
        return 1;
    if (o.u16(tiff + 2, motorola) != 42)
        return 1;
    const quint32 ifd = o.u32(tiff + 4, motorola);
    if (ifd > quint32(fin - tiff) || fin - tiff - qsizetype(ifd) < 2)
        return 1;
    const qsizetype entrees = tiff + qsizetype(ifd);
    const int nombre = o.u16(entrees, motorola);
    for (int i = 0; i < nombre; ++i) {
        const qsizetype e = entrees + 2 + 12 * qsizetype(i);
        if (fin - e < 12)
            return 1;
        if (o.u16(e, motorola) != 0x0112)
            continue;
        // SHORT (3), count 1: the value sits in the first two bytes of the value field.
        if (o.u16(e + 2, motorola) != 3 || o.u32(e + 4, motorola) != 1)
            return 1;
        const int v = o.u16(e + 8, motorola);
        return v >= 1 && v <= 8 ? v : 1;
    }
    return 1;
}

bool estSof(uchar m) {
    // SOF0..SOF15 less DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

} // namespace

std::optional<EnteteJpeg> lireEnteteJpeg(const char *donnees, qsizetype taille) {
    const Octets o(reinterpret_cast<const uchar *>(donnees), taille);
    if (!o.a(0, 3) || o.u8(0) != 0xFF || o.u8(1) != 0xD8)
        return std::nullopt;
    EnteteJpeg entete;
    bool exifVu = false;
    qsizetype i = 2;
    while (o.a(i, 4)) {
        if (o.u8(i) != 0xFF)
            return std::nullopt;
        const uchar marqueur = o.u8(i + 1);
        if (marqueur == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marqueur == 0xD8 || marqueur == 0xD9 || (marqueur >= 0xD0 && marqueur <= 0xD7) ||
            marqueur == 0x01) {
            i += 2;
            continue;
        }
        const qsizetype longueur = o.u16(i + 2, true);
        if (longueur < 2 || !o.a(i + 2, longueur))
            return std::nullopt;
        const qsizetype corps = i + 4, fin = i + 2 + longueur;
        if (marqueur == 0xE1 && !exifVu && fin - corps >= 6 && o.u8(corps) == 'E' &&
            o.u8(corps + 1) == 'x' && o.u8(corps + 2) == 'i' && o.u8(corps + 3) == 'f' &&
            o.u8(corps + 4) == 0 && o.u8(corps + 5) == 0) {
            exifVu = true; // the first EXIF block holds the picture's own tags
            entete.orientation = orientationTiff(o, corps, fin);
        } else if (estSof(marqueur)) {
            if (fin - corps < 6)
                return std::nullopt;
            entete.hauteur = o.u16(corps + 1, true);
            entete.largeur = o.u16(corps + 3, true);
            entete.composants = o.u8(corps + 5);
            entete.progressif =
                marqueur == 0xC2 || marqueur == 0xC6 || marqueur == 0xCA || marqueur == 0xCE;
        } else if (marqueur == 0xDA) { // start of scan: the header is over
            break;
        }
        i = fin;
    }
    if (entete.largeur <= 0 || entete.hauteur <= 0)
        return std::nullopt;
    return entete;
}

QSize tailleOrientee(QSize brute, int orientation) {
    return orientation >= 5 ? brute.transposed() : brute;
}

Picture oriente(const Picture &image, int orientation) {
    if (orientation <= 1 || orientation > 8 || image.vide())
        return image;
    // 2 and 4 are mirrors; 3, 6, 8 turns; 5 and 7 a quarter turn clockwise then a mirror.
    const int quarts[9] = {0, 0, 0, 2, 0, 1, 1, 1, 3};
    Picture r = rotation(image, 9000 * quarts[orientation], Qt::black);
    if (orientation == 2 || orientation == 5)
        return Picture(r.image().mirrored(true, false));
    if (orientation == 4 || orientation == 7)
        return Picture(r.image().mirrored(false, true));
    return r;
}

QSize dimensions(const QString &cheminHote) {
    std::unique_ptr<QFile> fichier;
    try {
        fichier = interne::ouvrirImage(cheminHote);
    } catch (const Erreur &) {
        return {};
    }
    QFile &f = *fichier;
    // The header of a JPEG lies in its first segments; EXIF blocks are at most 64 KiB.
    const QByteArray debut = f.read(256 * 1024);
    if (const auto e = lireEnteteJpeg(debut.constData(), debut.size()))
        return tailleOrientee(QSize(e->largeur, e->hauteur), e->orientation);
    f.seek(0);
    // Targa and PCX keep their size in their first bytes; a metafile's drawing size needs its
    // records, read whole.
    if (const auto format = interne::formatMagickFichier(f, cheminHote);
        format != interne::FormatMagick::Aucun) {
        if (format == interne::FormatMagick::Wmf)
            return interne::tailleParMagick(f.readAll(), format);
        const QByteArray entete = f.read(128);
        return interne::tailleEntete(entete.constData(), entete.size(), format);
    }
    QImageReader lecteur(&f);
    lecteur.setAutoTransform(true);
    QSize s = lecteur.size();
    if (s.isValid() && (lecteur.transformation() & QImageIOHandler::TransformationRotate90))
        s.transpose();
    return s;
}

} // namespace album::imagerie
