// Thumbnails, the information text of a shown photo, fitting into the photo box, and the
// loads of a missing or unreadable photo.
#include "entry/miniature.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/etat.h"
#include "support/environnement.h"
#include "support/unite_pleine.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

using namespace album;
using namespace album::entry;

namespace {

// Both constants end with a backslash, so a bare file name can be appended directly. They are
// album paths on D:, which env.chemin or fichiers::hote turns into a path on the host before Qt
// opens it.
const QString Photos = QStringLiteral("D:\\vacances\\photos\\classe01\\");
const QString Miniatures = QStringLiteral("D:\\vacances\\miniatur\\classe01\\");

// Members are destroyed in reverse order: fenetre goes before env and deletes image, which is its
// Qt child, so image needs no delete of its own.
class Miniature : public ::testing::Test {
protected:
    // The state is reset before the drive is added, so nothing from an earlier test remains. The
    // two vide.txt files make the photo and thumbnail folders exist; the full-unit test also
    // counts on vide.txt being the sole file in the thumbnail folder.
    void SetUp() override {
        reinitialiserEtat();
        env.ajouterLecteur('D');
        env.ecrire(Photos + QStringLiteral("vide.txt"), "");
        env.ecrire(Miniatures + QStringLiteral("vide.txt"), "");
        image = new ImageControl(&fenetre);
    }
    // A picture of that size saved as a JPEG photo (or a BMP file) of the binder.
    void photo(const QString &nom, int l, int h, bool gris = false,
               int format = imagerie::FormatJpeg) {
        // The depth chosen here and the one passed to sauve must agree: 8 bits for a grey photo,
        // 24 for a colour one.
        Picture p = Picture::cree(l, h, gris ? 8 : 24);
        p = imagerie::remplit(p, QColor(200, 120, 40));
        imagerie::sauve(p, env.chemin(Photos) + QLatin1Char('/') + nom, format, gris ? 8 : 24, 38);
    }
    // Reads the file back from disk, so the checks bear on what was written and not on the picture
    // still held by the control.
    imagerie::Chargement relire(const QString &chemin) {
        return imagerie::charge(fichiers::hote(chemin));
    }

    test::Environnement env;
    QWidget fenetre;
    ImageControl *image = nullptr;
    dialogues::Script &script = dialogues::script();
};

} // namespace

// The longer side is brought down to 160 and the other follows in proportion, never below 1.
// Halves go to the even number: 320 x 201 gives 201 x 160 / 320 = 100.5, so 100, while 203 gives
// 101.5, so 102. 2000 x 1 would give 0.08 and is held at 1. A picture whose sides are both within
// 160 is left as it is.
TEST(TailleMiniature, RegleDesCotes) {
    struct {
        const char *nom;
        QSize source, attendue;
    } cas[] = {
        {"paysage", {1600, 1200}, {160, 120}},
        {"portrait", {1200, 1600}, {120, 160}},
        {"carré", {800, 800}, {160, 160}},
        {"arrondi au plus près", {1601, 1000}, {160, 100}},
        {"moitié vers le pair inférieur", {320, 201}, {160, 100}},
        {"moitié vers le pair supérieur", {320, 203}, {160, 102}},
        {"trait horizontal", {2000, 1}, {160, 1}},
        {"trait vertical", {1, 2000}, {1, 160}},
        {"déjà à la taille", {160, 120}, {160, 120}},
        {"petite, jamais agrandie", {100, 100}, {100, 100}},
        {"un côté seulement au-delà", {161, 20}, {160, 20}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(tailleMiniature(c.source), c.attendue) << c.nom;
}

// Takes the size rule through real files: each photo is saved, reduced by enregminiat and read
// back. The depth must survive as well, so a grey photo gives an 8-bit thumbnail.
TEST_F(Miniature, FichiersDeMiniatures) {
    struct {
        const char *nom;
        QSize source, attendue;
        bool gris;
    } cas[] = {
        {"paysage", {1600, 1200}, {160, 120}, false}, {"portrait", {1200, 1600}, {120, 160}, true},
        {"moitie", {320, 201}, {160, 100}, false},    {"moitie2", {320, 203}, {160, 102}, false},
        {"trait", {2000, 1}, {160, 1}, false},        {"petite", {100, 100}, {100, 100}, true},
    };
    for (const auto &c : cas) {
        // The case name is also the file name and passes through Latin-1, so it must stay plain
        // ASCII here, unlike the labels in the size table above.
        const QString nom = QLatin1String(c.nom) + QStringLiteral(".jpg");
        photo(nom, c.source.width(), c.source.height(), c.gris);
        // Set before each call so that the check afterwards proves the call ends with the control
        // in twips, whatever scale it used meanwhile.
        image->imgechelle(ImageControl::Twips);
        enregminiat(image, Photos + nom, Miniatures + nom);
        const imagerie::Chargement m = relire(Miniatures + nom);
        EXPECT_EQ(QSize(m.image.largeur(), m.image.hauteur()), c.attendue) << c.nom;
        EXPECT_EQ(m.image.bits(), c.gris ? 8 : 24) << c.nom;
        EXPECT_EQ(image->echelle(), ImageControl::Twips) << c.nom;
        EXPECT_EQ(image->picture().largeur(), c.attendue.width()) << "the control keeps it";
    }
}

// A telephone's portrait: stored 4000 x 3000, EXIF orientation 6 (a quarter turn clockwise).
TEST_F(Miniature, PhotoTourneeParSonExif) {
    // The JPEG is encoded in memory and not saved through photo(), so that a segment can be
    // inserted into its bytes.
    const QByteArray jpeg = imagerie::encodeJpeg(Picture::cree(4000, 3000, 24), 38, false);
    // The explicit length is needed because the data holds zero bytes, at which a constructor
    // without it would stop. The literal is cut before "Exif" because the E would otherwise be
    // read as one more digit of the hexadecimal escape.
    const QByteArray exif("\xFF\xE1\x00\x22"
                          "Exif\0\0"
                          "II\x2A\0\x08\0\0\0"
                          "\x01\0"
                          "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                          "\0\0\0\0",
                          36);
    // The first two bytes are the JPEG start marker, which must stay in front; the EXIF segment
    // goes straight after it, before the rest of the stream.
    env.ecrire(Photos + QStringLiteral("tel.jpg"), jpeg.left(2) + exif + jpeg.mid(2));
    enregminiat(image, Photos + QStringLiteral("tel.jpg"), Miniatures + QStringLiteral("tel.jpg"));
    const imagerie::Chargement m = relire(Miniatures + QStringLiteral("tel.jpg"));
    // Turned, the photo is 3000 x 4000, and 160 / 4000 brings it to 120 x 160. Ignoring the
    // orientation would give 160 x 120.
    EXPECT_EQ(QSize(m.image.largeur(), m.image.hauteur()), QSize(120, 160));
}

TEST_F(Miniature, MiniatureRemplaceLAncienne) {
    photo(QStringLiteral("p.jpg"), 640, 480);
    // The old content is text and not a picture, so reading back a width of 160 can only come from
    // the new file.
    env.ecrire(Miniatures + QStringLiteral("p.jpg"), "ancienne");
    enregminiat(image, Photos + QStringLiteral("p.jpg"), Miniatures + QStringLiteral("p.jpg"));
    EXPECT_EQ(relire(Miniatures + QStringLiteral("p.jpg")).image.largeur(), 160);
}

TEST_F(Miniature, PhotoAbsenteLeveUneErreurEtRendLesTwips) {
    // No file of this name was created, so the source itself is missing. The scale is checked
    // after the exception because twips must be restored on this way out too.
    EXPECT_THROW(enregminiat(image, Photos + QStringLiteral("absente.jpg"),
                             Miniatures + QStringLiteral("absente.jpg")),
                 Erreur);
    EXPECT_EQ(image->echelle(), ImageControl::Twips);
    // A thumbnail that cannot be written: its folder's place is taken by a file.
    photo(QStringLiteral("p.jpg"), 640, 480);
    env.ecrire(QStringLiteral("D:\\vacances\\miniatur\\fichier"), "x");
    EXPECT_THROW(enregminiat(image, Photos + QStringLiteral("p.jpg"),
                             QStringLiteral("D:\\vacances\\miniatur\\fichier\\p.jpg")),
                 Erreur);
    EXPECT_EQ(image->echelle(), ImageControl::Twips);
}

// A binder folder made by hand may have no thumbnail folder: it is made with the thumbnail.
TEST_F(Miniature, DossierDeMiniaturesManquantFabrique) {
    photo(QStringLiteral("p.jpg"), 640, 480);
    // SetUp makes only classe01 under miniatur, so the folder neuf does not exist when the call
    // starts.
    const QString miniature = QStringLiteral("D:\\vacances\\miniatur\\neuf\\p.jpg");
    enregminiat(image, Photos + QStringLiteral("p.jpg"), miniature);
    EXPECT_EQ(relire(miniature).image.largeur(), 160);
}

TEST(TexteInfo, FormatsDesNeufLignes) {
    // The nine lines are separated by carriage returns and the last is memory divided by disk
    // size: 5760000 / 311232 = 18.51, written 18.5. The memory figure is 1600 x 1200 x 3 bytes.
    EXPECT_EQ(texteinfo(1600, 1200, false, 5760000, 311232),
              QStringLiteral("Format(pixels)\r 1600x1200\rCouleur\rMémoire(octets)\r"
                             " 5 760 000 \rDisque(octets)\r  311 232 \rCompression\r18.5 "));
    // A monochrome picture counts one byte per pixel, 64 x 48 = 3072. The ratio 3072 / 4150 = 0.74
    // is written .7, without a zero before the point.
    EXPECT_EQ(texteinfo(64, 48, true, 3072, 4150),
              QStringLiteral("Format(pixels)\r 64x48\rMonochrome\rMémoire(octets)\r"
                             "  3 072 \rDisque(octets)\r  4 150 \rCompression\r.7 "));
}

// The file has a .jpg name but holds BMP data, and it must be shown all the same. BMP is used
// because its size is predictable, which makes the expected text exact.
TEST_F(Miniature, TexteInfoDUnePhotoAffichee) {
    // A 64 x 48 bitmap: 9216 bytes of pixels, 9270 bytes of file (54 of header).
    photo(QStringLiteral("carte.jpg"), 64, 48, false, imagerie::FormatBmp);
    // Asserted first because the disk line and the ratio, 9216 / 9270 = 0.99 written 1.0, both
    // depend on this size.
    ASSERT_EQ(QFile(env.chemin(Photos + QStringLiteral("carte.jpg"))).size(), 9270);
    // The box is in twips and the resulting geometry in pixels, at 15 twips per pixel. Height 6000
    // gives a width of 6000 x 64 / 48 = 8000, centred at 300 + (9000 - 8000) / 2 = 800; divided by
    // 15 and rounded this is left 53, top 40, 533 wide and 400 high.
    const std::optional<QString> info =
        afficherphoto(image, Photos + QStringLiteral("carte.jpg"), QRect(300, 600, 9000, 6000));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(*info, QStringLiteral("Format(pixels)\r 64x48\rCouleur\rMémoire(octets)\r"
                                    "  9 216 \rDisque(octets)\r  9 270 \rCompression\r1.0 "));
    // 64/48 is narrower than 9000/6000: the height fills the box, centred across.
    EXPECT_EQ(image->geometry(), QRect(53, 40, 533, 400));
    EXPECT_FALSE(image->isHidden());
    EXPECT_EQ(image->echelle(), ImageControl::Twips);
}

// The photo fills the box in one direction and is centred in the other: 1600 x 600 takes the width
// 6000, so its height is 2250 and its top 500 + (3000 - 2250) / 2 = 875. Small pictures are
// enlarged here, unlike thumbnails. The preview has its longer side at 1995 twips, or 133 pixels,
// in these rows; the other side is cut to a whole number, as 1995 x 600 / 1600 = 748.125 gives
// 748.
TEST(Ajustement, PhotoEtApercuDansLeCadre) {
    const QRect cadre(1000, 500, 6000, 3000);
    struct {
        const char *nom;
        QSize picture;
        QRect photo, apercu;
    } cas[] = {
        {"plus large que le cadre", {1600, 600}, {1000, 875, 6000, 2250}, {3002, 1626, 1995, 748}},
        {"plus étroit que le cadre",
         {1200, 1600},
         {2875, 500, 2250, 3000},
         {3252, 1002, 1496, 1995}},
        {"petite photo agrandie", {20, 10}, {1000, 500, 6000, 3000}, {3002, 1501, 1995, 997}},
        {"carrée", {500, 500}, {2500, 500, 3000, 3000}, {3002, 1002, 1995, 1995}},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(ajustement(c.picture, cadre), c.photo) << c.nom;
        EXPECT_EQ(apercu(c.picture, cadre), c.apercu) << c.nom;
    }
    // A picture with a zero side has no ratio to keep, so a null rectangle is expected instead of
    // a division by zero.
    EXPECT_EQ(ajustement({0, 10}, cadre), QRect());
}

TEST_F(Miniature, PhotoAbsenteOuIllisibleBoiteVideEtUnMessage) {
    photo(QStringLiteral("p.jpg"), 64, 48);
    // A good photo is shown first, so the control is visible and full when the first failure has
    // to hide and empty it.
    ASSERT_TRUE(afficherphoto(image, Photos + QStringLiteral("p.jpg"), QRect(0, 0, 3000, 3000)));
    env.ecrire(Photos + QStringLiteral("abime.jpg"), "pas une image");
    for (const char *nom : {"absente.jpg", "abime.jpg"}) {
        // The expected message is scripted before the call that raises it: title, a part of the
        // text, the answer to give, no extra action, and the icon. The file name must appear in
        // the text.
        script.boite(QStringLiteral("PHOTO ABSENTE"), QLatin1String(nom), vbOK, {}, vbExclamation);
        EXPECT_FALSE(afficherphoto(image, Photos + QLatin1String(nom), QRect(0, 0, 3000, 3000)))
            << nom;
        EXPECT_TRUE(image->isHidden()) << nom;
        EXPECT_TRUE(image->picture().vide()) << nom;
    }
    EXPECT_EQ(script.boites().size(), 2u);
}

// A sound photo over the pixel limit is not called absent: the box says it is too large and
// gives the limit.
TEST_F(Miniature, PhotoAuDelaDeLaLimiteDitTropGrandeEtLaLimite) {
    // 2000 x 1500 is 3 million pixels, above the limit of 2 million set below.
    photo(QStringLiteral("grande.jpg"), 2000, 1500);
    // The limit outlives the test object, so the former value is kept to be put back for the tests
    // that follow.
    const qint64 avant = imagerie::limitePixels();
    imagerie::reglerLimitePixels(2'000'000);
    script.boite(QStringLiteral("PHOTO TROP GRANDE"), {}, vbOK, {}, vbExclamation);
    EXPECT_FALSE(
        afficherphoto(image, Photos + QStringLiteral("grande.jpg"), QRect(0, 0, 3000, 3000)));
    // Restored before the ASSERT, which would leave the function on failure; the call above uses
    // EXPECT for the same reason.
    imagerie::reglerLimitePixels(avant);
    ASSERT_EQ(script.boites().size(), 1u);
    // The carriage returns of the message are turned into line feeds so that the expected text can
    // be written, and a failure printed, line by line.
    EXPECT_EQ(QString(script.boites()[0].texte).replace(QLatin1Char('\r'), QLatin1Char('\n')),
              QStringLiteral("La photo D:\\vacances\\photos\\classe01\\grande.jpg\n"
                             "est trop grande pour être affichée :\n"
                             "elle dépasse 2 millions de pixels."));
    EXPECT_TRUE(image->isHidden());
}

// A photo whose file was cut short is shown, its missing part grey, with a warning.
TEST_F(Miniature, PhotoTronqueeMontreeAvecUnAvertissement) {
    Picture p = Picture::cree(800, 600, 24);
    QImage &im = p.image();
    // Writes 2400 bytes per row, 800 pixels of 3 bytes. The busy pattern compresses poorly, so the
    // data stays large compared with the headers.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 2400; ++x)
            im.scanLine(y)[x] = uchar((x * 7 + y * 13) ^ (x * y));
    const QByteArray jpeg = imagerie::encodeJpeg(p, 2, false);
    // Keeps the first tenth of the stream. The headers must be in it, since the size is still
    // expected to be read.
    env.ecrire(Photos + QStringLiteral("coupee.jpg"), jpeg.left(jpeg.size() / 10));
    script.boite(QStringLiteral("PHOTO INCOMPLETE"), QStringLiteral("coupee.jpg"), vbOK, {},
                 vbExclamation);
    const auto info =
        afficherphoto(image, Photos + QStringLiteral("coupee.jpg"), QRect(0, 0, 3000, 3000));
    ASSERT_TRUE(info);
    // The announced size is the whole 800 x 600 and not that of the part that could be read.
    EXPECT_TRUE(info->contains(QStringLiteral(" 800x600")));
    EXPECT_FALSE(image->isHidden());
    EXPECT_EQ(script.titres(), QStringList{QStringLiteral("PHOTO INCOMPLETE")});
}

TEST_F(Miniature, ApercuFabriqueLaMiniatureManquante) {
    photo(QStringLiteral("p.jpg"), 800, 600);
    // Guards the premise: if the thumbnail already existed, its presence after the call would
    // prove nothing.
    ASSERT_FALSE(QFile::exists(env.chemin(Miniatures + QStringLiteral("p.jpg"))));
    EXPECT_EQ(afficherapercu(image, Photos + QStringLiteral("p.jpg"),
                             Miniatures + QStringLiteral("p.jpg"), QRect(0, 0, 6000, 3000)),
              Apercu::Montre);
    EXPECT_TRUE(QFile::exists(env.chemin(Miniatures + QStringLiteral("p.jpg"))));
    // 800 x 600 gives a preview of 1995 x 1496 twips, centred at (6000 - 1995) / 2 = 2002 and
    // (3000 - 1496) / 2 = 752. Divided by 15 and rounded, that is 133, 50, 133 and 100 pixels.
    EXPECT_EQ(image->geometry(), QRect(133, 50, 133, 100));
    EXPECT_FALSE(image->isHidden());
}

TEST_F(Miniature, ApercuSansPhotoUnSeulEssai) {
    script.boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("absente.jpg"), vbOK);
    EXPECT_EQ(afficherapercu(image, Photos + QStringLiteral("absente.jpg"),
                             Miniatures + QStringLiteral("absente.jpg"), QRect(0, 0, 6000, 3000)),
              Apercu::PhotoIllisible);
    EXPECT_TRUE(image->isHidden());
    EXPECT_FALSE(QFile::exists(env.chemin(Miniatures + QStringLiteral("absente.jpg"))));
    // One message in all: the missing photo must not be reported once for the thumbnail and again
    // for the preview.
    EXPECT_EQ(script.boites().size(), 1u);
}

// A readable photo whose thumbnail cannot be written is shown reduced; the message is about
// the thumbnail, not about the photo.
TEST_F(Miniature, ApercuSansMiniatureInscriptibleLeDitEtMontreLaPhoto) {
    photo(QStringLiteral("p.jpg"), 800, 600);
    // A plain file takes the name of the folder the thumbnail needs, so that folder cannot be
    // made.
    env.ecrire(QStringLiteral("D:\\vacances\\miniatur\\bloque"), "x");
    script.boite(QStringLiteral("MINIATURE"), QStringLiteral("La miniature de la photo"), vbOK, {},
                 vbExclamation);
    EXPECT_EQ(afficherapercu(image, Photos + QStringLiteral("p.jpg"),
                             QStringLiteral("D:\\vacances\\miniatur\\bloque\\p.jpg"),
                             QRect(0, 0, 6000, 3000)),
              Apercu::MiniatureImpossible);
    // Same place as when the thumbnail exists, because the photo and its thumbnail have the same
    // proportions.
    EXPECT_EQ(image->geometry(), QRect(133, 50, 133, 100));
    EXPECT_FALSE(image->isHidden());
    EXPECT_EQ(script.titres(), QStringList{QStringLiteral("MINIATURE")});
}

// A photo without thumbnail chosen on a unit without room: no thumbnail is written, not even an
// empty one that would stand for the photo from then on; the user is told and the reduced
// photo is shown. With room again, the next preview makes it.
TEST_F(Miniature, ApercuSurUnitePleineAucuneMiniatureIncomplete) {
    photo(QStringLiteral("p.jpg"), 800, 600);
    script.boite(QStringLiteral("MINIATURE"), QStringLiteral("La miniature de la photo"), vbOK, {},
                 vbExclamation);
    // Declared outside the block to outlive it, and started at a value the test does not expect,
    // so an answer left unchanged would fail.
    Apercu vu = Apercu::Montre;
    {
        // The unit is full for as long as this object lives; the closing brace gives the room back
        // before the checks and the second preview.
        test::UnitePleine pleine;
        vu = afficherapercu(image, Photos + QStringLiteral("p.jpg"),
                            Miniatures + QStringLiteral("p.jpg"), QRect(0, 0, 6000, 3000));
    }
    EXPECT_EQ(vu, Apercu::MiniatureImpossible);
    EXPECT_FALSE(image->isHidden());
    // Hidden files are listed too, so a partial file left under a hidden name would also fail the
    // test.
    EXPECT_EQ(QDir(env.chemin(Miniatures)).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vide.txt")});

    // No message is scripted this time: the thumbnail must be made and the preview shown without
    // one.
    EXPECT_EQ(afficherapercu(image, Photos + QStringLiteral("p.jpg"),
                             Miniatures + QStringLiteral("p.jpg"), QRect(0, 0, 6000, 3000)),
              Apercu::Montre);
    EXPECT_EQ(relire(Miniatures + QStringLiteral("p.jpg")).image.largeur(), 160);
}
