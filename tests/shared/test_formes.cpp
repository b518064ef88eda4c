// The registry of window instances.
#include "shared/formes.h"

#include "platform/base/erreurs.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace album;

namespace {

// Counts loads in an int owned by the test, so the count goes on across instances and can still be
// read after a window is destroyed.
class Compteur : public Fenetre {
public:
    explicit Compteur(int &chargements) : Fenetre("Struct"), chargements_(chargements) {}

protected:
    void Form_Load() override {
        // Counted before the self-reference below: if that reference started a second load, the
        // count would exceed one.
        ++chargements_;
        // A reference to the window from its own load finds the same instance.
        autre = formes::forme("Struct");
    }

public:
    // Stays null until Form_Load has run; the test then compares it with the window itself.
    Fenetre *autre = nullptr;

private:
    int &chargements_;
};

// Runs the deletions that Qt has deferred. No event loop turns in these tests, so a window deleted
// later would otherwise stay in memory; the null receiver addresses the pending deletions of all
// objects.
void supprimerEnAttente() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(Formes, EveryWindowOfTheSystemExistsAsAPlaceholder) {
    const char *noms[] = {"DEPART", "Config",    "Logiciel", "DOC",       "CONTACT",  "Accueil",
                          "Struct", "Transfert", "SAISIE",   "CHAMPS",    "SCANNER",  "Chargement",
                          "PHOTO",  "AFFICH",    "AFFICHAG", "CONTROLES", "PERSON",   "Identite",
                          "PERSEL", "VOIX",      "texte",    "Textcom",   "TEXTPHOT", "IMPRIM",
                          "AJUST",  "ENVOI",     "GRAVURE",  "JAQUETTE",  "Dimension"};
    // The names in the list are distinct, so an equal count together with a successful lookup of
    // each one rules out an extra, unlisted window in the registry.
    EXPECT_EQ(formes::noms().size(), std::size(noms));
    for (const char *nom : noms) {
        Fenetre *f = formes::forme(nom);
        ASSERT_NE(f, nullptr) << nom;
        EXPECT_EQ(f->objectName(), nom);
        EXPECT_FALSE(f->windowTitle().isEmpty()) << nom;
        // The lookup above already created and loaded the window; no Show is needed for that.
        EXPECT_TRUE(formes::chargee(nom));
    }
    EXPECT_EQ(formes::forme("Transfert")->windowTitle(), "Récupération de l'album");
    EXPECT_TRUE(formes::estProvisoire(formes::forme("DEPART")));
}

TEST(Formes, CreatesOnceLoadsOnceAndUnloadDestroys) {
    int chargements = 0;
    // Registering a factory creates nothing yet, as the check below shows. The instance is built
    // by the first reference.
    formes::enregistrer("Struct", [&] { return new Compteur(chargements); });
    EXPECT_FALSE(formes::chargee("Struct"));

    Compteur *c = formes::de<Compteur>("Struct");
    ASSERT_NE(c, nullptr);
    // The pointer taken during Form_Load equals the finished window, so the registry records an
    // instance before its load runs. Recording it afterwards would make the inner reference build
    // another window.
    EXPECT_EQ(c->autre, c);
    EXPECT_FALSE(formes::estProvisoire(c));
    EXPECT_EQ(formes::forme("Struct"), c);
    EXPECT_EQ(chargements, 1);

    // QPointer turns null when its object is destroyed, which lets the test watch the deletion
    // without touching freed memory.
    QPointer<Fenetre> ancienne = c;
    EXPECT_TRUE(formes::decharger("Struct"));
    // The registry forgets the window at once, while the object itself goes only when the deferred
    // deletions are run below. A handler of the window may therefore still be executing when it is
    // unloaded.
    EXPECT_FALSE(formes::chargee("Struct"));
    supprimerEnAttente();
    EXPECT_TRUE(ancienne.isNull());

    Compteur *nouvelle = formes::de<Compteur>("Struct"); // a new instance, loaded again
    EXPECT_NE(nouvelle, nullptr);
    EXPECT_EQ(chargements, 2);
}

TEST(Formes, UnloadByTheWindowItselfIsSeenByTheRegistry) {
    Fenetre *f = formes::forme("DOC");
    // Unloads through the window, not through formes::decharger, so the registry has to learn of
    // it from the window. The next reference must build another instance and not hand back the
    // unloaded one.
    f->Unload();
    EXPECT_FALSE(formes::chargee("DOC"));
    EXPECT_NE(formes::forme("DOC"), f);
}

TEST(Formes, CastToAnotherClassGivesNull) {
    // A window of another class is reported by a null result, not by an exception, so callers of
    // formes::de must test the pointer.
    EXPECT_EQ(formes::de<Compteur>("DEPART"), nullptr); // still the placeholder
}

TEST(Formes, UnknownWindowIsItemNotFound) {
    try {
        formes::forme("INCONNUE");
        // Reached only if the lookup did not throw.
        FAIL();
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::ElementIntrouvable);
    }
    EXPECT_TRUE(formes::decharger("INCONNUE")); // nothing loaded: nothing to do
}

// The six windows share one object name and are told apart by their "index" property, which runs
// from 0 to 5.
TEST(Formes, PhotoWindowsAreAnArrayOfSix) {
    Fenetre *p0 = formes::photo(0);
    Fenetre *p5 = formes::photo(5);
    EXPECT_NE(p0, p5);
    EXPECT_EQ(p0->objectName(), "AFFICHAG");
    EXPECT_EQ(p5->property("index").toInt(), 5);
    EXPECT_EQ(formes::photo(0), p0);
    // Asking about a slot must not fill it: slot 1 has not been referenced in this test.
    EXPECT_FALSE(formes::photoChargee(1));
    // 6 and -1 are the nearest values outside the range 0 to 5, one on each side.
    EXPECT_THROW(formes::photo(6), Erreur);
    EXPECT_THROW(formes::photo(-1), Erreur);
    // Slots are independent: unloading 0 leaves 5 loaded.
    EXPECT_TRUE(formes::dechargerPhoto(0));
    EXPECT_FALSE(formes::photoChargee(0));
    EXPECT_TRUE(formes::photoChargee(5));
}

TEST(Formes, ToutDechargerDestroysWithoutUnloadEvents) {
    QPointer<Fenetre> depart = formes::forme("DEPART");
    QPointer<Fenetre> photo = formes::photo(2);
    // The pointers are null right after this call, with no run of the deferred deletions in
    // between, so here the windows are destroyed immediately, unlike with decharger.
    formes::toutDecharger();
    EXPECT_TRUE(depart.isNull());
    EXPECT_TRUE(photo.isNull());
    EXPECT_FALSE(formes::chargee("DEPART"));
}

namespace {

// A window whose load fails while its unit is missing, as the structure window does with the
// album's unit unplugged; it counts its loads and its Form_Unload (never run for a window that
// did not finish loading).
class ChargeSelonUnite : public Fenetre {
public:
    // The three arguments are kept as references: the test flips its flag between loads, and
    // instances built by the same factory see the new value. The variables must outlive the
    // window.
    ChargeSelonUnite(const bool &unitePresente, int &chargements, int &dechargements)
        : Fenetre("Struct"), unitePresente_(unitePresente), chargements_(chargements),
          dechargements_(dechargements) {}
    bool complete = false;

protected:
    void Form_Load() override {
        // Counted before the unit is tested, so failed loads count as well. The flag complete is
        // set last and stays false when the load throws.
        ++chargements_;
        if (!unitePresente_)
            throw Erreur(TypeErreur::DisqueNonPret, "D:");
        complete = true;
    }
    void Form_Unload(int &) override { ++dechargements_; }

private:
    const bool &unitePresente_;
    int &chargements_;
    int &dechargements_;
};

} // namespace

// A failed load leaves no half-loaded window behind: the next reference loads it afresh, by
// the registry (Show of the menu) as by the photo array or a window shown on its own.
TEST(Formes, AWindowWhoseLoadFailsIsUnloadedAndLoadsAfreshNextTime) {
    bool present = false;
    int chargements = 0, dechargements = 0;
    formes::enregistrer("Struct",
                        [&] { return new ChargeSelonUnite(present, chargements, dechargements); });
    // The exception already leaves formes::forme, which loads on first reference; Show is not
    // reached.
    EXPECT_THROW(formes::forme("Struct")->Show(), Erreur);
    EXPECT_FALSE(formes::chargee("Struct"));
    EXPECT_THROW(formes::forme("Struct"), Erreur); // still missing: loaded again, fails again
    // Two references gave two loads, so the first failed window was not kept and returned by the
    // second lookup.
    EXPECT_EQ(chargements, 2);
    supprimerEnAttente();

    present = true;
    auto *s = formes::de<ChargeSelonUnite>("Struct");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->complete);
    EXPECT_TRUE(s->estChargee());
    // Two failed loads plus this successful one.
    EXPECT_EQ(chargements, 3);
    EXPECT_EQ(dechargements, 0);

    present = false;
    // The photo array builds its windows with the factory registered under "AFFICHAG", so
    // replacing that factory makes a slot fail in the same way.
    formes::enregistrer("AFFICHAG",
                        [&] { return new ChargeSelonUnite(present, chargements, dechargements); });
    EXPECT_THROW(formes::photo(1), Erreur);
    EXPECT_FALSE(formes::photoChargee(1));

    // This window is created outside the registry, so it is Show that starts the load and lets the
    // error through.
    QPointer<Fenetre> seule = new ChargeSelonUnite(present, chargements, dechargements);
    EXPECT_THROW(seule->Show(), Erreur);
    // The object outlives its failed load until the deferred deletions are run. The check must
    // stop the test here if it is already gone, because the next lines dereference it.
    ASSERT_FALSE(seule.isNull());
    EXPECT_TRUE(seule->estDechargee());
    EXPECT_FALSE(seule->isVisible());
    supprimerEnAttente();
    EXPECT_TRUE(seule.isNull());
    EXPECT_EQ(dechargements, 0);
    // The window held in s refers to this function's locals, and so do the registered lambdas. The
    // windows are destroyed first and the default factories restored before those locals go out of
    // scope.
    formes::toutDecharger();
    formes::reinitialiserFabriques();
}
