// The dialogs a user meets, shown for real on the X server and answered with real keys (the
// script is off): the font and file dialogs of the common dialog control, the mail password
// prompt and the scanner's chooser, settings and progress boxes, each opened through its
// layer's own call, whose answer is checked. Every wait is bounded: a dialog the keys did not
// close is closed by the test, and any modal dialog still open after 30 s is refused, so that
// the call that showed it returns and the run goes on.
#include "fenetres/x.h"
#include "support/environnement.h"

#include "platform/base/erreurs.h"
#include "platform/courrier/courrier.h"
#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/numeriseur/numeriseur.h"
#include "platform/numeriseur/numeriseur_boites.h"

#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace album::test {
namespace {

// Watches for the modal dialog titled `titre`; once the X server shows it and it has the
// keyboard, runs `repondre` (real keys) and, when `attendre`, waits for it to close: a dialog
// the keys left open is refused by the test (vu true, ferme false). The progress box is not
// waited for: it closes only when the scan it shows has stopped, after the keys.
class Guet {
public:
    Guet(const QString &titre, std::function<void()> repondre, bool attendre = true)
        : titre_(titre), repondre_(std::move(repondre)), attendre_(attendre) {
        minuterie_.setInterval(50);
        QObject::connect(&minuterie_, &QTimer::timeout, [this] { tour(); });
        minuterie_.start();
    }
    bool vu = false;
    bool ferme = false;

private:
    void tour() {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const bool montre = d && d->windowTitle() == titre_ && d->isVisible() &&
                            d->windowHandle() && d->windowHandle()->isExposed();
        // The dialog takes the keyboard itself, as the user expects on its coming up.
        if (!montre || QApplication::activeWindow() != d) {
            if (++tours_ > 400)
                minuterie_.stop();
            return;
        }
        minuterie_.stop();
        synchroniser();
        vu = true;
        QPointer<QDialog> p(d);
        repondre_();
        if (!attendre_)
            return;
        ferme = attendreQue([p] { return !p || !p->isVisible(); });
        if (!ferme && p)
            p->reject();
    }

    QString titre_;
    std::function<void()> repondre_;
    bool attendre_;
    QTimer minuterie_;
    int tours_ = 0;
};

// Whether `montrer` ended in Erreur Annule, as CancelError asks of a cancelled dialog.
bool annuleeAvecErreur(const std::function<void()> &montrer) {
    try {
        montrer();
    } catch (const Erreur &e) {
        return e.type() == TypeErreur::Annule;
    }
    return false;
}

class DialoguesReelsX : public ::testing::Test {
protected:
    void SetUp() override {
        dialogues::script().activer(false);
        // The safety net: after 30 s every modal dialog still open is refused.
        QObject::connect(&filet_, &QTimer::timeout, [this] {
            filet_.setInterval(200);
            if (QWidget *w = QApplication::activeModalWidget())
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
        });
        filet_.start(30000);
    }
    void TearDown() override {
        filet_.stop();
        dialogues::script().activer(true);
    }
    Environnement env;
    QTimer filet_;
};

// --- the common dialog control ---

TEST_F(DialoguesReelsX, PoliceTailleTapeeEtEntree) {
    CommonDialog d;
    d.CancelError = true;
    d.FontName = QApplication::font().family();
    d.FontSize = 10;
    Guet g(QStringLiteral("Police"), [] {
        touches({QStringLiteral("alt+t")}); // "&Taille :"
        touches({QStringLiteral("ctrl+a")});
        taperX(QStringLiteral("14"));
        touches({QStringLiteral("Return")});
    });
    EXPECT_TRUE(d.ShowFont());
    EXPECT_TRUE(g.vu);
    EXPECT_TRUE(g.ferme);
    EXPECT_EQ(d.FontSize, 14);
    EXPECT_EQ(d.FontName, QApplication::font().family());
}

TEST_F(DialoguesReelsX, PoliceEchapAnnule) {
    CommonDialog d;
    d.CancelError = true;
    d.FontSize = 10;
    Guet g(QStringLiteral("Police"), [] {
        touches({QStringLiteral("alt+t")});
        taperX(QStringLiteral("2"));
        touches({QStringLiteral("Escape")});
    });
    const bool annule = annuleeAvecErreur([&] { d.ShowFont(); });
    EXPECT_TRUE(g.vu);
    EXPECT_TRUE(g.ferme);
    EXPECT_TRUE(annule);
    EXPECT_EQ(d.FontSize, 10);
}

TEST_F(DialoguesReelsX, OuvrirNomTapeEtEntree) {
    env.ecrire(QStringLiteral("C:\\lettres\\Carte.txt"), "carte\r\n");
    CommonDialog d;
    d.CancelError = true;
    d.InitDir = QStringLiteral("C:\\lettres");
    // The keyboard starts in the name box: the name is typed at once.
    Guet g(QStringLiteral("Ouvrir"), [] {
        taperX(QStringLiteral("Carte.txt"));
        touches({QStringLiteral("Return")});
    });
    EXPECT_TRUE(d.ShowOpen());
    EXPECT_TRUE(g.vu);
    EXPECT_TRUE(g.ferme);
    EXPECT_EQ(d.FileName.toStdString(), "C:\\lettres\\Carte.txt");
    EXPECT_EQ(d.FileTitle.toStdString(), "Carte.txt");
}

TEST_F(DialoguesReelsX, EnregistrerNomTapeAuLieuDuNomPropose) {
    env.ecrire(QStringLiteral("C:\\lettres\\Carte.txt"), "carte\r\n");
    CommonDialog d;
    d.CancelError = true;
    d.InitDir = QStringLiteral("C:\\lettres");
    d.DefaultExt = QStringLiteral("txt");
    d.FileName = QStringLiteral("Carte.txt");
    // The name proposed is chosen whole in the name box: the name typed replaces it.
    Guet g(QStringLiteral("Enregistrer sous"), [] {
        taperX(QStringLiteral("Voeux"));
        touches({QStringLiteral("Return")});
    });
    EXPECT_TRUE(d.ShowSave());
    EXPECT_TRUE(g.vu);
    EXPECT_TRUE(g.ferme);
    EXPECT_EQ(d.FileName.toStdString(), "C:\\lettres\\Voeux.txt");
}

TEST_F(DialoguesReelsX, OuvrirEchapAnnule) {
    CommonDialog d;
    d.CancelError = true;
    d.FileName = QStringLiteral("C:\\avant.txt");
    Guet g(QStringLiteral("Ouvrir"), [] { touches({QStringLiteral("Escape")}); });
    const bool annule = annuleeAvecErreur([&] { d.ShowOpen(); });
    EXPECT_TRUE(g.vu);
    EXPECT_TRUE(g.ferme);
    EXPECT_TRUE(annule);
    EXPECT_EQ(d.FileName.toStdString(), "C:\\avant.txt");
}

// --- the mail password prompt ---

// No session bus: the keyring is never reached, the prompt asks.
class MotDePasseX : public DialoguesReelsX {
protected:
    void SetUp() override {
        DialoguesReelsX::SetUp();
        bus_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        courrier::oublierMotsDePasse();
    }
    void TearDown() override {
        courrier::oublierMotsDePasse();
        if (!bus_.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus_);
        DialoguesReelsX::TearDown();
    }
    QByteArray bus_;
};

TEST_F(MotDePasseX, TapeEtEntree) {
    Guet g(QStringLiteral("MOT DE PASSE COURRIER"), [] {
        taperX(QStringLiteral("Azur-2026!"));
        touches({QStringLiteral("Return")});
    });
    EXPECT_EQ(
        courrier::motDePasse(QStringLiteral("smtp.exemple.fr"), 465, QStringLiteral("camille")),
        QStringLiteral("Azur-2026!"));
    EXPECT_TRUE(g.vu);
    EXPECT_TRUE(g.ferme);
}

TEST_F(MotDePasseX, EchapRendVide) {
    Guet g(QStringLiteral("MOT DE PASSE COURRIER"), [] {
        taperX(QStringLiteral("abc"));
        touches({QStringLiteral("Escape")});
    });
    EXPECT_TRUE(
        courrier::motDePasse(QStringLiteral("smtp.exemple.fr"), 465, QStringLiteral("camille"))
            .isEmpty());
    EXPECT_TRUE(g.vu);
    EXPECT_TRUE(g.ferme);
}

// --- the scanner's boxes, over SANE's `test` backend ---

// SANE reads SANE_CONFIG_DIR once a process: one folder for the program, its files written
// again by each test. Two devices "test:0" and "test:1", slow enough that a scan is still
// running when its progress box is answered.
class ScannerX : public DialoguesReelsX {
protected:
    void SetUp() override {
        DialoguesReelsX::SetUp();
        static QTemporaryDir dossier;
        qputenv("SANE_CONFIG_DIR", dossier.path().toUtf8());
        ecrire(dossier.path() + QStringLiteral("/dll.conf"), "test\n");
        ecrire(dossier.path() + QStringLiteral("/test.conf"),
               "number_of_devices 2\nmode Color\ndepth 8\nresolution 75\n"
               "read-delay true\nread-delay-duration 200000\n"
               "read-limit true\nread-limit-size 1000\n");
        numeriseur::fixerDossier(env.dossierProg());
        numeriseur::reinitialiser();
    }
    void TearDown() override {
        numeriseur::reinitialiser();
        numeriseur::fixerDossier({});
        DialoguesReelsX::TearDown();
    }
    static void ecrire(const QString &chemin, const QByteArray &texte) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte);
    }
};

TEST_F(ScannerX, ChoixFlecheBasEtEntree) {
    Guet g(numeriseur::TitreChoix, [] {
        touches({QStringLiteral("Down")});
        touches({QStringLiteral("Return")});
    });
    EXPECT_EQ(numeriseur::choisirSource(nullptr), numeriseur::TwainReussi);
    EXPECT_TRUE(g.vu);
    EXPECT_TRUE(g.ferme);
    EXPECT_EQ(numeriseur::lireMemoire().appareil, QStringLiteral("test:1"));
}

TEST_F(ScannerX, ChoixEchapAnnule) {
    Guet g(numeriseur::TitreChoix, [] { touches({QStringLiteral("Escape")}); });
    EXPECT_EQ(numeriseur::choisirSource(nullptr), numeriseur::TwainAnnule);
    EXPECT_TRUE(g.vu);
    EXPECT_TRUE(g.ferme);
    EXPECT_TRUE(numeriseur::lireMemoire().appareil.isEmpty());
}

// The settings box: Down in the mode list takes "Gris", Return starts the scan; Escape in the
// progress box stops it, and the acquisition answers as cancelled.
TEST_F(ScannerX, ReglagesGrisPuisProgressionEchap) {
    numeriseur::ecrireMemoire({QStringLiteral("test:0"), QStringLiteral("Couleur"), 75});
    Guet reglages(numeriseur::TitreReglages, [] {
        touches({QStringLiteral("Down")});
        touches({QStringLiteral("Return")});
    });
    Guet progression(
        numeriseur::TitreProgression, [] { touches({QStringLiteral("Escape")}); }, false);
    const numeriseur::Acquisition a = numeriseur::acquerir(nullptr);
    EXPECT_TRUE(reglages.vu);
    EXPECT_TRUE(reglages.ferme);
    EXPECT_TRUE(progression.vu);
    EXPECT_EQ(a.code, numeriseur::TwainAnnule);
    EXPECT_EQ(numeriseur::lireMemoire().mode, QStringLiteral("Gris"));
}

} // namespace
} // namespace album::test
