// The name key filter, over typed codes, whole texts and a line edit's typing and pasting; the
// folders of a new binder.
#include "start/classeurs.h"

#include "platform/base/erreurs.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/paramedition.h"
#include "support/environnement.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace album;

namespace {

// Runs the filter over typed codes one at a time. The sixteen listed codes must become 32, the
// blank. The count then shows that nothing else between 0 and 255 is altered.
TEST(Filtrecar, SeizeCodesDevenusBlancs) {
    const int refuses[] = {34, 38, 39, 40, 41, 60, 61, 62, 91, 93, 123, 124, 125, 146, 171, 187};
    for (int code : refuses) {
        // The filter rewrites its argument in place, so it gets a copy and the loop variable stays
        // available for the failure message.
        int c = code;
        start::filtrecar(c);
        EXPECT_EQ(c, 32) << code;
    }
    int passes = 0;
    for (int code = 0; code < 256; ++code) {
        int c = code;
        start::filtrecar(c);
        if (c == code)
            ++passes;
    }
    // None of the sixteen refused codes is itself 32, so each one changes and drops out of the
    // count. The blank maps to itself and still counts. A total of 240 therefore leaves no room
    // for a seventeenth altered code.
    EXPECT_EQ(passes, 256 - 16);
    for (int code : {8, 0xE9, 0xE7, int('-'), 13}) { // backspace, é, ç, hyphen, Enter
        int c = code;
        start::filtrecar(c);
        EXPECT_EQ(c, code);
    }
}

TEST(Filtrecar, TexteEntier) {
    // Each refused character gives exactly one blank and runs are not collapsed, so the length is
    // kept: between Jo and Marie the quote, bracket, blank, ampersand, blank and angle bracket
    // give six blanks. The curly apostrophe is U+2019 in a QString, while the code list above
    // holds it as 146, its Windows-1252 code. It must be blanked here too.
    EXPECT_EQ(
        start::filtretexte(QString("«Jean-François» l’aîné (dit \"Jo\") & <Marie>=[x]{y}|z'")),
        QString(" Jean-François  l aîné  dit  Jo      Marie   x  y  z "));
    EXPECT_EQ(start::filtretexte("été ç-"), "été ç-");
}

TEST(Filtrecar, ChampFiltreCeQuiEstTapeEtColle) {
    QLineEdit champ;
    start::installerfiltrecar(&champ);
    champ.show();
    // One key press per character, with key code 0, so the character reaches the field through the
    // event's text alone. sendEvent delivers at once, and the text can be read right after the
    // loop.
    for (const QChar c : QString("l’élan (bis)")) {
        QKeyEvent touche(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&champ, &touche);
    }
    EXPECT_EQ(champ.text(), QString("l élan  bis "));
    champ.clear();
    QApplication::clipboard()->setText(QString("«Noël» & Co"));
    // Pasting brings a whole string in one go, without key presses, so a filter placed on keys
    // alone would miss it.
    champ.paste();
    EXPECT_EQ(champ.text(), QString(" Noël    Co"));
    champ.clear();
    // insert() is filtered like typing, unlike setText() in the next test.
    champ.insert("a=b");
    EXPECT_EQ(champ.text(), "a b");
}

TEST(Filtrecar, ValeurMiseParLeProgrammeGardee) {
    // A place chosen in the list, or read back from a row, is shown as stored: showing it must
    // not turn its apostrophe into a blank that a later save would write back.
    QLineEdit champ;
    start::installerfiltrecar(&champ);
    champ.setText(QString("Vacances d'été"));
    EXPECT_EQ(champ.text(), QString("Vacances d'été"));
    // Puts the cursor after the stored text with nothing selected, so the typed apostrophe is
    // added at the end. Only that new character becomes a blank; the stored one before "été" must
    // survive the edit.
    champ.end(false);
    QKeyEvent touche(QEvent::KeyPress, 0, Qt::NoModifier, QString("'"));
    QCoreApplication::sendEvent(&champ, &touche);
    EXPECT_EQ(champ.text(), QString("Vacances d'été "));
}

// Gives each test an album "Noel" on D: with its four trees, and the same trees on C:, where the
// backup goes. The tests differ in the backup word, the edition and the binder folders already
// present.
class CreatrepclassTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, since the album and unit set below are part of the state it
        // clears.
        reinitialiserEtat();
        lieredition(Edition::Photo);
        env.ajouterLecteur('D');
        albumcourant.unitestock = "D:";
        albumcourant.nomalbum = "Noel";
        // The album tree exists before any binder is added to it.
        for (QChar lecteur : {QChar('C'), QChar('D')})
            for (const char *rep : {"photos", "miniatur", "texte", "audio"})
                QDir().mkpath(env.dossierLecteur(lecteur) + "/Noel/" + rep);
    }
    // The edition is global and one test switches it to postcards, so it is put back for the tests
    // that follow.
    void TearDown() override {
        lieredition(Edition::Photo);
        reinitialiserEtat();
    }
    // Names the trees that hold the binder on the given drive, in the fixed order of the loop and
    // not in disk order, so that whole lists can be compared.
    QStringList dossiers(QChar lecteur) const {
        QStringList liste;
        for (const char *rep : {"photos", "miniatur", "texte", "audio"})
            if (QDir(env.dossierLecteur(lecteur) + "/Noel/" + rep + "/classeu1").exists())
                liste << rep;
        return liste;
    }
    test::Environnement env;
};

// Without the backup the binder exists on the album's unit alone; with it the same four folders
// appear on C: as well.
TEST_F(CreatrepclassTest, QuatreDossiersOuHuitAvecLaSauvegarde) {
    configprog.sauvegarde = "non";
    start::creatrepclass("classeu1");
    EXPECT_EQ(dossiers('D'), QStringList({"photos", "miniatur", "texte", "audio"}));
    EXPECT_TRUE(dossiers('C').isEmpty());

    // The binder has to go before the second call, because creatrepclass throws when all its
    // folders are already there.
    for (const char *rep : {"photos", "miniatur", "texte", "audio"})
        QDir(env.dossierLecteur('D') + "/Noel/" + rep + "/classeu1").removeRecursively();
    configprog.sauvegarde = "oui";
    start::creatrepclass("classeu1");
    EXPECT_EQ(dossiers('D').size(), 4);
    EXPECT_EQ(dossiers('C'), QStringList({"photos", "miniatur", "texte", "audio"}));
}

TEST_F(CreatrepclassTest, ClasseurEntierDejaLa_ExisteDeja) {
    for (const char *rep : {"photos", "miniatur", "texte", "audio"})
        QDir().mkpath(env.dossierLecteur('D') + "/Noel/" + rep + "/classeu1");
    // ADD_FAILURE is reached only when nothing is thrown. The error must be the path access one,
    // and the four existing folders must still be there afterwards.
    try {
        start::creatrepclass("classeu1");
        ADD_FAILURE();
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::AccesChemin);
    }
    EXPECT_EQ(dossiers('D').size(), 4);
}

// A binder whose deletion stopped half-way (some of its folders left): adding it again makes
// the folders it lacks, on the unit and on the backup, and keeps the others with their files.
TEST_F(CreatrepclassTest, ClasseurEnPartieSupprime_Complete) {
    const struct {
        const char *cas;
        QStringList restants;
        const char *sauvegarde;
    } cas[] = {
        {"photos seul", {"photos"}, "non"},
        {"miniatur et audio", {"miniatur", "audio"}, "non"},
        {"texte, avec la sauvegarde", {"texte"}, "oui"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        // The previous case leaves a complete binder, so both drives are cleared before the
        // partial one is set up.
        for (QChar l : {QChar('C'), QChar('D')})
            for (const char *rep : {"photos", "miniatur", "texte", "audio"})
                QDir(env.dossierLecteur(l) + "/Noel/" + rep + "/classeu1").removeRecursively();
        // Writing a file into each remaining folder recreates that folder and leaves a witness: it
        // must still read "x" once the binder is completed.
        for (const QString &rep : c.restants)
            env.ecrire("D:\\Noel\\" + rep + "\\classeu1\\garde.jpg", "x");
        configprog.sauvegarde = c.sauvegarde;
        const start::ClasseurCree r = start::creatrepclass("classeu1");
        EXPECT_EQ(dossiers('D'), QStringList({"photos", "miniatur", "texte", "audio"}));
        EXPECT_EQ(r.existants.size(), c.restants.size());
        // Created folders are the missing ones on the unit plus four on C: with the backup: 4 - 1
        // = 3, then 4 - 2 = 2, then 4 - 1 + 4 = 7.
        EXPECT_EQ(r.crees.size(), 4 - c.restants.size() + (c.sauvegarde == QString("oui") ? 4 : 0));
        EXPECT_TRUE(r.manquants.isEmpty());
        for (const QString &rep : c.restants)
            EXPECT_EQ(env.lire("D:\\Noel\\" + rep + "\\classeu1\\garde.jpg"), "x");
    }
}

// A folder that cannot be made (here the backup's album folder is gone) is named, and the
// others are made all the same.
TEST_F(CreatrepclassTest, DossierImpossible_NommeLesAutresFaits) {
    // With the album folder gone from C:, the binder folders have no parent there. They are
    // reported and their parents are not rebuilt.
    QDir(env.dossierLecteur('C') + "/Noel").removeRecursively();
    configprog.sauvegarde = "oui";
    const start::ClasseurCree r = start::creatrepclass("classeu1");
    EXPECT_EQ(dossiers('D').size(), 4);
    EXPECT_EQ(r.crees.size(), 4);
    EXPECT_EQ(r.manquants,
              QStringList({"C:\\Noel\\photos\\classeu1", "C:\\Noel\\miniatur\\classeu1",
                           "C:\\Noel\\texte\\classeu1", "C:\\Noel\\audio\\classeu1"}));
}

TEST_F(CreatrepclassTest, CartesPostales_TroisDossiers) {
    lieredition(Edition::CartesPostales);
    start::creatrepclass("classeu1");
    // The audio tree exists in this album too, but the postcard edition puts no binder folder in
    // it.
    EXPECT_EQ(dossiers('D'), QStringList({"photos", "miniatur", "texte"}));
}

TEST_F(CreatrepclassTest, NomsQuiNeSontPasUnDossier_Refuses) {
    // From D:\Noel\photos this name would climb two levels and land in D:\x. The listing of the
    // drive's root below would show such a folder.
    EXPECT_THROW(start::creatrepclass("..\\..\\x"), Erreur);
    // The album name is checked as well as the binder's: "a/b" would otherwise lead to a folder
    // "a" next to Noel.
    albumcourant.nomalbum = "a/b";
    EXPECT_THROW(start::creatrepclass("classeu1"), Erreur);
    EXPECT_EQ(QDir(env.dossierLecteur('D')).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"Noel"}));
    EXPECT_TRUE(dossiers('D').isEmpty());
}

} // namespace
