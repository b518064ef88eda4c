/*
 * Shows a manual in a rich-text box and lets the reader move through it by chapter. The caller's
 * key in `liaisons.rubrique` drives it twice: on load it sets the window's place and size around
 * the calling window, on activation it picks the manual and the chapter to go to. Loading fills
 * the box, then indexes its text and positions; every search and colour test reads that index, so
 * it must be rebuilt whenever the box's content changes. Headings and cross-references are told
 * apart from body text by colour alone, and following a reference first records the chapter being
 * left so that the reader can go back.
 */
#include "start/doc.h"

#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace album::start {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QColor BleuTitre(0, 0, 128);
// Both colours are compared exactly with the text's own, so a slightly different shade counts as
// body text.
const QColor RougeRenvoi(255, 0, 0);
// Designed size of the window, and the height of the calling windows' buttons when the
// calling window is not loaded (its buttons all share one height).
constexpr int LargeurConcue = 11010;
constexpr int HauteurConcue = 8400;
constexpr int HauteurBouton = 495;
// Occurrences of a heading examined before the search gives up.
constexpr int OccurrencesMax = 100;

// ASCII digits only: QChar::isDigit would also accept the digits of other scripts.
bool chiffre(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Height in twips of a control of a loaded window (the first push button when `controle` is
// empty), or of the window itself; `defaut` when the window is not loaded.
int hauteur(const QString &fenetre, const QString &controle, int defaut) {
    if (!formes::chargee(fenetre))
        return defaut;
    Fenetre *f = formes::forme(fenetre);
    if (controle == QLatin1String("*"))
        return f->Height();
    QWidget *w = controle.isEmpty() ? static_cast<QWidget *>(f->findChild<QPushButton *>())
                                    : f->findChild<QWidget *>(controle);
    // A control that is not found gives `defaut` too. Widget heights are in pixels and need
    // converting, whereas Height() above is already in twips.
    return w ? Fenetre::twips(w->height()) : defaut;
}

} // namespace

DOC::DOC() : Fenetre(QStringLiteral("DOC")) {
    setCaption(QStringLiteral("DOCUMENTATION"));
    T_doc = creer<TexteRiche>(QStringLiteral("T_doc"), 0, 0, 10900, 7400);
    T_doc->setLocked(true);
    Fenetre::etiqueter(T_doc, QStringLiteral("DOCUMENTATION"));
    const auto bouton = [this](const QString &nom, const QString &texte, int gauche) {
        auto *b = creer<QPushButton>(nom, gauche, 7500, 2715, HauteurBouton);
        b->setText(texte);
        return b;
    };
    B_debut = bouton(QStringLiteral("B_debut"), QStringLiteral("DEBUT"), 0);
    B_sommaire = bouton(QStringLiteral("B_sommaire"), QStringLiteral("SOMMAIRE"), 2715);
    B_retour = bouton(QStringLiteral("B_retour"), QStringLiteral("RETOUR"), 5430);
    B_fin = bouton(QStringLiteral("B_fin"), QStringLiteral("QUITTER"), 8145);
    connect(B_debut, &QPushButton::clicked, this, &DOC::B_debut_Click);
    connect(B_sommaire, &QPushButton::clicked, this, &DOC::B_sommaire_Click);
    connect(B_retour, &QPushButton::clicked, this, &DOC::B_retour_Click);
    connect(B_fin, &QPushButton::clicked, this, &DOC::B_fin_Click);
    connect(T_doc, &TexteRiche::Click, this, &DOC::T_doc_Click);
    Move(0, 0, LargeurConcue, HauteurConcue);
}

void DOC::Form_Load() {
    // There is no chapter to return to yet: `titreretour_` is empty, and searching for it would
    // only go to the start of the manual.
    B_retour->setEnabled(false);
    placer();
}

// Top left of the screen, as high as the calling window leaves free.
void DOC::placer() {
    const QString &cle = liaisons.rubrique;
    const int ecranH = ecran.hauttwips > 0 ? ecran.hauttwips : HauteurConcue;
    // Height left above or below one row of the caller's buttons: with a screen of 11520 twips and
    // buttons of 495, the result is 11025.
    const auto moinsBouton = [&](const char *fenetre, const char *controle = "") {
        return ecranH -
               hauteur(QString::fromLatin1(fenetre), QString::fromLatin1(controle), HauteurBouton);
    };
    int haut = 0;
    int h = HauteurConcue;
    if (cle == QLatin1String("selection"))
        h = moinsBouton("PHOTO");
    else if (cle == QLatin1String("saisie") || cle == QLatin1String("config"))
        h = moinsBouton("SAISIE", "B_finsaisie");
    else if (cle == QLatin1String("impression"))
        h = moinsBouton("IMPRIM");
    else if (cle == QLatin1String("scanner"))
        h = moinsBouton("SCANNER");
    else if (cle == QLatin1String("person") || cle == QStringLiteral("identité") ||
             cle == QLatin1String("voix"))
        h = moinsBouton("PERSON");
    else if (cle == QLatin1String("structure"))
        h = moinsBouton("Struct");
    else if (cle == QLatin1String("affichage") || cle == QLatin1String("textphot"))
        h = ecranH - hauteur(QStringLiteral("CONTROLES"), QStringLiteral("*"), 0);
    else if (cle == QLatin1String("textcom"))
        h = hauteur(QStringLiteral("Textcom"), QStringLiteral("*"), HauteurConcue + HauteurBouton) -
            hauteur(QStringLiteral("Textcom"), {}, HauteurBouton);
    else if (cle == QLatin1String("recup")) {
        // The manual goes under the Transfert window: its top is that window's height and it takes
        // the rest of the screen. When Transfert is not loaded, `haut` is 0 and the whole height
        // is used.
        haut = hauteur(QStringLiteral("Transfert"), QStringLiteral("*"), 0);
        h = ecranH - haut;
    } else if (cle == QLatin1String("champs"))
        h = formes::chargee(QStringLiteral("CHAMPS"))
                ? formes::forme(QStringLiteral("CHAMPS"))->Top()
                : h;
    else if (cle == QLatin1String("gravure"))
        h = hauteur(QStringLiteral("GRAVURE"), QStringLiteral("*"), h);
    else if (cle == QLatin1String("jaquette"))
        h = ecranH - hauteur(QStringLiteral("JAQUETTE"), QStringLiteral("QFrame"), 0);
    else if (cle == QLatin1String("envoi"))
        h = hauteur(QStringLiteral("ENVOI"), QStringLiteral("*"), h);
    else if (cle == QLatin1String("docvisu") || cle == QLatin1String("depart") ||
             cle == QLatin1String("accueil"))
        h = ecranH;
    // The limit is 2 * 495 + 390 = 1380 twips: the button row, a text box just as high, and the
    // room placerControles() keeps for the title bar and borders.
    if (h < 2 * HauteurBouton + 390) // a caller taller than the screen leaves the designed size
        h = HauteurConcue;

    Move(0, haut, ecran.largecran == 800 ? 8340 : LargeurConcue, h);
    placerControles();
}

void DOC::placerControles() {
    const bool etroit = ecran.largecran == 800;
    const int largeurTexte = etroit ? 8240 : 10900;
    const int largeurBouton = etroit ? 2075 : 2715;
    // The smaller value wins so that the button row stays inside the client area. With a height of
    // 8400 and `corrhaut` at 0, the first gives 7515; if the client area is only 7900 high, the
    // second gives 7405 and is used.
    const int hautBoutons =
        std::min(Height() - HauteurBouton - 390 - ecran.corrhaut, ScaleHeight() - HauteurBouton);
    int gauche = 0;
    for (QPushButton *b : {B_debut, B_sommaire, B_retour, B_fin}) {
        Fenetre::placer(b, gauche, hautBoutons, largeurBouton, HauteurBouton);
        gauche += largeurBouton;
    }
    Fenetre::placer(T_doc, 0, 0, largeurTexte, std::max(hautBoutons, HauteurBouton));
}

void DOC::resizeEvent(QResizeEvent *e) {
    Fenetre::resizeEvent(e);
    // Until the window is loaded, the layout is left to placer(), which Form_Load calls.
    if (estChargee())
        placerControles();
}

void DOC::Form_Activate() {
    // The manual is loaded again only for a new key: coming back to the window keeps the
    // page the user was reading.
    const QString cle = liaisons.rubrique;
    if (!premiereActivation_ && cle == rubriqueChargee_)
        return;
    // The key is stored before loading, so a manual that fails to load is not tried again at each
    // activation. The error message box can itself cause a new activation when it closes.
    premiereActivation_ = false;
    rubriqueChargee_ = cle;
    const ChoixDoc choix =
        paramedition().choixDoc(cle, albumcourant.albumstock, albumcourant.visuactive);
    if (!charger(choix.manuel))
        return;
    if (cle == QLatin1String("config")) {
        if (formes::chargee(QStringLiteral("Config")))
            formes::forme(QStringLiteral("Config"))->Move(0, 0);
        // The manual starts 4360 twips from the left, leaving Config visible in the corner; on a
        // screen 800 pixels wide it stays at the left edge.
        Move(ecran.largecran == 800 ? 0 : 4360, 0);
    }
    // No chapter is searched for this key: the text stays at the start, where charger() put it.
    if (cle == QLatin1String("depart"))
        Move(0, 0);
    else if (!choix.chapitre.isEmpty())
        rechrubrique(choix.chapitre);
}

bool DOC::charger(const QString &manuel) {
    manuel_.clear();
    const QString chemin = fichiers::joindre(albumcourant.repapp, manuel);
    try {
        // An empty name would join into the folder's own path, so it is turned into the same error
        // as a missing file.
        if (manuel.isEmpty())
            throw Erreur(TypeErreur::FichierIntrouvable);
        T_doc->LoadFile(chemin);
    } catch (const Erreur &e) {
        qCWarning(lc) << "manuel illisible:" << chemin << e.description();
        // The box is emptied and indexed again, so that searches and clicks find nothing instead
        // of using the positions of the previous manual.
        T_doc->setText({});
        indexer();
        MsgBox(
            QStringLiteral("Le manuel ") + (manuel.isEmpty() ? QStringLiteral("demandé") : manuel) +
                QStringLiteral(" est introuvable ou illisible dans le dossier du programme.") +
                QLatin1Char('\r') + QStringLiteral("Réinstallez le programme pour le retrouver."),
            vbExclamation, QStringLiteral("DOCUMENTATION INTROUVABLE"));
        return false;
    }
    manuel_ = manuel;
    indexer();
    T_doc->setSelStart(0);
    return true;
}

// Maps box positions, where a paragraph end counts as two characters (CR LF), to document
// positions, where it counts as one. For "A\r\nB" the table is 0, 1, 1, 2, then 3 for the end of
// the text; that extra entry also keeps back() valid when the text is empty.
void DOC::indexer() {
    texte_ = T_doc->Text();
    document_.assign(static_cast<size_t>(texte_.size()) + 1, 0);
    int doc = 0;
    for (int i = 0; i < texte_.size(); ++i) {
        document_[static_cast<size_t>(i)] = doc;
        if (!(texte_[i] == u'\r' && i + 1 < texte_.size() && texte_[i + 1] == u'\n'))
            ++doc;
    }
    document_.back() = doc;
}

QColor DOC::couleur(int position) const {
    // The invalid colour returned here equals neither blue nor red, so callers may test position
    // -1 or the end of the text without a check of their own.
    if (position < 0 || position >= texte_.size())
        return {};
    QTextCursor c(T_doc->document());
    const int d = document_[static_cast<size_t>(position)];
    c.setPosition(d);
    // charFormat() describes the character before the cursor, so the cursor must stand just after
    // the wanted one. characterCount() - 1 is the last position a cursor may take.
    c.setPosition(std::min(d + 1, T_doc->document()->characterCount() - 1),
                  QTextCursor::KeepAnchor);
    return c.charFormat().foreground().color();
}

bool DOC::estTitre(int position) const {
    return couleur(position) == BleuTitre;
}
bool DOC::estRenvoi(int position) const {
    return couleur(position) == RougeRenvoi;
}

void DOC::rechrubrique(const QString &titre) {
    longtitre_ = static_cast<int>(titre.size());
    int curseur = 0;
    for (int occurrences = 0; curseur < texte_.size() && occurrences < OccurrencesMax;
         ++occurrences) {
        // From the start of the text, then just past each occurrence refused: a heading at
        // the very start, or right after a refused one, is not stepped over.
        const int p = static_cast<int>(texte_.indexOf(titre, curseur, Qt::CaseInsensitive));
        // An empty title would match at every position; stopping here sends the reader to the
        // start of the manual.
        if (p < 0 || longtitre_ == 0)
            break;
        carprec_ = p > 0 ? QString(texte_[p - 1]) : QString();
        // `curseur` serves twice: it is the second character of the occurrence, whose colour is
        // tested and where the caret goes, and the point where the next search resumes.
        curseur = p + 1;
        // "5." inside "12.5." is preceded by a dot; a number quoted in body text is not blue.
        if (carprec_ != QLatin1String(".") && estTitre(curseur)) {
            T_doc->setSelStart(texte_.size() > 0 ? static_cast<int>(texte_.size()) : 0);
            T_doc->setSelStart(curseur); // scrolled from below: the heading shows near the top
            T_doc->setSelLength(1);
            return;
        }
    }
    T_doc->setSelStart(0);
}

// Goes back to the nearest digit, then back over digits and dots. In "6.3 Photos", from the "P" at
// 4, it stops on the "3" at 2, then returns 0. The first line brings a caret at the end of the
// text back onto its last character.
int DOC::debutNumero(int position) const {
    int i = std::min(position, static_cast<int>(texte_.size()) - 1);
    while (i >= 0 && !chiffre(texte_[i]))
        --i;
    if (i < 0)
        return -1;
    while (i >= 0 && (chiffre(texte_[i]) || texte_[i] == u'.'))
        --i;
    return i + 1;
}

// A closing dot is kept: "5. Photos" gives "5.", the form in which the heading is searched. The
// no-break space ends a number as the plain one does.
QString DOC::numeroDepuis(int debut) const {
    int fin = debut;
    while (fin < texte_.size() && texte_[fin] != u' ' && texte_[fin] != QChar(0xa0) &&
           texte_[fin] != u'\r' && texte_[fin] != u'\n')
        ++fin;
    return texte_.mid(debut, fin - debut);
}

// Walks back from the caret to the nearest blue character, normally the end of the current
// chapter's heading, and reads the number from there. When no heading or number is found, the
// earlier return heading and the button's state are left alone.
void DOC::rechexrub() {
    int i = std::min(T_doc->SelStart(), static_cast<int>(texte_.size()) - 1);
    while (i >= 0 && !estTitre(i))
        --i;
    // The contents heading ends with a blue space, so the eight characters before that space spell
    // its name.
    if (i < 0 || texte_.mid(std::max(0, i - 8), 8) == QLatin1String("SOMMAIRE"))
        return;
    const int debut = debutNumero(i);
    if (debut < 0)
        return;
    titreretour_ = numeroDepuis(debut);
    B_retour->setEnabled(true);
}

void DOC::T_doc_Click() {
    int p = T_doc->SelStart();
    // A click just behind the last character of a reference puts the caret after it; the character
    // before is then tried.
    if (!estRenvoi(p) && estRenvoi(p - 1))
        --p;
    if (!estRenvoi(p))
        return;
    const int debut = debutNumero(p);
    if (debut < 0) // nothing readable around the click: the text stays where it is
        return;
    const QString numero = numeroDepuis(debut);
    if (numero.isEmpty())
        return;
    // rechexrub() starts from the caret, so it must run before rechrubrique() moves the caret to
    // the target chapter.
    T_doc->setSelStart(p);
    rechexrub();
    rechrubrique(numero);
}

void DOC::B_debut_Click() {
    T_doc->setSelStart(0);
}

void DOC::B_sommaire_Click() {
    rechrubrique(QStringLiteral("SOMMAIRE"));
}

// Only one step back is kept: the button is disabled until another reference is followed from a
// numbered chapter.
void DOC::B_retour_Click() {
    rechrubrique(titreretour_);
    B_retour->setEnabled(false);
}

void DOC::B_fin_Click() {
    Unload();
}

void DOC::Form_Unload(int &cancel) {
    (void)cancel;
    // The key tested is the one in `liaisons` at closing time, which may differ from the key the
    // manual was loaded for.
    if (liaisons.rubrique == QLatin1String("scanner"))
        liaisons.retourdoc = true;
    if (liaisons.rubrique == QLatin1String("affichage") &&
        formes::chargee(QStringLiteral("AFFICH")))
        formes::forme(QStringLiteral("AFFICH"))->Refresh();
}

} // namespace album::start
