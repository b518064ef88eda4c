// Loading and saving pictures: JPEG factor, grey JPEG, BMP, other readers, failures.

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"
#include "support/jpeg_libjpeg.h"
#include "support/unite_pleine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>

using namespace album;
using namespace album::imagerie;

namespace {

// A textured colour picture: every pixel differs, so JPEG sizes depend on the quantisers.
Picture motif(int w, int h, bool gris = false) {
    QImage im(w, h, gris ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uchar *p = im.scanLine(y) + x * (gris ? 1 : 3);
            p[0] = uchar((x * 7 + y * 13 + (x * y) % 17) & 0xFF);
            if (!gris) {
                p[1] = uchar((x * 3 + y * 29) & 0xFF);
                p[2] = uchar((x * y) & 0xFF);
            }
        }
    return Picture(im);
}

QByteArray lit(const QString &chemin) {
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The start-of-frame segment of a JPEG: precision, components and their sampling bytes.
struct Sof {
    int precision = -1, composants = -1;
    std::vector<int> echantillonnage;
};

Sof litSof(const QByteArray &j) {
    Sof s;
    for (int i = 2; i + 9 < j.size(); ++i) {
        if (uchar(j[i]) == 0xFF && (uchar(j[i + 1]) == 0xC0 || uchar(j[i + 1]) == 0xC1)) {
            s.precision = uchar(j[i + 4]);
            s.composants = uchar(j[i + 9]);
            for (int c = 0; c < s.composants; ++c)
                s.echantillonnage.push_back(uchar(j[i + 10 + 3 * c + 1]));
            break;
        }
    }
    return s;
}

TypeErreur typeDe(const std::function<void()> &f) {
    try {
        f();
    } catch (const Erreur &e) {
        return e.type();
    }
    return TypeErreur::Autre;
}

} // namespace

TEST(ImagerieFichiers, JpegSizesFallStrictlyAsTheFactorRises) {
    const Picture p = motif(64, 48);
    const qsizetype a = encodeJpeg(p, 2, false).size();
    const qsizetype b = encodeJpeg(p, 38, false).size();
    const qsizetype c = encodeJpeg(p, 255, false).size();
    EXPECT_GT(a, b);
    EXPECT_GT(b, c);
    EXPECT_EQ(encodeJpeg(p, 38, false), encodeJpeg(p, 38, false)); // reproducible
}

TEST(ImagerieFichiers, JpegIsBaselineFourFourFourAndGreyHasOneComponent) {
    QTemporaryDir d;
    const QString couleur = d.filePath("c.jpg"), gris = d.filePath("g.jpg");
    sauve(motif(16, 16), couleur, FormatJpeg, 24, 38);
    sauve(motif(16, 16, true), gris, FormatJpeg, 8, 38);
    const Sof c = litSof(lit(couleur)), g = litSof(lit(gris));
    EXPECT_EQ(c.precision, 8);
    EXPECT_EQ(c.composants, 3);
    EXPECT_EQ(c.echantillonnage, (std::vector<int>{0x11, 0x11, 0x11}));
    EXPECT_EQ(g.precision, 8);
    EXPECT_EQ(g.composants, 1);
    const Picture relu = charge(gris).image;
    EXPECT_TRUE(relu.gris());
    EXPECT_EQ(relu.bits(), 8);
}

TEST(ImagerieFichiers, JpegAtBestFactorComesBackCloseToTheOriginal) {
    QTemporaryDir d;
    QImage im(8, 8, QImage::Format_RGB888);
    im.fill(QColor(200, 100, 50));
    sauve(Picture(im), d.filePath("a.jpg"), FormatJpeg, 24, 2);
    const Chargement c = charge(d.filePath("a.jpg"));
    ASSERT_EQ(c.image.largeur(), 8);
    EXPECT_EQ(c.tailleFichier, QFileInfo(d.filePath("a.jpg")).size());
    const uchar *p = c.image.image().constScanLine(4) + 4 * 3;
    EXPECT_NEAR(p[0], 200, 2);
    EXPECT_NEAR(p[1], 100, 2);
    EXPECT_NEAR(p[2], 50, 2);
}

TEST(ImagerieFichiers, BmpKeepsPixelsExactlyIn24And8Bits) {
    QTemporaryDir d;
    const Picture c = motif(5, 3), g = motif(5, 3, true);
    sauve(c, d.filePath("c.bmp"), FormatBmp, 24, 1);
    sauve(g, d.filePath("g.bmp"), FormatBmp, 8, 1);
    const QByteArray octets = lit(d.filePath("c.bmp"));
    EXPECT_EQ(octets.left(2), QByteArray("BM"));
    EXPECT_EQ(uchar(octets[28]), 24);
    EXPECT_EQ(octets.size(), 54 + 16 * 3); // rows of 15 bytes padded to 16
    EXPECT_EQ(uchar(lit(d.filePath("g.bmp"))[28]), 8);
    EXPECT_EQ(charge(d.filePath("c.bmp")).image.image(), c.image());
    const Picture relu = charge(d.filePath("g.bmp")).image;
    EXPECT_TRUE(relu.gris());
    EXPECT_EQ(relu.image(), g.image());
}

TEST(ImagerieFichiers, PngAndTiffAreReadByContent) {
    QTemporaryDir d;
    const Picture p = motif(6, 4);
    ASSERT_TRUE(p.image().save(d.filePath("a.png"), "PNG"));
    ASSERT_TRUE(p.image().save(d.filePath("sans_extension"), "TIFF"));
    EXPECT_EQ(charge(d.filePath("a.png")).image.image(), p.image());
    EXPECT_EQ(charge(d.filePath("sans_extension")).image.image(), p.image());
}

TEST(ImagerieFichiers, FailuresHaveTheirOwnKinds) {
    QTemporaryDir d;
    auto ecrit = [&](const char *nom, const QByteArray &octets) {
        QFile f(d.filePath(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return d.filePath(nom);
    };
    const QString cmp = ecrit("photo.cmp", QByteArray("JFIF\x01\x02 not a known layout", 26));
    const QString pcx = ecrit("photo.pcx", QByteArray("\x0A\x05\x01\x08", 4) + QByteArray(124, 0));
    const QString jpeg = ecrit("casse.jpg", QByteArray("\xFF\xD8\xFF\xC0\x00\x02", 6));
    struct Cas {
        const char *nom;
        QString chemin;
        TypeErreur attendu;
    };
    const Cas cas[] = {
        {"missing", d.filePath("absent.jpg"), TypeErreur::FichierIntrouvable},
        {"cmp", cmp, TypeErreur::FormatInconnu},
        {"damaged pcx", pcx, TypeErreur::Image},
        {"damaged jpeg", jpeg, TypeErreur::Image},
    };
    for (const auto &c : cas)
        EXPECT_EQ(typeDe([&] { charge(c.chemin); }), c.attendu) << c.nom;
    EXPECT_EQ(typeDe([&] { sauve(motif(2, 2), d.filePath("x.gif"), 3, 24, 38); }),
              TypeErreur::FormatInconnu);
}

TEST(ImagerieFichiers, SmallTargetsUseTheDecoderScaling) {
    struct Cas {
        QSize source, cible;
        int reduction;
    };
    const Cas cas[] = {
        {{800, 600}, {}, 1},         {{800, 600}, {800, 600}, 1},   {{800, 600}, {400, 300}, 2},
        {{800, 600}, {200, 150}, 4}, {{800, 600}, {100, 75}, 8},    {{800, 600}, {10, 10}, 8},
        {{800, 600}, {401, 301}, 1}, {{801, 601}, {101, 76}, 8},    {{800, 600}, {400, 400}, 2},
        {{600, 800}, {160, 160}, 4}, {{1600, 1200}, {160, 160}, 8},
    };
    for (const auto &c : cas)
        EXPECT_EQ(reductionJpeg(c.source, c.cible), c.reduction)
            << c.source.width() << " -> " << c.cible.width();
    const QByteArray j = encodeJpeg(motif(800, 600), 38, false);
    const Picture p = decodeJpeg(j, QSize(100, 75));
    EXPECT_EQ(p.largeur(), 100);
    EXPECT_EQ(p.hauteur(), 75);
}

TEST(ImagerieFichiers, MemorySizeCountsPaddedRows) {
    EXPECT_EQ(Picture::cree(5, 3, 24).tailleMemoire(), 16 * 3);
    EXPECT_EQ(Picture::cree(5, 3, 8).tailleMemoire(), 8 * 3);
    EXPECT_EQ(Picture().tailleMemoire(), 0);
}

// Saving writes the encoder's bytes straight to the file, and the large buffers taken again
// for a second picture (decoder rows, encoder coefficients) give the same results.
TEST(ImagerieFichiers, SavedFileHoldsTheEncodedBytesAndReusedBuffersChangeNothing) {
    QTemporaryDir d;
    const Picture p = motif(2000, 1500);
    const QByteArray attendu = encodeJpeg(p, 38, false);
    const Picture premier = decodeJpeg(attendu);
    for (int fois = 0; fois < 2; ++fois) {
        const QString chemin = d.filePath(QStringLiteral("s%1.jpg").arg(fois));
        sauve(p, chemin, FormatJpeg, 24, 38);
        EXPECT_EQ(lit(chemin), attendu);
        EXPECT_EQ(encodeJpeg(p, 38, false), attendu);
        EXPECT_EQ(charge(chemin).image.image(), premier.image());
    }
    EXPECT_EQ(charge(d.filePath("s0.jpg")).tailleFichier, attendu.size());
}

// Random noise at the best factor (2) takes about a byte a sample, far more than the buffer the
// encoder first takes for its bytes in memory (an eighth of the samples): they keep those of
// the saved file, written in 64 KiB blocks, whether the buffers grow within small ones, from
// small ones to the large-buffer reserve's or within the reserve's.
TEST(ImagerieFichiers, JpegOutgrowingItsFirstBufferKeepsTheSavedBytes) {
    struct Cas {
        int w, h;
        bool gris;
    };
    const Cas cas[] = {
        {300, 200, false}, {1200, 1000, false}, {2000, 1500, true}, {1800, 1600, false}};
    QTemporaryDir d;
    for (const Cas &c : cas) {
        QImage im(c.w, c.h, c.gris ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        quint32 alea = 12345;
        for (int y = 0; y < c.h; ++y) {
            uchar *l = im.scanLine(y);
            for (int x = 0; x < c.w * (c.gris ? 1 : 3); ++x) {
                alea = alea * 1103515245u + 12345u;
                l[x] = uchar(alea >> 24);
            }
        }
        const Picture p(im);
        const QString chemin = d.filePath(QStringLiteral("bruit.jpg"));
        sauve(p, chemin, FormatJpeg, c.gris ? 8 : 24, 2);
        const QByteArray octets = encodeJpeg(p, 2, c.gris);
        EXPECT_GT(octets.size(), qsizetype(c.w) * c.h * (c.gris ? 1 : 3) / 2) << c.w;
        EXPECT_EQ(octets, lit(chemin)) << c.w;
        EXPECT_EQ(decodeJpeg(octets).image().size(), QSize(c.w, c.h)) << c.w;
    }
}

// The encoder counts the Huffman symbols itself and may run its passes its own way, but the
// file stays byte for byte the one libjpeg writes alone with the same settings: pictures with
// partial blocks at the edges, long runs of zeros, large DC steps, grey and colour, at the
// factors of a whole range.
TEST(ImagerieFichiers, JpegBytesAreThoseOfLibjpegAlone) {
    struct Cas {
        const char *nom;
        QImage image;
    };
    QImage bruit(123, 45, QImage::Format_RGB888), bruitGris(67, 91, QImage::Format_Grayscale8);
    quint32 alea = 777;
    for (QImage *im : {&bruit, &bruitGris})
        for (int y = 0; y < im->height(); ++y) {
            uchar *l = im->scanLine(y);
            for (int x = 0; x < im->bytesPerLine(); ++x) {
                alea = alea * 1103515245u + 12345u;
                l[x] = uchar(alea >> 24);
            }
        }
    // Squares of black and white: large DC differences and high AC magnitudes.
    QImage damier(80, 64, QImage::Format_RGB888);
    for (int y = 0; y < damier.height(); ++y)
        for (int x = 0; x < damier.width(); ++x) {
            const uchar v = ((x / 8 + y / 8) % 2) ? 255 : 0;
            uchar *p = damier.scanLine(y) + 3 * x;
            p[0] = v;
            p[1] = uchar(255 - v);
            p[2] = uchar(x * 3);
        }
    QImage uni(9, 9, QImage::Format_RGB888);
    uni.fill(QColor(200, 30, 90));
    QImage point(1, 1, QImage::Format_Grayscale8);
    point.fill(QColor(17, 17, 17));
    const Cas cas[] = {{"motif", motif(150, 97).image()},
                       {"motif gris", motif(64, 40, true).image()},
                       {"bruit", bruit},
                       {"bruit gris", bruitGris},
                       {"damier", damier},
                       {"uni", uni},
                       {"point", point}};
    for (const Cas &c : cas)
        for (int facteur : {2, 3, 7, 12, 38, 39, 50, 99, 128, 200, 255})
            EXPECT_EQ(encodeJpeg(Picture(c.image), facteur,
                                 c.image.format() == QImage::Format_Grayscale8),
                      test::encodeLibjpeg(c.image, facteur))
                << c.nom << " " << facteur;
}

// Bytes encoded ahead (the scanner's quality search keeps those of the factor it found) make
// the same file as a save at that factor, over an older file too, with the save's failures.
TEST(ImagerieFichiers, BytesEncodedAheadMakeTheSameFileAsTheSave) {
    QTemporaryDir d;
    const Picture p = motif(320, 240);
    const QString sauvee = d.filePath("sauvee.jpg"), ecrite = d.filePath("ecrite.jpg");
    sauve(p, sauvee, FormatJpeg, 24, 45);
    sauve(motif(16, 16), ecrite, FormatJpeg, 24, 2); // an older file in its place
    sauveJpeg(encodeJpeg(p, 45, false), ecrite);
    EXPECT_EQ(lit(ecrite), lit(sauvee));
    EXPECT_EQ(typeDe([&] { sauveJpeg(lit(sauvee), d.filePath("absent/x.jpg")); }),
              TypeErreur::AccesChemin);
}

// A unit without room for the file: nothing that is not whole is left, neither at the target
// (a JPEG or a BMP small enough to be held in one buffer was renamed there empty) nor beside
// it, and an older file keeps its bytes.
TEST(ImagerieFichiers, NoRoomLeftLeavesNoPartialFile) {
    QTemporaryDir d;
    const Picture p = motif(160, 120);
    sauve(p, d.filePath("ancienne.jpg"), FormatJpeg, 24, 38);
    const QByteArray ancienne = lit(d.filePath("ancienne.jpg"));
    const struct {
        const char *nom;
        int format;
    } cas[] = {
        {"nouvelle.jpg", FormatJpeg}, {"nouvelle.bmp", FormatBmp}, {"ancienne.jpg", FormatJpeg}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TypeErreur type = TypeErreur::Autre;
        {
            test::UnitePleine pleine; // the kernel says EFBIG: a refused write, not a full disk
            type = typeDe([&] { sauve(p, d.filePath(c.nom), c.format, 24, 38); });
        }
        EXPECT_EQ(type, TypeErreur::AccesChemin);
        EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"ancienne.jpg"});
    }
    EXPECT_EQ(lit(d.filePath("ancienne.jpg")), ancienne);
}
