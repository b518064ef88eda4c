// Pictures from outside: the JPEG header reader, EXIF orientation, the pixel limit and the
// decompression bombs, Qt's readers within the same limit.

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace album;
using namespace album::imagerie;

namespace {

const QString Fixtures = QStringLiteral(ALBUM_SOURCE_DIR "/tests/fixtures/images/");

// An APP1 EXIF block holding only the orientation tag, in either byte order.
QByteArray exif(int orientation, bool motorola) {
    const auto u16 = [&](int v) {
        const char hi = char(v >> 8), lo = char(v & 0xFF);
        return motorola ? QByteArray(1, hi) + lo : QByteArray(1, lo) + hi;
    };
    const auto u32 = [&](int v) { return motorola ? u16(0) + u16(v) : u16(v) + u16(0); };
    QByteArray tiff = QByteArray(motorola ? "MM" : "II") + u16(42) + u32(8);
    tiff += u16(1) + u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0) + u32(0);
    const QByteArray corps = QByteArray("Exif\0\0", 6) + tiff;
    const int longueur = int(corps.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(longueur >> 8) + char(longueur & 0xFF) + corps;
}

QByteArray avecExif(const QByteArray &jpeg, const QByteArray &bloc) {
    return jpeg.left(2) + bloc + jpeg.mid(2);
}

// Each pixel its own colour, so that every move of the orientation shows.
Picture numerotee(int w, int h) {
    QImage im(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uchar *p = im.scanLine(y) + 3 * x;
            p[0] = uchar(x);
            p[1] = uchar(y);
            p[2] = 7;
        }
    return Picture(im);
}

void ecrit(const QString &chemin, const QByteArray &octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

quint32 crc32(const QByteArray &octets) {
    quint32 c = 0xFFFFFFFFu;
    for (char o : octets) {
        c ^= uchar(o);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

QByteArray bloc(const char *type, const QByteArray &donnees) {
    QByteArray b;
    const auto u32 = [&](quint32 v) {
        for (int i = 3; i >= 0; --i)
            b += char((v >> (8 * i)) & 0xFF);
    };
    u32(quint32(donnees.size()));
    const QByteArray corps = QByteArray(type) + donnees;
    b += corps;
    u32(crc32(corps));
    return b;
}

// A PNG of one colour, 8 bits a channel, written directly: every row after the first is
// filtered "up" (all zero), which compresses at once.
QByteArray pngUni(int w, int h, const QColor &c) {
    QByteArray entete;
    for (int v : {w, h})
        for (int i = 3; i >= 0; --i)
            entete += char((v >> (8 * i)) & 0xFF);
    entete += QByteArray("\x08\x02\x00\x00\x00", 5);
    QByteArray lignes(qsizetype(3 * w + 1) * h, 0);
    for (int x = 0; x < w; ++x) {
        lignes[1 + 3 * x] = char(c.red());
        lignes[2 + 3 * x] = char(c.green());
        lignes[3 + 3 * x] = char(c.blue());
    }
    for (int y = 1; y < h; ++y)
        lignes[qsizetype(3 * w + 1) * y] = 2;
    const QByteArray zlib = qCompress(lignes, 1).mid(4); // qCompress puts the size first
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + bloc("IHDR", entete) + bloc("IDAT", zlib) +
           bloc("IEND", {});
}

// The limit of a test, put back afterwards.
struct Limite {
    explicit Limite(qint64 pixels) : avant(limitePixels()) { reglerLimitePixels(pixels); }
    ~Limite() { reglerLimitePixels(avant); }
    qint64 avant;
};

} // namespace

TEST(ImagerieEntete, OrientationReadInBothByteOrders) {
    const QByteArray jpeg = encodeJpeg(numerotee(40, 24), 38, false);
    for (bool motorola : {true, false})
        for (int o = 1; o <= 8; ++o) {
            const QByteArray j = avecExif(jpeg, exif(o, motorola));
            const auto e = lireEnteteJpeg(j.constData(), j.size());
            ASSERT_TRUE(e.has_value());
            EXPECT_EQ(e->orientation, o) << motorola;
            EXPECT_EQ(QSize(e->largeur, e->hauteur), QSize(40, 24));
            EXPECT_EQ(e->composants, 3);
            EXPECT_FALSE(e->progressif);
        }
}

TEST(ImagerieEntete, DamagedOrForeignBytesNeverGiveAnOrientation) {
    const QByteArray jpeg = encodeJpeg(numerotee(16, 16), 38, false);
    QByteArray horsBornes = exif(6, true);
    horsBornes[horsBornes.size() - 8] = 0x7F; // the tag's value: 0x7F00 + 6, not an orientation
    QByteArray ifdLoin = exif(6, false);
    ifdLoin[14] = char(0xF0); // first IFD past the block
    const struct {
        const char *nom;
        QByteArray octets;
        std::optional<int> orientation; // empty: not a JPEG header
    } cas[] = {
        {"sans bloc", jpeg, 1},
        {"valeur hors de 1..8", avecExif(jpeg, horsBornes), 1},
        {"IFD hors du bloc", avecExif(jpeg, ifdLoin), 1},
        {"coupé dans le bloc", avecExif(jpeg, exif(6, true)).left(20), std::nullopt},
        {"pas un JPEG", QByteArray("GIF89a"), std::nullopt},
        {"vide", QByteArray(), std::nullopt},
    };
    for (const auto &c : cas) {
        const auto e = lireEnteteJpeg(c.octets.constData(), c.octets.size());
        ASSERT_EQ(e.has_value(), c.orientation.has_value()) << c.nom;
        if (e) {
            EXPECT_EQ(e->orientation, *c.orientation) << c.nom;
        }
    }
}

TEST(ImagerieEntete, EveryOrientationPutsEachPixelWhereThePersonSawIt) {
    const int W = 5, H = 3;
    const Picture p = numerotee(W, H);
    // Source pixel shown at (x, y) of the upright picture, per EXIF orientation.
    const std::function<QPoint(int, int)> source[9] = {
        {},
        [](int x, int y) { return QPoint(x, y); },
        [](int x, int y) { return QPoint(W - 1 - x, y); },
        [](int x, int y) { return QPoint(W - 1 - x, H - 1 - y); },
        [](int x, int y) { return QPoint(x, H - 1 - y); },
        [](int x, int y) { return QPoint(y, x); },
        [](int x, int y) { return QPoint(y, H - 1 - x); },
        [](int x, int y) { return QPoint(W - 1 - y, H - 1 - x); },
        [](int x, int y) { return QPoint(W - 1 - y, x); },
    };
    for (int o = 1; o <= 8; ++o) {
        const Picture r = oriente(p, o);
        ASSERT_EQ(r.image().size(), tailleOrientee(QSize(W, H), o)) << o;
        EXPECT_EQ(r.bits(), 24);
        for (int y = 0; y < r.hauteur(); ++y)
            for (int x = 0; x < r.largeur(); ++x)
                EXPECT_EQ(r.image().pixelColor(x, y), p.image().pixelColor(source[o](x, y)))
                    << "orientation " << o << " at " << x << "," << y;
    }
}

TEST(ImagerieEntete, APortraitPhotoLoadsUprightAndItsThumbnailIsPortrait) {
    QTemporaryDir d;
    const QString portrait = d.filePath("portrait.jpg"), nu = d.filePath("nu.jpg");
    const QByteArray jpeg = encodeJpeg(Picture::cree(4000, 3000, 24), 38, false);
    ecrit(portrait, avecExif(jpeg, exif(6, false)));
    ecrit(nu, jpeg);
    EXPECT_EQ(charge(portrait).image.image().size(), QSize(3000, 4000));
    EXPECT_EQ(dimensions(portrait), QSize(3000, 4000));
    const Picture vignette = charge(portrait, QSize(160, 160)).image;
    EXPECT_LT(vignette.largeur(), vignette.hauteur());
    EXPECT_EQ(vignette.image().size(), QSize(375, 500)); // 1/8 of the upright frame
    // Without the tag the frame is kept as stored.
    EXPECT_EQ(charge(nu).image.image().size(), QSize(4000, 3000));
    EXPECT_EQ(dimensions(nu), QSize(4000, 3000));
}

TEST(ImagerieLimite, OverTheLimitAReducedDecodeIsUsedOrThePictureRefused) {
    QTemporaryDir d;
    const QString chemin = d.filePath("2mp.jpg");
    ecrit(chemin, encodeJpeg(numerotee(2000, 1000), 38, false));
    Limite limite(1'000'000);
    try {
        charge(chemin);
        ADD_FAILURE() << "full decode of 2 megapixels under a 1-megapixel limit";
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::Image);
        EXPECT_EQ(e.detail(), QStringLiteral("Image trop grande"));
    }
    // A thumbnail box: the decoder's 1/8 scale, well within the limit.
    EXPECT_EQ(charge(chemin, QSize(160, 160)).image.image().size(), QSize(250, 125));
    // A box asking nearly the whole picture: the reduced decode would still pass the limit.
    EXPECT_THROW(charge(chemin, QSize(1900, 950)), Erreur);
}

// Each bomb declares 65500 x 65500 pixels in about 300 bytes. Decoded in a child process whose
// address space may grow by 2 GB at most, so a decode that tried would fail there, not here.
TEST(ImagerieLimite, BombsAreRefusedWithinTwoGigabytes) {
    const struct {
        const char *fichier;
        QSize cible;
    } cas[] = {
        {"bombe_sequentielle.jpg", {}},
        {"bombe_sequentielle.jpg", {160, 160}},
        {"bombe_progressive.jpg", {}},
        {"bombe_progressive.jpg", {160, 160}},
    };
    for (const auto &c : cas) {
        const QString chemin = Fixtures + QString::fromLatin1(c.fichier);
        ASSERT_LT(QFile(chemin).size(), 400);
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            rlimit r;
            getrlimit(RLIMIT_AS, &r);
            QFile statut(QStringLiteral("/proc/self/statm"));
            statut.open(QIODevice::ReadOnly);
            const qint64 pages = statut.readAll().split(' ').value(0).toLongLong();
            r.rlim_cur = rlim_t(pages * sysconf(_SC_PAGESIZE) + (qint64(2) << 30));
            setrlimit(RLIMIT_AS, &r);
            alarm(60);
            try {
                charge(chemin, c.cible);
            } catch (const Erreur &e) {
                _exit(e.detail() == QStringLiteral("Image trop grande") ? 0 : 2);
            } catch (...) {
                _exit(3);
            }
            _exit(1);
        }
        int etat = 0;
        ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
        ASSERT_TRUE(WIFEXITED(etat)) << c.fichier << " ended by signal " << WTERMSIG(etat);
        EXPECT_EQ(WEXITSTATUS(etat), 0) << c.fichier << " " << c.cible.width();
    }
}

TEST(ImagerieLimite, ALargePngWithinTheLimitOpens) {
    QTemporaryDir d;
    const QString chemin = d.filePath("grand.png");
    ecrit(chemin, pngUni(6000, 8000, QColor(200, 120, 40)));
    const Picture p = charge(chemin).image;
    EXPECT_EQ(p.image().size(), QSize(6000, 8000));
    EXPECT_EQ(p.image().pixelColor(5999, 7999), QColor(200, 120, 40));
    Limite limite(40'000'000);
    EXPECT_THROW(charge(chemin), Erreur);
}
