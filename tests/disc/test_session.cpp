// The burn session as the album-disc window runs it on the layer's fake drive: the state
// table, the speed list, the disc check, the capacity test, the progress display, the ends
// and the refusals while a burn runs.
#include "monde_gravure.h"

#include <QScopeGuard>

namespace album::test {
namespace {

using disc::EtatBoutons;

// The fixture's tests set up the fake drive `dvd`, open the window with `ouvrir()`, then drive the
// session `s` and the window `g` by clicks, list choices or direct calls to the timer handler. The
// answer to a message box is queued in `dialogues::script()` before the action that raises it.
// Results are read back from `s->etat`, from the widgets and from what the drive recorded. Where a
// test opens one window per case, it unloads the forms before the next, so that each case starts
// from a new window on the drive as just set.
class Session : public MondeGravure {};

TEST(SessionTextes, TempsPourcentagesVitesses) {
    // The time comes in milliseconds: 3725 s is 3600 + 2 * 60 + 5, and only the minutes and
    // seconds are padded to two digits.
    EXPECT_EQ(disc::tempsAffiche(3725 * 1000.0), "Temps écoulé:1 h:02 mn:05 s");
    EXPECT_EQ(disc::tempsAffiche(247 * 1000.0), "Temps écoulé:0 h:04 mn:07 s");
    EXPECT_EQ(disc::pourcentage(1, 3), 33);
    // The percentage is not capped: four blocks out of three read 133.
    EXPECT_EQ(disc::pourcentage(4, 3), 133);
    // A total of zero gives 0 instead of a division by zero.
    EXPECT_EQ(disc::pourcentage(1, 0), 0);
    // What is extracted is the rate in KB/s between the parentheses, as text, not the multiple
    // before the "x".
    EXPECT_EQ(disc::vitesseItem("Vitesse 8,0x (11080 KB/s)").value_or("?"), "11080");
    EXPECT_EQ(disc::vitesseItem("Vitesse 4x (706 KB/s)").value_or("?"), "706");
    // The notice shown in place of the speeds holds no rate, so there is no value at all rather
    // than an empty one.
    EXPECT_FALSE(disc::vitesseItem("Pas de disque en place").has_value());
    // Sizes are counted in disc blocks: 1024 blocks of 2 KB make 2 Mo.
    EXPECT_EQ(disc::tailleAffichee(1024), "   2  Mo");
}

// Applies each state in turn to the same window and compares every widget with the table, so a
// state must also undo what the one before it enabled or disabled.
TEST_F(Session, ChaqueEtatSesGroupes) {
    ASSERT_NE(ouvrir(), nullptr);
    const struct {
        EtatBoutons etat;
        const char *nom;
        // The columns follow the order of `groupes` built in the loop; a group added or moved in
        // one must be added or moved in the other.
        bool groupes[7]; // choose, archive, burn, erase, quit, burners, cancel
    } cas[] = {
        {EtatBoutons::Choix, "choix", {1, 0, 0, 0, 1, 1, 0}},
        {EtatBoutons::DisqueGarde, "disque garde", {1, 0, 0, 0, 1, 1, 1}},
        {EtatBoutons::EffacementPropose, "effacement propose", {0, 0, 0, 1, 1, 0, 1}},
        {EtatBoutons::GraveEffacable, "grave effacable", {1, 0, 0, 1, 1, 1, 0}},
        {EtatBoutons::AttenteArchive, "attente archive", {0, 1, 0, 0, 1, 1, 1}},
        {EtatBoutons::ArchiveRefusee, "archive refusee", {0, 1, 0, 0, 1, 0, 1}},
        {EtatBoutons::Pret, "pret", {0, 0, 1, 0, 1, 1, 1}},
        {EtatBoutons::Occupe, "occupe", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cas) {
        s->etatboutons(c.etat);
        const std::vector<std::vector<QWidget *>> groupes{
            {s->B_unite, g->C_mail},
            {g->B_zip},
            {s->B_gravure},
            {s->F_erase, s->O_rapide, s->O_complet, s->B_erase},
            {s->B_fingravure, g->B_doc},
            {s->L_graveur},
            {s->B_annul}};
        for (int i = 0; i < 7; ++i)
            for (QWidget *w : groupes[i])
                EXPECT_EQ(w->isEnabled(), c.groupes[i])
                    << c.nom << " " << w->objectName().toStdString();
        // The global burn flag follows the state: it is up in `Occupe` and down in the seven
        // others.
        EXPECT_EQ(gravureencours::actif(), c.etat == EtatBoutons::Occupe) << c.nom;
    }
    // The last case leaves the session in `Occupe`; going back to `Choix` lowers the global burn
    // flag before the window goes away.
    s->etatboutons(EtatBoutons::Choix);
}

// Checks the labels built from the speeds the drive accepts, and how many speeds were tried on it
// to find them.
TEST_F(Session, ListeDesVitesses) {
    // The DVD labels carry a decimal, written with this symbol: "8,0x".
    metriques::definirSymboleDecimal(QStringLiteral(","));
    const struct {
        const char *nom;
        // In these rows type 2 is a CD, labelled with whole multiples, type 8 a DVD, labelled with
        // one decimal, and type 0 the absence of a usable disc. The maximum is in KB/s.
        int type, maxi;
        std::vector<int> vitesses;
        QStringList items;
        // The number of speeds asked of the drive matches the highest multiple: a maximum of 7056
        // KB/s is 40x and gives 40 requests, 16 * 1385 gives 16, and type 0 gives none.
        int demandes;
    } cas[] = {
        {"CD reglé sur 4x 8x 16x",
         2,
         2823,
         {706, 1411, 2823},
         {"Vitesse 4x (706 KB/s)", "Vitesse 8x (1411 KB/s)", "Vitesse 16x (2823 KB/s)"},
         16},
        {"CD a 7056 KB/s", 2, 7056, {7056}, {"Vitesse 40x (7056 KB/s)"}, 40},
        {"DVD, virgule",
         8,
         16 * 1385,
         {4 * 1385, 8 * 1385, 16 * 1385},
         {"Vitesse 4,0x (5540 KB/s)", "Vitesse 8,0x (11080 KB/s)", "Vitesse 16,0x (22160 KB/s)"},
         16},
        {"disque de type 0", 0, 16 * 1385, {5540}, {"Pas de disque en place"}, 0},
    };
    for (const auto &c : cas) {
        dvd->typeDisque = c.type;
        dvd->vitesseMaxi = c.maxi;
        dvd->vitesses = c.vitesses;
        ASSERT_NE(ouvrir(), nullptr) << c.nom;
        // Forgets the requests made so far, so that the count below covers this one call to
        // `speedgraveur`.
        dvd->vitessesDemandees.clear();
        ASSERT_TRUE(gestionnaire([&] { s->speedgraveur(); }));
        EXPECT_EQ(elements(s->L_vitesse), c.items) << c.nom;
        EXPECT_EQ(int(dvd->vitessesDemandees.size()), c.demandes) << c.nom;
        // Filling the list selects nothing: the speed has to be chosen by the user.
        EXPECT_TRUE(s->L_vitesse->selectedItems().isEmpty()) << c.nom;
        // With no disc the single line is a notice. It can be clicked like a speed, but must leave
        // the chosen speed empty.
        if (c.type == 0) {
            ASSERT_TRUE(choisirItem(s->L_vitesse, 0));
            EXPECT_TRUE(s->vitessechoisie.isEmpty()) << c.nom;
        }
        formes::toutDecharger();
    }
}

// Follows a whole DVD burn: refused while no speed is chosen, then run at the rate of the chosen
// line.
TEST_F(Session, DvdGraveALaVitesseChoisie) {
    metriques::definirSymboleDecimal(QStringLiteral(","));
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(jusquaPret());
    ASSERT_EQ(s->etat, EtatBoutons::Pret);
    EXPECT_EQ(s->B_gravure->text(), "GRAVER LE DVD");
    // This first click comes before any choice of speed: the box asks for one and the session
    // stays ready, so the same button can be used again.
    dialogues::script().boite("VITESSE", "Choisir la vitesse de gravure", vbOK);
    ASSERT_TRUE(clic(s->B_gravure));
    EXPECT_EQ(s->etat, EtatBoutons::Pret);
    ASSERT_TRUE(choisirItem(s->L_vitesse, 1));
    EXPECT_EQ(s->L_vitesse->item(1)->text(), "Vitesse 8,0x (11080 KB/s)");
    EXPECT_EQ(s->vitessechoisie, "11080");
    dialogues::script().boite("REUSSITE", "Gravure réussie", vbOK);
    ASSERT_TRUE(clic(s->B_gravure));
    ASSERT_TRUE(attendreFin());
    // The text "11080" taken from the label reaches the burner as the number 11080, in KB/s.
    EXPECT_EQ(dvd->derniereCommande.vitesse, 11080);
    EXPECT_TRUE(dvd->derniereCommande.finaliser);
}

// Clicks the disc check on one kind of disc after another. A disc counts as used as soon as its
// root holds something or cannot be read; only then does the choice depend on whether it can be
// erased.
TEST_F(Session, VerificationDuDisque) {
    // A root holding one folder is enough to make the disc used.
    const auto utilise = [](LecteurSimule &l) {
        l.racineDisque = {RacineDisque::Etat::Lue, {{"Vacances", true}}};
    };
    const struct {
        const char *nom;
        std::function<void(LecteurSimule &)> disque;
        // A null title means that the case expects no box, and then `reponse` is not used.
        const char *titre;
        int reponse;
        EtatBoutons etat;
    } cas[] = {
        {"pas de disque", [](LecteurSimule &l) { l.disquePresent = false; }, "ERREUR DISQUE", vbOK,
         EtatBoutons::Choix},
        {"utilise effacable, oui", utilise, "DISQUE UTILISE EFFACABLE", vbYes,
         EtatBoutons::EffacementPropose},
        {"utilise effacable, non", utilise, "DISQUE UTILISE EFFACABLE", vbNo,
         EtatBoutons::DisqueGarde},
        {"utilise non effacable",
         [&](LecteurSimule &l) {
             utilise(l);
             l.disqueEffacable = false;
         },
         "DISQUE UTILISE NON EFFACABLE", vbOK, EtatBoutons::Choix},
        {"ecrit mais illisible",
         [](LecteurSimule &l) {
             // A root that cannot be read is handled like one with contents: the user is asked,
             // and the disc is not taken for a blank one.
             l.racineDisque = {RacineDisque::Etat::Illisible, {}};
         },
         "DISQUE UTILISE EFFACABLE", vbNo, EtatBoutons::DisqueGarde},
        {"un fichier a la racine",
         [](LecteurSimule &l) {
             l.racineDisque = {RacineDisque::Etat::Lue, {{"a.txt", false}}};
         },
         "DISQUE UTILISE EFFACABLE", vbNo, EtatBoutons::DisqueGarde},
        {"racine lue vide",
         [](LecteurSimule &l) {
             // A root that was read and found empty leads to the same state as a blank disc,
             // without a question.
             l.racineDisque = {RacineDisque::Etat::Lue, {}};
         },
         nullptr, 0, EtatBoutons::AttenteArchive},
        {"vierge", [](LecteurSimule &) {}, nullptr, 0, EtatBoutons::AttenteArchive},
    };
    for (const auto &c : cas) {
        *dvd = LecteurSimule{};
        c.disque(*dvd);
        ASSERT_NE(ouvrir(), nullptr) << c.nom;
        if (c.titre)
            dialogues::script().boite(c.titre, "", c.reponse);
        ASSERT_TRUE(clic(s->B_unite)) << c.nom;
        EXPECT_EQ(s->etat, c.etat) << c.nom;
        // The disc is marked for finalizing only when the check lets the preparation go on; every
        // other outcome leaves the mark off.
        EXPECT_EQ(s->M_Burner.FinalizeDisc, c.etat == EtatBoutons::AttenteArchive) << c.nom;
        // Also covers the cases without a title, where no answer was queued.
        EXPECT_TRUE(dialogues::script().problemes().isEmpty()) << c.nom;
        formes::toutDecharger();
    }
    // No burner chosen.
    ASSERT_NE(ouvrir(), nullptr);
    // Opening the window leaves a burner selected, so the selection has to be removed to reach
    // this refusal.
    disc::SessionGravure::deselectionner(s->L_graveur);
    dialogues::script().boite("GRAVEUR", "Choisir un graveur", vbOK);
    ASSERT_TRUE(clic(s->B_unite));
    EXPECT_EQ(s->etat, EtatBoutons::Choix);
    // The refusal comes before anything is laid out: the image is still empty.
    EXPECT_EQ(s->M_Burner.ImageSize(), 0);
}

// Pins the capacity limit to one block: an image of n blocks is refused with n blocks free and
// accepted with n + 1.
TEST_F(Session, CapaciteAuBlocPres) {
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(jusquaPret());
    ASSERT_EQ(s->etat, EtatBoutons::Pret);
    // Measured on a first successful preparation; the same album gives the same n in the two
    // preparations that follow.
    const qint64 n = s->M_Burner.ImageSize();
    // Keeps the test from passing on an image that is almost empty.
    ASSERT_GT(n, 10);
    EXPECT_EQ(s->E_taille->text(), disc::tailleAffichee(n));
    EXPECT_TRUE(s->E_taille->text().endsWith(" Mo"));
    EXPECT_EQ(g->tailleimage, n);

    dvd->libres = n; // exactly the image: does not fit
    // Cancelling brings the session back from `Pret` to `Choix`, where the next preparation
    // starts.
    ASSERT_TRUE(clic(s->B_annul));
    // The callback queues the answer to the capacity box on the way. A true result does not mean
    // that `Pret` was reached, which is why the state is checked next.
    ASSERT_TRUE(jusquaPret({}, [] { dialogues::script().boite("CAPACITE DISQUE", "", vbOK); }));
    EXPECT_EQ(s->etat, EtatBoutons::Choix);
    const auto boites = dialogues::script().boites();
    ASSERT_FALSE(boites.empty());
    // Both sizes read the same here, since the free space was set to exactly the size of the
    // image.
    EXPECT_EQ(boites.back().texte, "Capacité du disque insuffisante pour l'album photos.\r"
                                   "Espace nécessaire pour l'album photos:" +
                                       disc::tailleAffichee(n) +
                                       "\rCapacité du disque:" + disc::tailleAffichee(n));
    EXPECT_EQ(boites.back().style, vbExclamation);

    // The refusal already left the session at `Choix`, so the preparation starts again without
    // cancelling.
    dvd->libres = n + 1;
    ASSERT_TRUE(jusquaPret());
    EXPECT_EQ(s->etat, EtatBoutons::Pret);
}

// A machine without libisofs (package absent): laying the image out fails as any preparation
// failure is told, nothing is burned and the window stays at the choice; once installed, the
// same window prepares the disc.
TEST_F(Session, SansLibisofsLaPreparationEchoueEnFrancais) {
    const char *const installee = graveur::Graveur::bibliothequeIsofs;
    // The library name is static and outlives the test. The guard puts it back even when a failed
    // ASSERT leaves the function early.
    const auto remettre =
        qScopeGuard([installee] { graveur::Graveur::bibliothequeIsofs = installee; });
    // No library bears this name, so loading it fails as it would on a machine without the
    // package.
    graveur::Graveur::bibliothequeIsofs = "libalbumkit-isofs-absente.so.6";
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(
        jusquaPret({}, [] { dialogues::script().boite("PREPARATION DU DISQUE", "", vbOK); }));
    EXPECT_EQ(s->etat, EtatBoutons::Choix);
    const auto boites = dialogues::script().boites();
    ASSERT_FALSE(boites.empty());
    EXPECT_EQ(boites.back().texte,
              "Le contenu du disque n'a pas pu être préparé.\rPériphérique non disponible");
    EXPECT_EQ(boites.back().style, vbExclamation);
    EXPECT_EQ(dvd->gravures, 0);

    // The second preparation runs in the same window, so it passes only if the library name is
    // read again and the first failure is not remembered.
    graveur::Graveur::bibliothequeIsofs = installee;
    ASSERT_TRUE(jusquaPret());
    EXPECT_EQ(s->etat, EtatBoutons::Pret);
}

// Moves the fake burner by hand, one step per timer tick, and compares the text and the bar with
// each step.
TEST_F(Session, ProgressionAuTimer) {
    graveur::Graveur::intervalleSuivi = 3600 * 1000; // the test moves the burner on
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(jusquaPret());
    ASSERT_TRUE(choisirItem(s->L_vitesse, 0));
    dvd->tailleImage = 3;
    // Against an image of 3 blocks, the second value is what has been written and the third what
    // has been verified. The first value tells the phases apart: 1 shows as writing, 9 as
    // verification. This gives 1/3, 4/3, then 2/3 in the texts expected below.
    dvd->etapes = {{1, 1, 0, false, false}, {1, 4, 0, false, false}, {9, 4, 2, false, false}};
    ASSERT_TRUE(clic(s->B_gravure));
    EXPECT_EQ(s->etat, EtatBoutons::Occupe);
    EXPECT_TRUE(s->P_graveur->isVisibleTo(g));
    EXPECT_FALSE(s->L_vitesse->isEnabled());
    // This tick comes before the drive has made a single step, hence the text of the preliminary
    // phase.
    s->Timer1_Timer();
    EXPECT_EQ(s->E_etat->text(), "Préface");
    const struct {
        const char *etat;
        double barre; // value / maximum of the bar
    } pas[] = {{"Ecriture:33 %", 1.0 / 3}, {"Ecriture:133 %", 1.0}, {"Vérification:66 %", 2.0 / 3}};
    for (const auto &p : pas) {
        dvd->avancer();
        s->Timer1_Timer();
        EXPECT_EQ(s->E_etat->text(), p.etat);
        // The bar stops at its maximum while the text goes past it: 4 blocks out of 3 read 133 %
        // but fill the bar to 1.0 only.
        EXPECT_NEAR(s->barrevaleur / s->barremax, p.barre, 1e-9) << p.etat;
    }
    // Four ticks have run, one before the loop and three in it. Each adds one second, whatever the
    // real time spent.
    EXPECT_EQ(s->E_temps->text(), "Temps écoulé:0 h:00 mn:04 s");
    // Set one second short, so that the next tick gives 3725 s, or 1 h 02 mn 05 s, and carries
    // into all three fields.
    s->tempsecoule = 3724 * 1000.0;
    s->Timer1_Timer();
    EXPECT_EQ(s->E_temps->text(), "Temps écoulé:1 h:02 mn:05 s");
}

// A tick on a cleared image must give 0 instead of dividing by its size.
TEST_F(Session, PourcentageDUneImageVide) {
    ASSERT_NE(ouvrir(), nullptr);
    s->M_Burner.ClearAll();
    s->Timer1_Timer();
    EXPECT_EQ(s->pourcent, 0);
}

// Runs burns and erasures to their end, successful or not, and checks that the window is ready for
// another disc each time.
TEST_F(Session, FinsDeGravureEtDEffacement) {
    const QString reussite = "Gravure réussie\r Pour vérifier le disque:\r    -Insérer le disque\r"
                             "    -Fermer l'application\r    -Redémarrer l'application\r";
    const struct {
        const char *nom;
        // Only a successful burn on an erasable disc leads to `GraveEffacable`, where erasing is
        // offered; a failure returns to `Choix` even though that disc is erasable.
        bool effacable, echec;
        const char *titre;
        QString texte;
        EtatBoutons etat;
    } cas[] = {
        {"reussie, reinscriptible", true, false, "REUSSITE", reussite, EtatBoutons::GraveEffacable},
        {"reussie, non reinscriptible", false, false, "REUSSITE", reussite, EtatBoutons::Choix},
        {"echec", true, true, "ECHEC", "Gravure non accomplie", EtatBoutons::Choix},
    };
    for (const auto &c : cas) {
        *dvd = LecteurSimule{};
        dvd->disqueEffacable = c.effacable;
        dvd->echecGravure = c.echec;
        ASSERT_NE(ouvrir(), nullptr) << c.nom;
        ASSERT_TRUE(jusquaPret()) << c.nom;
        ASSERT_TRUE(choisirItem(s->L_vitesse, 0)) << c.nom;
        dialogues::script().boite(c.titre, "", vbOK);
        // The beep counter keeps growing from case to case, so it is the difference that counts.
        const int bips = dialogues::script().bips();
        ASSERT_TRUE(clic(s->B_gravure)) << c.nom;
        ASSERT_TRUE(attendreFin()) << c.nom;
        EXPECT_EQ(dialogues::script().boites().back().texte, c.texte) << c.nom;
        EXPECT_EQ(s->etat, c.etat) << c.nom;
        // The disc is ejected once, after a failure as well as after a success.
        EXPECT_EQ(dvd->ejections, 1) << c.nom;
        EXPECT_EQ(dialogues::script().bips(), bips + 1) << c.nom;
        // The end of a burn drops the burner and its speeds, so both must be chosen again for the
        // next disc. Cancelling, on the contrary, keeps the burner.
        EXPECT_TRUE(s->L_graveur->selectedItems().isEmpty()) << c.nom;
        EXPECT_EQ(s->L_vitesse->count(), 0) << c.nom;
        EXPECT_TRUE(s->L_vitesse->isEnabled()) << c.nom;
        EXPECT_FALSE(s->P_graveur->isVisibleTo(g)) << c.nom;
        EXPECT_EQ(s->E_etat->text(), "Attente") << c.nom;
        // The progress timer must stop with the burn, or it would go on rewriting the state text.
        EXPECT_FALSE(s->Timer1->isActive()) << c.nom;
        EXPECT_FALSE(gravureencours::actif()) << c.nom;
        if (!c.echec) {
            EXPECT_TRUE(dvd->racineGravee.contains("Famille")) << c.nom;
        }
        formes::toutDecharger();
    }
    // Erasing: quick or full as chosen; the end does not eject.
    for (bool echec : {false, true}) {
        *dvd = LecteurSimule{};
        // A used, erasable disc is needed for the check to propose erasing.
        dvd->racineDisque = {RacineDisque::Etat::Lue, {{"Vacances", true}}};
        dvd->echecEffacement = echec;
        ASSERT_NE(ouvrir(), nullptr);
        dialogues::script().boite("DISQUE UTILISE EFFACABLE", "", vbYes);
        ASSERT_TRUE(clic(s->B_unite));
        ASSERT_EQ(s->etat, EtatBoutons::EffacementPropose);
        ASSERT_TRUE(clic(s->O_complet));
        dialogues::script().boite(echec ? "ECHEC" : "REUSSITE",
                                  echec ? "Effacement non accompli" : "Effacement réussi", vbOK);
        ASSERT_TRUE(clic(s->B_erase));
        EXPECT_EQ(s->etat, EtatBoutons::Occupe);
        dvd->etapes.clear();
        ASSERT_TRUE(attendreFin());
        // The full erase picked before the start is what the drive received.
        EXPECT_FALSE(dvd->dernierEffacementRapide);
        // Unlike a burn, an erasure ends at `Choix` in both cases.
        EXPECT_EQ(s->etat, EtatBoutons::Choix);
        EXPECT_EQ(dvd->ejections, 0);
        EXPECT_TRUE(s->L_graveur->selectedItems().isEmpty());
        EXPECT_EQ(s->L_vitesse->count(), 0);
        formes::toutDecharger();
    }
}

TEST_F(Session, EffacementCompletAffiche) {
    // One hour between two looks at the drive: the erasure moves only when the test calls
    // `avancer()`.
    graveur::Graveur::intervalleSuivi = 3600 * 1000;
    dvd->racineDisque = {RacineDisque::Etat::Lue, {{"Vacances", true}}};
    ASSERT_NE(ouvrir(), nullptr);
    dialogues::script().boite("DISQUE UTILISE EFFACABLE", "", vbYes);
    ASSERT_TRUE(clic(s->B_unite));
    ASSERT_TRUE(clic(s->O_complet));
    ASSERT_TRUE(clic(s->B_erase));
    dvd->avancer();
    s->Timer1_Timer();
    EXPECT_EQ(s->E_etat->text(), "Effacement complet");
    // An erasure has no image, so no size is shown.
    EXPECT_TRUE(s->E_taille->text().isEmpty());
}

// While a burn runs nothing unloads the window; once it ended, QUITTER and the close box work.
TEST_F(Session, RefusPendantLaGravure) {
    // The drive is not moved on during this test, so the burn is still running when the window is
    // asked to close.
    graveur::Graveur::intervalleSuivi = 3600 * 1000;
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(jusquaPret());
    ASSERT_TRUE(choisirItem(s->L_vitesse, 0));
    ASSERT_TRUE(clic(s->B_gravure));
    ASSERT_EQ(s->etat, EtatBoutons::Occupe);
    // The quit button is disabled in this state, so the closing attempt below goes through the
    // window itself.
    EXPECT_FALSE(s->B_fingravure->isEnabled());
    dialogues::script().boite("GRAVURE EN COURS",
                              "Une gravure est en cours.\rAttendre la fin de la gravure.", vbOK);
    ASSERT_TRUE(gestionnaire([this] { g->close(); }));
    // Both sides are checked: the register of forms still knows the window, and the window has not
    // been unloaded.
    EXPECT_TRUE(formes::chargee("GRAVURE"));
    EXPECT_FALSE(g->estDechargee());
    EXPECT_EQ(s->etat, EtatBoutons::Occupe);

    dialogues::script().boite("REUSSITE", "Gravure réussie", vbOK);
    // Ends the burn by sending the burner's own signal instead of playing the drive's steps.
    ASSERT_TRUE(gestionnaire([this] { emit s->M_Burner.OnWriteDone(0, false); }));
    EXPECT_FALSE(gravureencours::actif());
    // The button works again only because the end of the burn has left `Occupe` and lowered the
    // flag.
    ASSERT_TRUE(clic(s->B_fingravure));
    EXPECT_TRUE(g->estDechargee());
}

// Cancelling after the disc check gives the choices back without making the user select the burner
// again.
TEST_F(Session, AnnulerGardeLeGraveur) {
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(clic(s->B_unite));
    ASSERT_EQ(s->etat, EtatBoutons::AttenteArchive);
    // The mail option belongs to the choices locked once the disc has been accepted; cancelling
    // unlocks it.
    EXPECT_FALSE(g->C_mail->isEnabled());
    ASSERT_TRUE(clic(s->B_annul));
    EXPECT_EQ(s->etat, EtatBoutons::Choix);
    EXPECT_TRUE(g->C_mail->isEnabled());
    EXPECT_EQ(s->E_etat->text(), "Attente");
    EXPECT_EQ(s->L_graveur->selectedItems().size(), 1);
}

} // namespace
} // namespace album::test
