// ZSoft PCX and Windows metafiles, which Qt has no reader for, and Targa files, of which Qt
// reads only the 2.0 kind, read through GraphicsMagick's C library (its WMF coder draws
// through libwmf). Recognising the formats from their first
// bytes is a pure function; talking to the library is `lireParMagick`. The library (with some
// twenty libraries of its coders) is opened by the first such picture read, not at the
// program's start.

#include "platform/base/chargement.h"
#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie_interne.h"

#include <QImage>
#include <QLoggingCategory>
#include <atomic>
#include <limits>
#include <optional>

#include <magick/api.h>

namespace album::imagerie::interne {

// PCX: manufacturer 0x0A, version 0, 2, 3, 4 or 5, encoding 0 (none) or 1 (run lengths), then
// 1, 2, 4 or 8 bits per plane. WMF: the placeable header's key 0x9AC6CDD7, or a bare metafile
// header (type 1 memory or 2 disk, header of 9 words, version 0x0100 or 0x0300).
FormatMagick formatMagick(const char *d, qsizetype n) {
    const auto o = [&](int i) { return uchar(d[i]); };
    if (n >= 4 && o(0) == 0xD7 && o(1) == 0xCD && o(2) == 0xC6 && o(3) == 0x9A)
        return FormatMagick::Wmf;
    if (n >= 6 && (o(0) == 1 || o(0) == 2) && o(1) == 0 && o(2) == 9 && o(3) == 0 && o(4) == 0 &&
        (o(5) == 1 || o(5) == 3))
        return FormatMagick::Wmf;
    if (n >= 128 && o(0) == 0x0A && (o(1) <= 5 && o(1) != 1) && o(2) <= 1 &&
        (o(3) == 1 || o(3) == 2 || o(3) == 4 || o(3) == 8))
        return FormatMagick::Pcx;
    return FormatMagick::Aucun;
}

QSize tailleEntete(const char *d, qsizetype n, FormatMagick format) {
    const auto u16 = [&](int i) { return int(uchar(d[i])) | int(uchar(d[i + 1])) << 8; };
    QSize taille;
    if (format == FormatMagick::Tga && n >= 18)
        taille = QSize(u16(12), u16(14));
    else if (format == FormatMagick::Pcx && n >= 12)
        taille = QSize(u16(8) - u16(4) + 1, u16(10) - u16(6) + 1);
    return taille.isEmpty() ? QSize() : taille;
}

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY ".magick")

// The table member `f` filled with the library's function of that name.
#define RESOUDRE(b, t, f) (b).resoudre((t).f, ALBUM_NOM_EXPORTE(f))

struct Magick {
    decltype(&::InitializeMagickEx) InitializeMagickEx;
    decltype(&::MagickSetConfirmAccessHandler) MagickSetConfirmAccessHandler;
    decltype(&::GetExceptionInfo) GetExceptionInfo;
    decltype(&::DestroyExceptionInfo) DestroyExceptionInfo;
    decltype(&::CloneImageInfo) CloneImageInfo;
    decltype(&::DestroyImageInfo) DestroyImageInfo;
    decltype(&::DestroyImageList) DestroyImageList;
    decltype(&::PingBlob) PingBlob;
    decltype(&::BlobToImage) BlobToImage;
    decltype(&::IsGrayImage) IsGrayImage;
    decltype(&::DispatchImage) DispatchImage;
};

struct ChargementMagick {
    std::optional<Magick> table;
    QString absence;
};

void initialiser(const Magick &t);

ChargementMagick charger(const char *soname) {
    chargement::Bibliotheque b(soname);
    Magick t{};
    const bool ok =
        RESOUDRE(b, t, InitializeMagickEx) && RESOUDRE(b, t, MagickSetConfirmAccessHandler) &&
        RESOUDRE(b, t, GetExceptionInfo) && RESOUDRE(b, t, DestroyExceptionInfo) &&
        RESOUDRE(b, t, CloneImageInfo) && RESOUDRE(b, t, DestroyImageInfo) &&
        RESOUDRE(b, t, DestroyImageList) && RESOUDRE(b, t, PingBlob) &&
        RESOUDRE(b, t, BlobToImage) && RESOUDRE(b, t, IsGrayImage) && RESOUDRE(b, t, DispatchImage);
    if (!ok) {
        qCWarning(lc) << "GraphicsMagick:" << b.erreur();
        return {std::nullopt, b.erreur()};
    }
    initialiser(t);
    return {t, {}};
}

std::atomic<bool> absenceSimulee = false;

// The library opened and initialised once per process, or the absence the tests ask for: a
// soname no machine has, opened by the same loader.
const ChargementMagick &chargementMagick() {
    static const ChargementMagick reelle = charger("libGraphicsMagick-Q16.so.3");
    if (!absenceSimulee)
        return reelle;
    static const ChargementMagick absente = charger("libalbumkit-absente.so.0");
    return absente;
}

// The table, set by the first read that found it; every call below comes after one.
std::atomic<const Magick *> tableMagick = nullptr;

const Magick &gm() {
    return *tableMagick.load();
}

// The library's table for a read; throws FormatInconnu with the loader's reason when it cannot
// be opened (PCX, WMF and TGA are then not read on this machine).
void ouvrirMagick(const QString &cheminHote) {
    const ChargementMagick &c = chargementMagick();
    if (!c.table)
        throw Erreur(TypeErreur::FormatInconnu, cheminHote + QStringLiteral(": ") + c.absence);
    tableMagick = &*c.table;
}

// The library asks before it runs a program (its delegates: Ghostscript for PostScript, and
// others) or fetches a URL: never, for files that come from anywhere. Its own configuration and
// temporary files are read and written as it needs.
MagickPassFail confirmeAcces(const ConfirmAccessMode mode, const char *, ExceptionInfo *) {
    return mode == FileReadConfirmAccessMode || mode == FileWriteConfirmAccessMode ? MagickPass
                                                                                   : MagickFail;
}

// Once, by the table's loading (a function-local static).
void initialiser(const Magick &t) {
    ExceptionInfo e;
    t.GetExceptionInfo(&e);
    // The program keeps its own signal handling.
    t.InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &e);
    t.DestroyExceptionInfo(&e);
    t.MagickSetConfirmAccessHandler(confirmeAcces);
}

const char *nomCodeur(FormatMagick format) {
    return format == FormatMagick::Pcx ? "PCX" : format == FormatMagick::Wmf ? "WMF" : "TGA";
}

// Owners of the library's objects, released on every road out.
struct Exception {
    ExceptionInfo info;
    Exception() { gm().GetExceptionInfo(&info); }
    ~Exception() { gm().DestroyExceptionInfo(&info); }
    QString texte() const {
        QString t = QString::fromLocal8Bit(info.reason ? info.reason : "");
        if (info.description)
            t += QStringLiteral(" (") + QString::fromLocal8Bit(info.description) + QLatin1Char(')');
        return t;
    }
};
struct Infos {
    ImageInfo *p = gm().CloneImageInfo(nullptr);
    ~Infos() { gm().DestroyImageInfo(p); }
};
struct Images {
    Image *p = nullptr;
    ~Images() {
        if (p)
            gm().DestroyImageList(p);
    }
};

// The library's settings for reading `format`. The coder is named ("TGA:" before the name), so
// that the library does not pick another from the content: a file named .tga holding
// PostScript or SVG would otherwise go to that format's coder (PostScript through Ghostscript).
void nommeCodeur(Infos &infos, FormatMagick format) {
    const char *codeur = nomCodeur(format);
    qstrncpy(infos.p->magick, codeur, MaxTextExtent);
    qstrncpy(infos.p->filename, (QByteArray(codeur) + ":image").constData(), MaxTextExtent);
}

// The picture's size from its header alone (the library's ping), read by the coder named and
// no other; throws Erreur(Image) when that coder cannot read it.
QSize pingMagick(Infos &infos, const QByteArray &octets, FormatMagick format,
                 const QString &cheminHote) {
    Exception e;
    Images entete;
    entete.p = gm().PingBlob(infos.p, octets.constData(), size_t(octets.size()), &e.info);
    if (!entete.p)
        throw Erreur(TypeErreur::Image, cheminHote + QStringLiteral(": ") + e.texte());
    if (qstrcmp(entete.p->magick, nomCodeur(format)) != 0)
        throw Erreur(TypeErreur::Image, cheminHote + QStringLiteral(": pas un fichier ") +
                                            QLatin1String(nomCodeur(format)));
    if (entete.p->columns > unsigned(std::numeric_limits<int>::max()) ||
        entete.p->rows > unsigned(std::numeric_limits<int>::max()))
        throw Erreur(TypeErreur::Image, TexteTropGrande);
    return QSize(int(entete.p->columns), int(entete.p->rows));
}

} // namespace

QSize tailleParMagick(const QByteArray &debut, FormatMagick format) {
    try {
        ouvrirMagick({});
        Infos infos;
        nommeCodeur(infos, format);
        return pingMagick(infos, debut, format, {});
    } catch (const Erreur &) {
        return {};
    }
}

Picture lireParMagick(const QByteArray &octets, FormatMagick format, const QString &cheminHote) {
    ouvrirMagick(cheminHote);
    Infos infos;
    nommeCodeur(infos, format);
    const char *codeur = nomCodeur(format);
    // The size first, from the header alone: a small file declaring a huge picture is refused
    // before anything is drawn. The coder that read the header must be the one named.
    const QSize taille = pingMagick(infos, octets, format, cheminHote);
    if (qint64(taille.width()) * taille.height() > limitePixels())
        throw Erreur(TypeErreur::Image, TexteTropGrande);
    Exception e;
    Images image;
    image.p = gm().BlobToImage(infos.p, octets.constData(), size_t(octets.size()), &e.info);
    if (!image.p || qstrcmp(image.p->magick, codeur) != 0 || image.p->columns == 0 ||
        image.p->rows == 0)
        throw Erreur(TypeErreur::Image, cheminHote + QStringLiteral(": ") + e.texte());
    const int l = int(image.p->columns), h = int(image.p->rows);
    // A grey picture stays one channel; a metafile's transparent ground is laid over white by
    // Picture.
    const bool gris = gm().IsGrayImage(image.p, &e.info);
    const bool alpha = !gris && image.p->matte;
    const char *canaux = gris ? "I" : alpha ? "RGBA" : "RGB";
    QImage resultat = imageNonInitialisee(l, h,
                                          gris    ? QImage::Format_Grayscale8
                                          : alpha ? QImage::Format_RGBA8888
                                                  : QImage::Format_RGB888);
    if (resultat.isNull())
        throw Erreur(TypeErreur::Image, TexteTropGrande);
    // Row by row into the picture's own rows (their stride is padded to 4 bytes).
    for (int y = 0; y < h; ++y) {
        if (!gm().DispatchImage(image.p, 0, y, (unsigned long)l, 1, canaux, CharPixel,
                                resultat.scanLine(y), &e.info))
            throw Erreur(TypeErreur::Image, cheminHote + QStringLiteral(": ") + e.texte());
    }
    return Picture(resultat);
}

void simulerSansMagick(bool sans) {
    absenceSimulee = sans;
}

} // namespace album::imagerie::interne
