// The checks of an addition and of a cell, through OK as the user presses it.
#include "monde_person.h"

namespace album::test {
namespace {

// Types an addition, presses OK and checks which message comes up, in which order, and what is
// left in the table. Expected boxes are queued in the script before each click, with the answer
// the user would give. A refused addition stays in the Ajouter mode with its text, and several
// tests rely on this to correct one box and press OK again. The column sizes named in the messages
// come from the table, so the short table has to be made before the window opens.
class Controles : public MondePerson {
protected:
    // The register made again with a short `prenom` (12) beside `personnage` (15) and `nom` (10).
    void tableCourte() {
        dao::Database db(BaseP);
        db.Execute(QStringLiteral("DROP TABLE personnages"));
        // Three different sizes make the maximum in a message show which column was measured.
        // Since prenom is shorter than personnage, a name of 13 letters fits the first column but
        // overflows the other, which is filled from it.
        db.Execute(QStringLiteral(
            "CREATE TABLE personnages (compteur COUNTER, personnage TEXT(15), nom TEXT(10), "
            "prenom TEXT(12), naissance SHORT, deces SHORT, parents TEXT(255), "
            "conjoints TEXT(255), enfants TEXT(255), fratrie TEXT(255), photo TEXT(50), "
            "voix TEXT(50))"));
    }
};

struct CasAjout {
    const char *cle;
    const char *nom;
    const char *naissance;
    const char *deces;
    const char *message; // nullptr: accepted
};

TEST_F(Controles, AddChecksInTheirOrderWithTheirTexts) {
    tableCourte();
    // Each row breaks one rule. The names have 16, 13 and 11 letters against limits of 15, 12 and
    // 10. "85" and "198" are too short to be years, while "abcd" has four characters but no digits
    // and so gets the longer text that mentions 0.
    const CasAjout cas[] = {
        {" ", "Dupont", "0", "0", "Manque personnage"},
        {"", "Dupont", "0", "0", "Manque personnage"},
        {"Jean", "  ", "0", "0", "Manque nom de famille"},
        {"Jean", "Dupont", " ", "0", "Manque année naissance"},
        {"Jean", "Dupont", "0", " ", "Manque année décès"},
        {"Jean,Paul", "Dupont", "0", "0", "Nom de personnage incorrect (pas de virgule)"},
        {"Abcdefghijklmnop", "Dupont", "0", "0",
         "Nom de personnage trop long(max:15 caractères)\rUtiliser MODIFIER CHAMPS BASE DE "
         "DONNEES"},
        {"Abcdefghijklm", "Dupont", "0", "0",
         "Prénom trop long(max:12 caractères)\rcar par défaut le prénom est le nom du "
         "personnage\rUtiliser MODIFIER CHAMPS BASE DE DONNEES"},
        {"Jean", "Abcdefghijk", "0", "0",
         "Nom de famille trop long(max:10 caractères)\rUtiliser MODIFIER CHAMPS BASE DE "
         "DONNEES"},
        {"Jean", "Dupont", "85", "0", "Une date doit comporter 4 chiffres;Ex:1985"},
        {"Jean", "Dupont", "0", "198", "Une date doit comporter 4 chiffres;Ex:1985"},
        {"Jean", "Dupont", "1990", "1980", "Décès avant naissance !!"},
        {"Jean", "Dupont", "abcd", "0",
         "Une date doit comporter 4 chiffres(ou le chiffre 0);Ex:1985"},
    };
    ouvrir();
    for (const CasAjout &c : cas) {
        SCOPED_TRACE(c.message);
        // The same window serves all the cases, so choosing the mode again starts each one afresh
        // after the previous refusal.
        mode(QStringLiteral("Ajouter"));
        saisir(QString::fromUtf8(c.cle), QString::fromUtf8(c.nom), QString::fromUtf8(c.naissance),
               QString::fromUtf8(c.deces));
        script().boite(QStringLiteral("ERREUR PERSONNAGES"), QString::fromUtf8(c.message), vbOK, {},
                       vbExclamation);
        // The script's count runs on from case to case, so it is read just before the click; a
        // refusal beeps exactly once.
        const int bips = script().bips();
        cliquer(fenetre->B_okperson);
        // Other tests queue only the beginning of a long message, so the complete text is compared
        // here separately.
        EXPECT_EQ(script().boites().back().texte, QString::fromUtf8(c.message));
        EXPECT_EQ(script().bips(), bips + 1);
        EXPECT_TRUE(cles().isEmpty());
        // The boxes keep what was typed and the mode stays.
        EXPECT_EQ(fenetre->mode(), QStringLiteral("Ajouter"));
        EXPECT_EQ(fenetre->T_ajout[0]->text(), QString::fromUtf8(c.cle));
        EXPECT_TRUE(fenetre->T_ajout[0]->isVisible());
    }
    // What passes: exactly the sizes, equal years, a death year 0.
    struct Bon {
        const char *cle, *nom, *n, *d;
    };
    // 12 and 10 letters fill prenom and nom exactly. A death year of 0 after 1980 and a birth year
    // of 0 before 1970 both pass, because 0 means no year and is left out of the order check. None
    // of the names contains another, so no question comes up.
    for (const Bon &b : {Bon{"Abcdefghijkl", "Abcdefghij", "1980", "1980"},
                         Bon{"Zoé", "Martin", "1980", "0"}, Bon{"Yann", "Martin", "0", "1970"}}) {
        mode(QStringLiteral("Ajouter"));
        saisir(QString::fromUtf8(b.cle), QString::fromUtf8(b.nom), QString::fromUtf8(b.n),
               QString::fromUtf8(b.d));
        cliquer(fenetre->B_okperson);
        EXPECT_FALSE(ligne(QString::fromUtf8(b.cle)).isEmpty()) << b.cle;
    }
}

TEST_F(Controles, PersonnageOfExactlyItsSizePassesOneMoreFails) {
    ouvrir();
    const int n = 50; // the template's size, read by the window from the table
    mode(QStringLiteral("Ajouter"));
    // 51 characters against a limit of 50.
    saisir(QString(n + 1, QLatin1Char('a')), QStringLiteral("Dupont"));
    erreur(QStringLiteral("Nom de personnage trop long(max:50 caractères)"));
    cliquer(fenetre->B_okperson);
    EXPECT_TRUE(cles().isEmpty());
    // Only the name is typed again; the surname is still in its box from the refused attempt.
    taper(fenetre->T_ajout[0], QString(n, QLatin1Char('a')));
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(cles(), QStringList{QString(n, QLatin1Char('a'))});
}

TEST_F(Controles, IncludedNamesAskInBothFormsAndUsedNameIsRefused) {
    ajouter({"Jean-Pierre"});
    ouvrir();
    // Jean inside Jean-Pierre: the typed name first.
    mode(QStringLiteral("Ajouter"));
    // The contained name is quoted first whichever of the two is stored. Here the typed Jean lies
    // inside the stored Jean-Pierre, and further down the stored Jean lies inside the typed
    // Jean-Paul.
    saisir(QStringLiteral("Jean"), QStringLiteral("Dupont"));
    script().boite(QStringLiteral("NOM DE PERSONNAGE INCLUS"),
                   QStringLiteral("Le nom Jean est inclus dans Jean-Pierre.\rDans l'Album Photos,"
                                  "les recherches sur ce personnage seront moins rapides.\rPour "
                                  "cette raison,un nom de personnage inclus est déconseillé,mais "
                                  "autorisé.\rContinuer ?"),
                   vbYes, {}, vbYesNo | vbQuestion);
    const int bips = script().bips();
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(script().bips(), bips); // the question does not beep
    // Yes lets the addition go through, which also puts Jean in the table for the next step.
    EXPECT_FALSE(ligne(QStringLiteral("Jean")).isEmpty());

    // Jean-Paul when Jean is stored: the stored name first; No stops without another box.
    mode(QStringLiteral("Ajouter"));
    saisir(QStringLiteral("Jean-Paul"), QStringLiteral("Dupont"));
    script().boite(QStringLiteral("NOM DE PERSONNAGE INCLUS"),
                   QStringLiteral("Le nom Jean est inclus dans Jean-Paul."), vbNo);
    cliquer(fenetre->B_okperson);
    EXPECT_TRUE(ligne(QStringLiteral("Jean-Paul")).isEmpty());
    EXPECT_EQ(fenetre->mode(), QStringLiteral("Ajouter"));

    // The same name in other case, typed with blanks: refused, shown as typed.
    taper(fenetre->T_ajout[0], QStringLiteral(" JEAN "));
    // The comparison ignores case and outer blanks, so " JEAN " meets the stored Jean. The message
    // quotes the raw text, hence the two blanks on each side of the name.
    erreur(QStringLiteral("le nom  JEAN  est déjà utilisé.\rVoir doc."));
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(cles().size(), 2);
}

TEST_F(Controles, JosWithJoAndJosStoredAsksAboutJoThenIsRefused) {
    ajouter({"Jos", "Jo"});
    ouvrir();
    mode(QStringLiteral("Ajouter"));
    // Jos is stored ahead of Jo, yet the question about Jo comes before the refusal. Answering Yes
    // therefore does not get round the check for a name already in use.
    saisir(QStringLiteral("Jos"), QStringLiteral("Dupont"));
    script().boite(QStringLiteral("NOM DE PERSONNAGE INCLUS"),
                   QStringLiteral("Le nom Jo est inclus dans Jos."), vbYes);
    erreur(QStringLiteral("le nom Jos est déjà utilisé."));
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(cles().size(), 2);

    script().boite(QStringLiteral("NOM DE PERSONNAGE INCLUS"),
                   QStringLiteral("Le nom Jo est inclus dans Jos."), vbNo);
    cliquer(fenetre->B_okperson);
    // Question and refusal from the first click, then the question alone: No ends the second
    // attempt before the duplicate is reported.
    EXPECT_EQ(script().titres().size(), 3);
}

} // namespace
} // namespace album::test
