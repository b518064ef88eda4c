/*
 * Runs the PERSONNAGES window, where the register is shown in a grid and changed through a list of
 * four modes. Choosing a mode goes through L_fonction_Click, which puts the window back in a
 * common state, rereads the table with grillepers and prepares that mode; OK then runs the action
 * of the current mode. An addition or a change leaves its trace in fonctionprec, with
 * compteurajout or with nommodif, colmodif and valeurprec, and ANNULER uses that trace to undo one
 * step. Grid columns, Champs and tabchamps follow one order, on which both display and undo rely.
 */
#include "persons/person.h"

#include "persons/identite.h"
#include "persons/persel.h"
#include "persons/voix.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/classeurs.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace album::persons {

namespace {

// Design sizes of the bottom row, twips.
constexpr int LargeurFonction = 1455, HauteurFonction = 1020;
// Also the left edge of QUITTER in the compact layout, where DOC stands at the far left.
constexpr int LargeurDoc = 1260;
// The buttons touch each other, so these values depend on one another: 1455 + 1260 = 2715 for OK,
// 2715 + 1425 = 4140 for IDENTITE, 4140 + 1950 = 6090 for VOIX and 6090 + 1950 = 8040 for QUITTER.
// OK and ANNULER, 420 each, stack to the 840 of the other buttons.
constexpr int GaucheOk = 2715, LargeurOk = 1425, HauteurOk = 420;
constexpr int GaucheIdent = 4140, GaucheVoix = 6090, LargeurIdent = 1950;
constexpr int GaucheQuitter = 8040, HauteurBouton = 840, HauteurCompacte = 600;
constexpr int MargeBas = 270;
constexpr int LargeurListe = 2505;
constexpr int HauteurBoite = 330;

const QColor FondGrille(192, 255, 192);
const QColor FondSelection(0, 128, 0);
const QColor TexteSelection(255, 255, 255);

// One caption per grid column, 0 to 10. The accents make these UTF-8 strings, hence fromUtf8 where
// they are read.
const char *const Entetes[] = {"Personnage", "Nom",     "Prénom",  "Naiss", "Décés", "Parents",
                               "Conjoints",  "Enfants", "Fratrie", "Ident", "Voix"};
// Fields of columns 1 to 10 in order: column c shows Champs[c - 1], column 0 being the key
// personnage. A change of order here must also be made in Entetes and chargtabchamps.
const char *const Champs[] = {"nom",       "prenom",  "naissance", "deces", "parents",
                              "conjoints", "enfants", "fratrie",   "photo", "voix"};

// Changes the height on screen alone; position and size are read back from the widget, thus in
// whole pixels turned into twips.
void setTop(QWidget *w, int top) {
    Fenetre::placer(w, Fenetre::twips(w->x()), top, Fenetre::twips(w->width()),
                    Fenetre::twips(w->height()));
}
int topT(const QWidget *w) {
    return Fenetre::twips(w->y());
}
int leftT(const QWidget *w) {
    return Fenetre::twips(w->x());
}
int widthT(const QWidget *w) {
    return Fenetre::twips(w->width());
}
int heightT(const QWidget *w) {
    return Fenetre::twips(w->height());
}

// The size given here is provisional: dimensionecran gives each button its place.
QPushButton *bouton(Fenetre *f, const QString &nom, const QString &texte) {
    auto *b = f->creer<QPushButton>(nom, 0, 0, 1000, HauteurBouton);
    b->setText(texte);
    return b;
}

} // namespace

QString aucunPersonnage() {
    return QStringLiteral("Aucun personnage répertorié");
}

Person::Person() : Fenetre(QStringLiteral("PERSON")) {
    setCaption(QStringLiteral("PERSONNAGES"));
    creerControles();
}

void Person::creerControles() {
    G_photo = creer<Grille>(QStringLiteral("G_photo"), 0, 0, 12000, 6000);
    etiqueter(G_photo, QStringLiteral("Personnages"));
    G_photo->setCols(11);
    G_photo->setRows(1);
    G_photo->setFixedRows(1);
    G_photo->setFixedCols(1);
    G_photo->setBackColor(FondGrille);
    G_photo->setBackColorSel(FondSelection);
    G_photo->setForeColorSel(TexteSelection);

    L_fonction =
        creer<QListWidget>(QStringLiteral("L_fonction"), 0, 0, LargeurFonction, HauteurFonction);
    etiqueter(L_fonction, QStringLiteral("Fonction"));
    B_doc = bouton(this, QStringLiteral("B_doc"), QStringLiteral("DOC"));
    B_okperson = bouton(this, QStringLiteral("B_okperson"), QStringLiteral("OK"));
    B_annulperson = bouton(this, QStringLiteral("B_annulperson"), QStringLiteral("ANNULER"));
    B_ident = bouton(this, QStringLiteral("B_ident"), QStringLiteral("IDENTITE"));
    B_voix = bouton(this, QStringLiteral("B_voix"), QStringLiteral("VOIX"));
    B_finperson = bouton(this, QStringLiteral("B_finperson"), QStringLiteral("QUITTER"));

    const char *const legendes[] = {"Personnage", "Nom", "", "Naissance", "Décès"};
    // T_ajout is indexed by grid column. Column 2 has no box, since okAjouter stores the key as
    // first name, so T_ajout[2] is not created and loops over the array must allow for that.
    for (int i : {0, 1, 3, 4}) {
        auto *t = creer<QLineEdit>(QStringLiteral("T_ajout(%1)").arg(i), 0, 0, 1200, HauteurBoite);
        etiqueter(t, QString::fromUtf8(legendes[i]));
        t->hide();
        start::installerfiltrecar(t);
        T_ajout[static_cast<size_t>(i)] = t;
        // textEdited reports typing but not setText, so text set by the program does not widen a
        // column.
        connect(t, &QLineEdit::textEdited, this, [this, t, i] { apresTouche(t, i); });
    }
    T_modif = creer<QLineEdit>(QStringLiteral("T_modif"), 0, 0, 1200, HauteurBoite);
    etiqueter(T_modif, QStringLiteral("Valeur"));
    E_modif = creer<QLineEdit>(QStringLiteral("E_modif"), 0, 0, 1200, HauteurBoite);
    etiqueter(E_modif, QStringLiteral("Liste"));
    for (QLineEdit *t : {T_modif, E_modif}) {
        t->hide();
        start::installerfiltrecar(t);
    }
    // colmodif is read at each keystroke, not at connection time, so the box follows the column
    // being edited.
    connect(T_modif, &QLineEdit::textEdited, this, [this] { apresTouche(T_modif, colmodif); });

    L_personnage = creer<QListWidget>(QStringLiteral("L_personnage"), 0, 0, LargeurListe, 3000);
    etiqueter(L_personnage, QStringLiteral("Personnages"));
    L_personnage->setSelectionMode(QAbstractItemView::MultiSelection);
    L_personnage->setSortingEnabled(true);
    L_personnage->hide();
    L_voix = creer<QListWidget>(QStringLiteral("L_voix"), 0, 0, LargeurListe, 3000);
    L_voix->hide();
    L_ident = creer<ImageControl>(QStringLiteral("L_ident"), 0, 0, 1000, 1000);
    etiqueter(L_ident, QStringLiteral("Photo d'identité"));
    L_ident->hide();

    B_okperson->setEnabled(false);
    B_annulperson->setEnabled(false);

    // This signal also comes from setCurrentRow, so a mode chosen by the code goes through the
    // same handler as one chosen by the user.
    connect(L_fonction, &QListWidget::currentRowChanged, this,
            fin::garde([this] { L_fonction_Click(); }));
    connect(B_okperson, &QPushButton::clicked, this, fin::garde([this] { B_okperson_Click(); }));
    connect(B_annulperson, &QPushButton::clicked, this,
            fin::garde([this] { B_annulperson_Click(); }));
    connect(B_ident, &QPushButton::clicked, this, fin::garde([this] { B_ident_Click(); }));
    connect(B_voix, &QPushButton::clicked, this, fin::garde([this] { B_voix_Click(); }));
    connect(B_doc, &QPushButton::clicked, this, fin::garde([this] { B_doc_Click(); }));
    connect(B_finperson, &QPushButton::clicked, this, fin::garde([this] { B_finperson_Click(); }));
    connect(G_photo, &Grille::Click, this, fin::garde([this] { G_photo_Click(); }));
    connect(G_photo, &Grille::Scroll, this, fin::garde([this] { G_photo_Scroll(); }));
}

// Any one of the three conditions is enough for the reduced layout, in which dimensionecran hides
// the mode list and the editing buttons and leaves DOC and QUITTER.
bool Person::compact() const {
    return liaisons.persontransf || !albumcourant.albumstock || albumcourant.visuactive;
}

// The current album's own path is used when both flags are false; either flag alone leads to the
// base on the storage unit.
QString Person::cheminbd() const {
    // From the recovery window the register is the one being rebuilt on the storage unit.
    if (!albumcourant.albumstock && !liaisons.persontransf)
        return albumcourant.chembd;
    return basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum,
                                 albumcourant.nombd);
}

// Empty when no line is current, in which case neither L_fonction_Click nor OK finds a mode to
// run.
QString Person::mode() const {
    const QListWidgetItem *i = L_fonction->currentItem();
    return i ? i->text() : QString();
}

// Selecting the line that is already current emits no signal, so the handler is then called
// directly; the grid is thus refilled in both cases. An unknown text changes nothing.
void Person::choisirMode(const QString &texte) {
    const auto trouves = L_fonction->findItems(texte, Qt::MatchExactly);
    if (trouves.isEmpty())
        return;
    const int ligne = L_fonction->row(trouves.first());
    if (L_fonction->currentRow() == ligne)
        L_fonction_Click();
    else
        L_fonction->setCurrentRow(ligne);
}

void Person::Form_Load() {
    Move(0, 0, ecran.largtwips, ecran.hauttwips);
    setWindowState(windowState() | Qt::WindowMaximized);
    dimensionecran();
    // Must come after dimensionecran, because it subtracts from the places just given.
    if (ecran.corrhaut != 0)
        correctdim();
    // The base names and tabchamps are set before the first mode is selected below: that selection
    // runs L_fonction_Click at once, which already reads the register.
    D_photos.DatabaseName = cheminbd();
    D_sup.DatabaseName = cheminbd();
    chargtabchamps();
    L_fonction->addItems({QStringLiteral("Voir"), QStringLiteral("Ajouter"),
                          QStringLiteral("Modifier"), QStringLiteral("Supprimer")});
    L_fonction->setCurrentRow(0);
    G_photo->setColWidth(0, 1320);
    G_photo->setColWidth(1, 1200);
    G_photo->setColWidth(2, 1200);
    G_photo->setColWidth(3, 795);
    G_photo->setColWidth(4, 795);
    G_photo->setColWidth(5, 1800);
    G_photo->setColWidth(6, 1800);
    // The nine other columns take 10920 twips. On a screen 28800 twips wide, (28800 - 11190) / 2
    // gives 8805 to each of these two, and 270 twips stay unused. The two small screen widths get
    // a fixed value instead.
    const int large = (ecran.largecran == 800 || ecran.largecran == 1024)
                          ? 4005
                          : vb::CInt((ecran.largtwips - 11190) / 2.0);
    G_photo->setColWidth(7, large);
    G_photo->setColWidth(8, large);
    G_photo->setColWidth(9, 1005);
    G_photo->setColWidth(10, 1005);
    // A square three header rows high, kept 300 twips away from the right edge.
    const int cote = 3 * G_photo->RowHeight(0);
    placer(L_ident, ecran.largtwips - cote - 300, 0, cote, cote);
    L_ident->imggamma(configprog.gamma);
    // The voice window stays loaded and hidden: the grid plays a person's voice through it.
    Fenetre *voix = formes::forme(QStringLiteral("VOIX"));
    if (!voix->estDechargee())
        voix->Hide();
}

// Works upwards from the bottom: with a screen 16200 twips high, the row of buttons starts at
// 16200 - 840 - 270 = 15090, or at 15330 when compact, and the grid takes all the height above it.
void Person::dimensionecran() {
    const bool petit = compact();
    for (QWidget *w : {static_cast<QWidget *>(L_fonction), static_cast<QWidget *>(B_okperson),
                       static_cast<QWidget *>(B_annulperson), static_cast<QWidget *>(B_ident),
                       static_cast<QWidget *>(B_voix)})
        w->setVisible(!petit);
    const int hauteur = petit ? HauteurCompacte : HauteurBouton;
    const int gaucheQuitter = petit ? LargeurDoc : GaucheQuitter;
    const int haut = ecran.hauttwips - hauteur - MargeBas;
    QFont police = B_finperson->font();
    police.setPointSize(petit ? 14 : 24);
    B_finperson->setFont(police);
    // QUITTER stretches to the right edge; the lower bound of 0 avoids a negative width on a
    // narrow screen.
    placer(B_finperson, gaucheQuitter, haut, std::max(0, ecran.largtwips - gaucheQuitter), hauteur);
    placer(B_doc, 0, haut, LargeurDoc, hauteur);
    placer(L_fonction, 0, haut, LargeurFonction, HauteurFonction);
    if (!petit) {
        // Moves DOC from the far left, its compact place, to the right of the mode list.
        placer(B_doc, LargeurFonction, haut, LargeurDoc, HauteurBouton);
        placer(B_okperson, GaucheOk, haut, LargeurOk, HauteurOk);
        placer(B_annulperson, GaucheOk, haut + 420, LargeurOk, HauteurOk);
        placer(B_ident, GaucheIdent, haut, LargeurIdent, HauteurBouton);
        placer(B_voix, GaucheVoix, haut, LargeurIdent, HauteurBouton);
    }
    placer(G_photo, 0, 0, ecran.largtwips, haut);
    // Both lists get the same place, over the right part of the grid, and start hidden.
    placer(L_personnage, ecran.largtwips - LargeurListe, 0, LargeurListe, haut);
    placer(L_voix, ecran.largtwips - LargeurListe, 0, LargeurListe, haut);
}

// Raises the bottom row by ecran.corrhaut and shortens the grid by as much, so that the two still
// meet. Each call shifts them again, so it may run just once after dimensionecran.
void Person::correctdim() {
    for (QWidget *w : {static_cast<QWidget *>(L_fonction), static_cast<QWidget *>(B_doc),
                       static_cast<QWidget *>(B_voix), static_cast<QWidget *>(B_okperson),
                       static_cast<QWidget *>(B_annulperson), static_cast<QWidget *>(B_ident),
                       static_cast<QWidget *>(B_finperson)})
        setTop(w, topT(w) - ecran.corrhaut);
    placer(G_photo, leftT(G_photo), topT(G_photo), widthT(G_photo),
           std::max(0, heightT(G_photo) - ecran.corrhaut));
}

// Field names by column, less one: ANNULER writes column 3 back into tabchamps[2], "Naissance".
void Person::chargtabchamps() {
    tabchamps = {QStringLiteral("Nom"),     QStringLiteral("Prenom"),  QStringLiteral("Naissance"),
                 QStringLiteral("Deces"),   QStringLiteral("Parents"), QStringLiteral("Conjoints"),
                 QStringLiteral("Enfants"), QStringLiteral("Fratrie"), QStringLiteral("Photo"),
                 QStringLiteral("Voix")};
}

// Rereads the register at each return to the window, so a picture name stored meanwhile by the
// Identite window appears in the grid.
void Person::Form_Activate() {
    // An addition or a cell edit in progress keeps what was typed: the grid is refilled by
    // the mode list, OK and ANNULER.
    if (T_ajout[0]->isVisible() || T_modif->isVisible() || L_personnage->isVisible())
        return;
    grillepers();
    if (G_photo->Rows() > 1) {
        G_photo->setRow(1);
        clickvoir();
    }
}

// Besides telling the user, it raises erreurpers, which okAjouter and okModifier test after
// erreursaisie to give up the write. B_okperson_Click lowers it before each attempt.
void Person::messagerreur(const QString &texte) {
    Beep();
    MsgBox(texte, vbExclamation | vbOKOnly, QStringLiteral("ERREUR PERSONNAGES"));
    erreurpers = true;
}

// Rebuilds the whole grid from the table. The grid is hidden and enRemplissage_ raised meanwhile;
// callers that want a row selected or coloured must do it afterwards, since the contents are
// cleared.
void Person::grillepers() {
    enRemplissage_ = true;
    G_photo->hide();
    G_photo->Clear();
    for (int i = 0; i < 4; ++i)
        peint_[i] = -1;
    // The rows are collected first: their number is then known for setRows, and the inner block
    // ends the recordset before the grid is filled.
    QList<QVariantList> lignes;
    {
        dao::Recordset rs = D_photos.Database().OpenRecordset(
            QStringLiteral("SELECT * FROM personnages ORDER BY [personnage]"));
        for (; !rs.Eof(); rs.MoveNext()) {
            // The key goes in at index 0 and Champs after it, so an index in the list is also the
            // column number.
            QVariantList l{rs.Fields(QStringLiteral("personnage"))};
            for (const char *c : Champs)
                l << rs.Fields(QString::fromLatin1(c));
            lignes << l;
        }
    }
    G_photo->setRows(1 + static_cast<int>(lignes.size()));
    for (int c = 0; c < 11; ++c) {
        G_photo->setTextMatrix(0, c, QString::fromUtf8(Entetes[c]));
        G_photo->setFixedAlignment(c, Grille::flexAlignCenterCenter);
        G_photo->setColAlignment(c, (c == 3 || c == 4) ? Grille::flexAlignCenterCenter
                                                       : Grille::flexAlignLeftCenter);
    }
    for (int r = 0; r < lignes.size(); ++r) {
        const QVariantList &l = lignes[r];
        G_photo->setTextMatrix(r + 1, 0, l[0].toString());
        for (int c = 1; c <= 10; ++c) {
            QString texte;
            if (c == 3 || c == 4) {
                // A year of 0 is shown as a blank cell, as is "/" in the other columns. okModifier
                // turns the blank back into the stored value.
                const int annee = l[c].toInt();
                if (annee != 0)
                    texte = vb::Format(annee, QStringLiteral("#0"));
            } else if (l[c].toString() != QLatin1String("/")) {
                texte = l[c].toString();
            }
            G_photo->setTextMatrix(r + 1, c, texte);
        }
    }
    // Column 0 is fixed, so 1 is the first column that scrolls; the starting scroll position is
    // then noted.
    G_photo->setLeftCol(1);
    premligne = G_photo->TopRow();
    premcol = G_photo->LeftCol();
    G_photo->show();
    enRemplissage_ = false;
}

void Person::suptextajout() {
    for (QLineEdit *t : T_ajout)
        if (t)
            t->hide();
}

// Brings every mode back to the same start: grid at full width and reread, entry boxes, picture
// and persons list hidden, OK disabled. The branch for the chosen mode comes last because it
// builds on this state; preparerAjout, for instance, enables OK again.
void Person::L_fonction_Click() {
    placer(G_photo, leftT(G_photo), topT(G_photo), ecran.largtwips, heightT(G_photo));
    L_personnage->hide();
    L_ident->hide();
    grillepers();
    G_photo->setSelectionMode(Grille::flexSelectionFree);
    T_modif->hide();
    E_modif->hide();
    suptextajout();
    G_photo->setScrollBars(Grille::flexScrollBarBoth);
    G_photo->setLeftCol(1);
    B_okperson->setEnabled(false);

    // Emptied before being refilled, otherwise each change of mode would add all the names once
    // more.
    L_personnage->clear();
    {
        dao::Recordset rs = D_photos.Database().OpenRecordset(QStringLiteral("personnages"));
        for (; !rs.Eof(); rs.MoveNext())
            L_personnage->addItem(rs.Fields(QStringLiteral("personnage")).toString());
    }
    listevoix();
    // Gives the row edited earlier the normal height again. The bounds are needed because the
    // register may have become shorter since.
    if (lignemodif > 0 && lignemodif < G_photo->Rows())
        G_photo->setRowHeight(lignemodif, G_photo->RowHeight(0));

    const QString m = mode();
    if (m == QLatin1String("Voir")) {
        // Coming from a change, the changed cell is coloured so that the user can find it, before
        // the first person is selected.
        if (fonctionprec == QLatin1String("Modifier") && lignemodif < G_photo->Rows() &&
            colmodif < G_photo->Cols()) {
            G_photo->setRow(lignemodif);
            G_photo->setCol(colmodif);
            G_photo->setCellBackColor(G_photo->BackColorSel());
            G_photo->setCellForeColor(G_photo->ForeColorSel());
        }
        if (G_photo->Rows() > 1) {
            G_photo->setRow(1);
            clickvoir();
        }
    } else if (m == QLatin1String("Ajouter")) {
        preparerAjout();
    } else if (m == QLatin1String("Modifier")) {
        // Row 0 means that no person is chosen yet; okModifier refuses it.
        G_photo->setRow(0);
        G_photo->setCol(0);
        G_photo->setTopRow(1);
        parking();
        B_annulperson->setEnabled(false);
    } else if (m == QLatin1String("Supprimer")) {
        // A removal concerns a whole person, so a click selects the full row.
        G_photo->setSelectionMode(Grille::flexSelectionByRow);
        G_photo->setRow(0);
        G_photo->setTopRow(1);
        B_annulperson->setEnabled(false);
    }
}

// Adds an empty row at the end of the grid and brings it into view to receive the entry boxes.
void Person::preparerAjout() {
    G_photo->hide();
    G_photo->setRows(G_photo->Rows() + 1);
    // n counts the rows that fit, header included. With a height of 15090 and rows of 240, n is
    // 62; for 100 rows the top one becomes 100 - 62 + 1 = 39, so rows 39 to 99 and the header fill
    // the grid.
    const int n = heightT(G_photo) / std::max(1, G_photo->RowHeight(0));
    if (G_photo->Rows() > n)
        G_photo->setTopRow(G_photo->Rows() - n + 1);
    G_photo->setRow(G_photo->Rows() - 1);
    // The row takes the height of the entry boxes so that they fit in it.
    G_photo->setRowHeight(G_photo->Row(), heightT(T_ajout[0]));
    totcellule();
    G_photo->show();
    T_ajout[0]->setFocus();
    B_okperson->setEnabled(true);
    B_annulperson->setEnabled(false);
}

// Each action returns normally after a refused entry; an exception means that the base failed.
// Errors other than the two about the disk are passed on.
void Person::B_okperson_Click() {
    erreurpers = false;
    try {
        D_photos.RecordSource = QStringLiteral("personnages");
        D_photos.Refresh();
        const QString m = mode();
        if (m == QLatin1String("Ajouter"))
            okAjouter();
        else if (m == QLatin1String("Modifier"))
            okModifier();
        else if (m == QLatin1String("Supprimer"))
            okSupprimer();
    } catch (const Erreur &e) {
        // The storage unit taken away since the entry: the user is told, the window keeps what
        // was typed, and OK works again once the unit is back.
        if (e.type() != TypeErreur::DisqueNonPret && e.type() != TypeErreur::PeripheriqueIndispo)
            throw;
        Beep();
        MsgBox(QStringLiteral("Disque non prêt"), vbExclamation,
               QStringLiteral("ERREUR PERSONNAGES"));
    }
}

void Person::okAjouter() {
    erreursaisie();
    if (erreurpers)
        return;
    // The key is also stored as first name, the third value below. vb::Val turns an empty year
    // into 0, the mark of an unknown year, and the lists, picture and voice start as "/", the mark
    // of an empty field. Values are bound to the question marks, so an apostrophe in a name needs
    // no special care.
    const QString cle = vb::Trim(T_ajout[0]->text());
    dao::Database &db = D_photos.Database();
    db.Execute(
        QStringLiteral("INSERT INTO personnages ([personnage], [nom], [prenom], [naissance], "
                       "[deces], [parents], [conjoints], [enfants], [fratrie], [photo], "
                       "[voix]) VALUES (?, ?, ?, ?, ?, '/', '/', '/', '/', '/', '/')"),
        {cle, vb::Trim(T_ajout[1]->text()), cle, static_cast<int>(vb::Val(T_ajout[3]->text())),
         static_cast<int>(vb::Val(T_ajout[4]->text()))});
    {
        // Taken straight after the insertion, the highest counter is that of the new row; ANNULER
        // deletes by this number.
        dao::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT MAX([compteur]) AS m FROM personnages"));
        compteurajout = rs.Eof() ? 0 : rs.Fields(0).toLongLong();
    }
    suptextajout();
    grillepers();
    // Set before choisirMode, which runs L_fonction_Click: a leftover "Modifier" would make it
    // colour a cell of an earlier change.
    fonctionprec = QStringLiteral("Ajouter");
    liaisons.persmodif = true;
    choisirMode(QStringLiteral("Voir"));
    B_annulperson->setEnabled(true);
    placer(G_photo, leftT(G_photo), topT(G_photo), ecran.largtwips, heightT(G_photo));
}

// Notes what ANNULER needs before writing anything, then lets the column choose the path: 1 to 4
// are typed values, checked first, and 5 to 8 are relation lists.
void Person::okModifier() {
    const int ligne = G_photo->Row();
    // The header row names nobody: its caption is no key.
    if (ligne < 1 || colmodif < 1)
        return;
    const QString texte = G_photo->TextMatrix(ligne, colmodif);
    // Undoes the blanking of grillepers: an empty year was stored as 0 and any other empty field
    // as "/". The noted value can then be written back as it is.
    valeurprec =
        texte.isEmpty() ? QString::fromLatin1((colmodif == 3 || colmodif == 4) ? "0" : "/") : texte;
    nommodif = G_photo->TextMatrix(ligne, 0);
    E_modif->hide();
    T_modif->hide();
    L_personnage->hide();
    dao::Recordset rs = D_photos.Database().OpenRecordset(QStringLiteral("personnages"));
    if (trouverPersonne(rs, nommodif)) {
        if (colmodif >= 1 && colmodif <= 4) {
            erreursaisie();
            if (!erreurpers)
                modif(rs);
        } else if (colmodif >= 5 && colmodif <= 8) {
            modifpers(rs);
        }
    }
    grillepers();
    fonctionprec = QStringLiteral("Modifier");
    B_annulperson->setEnabled(true);
    // Leaves no person chosen, so another OK does nothing until a row is picked.
    G_photo->setRow(0);
    placer(G_photo, leftT(G_photo), topT(G_photo), ecran.largtwips, heightT(G_photo));
}

bool Person::trouverPersonne(dao::Recordset &rs, const QString &cle) {
    return trouverCle(rs, cle);
}

// Leaves rs on the row found, which callers then read or edit. With rows "ABC" and "Abc", looking
// for "Abc" passes over the first and stops on the second; looking for "abc" ends on the first.
bool trouverCle(dao::Recordset &rs, const QString &cle) {
    rs.FindFirst({{QStringLiteral("personnage"), cle}});
    if (rs.NoMatch())
        return false;
    // Jet compares without regard to case: prefer the row holding the key exactly.
    const QByteArray premier = rs.Bookmark();
    for (bool trouve = true; trouve;) {
        if (rs.Fields(QStringLiteral("personnage")).toString() == cle)
            return true;
        rs.FindNext({{QStringLiteral("personnage"), cle}});
        trouve = !rs.NoMatch();
    }
    // The search has gone past the last match, so the recordset is put back on the first one.
    rs.setBookmark(premier);
    return true;
}

int Person::taille(const QString &champ) {
    return basealbum::tailleChamp(D_photos.Database(), QStringLiteral("personnages"), champ);
}

// Undoes the last addition or change, one step deep: the button is disabled at the end.
void Person::B_annulperson_Click() {
    pointeurSablier();
    dao::Database &db = D_photos.Database();
    if (fonctionprec == QLatin1String("Ajouter")) {
        if (compteurajout > 0)
            db.Execute(QStringLiteral("DELETE FROM personnages WHERE [compteur] = ?"),
                       {compteurajout});
        // Cleared so that the same addition cannot be deleted twice.
        compteurajout = 0;
        grillepers();
    } else if (fonctionprec == QLatin1String("Modifier")) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("personnages"));
        if (colmodif >= 1 && colmodif <= 10 && trouverPersonne(rs, nommodif)) {
            const QString champ = tabchamps.value(colmodif - 1);
            rs.Edit();
            // Years are numeric fields, so the noted text is turned back into a number; "0" gives
            // 0.
            if (colmodif == 3 || colmodif == 4)
                rs.setValue(champ, static_cast<int>(vb::Val(valeurprec)));
            else
                rs.setValue(champ, valeurprec);
            rs.Update();
        }
        grillepers();
        // Comes after the refill, which would have wiped the colour, and shows which cell got its
        // old value back.
        if (lignemodif < G_photo->Rows() && colmodif < G_photo->Cols()) {
            G_photo->setRow(lignemodif);
            G_photo->setCol(colmodif);
            G_photo->setCellBackColor(G_photo->BackColorSel());
            G_photo->setCellForeColor(G_photo->ForeColorSel());
        }
    }
    B_annulperson->setEnabled(false);
    pointeurNormal();
}

// The box and its column grow with the text but do not shrink when it gets shorter. The column
// test leaves the grid alone when no valid column is being edited.
void Person::apresTouche(QLineEdit *boite, int colonne) {
    const QFontMetrics fm(boite->font());
    const int largeur = twips(fm.horizontalAdvance(boite->text()) + 8);
    if (largeur > widthT(boite) && colonne >= 0 && colonne < G_photo->Cols()) {
        placer(boite, leftT(boite), topT(boite), largeur, heightT(boite));
        G_photo->setColWidth(colonne, largeur);
    }
    // A wider column pushes those on its right, so the addition boxes must follow; T_modif stays
    // where it is.
    if (boite != T_modif)
        deplacerAjout();
}

// Adds up the column widths from the grid's left edge. With widths 1320, 1200, 1200 and 795, boxes
// 1, 3 and 4 land at 1320, 3720 and 4515. Column 2 counts in the sum though it has no box, and box
// 0 needs no move.
void Person::deplacerAjout() {
    const int gauche = leftT(G_photo);
    int x = gauche;
    for (int c = 0; c <= 4; ++c) {
        if (c == 1 || c == 3 || c == 4) {
            QLineEdit *t = T_ajout[static_cast<size_t>(c)];
            placer(t, x, topT(t), widthT(t), heightT(t));
        }
        x += G_photo->ColWidth(c);
    }
}

void Person::B_ident_Click() {
    formes::forme(QStringLiteral("Identite"))->Show();
}

void Person::B_voix_Click() {
    formes::forme(QStringLiteral("VOIX"))->Show();
}

void Person::B_doc_Click() {
    // Set before the DOC window is requested, so that the subject is already in place when it
    // opens.
    liaisons.rubrique = QStringLiteral("person");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void Person::B_finperson_Click() {
    liaisons.persontransf = false;
    formes::decharger(QStringLiteral("VOIX"));
    Unload();
}

void Person::Form_Unload(int &cancel) {
    (void)cancel;
    fermerPersonnes();
}

// Reached through Form_Unload however the window is closed. VOIX has been loaded since Form_Load,
// often hidden, and would outlive this window if it were not unloaded here.
void Person::fermerPersonnes() {
    liaisons.majpers = true;
    liaisons.persontransf = false;
    liaisons.persmodif = false;
    formes::decharger(QStringLiteral("Identite"));
    formes::decharger(QStringLiteral("VOIX"));
    D_photos.Close();
    D_sup.Close();
}

bool Person::eventFilter(QObject *objet, QEvent *e) {
    return Fenetre::eventFilter(objet, e);
}

// Registers the four windows of the persons together, because PERSON asks for VOIX by name while
// loading. With the option off, none of them is registered.
void enregistrerFenetresPersonnes() {
    if (!paramedition().personnes)
        return;
    formes::enregistrer(QStringLiteral("PERSON"), [] { return new Person; });
    enregistrerFenetreVoix();
    enregistrerFenetrePersel();
    enregistrerFenetreIdentite();
}

} // namespace album::persons
