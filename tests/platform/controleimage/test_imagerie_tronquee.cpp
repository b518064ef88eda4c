// JPEG files with missing data: a header announcing far more pixels than the file's bytes can
// hold is refused before the picture is allocated, at every size; a file cut short opens,
// marked incomplete.

#include "platform/controleimage/controleimage.h"
#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace album;
using namespace album::imagerie;

namespace {

// A photo-like picture whose JPEG is large (grain everywhere), seeded.
Picture granuleuse(int w, int h)
{
    QImage im(w, h, QImage::Format_RGB888);
    quint32 s = 12345;
    for (int y = 0; y < h; ++y) {
        uchar* p = im.scanLine(y);
        for (int x = 0; x < 3 * w; ++x) {
            s = s * 1103515245u + 12345u;
            p[x] = uchar((x + y) / 4 + (s >> 16) % 64);
        }
    }
    return Picture(im);
}

// The frame size of a JPEG's SOF segment replaced by `taille`.
QByteArray annonce(QByteArray jpeg, QSize taille)
{
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2)) {
            jpeg[i + 5] = char(taille.height() >> 8);
            jpeg[i + 6] = char(taille.height() & 0xFF);
            jpeg[i + 7] = char(taille.width() >> 8);
            jpeg[i + 8] = char(taille.width() & 0xFF);
            return jpeg;
        }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

QString ecrit(const QTemporaryDir& d, const QString& nom, const QByteArray& octets)
{
    QFile f(d.filePath(nom));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
    return f.fileName();
}

// Runs `f` in a child process whose address space may grow by 512 MB at most: an attempt to
// allocate the announced picture fails there, and the child answers what `f` answered.
int dansUnEnfant(const std::function<int()>& f)
{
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

} // namespace

// A 64 x 48 picture's file patched to announce a bigger one: refused for its missing data,
// under the pixel limit as well as over it, whatever the target box; the refusal comes before
// the announced picture is allocated (a 20000 x 14000 one would take 840 MB).
TEST(ImagerieTronquee, AHeaderAnnouncingMorePixelsThanTheBytesHoldIsRefused)
{
    const QByteArray petit = encodeJpeg(granuleuse(64, 48), 38, false);
    ASSERT_LT(petit.size(), 4000);
    const struct {
        QSize annoncee;
        QSize cible;
        const char* detail;
    } cas[] = {
        {{20000, 14000}, {}, "Image tronquée"},
        {{20000, 14000}, {160, 160}, "Image tronquée"},
        {{2000, 1500}, {}, "Image tronquée"},
        {{30000, 30000}, {}, "Image trop grande"}, // over the 300-megapixel limit
    };
    QTemporaryDir d;
    for (const auto& c : cas) {
        const QString chemin = ecrit(d, "patche.jpg", annonce(petit, c.annoncee));
        const int r = dansUnEnfant([&] {
            try {
                charge(chemin, c.cible);
            } catch (const Erreur& e) {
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
TEST(ImagerieTronquee, AFileCutShortOpensMarkedIncomplete)
{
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
