// The photo entry as a new user meets it: a box shown in the middle of a mouse press on the
// photo list, binders made by hand, names with blanks or with dots of their own, two files
// listed under one name, a database that refuses a row, and the list after a deletion.
#include "monde_saisie.h"

#include "platform/dialogues/terminer.h"
#include "platform/imagerie/imagerie.h"

#include <QFile>
#include <QTest>

namespace album::test {
namespace {

const QString Photos1 = QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\");
const QString Miniatures1 = QStringLiteral("D:\\ALBUMTEST\\miniatur\\classe01\\");

class Utilisateur : public MondeSaisie {
protected:
    void TearDown() override {
        // A press whose release a box took leaves the test's pointer held: let it go away
        // from the window, as the user's release went to the box.
        QTest::mouseRelease(&horsfenetre, Qt::LeftButton);
        MondeSaisie::TearDown();
    }
    QWidget *vue() const { return saisie->L_fichier->viewport(); }
    QPoint centre(const QString &photo) const {
        QListWidgetItem *e = saisie->L_fichier->findItems(photo, Qt::MatchExactly).value(0);
        EXPECT_NE(e, nullptr) << photo.toStdString();
        return e ? saisie->L_fichier->visualItemRect(e).center() : QPoint();
    }
    bool appuyer(const QString &photo) {
        return gestionnaire([&] { QTest::mousePress(vue(), Qt::LeftButton, {}, centre(photo)); });
    }
    bool lacher(const QString &photo) {
        return gestionnaire([&] { QTest::mouseRelease(vue(), Qt::LeftButton, {}, centre(photo)); });
    }
    bool glisser(const QString &photo) {
        return gestionnaire([&] { QTest::mouseMove(vue(), centre(photo)); });
    }
    bool cliquer(const QString &photo) {
        return gestionnaire([&] { QTest::mouseClick(vue(), Qt::LeftButton, {}, centre(photo)); });
    }
    bool touche(Qt::Key t) {
        return gestionnaire([&] { QTest::keyClick(saisie->L_fichier, t); });
    }
    // The function options as (enabled, selected) for Enregistrer, Modifier, Supprimer.
    QString options() const {
        QString r;
        for (const QRadioButton *o : {saisie->O_ajout, saisie->O_modif, saisie->O_supp})
            r += QString(o->isEnabled() ? QLatin1Char('e') : QLatin1Char('-')) +
                 (o->isChecked() ? QLatin1Char('x') : QLatin1Char('.')) + QLatin1Char(' ');
        return r.trimmed();
    }
    // The album as the user left it: a recorded photo whose file is gone once the binder's
    // list is shown, beside a recorded good photo.
    void photoDisparue() {
        creerPhoto(Photos1 + QStringLiteral("absente.jpg"));
        creerPhoto(Photos1 + QStringLiteral("bonne.jpg"), 640, 480);
        ajouterLigne(QStringLiteral("classe01"), QStringLiteral("absente"));
        ajouterLigne(QStringLiteral("classe01"), QStringLiteral("bonne"));
        ASSERT_NE(ouvrir(), nullptr);
        saisie->Show();
        choisirClasseur(QStringLiteral("classe01"));
        QFile::remove(env.chemin(Photos1 + QStringLiteral("absente.jpg")));
    }
    bool existe(const QString &chemin) const { return fichiers::existeFichier(chemin); }

    QWidget horsfenetre;
};

const QString Recordee = QStringLiteral("-. ex e."); // Modifier selected, Supprimer enabled
const QString Nouvelle = QStringLiteral("ex -. e."); // Enregistrer selected, Supprimer enabled
const QString Aucune = QStringLiteral("-. -. -.");   // all disabled, none selected

// The click the press runs shows "PHOTO ABSENTE"; the box takes the release. Whether the
// release is lost or still reaches the list afterwards, nothing stays held: the options of
// the recorded photo are there, and the mouse and the arrow keys choose photos again.
class AppuiEtBoite : public Utilisateur, public ::testing::WithParamInterface<bool> {};

TEST_P(AppuiEtBoite, LaBoiteDuClicNeBloquePasLaListe) {
    const bool relacheApres = GetParam();
    photoDisparue();
    bool releaseVue = true;
    dialogues::script().boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("absente.jpg"), vbOK,
                              [&] { releaseVue = false; });
    ASSERT_TRUE(appuyer(QStringLiteral("absente")));
    EXPECT_FALSE(releaseVue);
    if (relacheApres) {
        ASSERT_TRUE(lacher(QStringLiteral("absente")));
    }
    EXPECT_EQ(dialogues::script().titres(), QStringList{QStringLiteral("PHOTO ABSENTE")}) << "once";
    EXPECT_FALSE(saisie->souristenue);
    EXPECT_EQ(saisie->photo(), QStringLiteral("absente"));
    EXPECT_EQ(options(), Recordee);
    EXPECT_TRUE(saisie->L_photo[0]->isHidden()) << "the box stays empty";

    // The mouse on a good photo.
    ASSERT_TRUE(cliquer(QStringLiteral("bonne")));
    EXPECT_EQ(saisie->photo(), QStringLiteral("bonne"));
    EXPECT_EQ(options(), Recordee);
    EXPECT_FALSE(saisie->L_photo[0]->isHidden());

    // The arrow keys: up to the missing photo (told again, once), down to the good one.
    dialogues::script().boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("absente.jpg"), vbOK);
    ASSERT_TRUE(touche(Qt::Key_Up));
    EXPECT_EQ(saisie->photo(), QStringLiteral("absente"));
    EXPECT_EQ(options(), Recordee);
    ASSERT_TRUE(touche(Qt::Key_Down));
    EXPECT_EQ(saisie->photo(), QStringLiteral("bonne"));
    EXPECT_EQ(options(), Recordee);
    EXPECT_FALSE(saisie->L_photo[0]->isHidden());
    EXPECT_EQ(dialogues::script().boites().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Relache, AppuiEtBoite, ::testing::Values(false, true),
                         [](const auto &info) {
                             return std::string(info.param ? "ApresLaBoite" : "Perdue");
                         });

// With the button held, the pointer reaches the missing photo: its preview shows the box,
// which ends the hold; the photo reached is chosen without a second box.
TEST_F(Utilisateur, BoiteDeLApercuEnGlissantTermineLAppui) {
    photoDisparue();
    ASSERT_TRUE(appuyer(QStringLiteral("bonne")));
    ASSERT_TRUE(saisie->souristenue);
    EXPECT_EQ(options(), Aucune);
    dialogues::script().boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("absente.jpg"), vbOK);
    ASSERT_TRUE(glisser(QStringLiteral("absente")));
    EXPECT_EQ(dialogues::script().boites().size(), 1u);
    EXPECT_FALSE(saisie->souristenue);
    EXPECT_EQ(saisie->photo(), QStringLiteral("absente"));
    EXPECT_EQ(options(), Recordee);
    ASSERT_TRUE(touche(Qt::Key_Down));
    EXPECT_EQ(saisie->photo(), QStringLiteral("bonne"));
    EXPECT_EQ(options(), Recordee);
}

// A press on the chosen photo, already gone without a thumbnail: only the preview runs, and
// it tells once; the photo stays chosen with its options.
TEST_F(Utilisateur, BoiteDeLApercuSurLaPhotoChoisieUneSeuleFois) {
    photoDisparue();
    dialogues::script().boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("absente.jpg"), vbOK);
    ASSERT_TRUE(gestionnaire([this] { choisirPhoto(QStringLiteral("absente")); }));
    dialogues::script().boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("absente.jpg"), vbOK);
    ASSERT_TRUE(appuyer(QStringLiteral("absente")));
    EXPECT_EQ(dialogues::script().boites().size(), 2u) << "one for the click, one for the press";
    EXPECT_FALSE(saisie->souristenue);
    EXPECT_EQ(options(), Recordee);
}

// A file named as a photo that is no JPEG picture: the press tells it, and Supprimer, as the
// closing check advises, deletes it.
TEST_F(Utilisateur, FichierJpgIlliblePeutEtreSupprime) {
    creerPhoto(Photos1 + QStringLiteral("bonne.jpg"));
    env.ecrire(Photos1 + QStringLiteral("notes.jpg"), "pas une photo");
    ASSERT_NE(ouvrir(), nullptr);
    saisie->Show();
    choisirClasseur(QStringLiteral("classe01"));
    dialogues::script().boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("notes.jpg"), vbOK);
    ASSERT_TRUE(appuyer(QStringLiteral("notes")));
    EXPECT_EQ(options(), Nouvelle);
    dialogues::script().boite(QStringLiteral("SUPPRESSION"),
                              QStringLiteral("Vous allez supprimer les photos classe01\\notes"),
                              vbYes);
    ASSERT_TRUE(gestionnaire([this] {
        saisie->O_supp->click();
        saisie->B_okalbum->click();
    }));
    EXPECT_FALSE(existe(Photos1 + QStringLiteral("notes.jpg")));
    EXPECT_TRUE(existe(Photos1 + QStringLiteral("bonne.jpg")));
}

// One held press on a photo that cannot be read, the pointer moving over it and the button
// let go there, tells it once: whether a thumbnail of it remains, whether the photo was
// chosen before, whether it is a damaged file or one over the pixel limit.
struct CasIllisible {
    const char *nom;
    bool miniature;  // a thumbnail of it remains
    bool choisie;    // chosen before the press
    bool tropGrande; // sound but over the limit
};
class AppuiIllisible : public Utilisateur, public ::testing::WithParamInterface<CasIllisible> {
protected:
    void TearDown() override {
        imagerie::reglerLimitePixels(imagerie::LimitePixelsDefaut);
        Utilisateur::TearDown();
    }
};

TEST_P(AppuiIllisible, UnAppuiTenuLeDitUneFois) {
    const CasIllisible &c = GetParam();
    creerPhoto(Photos1 + QStringLiteral("bonne.jpg"));
    if (c.tropGrande)
        creerPhoto(Photos1 + QStringLiteral("notes.jpg"), 1600, 1200);
    else
        env.ecrire(Photos1 + QStringLiteral("notes.jpg"), "pas une photo");
    if (c.miniature)
        creerPhoto(Miniatures1 + QStringLiteral("notes.jpg"), 160, 120);
    imagerie::reglerLimitePixels(c.tropGrande ? 1'000'000 : imagerie::LimitePixelsDefaut);
    ASSERT_NE(ouvrir(), nullptr);
    saisie->Show();
    choisirClasseur(QStringLiteral("classe01"));
    const QString titre =
        c.tropGrande ? QStringLiteral("PHOTO TROP GRANDE") : QStringLiteral("PHOTO ABSENTE");
    if (c.choisie) {
        dialogues::script().boite(titre, QStringLiteral("notes.jpg"), vbOK);
        ASSERT_TRUE(cliquer(QStringLiteral("notes")));
        dialogues::script().reinitialiser();
    }
    // Answered as many times as it comes, so that a second box shows in the count.
    for (int i = 0; i < 4; ++i)
        dialogues::script().boite(titre, QStringLiteral("notes.jpg"), vbOK);
    ASSERT_TRUE(appuyer(QStringLiteral("notes")));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(glisser(QStringLiteral("bonne")));
        ASSERT_TRUE(glisser(QStringLiteral("notes")));
    }
    ASSERT_TRUE(lacher(QStringLiteral("notes")));
    EXPECT_EQ(dialogues::script().titres().count(titre), 1)
        << dialogues::script().titres().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(saisie->photo(), QStringLiteral("notes"));
    EXPECT_FALSE(saisie->souristenue);
    dialogues::script().reinitialiser();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AppuiIllisible,
    ::testing::Values(CasIllisible{"abimee", false, false, false},
                      CasIllisible{"abimee_avec_miniature", true, false, false},
                      CasIllisible{"abimee_choisie", false, true, false},
                      CasIllisible{"abimee_choisie_avec_miniature", true, true, false},
                      CasIllisible{"trop_grande", false, false, true},
                      CasIllisible{"trop_grande_choisie", false, true, true}),
    [](const auto &info) { return std::string(info.param.nom); });

// A binder folder made by hand, with no thumbnail folder: the preview makes it, and the
// photos are recorded as in any binder.
TEST_F(Utilisateur, ClasseurSansDossierDeMiniaturesSesPhotosSEnregistrent) {
    fichiers::creerDossiers(QStringLiteral("D:\\ALBUMTEST\\photos\\amainxx1"));
    creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\amainxx1\\p1.jpg"), 320, 240);
    ajouterPersonne(QStringLiteral("Paul"));
    ASSERT_NE(ouvrir(), nullptr);
    saisie->Show();
    choisirClasseur(QStringLiteral("amainxx1"));
    const auto avant = dialogues::script().boites().size();
    ASSERT_TRUE(cliquer(QStringLiteral("p1")));
    EXPECT_EQ(dialogues::script().boites().size(), avant) << "no box";
    EXPECT_TRUE(existe(QStringLiteral("D:\\ALBUMTEST\\miniatur\\amainxx1\\p1.jpg")));
    EXPECT_EQ(options(), Nouvelle);
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1960, QStringLiteral("photo"),
            {QStringLiteral("Paul")});
    ASSERT_TRUE(ok());
    EXPECT_EQ(ligne(QStringLiteral("p1")).value(QStringLiteral("repertoire")).toString(),
              QStringLiteral("amainxx1"));
}

// A thumbnail that cannot be written is told as such, once; the hold ends and the photo
// itself is shown and can be recorded.
TEST_F(Utilisateur, MiniatureImpossibleMessageSurLaMiniaturePasSurLaPhoto) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"), 320, 240);
    ASSERT_NE(ouvrir(), nullptr);
    saisie->Show();
    choisirClasseur(QStringLiteral("classe01"));
    QDir(env.chemin(Miniatures1)).removeRecursively();
    env.ecrire(Miniatures1.chopped(1), "un fichier à la place du dossier");
    dialogues::script().boite(QStringLiteral("MINIATURE"), QStringLiteral("classe01\\p1.jpg"),
                              vbOK);
    ASSERT_TRUE(appuyer(QStringLiteral("p1")));
    EXPECT_EQ(dialogues::script().titres().last(), QStringLiteral("MINIATURE"));
    EXPECT_EQ(dialogues::script().titres().count(QStringLiteral("MINIATURE")), 1);
    EXPECT_FALSE(saisie->souristenue);
    EXPECT_EQ(options(), Nouvelle);
    EXPECT_TRUE(saisie->E_compression->text().contains(QStringLiteral(" 320x240")));
}

// A name with a blank at either end is refused before anything is written: the row would not
// name the file ("mer .jpg" stored as "mer"), or would clash with a recorded one ("plage").
TEST_F(Utilisateur, NomAvecBlancRefuseLeProgrammeResteOuvert) {
    creerPhoto(Photos1 + QStringLiteral("mer .jpg"));
    creerPhoto(Photos1 + QStringLiteral("plage .jpg"));
    creerPhoto(Photos1 + QStringLiteral("plage.jpg"));
    ajouterLigne(QStringLiteral("classe01"), QStringLiteral("plage"));
    ajouterPersonne(QStringLiteral("Paul"));
    ASSERT_NE(ouvrir(), nullptr);
    for (const QString &nom : {QStringLiteral("mer "), QStringLiteral("plage ")}) {
        choisirClasseur(QStringLiteral("classe01"));
        choisirPhoto(nom);
        ASSERT_EQ(saisie->photo(), nom);
        decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1960, QStringLiteral("photo"),
                {QStringLiteral("Paul")});
        dialogues::script().boite(QStringLiteral("NOM DE PHOTO INCORRECT"),
                                  QStringLiteral("blanc au début ou à la fin"), vbOK);
        ASSERT_TRUE(ok()) << nom.toStdString();
        EXPECT_FALSE(fin::termine());
        EXPECT_FALSE(saisie->estDechargee());
    }
    EXPECT_EQ(lignes(), 1);
    EXPECT_TRUE(ligne(QStringLiteral("mer")).isEmpty());
    EXPECT_TRUE(ligne(QStringLiteral("mer ")).isEmpty());
}

// A database that refuses the row: the user is told, the window stays open with the entry,
// and the photo is recorded once the database takes rows again.
TEST_F(Utilisateur, BaseQuiRefuseLaLigneMessageEtFenetreOuverte) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"));
    ajouterPersonne(QStringLiteral("Paul"));
    ASSERT_NE(ouvrir(), nullptr);
    {
        dao::Database db(Base);
        db.Execute(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON photos "
                                  "BEGIN SELECT RAISE(ABORT, 'base verrouillée'); END"));
    }
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1960, QStringLiteral("photo"),
            {QStringLiteral("Paul")});
    dialogues::script().boite(QStringLiteral("BASE DE DONNEES"),
                              QStringLiteral("La photo classe01\\p1 n'a pas pu être enregistrée"),
                              vbOK);
    ASSERT_TRUE(ok());
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(saisie->estDechargee());
    EXPECT_EQ(lignes(), 0);
    EXPECT_FALSE(pointeurEstSablier());
    EXPECT_EQ(options(), Nouvelle);
    EXPECT_EQ(saisie->L_lieu->text(), QStringLiteral("Brest")) << "the entry is kept";
    EXPECT_FALSE(saisie->L_photo[0]->isHidden());
    {
        dao::Database db(Base);
        db.Execute(QStringLiteral("DROP TRIGGER refus"));
    }
    ASSERT_TRUE(ok());
    EXPECT_EQ(ligne(QStringLiteral("p1")).value(QStringLiteral("lieu")).toString(),
              QStringLiteral("Brest"));
}

// "vacances.2020.jpg" beside "vacances.jpg": each is listed, recorded and deleted as itself.
// After a deletion the photo list is empty until a binder is chosen.
TEST_F(Utilisateur, NomsAPlusieursPointsChacunPourSoi) {
    for (const char *f : {"vacances.jpg", "vacances.2020.jpg"}) {
        creerPhoto(Photos1 + QLatin1String(f));
        creerPhoto(Miniatures1 + QLatin1String(f));
    }
    ajouterPersonne(QStringLiteral("Paul"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    EXPECT_EQ(elements(saisie->L_fichier),
              (QStringList{QStringLiteral("vacances.2020"), QStringLiteral("vacances")}));
    for (const QString &nom : {QStringLiteral("vacances.2020"), QStringLiteral("vacances")}) {
        choisirPhoto(nom);
        decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1960, QStringLiteral("photo"),
                {QStringLiteral("Paul")});
        ASSERT_TRUE(ok()) << nom.toStdString();
        EXPECT_FALSE(ligne(nom).isEmpty()) << nom.toStdString();
    }
    EXPECT_EQ(lignes(), 2);

    choisirPhoto(QStringLiteral("vacances.2020"));
    saisie->O_supp->setChecked(true);
    dialogues::script().boite(QStringLiteral("SUPPRESSION"),
                              QStringLiteral("classe01\\vacances.2020\r"), vbYes);
    ASSERT_TRUE(ok());
    EXPECT_TRUE(ligne(QStringLiteral("vacances.2020")).isEmpty());
    EXPECT_FALSE(ligne(QStringLiteral("vacances")).isEmpty());
    EXPECT_FALSE(existe(Photos1 + QStringLiteral("vacances.2020.jpg")));
    EXPECT_FALSE(existe(Miniatures1 + QStringLiteral("vacances.2020.jpg")));
    EXPECT_TRUE(existe(Photos1 + QStringLiteral("vacances.jpg")));
    EXPECT_TRUE(existe(Miniatures1 + QStringLiteral("vacances.jpg")));

    EXPECT_EQ(saisie->L_fichier->count(), 0) << "no binder chosen, no photo offered";
    EXPECT_EQ(options(), Aucune);
    choisirClasseur(QStringLiteral("classe01"));
    EXPECT_EQ(elements(saisie->L_fichier), QStringList{QStringLiteral("vacances")});
}

// Two files listed under one name ("merjpg" has no extension): each choice is its own file;
// Supprimer deletes the chosen one and never the other, and the one that is not named
// "<name>.jpg" cannot be recorded under a name that is not its file's.
TEST_F(Utilisateur, DeuxFichiersSousUnMemeNomSupprimerNeTouchePasLAutre) {
    env.ecrire(Photos1 + QStringLiteral("merjpg"), "pas une photo");
    creerPhoto(Photos1 + QStringLiteral("merjpg.jpg"));
    ajouterPersonne(QStringLiteral("Paul"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    ASSERT_EQ(elements(saisie->L_fichier),
              (QStringList{QStringLiteral("merjpg"), QStringLiteral("merjpg")}));

    dialogues::script()
        .boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("classe01\\merjpg\r"), vbOK)
        .boite(QStringLiteral("NOM DE PHOTO INCORRECT"), QStringLiteral("extension .jpg"), vbOK)
        .boite(QStringLiteral("SUPPRESSION"), QStringLiteral("classe01\\merjpg"), vbYes);
    ASSERT_TRUE(gestionnaire([this] { saisie->L_fichier->setCurrentRow(0); }));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1960, QStringLiteral("photo"),
            {QStringLiteral("Paul")});
    ASSERT_TRUE(ok());
    EXPECT_EQ(lignes(), 0);
    saisie->O_supp->setChecked(true);
    ASSERT_TRUE(ok());
    EXPECT_FALSE(existe(Photos1 + QStringLiteral("merjpg")));
    EXPECT_TRUE(existe(Photos1 + QStringLiteral("merjpg.jpg")));
}

} // namespace
} // namespace album::test
