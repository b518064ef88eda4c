/*
 * Builds a complete album on an emulated C: drive and lets tests drive the burn window without
 * hardware. SetUp resets the shared state, binds the edition, fills in the current album, lays out
 * its files and then installs the fake burners and the window factories. A test normally calls
 * ouvrir(), which stores the window and its session, then jusquaPret() to reach the state before a
 * burn, and attendreFin() once a burn or an erase has started. TearDown undoes the global
 * settings, since they would otherwise leak into the next test.
 */
#pragma once
// A world for the album-disc window: the album "Famille" 1.02 on C: (marker, database, every
// folder with a file, manuals), the installation archive in the program folder, and scripted
// burners (the layer's fake drive) in place of the machine's.

#include "comments/textphot.h"
#include "disc/gravure.h"
#include "disc/session.h"

#include "platform/base/metriques.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/graveur/graveur.h"
#include "platform/graveur/graveur_simule.h"
#include "shared/albumcourant.h"
#include "shared/authenticite.h"
#include "shared/ecran.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/gravureencours.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "support/environnement.h"
#include "support/script.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the global
// namespace, where QString is declared. With it, failed comparisons show readable text.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

namespace album::test {

using graveur::LecteurSimule;
using graveur::RacineDisque;

class MondeGravure : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        // The edition is bound before album() runs, because the marker, the database template, the
        // folders and the manuals all come from its parameters.
        lieredition(edition());
        env.installerDonnees();
        albumcourant.repapp = env.dossierProg();
        albumcourant.unitestock = QStringLiteral("C:");
        albumcourant.lecteur = QStringLiteral("C");
        albumcourant.nomalbum = QStringLiteral("Famille");
        albumcourant.numversion = QStringLiteral("1.02");
        albumcourant.datealbum = QStringLiteral("14/07/2026");
        albumcourant.nombd = QStringLiteral("Famille.mdb");
        ecran.largtwips = 1280 * 15;
        ecran.hauttwips = 1024 * 15;
        travail.derlecteur = 'E';
        album();
        // The follow-up interval is shortened from the 100 that TearDown puts back, so that
        // simulated burns finish quickly.
        graveur::Graveur::intervalleSuivi = 1;
        // The factory captures the fixture and copies the list at each call, so a test may change
        // lecteurs after SetUp and before the window asks for its burners. TearDown must clear it,
        // or it would point to a destroyed fixture.
        graveur::Graveur::fabriqueLecteurs = [this] {
            return graveur::Lecteurs(lecteurs.begin(), lecteurs.end());
        };
        dvd = std::make_shared<LecteurSimule>();
        dvd->nomAffiche = graveur::nomGraveur("/dev/sr1", 'F', "HL-DT-ST", "DVDRAM", "1.00");
        lecteurs = {dvd};
        disc::enregistrerFenetresDisque();
    }
    void TearDown() override {
        // Windows are unloaded before the database they may be using is closed.
        formes::toutDecharger();
        formes::reinitialiserFabriques();
        dao::fermerTout(env.chemin("C:\\Famille\\donnees\\Famille.mdb"));
        comments::enregistrerPanneauGravure({});
        graveur::Graveur::fabriqueLecteurs = nullptr;
        graveur::Graveur::intervalleSuivi = 100;
        metriques::reinitialiser();
        reinitialiserEtat();
    }
    virtual Edition edition() const { return Edition::Photo; }

    // The album as its edition lays it out, each folder holding one file.
    virtual void album() {
        const ParamEdition &p = paramedition();
        QDir().mkpath(env.chemin("C:\\") + "/" + p.repmarqueur);
        fichiers::ecrireLignes("C:\\" + p.repmarqueur + "\\" + p.fichmarqueur,
                               {"Famille", "Famille.mdb", "1.02", "Notre famille", "01/01/2026",
                                authenticite::ligne()});
        QDir().mkpath(env.chemin("C:\\") + "/Famille/donnees");
        QFile::copy(env.dossierProg() + "/donnees/" + p.modelebase,
                    env.chemin("C:\\") + "/Famille/donnees/Famille.mdb");
        // The donnees folder is skipped because it already holds the database. Each other folder f
        // gets classe01\f.txt with its own name as content, so a misplaced copy can be recognised.
        for (const QString &f : disc::profilgravure().dossiers)
            if (f != QLatin1String("donnees"))
                env.ecrire("C:\\Famille\\" + f + "\\classe01\\" + f + ".txt", f.toUtf8());
        for (const QString &m : disc::profilgravure().manuels)
            env.ecrire("C:\\Famille\\" + m, "{\\rtf1 " + m.toUtf8() + "}");
        // Four signature bytes and 18 zeros make the 22-byte end record of a ZIP archive, which is
        // a valid archive with no entries.
        env.ecrire(env.dossierProg() + "/brivalon.zip", "PK\x05\x06" + QByteArray(18, '\0'));
    }

    disc::Gravure *ouvrir() {
        EXPECT_TRUE(gestionnaire([this] {
            g = formes::de<disc::Gravure>(QStringLiteral("GRAVURE"));
            g->Show();
        }));
        s = g ? g->session : nullptr;
        return g;
    }
    bool clic(QAbstractButton *b) {
        return gestionnaire([b] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    // The ASSERT leaves only the lambda. A missing row is recorded as a test failure, but the
    // return value is still that of gestionnaire.
    bool choisirItem(QListWidget *l, int row) {
        return gestionnaire([&] {
            QListWidgetItem *i = l->item(row);
            ASSERT_NE(i, nullptr);
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(i).center());
        });
    }
    static QStringList elements(const QListWidget *l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // From a blank disc in the burner to the state reached after the archive was chosen.
    // `ensuite` scripts what follows the archive dialog.
    bool jusquaPret(const QString &archive = {}, const std::function<void()> &ensuite = {}) {
        // The archive dialog's answer is queued first, then those of ensuite, in the order the
        // dialogs will appear. The second click below happens only if the first one succeeded.
        dialogues::script().ouvrir(archive.isEmpty() ? env.dossierProg() + "/brivalon.zip"
                                                     : archive);
        if (ensuite)
            ensuite();
        return clic(s->B_unite) && clic(g->B_zip);
    }
    // A burn or an erase runs to its end event.
    bool attendreFin() {
        // The spies see only signals emitted after this point, so the call must come before the
        // event loop can deliver the end event. Either signal ends the wait, which gives up with
        // false after 10 seconds.
        QSignalSpy ecrit(&s->M_Burner, &graveur::Graveur::OnWriteDone);
        QSignalSpy efface(&s->M_Burner, &graveur::Graveur::OnEraseDone);
        return QTest::qWaitFor([&] { return !ecrit.isEmpty() || !efface.isEmpty(); }, 10000);
    }

    Environnement env;
    std::vector<std::shared_ptr<LecteurSimule>> lecteurs;
    std::shared_ptr<LecteurSimule> dvd;
    disc::Gravure *g = nullptr;
    disc::SessionGravure *s = nullptr;
};

} // namespace album::test
