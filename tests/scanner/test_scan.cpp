// The scan road from the photo-entry window with SANE's `test:0`: a picture ready to save at
// factor 2, a cancelled scan, new activations, the return from the documentation, QUITTER, and
// the program INI the unload writes.
#include "monde_scanner.h"

#include "start/configfich.h"
#include "start/doc_fenetres.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace album::test {
namespace {

class Scan : public MondeScanner {
protected:
    // The user's road from the photo-entry window: the source option, then its OK.
    bool numeriser() {
        return gestionnaire([this] {
            QTest::mouseClick(saisie->O_scanner, Qt::LeftButton);
            QTest::mouseClick(saisie->B_oksource, Qt::LeftButton);
        });
    }
    int boitesDeChoix() const {
        int n = 0;
        for (const auto &a : dialogues::script().journal())
            n += a.genre == dialogues::Affichage::Genre::Choix ? 1 : 0;
        return n;
    }
    QByteArray fichierProg(const char *nom) const {
        return env.lire(env.dossierProg() + QLatin1Char('/') + QLatin1String(nom));
    }
};

TEST_F(Scan, UnScanDonneUneImagePreteAuFacteur2) {
    ouvrir();
    saisie->Show();
    // What the window shows while it prepares the picture, seen from a timer (the pauses of
    // the long steps run timers).
    bool messageVu = false;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (!formes::chargee(QStringLiteral("SCANNER")))
            return;
        auto *s = formes::de<scanner::Scanner>(QStringLiteral("SCANNER"));
        if (s->E_message->isVisibleTo(s) &&
            s->E_message->text().startsWith(QStringLiteral("Chargement en cours\nPatienter")))
            messageVu = true;
    });
    t.start(0);
    scriptScan();
    ASSERT_TRUE(numeriser());
    t.stop();
    scan = formes::de<scanner::Scanner>(QStringLiteral("SCANNER"));
    ASSERT_NE(scan, nullptr);

    EXPECT_TRUE(messageVu);
    EXPECT_FALSE(scan->E_message->isVisibleTo(scan));
    EXPECT_EQ(configprog.compression, 2);
    EXPECT_EQ(scan->A_compression->minimum(), 2);
    EXPECT_EQ(scan->A_compression->value(), 2);
    const qint64 comp = fichierProg("tailcomp.jpg").size();
    EXPECT_EQ(scan->E_compression->text(), QStringLiteral("Compress  2: ") +
                                               QString::number(qRound64(comp / 1024.0)) +
                                               QStringLiteral(" Ko"));
    // The reference is the scan saved at 2; the file now is the reload saved again.
    EXPECT_GT(scan->tailleref, 0);
    // 60 mm at 50 dpi.
    EXPECT_EQ(scan->L_photo->picture().largeur(), 118);
    EXPECT_EQ(scan->E_resize->text(), QStringLiteral("118x118 pixels"));
    EXPECT_TRUE(scan->B_enrsous->isEnabled());
    EXPECT_FALSE(scan->B_okenreg->isEnabled());
    EXPECT_TRUE(scan->T_fichier->text().isEmpty());
    EXPECT_TRUE(scan->photoprete);
    EXPECT_TRUE(scan->L_photo->isVisibleTo(scan));
    EXPECT_FALSE(scan->F_enreg->isVisibleTo(scan));
    EXPECT_EQ(scan->E_angle->text(), QStringLiteral("Angle= 0 deg"));
    EXPECT_FALSE(fichierProg("tailsauv.jpg").isEmpty());
    EXPECT_TRUE(dialogues::script().boites().empty());
    EXPECT_FALSE(pointeurEstSablier());
}

TEST_F(Scan, UnScanAnnuleFermeLaFenetreSansBoite) {
    const struct {
        const char *nom;
        bool choixAppareil; // cancelled in the chooser, else in the settings box
    } cas[] = {{"choix du scanner", true}, {"réglages", false}};
    ouvrir();
    saisie->Show();
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        dialogues::script().reinitialiser();
        if (c.choixAppareil) {
            dialogues::script().choix(numeriseur::TitreChoix, {});
        } else {
            dialogues::script().choix(numeriseur::TitreChoix, {Test0});
            dialogues::script().choix(numeriseur::TitreReglages, {});
        }
        ASSERT_TRUE(numeriser());
        EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
        EXPECT_TRUE(liaisons.modeacquis.isEmpty());
        EXPECT_TRUE(liaisons.fichacquis.isEmpty());
        EXPECT_TRUE(dialogues::script().boites().empty());
        EXPECT_TRUE(saisie->isVisible());
        EXPECT_TRUE(saisie->L_fichier->selectedItems().isEmpty());
        EXPECT_FALSE(pointeurEstSablier());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Scan, UneNouvelleActivationNumeriseDeNouveauMaisPasApresLaDoc) {
    enregistrerFenetresAide();
    ouvrir();
    saisie->Show();
    scriptScan();
    ASSERT_TRUE(numeriser());
    scan = formes::de<scanner::Scanner>(QStringLiteral("SCANNER"));
    EXPECT_EQ(boitesDeChoix(), 2);

    // The user clicks into the photo-entry window and back: a new acquisition.
    scriptScan();
    ASSERT_TRUE(gestionnaire([&] {
        saisie->Show();
        scan->Show();
    }));
    EXPECT_EQ(boitesDeChoix(), 4);
    EXPECT_TRUE(scan->photoprete);

    // The documentation opened from here and closed: no acquisition at the next activations.
    // (The test's program folder has no manual: DOC says so.)
    dialogues::script().boite(QStringLiteral("DOCUMENTATION INTROUVABLE"), {}, vbOK);
    ASSERT_TRUE(gestionnaire([&] {
        QTest::mouseClick(scan->B_doc, Qt::LeftButton);
        formes::forme(QStringLiteral("DOC"))->Unload();
        saisie->Show();
        scan->Show();
        saisie->Show();
        scan->Show();
    }));
    EXPECT_TRUE(liaisons.retourdoc);
    EXPECT_EQ(boitesDeChoix(), 4);
    EXPECT_TRUE(scan->photoprete);
}

TEST_F(Scan, QuitterSansFichierDeTravailNeMontreRienEtRevientASaisie) {
    ouvrir();
    charger();
    scan->Show();
    ASSERT_FALSE(QFile::exists(env.dossierProg() + QStringLiteral("/tailcomp.jpg")));
    liaisons.modeacquis = QStringLiteral("scanner");
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_finscan, Qt::LeftButton); }));
    EXPECT_TRUE(dialogues::script().boites().empty());
    EXPECT_TRUE(liaisons.modeacquis.isEmpty());
    EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
    EXPECT_TRUE(saisie->isVisible());
}

TEST_F(Scan, QuitterEffaceLesFichiersDeTravailEtEcritLaConfiguration) {
    // The program INI as the start-up left it: factor 38.
    start::ecrireinisaisie(start::valeursinisaisie());
    ASSERT_EQ(ini(QStringLiteral("torvanex.ini")).value(24), QStringLiteral("38"));
    ouvrir();
    saisie->Show();
    scriptScan();
    ASSERT_TRUE(numeriser());
    scan = formes::de<scanner::Scanner>(QStringLiteral("SCANNER"));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_finscan, Qt::LeftButton); }));
    EXPECT_FALSE(QFile::exists(env.dossierProg() + QStringLiteral("/tailcomp.jpg")));
    EXPECT_FALSE(QFile::exists(env.dossierProg() + QStringLiteral("/tailsauv.jpg")));

    const QStringList l = ini(QStringLiteral("torvanex.ini"));
    ASSERT_GE(l.size(), 25);
    EXPECT_EQ(l[0], QStringLiteral("Fichier de configuration Saisie Photos"));
    EXPECT_EQ(l[3], QStringLiteral("D"));
    EXPECT_EQ(l[6], QStringLiteral("Interne/Gamma=180"));
    EXPECT_EQ(l[24], QStringLiteral("2"));
    // The album's copy is the same file: the next start puts it back.
    EXPECT_EQ(env.lire(QStringLiteral("D:\\ALBUMTEST\\torvanex.crn")),
              env.lire(env.dossierProg() + QStringLiteral("/torvanex.ini")));
    // In force after a restart.
    reinitialiserEtat();
    start::lectini();
    EXPECT_EQ(configprog.gamma, 180);
    EXPECT_EQ(configprog.compression, 2);
}

TEST_F(Scan, LeGammaChoisiDevientCeluiDuProgramme) {
    charger();
    scan->Show();
    preparer(image(200, 150));
    glisser(scan->A_gamma, 250);
    EXPECT_EQ(scan->E_gamma->text(), QStringLiteral("Gamma =2,5"));
    EXPECT_EQ(scan->L_photo->gamma(), 250);
    // While the thumb is dragged the display follows it.
    scan->A_gamma->setSliderDown(true);
    scan->A_gamma->setSliderPosition(120);
    EXPECT_EQ(scan->L_photo->gamma(), 120);
    scan->A_gamma->setSliderPosition(140);
    scan->A_gamma->setSliderDown(false);
    EXPECT_EQ(scan->L_photo->gamma(), 140);
    ASSERT_TRUE(gestionnaire([&] { scan->Unload(); }));
    EXPECT_EQ(ini(QStringLiteral("torvanex.ini")).value(6), QStringLiteral("Interne/Gamma=140"));
    reinitialiserEtat();
    start::lectini();
    EXPECT_EQ(configprog.gamma, 140);
}

TEST_F(Scan, UneConfigurationImpossibleAEcrireEstDite) {
    charger();
    // A folder where the file should be: the write cannot replace it.
    QDir().mkpath(env.dossierProg() + QStringLiteral("/torvanex.ini"));
    dialogues::script().boite(QStringLiteral("ERREUR CONFIGURATION"),
                              QStringLiteral("torvanex.ini"), vbOK);
    ASSERT_TRUE(gestionnaire([&] { scan->Unload(); }));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
}

TEST_F(Scan, UneBaseIntrouvableRameneASaisie) {
    ouvrir();
    saisie->Show();
    albumcourant.nombd = QStringLiteral("absente.mdb");
    liaisons.modeacquis = QStringLiteral("scanner");
    dialogues::script().boite(QStringLiteral("BASE DE DONNEES"), QStringLiteral("n'a pas pu"),
                              vbOK);
    ASSERT_TRUE(gestionnaire([&] { formes::forme(QStringLiteral("SCANNER"))->Show(); }));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
    EXPECT_TRUE(liaisons.modeacquis.isEmpty());
    EXPECT_TRUE(saisie->isVisible());
}

class ScanCartes : public Scan {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(ScanCartes, LaConfigurationEstCelleDesCartes) {
    charger();
    scan->Show();
    preparer(image(200, 150));
    EXPECT_EQ(scan->E_angle->text(), QStringLiteral("Angle= 0 degrés"));
    EXPECT_EQ(scan->F_redeye, nullptr);
    ASSERT_TRUE(gestionnaire([&] { scan->Unload(); }));
    const QStringList l = ini(QStringLiteral("torvelin.ini"));
    ASSERT_GE(l.size(), 22);
    EXPECT_EQ(l[0], QStringLiteral("Fichier de configuration Saisie Cartes"));
    EXPECT_EQ(l[6], QStringLiteral("Interne/Gamma=180"));
    EXPECT_EQ(l[8], QStringLiteral("[Logiciel Access]"));
    EXPECT_EQ(l[21], QStringLiteral("2"));
    reinitialiserEtat();
    start::lectini();
    EXPECT_EQ(configprog.compression, 2);
}

} // namespace
} // namespace album::test
