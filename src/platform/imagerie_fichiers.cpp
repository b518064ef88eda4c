// Picture files: JPEG through libjpeg, BMP written here, the other formats read by Qt.

#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/imagerie.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace album::imagerie {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to
// the call that set `saut`. Warnings (corrupt but decodable data) are silenced.
struct ErreurJpeg {
    // Must stay the first member: libjpeg only knows the address of mgr, and sortieErreur casts it
    // back to the whole structure.
    jpeg_error_mgr mgr;
    std::jmp_buf saut;
    char message[JMSG_LENGTH_MAX];
};

// The text is formatted into the caller's ErreurJpeg before the jump, so it outlives the libjpeg
// object that the landing site destroys.
void sortieErreur(j_common_ptr c)
{
    auto* e = reinterpret_cast<ErreurJpeg*>(c->err);
    (*c->err->format_message)(c, e->message);
    std::longjmp(e->saut, 1);
}

void messageMuet(j_common_ptr) {}

ErreurJpeg* prepareErreur(ErreurJpeg& e)
{
    // Fills in every handler, so the two replacements come after it. The default error_exit would
    // end the process.
    jpeg_std_error(&e.mgr);
    e.mgr.error_exit = sortieErreur;
    e.mgr.output_message = messageMuet;
    // decode also jumps without passing through sortieErreur, when the QImage cannot be allocated;
    // the caller then reads this empty text instead of uninitialised bytes.
    e.message[0] = 0;
    return &e;
}

bool estJpeg(const QByteArray& d)
{
    return d.size() >= 3 && uchar(d[0]) == 0xFF && uchar(d[1]) == 0xD8 && uchar(d[2]) == 0xFF;
}

// Reads the decoded rows into `image`; returns false (message in `e`) on a libjpeg failure.
// Kept apart from decodeJpeg so that nothing with a destructor lives across the setjmp.
bool decode(const QByteArray& donnees, QSize cible, QImage& image, ErreurJpeg& e)
{
    jpeg_decompress_struct c;
    // Set before jpeg_create_decompress, which may already report an error through it and keeps
    // this pointer when it clears the rest.
    c.err = &prepareErreur(e)->mgr;
    if (setjmp(e.saut)) {
        jpeg_destroy_decompress(&c);
        return false;
    }
    jpeg_create_decompress(&c);
    // libjpeg reads straight from these bytes without copying them, so donnees must stay unchanged
    // until the decoding ends.
    jpeg_mem_src(&c, reinterpret_cast<const unsigned char*>(donnees.constData()),
                 static_cast<unsigned long>(donnees.size()));
    jpeg_read_header(&c, TRUE);
    const bool gris = c.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but has no conversion from CMYK to RGB, so those files come out
    // as four channels and decodeJpeg finishes the work. These settings belong between
    // jpeg_read_header, which resets them to defaults, and jpeg_start_decompress, which applies
    // them.
    c.out_color_space = gris ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_RGB);
    c.scale_num = 1;
    c.scale_denom = reductionJpeg(QSize(int(c.image_width), int(c.image_height)), cible);
    c.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&c);
    const int w = int(c.output_width), h = int(c.output_height);
    // RGB32 serves here only as a container of four bytes per pixel for the raw CMYK channels;
    // decodeJpeg recognises them by this format.
    image = QImage(w, h, gris ? QImage::Format_Grayscale8
                              : (cmyk ? QImage::Format_RGB32 : QImage::Format_RGB888));
    if (image.isNull())
        std::longjmp(e.saut, 1);
    JSAMPROW lignes[8];
    // jpeg_read_scanlines may deliver fewer rows than asked, so each turn starts again from
    // output_scanline. The qMin keeps the last group inside the image: with 1001 rows, the turn at
    // y = 1000 asks for one.
    while (c.output_scanline < c.output_height) {
        const int y = int(c.output_scanline);
        const int n = qMin(8, h - y);
        for (int i = 0; i < n; ++i)
            lignes[i] = image.scanLine(y + i);
        jpeg_read_scanlines(&c, lignes, JDIMENSION(n));
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return true;
}

// Expects Grayscale8 or RGB888, since anything not grey is read as three bytes per pixel. On
// success *sortie holds a malloc'ed buffer that the caller must free.
bool encode(const QImage& source, int facteur, unsigned char** sortie, unsigned long* taille,
            ErreurJpeg& e)
{
    jpeg_compress_struct c;
    c.err = &prepareErreur(e)->mgr;
    if (setjmp(e.saut)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, sortie, taille);
    const bool gris = source.format() == QImage::Format_Grayscale8;
    c.image_width = JDIMENSION(source.width());
    c.image_height = JDIMENSION(source.height());
    c.input_components = gris ? 1 : 3;
    c.in_color_space = gris ? JCS_GRAYSCALE : JCS_RGB;
    // Derives its defaults from in_color_space, and would overwrite the quality and sampling set
    // below if called after them.
    jpeg_set_defaults(&c);
    // The argument is a percentage applied to the standard quantisation tables, so a larger
    // facteur means a smaller, coarser file: 50 gives 100 %, the tables unchanged, and 2 gives 4
    // %. TRUE caps the entries at 255, as baseline JPEG requires.
    jpeg_set_linear_quality(&c, 2 * facteur, TRUE);
    // The defaults halve the colour resolution both ways; factors of 1 keep colour at full
    // resolution.
    for (int i = 0; i < c.num_components; ++i) {
        c.comp_info[i].h_samp_factor = 1;
        c.comp_info[i].v_samp_factor = 1;
    }
    c.dct_method = JDCT_ISLOW;
    // Computes Huffman tables for this very image: slower, but a smaller file with the same
    // pixels.
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    JSAMPROW lignes[8];
    while (c.next_scanline < c.image_height) {
        const int y = int(c.next_scanline);
        const int n = qMin(8, source.height() - y);
        for (int i = 0; i < n; ++i)
            lignes[i] = const_cast<uchar*>(source.constScanLine(y + i));
        jpeg_write_scanlines(&c, lignes, JDIMENSION(n));
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

// Low byte first whatever the host's byte order, as the BMP format wants: 0x1234 gives 34 12.
void ajoute16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void ajoute32(QByteArray& b, quint32 v)
{
    ajoute16(b, quint16(v & 0xFFFF));
    ajoute16(b, quint16(v >> 16));
}

// A Windows bitmap: 14-byte file header, 40-byte info header, for 8 bits a 256-entry grey
// palette, then rows bottom-up in BGR order, each padded to 4 bytes.
QByteArray encodeBmp(const QImage& image)
{
    const bool gris = image.format() == QImage::Format_Grayscale8;
    const int w = image.width(), h = image.height();
    // A row 5 pixels wide takes 16 bytes in colour (15 rounded up) and 8 in grey.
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
    // A positive height announces rows stored bottom-up, so it goes together with the descending
    // loop below.
    ajoute32(b, quint32(h));
    ajoute16(b, 1);
    ajoute16(b, gris ? 8 : 24);
    ajoute32(b, 0);
    ajoute32(b, quint32(octetsLigne) * quint32(h));
    ajoute32(b, 3780); // 96 dots per inch, in dots per metre
    ajoute32(b, 3780);
    ajoute32(b, gris ? 256 : 0);
    ajoute32(b, 0);
    // Entry i is blue, green, red and a zero byte: 200 is written C8 C8 C8 00. Colour images skip
    // the loop, matching the 1024 left out of debut.
    for (int i = 0; gris && i < 256; ++i)
        ajoute32(b, quint32(i) * 0x010101u);
    // Reused for each row; only the pixel bytes are overwritten, so the padding stays zero.
    QByteArray ligne(octetsLigne, 0);
    for (int y = h - 1; y >= 0; --y) {
        const uchar* s = image.constScanLine(y);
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

// Any depth other than 8 gives RGB888, so the encoders only have to tell grey from three-byte
// colour.
QImage versFormat(const Picture& image, int bits)
{
    if (bits == 8)
        return image.image().convertToFormat(QImage::Format_Grayscale8);
    return image.image().convertToFormat(QImage::Format_RGB888);
}

void ecrit(const QString& chemin, const QByteArray& octets)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure
    // before that leaves the previous file intact.
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size() || !f.commit())
        throw Erreur(TypeErreur::AccesChemin, chemin);
}

// CMYK rows decoded into 4-byte pixels. Photoshop, which writes nearly all CMYK JPEGs, stores
// the channels inverted (255 = no ink), so each colour is channel x black / 255.
QImage depuisCmyk(const QImage& brut)
{
    // Adding 127 rounds to nearest: channel 200 with black 128 gives (25600 + 127) / 255 = 100.
    QImage rgb(brut.size(), QImage::Format_RGB888);
    for (int y = 0; y < brut.height(); ++y) {
        const uchar* s = brut.constScanLine(y);
        uchar* d = rgb.scanLine(y);
        for (int x = 0; x < brut.width(); ++x, s += 4, d += 3)
            for (int c = 0; c < 3; ++c)
                d[c] = uchar((s[c] * s[3] + 127) / 255);
    }
    return rgb;
}

} // namespace

int reductionJpeg(QSize source, QSize cible)
{
    if (!cible.isValid() || cible.isEmpty() || source.isEmpty())
        return 1;
    // The decoder's output is ceil(side / d); it must still cover the picture fitted in cible.
    const QSize ajuste = source.scaled(cible, Qt::KeepAspectRatio);
    // Doubles d while the next halving still covers ajuste. For 6000 x 4000 into 1000 x 1000,
    // ajuste is 1000 x 666; 1/4 gives 1500 x 1000, 1/8 would give only 750 wide, so d is 4. A
    // target larger than the source leaves d at 1.
    int d = 1;
    while (d < 8 && (source.width() + 2 * d - 1) / (2 * d) >= ajuste.width() &&
           (source.height() + 2 * d - 1) / (2 * d) >= ajuste.height())
        d *= 2;
    return d;
}

Picture decodeJpeg(const QByteArray& donnees, QSize cible)
{
    QImage image;
    ErreurJpeg e;
    if (!decode(donnees, cible, image, e))
        throw Erreur(TypeErreur::Image, QString::fromLatin1(e.message));
    if (image.format() == QImage::Format_RGB32)
        return Picture(depuisCmyk(image));
    return Picture(image);
}

QByteArray encodeJpeg(const Picture& image, int facteur, bool gris)
{
    if (image.vide())
        throw Erreur(TypeErreur::Image, QStringLiteral("image vide"));
    // Named so that the converted pixels live until encode has read them.
    const QImage source = versFormat(image, gris ? 8 : 24);
    unsigned char* sortie = nullptr;
    unsigned long taille = 0;
    ErreurJpeg e;
    const bool ok = encode(source, qBound(2, facteur, 255), &sortie, &taille, e);
    QByteArray octets;
    if (ok)
        octets = QByteArray(reinterpret_cast<const char*>(sortie), qsizetype(taille));
    // The bytes were copied into octets above; free matches the malloc made by libjpeg, and comes
    // before the throw so that a failure does not skip it.
    free(sortie);
    if (!ok)
        throw Erreur(TypeErreur::Image, QString::fromLatin1(e.message));
    return octets;
}

// The content, not the extension, picks the decoder. Only JPEG honours cible; other formats are
// returned at full size.
Chargement charge(const QString& cheminHote, QSize cible)
{
    QFile f(cheminHote);
    if (!QFileInfo(cheminHote).isFile())
        throw Erreur(TypeErreur::FichierIntrouvable, cheminHote);
    if (!f.open(QIODevice::ReadOnly))
        throw Erreur(TypeErreur::PermissionRefusee, cheminHote);
    const QByteArray donnees = f.readAll();
    Chargement resultat;
    resultat.tailleFichier = donnees.size();
    if (estJpeg(donnees)) {
        resultat.image = decodeJpeg(donnees, cible);
        return resultat;
    }
    QImageReader lecteur(&f);
    // readAll left the position at the end; the reader needs the file from its start.
    f.seek(0);
    lecteur.setDecideFormatFromContent(true);
    // No recognised format is reported apart from a known format whose data fails to decode, which
    // the isNull test below catches.
    if (lecteur.format().isEmpty())
        throw Erreur(TypeErreur::FormatInconnu, cheminHote);
    const QImage image = lecteur.read();
    if (image.isNull())
        throw Erreur(TypeErreur::Image, cheminHote + QStringLiteral(": ") + lecteur.errorString());
    resultat.image = Picture(image);
    return resultat;
}

// facteur only counts for JPEG. For both formats, bits equal to 8 writes grey and any other value
// colour.
void sauve(const Picture& image, const QString& cheminHote, int format, int bits, int facteur)
{
    if (image.vide())
        throw Erreur(TypeErreur::Image, QStringLiteral("image vide"));
    fichiers::verifierEcriture(cheminHote);
    if (format == FormatJpeg)
        ecrit(cheminHote, encodeJpeg(image, facteur, bits == 8));
    else if (format == FormatBmp)
        ecrit(cheminHote, encodeBmp(versFormat(image, bits)));
    else
        throw Erreur(TypeErreur::FormatInconnu, QString::number(format));
}

} // namespace album::imagerie
