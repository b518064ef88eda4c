// Picture files: JPEG through libjpeg (imagerie_jpeg.cpp), PCX and WMF through GraphicsMagick
// (imagerie_magick.cpp), BMP written here, the other formats read by Qt.

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie_interne.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <functional>

namespace album::imagerie {

namespace {

void ajoute16(QByteArray &b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void ajoute32(QByteArray &b, quint32 v) {
    ajoute16(b, quint16(v & 0xFFFF));
    ajoute16(b, quint16(v >> 16));
}

// A Windows bitmap: 14-byte file header, 40-byte info header, for 8 bits a 256-entry grey
// palette, then rows bottom-up in BGR order, each padded to 4 bytes.
QByteArray encodeBmp(const QImage &image) {
    const bool gris = image.format() == QImage::Format_Grayscale8;
    const int w = image.width(), h = image.height();
    const int octetsLigne = ((gris ? w : 3 * w) + 3) / 4 * 4;
    const quint32 debut = 14 + 40 + (gris ? 1024 : 0);
    QByteArray b;
    b.reserve(int(debut) + octetsLigne * h);
    b.append("BM", 2);
    ajoute32(b, debut + quint32(octetsLigne) * quint32(h));
    ajoute32(b, 0);
    ajoute32(b, debut);
    ajoute32(b, 40);
    ajoute32(b, quint32(w));
    ajoute32(b, quint32(h));
    ajoute16(b, 1);
    ajoute16(b, gris ? 8 : 24);
    ajoute32(b, 0);
    ajoute32(b, quint32(octetsLigne) * quint32(h));
    ajoute32(b, 3780); // 96 dots per inch, in dots per metre
    ajoute32(b, 3780);
    ajoute32(b, gris ? 256 : 0);
    ajoute32(b, 0);
    for (int i = 0; gris && i < 256; ++i)
        ajoute32(b, quint32(i) * 0x010101u);
    QByteArray ligne(octetsLigne, 0);
    for (int y = h - 1; y >= 0; --y) {
        const uchar *s = image.constScanLine(y);
        if (gris) {
            memcpy(ligne.data(), s, size_t(w));
        } else {
            for (int x = 0; x < w; ++x) {
                ligne[3 * x] = char(s[3 * x + 2]);
                ligne[3 * x + 1] = char(s[3 * x + 1]);
                ligne[3 * x + 2] = char(s[3 * x]);
            }
        }
        b.append(ligne);
    }
    return b;
}

QImage versFormat(const Picture &image, int bits) {
    if (bits == 8)
        return image.image().convertToFormat(QImage::Format_Grayscale8);
    return image.image().convertToFormat(QImage::Format_RGB888);
}

// Qt's readers, within the pixel limit: a larger picture is read at a reduced size when the
// reader can do so and a target is given, otherwise refused. EXIF or TIFF orientations are
// applied.
Picture lireParQt(QFile &f, const QString &cheminHote, QSize cible) {
    QImageReader lecteur(&f);
    lecteur.setDecideFormatFromContent(true);
    lecteur.setAutoTransform(true);
    if (lecteur.format().isEmpty())
        throw Erreur(TypeErreur::FormatInconnu, cheminHote);
    const QSize brute = lecteur.size();
    if (brute.isValid() && qint64(brute.width()) * brute.height() > limitePixels()) {
        if (!cible.isValid() || cible.isEmpty() ||
            !lecteur.supportsOption(QImageIOHandler::ScaledSize))
            throw Erreur(TypeErreur::Image, TexteTropGrande);
        const bool quart = lecteur.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize reduite = brute.scaled(quart ? cible.transposed() : cible, Qt::KeepAspectRatio);
        if (qint64(reduite.width()) * reduite.height() > limitePixels())
            throw Erreur(TypeErreur::Image, TexteTropGrande);
        lecteur.setScaledSize(reduite);
    }
    const QImage image = lecteur.read();
    if (image.isNull())
        throw Erreur(TypeErreur::Image, cheminHote + QStringLiteral(": ") + lecteur.errorString());
    return Picture(image);
}

} // namespace

std::unique_ptr<QFile> interne::ouvrirImage(const QString &cheminHote) {
    try {
        return fichiers::ouvrirHote(cheminHote);
    } catch (const Erreur &e) {
        switch (e.type()) {
        case TypeErreur::FichierIntrouvable:
        case TypeErreur::CheminIntrouvable:
        case TypeErreur::AccesChemin: // a folder
            throw Erreur(TypeErreur::FichierIntrouvable, cheminHote);
        default:
            throw Erreur(TypeErreur::PermissionRefusee, cheminHote);
        }
    }
}

interne::FormatMagick interne::formatMagickFichier(QFile &f, const QString &cheminHote) {
    const QByteArray entete = f.peek(128);
    const auto format = formatMagick(entete.constData(), entete.size());
    // Targa has no signature (its usual header passes for a wireless bitmap's) and Qt reads only
    // its 2.0 files: a file named so is read as Targa by GraphicsMagick.
    if (format == FormatMagick::Aucun &&
        QFileInfo(cheminHote).suffix().compare(QLatin1String("tga"), Qt::CaseInsensitive) == 0)
        return FormatMagick::Tga;
    return format;
}

bool lectureReduite(const QString &cheminHote) {
    try {
        const std::unique_ptr<QFile> f = interne::ouvrirImage(cheminHote);
        const QByteArray debut = f->peek(3);
        return debut.size() == 3 && uchar(debut[0]) == 0xFF && uchar(debut[1]) == 0xD8 &&
               uchar(debut[2]) == 0xFF;
    } catch (const Erreur &) {
        return false;
    }
}

Chargement charge(const QString &cheminHote, QSize cible) {
    const std::unique_ptr<QFile> fichier = interne::ouvrirImage(cheminHote);
    QFile &f = *fichier;
    limitePixels(); // sets Qt's own allocation limit on first use
    Chargement resultat;
    char debut[3] = {};
    if (f.peek(debut, 3) == 3 && uchar(debut[0]) == 0xFF && uchar(debut[1]) == 0xD8 &&
        uchar(debut[2]) == 0xFF) {
        const QByteArray donnees = f.readAll();
        resultat.tailleFichier = donnees.size();
        resultat.image =
            decodeJpeg(donnees.constData(), donnees.size(), cible, &resultat.incomplete);
        return resultat;
    }
    resultat.tailleFichier = f.size();
    // PCX, metafiles and Targa are read whole by GraphicsMagick (no reduced scale).
    const auto format = interne::formatMagickFichier(f, cheminHote);
    if (format != interne::FormatMagick::Aucun) {
        resultat.image = interne::lireParMagick(f.readAll(), format, cheminHote);
        return resultat;
    }
    resultat.image = lireParQt(f, cheminHote, cible);
    return resultat;
}

namespace {

// The file replaces the old one only once it is whole. A full disk is told as such (Qt reports
// ENOSPC as a resource error), so that the user is asked to make room rather than to check the
// folder. QSaveFile::commit renames the file even when the flush of its last buffer fails (the
// whole of a thumbnail on a full disk): the buffer is flushed here first, and a file that did
// not reach the disk whole is dropped, never renamed over the target.
void ecritEntier(const QString &cheminHote, const std::function<void(QSaveFile &)> &remplir) {
    QSaveFile f(cheminHote);
    if (!f.open(QIODevice::WriteOnly))
        throw Erreur(TypeErreur::AccesChemin, cheminHote);
    remplir(f);
    const bool ecrite = f.flush() && f.error() == QFileDevice::NoError;
    const bool plein = f.error() == QFileDevice::ResourceError;
    if (!ecrite) {
        f.cancelWriting();
        throw Erreur(plein ? TypeErreur::DisquePlein : TypeErreur::AccesChemin, cheminHote);
    }
    if (!f.commit())
        throw Erreur(f.error() == QFileDevice::ResourceError ? TypeErreur::DisquePlein
                                                             : TypeErreur::AccesChemin,
                     cheminHote);
}

} // namespace

void sauve(const Picture &image, const QString &cheminHote, int format, int bits, int facteur) {
    if (image.vide())
        throw Erreur(TypeErreur::Image, QStringLiteral("image vide"));
    fichiers::verifierEcriture(cheminHote);
    if (format == FormatJpeg) {
        // Straight from the picture's rows into the file.
        ecritEntier(cheminHote,
                    [&](QSaveFile &f) { interne::ecritJpeg(image, facteur, bits == 8, f); });
    } else if (format == FormatBmp) {
        const QByteArray bmp = encodeBmp(versFormat(image, bits));
        ecritEntier(cheminHote, [&](QSaveFile &f) { f.write(bmp); });
    } else {
        throw Erreur(TypeErreur::FormatInconnu, QString::number(format));
    }
}

void sauveJpeg(const QByteArray &jpeg, const QString &cheminHote) {
    fichiers::verifierEcriture(cheminHote);
    ecritEntier(cheminHote, [&](QSaveFile &f) { f.write(jpeg); });
}

} // namespace album::imagerie
