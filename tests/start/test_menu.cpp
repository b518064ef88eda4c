// The function menu: the album check, the binder check, the recovery question, a missing
// album folder, an entry clicked again, the start window's activation and the comment columns
// of an older album database.
#include "test_depart_monde.h"

#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/gravureencours.h"
#include "shared/liaisons.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QMouseEvent>

using namespace album;
using album::test::MondeDepart;

namespace {

// Drives the start window's function list with clicks and mouse events, against album folders and
// databases made on test drives. A test starts the program on its album, queues in
// dialogues::script() the boxes the action will raise, then clicks. The boxes must be queued
// before the click that needs them. The checks then read which windows formes holds, whether
// fin::termine() is set, and in places the database connections and the pointer. In these tests a
// click that returns false goes with a program that has ended, while a refused entry still returns
// true.
class MenuTest : public MondeDepart {
protected:
    // The first number is the count of binders, the second the rows in the photos table, so (2, 0)
    // is an empty album with enough binders. It returns void because the ASSERT macros can only be
    // used in a function that does.
    void demarrerAvec(int classeurs, int lignes) {
        env.ajouterLecteur('D');
        creerAlbum("D:", "VACANCES", classeurs, lignes);
        ASSERT_TRUE(demarrer());
        ASSERT_EQ(fenetre()->etapeArret(), 0);
    }
    // The answer is kept in r so that the connection is closed before returning: the activation
    // tests alter this same table right after asking.
    bool colonne(const QString &base, const QString &nom) {
        dao::Database db(base);
        const bool r = db.TableDefs("photos").contient(nom);
        db.Close();
        return r;
    }
};

TEST_F(MenuTest, AlbumVide_LesEntreesQuiLeVerifientNOuvrentRien) {
    demarrerAvec(2, 0);
    // Each pair gives the menu text to click and the name under which formes would hold its
    // window.
    const std::pair<const char *, const char *> cas[] = {
        {"VISUALISATION ALBUM", "Chargement"},
        {"CREER LES PHOTOS D'ACCUEIL", "Accueil"},
        {"CREER DES COMMENTAIRES TEXTE ET AUDIO", "Textcom"},
        {"MODIFIER CHAMPS BASE DE DONNEES", "CHAMPS"},
        {"CREER LE CD/DVD", "GRAVURE"},
        {"CREER JAQUETTES CD/DVD", "JAQUETTE"},
        {"ENVOYER DES PHOTOS", "ENVOI"},
    };
    for (const auto &[entree, fenetreOuverte] : cas) {
        SCOPED_TRACE(entree);
        // Queued again on each turn, since every entry raises its own box. The two spaces after
        // VACANCES belong to the expected text.
        dialogues::script().boite("ALBUM VIDE", "L'album VACANCES  ne contient aucune photo.", vbOK,
                                  {}, vbExclamation);
        EXPECT_TRUE(cliquer(entree));
        EXPECT_FALSE(formes::chargee(fenetreOuverte));
        // The refusal has to leave the album marked empty and the hourglass taken down, as no
        // window opens that could do it later.
        EXPECT_TRUE(albumcourant.albumvide);
        EXPECT_FALSE(pointeurEstSablier());
    }
    // Without a check, an empty album opens them all the same.
    EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
    EXPECT_TRUE(formes::chargee("SAISIE"));
    EXPECT_TRUE(cliquer("CREER LA STRUCTURE DE L'ALBUM"));
    EXPECT_TRUE(formes::chargee("Struct"));
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

// With three rows the entries refused for an empty album open. The checks also follow the shared
// state the windows rely on: visuactive set, initfait cleared, and a rubrique that changes from
// gravure to depart with the entry clicked.
TEST_F(MenuTest, AlbumAvecPhotos_OuvreSesFenetresAvecLeurRubrique) {
    demarrerAvec(2, 3);
    EXPECT_TRUE(cliquer("VISUALISATION ALBUM"));
    EXPECT_TRUE(formes::chargee("Chargement"));
    EXPECT_TRUE(albumcourant.visuactive);
    EXPECT_FALSE(liaisons.initfait);
    EXPECT_TRUE(cliquer("CREER LE CD/DVD"));
    EXPECT_TRUE(formes::chargee("GRAVURE"));
    EXPECT_EQ(liaisons.rubrique, "gravure");
    EXPECT_FALSE(pointeurEstSablier());
    EXPECT_TRUE(cliquer("DOCUMENTATION ACQUISITION"));
    EXPECT_EQ(liaisons.rubrique, "depart");
    EXPECT_TRUE(formes::forme("DOC")->isVisible());
    // A separator does nothing.
    fenetre()->L_fonction->setCurrentRow(2);
    // cliquer finds an entry by its text, so the separator is selected by its row and the handler
    // is called directly.
    EXPECT_TRUE(test::gestionnaire([this] { fenetre()->L_fonction_Click(); }));
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

TEST_F(MenuTest, MemeEntreeCliqueeDeuxFois_OuvreSaFenetreDeuxFois) {
    demarrerAvec(2, 1);
    int ouvertures = 0;
    // The factory counts the windows made. The first one is unloaded before the second click, so
    // that click has to make a new one and the count reaches 2.
    formes::enregistrer("CONTACT", [&] {
        ++ouvertures;
        return formes::provisoire("CONTACT");
    });
    depart->Show();
    EXPECT_TRUE(cliquer("CONTACT"));
    EXPECT_EQ(liaisons.rubrique, "contact");
    ASSERT_TRUE(formes::decharger("CONTACT"));
    // Back in the menu, the list holds no selection: the same line raises its click again.
    depart->Hide();
    depart->Show();
    EXPECT_EQ(fenetre()->L_fonction->currentRow(), -1);
    EXPECT_TRUE(cliquer("CONTACT"));
    EXPECT_EQ(ouvertures, 2);
    EXPECT_TRUE(formes::forme("CONTACT")->isVisible());
}

// The user presses on an entry while another window is active: the start window is activated
// (its list loses its current row and gets the focus) before the button is released. The
// click opens the entry pressed, not the first entry or nothing.
TEST_F(MenuTest, ActivationEntreAppuiEtRelache_OuvreLaFenetreDeLEntreeCliquee) {
    demarrerAvec(2, 3);
    QListWidget *l = fenetre()->L_fonction;
    // ESSAI is the other window, the one active when the button goes down. It is a plain
    // provisional form.
    formes::enregistrer("ESSAI", [] { return formes::provisoire("ESSAI"); });
    depart->Show();
    for (const EntreeMenu &e : paramedition().menu) {
        // An entry without a window name has nothing to load, so there is nothing to compare.
        if (e.fenetre.isEmpty())
            continue;
        SCOPED_TRACE(e.texte.toStdString());
        // This entry asks before opening: without a yes its window would stay closed.
        if (e.controle == ControleMenu::Confirmation)
            dialogues::script().boite("RECUPERER UN ALBUM PHOTOS EXISTANT", "", vbYes);
        Fenetre *autre = formes::forme("ESSAI");
        autre->Show();
        const auto trouvees = l->findItems(e.texte, Qt::MatchExactly);
        // The text must match one line exactly, otherwise the point computed below could fall on
        // another entry.
        ASSERT_EQ(trouvees.size(), 1);
        const QPoint p = l->visualItemRect(trouvees[0]).center();
        // The fourth and fifth arguments are the button that changed and the buttons held. On the
        // press both are the left one; on the release none is held any more.
        QMouseEvent appui(QEvent::MouseButtonPress, p, l->viewport()->mapToGlobal(p),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, without the event queue, which fixes the order: press,
        // activation, focus, release.
        QApplication::sendEvent(l->viewport(), &appui);
        depart->Show(); // the activation
        QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(l, &focus);
        QMouseEvent lache(QEvent::MouseButtonRelease, p, l->viewport()->mapToGlobal(p),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &lache);
        EXPECT_TRUE(formes::chargee(e.fenetre));
        for (const EntreeMenu &a : paramedition().menu) {
            // The comparison is on window names, not on entries, so two entries leading to the
            // same window do not count as a mistake.
            if (a.fenetre != e.fenetre && !a.fenetre.isEmpty()) {
                EXPECT_FALSE(formes::chargee(a.fenetre)) << a.fenetre.toStdString();
            }
        }
        // Unloaded before the next turn: a window left over from this entry would be reported as
        // wrongly opened by the next one.
        formes::decharger(e.fenetre);
        formes::decharger("ESSAI");
        EXPECT_FALSE(fin::termine());
    }
}

// The album has a photo, so only the binder count can stop the entry. With two binders and no
// photo, the same entry opens SAISIE in the empty album test.
TEST_F(MenuTest, UnSeulClasseur_AcquisitionRefusee) {
    demarrerAvec(1, 1);
    dialogues::script().boite("NOMBRE DE CLASSEURS",
                              "La structure Photos doit comporter au moins 2 classeurs", vbOK);
    EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
    EXPECT_FALSE(formes::chargee("SAISIE"));
}

TEST_F(MenuTest, Recuperation_NonNOuvreRienOuiOuvreTransfert) {
    demarrerAvec(2, 1);
    const QString texte = "Cette fonction ne doit être utilisée que pour initier la création "
                          "d'un Album Photos.\rVoir documentation 13.2.\rTout le contenu de la "
                          "structure de stockage existante sera détruit.\rContinuer ?";
    // The first pass checks the whole question and its buttons and answers no; the second only
    // needs the yes to reach Transfert.
    dialogues::script().boite("RECUPERER UN ALBUM PHOTOS EXISTANT", texte, vbNo, {},
                              vbYesNo + vbExclamation);
    EXPECT_TRUE(cliquer("RECUPERER UN ALBUM PHOTOS EXISTANT"));
    EXPECT_FALSE(formes::chargee("Transfert"));
    dialogues::script().boite("RECUPERER UN ALBUM PHOTOS EXISTANT", "", vbYes);
    EXPECT_TRUE(cliquer("RECUPERER UN ALBUM PHOTOS EXISTANT"));
    EXPECT_TRUE(formes::chargee("Transfert"));
}

TEST_F(MenuTest, DossierPhotosDisparu_DefinirUnAlbumEtFin) {
    demarrerAvec(2, 1);
    // Removed after a successful start, so it is the click that discovers the loss, not the start.
    QDir(env.chemin("D:\\VACANCES\\photos")).removeRecursively();
    dialogues::script().boite("DEFINIR UN ALBUM PHOTOS", "Aucun Album Photos n'est défini", vbOK,
                              {}, vbExclamation);
    EXPECT_FALSE(cliquer("ACQUISITION DES PHOTOS"));
    EXPECT_TRUE(fin::termine());
}

// The whole album folder gone: the entries that open its database meet a missing file, which
// is the same missing album.
TEST_F(MenuTest, DossierAlbumDisparu_VisualisationDefinirUnAlbumEtFin) {
    demarrerAvec(2, 1);
    QDir(env.chemin("D:\\VACANCES")).removeRecursively();
    dialogues::script().boite("DEFINIR UN ALBUM PHOTOS", "Aucun Album Photos n'est défini", vbOK);
    EXPECT_FALSE(cliquer("VISUALISATION ALBUM"));
    EXPECT_TRUE(fin::termine());
}

TEST_F(MenuTest, Quitter_RemetLeDossierProgrammeCourantEtTermine) {
    demarrerAvec(2, 1);
    // The current folder is moved away first, otherwise the last check could hold without QUITTER
    // doing anything. Both sides are made canonical because a link in the path would give one
    // folder two spellings.
    QDir::setCurrent(env.maison());
    EXPECT_FALSE(cliquer("QUITTER"));
    EXPECT_TRUE(fin::termine());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(env.dossierProg()).canonicalPath());
}

// While a burn runs the program is not ended: QUITTER and the close box say so, and work
// again once it is over.
TEST_F(MenuTest, GravureEnCours_QuitterEtFermetureRefuses) {
    demarrerAvec(2, 1);
    const int session = 0;
    // debut and fin receive the same address, which ties the end to this burn.
    gravureencours::debut(&session);
    // One box for QUITTER, one for the close box, in the order the two are tried below.
    dialogues::script()
        .boite("GRAVURE EN COURS", "Attendre la fin de la gravure.", vbOK)
        .boite("GRAVURE EN COURS", "Attendre la fin de la gravure.", vbOK);
    EXPECT_TRUE(cliquer("QUITTER"));
    EXPECT_FALSE(fin::termine());
    ASSERT_TRUE(test::gestionnaire([this] { depart->close(); }));
    // The close was refused, so the window is still loaded and QUITTER can be tried on it again.
    EXPECT_FALSE(depart->estDechargee());
    gravureencours::fin(&session);
    EXPECT_FALSE(cliquer("QUITTER"));
    EXPECT_TRUE(fin::termine());
}

// The intcdromid column is dropped when the start window comes back, but kept as long as the PHOTO
// window is loaded.
TEST_F(MenuTest, Activation_SupprimeIntcdromidSaufVisionneuseOuverte) {
    demarrerAvec(2, 1);
    const QString base = "D:\\VACANCES\\donnees\\VACANCES.mdb";
    {
        // The block and the explicit Close end this connection before the activation works on the
        // same table.
        dao::Database db(base);
        basealbum::ajoutintcdromid(db);
        db.Close();
    }
    formes::forme("PHOTO")->Show();
    // Hiding then showing replays a return to the menu. It is done once with PHOTO loaded and once
    // without, so only that differs between the two answers.
    depart->Hide();
    depart->Show();
    EXPECT_TRUE(colonne(base, "intcdromid"));
    formes::decharger("PHOTO");
    depart->Hide();
    depart->Show();
    EXPECT_FALSE(colonne(base, "intcdromid"));
}

TEST_F(MenuTest, BaseAncienne_ColonnesTexteEtAudioAjouteesUneFois) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VIEUX", 2, 1);
    // A photos table with neither Texte nor Audio, the two columns the start has to add.
    const QString ancienne =
        "CREATE TABLE photos (compteur INTEGER PRIMARY KEY AUTOINCREMENT, repertoire TEXT(8), "
        "fichier TEXT(50), cdromid REAL);"
        "INSERT INTO photos (repertoire, fichier, cdromid) VALUES ('classe01', 'a', 1);";
    const QString base = "D:\\VIEUX\\donnees\\VIEUX.mdb";
    const QString miroir = "C:\\VIEUX\\donnees\\VIEUX.mdb";
    // The copy on C: gets the same old table, since both databases must be upgraded together.
    fichiers::creerDossiers("C:\\VIEUX\\donnees");
    dao::creerBase(base, ancienne);
    dao::creerBase(miroir, ancienne);
    // Without this the audio folders checked at the end could be those made with the album.
    QDir(env.chemin("D:\\VIEUX\\audio")).removeRecursively();
    ecrireIni("D:", "oui");

    // One box per column, Texte first, although two databases are changed.
    dialogues::script()
        .boite("COLONNE TEXTE",
               "La structure VIEUX a été modifiée pour permettre la création de commentaires "
               "Texte.\rConsulter la documentation 12.4.",
               vbOK, {}, vbExclamation)
        .boite("COLONNE AUDIO", "commentaires Audio.", vbOK);
    ASSERT_TRUE(demarrer());
    for (const QString &b : {base, miroir}) {
        EXPECT_TRUE(colonne(b, "Texte")) << b.toStdString();
        EXPECT_TRUE(colonne(b, "Audio")) << b.toStdString();
    }
    // One audio folder per binder on both units: two binders give classe01 and classe02.
    for (const char *d : {"D:\\VIEUX\\audio\\classe01", "D:\\VIEUX\\audio\\classe02",
                          "C:\\VIEUX\\audio\\classe01", "C:\\VIEUX\\audio\\classe02"})
        EXPECT_TRUE(fichiers::existeDossier(d)) << d;

    // The next start finds both columns and says nothing.
    formes::toutDecharger();
    // The program's state is cleared while the databases stay on disk, so the second start has
    // only the tables to judge by.
    reinitialiserEtat();
    ASSERT_TRUE(demarrer());
    // The list still holds the two boxes of the first start; a third would mean that a column was
    // announced again.
    EXPECT_EQ(dialogues::script().boites().size(), 2u);
}

} // namespace
