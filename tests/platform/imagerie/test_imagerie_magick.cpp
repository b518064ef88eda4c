// PCX and Windows metafiles, read through GraphicsMagick; CMP stays refused.

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/imagerie_interne.h"
#include "support/genre_erreur.h"
#include "support/images_essai.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace album;
using namespace album::imagerie;

namespace {

const QString Fixtures = QStringLiteral(ALBUM_SOURCE_DIR "/tests/fixtures/images/");

QString ecrit(const QTemporaryDir &d, const char *nom, const QByteArray &octets) {
    QFile f(d.filePath(QString::fromLatin1(nom)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
    return f.fileName();
}

TypeErreur typeDe(const QString &chemin) {
    return genre([&] { charge(chemin); });
}

TEST(ImagerieMagick, PcxFixtureIsReadWithItsColours) {
    const Chargement c = charge(Fixtures + QStringLiteral("petit.pcx"));
    ASSERT_EQ(c.image.largeur(), 4);
    ASSERT_EQ(c.image.hauteur(), 3);
    EXPECT_FALSE(c.image.gris());
    EXPECT_EQ(c.image.image().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(c.image.image().pixelColor(1, 1), QColor(0, 0, 255));
    EXPECT_EQ(c.tailleFichier, QFile(Fixtures + QStringLiteral("petit.pcx")).size());
}

// The metafile's drawing is what is read: its filled rectangle, in its colour.
TEST(ImagerieMagick, MetafileRectangleIsDrawn) {
    QTemporaryDir d;
    for (bool placable : {true, false}) {
        SCOPED_TRACE(placable);
        const QString f = ecrit(
            d, placable ? "a.wmf" : "b.wmf",
            test::wmfRectangle(400, 300, QRect(100, 50, 200, 200), QColor(255, 0, 0), placable));
        const Picture p = charge(f).image;
        ASSERT_FALSE(p.vide());
        EXPECT_FALSE(p.gris());
        const QColor centre = p.image().pixelColor(p.largeur() / 2, p.hauteur() / 2);
        EXPECT_GT(centre.red(), 200);
        EXPECT_LT(centre.green(), 60);
        EXPECT_LT(centre.blue(), 60);
    }
}

// A Targa file of the first kind (no 2.0 footer), bottom-up BGR rows, read by its name.
TEST(ImagerieMagick, TargaIsReadByItsName) {
    QTemporaryDir d;
    QByteArray b(18, 0);
    b[2] = 2;
    b[12] = 3;
    b[14] = 2;
    b[16] = 24;
    // Bottom row: blue, blue, blue; top row: red, green, blue.
    b.append(QByteArray("\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00", 9));
    b.append(QByteArray("\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00", 9));
    const Picture p = charge(ecrit(d, "a.TGA", b)).image;
    ASSERT_EQ(p.largeur(), 3);
    ASSERT_EQ(p.hauteur(), 2);
    EXPECT_EQ(p.image().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(p.image().pixelColor(1, 0), QColor(0, 255, 0));
    EXPECT_EQ(p.image().pixelColor(0, 1), QColor(0, 0, 255));
}

// Files named as Targa whose content is another format that GraphicsMagick knows: each is
// refused, never handed to the coder its content names, and no program is started (PATH holds
// only a `gs` and a `rsvg-convert` that record being run).
TEST(ImagerieMagick, AFileNamedTargaIsReadAsTargaOnlyAndStartsNoProgram) {
    QTemporaryDir d;
    const QString journal = d.filePath("lance");
    for (const char *programme : {"gs", "rsvg-convert", "inkscape"}) {
        QFile f(d.filePath(QString::fromLatin1(programme)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$0 $*\" >> '" + journal.toUtf8() + "'\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QByteArray png;
    {
        QImage rouge(4, 4, QImage::Format_RGB888);
        rouge.fill(Qt::red);
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        rouge.save(&tampon, "PNG");
    }
    const QByteArray chemins = qgetenv("PATH");
    qputenv("PATH", d.path().toUtf8());
    const struct {
        const char *nom;
        QByteArray octets;
    } cas[] = {
        {"postscript.tga", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\n"
                           "0 0 moveto 10 10 lineto stroke showpage\n"},
        {"eps.tga", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n"},
        {"svg.tga", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" "
                    "width=\"10\" height=\"10\"><rect width=\"10\" height=\"10\"/></svg>"},
        {"png.tga", png},
    };
    for (const auto &c : cas)
        EXPECT_EQ(typeDe(ecrit(d, c.nom, c.octets)), TypeErreur::Image) << c.nom;
    qputenv("PATH", chemins);
    EXPECT_FALSE(QFile::exists(journal)) << "a program was started";
}

// The size of a file read through GraphicsMagick comes from its header alone, as a JPEG's or
// a PNG's: a Targa and a PCX of 20000 x 15000 pixels whose files hold only their headers, and
// the metafile's drawing size.
TEST(ImagerieMagick, DimensionsComeFromTheHeaderOfEveryFormat) {
    QTemporaryDir d;
    QByteArray targa(18, 0);
    targa[2] = 2;
    targa[12] = char(20000 & 0xFF);
    targa[13] = char(20000 >> 8);
    targa[14] = char(15000 & 0xFF);
    targa[15] = char(15000 >> 8);
    targa[16] = 24;
    QByteArray pcx(128, 0);
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    pcx[8] = char(19999 & 0xFF);
    pcx[9] = char(19999 >> 8);
    pcx[10] = char(14999 & 0xFF);
    pcx[11] = char(14999 >> 8);
    pcx[65] = 3;
    pcx[66] = char(20000 & 0xFF);
    pcx[67] = char(20000 >> 8);
    const QString wmf = ecrit(
        d, "a.wmf", test::wmfRectangle(400, 300, QRect(100, 50, 200, 200), QColor(255, 0, 0)));
    const struct {
        QString chemin;
        QSize attendue;
    } cas[] = {
        {ecrit(d, "grand.tga", targa), {20000, 15000}},
        {ecrit(d, "grand.TGA", targa), {20000, 15000}},
        {ecrit(d, "grand.pcx", pcx), {20000, 15000}},
        {wmf, charge(wmf).image.image().size()},
        {ecrit(d, "grand.png", QByteArray()), {}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(dimensions(c.chemin), c.attendue) << c.chemin.toStdString();
}

TEST(ImagerieMagick, FormatsAreRecognisedByTheirFirstBytes) {
    using interne::FormatMagick;
    const QByteArray pcx = QByteArray("\x0A\x05\x01\x08", 4) + QByteArray(124, 0);
    const struct {
        const char *nom;
        QByteArray octets;
        FormatMagick attendu;
    } cas[] = {
        {"pcx", pcx, FormatMagick::Pcx},
        {"pcx too short", pcx.left(100), FormatMagick::Aucun},
        {"pcx version 1", QByteArray("\x0A\x01\x01\x08", 4) + QByteArray(124, 0),
         FormatMagick::Aucun},
        {"placeable wmf", test::wmfRectangle(10, 10, QRect(1, 1, 5, 5), Qt::red),
         FormatMagick::Wmf},
        {"bare wmf", test::wmfRectangle(10, 10, QRect(1, 1, 5, 5), Qt::red, false),
         FormatMagick::Wmf},
        {"jpeg", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(124, 0), FormatMagick::Aucun},
        {"cmp", QByteArray("JFIF\x01\x02 not a known layout", 26), FormatMagick::Aucun},
    };
    for (const auto &c : cas)
        EXPECT_EQ(interne::formatMagick(c.octets.constData(), c.octets.size()), c.attendu) << c.nom;
}

TEST(ImagerieMagick, DamagedAndUnknownFilesKeepTheirKinds) {
    QTemporaryDir d;
    QByteArray wmf = test::wmfRectangle(400, 300, QRect(10, 10, 20, 20), Qt::red);
    const struct {
        const char *nom;
        QString chemin;
        TypeErreur attendu;
    } cas[] = {
        {"cmp", ecrit(d, "x.cmp", QByteArray("JFIF\x01\x02 not a known layout", 26)),
         TypeErreur::FormatInconnu},
        {"damaged pcx", ecrit(d, "x.pcx", QByteArray("\x0A\x05\x01\x08", 4) + QByteArray(124, 0)),
         TypeErreur::Image},
        {"cut wmf", ecrit(d, "x.wmf", wmf.left(24)), TypeErreur::Image},
    };
    for (const auto &c : cas)
        EXPECT_EQ(typeDe(c.chemin), c.attendu) << c.nom;
}

TEST(ImagerieMagick, AHugeDeclaredPcxIsRefusedBeforeDrawing) {
    QTemporaryDir d;
    // 8 bits, one plane, 60000 x 60000 declared, nothing after the header.
    QByteArray h(128, 0);
    h[0] = 0x0A;
    h[1] = 5;
    h[2] = 1;
    h[3] = 8;
    h[8] = char(0x5F);
    h[9] = char(0xEA); // xmax 59999
    h[10] = char(0x5F);
    h[11] = char(0xEA); // ymax 59999
    h[65] = 1;
    h[66] = char(0x60);
    h[67] = char(0xEA); // bytes per line 60000
    const QString f = ecrit(d, "grand.pcx", h);
    try {
        charge(f);
        FAIL() << "read";
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::Image);
    }
}

// GraphicsMagick is opened by the first PCX, WMF or TGA read: on a machine without it, such a
// file is refused as a format not read here, with the loader's reason; a size kept in the
// header is still given. Once the library is there, the same files read.
TEST(ImagerieMagick, WithoutTheLibraryTheFormatIsRefusedWithTheReason) {
    QTemporaryDir d;
    const QString wmf =
        ecrit(d, "a.wmf", test::wmfRectangle(400, 300, QRect(10, 10, 20, 20), Qt::red));
    const QString pcx = Fixtures + QStringLiteral("petit.pcx");
    struct Absence {
        Absence() { interne::simulerSansMagick(true); }
        ~Absence() { interne::simulerSansMagick(false); }
    };
    {
        const Absence absence;
        for (const QString &f : {pcx, wmf}) {
            try {
                charge(f);
                ADD_FAILURE() << "read " << f.toStdString();
            } catch (const Erreur &e) {
                EXPECT_EQ(e.type(), TypeErreur::FormatInconnu) << f.toStdString();
                EXPECT_TRUE(e.detail().contains(QStringLiteral("n'est pas installée")))
                    << e.detail().toStdString();
            }
        }
        EXPECT_FALSE(dimensions(wmf).isValid());
        EXPECT_EQ(dimensions(pcx), QSize(4, 3));
    }
    EXPECT_EQ(charge(pcx).image.largeur(), 4);
    EXPECT_TRUE(dimensions(wmf).isValid());
}

} // namespace
