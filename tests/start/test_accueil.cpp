// The welcome-photo editor on a small album made by the tests: a database of four photos,
// two of them on this storage unit, their pictures and thumbnails.
#include "start/accueil.h"

#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/travail.h"
#include "start/doc_fenetres.h"
#include "support/environnement.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace album;
using album::start::Accueil;

namespace {

// Must agree with the unit and album name that Monde puts into albumcourant, since the tests look
// for files under this path.
const QString Album = QStringLiteral("E:\\FAMILLE");

// Builds drive, records, marker file, database, pictures and window factories in that order. The
// env member is constructed before the constructor body runs, so the body can already use it.
struct Monde {
    test::Environnement env;
    Monde() {
        // Comes before the assignments below, which it would otherwise wipe out.
        reinitialiserEtat();
        // The drive has to exist before files are written to E: further down.
        env.ajouterLecteur(u'E', QStringLiteral("fixe"));
        travail.derlecteur = 'E';
        albumcourant.repapp = env.dossierProg();
        albumcourant.unitestock = QStringLiteral("E:");
        albumcourant.nomalbum = QStringLiteral("FAMILLE");
        albumcourant.nombd = QStringLiteral("FAMILLE.MDB");
        albumcourant.numversion = QStringLiteral("1.02");
        configprog.gamma = 180;
        // Without "oui" no second copy is wanted; the tests that look at the copies on C: switch
        // it on before opening the window.
        configprog.sauvegarde = QStringLiteral("non");
        // The three lines repeat the album name, database name and version set in the records
        // above, so the disk and the records describe the same album.
        env.ecrire(QStringLiteral("E:\\classbv\\apphotos.txt"),
                   "FAMILLE\r\nFAMILLE.MDB\r\n1.02\r\n");
        fichiers::creerDossiers(Album + QStringLiteral("\\donnees"));
        // The cdromid values are what the list test relies on: with version 1.02 it expects the
        // photos at 1.01, 1.02 and 1.0 and leaves out AUTRE at 2.01. The names mix upper and lower
        // case on purpose of the lookups, since the files below are named in lower case.
        dao::creerBase(
            Album + QStringLiteral("\\donnees\\FAMILLE.MDB"),
            QStringLiteral(
                "CREATE TABLE photos (compteur INTEGER PRIMARY KEY AUTOINCREMENT, "
                "repertoire TEXT(8) COLLATE NOCASE, fichier TEXT(50) COLLATE NOCASE, "
                "annee SMALLINT, lieu TEXT(50) COLLATE NOCASE, "
                "evenement TEXT(50) COLLATE NOCASE, type TEXT(10) COLLATE NOCASE, cdromid REAL);"
                "INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, type, cdromid) "
                "VALUES "
                "('CLASSE01', 'PAYSAGE', 1990, 'Lyon', 'Noces', 'N/B', 1.01),"
                "('CLASSE01', 'Portrait', 1995, 'Nice', 'Été', 'coul', 1.02),"
                "('CLASSE01', 'AUTRE', 1999, 'Metz', '', '', 2.01),"
                "('CLASSE02', 'SANSMINI', 1980, 'Pau', '', '', 1.0);"));
        photo(QStringLiteral("photos\\CLASSE01\\paysage.jpg"), 1200, 800);
        photo(QStringLiteral("miniatur\\CLASSE01\\paysage.jpg"), 150, 100);
        photo(QStringLiteral("photos\\CLASSE01\\portrait.jpg"), 800, 1200);
        photo(QStringLiteral("miniatur\\CLASSE01\\portrait.jpg"), 100, 150);
        // No thumbnail is made for this photo; the test of the missing thumbnail depends on that.
        photo(QStringLiteral("photos\\CLASSE02\\sansmini.jpg"), 600, 400);
        enregistrerFenetresAide();
    }
    void photo(const QString &chemin, int l, int h) const {
        const QString complet = Album + QLatin1Char('\\') + chemin;
        // Cuts the path at its last backslash, so the folder exists before the picture is saved in
        // it.
        fichiers::creerDossiers(complet.left(complet.lastIndexOf(QLatin1Char('\\'))));
        Picture p = imagerie::remplit(Picture::cree(l, h, 24), QColor(200, 120, 40));
        imagerie::sauve(p, fichiers::hote(complet), imagerie::FormatJpeg, 24, 38);
    }
};

Accueil *ouvrir() {
    // formes::de gives null while "Accueil" is still a placeholder, so a Monde must have
    // registered the window factories before this is called. After the window has been closed, the
    // same call opens a fresh one.
    auto *a = formes::de<Accueil>(QStringLiteral("Accueil"));
    a->Show();
    return a;
}

QStringList liste(const QListWidget *l) {
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

// The user presses and releases the mouse on a name of a list.
void cliquer(Accueil *a, QListWidget *l, const QString &nom) {
    // MatchFixedString compares the whole text without regard to case, so the tests need not
    // repeat the case shown in the list.
    const auto trouves = l->findItems(nom, Qt::MatchFixedString);
    // A failed assertion returns from this helper only; the calling test goes on with its next
    // line.
    ASSERT_FALSE(trouves.isEmpty()) << nom.toStdString();
    // The handlers are called directly and no real mouse event takes place, so the current item
    // must be set by hand before they run.
    l->setCurrentItem(trouves.first());
    if (l == a->L_fichier) {
        a->L_fichier_MouseDown();
        a->L_fichier_MouseUp();
    } else {
        a->L_accueil_MouseDown();
        a->L_accueil_MouseUp();
    }
}

// Reads the saved file back from disk, so the tests check what was written and not what the window
// displays.
QSize taille(const QString &chemin) {
    const Picture p = imagerie::charge(fichiers::hote(chemin)).image;
    return {p.largeur(), p.hauteur()};
}

} // namespace

TEST(Accueil, ListeSeulementLesPhotosDeCeDisque) {
    Monde m;
    m.photo(QStringLiteral("accueil\\Ancien.JPG"), 300, 200);
    Accueil *a = ouvrir();
    EXPECT_EQ(a->Caption(), QStringLiteral("PHOTOS D'ACCUEIL(sur stockage 1.02)"));
    // The order is neither that of insertion nor alphabetical: portrait, paysage, sansmini have
    // falling cdromid values (1.02, 1.01, 1.0) and also falling years.
    EXPECT_EQ(liste(a->L_fichier), (QStringList{"portrait", "paysage", "sansmini"}));
    // Welcome photos are listed from their files: Ancien.JPG appears in lower case and without its
    // extension, although the database has no such photo.
    EXPECT_EQ(liste(a->L_accueil), QStringList{"ancien"});
    // Nothing is selected yet, so there is nothing to add or remove.
    EXPECT_FALSE(a->B_ajout->isEnabled());
    EXPECT_FALSE(a->B_sup->isEnabled());
    EXPECT_EQ(a->A_gamma->value(), 180);
}

TEST(Accueil, AjouterReduitA300PixelsEtCopieSurC) {
    struct Cas {
        const char *nom;
        QSize attendu;
    };
    // One landscape and one portrait picture, so that the longer side is limited in both
    // directions: 1200 x 800 divided by 4 gives 300 x 200, and 800 x 1200 gives 200 x 300.
    for (const Cas &cas : {Cas{"paysage", {300, 200}}, Cas{"portrait", {200, 300}}}) {
        // A new world per case, so the second case starts with an empty welcome list.
        Monde m;
        configprog.sauvegarde = QStringLiteral("oui");
        Accueil *a = ouvrir();
        const QString nom = QString::fromLatin1(cas.nom);
        cliquer(a, a->L_fichier, nom);
        // The description begins with the year, 1990 or 1995 for these two photos.
        EXPECT_TRUE(a->E_photos->text().startsWith(QStringLiteral("19"))) << cas.nom;
        EXPECT_TRUE(a->B_ajout->isEnabled());
        EXPECT_FALSE(a->B_sup->isEnabled());
        a->B_ajout_Click();
        EXPECT_EQ(taille(Album + QStringLiteral("\\accueil\\") + nom + QStringLiteral(".JPG")),
                  cas.attendu)
            << cas.nom;
        EXPECT_EQ(taille(QStringLiteral("C:\\FAMILLE\\accueil\\") + nom + QStringLiteral(".JPG")),
                  cas.attendu);
        EXPECT_EQ(liste(a->L_accueil), QStringList{nom});
        // After the addition the buttons swap, as if the new entry had been chosen in the welcome
        // list: it can be removed, but not added again until a photo is selected on the left.
        EXPECT_TRUE(a->B_sup->isEnabled());
        EXPECT_FALSE(a->B_ajout->isEnabled());
        // Adding it again replaces the file: still one entry.
        cliquer(a, a->L_fichier, nom);
        a->B_ajout_Click();
        EXPECT_EQ(liste(a->L_accueil), QStringList{nom});
    }
}

TEST(Accueil, SupprimerEnleveLesDeuxCopiesQuelleQueSoitLaCasse) {
    Monde m;
    configprog.sauvegarde = QStringLiteral("oui");
    m.photo(QStringLiteral("accueil\\PAYSAGE.jpg"), 300, 200);
    // The content need not be a picture, because this copy is only deleted. Its spelling differs
    // from that of the file on E:, so one removal has to match two different casings.
    m.env.ecrire(QStringLiteral("C:\\FAMILLE\\accueil\\Paysage.Jpg"), "x");
    Accueil *a = ouvrir();
    cliquer(a, a->L_accueil, QStringLiteral("paysage"));
    EXPECT_TRUE(a->B_sup->isEnabled());
    a->B_sup_Click();
    EXPECT_FALSE(fichiers::existeFichier(Album + QStringLiteral("\\accueil\\paysage.jpg")));
    EXPECT_FALSE(fichiers::existeFichier(QStringLiteral("C:\\FAMILLE\\accueil\\paysage.jpg")));
    EXPECT_TRUE(liste(a->L_accueil).isEmpty());
    // Once the photo is removed the window returns to its unselected state, with no description
    // and removal disabled.
    EXPECT_TRUE(a->E_photos->text().isEmpty());
    EXPECT_FALSE(a->B_sup->isEnabled());
}

TEST(Accueil, PhotoDisparueDeLAlbum) {
    Monde m;
    m.photo(QStringLiteral("accueil\\ancien.JPG"), 300, 200);
    Accueil *a = ouvrir();
    // Only the press is simulated here, without the release that cliquer adds: the message and the
    // picture must already be there on the press.
    a->L_accueil->setCurrentRow(0);
    a->L_accueil_MouseDown();
    EXPECT_EQ(a->E_photos->text(), QStringLiteral("Cette photo n'existe pas dans l'album"));
    EXPECT_TRUE(a->E_photos->styleSheet().contains(QStringLiteral("rgb(255, 0, 0)")));
    EXPECT_EQ(a->L_chargement->picture().largeur(), 300); // its own picture
    EXPECT_FALSE(a->L_chargement->isHidden());
}

TEST(Accueil, MiniatureAbsenteMontreLaPhoto) {
    Monde m;
    Accueil *a = ouvrir();
    // Row 2 is sansmini, the third name in the order checked by the list test.
    a->L_fichier->setCurrentRow(2);
    a->L_fichier_MouseDown();
    // Year, place, event and type separated by slashes. The last two are empty for this photo,
    // which leaves the two slashes at the end.
    EXPECT_EQ(a->E_photos->text(), QStringLiteral("1980/Pau//"));
    // 600 is the width of the full photo; the thumbnails made by Monde are 150 or 100 wide.
    EXPECT_EQ(a->L_chargement->picture().largeur(), 600);
}

TEST(Accueil, GammaNeChangeQueLApercu) {
    Monde m;
    Accueil *a = ouvrir();
    // Moving the scroll bar from code runs its change handler, so the preview and the label below
    // are updated without user input.
    a->A_gamma->setValue(250);
    EXPECT_EQ(a->L_chargement->gamma(), 250);
    // The setting is a hundred times the gamma, so 250 is shown as 2.5. The expected text goes
    // through QLocale, which keeps the test valid whether the decimal sign is a point or a comma.
    EXPECT_EQ(a->E_gamma->text(), QStringLiteral("Gamma=") + QLocale().toString(2.5));
    EXPECT_EQ(configprog.gamma, 180);
    a->B_finacceuil_Click();
    // Reopening starts from configprog again, so the 250 tried in the preview does not survive the
    // closing of the window.
    EXPECT_EQ(ouvrir()->A_gamma->value(), 180);
}

TEST(Accueil, EchecsSignalesFenetreUtilisable) {
    Monde m;
    Accueil *a = ouvrir();
    // A photo file gone from its binder.
    fichiers::Kill(Album + QStringLiteral("\\photos\\CLASSE01\\paysage.jpg"));
    // The expected box is queued before the click, because it opens while the handler is still
    // running.
    dialogues::script().boite(QStringLiteral("PHOTO ILLISIBLE"), QStringLiteral("paysage.jpg"),
                              vbOK, {}, vbExclamation);
    cliquer(a, a->L_fichier, QStringLiteral("paysage"));
    EXPECT_FALSE(a->B_ajout->isEnabled());
    // A file where the welcome folder should be: the save fails.
    m.env.ecrire(Album + QStringLiteral("\\accueil"), "pas un dossier");
    // Selecting a readable photo after the failure must work and enable the addition again,
    // otherwise the save below would not be tried.
    cliquer(a, a->L_fichier, QStringLiteral("portrait"));
    dialogues::script().boite(QStringLiteral("PHOTO D'ACCUEIL"), QStringLiteral("portrait.JPG"),
                              vbOK);
    a->B_ajout_Click();
    EXPECT_TRUE(a->B_ajout->isEnabled()); // the user may try again
    // The failed save was reported in a box and did not escape as an exception, so the window
    // remains loaded.
    EXPECT_TRUE(a->estChargee());
}
