// The documentation window on the real manuals of the three editions and on small manuals
// made by the tests.
#include "start/doc.h"

#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/ecran.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/doc_fenetres.h"
#include "support/environnement.h"

#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace album;
using album::start::DOC;

namespace {

// Gives a test a clean start. env is the first member, so the program folder is known when the
// constructor points repapp at it, and the help windows are registered so that formes can make
// them by name. It is a local object and not a fixture because the first test needs a new one for
// each edition.
struct Prepare {
    test::Environnement env;
    Prepare() {
        reinitialiserEtat();
        albumcourant.repapp = env.dossierProg();
        enregistrerFenetresAide();
    }
    void installer(const QString &manuel) const {
        QFile::copy(QStringLiteral(ALBUM_SOURCE_DIR "/data/") + manuel,
                    env.dossierProg() + QLatin1Char('/') + manuel);
    }
    // The colour table starts with an empty automatic entry, so \cf1 is black, \cf2 red and \cf3
    // blue: the tests write cross-references with \cf2, and titre() writes headings with \cf3. The
    // body must keep its braces balanced, since the last brace added here closes the document.
    void ecrireManuel(const QString &manuel, const QByteArray &corps) const {
        env.ecrire(env.dossierProg() + QLatin1Char('/') + manuel,
                   "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}"
                   "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
                   "\\red0\\green0\\blue128;}\n" +
                       corps + "}");
    }
};

// The key goes into liaisons.rubrique before Show, because showing the window is what loads the
// manual and looks for the chapter. Unloading the forms first keeps a page or key of an earlier
// call out of this one.
DOC *ouvrir(const QString &cle) {
    formes::toutDecharger();
    liaisons.rubrique = cle;
    auto *d = formes::de<DOC>(QStringLiteral("DOC"));
    d->Show();
    return d;
}

// The paragraph the caret is in starts with the heading (the caret is on its second
// character).
QString ligneCourante(DOC *d) {
    const QString t = d->T_doc->Text();
    // With "2. Deux" starting at offset 40 the caret is at 41, p is 40 and the text up to the line
    // end is returned. A caret at 0 means no heading was reached: the result is empty, so a
    // comparison with a heading fails instead of matching the first line.
    const int p = d->T_doc->SelStart() - 1;
    return p < 0 ? QString() : t.mid(p, t.indexOf(QStringLiteral("\r\n"), p) - p);
}

QByteArray titre(const char *texte) {
    return QByteArray("\\pard{\\b\\cf3\\fs28 ") + texte + "}\\par\n";
}
QByteArray corps(const char *texte) {
    return QByteArray("\\pard\\fs22 ") + texte + "\\par\n";
}

} // namespace

TEST(Doc, ChaqueCleOuvreSonManuelASonChapitre) {
    for (Edition e : {Edition::Photo, Edition::CartesPostales, Edition::Mariage}) {
        lieredition(e);
        Prepare p;
        const ParamEdition &pe = paramedition();
        p.installer(pe.manuelvisu);
        p.installer(pe.manuelcreation);
        for (const RubriqueDoc &r : pe.rubriques) {
            for (bool visu : {false, true}) {
                albumcourant.albumstock = true;
                albumcourant.visuactive = visu;
                const ChoixDoc choix = pe.choixDoc(r.cle, true, visu);
                DOC *d = ouvrir(r.cle);
                const QString quoi = pe.nomprog + QLatin1Char(' ') + r.cle + (visu ? " visu" : "");
                EXPECT_EQ(d->manuel(), choix.manuel) << quoi.toStdString();
                // An empty chapter means the manual opens at its top. Otherwise the space added to
                // the chapter stops 12.3 from being satisfied by 12.31.
                if (choix.chapitre.isEmpty())
                    EXPECT_EQ(d->T_doc->SelStart(), 0) << quoi.toStdString();
                else
                    EXPECT_TRUE(ligneCourante(d).startsWith(choix.chapitre + QLatin1Char(' ')))
                        << quoi.toStdString() << " -> " << ligneCourante(d).toStdString();
            }
        }
    }
    // The edition is global, and the tests below bind none themselves yet expect ntorvnax.rtf.
    lieredition(Edition::Photo);
}

TEST(Doc, NumeroDansLeTexteOuApresUnPointNestPasUnTitre) {
    Prepare p;
    // "5." also stands in a red reference, at the end of "12.5.", in running text and inside the
    // heading "4.5."; only the last heading has it at the start of a paragraph.
    p.ecrireManuel(QStringLiteral("ntorvnax.rtf"),
                   titre("SOMMAIRE ") + corps("Voir {\\cf2 5.} plus loin.") + titre("4. Avant") +
                       corps("Version 12.5. du texte, puis 5. dans le texte.") +
                       titre("4.5. Faux") + titre("5. Le bon chapitre") + corps("fin"));
    // "saisie" searches "8.": absent, the manual stays at its start.
    auto *d = ouvrir(QStringLiteral("champs"));
    d->rechrubrique(QStringLiteral("5."));
    EXPECT_EQ(ligneCourante(d), QStringLiteral("5. Le bon chapitre"));
    // The caret is still on chapter 5, so a 0 here shows that a failed search goes back to the
    // top.
    d->rechrubrique(QStringLiteral("8."));
    EXPECT_EQ(d->T_doc->SelStart(), 0);
    EXPECT_EQ(d->T_doc->SelLength(), 0);
}

TEST(Doc, RetourApresUnRenvoiRouge) {
    Prepare p;
    p.ecrireManuel(QStringLiteral("ntorvnax.rtf"),
                   titre("SOMMAIRE ") + corps("{\\cf2 3.} Trois") + titre("2. Deux") +
                       corps("Lire le chapitre {\\cf2 3.} ensuite.") + titre("3. Trois") +
                       corps("fin"));
    auto *d = ouvrir(QStringLiteral("contact"));
    EXPECT_FALSE(d->B_retour->isEnabled());
    const QString t = d->T_doc->Text();
    // A click on the red "3." of chapter 2's text.
    d->T_doc->setSelStart(static_cast<int>(t.indexOf(QStringLiteral("3. ensuite"))) + 1);
    d->T_doc_Click();
    EXPECT_EQ(ligneCourante(d), QStringLiteral("3. Trois"));
    EXPECT_TRUE(d->B_retour->isEnabled());
    // The return point is the chapter holding the click, not the click's own position, so RETOUR
    // lands on the heading "2. Deux". One use empties it and disables the button.
    EXPECT_EQ(d->titreRetour(), QStringLiteral("2."));
    d->B_retour_Click();
    EXPECT_EQ(ligneCourante(d), QStringLiteral("2. Deux"));
    EXPECT_FALSE(d->B_retour->isEnabled());

    // From the contents page RETOUR stays as it was.
    d->T_doc->setSelStart(static_cast<int>(t.indexOf(QStringLiteral("3. Trois"))));
    // indexOf gives the first "3. Trois", which is the contents line, so this click starts before
    // any numbered chapter.
    d->T_doc_Click();
    EXPECT_EQ(ligneCourante(d), QStringLiteral("3. Trois"));
    EXPECT_FALSE(d->B_retour->isEnabled());

    // A click on black text does nothing; SOMMAIRE and DEBUT move.
    d->T_doc->setSelStart(static_cast<int>(t.indexOf(QStringLiteral("ensuite"))));
    d->T_doc_Click();
    EXPECT_EQ(d->T_doc->SelStart(), static_cast<int>(t.indexOf(QStringLiteral("ensuite"))));
    d->B_sommaire_Click();
    EXPECT_EQ(ligneCourante(d), QStringLiteral("SOMMAIRE "));
    // The contents heading is the first line here: SOMMAIRE leaves the caret at 1, DEBUT at 0.
    d->B_debut_Click();
    EXPECT_EQ(d->T_doc->SelStart(), 0);
}

TEST(Doc, ManuelAbsentDonneUnMessageEtLaFenetreResteUtilisable) {
    Prepare p;
    dialogues::script().boite(QStringLiteral("DOCUMENTATION INTROUVABLE"),
                              QStringLiteral("ntorvnax.rtf"), vbOK);
    auto *d = ouvrir(QStringLiteral("config"));
    EXPECT_TRUE(d->manuel().isEmpty());
    EXPECT_TRUE(d->T_doc->Text().isEmpty());
    // With no manual loaded the text is empty, and these handlers must cope with finding nothing.
    d->B_sommaire_Click();
    d->B_debut_Click();
    d->T_doc_Click();
    EXPECT_TRUE(d->estChargee());
    // Once the manual is there, the next key loads it.
    p.installer(QStringLiteral("ntorvnax.rtf"));
    formes::forme(QStringLiteral("CONTACT"))->Show(); // the user was elsewhere
    liaisons.rubrique = QStringLiteral("accueil");
    d->Show();
    EXPECT_EQ(d->manuel(), QStringLiteral("ntorvnax.rtf"));
    EXPECT_TRUE(ligneCourante(d).startsWith(QStringLiteral("12.3 ")));
}

TEST(Doc, ReactivationGardeLaPageEtFermetureApresScanner) {
    Prepare p;
    p.installer(QStringLiteral("ntorvnax.rtf"));
    auto *d = ouvrir(QStringLiteral("scanner"));
    d->B_debut_Click();
    formes::forme(QStringLiteral("CONTACT"))->Show();
    d->Show(); // same key: the reader's page stays
    // A new search for the key would have put the caret just after the start of a heading, not at
    // 0.
    EXPECT_EQ(d->T_doc->SelStart(), 0);
    d->B_fin_Click();
    EXPECT_TRUE(liaisons.retourdoc);
}

TEST(Doc, EcranDe800PixelsBoutonsDe2075Twips) {
    Prepare p;
    p.installer(QStringLiteral("ntorvnax.rtf"));
    // Set after Prepare, which resets the shared state, and before the window opens and lays out
    // its buttons. 12000 twips over 800 pixels make 15 twips a pixel.
    ecran.largecran = 800;
    ecran.hautecran = 600;
    ecran.largtwips = 12000;
    ecran.hauttwips = 9000;
    auto *d = ouvrir(QStringLiteral("depart"));
    // 2075 / 15 = 138.3, so 138 pixels, or 2070 twips. The x of B_fin is 3 x 2075 = 6225, exactly
    // 415 pixels: positions come from the unrounded width, which would otherwise give 6210.
    EXPECT_EQ(Fenetre::twips(d->B_retour->width()), 2070); // 2075 twips rounded to pixels
    EXPECT_EQ(Fenetre::twips(d->B_fin->x()), 6225);
}
