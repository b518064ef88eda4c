// The window base: VB events at VB moments, twips, system names; and the small system calls.
#include "platform/base/evenements.h"
#include "platform/base/metriques.h"
#include "platform/base/systeme.h"
#include "platform/dialogues/fenetre.h"
#include "platform/dialogues/terminer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace album;

namespace {

// A window that writes down its events.
class Temoin : public Fenetre {
public:
    explicit Temoin(const QString &nom, QStringList &journal) : Fenetre(nom), journal_(journal) {}
    // Handed back through the cancel argument of Form_Unload: zero lets the unload go on, any
    // other value refuses it. A test may change it between two attempts.
    int annulerUnload = 0;
    bool dechargerAuChargement = false;
    bool cacherAuChargement = false;
    bool terminerAuDechargement = false;

protected:
    void Form_Load() override {
        journal_ << nom() + ".Load";
        // The reactions come after the journal entry, so an unload started from here is written
        // after the load that caused it.
        if (dechargerAuChargement)
            Unload();
        if (cacherAuChargement)
            Hide();
    }
    void Form_Activate() override { journal_ << nom() + ".Activate"; }
    void Form_Unload(int &cancel) override {
        journal_ << nom() + ".Unload";
        cancel = annulerUnload;
        // terminer() leaves by an exception, so the journal entry and cancel have to be set before
        // it.
        if (terminerAuDechargement)
            terminer();
    }

private:
    // Held by reference so that several windows write into one list and their relative order
    // shows; the list must outlive them.
    QStringList &journal_;
};

void supprimerEnAttente() {
    // A null receiver means the pending deletions of all objects. Without a running event loop
    // nothing else delivers them here, so a test decides when deleteLater takes effect.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(Fenetre, LoadOnceThenActivateAtEachShowOfAnotherWindow) {
    QStringList journal;
    auto *a = new Temoin("DEPART", journal);
    auto *b = new Temoin("Struct", journal);
    a->Show();
    a->Show(); // already the active window: no second activation
    b->Show();
    a->Hide();
    b->Hide();
    // The window was hidden but not unloaded: it is activated again without a second Load, hence
    // five entries and not six.
    a->Show();
    EXPECT_EQ(journal, QStringList({"DEPART.Load", "DEPART.Activate", "Struct.Load",
                                    "Struct.Activate", "DEPART.Activate"}));
    EXPECT_EQ(Fenetre::active(), a);
    delete a;
    delete b;
    // Deleting the active window must also clear the static pointer, or active() would return a
    // dangling one.
    EXPECT_EQ(Fenetre::active(), nullptr);
}

TEST(Fenetre, UnloadRunsFormUnloadHidesAndDestroysLater) {
    QStringList journal;
    // QPointer turns null when the object dies, which lets the test tell "unloaded" from
    // "destroyed".
    QPointer<Temoin> f = new Temoin("CHAMPS", journal);
    f->Show();
    EXPECT_TRUE(f->Unload());
    EXPECT_TRUE(f->estDechargee());
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->Unload()); // twice: nothing more
    supprimerEnAttente();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(journal, QStringList({"CHAMPS.Load", "CHAMPS.Activate", "CHAMPS.Unload"}));
}

TEST(Fenetre, CancelledUnloadKeepsTheWindowAndTheCloseBoxToo) {
    QStringList journal;
    Temoin f("SAISIE", journal);
    f.annulerUnload = 1;
    f.Show();
    EXPECT_FALSE(f.Unload());
    // The close box takes the same path as Unload: Form_Unload is asked again, and its refusal
    // makes close() return false.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.estChargee());
    EXPECT_TRUE(f.isVisible());
    f.annulerUnload = 0;
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(f.estDechargee());
    // Three requests reached Form_Unload: the refused Unload, the refused close and the accepted
    // close.
    EXPECT_EQ(journal.count("SAISIE.Unload"), 3);
}

TEST(Fenetre, EndingTheProgramFromTheCloseBoxStopsAtTheEventEdge) {
    QStringList journal;
    Temoin f("PHOTO", journal);
    f.terminerAuDechargement = true;
    f.Show();
    EXPECT_TRUE(f.close()); // no exception crosses Qt's event delivery
    EXPECT_TRUE(fin::termine());
}

TEST(Fenetre, WindowUnloadedByItsOwnLoadIsNotShown) {
    QStringList journal;
    QPointer<Temoin> f = new Temoin("DEPART", journal);
    f->dechargerAuChargement = true;
    f->Show();
    EXPECT_FALSE(f->isVisible());
    // No Activate entry: Show has to notice, after Form_Load returns, that the window is already
    // unloaded.
    EXPECT_EQ(journal, QStringList({"DEPART.Load", "DEPART.Unload"}));
    supprimerEnAttente();
    EXPECT_TRUE(f.isNull());
}

TEST(Fenetre, HidingItselfAtLoadIsRememberedForTheStartUp) {
    QStringList journal;
    Temoin cachee("DEPART", journal);
    cachee.cacherAuChargement = true;
    cachee.Load();
    EXPECT_TRUE(cachee.cacheeAuChargement());
    Temoin montree("Struct", journal);
    montree.Load();
    montree.Hide(); // after its load: an ordinary hide
    EXPECT_FALSE(montree.cacheeAuChargement());
}

TEST(Fenetre, ControlsArePlacedInTwipsAndCarryTheirSystemNames) {
    Fenetre f("Config");
    auto *liste = f.creer<QListWidget>("L_fonction", 120, 1500, 4500, 3000);
    // At 15 twips per pixel, 120, 1500, 4500 and 3000 become 8, 100, 300 and 200.
    EXPECT_EQ(liste->geometry(), QRect(8, 100, 300, 200));
    EXPECT_EQ(liste->objectName(), "L_fonction");
    EXPECT_EQ(liste->accessibleDescription(), "L_fonction");
    EXPECT_EQ(liste->parentWidget(), &f);

    auto *etiquette = f.creer<QLabel>("E_nom", 0, 0, 1500, 255);
    // The ampersand marks a shortcut and the carriage return breaks the line; the accessible name
    // drops the first and turns the second into a space.
    etiquette->setText("&Nom de\rl'album");
    Fenetre::etiqueter(liste, etiquette);
    EXPECT_EQ(liste->accessibleName(), "Nom de l'album");
    EXPECT_EQ(etiquette->buddy(), liste);

    // 7/15 is about 0.47 and gives 0; 8/15 is about 0.53 and gives 1.
    EXPECT_EQ(Fenetre::pixels(7), 0);
    EXPECT_EQ(Fenetre::pixels(8), 1); // halves and above go up
    EXPECT_EQ(Fenetre::pixels(-15), -1);
    EXPECT_EQ(Fenetre::twips(1024), 15360);
}

TEST(Fenetre, GeometryInTwips) {
    Fenetre f("AJUST");
    f.Move(1500, 300, 6000, 4500);
    EXPECT_EQ(f.ScaleWidth(), 6000);
    EXPECT_EQ(f.ScaleHeight(), 4500);
    EXPECT_EQ(f.Left(), 1500);
    f.Move(0, 0);
    EXPECT_EQ(f.ScaleWidth(), 6000); // size kept
    f.setCaption("AJUSTEMENT");
    EXPECT_EQ(f.windowTitle(), "AJUSTEMENT");
    EXPECT_EQ(f.objectName(), "AJUST");
}

// A window that sizes itself: Move still gives it every size, the user none.
TEST(Fenetre, TailleFixeSuitMoveSeulement) {
    Fenetre f("DEPART");
    f.Move(0, 0, 6600, 7590);
    f.fixerTaille();
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    // One height above 7590 and one below: growing meets the old maximum and shrinking the old
    // minimum, so Move has to shift both limits.
    for (const int hauteur : {9000, 6000}) {
        f.Move(0, 0, 6600, hauteur);
        EXPECT_EQ(f.ScaleHeight(), hauteur);
        EXPECT_EQ(f.minimumSize(), f.maximumSize());
    }
    // A plain resize is held by Qt between the equal minimum and maximum, so the last height given
    // by Move stays.
    f.resize(100, 100);
    EXPECT_EQ(f.ScaleHeight(), 6000);
}

TEST(Systeme, AddressesAreRecordedNotOpenedInTests) {
    EXPECT_TRUE(systeme::ouvrirAdresse("https://example.org/album"));
    EXPECT_EQ(systeme::adressesOuvertes(), QStringList({"https://example.org/album"}));
    systeme::modeTest(true, false);
    EXPECT_FALSE(systeme::ouvrirAdresse("https://example.org/autre"));
    // The mode is shared by the whole process, so the accepting one is put back for the tests that
    // follow.
    systeme::modeTest(true, true);
}

TEST(Systeme, TotalMemoryIsTheMachinesInBytes) {
    const quint64 m = systeme::memoireTotale();
    EXPECT_GT(m, quint64(64) << 20); // any machine running the tests has more than 64 Mo
    // The cast comes before the shift because 8 << 30 does not fit in an int.
    systeme::modeTest(true, true, quint64(8) << 30);
    EXPECT_EQ(systeme::memoireTotale(), quint64(8) << 30);
    systeme::modeTest(true, true, 0);
}

TEST(Metriques, InjectedValuesWinAndResetReturnsToQt) {
    metriques::definirEcran(1366, 768);
    // 18 differs from the 15 of a 96 dpi screen, so an ignored injection would show.
    metriques::definirTwipsParPixel(18, 18);
    metriques::definirSymboleDecimal(";");
    metriques::definirAujourdhui(QDate(2014, 3, 5));
    EXPECT_EQ(metriques::largeurEcran(), 1366);
    EXPECT_EQ(metriques::hauteurEcran(), 768);
    EXPECT_EQ(metriques::twipsParPixelX(), 18);
    EXPECT_EQ(metriques::symboleDecimal(), ";");
    EXPECT_EQ(metriques::aujourdhui(), QDate(2014, 3, 5));
    metriques::reinitialiser();
    EXPECT_GT(metriques::largeurEcran(), 0);
    EXPECT_EQ(metriques::twipsParPixelX(), 1440 / 96); // the offscreen screen is 96 dpi
    EXPECT_EQ(metriques::aujourdhui(), QDate::currentDate());
}

// A long step's pause lets timers run (the display keeps moving) and a window unloaded before
// it is not destroyed under the handler that still holds it.
TEST(DoEvents, RunsTimersAndKeepsAWindowUnloadedByTheHandler) {
    int tics = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] { ++tics; });
    t.start(0);
    QStringList journal;
    auto *f = new Temoin(QStringLiteral("F"), journal);
    QPointer<Temoin> garde(f);
    f->Show();
    f->Unload();
    DoEvents();
    EXPECT_GE(tics, 1);
    // DoEvents ran the timer but left the deferred deletion pending, so a handler may still use
    // its window afterwards.
    EXPECT_FALSE(garde.isNull());
    // The deletion was only postponed: asking for it explicitly destroys the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
}
