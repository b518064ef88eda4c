// The comments-disc panel of the viewer-side comment window: its six groups, its burner list
// without the album's drive, opening and closing, the disc check, the comments-disc image and
// the refusals while its burn runs.
#include "comments/monde_textphot.h"

#include "disc/gravure.h"
#include "disc/panneau.h"
#include "platform/graveur/graveur_simule.h"
#include "shared/gravureencours.h"

#include <QProgressBar>
#include <QSignalSpy>

namespace album::test {
namespace {

using disc::EtatBoutons;
using graveur::LecteurSimule;
using graveur::RacineDisque;

// Common ground for the panel tests: simulated drives are added first, then ouvrirPanneau() opens
// the comment window and takes its panel, and montrer() reveals it. Drives added after the opening
// come too late for the list it has built.
class Panneau : public MondeTextphot {
protected:
    void SetUp() override {
        MondeTextphot::SetUp();
        graveur::Graveur::intervalleSuivi = 1;
        // The factory copies the list when called, not now, so the drives a test adds after SetUp
        // are still found. It copies shared pointers: the panel and the test act on the same drive
        // objects.
        graveur::Graveur::fabriqueLecteurs = [this] {
            return graveur::Lecteurs(lecteurs.begin(), lecteurs.end());
        };
        disc::enregistrerFenetresDisque();
        photo("Classe01", "img001");
        rtfHote(arbre("classe01/img001.rtf"), QStringLiteral("joli"));
    }
    void TearDown() override {
        // The base is torn down first, while the drives still exist. The factory is then removed
        // because it captures this fixture, and the interval is put back because both are static
        // and would reach the next tests.
        MondeTextphot::TearDown();
        graveur::Graveur::fabriqueLecteurs = nullptr;
        graveur::Graveur::intervalleSuivi = 100;
    }
    std::shared_ptr<LecteurSimule> graveur(QChar lettre) {
        auto l = std::make_shared<LecteurSimule>();
        // The device number is the count of drives already added: the first is /dev/sr0, the
        // twelfth /dev/sr11. Names therefore differ even when several drives are given the same
        // letter.
        l->nomAffiche = graveur::nomGraveur(QStringLiteral("/dev/sr%1").arg(lecteurs.size()),
                                            lettre, "HL-DT-ST", "DVDRAM", "1.00");
        lecteurs.push_back(l);
        return l;
    }
    disc::PanneauGravure *ouvrirPanneau() {
        if (!ouvrir())
            return nullptr;
        p = disc::panneau(*t);
        return p;
    }
    // The comments kept in the program folder shown, then the panel opened by its button.
    bool montrer() { return clic(t->O_disque) && t->B_grav->isEnabled() && clic(t->B_grav); }
    bool attendreFin() {
        QSignalSpy ecrit(&p->M_Burner, &graveur::Graveur::OnWriteDone);
        return ecrit.wait(10000);
    }

    std::vector<std::shared_ptr<LecteurSimule>> lecteurs;
    disc::PanneauGravure *p = nullptr;
};

TEST_F(Panneau, ChaqueEtatSesSixGroupes) {
    graveur('F');
    ASSERT_NE(ouvrirPanneau(), nullptr);
    const struct {
        EtatBoutons etat;
        const char *nom;
        bool groupes[6]; // choose, burn, erase, quit, burners, cancel
    } cas[] = {
        {EtatBoutons::Choix, "choix", {1, 0, 0, 1, 1, 0}},
        {EtatBoutons::DisqueGarde, "disque garde", {1, 0, 0, 1, 1, 1}},
        {EtatBoutons::EffacementPropose, "effacement propose", {0, 0, 1, 1, 0, 1}},
        {EtatBoutons::GraveEffacable, "grave effacable", {1, 0, 1, 1, 1, 0}},
        {EtatBoutons::Pret, "pret", {0, 1, 0, 1, 1, 1}},
        {EtatBoutons::Occupe, "occupe", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cas) {
        p->etatboutons(c.etat);
        // The groups are listed in the order of the table's columns. Erasing has four widgets,
        // which must change together.
        const std::vector<std::vector<QWidget *>> groupes{
            {p->B_unite},      {p->B_gravure}, {p->F_erase, p->O_rapide, p->O_complet, p->B_erase},
            {p->B_fingravure}, {p->L_graveur}, {p->B_annul}};
        for (int i = 0; i < 6; ++i)
            for (QWidget *w : groupes[i])
                EXPECT_EQ(w->isEnabled(), c.groupes[i])
                    << c.nom << " " << w->objectName().toStdString();
    }
    // The last case leaves all six groups disabled, even the way out, so the panel is put back in
    // its starting state.
    p->etatboutons(EtatBoutons::Choix);
}

TEST_F(Panneau, GraveursSansLeLecteurDeLAlbum) {
    graveur('F');
    graveur('E'); // the drive the album is viewed from
    ASSERT_NE(ouvrirPanneau(), nullptr);
    ASSERT_EQ(p->L_graveur->count(), 1);
    // The number before the slash is the drive's index, which graveurChoisi() is expected to
    // return for the selected row.
    EXPECT_EQ(p->L_graveur->item(0)->text(), "0/" + lecteurs[0]->nomAffiche);
    EXPECT_TRUE(p->graveurdispo);
    EXPECT_TRUE(t->graveurtrouve);
    EXPECT_EQ(p->M_Burner.VolumeId, "FAMILLE 1.05");
    // The first drive is opened as soon as the list is built, while the panel itself is still
    // hidden.
    EXPECT_TRUE(lecteurs[0]->ouvert);
    EXPECT_FALSE(p->F_gravure->isVisibleTo(t));
    EXPECT_EQ(t->F_gravure, p->F_gravure);
}

// Twelve drives make indices of two digits, so a choice read from only the first character of
// "11/" would give drive 1.
TEST_F(Panneau, DouzeGraveurs) {
    for (int i = 0; i < 12; ++i)
        graveur('F');
    ASSERT_NE(ouvrirPanneau(), nullptr);
    ASSERT_EQ(p->L_graveur->count(), 12);
    ASSERT_TRUE(montrer());
    ASSERT_TRUE(gestionnaire([&] {
        QListWidgetItem *i = p->L_graveur->item(11);
        // An item view receives its mouse events on the viewport, and visualItemRect() is given in
        // the viewport's coordinates.
        QTest::mouseClick(p->L_graveur->viewport(), Qt::LeftButton, {},
                          p->L_graveur->visualItemRect(i).center());
    }));
    EXPECT_TRUE(p->L_graveur->item(11)->text().startsWith("11/"));
    EXPECT_EQ(p->graveurChoisi(), 11);
    EXPECT_TRUE(lecteurs[11]->ouvert);
    // Choosing another drive must also release the one opened by default.
    EXPECT_FALSE(lecteurs[0]->ouvert);
}

TEST_F(Panneau, AucunGraveurDisponible) {
    graveur('E');
    ASSERT_NE(ouvrirPanneau(), nullptr);
    EXPECT_EQ(p->L_graveur->count(), 0);
    EXPECT_EQ(t->B_grav->text(), "AUCUN GRAVEUR DISPONIBLE");
    EXPECT_FALSE(t->graveurtrouve);
    ASSERT_TRUE(clic(t->O_disque));
    // Showing the program folder's comments normally makes the burn button usable. Without a drive
    // it stays disabled, and its caption says why.
    EXPECT_FALSE(t->B_grav->isEnabled());
}

TEST_F(Panneau, OuvertureEtFermeture) {
    graveur('F');
    ASSERT_NE(ouvrirPanneau(), nullptr);
    EXPECT_EQ(t->B_grav->text(), "GRAVER LE DVD DE COMMENTAIRES");
    EXPECT_EQ(p->F_gravure->title(), "GRAVURE DVD DE COMMENTAIRES");
    ASSERT_TRUE(montrer());
    EXPECT_TRUE(p->F_gravure->isVisibleTo(t));
    EXPECT_TRUE(t->panneaugravure);
    // The text cannot be edited while the panel is open. Closing the panel gives it back and
    // leaves the comment window loaded.
    EXPECT_FALSE(t->T_texte->isEnabled());
    ASSERT_TRUE(clic(p->B_fingravure));
    EXPECT_FALSE(p->F_gravure->isVisibleTo(t));
    EXPECT_FALSE(t->panneaugravure);
    EXPECT_TRUE(t->T_texte->isEnabled());
    EXPECT_TRUE(formes::chargee(paramedition().fenetrecomvisu));
}

// The open panel hides what lies beneath it in the comment window: between its controls only
// its own back colour is seen.
TEST_F(Panneau, LePanneauOuvertEstOpaque) {
    graveur('F');
    ASSERT_NE(ouvrirPanneau(), nullptr);
    // Something vivid beneath the panel, as the photo and labels of the window are.
    auto *dessous = new QWidget(t);
    // A plain QWidget child does not paint its own background unless asked to. Without this the
    // red would not be drawn and the test would pass whatever the panel did.
    dessous->setAutoFillBackground(true);
    QPalette rouge = dessous->palette();
    rouge.setColor(QPalette::Window, Qt::red);
    dessous->setPalette(rouge);
    dessous->setGeometry(p->F_gravure->geometry());
    dessous->show();
    // Sent to the bottom of the stack, the red widget can show only through gaps in what lies
    // above it.
    dessous->lower();
    ASSERT_TRUE(montrer());
    ASSERT_TRUE(p->F_gravure->isVisible());
    const QImage vue = t->grab().toImage();
    const QRect r = p->F_gravure->geometry();
    int rouges = 0;
    // The outermost line of pixels is left out on each side, so only the panel's inside is judged.
    for (int y = r.top() + 1; y < r.bottom(); ++y)
        for (int x = r.left() + 1; x < r.right(); ++x)
            if (vue.pixelColor(x, y) == QColor(Qt::red))
                ++rouges;
    EXPECT_EQ(rouges, 0);
}

TEST_F(Panneau, DisqueNonReconnu) {
    // Three roots are refused: a foreign file, nothing at all, and a disc that cannot be read.
    // Only the one holding an rtf comment leads to the offer to erase, and answering No keeps the
    // disc.
    const struct {
        const char *nom;
        RacineDisque racine;
        const char *titre;
        int reponse;
        EtatBoutons etat;
    } cas[] = {
        {"fichier non rtf",
         {RacineDisque::Etat::Lue, {{"a.txt", false}}},
         "DISQUE NON RECONNU",
         vbOK,
         EtatBoutons::Choix},
        {"racine vide",
         {RacineDisque::Etat::Lue, {}},
         "DISQUE NON RECONNU",
         vbOK,
         EtatBoutons::Choix},
        {"illisible",
         {RacineDisque::Etat::Illisible, {}},
         "DISQUE NON RECONNU",
         vbOK,
         EtatBoutons::Choix},
        {"un commentaire rtf",
         {RacineDisque::Etat::Lue, {{"img001.rtf", false}}},
         "DISQUE UTILISE EFFACABLE",
         vbNo,
         EtatBoutons::DisqueGarde},
    };
    auto l = graveur('F');
    for (const auto &c : cas) {
        l->racineDisque = c.racine;
        ASSERT_NE(ouvrirPanneau(), nullptr) << c.nom;
        ASSERT_TRUE(montrer()) << c.nom;
        dialogues::script().boite(c.titre, "", c.reponse);
        ASSERT_TRUE(clic(p->B_unite)) << c.nom;
        EXPECT_EQ(p->etat, c.etat) << c.nom;
        // None of these paths may prepare an image, so nothing is ready to burn after a refusal or
        // a kept disc.
        EXPECT_EQ(p->M_Burner.ImageSize(), 0) << c.nom;
        // Each case opens a fresh window, so the state reached by one disc cannot carry over to
        // the next.
        formes::toutDecharger();
    }
}

// A blank disc: the image at once, with the marker even when the program folder had none.
TEST_F(Panneau, DisqueDeCommentaires) {
    auto l = graveur('F');
    ASSERT_NE(ouvrirPanneau(), nullptr);
    // The marker is removed after the opening, so that only the disc check can have written it
    // again.
    QFile::remove(env.dossierProg() + "/textphot.txt");
    ASSERT_TRUE(montrer());
    ASSERT_TRUE(clic(p->B_unite));
    ASSERT_EQ(p->etat, EtatBoutons::Pret);
    EXPECT_TRUE(p->M_Burner.FinalizeDisc);
    EXPECT_TRUE(QFile::exists(env.dossierProg() + "/textphot.txt"));
    const graveur::NoeudImage &r = p->M_Burner.racine();
    ASSERT_NE(r.enfant("textphot.txt"), nullptr);
    const graveur::NoeudImage *a = r.enfant("famille");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->enfant("version.txt"), nullptr);
    ASSERT_NE(a->enfant("classe01"), nullptr);
    EXPECT_NE(a->enfant("classe01")->enfant("img001.rtf"), nullptr);
    // Exactly two entries at the root: the marker and the album's folder. Anything else swept in
    // from the program folder would raise the count.
    EXPECT_EQ(r.enfants.size(), 2u);

    ASSERT_TRUE(gestionnaire([&] { p->L_vitesse->setCurrentRow(0); }));
    // One block written out of three gives the 33 % expected below.
    l->tailleImage = 3;
    l->etapes = {{1, 1, 0, false, false}};
    // An hour between two timer ticks keeps the timer out of the test. The burn then advances only
    // through avancer() and the direct call to Timer1_Timer().
    graveur::Graveur::intervalleSuivi = 3600 * 1000;
    ASSERT_TRUE(clic(p->B_gravure));
    l->avancer();
    p->Timer1_Timer();
    EXPECT_EQ(p->E_etat->text(), "Gravure:33 %");
    EXPECT_TRUE(l->derniereCommande.burnProof);
    EXPECT_TRUE(l->derniereCommande.joliet);

    // Leaving is refused while the burn runs: QUITTER and the close box.
    dialogues::script()
        .boite("GRAVURE EN COURS", "Attendre la fin de la gravure.", vbOK)
        .boite("GRAVURE EN COURS", "Attendre la fin de la gravure.", vbOK);
    ASSERT_TRUE(clic(t->B_finperson));
    ASSERT_TRUE(gestionnaire([this] { t->close(); }));
    EXPECT_FALSE(t->estDechargee());
    EXPECT_FALSE(p->B_fingravure->isEnabled());

    dialogues::script().boite("REUSSITE", "Gravure réussie", vbOK);
    // The end of the burn is signalled by hand, since the simulated drive has been given only one
    // step. The panel must then leave its busy state, and quitting becomes possible again.
    ASSERT_TRUE(gestionnaire([this] { emit p->M_Burner.OnWriteDone(0, false); }));
    EXPECT_EQ(dialogues::script().boites().back().texte, "Gravure réussie");
    EXPECT_EQ(p->etat, EtatBoutons::GraveEffacable);
    // The panel is closed first, then the window, which now unloads through the same button that
    // was refused during the burn.
    ASSERT_TRUE(clic(p->B_fingravure));
    ASSERT_TRUE(clic(t->B_finperson));
    EXPECT_TRUE(t->estDechargee());
}

TEST_F(Panneau, CapaciteInsuffisante) {
    auto l = graveur('F');
    // Too little room on the disc brings the panel back to the choice of a drive. FinalizeDisc
    // stays false, whereas a disc that is accepted sets it.
    l->libres = 1;
    ASSERT_NE(ouvrirPanneau(), nullptr);
    ASSERT_TRUE(montrer());
    dialogues::script().boite(
        "CAPACITE DISQUE",
        "Capacité du disque insuffisante.\rEspace nécessaire pour l'album:", vbOK);
    ASSERT_TRUE(clic(p->B_unite));
    EXPECT_EQ(p->etat, EtatBoutons::Choix);
    EXPECT_FALSE(p->M_Burner.FinalizeDisc);
}

} // namespace
} // namespace album::test
