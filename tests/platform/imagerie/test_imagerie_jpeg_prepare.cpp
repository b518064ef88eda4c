// A picture prepared once for JPEG saves at several factors: the bytes of the plain encode at
// each factor, and a size without the stuffed bytes that is exactly the file's minus them.

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/imagerie_jpeg_interne.h"

#include <QImage>
#include <future>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace album;
using namespace album::imagerie;

namespace {

// A photo-like picture: gradients, fine detail and grain of `grain` either side (0: none).
QImage photo(int w, int h, int grain, unsigned graine) {
    QImage im(w, h, QImage::Format_RGB888);
    std::mt19937 alea(graine);
    for (int y = 0; y < h; ++y) {
        uchar *p = im.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const int g = grain ? int(alea() % unsigned(2 * grain + 1)) - grain : 0;
            p[0] = uchar(std::clamp(40 + 170 * x / w + g, 0, 255));
            p[1] = uchar(std::clamp(30 + 190 * y / h + ((x / 3 + y / 2) % 2) * 25 + g, 0, 255));
            p[2] = uchar(std::clamp(120 + ((x / 7 + y / 5) % 2) * 60 + g, 0, 255));
        }
    }
    return im;
}

// Every byte drawn at random: the largest coefficients of every frequency.
QImage bruit(int w, int h, QImage::Format format) {
    QImage im(w, h, format);
    quint32 alea = 4242;
    for (int y = 0; y < h; ++y) {
        uchar *l = im.scanLine(y);
        for (int x = 0; x < im.bytesPerLine(); ++x) {
            alea = alea * 1103515245u + 12345u;
            l[x] = uchar(alea >> 24);
        }
    }
    return im;
}

// Black and white pixels in turn, or squares of a block: the extremes of the DCT's sums.
QImage damier(int w, int h, int cote) {
    QImage im(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uchar v = ((x / cote + y / cote) % 2) ? 255 : 0;
            uchar *p = im.scanLine(y) + 3 * x;
            p[0] = v;
            p[1] = uchar(255 - v);
            p[2] = v;
        }
    return im;
}

QImage uni(int w, int h, QColor couleur) {
    QImage im(w, h, QImage::Format_RGB888);
    im.fill(couleur);
    return im;
}

// The zero bytes after a 0xFF in the coded data, from the scan's header to the end.
qint64 bourrage(const QByteArray &jpeg) {
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    EXPECT_GT(sos, 0);
    const qsizetype debut = sos + 2 + ((uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]));
    qint64 n = 0;
    for (qsizetype i = debut; i + 1 < jpeg.size(); ++i)
        n += uchar(jpeg[i]) == 0xFF && jpeg[i + 1] == 0;
    return n;
}

struct Cas {
    const char *nom;
    QImage image;
    bool gris;
};

std::vector<Cas> lesCas() {
    const QImage p = photo(203, 157, 30, 1);
    return {
        {"photo bruitée", p, false},
        {"photo bruitée en gris", p, true},
        {"photo lisse", photo(64, 48, 0, 2), false},
        {"bruit", bruit(123, 45, QImage::Format_RGB888), false},
        {"bruit gris", bruit(67, 91, QImage::Format_Grayscale8), true},
        {"pixels en damier", damier(40, 24, 1), false},
        {"blocs en damier", damier(80, 64, 8), false},
        {"uni", uni(100, 80, QColor(200, 30, 90)), false},
        {"1 x 1", uni(1, 1, QColor(17, 200, 3)), false},
        {"1 x 1 gris", uni(1, 1, QColor(17, 17, 17)), true},
        {"7 x 9", photo(7, 9, 60, 3), false},
        {"17 x 13 gris", photo(17, 13, 60, 4), true},
        {"un rang, 33 x 1", photo(33, 1, 40, 5), false},
    };
}

} // namespace

TEST(ImagerieJpegPrepare, BytesOfThePlainEncodeAtEachFactor) {
    for (const Cas &c : lesCas()) {
        const JpegPrepare prepare(Picture(c.image), c.gris);
        for (int facteur : {2, 3, 50, 128, 255}) {
            SCOPED_TRACE(testing::Message() << c.nom << ", facteur " << facteur);
            const QByteArray attendu = encodeJpeg(Picture(c.image), facteur, c.gris);
            // Asked before the bytes (the search's order) and after them: the same.
            const qint64 sans = prepare.tailleSansBourrage(facteur);
            EXPECT_EQ(prepare.encode(facteur), attendu);
            EXPECT_EQ(sans, attendu.size() - bourrage(attendu));
            EXPECT_EQ(prepare.tailleSansBourrage(facteur), sans);
        }
    }
}

// Factors out of 2 .. 255 are brought within, as encodeJpeg brings them.
TEST(ImagerieJpegPrepare, FactorsOutOfRangeAreBoundedAsTheEncodes) {
    const Picture p(photo(40, 30, 20, 6));
    const JpegPrepare prepare(p, false);
    EXPECT_EQ(prepare.encode(0), encodeJpeg(p, 2, false));
    EXPECT_EQ(prepare.encode(400), encodeJpeg(p, 255, false));
}

// Several threads at once, on factors asked by others or not: each gets its own file.
TEST(ImagerieJpegPrepare, SeveralThreadsAtOnce) {
    const Picture p(photo(320, 240, 25, 7));
    const JpegPrepare prepare(p, false);
    std::vector<std::future<QByteArray>> f;
    for (int facteur : {10, 11, 10, 40, 11, 90})
        f.push_back(
            std::async(std::launch::async, [&, facteur] { return prepare.encode(facteur); }));
    int i = 0;
    for (int facteur : {10, 11, 10, 40, 11, 90})
        EXPECT_EQ(f[size_t(i++)].get(), encodeJpeg(p, facteur, false)) << facteur;
}

// A guess from a part of the rows, within a few percent of the size on a photo.
TEST(ImagerieJpegPrepare, SampledSizeIsAGuessOfTheWhole) {
    const Picture p(photo(1200, 960, 20, 8));
    const JpegPrepare prepare(p, false);
    for (int facteur : {5, 38, 120}) {
        const double entier = double(prepare.tailleSansBourrage(facteur));
        EXPECT_NEAR(double(prepare.tailleSansBourrage(facteur, 8)) / entier, 1.0, 0.05) << facteur;
    }
}

TEST(ImagerieJpegPrepare, AnEmptyPictureIsRefused) {
    EXPECT_THROW(JpegPrepare(Picture(), false), Erreur);
}

// The two forms of the DCT (AVX2 where the processor has it, SSE2 elsewhere) give the same
// coefficients, on samples at random and at their extremes, for rows of any count of blocks.
TEST(ImagerieJpegPrepare, TheDctIsTheSameWithAndWithoutAvx2) {
    if (!interne::avx2())
        GTEST_SKIP() << "processeur sans AVX2";
    std::mt19937 alea(11);
    for (int blocs : {1, 3, 4, 5, 9, 16}) {
        for (int motif = 0; motif < 3; ++motif) {
            std::vector<std::vector<JSAMPLE>> rangs(8, std::vector<JSAMPLE>(size_t(blocs) * 8));
            JSAMPROW lignes[8];
            for (int y = 0; y < 8; ++y) {
                for (size_t x = 0; x < rangs[size_t(y)].size(); ++x)
                    rangs[size_t(y)][x] = motif == 0   ? JSAMPLE(alea() & 0xFF)
                                          : motif == 1 ? JSAMPLE(((x + size_t(y)) % 2) * 255)
                                                       : JSAMPLE(y < 4 ? 0 : 255);
                lignes[y] = rangs[size_t(y)].data();
            }
            std::vector<JCOEF> a(size_t(blocs) * 64), b(size_t(blocs) * 64);
            interne::dctRang(lignes, 0, JDIMENSION(blocs), a.data(), true);
            interne::dctRang(lignes, 0, JDIMENSION(blocs), b.data(), false);
            EXPECT_EQ(a, b) << blocs << " blocs, motif " << motif;
        }
    }
}
