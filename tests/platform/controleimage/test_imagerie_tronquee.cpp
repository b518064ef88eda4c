// JPEG files with missing data: a header announcing far more pixels than the file's bytes can
// hold is refused before the picture is allocated, at every size; a file cut short opens,
// marked incomplete.

#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/imagerie/imagerie.h"
#include "support/jpeg_arithmetique.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace album;
using namespace album::imagerie;

namespace {

// A photo-like picture whose JPEG is large (grain everywhere), seeded.
Picture granuleuse(int w, int h) {
    QImage im(w, h, QImage::Format_RGB888);
    quint32 s = 12345;
    for (int y = 0; y < h; ++y) {
        uchar *p = im.scanLine(y);
        for (int x = 0; x < 3 * w; ++x) {
            s = s * 1103515245u + 12345u;
            p[x] = uchar((x + y) / 4 + (s >> 16) % 64);
        }
    }
    return Picture(im);
}

// The frame size of a JPEG's SOF segment (baseline, progressive, arithmetic in one scan or
// progressive) replaced by `taille`.
QByteArray annonce(QByteArray jpeg, QSize taille) {
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2 ||
                                       uchar(jpeg[i + 1]) == 0xC9 || uchar(jpeg[i + 1]) == 0xCA)) {
            jpeg[i + 5] = char(taille.height() >> 8);
            jpeg[i + 6] = char(taille.height() & 0xFF);
            jpeg[i + 7] = char(taille.width() >> 8);
            jpeg[i + 8] = char(taille.width() & 0xFF);
            return jpeg;
        }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

QString ecrit(const QTemporaryDir &d, const QString &nom, const QByteArray &octets) {
    QFile f(d.filePath(nom));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
    return f.fileName();
}

// Runs `f` in a child process whose address space may grow by 512 MB at most: an attempt to
// allocate the announced picture fails there, and the child answers what `f` answered.
int dansUnEnfant(const std::function<int()> &f) {
    const pid_t enfant = fork();
    if (enfant == 0) {
        rlimit r;
        getrlimit(RLIMIT_AS, &r);
        QFile statut(QStringLiteral("/proc/self/statm"));
        statut.open(QIODevice::ReadOnly);
        const qint64 pages = statut.readAll().split(' ').value(0).toLongLong();
        r.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE) + (qint64(512) << 20));
        setrlimit(RLIMIT_AS, &r);
        alarm(60);
        _exit(f());
    }
    int etat = 0;
    if (enfant < 0 || waitpid(enfant, &etat, 0) != enfant || !WIFEXITED(etat))
        return -1;
    return WEXITSTATUS(etat);
}

using album::test::arithmetique;

QByteArray arithmetique(const Picture &p) {
    const QImage im = p.image().convertToFormat(QImage::Format_RGB888);
    return arithmetique(im.width(), im.height(), false, [&](int y, uchar *r) {
        std::memcpy(r, im.constScanLine(y), size_t(3 * im.width()));
    });
}

// A colour picture coded by libjpeg as a progressive JPEG with Huffman codes (its default
// script, 4:2:0), as cameras and web tools write them.
QByteArray progressiveHuffman(const QImage &rgb) {
    return test::jpegLibjpeg(
        rgb.width(), rgb.height(), false,
        [&](int y, uchar *r) { std::memcpy(r, rgb.constScanLine(y), size_t(3 * rgb.width())); },
        true, false);
}

// The outcome of charge() in a child process limited to 512 MB more: "" for a picture (with
// " incomplète" when so marked), the refusal's detail otherwise.
std::string resultat(const QString &chemin, QSize cible = {}) {
    QTemporaryDir d;
    const QString sortie = d.filePath("resultat");
    const int r = dansUnEnfant([&] {
        QString texte;
        try {
            const Chargement c = charge(chemin, cible);
            texte = QStringLiteral("%1x%2").arg(c.image.largeur()).arg(c.image.hauteur());
            if (c.incomplete)
                texte += QStringLiteral(" incomplète");
        } catch (const Erreur &e) {
            texte = e.detail().section(QLatin1Char(' '), 0, 1);
        }
        QFile f(sortie);
        f.open(QIODevice::WriteOnly);
        f.write(texte.toUtf8());
        return 0;
    });
    QFile f(sortie);
    if (r != 0 || !f.open(QIODevice::ReadOnly))
        return "enfant en échec " + std::to_string(r);
    return f.readAll().toStdString();
}

// The limit of a test, put back afterwards.
struct Limite {
    explicit Limite(qint64 pixels) : avant(limitePixels()) { reglerLimitePixels(pixels); }
    ~Limite() { reglerLimitePixels(avant); }
    qint64 avant;
};

} // namespace

// A 64 x 48 picture's file patched to announce a bigger one: refused for its missing data,
// under the pixel limit as well as over it, whatever the target box; the refusal comes before
// the announced picture is allocated (a 20000 x 14000 one would take 840 MB).
TEST(ImagerieTronquee, AHeaderAnnouncingMorePixelsThanTheBytesHoldIsRefused) {
    const QByteArray petit = encodeJpeg(granuleuse(64, 48), 38, false);
    ASSERT_LT(petit.size(), 4000);
    const struct {
        QSize annoncee;
        QSize cible;
        const char *detail;
    } cas[] = {
        {{20000, 14000}, {}, "Image tronquée"},
        {{20000, 14000}, {160, 160}, "Image tronquée"},
        {{2000, 1500}, {}, "Image tronquée"},
        {{30000, 30000}, {}, "Image trop grande"}, // over the 300-megapixel limit
    };
    QTemporaryDir d;
    for (const auto &c : cas) {
        const QString chemin = ecrit(d, "patche.jpg", annonce(petit, c.annoncee));
        const int r = dansUnEnfant([&] {
            try {
                charge(chemin, c.cible);
            } catch (const Erreur &e) {
                return e.type() == TypeErreur::Image && e.detail().startsWith(c.detail) ? 0 : 2;
            } catch (...) {
                return 3;
            }
            return 1;
        });
        EXPECT_EQ(r, 0) << c.annoncee.width() << "x" << c.annoncee.height() << " "
                        << c.cible.width();
    }
    // The file as it was opens whole.
    const Chargement whole = charge(ecrit(d, "petit.jpg", petit));
    EXPECT_EQ(whole.image.image().size(), QSize(64, 48));
    EXPECT_FALSE(whole.incomplete);
}

// The first part of a photo's file, as a copy cut short leaves it: it opens at its size, the
// missing part grey, and says it is incomplete; the whole file does not. The control tells the
// same until another picture is set.
TEST(ImagerieTronquee, AFileCutShortOpensMarkedIncomplete) {
    QTemporaryDir d;
    for (const bool gris : {false, true}) {
        Picture p = granuleuse(1200, 900);
        if (gris)
            p = Picture(p.image().convertToFormat(QImage::Format_Grayscale8));
        const QByteArray jpeg = encodeJpeg(p, 2, gris);
        const QString entier = ecrit(d, "entier.jpg", jpeg);
        const QString coupe = ecrit(d, "coupe.jpg", jpeg.left(jpeg.size() / 10));
        const Chargement c = charge(coupe);
        EXPECT_TRUE(c.incomplete) << gris;
        EXPECT_EQ(c.image.image().size(), QSize(1200, 900));
        EXPECT_EQ(c.image.gris(), gris);
        EXPECT_FALSE(charge(entier).incomplete);
        // The thumbnail's reduced decode sees it too.
        EXPECT_TRUE(charge(coupe, QSize(160, 160)).incomplete);

        ImageControl controle;
        controle.imgcharge(coupe);
        EXPECT_TRUE(controle.imgincomplete());
        controle.imgcharge(entier);
        EXPECT_FALSE(controle.imgincomplete());
        controle.imgcharge(coupe);
        controle.setPicture(Picture::cree(4, 4, 24));
        EXPECT_FALSE(controle.imgincomplete());
    }
}

// Arithmetic coding: a photo's file patched to announce 20000 x 14000 pixels has its data end
// in the first rows, which the decoder would fill from zeros for minutes; the file cut short
// ends inside its data. Both are found as the decoder meets their end: the bomb refused before
// its picture is allocated (or, read for a thumbnail, shown incomplete at once), the cut file
// opened incomplete; the whole file opens whole.
TEST(ImagerieTronquee, ArithmeticCodingMissingDataIsFoundWhereItEnds) {
    QTemporaryDir d;
    const QByteArray photo = arithmetique(granuleuse(600, 400));
    ASSERT_GT(photo.size(), 50000);
    // Another grain, each pixel's channels apart: the rest of this one, decoded from zeros,
    // costs the decoder as much as a photo of that size (a minute for a thumbnail).
    quint32 graine = 12345;
    const QByteArray lente = arithmetique(600, 400, false, [&](int y, uchar *r) {
        for (int x = 0; x < 600; ++x)
            for (int k = 0; k < 3; ++k) {
                graine = graine * 1103515245u + 12345u;
                r[3 * x + k] = uchar((x + y + 30 * k) / 4 + (graine >> 16) % 64);
            }
    });
    const QString bombes[] = {ecrit(d, "bombe.jpg", annonce(photo, {20000, 14000})),
                              ecrit(d, "lente.jpg", annonce(lente, {20000, 14000}))};
    const QString coupee = ecrit(d, "coupee.jpg", photo.left(photo.size() / 3));
    const QString entiere = ecrit(d, "entiere.jpg", photo);
    for (const QString &bombe : bombes) {
        EXPECT_EQ(resultat(bombe), "Image tronquée") << bombe.toStdString();
        EXPECT_EQ(resultat(bombe, {160, 160}), "2500x1750 incomplète") << bombe.toStdString();
    }
    EXPECT_EQ(resultat(coupee), "600x400 incomplète");
    EXPECT_EQ(resultat(entiere), "600x400");
    // Over the pixel limit a bomb is refused for its size, as any picture over it.
    Limite limite(100'000'000);
    for (const QString &bombe : bombes) {
        EXPECT_EQ(resultat(bombe), "Image trop") << bombe.toStdString();
        EXPECT_EQ(resultat(bombe, {160, 160}), "Image trop") << bombe.toStdString();
    }
}

// A flat grey picture of 20000 x 14000 pixels takes 125 bytes with arithmetic coding: its code
// ends in the first row and the decoder supplies the zeros left off. It is whole, at full size
// and for a thumbnail, and within a lower pixel limit its thumbnail still opens.
TEST(ImagerieTronquee, AFlatArithmeticPictureOfAFewBytesOpensWhole) {
    QTemporaryDir d;
    const QByteArray plat =
        arithmetique(20000, 14000, true, [](int, uchar *r) { std::memset(r, 128, 20000); });
    ASSERT_LT(plat.size(), 200);
    const QString chemin = ecrit(d, "plat.jpg", plat);
    const Chargement c = charge(chemin);
    EXPECT_FALSE(c.incomplete);
    ASSERT_EQ(c.image.image().size(), QSize(20000, 14000));
    EXPECT_TRUE(c.image.gris());
    for (const QPoint p : {QPoint(0, 0), QPoint(19999, 13999), QPoint(9000, 7000)})
        EXPECT_EQ(qGray(c.image.image().pixel(p)), 128) << p.x() << "," << p.y();
    EXPECT_EQ(resultat(chemin, {160, 160}), "2500x1750");
    Limite limite(100'000'000);
    EXPECT_EQ(resultat(chemin, {160, 160}), "2500x1750");
    EXPECT_EQ(resultat(chemin), "Image trop");
    // Progressive: each of its scans ends its code early in the same way.
    const QByteArray progressif = arithmetique(
        8000, 6000, true, [](int, uchar *r) { std::memset(r, 128, 8000); }, true);
    ASSERT_LT(progressif.size(), 2000);
    EXPECT_EQ(resultat(ecrit(d, "progressif.jpg", progressif)), "8000x6000");
}

// Progressive arithmetic files whose data stops in the first rows: the decoder of a multi-scan
// picture fills every coefficient of the announced picture before any row comes out, so each is
// refused before those are allocated, as the single-scan bomb is, in a child allowed 512 MB.
// The grain photo patched to 20000 x 14000; a 118-byte file of one scan announcing 3940 x 37889
// pixels (4:2:2), and the same announcing twice as many columns.
TEST(ImagerieTronquee, AProgressiveArithmeticBombIsRefusedBeforeItsCoefficients) {
    QTemporaryDir d;
    QFile fixture(QStringLiteral(ALBUM_SOURCE_DIR "/tests/fixtures/images/"
                                                  "bombe_progressive_arith.jpg"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray court = fixture.readAll();
    ASSERT_EQ(court.size(), 118);
    const QImage grain = granuleuse(256, 256).image().convertToFormat(QImage::Format_RGB888);
    const QByteArray photo = arithmetique(
        256, 256, false, [&](int y, uchar *r) { std::memcpy(r, grain.constScanLine(y), 3 * 256); },
        true);
    const QString bombes[] = {
        ecrit(d, "photo.jpg", annonce(photo, {20000, 14000})),
        ecrit(d, "court.jpg", court),
        ecrit(d, "large.jpg", annonce(court, {7880, 37889})),
    };
    for (const QString &bombe : bombes)
        for (const QSize cible : {QSize(), QSize(160, 160)})
            EXPECT_EQ(resultat(bombe, cible), "Image tronquée")
                << bombe.toStdString() << " " << cible.width();
    // The photo as it was opens whole.
    EXPECT_EQ(resultat(ecrit(d, "entiere.jpg", photo)), "256x256");
}

// A multi-scan picture keeps every coefficient of the picture until its last scan: one whose
// coefficients pass BudgetCoefficients is refused for its size before they are allocated, even
// under the pixel limit, while a progressive photo within it opens whole, in both codings.
TEST(ImagerieTronquee, AProgressivePictureIsBoundedByItsCoefficientMemory) {
    QTemporaryDir d;
    const QImage grain = granuleuse(2000, 1500).image().convertToFormat(QImage::Format_RGB888);
    const auto ligne = [&](int y, uchar *r) {
        std::memcpy(r, grain.constScanLine(y), size_t(3 * 2000));
    };
    const QByteArray arith = arithmetique(2000, 1500, false, ligne, true);
    const QByteArray huffman = progressiveHuffman(grain);
    EXPECT_EQ(resultat(ecrit(d, "arith.jpg", arith)), "2000x1500");
    EXPECT_EQ(resultat(ecrit(d, "huffman.jpg", huffman)), "2000x1500");
    // 16000 x 12000 at 4:2:0: 576 MB of coefficients, its bytes (padded) enough to hold them.
    ASSERT_GT(qint64(16000) * 12000 * 3 / 2 * 2, BudgetCoefficients);
    const QByteArray grand = annonce(arith, {16000, 12000}) + QByteArray(4'000'000, '\0');
    EXPECT_EQ(resultat(ecrit(d, "grand.jpg", grand)), "Image trop");
    EXPECT_EQ(resultat(ecrit(d, "grand.jpg", grand), {160, 160}), "Image trop");
}
