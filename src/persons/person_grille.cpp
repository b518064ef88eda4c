// The grid of the register: what a click does in each mode, the cell editors laid over a
// cell and their write-back, the scroll handling, the identity picture of a row and the
// hidden list of the album's voices.
#include "persons/person.h"

#include "persons/voix.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/albumtransf.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"

#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>

namespace album::persons {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

int leftT(const QWidget *w) {
    // Qt gives pixels while the window is laid out in twips; these four helpers convert.
    return Fenetre::twips(w->x());
}
int topT(const QWidget *w) {
    return Fenetre::twips(w->y());
}
int widthT(const QWidget *w) {
    return Fenetre::twips(w->width());
}
int heightT(const QWidget *w) {
    return Fenetre::twips(w->height());
}

} // namespace

// Puts the layout back to its plain state, then acts on the viewer flag or the mode. With the
// viewer active the mode is not looked at: the click shows the portrait and passes the key to the
// voice window.
void Person::G_photo_Click() {
    L_personnage->clearSelection();
    L_ident->hide();
    // Gives the grid its full width back, since a portrait or the persons list shown by an earlier
    // click has narrowed it.
    placer(G_photo, leftT(G_photo), topT(G_photo), ecran.largtwips, heightT(G_photo));
    if (albumcourant.visuactive) {
        if (G_photo->Rows() >= 2 && G_photo->Row() >= 1) {
            const QString cle = G_photo->TextMatrix(G_photo->Row(), 0);
            clickvoir();
            // The cast gives null when the form is not a Voix, and the click then shows the
            // portrait without sound.
            if (auto *v = dynamic_cast<Voix *>(formes::forme(QStringLiteral("VOIX"))))
                v->ecoutaudio(cle);
        }
        return;
    }
    const QString m = mode();
    if (m == QLatin1String("Voir")) {
        if (G_photo->Rows() >= 2)
            clickvoir();
    } else if (m == QLatin1String("Supprimer")) {
        B_okperson->setEnabled(true);
        if (G_photo->Row() >= 1)
            peindre(G_photo->Row(), 0, G_photo->Row(), G_photo->Cols() - 1);
    } else if (m == QLatin1String("Modifier")) {
        // The old row must be saved before lignemodif is overwritten, as it has to shrink back to
        // the heading's height. The new row then grows to the height of T_modif, before the
        // editors are placed, because they take their size from the cell.
        ligneprec = lignemodif;
        colmodif = G_photo->Col();
        lignemodif = G_photo->Row();
        if (ligneprec >= 0 && ligneprec < G_photo->Rows())
            G_photo->setRowHeight(ligneprec, G_photo->RowHeight(0));
        if (lignemodif >= 0 && lignemodif < G_photo->Rows())
            G_photo->setRowHeight(lignemodif, heightT(T_modif));
        if (lignemodif >= 1) {
            // Columns 1 to 4 are typed in T_modif and 5 to 8 are chosen in L_personnage; 9 and 10
            // only point to another screen. Column 0, the key, opens no editor.
            if (colmodif >= 1 && colmodif <= 4) {
                placer(G_photo, leftT(G_photo), topT(G_photo), ecran.largtwips, heightT(G_photo));
                L_personnage->hide();
                E_modif->hide();
                cellulemodif();
                T_modif->setFocus();
            } else if (colmodif >= 5 && colmodif <= 8) {
                T_modif->hide();
                // The pieces are not trimmed and must equal an item exactly: "Paul,Anne" selects
                // those two items and deselects the others.
                const QStringList morceaux = G_photo->Text().split(QLatin1Char(','));
                for (int i = 0; i < L_personnage->count(); ++i) {
                    QListWidgetItem *item = L_personnage->item(i);
                    item->setSelected(morceaux.contains(item->text()));
                }
                // E_modif is placed while the grid still has its full width, which is the limit
                // for its size. Only then is the grid narrowed to end where the persons list
                // begins.
                cellulepers();
                placer(G_photo, leftT(G_photo), topT(G_photo), leftT(L_personnage) - leftT(G_photo),
                       heightT(G_photo));
                L_personnage->show();
            } else if (colmodif == 9) {
                MsgBox(QStringLiteral("Utiliser l'écran Identité"), vbExclamation,
                       QStringLiteral("MODIFICATION IDENTITE"));
            } else if (colmodif == 10) {
                MsgBox(QStringLiteral("Utiliser l'écran Voix"), vbExclamation,
                       QStringLiteral("MODIFICATION VOIX"));
            }
        }
        B_okperson->setEnabled(true);
    }
}

// Lays an editor over the grid's current cell, so the caller must have set row and column. With
// borner, the editor is cut at the grid's edge: for a grid at left 0 and 9000 wide, a cell at 8000
// that is 2000 wide gets an editor of 1000. A cell starting beyond the edge gives 0, not a
// negative width.
void Person::placerSurCellule(QWidget *editeur, bool borner) {
    const int gauche = leftT(G_photo) + G_photo->CellLeft();
    const int haut = topT(G_photo) + G_photo->CellTop();
    int largeur = G_photo->CellWidth();
    if (borner && gauche + largeur > widthT(G_photo))
        largeur = std::max(0, widthT(G_photo) - G_photo->CellLeft());
    placer(editeur, gauche, haut, largeur, G_photo->CellHeight());
}

void Person::cellulemodif() {
    // Column 0 holds the key by which the row is found again in the table, so it is not opened for
    // typing.
    if (G_photo->Col() < 1)
        return;
    placerSurCellule(T_modif, false);
    T_modif->setText(G_photo->Text());
    T_modif->setModified(false);
    T_modif->show();
    T_modif->raise();
    E_modif->hide();
}

void Person::cellulepers() {
    placerSurCellule(E_modif, true);
    E_modif->setText(G_photo->Text());
    E_modif->show();
    E_modif->raise();
    T_modif->hide();
}

// Moves the grid to column i first, because the placing reads the current cell; the row is the
// caller's to set. Index 2 must not be passed, since T_ajout has no box there.
void Person::cellule(int i, const QString &texte) {
    QLineEdit *t = T_ajout[static_cast<size_t>(i)];
    G_photo->setCol(i);
    placerSurCellule(t, false);
    t->setText(texte);
    t->show();
    t->raise();
}

// The starting texts match the add checks: a single space counts as missing, while "0" is an
// accepted year. The grid is left on column 4.
void Person::totcellule() {
    cellule(0, QStringLiteral(" "));
    cellule(1, QStringLiteral(" "));
    cellule(3, QStringLiteral("0"));
    cellule(4, QStringLiteral("0"));
}

// Hides both editors at the grid's top left corner, with the size of its first cell, so that
// neither stays over a cell.
void Person::parking() {
    for (QLineEdit *t : {T_modif, E_modif}) {
        placer(t, leftT(G_photo), topT(G_photo), G_photo->ColWidth(0), G_photo->RowHeight(0));
        t->setText(G_photo->Text());
        t->hide();
    }
}

// Expects rs on the edited row and does no checking of its own; that is the work of erreursaisie.
// Grid columns run one ahead of tabchamps because the key has no entry there: column 1 takes
// tabchamps[0].
void Person::modif(dao::Recordset &rs) {
    QString texte = T_modif->text();
    const QString champ = tabchamps.value(colmodif - 1);
    rs.Edit();
    if (colmodif == 1 || colmodif == 2) {
        // An emptied name is stored as "/", the same mark modifpers writes for an empty list.
        if (texte.isEmpty())
            texte = QStringLiteral("/");
        rs.setValue(champ, texte);
    } else {
        if (texte.isEmpty())
            texte = QStringLiteral("0");
        rs.setValue(champ, static_cast<int>(vb::Val(texte)));
    }
    rs.Update();
}

// Rewrites the whole cell from the selected items, in the order of the list and not of the clicks.
void Person::modifpers(dao::Recordset &rs) {
    QStringList noms;
    for (int i = 0; i < L_personnage->count(); ++i)
        if (L_personnage->item(i)->isSelected())
            noms << L_personnage->item(i)->text();
    const QString liste = noms.isEmpty() ? QStringLiteral("/") : noms.join(QLatin1Char(','));
    const QString champ = tabchamps.value(colmodif - 1);
    const int max = taille(champ);
    // The commas count: "Anne,Paul" takes 9 characters. The refusal comes before Edit, so the
    // record is left untouched.
    if (liste.size() > max) {
        messagerreur(QStringLiteral("Liste de personnages trop longue(max:") +
                     QString::number(max) + QStringLiteral(" caractères,y compris les virgules)") +
                     QStringLiteral("\rdans le champ ") + champ +
                     QStringLiteral("\rUtiliser MODIFIER CHAMPS BASE DE DONNEES"));
        return;
    }
    rs.Edit();
    rs.setValue(champ, liste);
    rs.Update();
}

void Person::G_photo_Scroll() {
    // Scroll events raised while the flag is set are ignored, so the editors and the kept position
    // do not follow a grid being filled.
    if (enRemplissage_)
        return;
    // Noted before the editors are moved, so that the user's horizontal position can be put back
    // if reading the current cell shifts it.
    const int gauche = G_photo->LeftCol();
    if (mode() == QLatin1String("Modifier") && G_photo->Row() >= 1) {
        placerSurCellule(T_modif, false);
        placerSurCellule(E_modif, true);
        T_modif->setText(G_photo->Text());
        E_modif->setText(G_photo->Text());
    }
    if (G_photo->LeftCol() != gauche)
        G_photo->setLeftCol(gauche);
    premligne = G_photo->TopRow();
    premcol = G_photo->LeftCol();
}

// Shows the portrait named in column 9 of the current row and marks the row. The grid is hidden
// while the current column moves about, so each path must reach the final show().
void Person::clickvoir() {
    G_photo->hide();
    const int ligne = G_photo->Row();
    if (ligne >= 1) {
        G_photo->setCol(9);
        const QString nom = G_photo->Text();
        // A row without a picture file, such as one holding "/", is still marked below but shows
        // no portrait.
        if (!nom.isEmpty() && nomFichierSimple(nom)) {
            const QString album = albumident();
            try {
                L_ident->imgcharge(album + QStringLiteral("\\identite\\") + nom +
                                   QStringLiteral(".jpg"));
                const int cote = heightT(L_ident);
                // Centres the portrait on the row: with the grid at 100, the cell at 1500 and 300
                // high, and a portrait 3000 high, the top is 100 + 1500 - 1350 = 250.
                placer(L_ident, leftT(L_ident),
                       topT(G_photo) + G_photo->CellTop() - (cote - G_photo->CellHeight()) / 2,
                       widthT(L_ident), cote);
                // The portrait keeps its place at the right: the grid ends a pixel before it,
                // so that it covers no heading or cell (the last columns scroll into view).
                placer(G_photo, leftT(G_photo), topT(G_photo),
                       std::max(0, leftT(L_ident) - 15 - leftT(G_photo)), heightT(G_photo));
                L_ident->show();
                L_ident->raise();
            } catch (const Erreur &e) {
                // A picture that cannot be loaded must not stop the click: the error ends here,
                // and the row is still marked and the grid shown again.
                qCInfo(lc) << "portrait not shown" << nom << e.description();
                L_ident->hide();
            }
        }
        G_photo->setCol(0);
        G_photo->setColSel(G_photo->Cols() - 1);
        peindre(ligne, 0, ligne, G_photo->Cols() - 1);
    }
    G_photo->show();
}

QString Person::albumident() const {
    // unitecd is joined with a backslash only, whereas lecteur below also gets its colon.
    if (liaisons.persontransf)
        return albumtransf.unitecd + QLatin1Char('\\') + albumtransf.nomalbumcd;
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum;
}

// Colours a block as selected and remembers it in peint_. Only one block is remembered, so the
// former one is cleared first; the grid's cursor, selection and fill style are restored
// afterwards.
void Person::peindre(int ligne1, int col1, int ligne2, int col2) {
    effacerPeinture();
    const int r = G_photo->Row(), c = G_photo->Col();
    const int rs = G_photo->RowSel(), cs = G_photo->ColSel();
    const int style = G_photo->FillStyle();
    // With this style a colour set on the current cell reaches the whole selected block.
    G_photo->setFillStyle(Grille::flexFillRepeat);
    G_photo->setRow(ligne1);
    G_photo->setCol(col1);
    G_photo->setRowSel(ligne2);
    G_photo->setColSel(col2);
    G_photo->setCellBackColor(G_photo->BackColorSel());
    G_photo->setCellForeColor(G_photo->ForeColorSel());
    G_photo->setFillStyle(style);
    G_photo->setRow(r);
    G_photo->setCol(c);
    G_photo->setRowSel(rs);
    G_photo->setColSel(cs);
    peint_[0] = ligne1;
    peint_[1] = col1;
    peint_[2] = ligne2;
    peint_[3] = col2;
}

void Person::effacerPeinture() {
    // A first value of -1 means that nothing is painted. A block that no longer fits is forgotten
    // without touching the grid: row 12 cannot be reached once only 10 rows are left.
    if (peint_[0] < 0 || peint_[2] >= G_photo->Rows() || peint_[3] >= G_photo->Cols()) {
        peint_[0] = -1;
        return;
    }
    const int r = G_photo->Row(), c = G_photo->Col();
    const int rs = G_photo->RowSel(), cs = G_photo->ColSel();
    const int style = G_photo->FillStyle();
    G_photo->setFillStyle(Grille::flexFillRepeat);
    G_photo->setRow(peint_[0]);
    G_photo->setCol(peint_[1]);
    G_photo->setRowSel(peint_[2]);
    G_photo->setColSel(peint_[3]);
    // A default QColor is invalid, that is, no colour of the cell's own in place of the selection
    // colours.
    G_photo->setCellBackColor(QColor());
    G_photo->setCellForeColor(QColor());
    G_photo->setFillStyle(style);
    G_photo->setRow(r);
    G_photo->setCol(c);
    G_photo->setRowSel(rs);
    G_photo->setColSel(cs);
    peint_[0] = -1;
}

// Without a storage unit the list stays empty, without even the "/" entry.
void Person::listevoix() {
    L_voix->clear();
    if (albumcourant.unitestock.isEmpty())
        return;
    // Nothing here is deleted: a file of another kind in the voices folder is the user's.
    QStringList noms;
    try {
        const QString dossier = albumcourant.unitestock + QLatin1Char('\\') +
                                albumcourant.nomalbum + QStringLiteral("\\voix");
        for (const QString &f : fichiers::listeFichiers(dossier, QStringLiteral("*.*"))) {
            const QString bas = f.toLower();
            if (!bas.endsWith(QLatin1String("wav")) && !bas.endsWith(QLatin1String("mp3")))
                continue;
            // Keeps the lower-case text before the first dot, at most 8 characters:
            // "Bonjour01.WAV" is listed as "bonjour0".
            noms << bas.section(QLatin1Char('.'), 0, 0).left(8);
        }
    } catch (const Erreur &) {
        // A voice folder that cannot be listed offers no voice but "/".
    }
    // Added outside the try, so "/" comes first whether or not the folder could be read.
    L_voix->addItem(QStringLiteral("/"));
    L_voix->addItems(noms);
}

} // namespace album::persons
