/*
 * Calibrates the printer margins in a cycle of print, measure and correct. B_imprim_Click draws
 * the square with the offsets in `calimp` and keeps a copy of them in `deltahimprime` and
 * `deltavimprime`; only then do the measure boxes open. B_correct_Click adds the measured error to
 * that copy, puts the result in `calimp` and has ecrireini store it, after which the boxes close
 * until the next print. B_init_Click zeroes both offsets through the same writer. Form_Load keeps
 * the printer's orientation and paper in `margimp`, and Form_Unload gives them back from there.
 */
#include "output/ajust.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/dialoguecommun/imprimante.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/calimp.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/margimp.h"
#include "shared/paramedition.h"
#include "start/configfich.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>

namespace album::output {

namespace {

// 20 mm x 56.7 twips per mm = 1134, the same factor as in nouveldecalage.
constexpr int Carre = 1134; // 20 mm: the square's side and its nominal margins, twips
const QChar CR = QLatin1Char('\r');

} // namespace

// Exactly four characters pass: "05.0" gives 5 and "-1.5" gives -1.5, while "5.0", "21,5" and
// "00.0" are refused. `valeur` is written only on success, so a caller's variable keeps its value
// after a refusal.
bool mesurevalide(const QString &texte, double *valeur) {
    static const QRegularExpression forme(QStringLiteral("^[-+0-9][0-9]\\.[0-9]$"));
    if (!forme.match(texte).hasMatch())
        return false;
    const double v = vb::Val(texte);
    if (v == 0)
        return false;
    if (valeur)
        *valeur = v;
    return true;
}

// A margin measured too wide gives a negative correction. The floor goes towards minus infinity:
// 21.5 mm gives floor(-1.5 x 56.7) = floor(-85.05) = -86, and 18.0 mm gives floor(113.4) = 113.
double nouveldecalage(double imprime, double mesure) {
    return imprime + std::floor((20 - mesure) * 56.7);
}

Ajust::Ajust(QWidget *parent) : Fenetre(QStringLiteral("AJUST"), parent) {
    setCaption(QStringLiteral("AJUSTEMENT DES MARGES"));
    auto etiquette = [this](const char *nom, const QString &texte, int l, int t, int w, int h) {
        auto *e = creer<QLabel>(QString::fromLatin1(nom), l, t, w, h);
        e->setText(texte);
        return e;
    };
    auto bouton = [this](const char *nom, const char *texte, int l) {
        auto *b = creer<QPushButton>(QString::fromLatin1(nom), l, 3720, 1260, 420);
        b->setText(QString::fromLatin1(texte));
        return b;
    };
    E_message = etiquette("E_message", {}, 120, 120, 6780, 2040);
    E_message->setWordWrap(true);
    E_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    E_message->setFrameShape(QFrame::Box);
    E_margeH = etiquette("E_margeH", {}, 120, 2280, 3300, 285);
    E_margeV = etiquette("E_margeV", {}, 3600, 2280, 3300, 285);
    auto *lh =
        etiquette("E_mesureH", QStringLiteral("Marge gauche mesurée en mm:"), 120, 2700, 3300, 285);
    auto *lv =
        etiquette("E_mesureV", QStringLiteral("Marge haute mesurée en mm:"), 3600, 2700, 3300, 285);
    // The starting texts "xx.x" and "yy.y" have the numeric value 0, so T_mesure_Change keeps
    // CORRIGER disabled until both are replaced.
    T_mesureH = creer<QLineEdit>(QStringLiteral("T_mesureH"), 120, 3000, 1200, 315);
    T_mesureH->setText(QStringLiteral("xx.x"));
    etiqueter(T_mesureH, lh);
    T_mesureV = creer<QLineEdit>(QStringLiteral("T_mesureV"), 3600, 3000, 1200, 315);
    T_mesureV->setText(QStringLiteral("yy.y"));
    etiqueter(T_mesureV, lv);
    B_imprim = bouton("B_imprim", "IMPRIMER", 120);
    B_correct = bouton("B_correct", "CORRIGER", 1500);
    B_init = bouton("B_init", "INIT", 2880);
    B_doc = bouton("B_doc", "DOC", 4260);
    B_finajust = bouton("B_finajust", "QUITTER", 5640);
    // Measuring makes sense only once a square is on paper, so the boxes and CORRIGER start
    // closed; B_imprim_Click opens them.
    saisie(false);
    setFixedSize(pixels(7020), pixels(4260));

    auto relier = [this](QPushButton *b, void (Ajust::*g)()) {
        connect(b, &QPushButton::clicked, this, fin::garde([this, g] { (this->*g)(); }));
    };
    relier(B_imprim, &Ajust::B_imprim_Click);
    relier(B_correct, &Ajust::B_correct_Click);
    relier(B_init, &Ajust::B_init_Click);
    relier(B_finajust, &Ajust::B_finajust_Click);
    relier(B_doc, &Ajust::B_doc_Click);
    for (QLineEdit *t : {T_mesureH, T_mesureV})
        connect(t, &QLineEdit::textChanged, this, fin::garde([this] { T_mesure_Change(); }));
}

Ajust::~Ajust() = default;

// The label shows the lines separated by line feeds, while the accessible description keeps them
// separated by carriage returns.
void Ajust::message(const QStringList &lignes) {
    E_message->setText(lignes.join(CR).replace(CR, QLatin1Char('\n')));
    E_message->setAccessibleDescription(lignes.join(CR));
}

void Ajust::saisie(bool active) {
    B_correct->setEnabled(active);
    T_mesureH->setEnabled(active);
    T_mesureV->setEnabled(active);
}

void Ajust::forcera4() {
    Printer().setOrientation(vbPRORPortrait);
    Printer().setPaperSize(vbPRPSA4);
}

void Ajust::Form_Load() {
    // The window is centred only when the screen size is known; with a width of 0 the subtraction
    // would place it off the screen.
    if (ecran.largtwips > 0)
        Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
    // Opened without the viewer (from the jacket window), the window first takes the viewer
    // INI as the viewer's start does, so that its rewrite keeps the file's own settings.
    if (!albumcourant.visuactive) {
        const QString ini =
            fichiers::joindre(albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp,
                              paramedition().inialbum);
        if (fichiers::existeFichier(ini)) {
            try {
                const QStringList lignes = fichiers::lireLignes(ini);
                // The fourth line is taken as the drive line only in an edition whose INI has 25
                // lines, and the size test keeps index 3 in range for a shorter file.
                if (paramedition().lignesinialbum == 25 && lignes.size() > 3)
                    lecteurini = lignes[3];
            } catch (const Erreur &) {
                // An unreadable viewer settings file: the drive line stays empty, as for a file
                // absent.
            }
            const start::CorrectionsLues lues = start::lectinialb();
            // An offset the INI does not give leaves the one already in memory.
            calimp.deltah = lues.deltah.value_or(calimp.deltah);
            calimp.deltav = lues.deltav.value_or(calimp.deltav);
        }
    }
    deltahimprime = calimp.deltah;
    deltavimprime = calimp.deltav;
    // The printer's own settings must be read before forcera4, otherwise Form_Unload would give
    // back A4 portrait instead of what the user had.
    margimp.imprsauv1 = Printer().Orientation();
    margimp.imprsauv2 = Printer().PaperSize();
    margimp.ajustouvert = true;
    forcera4();
    E_margeH->setText(QStringLiteral("Marge gauche nominale:20 mm"));
    E_margeV->setText(QStringLiteral("Marge haute nominale:20 mm"));
    message({QStringLiteral("Vous allez imprimer un carré de 20 x 20 mm"),
             QStringLiteral("dont les marges nominales gauche et haute sont de 20 mm."),
             QStringLiteral("Positionner une feuille A4 en configuration Portrait."),
             QStringLiteral("Bouton IMPRIMER."),
             QStringLiteral("Mesurer en mm les marges gauche et haute du carré imprimé,puis les "
                            "reporter dans:"),
             QStringLiteral("Marge gauche mesurée et Marge haute mesurée "),
             QStringLiteral("Bouton CORRIGER.")});
}

void Ajust::Form_Unload(int &) {
    // Whichever way the window goes, the printer gets back what it had.
    Printer().setOrientation(margimp.imprsauv1);
    Printer().setPaperSize(margimp.imprsauv2);
    margimp.ajustouvert = false;
}

// Prints the square and opens the measure boxes. The offsets are copied only after EndDoc has
// succeeded: a failed print returns early and leaves the earlier copy and the state of the boxes
// as they were.
void Ajust::B_imprim_Click() {
    imprimante::Imprimante &p = Printer();
    try {
        p.Print(QStringLiteral(" "));
        // `margex` and `margey` come off the nominal 1134 twips before the offset is added. With
        // `margex` at 240 and an offset of -86, x is 1134 - 240 - 86 = 808.
        const int x = (Carre - margimp.margex) + static_cast<int>(calimp.deltah);
        const int y = (Carre - margimp.margey) + static_cast<int>(calimp.deltav);
        p.Rectangle(x, y, Carre, Carre, Qt::black);
        p.EndDoc();
    } catch (const Erreur &e) {
        p.KillDoc();
        MsgBox(QStringLiteral("Le carré n'a pas pu être imprimé.") + CR +
                   (e.detail().isEmpty() ? e.description() : e.detail()),
               vbExclamation, QStringLiteral("IMPRIMANTE"));
        return;
    }
    deltahimprime = calimp.deltah;
    deltavimprime = calimp.deltav;
    saisie(true);
    // saisie(true) has just enabled CORRIGER unconditionally; this call disables it again unless
    // both boxes already hold a value.
    T_mesure_Change();
    message({QStringLiteral("Mesurer en mm les marges gauche et haut du carré imprimé,puis les "
                            "reporter dans:"),
             QStringLiteral("Marge gauche mesurée et Marge haute mesurée "),
             QStringLiteral("Bouton CORRIGER.")});
}

// A looser test than mesurevalide: "5" is enough to enable the button, and the exact format is
// checked at the click, where the user can be told which box is wrong.
void Ajust::T_mesure_Change() {
    B_correct->setEnabled(T_mesureH->isEnabled() && vb::Val(T_mesureH->text()) != 0 &&
                          vb::Val(T_mesureV->text()) != 0);
}

// Stores the offsets of `calimp`. The drive of `albumcourant` is replaced by `lecteurini` just for
// the write and put back on success and on Erreur alike, because the rest of the program shares
// it. On failure it shows its own message, so callers display theirs only when the result is true.
bool Ajust::ecrireini() {
    // Without the viewer the file keeps its own drive letter (the writer takes the album's).
    const QString lecteur = albumcourant.lecteur;
    if (!lecteurini.isEmpty())
        albumcourant.lecteur = lecteurini;
    try {
        start::ecrirecalibration(calimp.deltah, calimp.deltav);
        albumcourant.lecteur = lecteur;
        return true;
    } catch (const Erreur &e) {
        albumcourant.lecteur = lecteur;
        message({QStringLiteral("Les marges n'ont pas pu être sauvegardées dans le fichier ") +
                     paramedition().inialbum + QStringLiteral(":"),
                 e.description(),
                 QStringLiteral("Elles restent en vigueur jusqu'à la fin du programme.")});
        return false;
    }
}

void Ajust::B_correct_Click() {
    forcera4();
    double h = 0, v = 0;
    // Both measures are checked before either offset changes, so a wrong second box does not leave
    // a half-applied correction.
    if (!mesurevalide(T_mesureH->text(), &h)) {
        message({QStringLiteral("Format marge gauche incorrect")});
        return;
    }
    if (!mesurevalide(T_mesureV->text(), &v)) {
        message({QStringLiteral("Format marge haute incorrect")});
        return;
    }
    // The base is the offset of the printed square, since that is what the measure refers to.
    // Printed with 113 and measured at 21.5 mm, the new offset is 113 - 86 = 27.
    calimp.deltah = nouveldecalage(deltahimprime, h);
    calimp.deltav = nouveldecalage(deltavimprime, v);
    if (ecrireini())
        message({QStringLiteral("Les marges ont été corrigées."),
                 QStringLiteral("Les corrections sont sauvegardées jusqu'à la prochaine "
                                "correction,"),
                 QStringLiteral("dans le fichier ") + paramedition().inialbum,
                 QStringLiteral("Vous pouvez vérifier la correction avec IMPRIMER. ")});
    // The sheet measured no longer matches the offsets in force, so a new print is needed before
    // another correction, even when the INI could not be written.
    saisie(false);
}

void Ajust::B_init_Click() {
    calimp.deltah = 0;
    calimp.deltav = 0;
    const bool ecrit = ecrireini();
    forcera4();
    if (ecrit)
        message({QStringLiteral("Les marges ont été reinitialisées."),
                 QStringLiteral("Vous pouvez vérifier la reinitialisation avec IMPRIMER. "),
                 QStringLiteral("La reinitialisation est sauvegardée jusqu'à la prochaine "
                                "correction,"),
                 QStringLiteral("dans le fichier ") + paramedition().inialbum,
                 QStringLiteral("Bouton QUITTER.")});
    // Closing the boxes prevents a measure of the square printed with the old offsets from being
    // added after the reset.
    saisie(false);
}

void Ajust::B_finajust_Click() {
    Unload();
}

void Ajust::B_doc_Click() {
    formes::forme(QStringLiteral("DOC"))->Show();
}

void enregistrerFenetreAjust() {
    formes::enregistrer(QStringLiteral("AJUST"), [] { return new Ajust; });
}

} // namespace album::output
