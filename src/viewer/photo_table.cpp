// The table mode of the search window: its columns, a page of rows in their colours with the
// previews of the chosen photos, the information row of the thumbnail mode, the switches
// between the two modes, and the pointer leaving the pages for the window's other controls.
#include "viewer/photo.h"

#include "viewer/editionvisu.h"

#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/ajustement.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/grille/grille.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace album::viewer {

namespace {

// Body alignment of each column: centred at the bottom for the year, the size and the text
// mark, left and top for the words, the grid's default elsewhere.
constexpr int alignements[13] = {
    Grille::flexAlignGeneral,      Grille::flexAlignCenterBottom, Grille::flexAlignLeftTop,
    Grille::flexAlignLeftTop,      Grille::flexAlignLeftTop,      Grille::flexAlignLeftTop,
    Grille::flexAlignLeftTop,      Grille::flexAlignCenterBottom, Grille::flexAlignLeftTop,
    Grille::flexAlignCenterBottom, Grille::flexAlignGeneral,      Grille::flexAlignGeneral,
    Grille::flexAlignGeneral};

bool petitEcran() {
    return ecran.largecran == 800 || ecran.largecran == 1024;
}

bool modeTexte() {
    return configprog.modephoto == QLatin1String("texte");
}

} // namespace

// --- Columns and rows ----------------------------------------------------------------------

void Photo::colonnes() {
    const EditionVisu &e = editionvisu();
    const bool petit = petitEcran();
    if (G_photo->Rows() < 2)
        G_photo->setRows(2);
    G_photo->setFixedRows(1);
    const int personnes = petit || modeTexte() ? LargeurPersonnes - LargeurBarre : LargeurPersonnes;
    const int largeurs[13] = {0,
                              795,
                              petit ? e.largeurcol2petit : e.largeurcol2,
                              petit ? e.largeurcol3petit : e.largeurcol3,
                              personnes,
                              1050,
                              1050,
                              1245,
                              600,
                              600,
                              0,
                              0,
                              e.audio ? 600 : 0};
    for (int c = 0; c < 13; ++c) {
        G_photo->setColWidth(c, largeurs[c]);
        G_photo->setColAlignment(c, alignements[c]);
        G_photo->setTextMatrix(0, c, e.entetes[c]);
        if (c >= 1 && c <= 9)
            G_photo->setFixedAlignment(c, Grille::flexAlignCenterBottom);
    }
    for (int r = 0; r < G_photo->Rows(); ++r)
        G_photo->setRowHeight(r, LigneGrille);
    entetesAjustees(G_photo);
}

// Columns 1 to 12 of row r in the colours of a row chosen or not: the type's colours in the
// photo edition, the grid's own and its selection colours otherwise.
void Photo::peindreLigne(int r, const LigneVisu &l, bool choisie) {
    const EditionVisu &e = editionvisu();
    QColor fond, texte;
    if (e.couleurstype) {
        fond = choisie ? l.couleursel : l.couleurback;
        texte = choisie ? QColor(Qt::white) : QColor(Qt::black);
    } else if (choisie) {
        fond = G_photo->BackColorSel();
        texte = G_photo->ForeColorSel();
    }
    G_photo->setRow(r);
    G_photo->setCol(1);
    G_photo->setColSel(e.couleurstype ? 12 : 9);
    G_photo->setFillStyle(Grille::flexFillRepeat);
    G_photo->setCellBackColor(fond);
    G_photo->setCellForeColor(texte);
    G_photo->setFillStyle(Grille::flexFillSingle);
}

void Photo::ligneTable(int n, const LigneVisu &l) {
    const std::array<QString, 13> textes = textesLigne(l, editionvisu());
    for (int c = 0; c < 13; ++c)
        G_photo->setTextMatrix(n, c, textes[c]);
}

// A page of the table from `debutpage`: its rows reached by place in the result, chosen rows
// coloured with their previews beside them (unless the user closed a preview).
void Photo::grillephoto() {
    pointeurSablier();
    G_photo->hide();
    placer(G_photo, twips(G_photo->x()), twips(G_photo->y()), twips(G_photo->width()),
           dispo_.hauteurtable);
    A_photo->setEnabled(choixvisu.nbtrouves > dispo_.lignestable);
    for (int k = 1; k <= PlacesChoix; ++k)
        P_apercu[k]->hide();
    colorees_ = 0;
    G_photo->setRows(1);
    for (int n = 1; n <= dispo_.lignestable; ++n) {
        const qint32 p = debutpage_ + n - 1;
        if (p < 1 || p > choixvisu.nbtrouves)
            break;
        const std::optional<LigneVisu> l = ligneDe(choixvisu.trouve(p));
        if (!l)
            break;
        G_photo->AddItem(QString());
        G_photo->setRowHeight(n, LigneGrille);
        ligneTable(n, *l);
        int k = 1;
        while (k <= PlacesChoix && choixvisu.choixphotos[k][0] != l->compteur)
            ++k;
        peindreLigne(n, *l, k <= PlacesChoix);
        if (k > PlacesChoix)
            continue;
        ++colorees_;
        G_photo->setRow(n);
        if (choixvisu.choixphotos[k][1] == 1)
            miniature(k);
        else
            P_apercu[k]->hide();
    }
    G_photo->show();
    pointeurNormal();
}

// The information row of the thumbnail mode emptied: no thumbnail is described there.
void Photo::effacgrille() {
    if (G_photo->Rows() > 1)
        for (int c = 1; c <= 12; ++c)
            G_photo->setTextMatrix(1, c, QString());
    casesouris_ = AucuneCase;
}

// Row 1 describes the thumbnail under the pointer; column 0 keeps its counter.
void Photo::ecrireInfo(const LigneVisu &l) {
    if (G_photo->Rows() < 2)
        return;
    const std::array<QString, 13> textes = textesLigne(l, editionvisu());
    for (int c = 0; c < 13; ++c)
        G_photo->setTextMatrix(1, c, textes[c]);
    if (editionvisu().couleurstype)
        peindreLigne(1, l, false);
}

// --- Mode switches ----------------------------------------------------------------------------

void Photo::O_donn_Click() {
    if (liaisons.initfait) {
        configprog.modephoto = QStringLiteral("texte");
        for (ImageControl *c : std::as_const(L_photo))
            c->hide();
        modechange = true;
        recherche();
    }
    dispositionTable();
}

void Photo::O_miniat_Click() {
    if (liaisons.initfait) {
        configprog.modephoto = QStringLiteral("photo");
        G_photo->setRows(2);
        G_photo->setRowHeight(1, LigneGrille);
        G_photo->setRow(1);
        G_photo->setCol(1);
        G_photo->setColSel(12);
        G_photo->setFillStyle(Grille::flexFillRepeat);
        G_photo->setCellBackColor(QColor());
        G_photo->setCellForeColor(QColor());
        G_photo->setFillStyle(Grille::flexFillSingle);
        P_apercu[0]->hide();
        modechange = true;
        recherche();
    }
    dispositionMiniatures();
}

// The table fills the top of the window beside the paging bar, one page high.
void Photo::dispositionTable() {
    const int L = ecran.largtwips;
    dispo_.hauteurtable = LigneGrille * (dispo_.lignestable + 1);
    placer(G_photo, 0, 0, L - LargeurBarre, dispo_.hauteurtable);
    placer(A_photo, L - LargeurBarre, 0, LargeurBarre, dispo_.hauteurtable);
    A_photo->show();
    G_photo->setColWidth(4, LargeurPersonnes - LargeurBarre);
}

// The header and the information row across the screen; the bar pages the thumbnails below.
void Photo::dispositionMiniatures() {
    const int L = ecran.largtwips;
    const int haut = dispo_.rangsgrille * LigneGrille;
    placer(G_photo, 0, 0, L, haut);
    const int basBarre = twips(etiquettes[0]->y());
    placer(A_photo, L - LargeurBarre, haut, LargeurBarre, std::max(0, basBarre - haut));
    G_photo->setColWidth(4, LargeurPersonnes);
}

// --- Grid events ----------------------------------------------------------------------------

void Photo::G_photo_Click() {
    B_mosaique->setEnabled(nbchoix >= 1);
}

void Photo::G_photo_MouseDown(int bouton, int, int, int) {
    if (bouton == 2)
        choixvisu.boutondroit = true;
}

// In the table, the row under the pointer becomes current and its photo is previewed; the
// header and the blank below a short page preview nothing.
void Photo::G_photo_MouseMove(int, int, int, int y) {
    if (choixvisu.boutondroit)
        tracecadre();
    if (!modeTexte()) {
        effacgrille();
        return;
    }
    const int r = y / G_photo->RowHeight(0);
    const bool ligne = r >= 1 && r < G_photo->Rows();
    if (ligne)
        G_photo->setRow(r);
    if (r == lignesurvolee_ && ligne)
        return;
    lignesurvolee_ = r;
    if (ligne)
        miniature(0);
    else
        P_apercu[0]->hide();
}

// A left click on a row of the page chooses or releases its photo; below the last row of a
// short page it does nothing.
void Photo::G_photo_MouseUp(int bouton, int, int, int y) {
    if (bouton != 1 || !modeTexte())
        return;
    const int r = y / G_photo->RowHeight(0);
    if (r >= 1 && r < G_photo->Rows())
        selectphoto(y);
}

void Photo::P_apercu_Click(int i) {
    P_apercu[i]->hide();
    // Redrawing the page leaves a preview the user closed hidden.
    if (i >= 1 && i <= PlacesChoix)
        choixvisu.choixphotos[i][1] = 0;
}

// --- The pointer elsewhere ------------------------------------------------------------------

void Photo::horsGrille(bool cadres) {
    if (cadres && choixvisu.boutondroit)
        tracecadre();
    lignesurvolee_ = 0;
    if (!modeTexte())
        effacgrille();
    P_apercu[0]->hide();
}

// The controls over which a pointer move means leaving the pages: they follow the pointer and
// report to the window. The year bars report their GotFocus; the wheel over the table pages.
void Photo::suivreSouris() {
    setMouseTracking(true);
    QList<QWidget *> suivis = {E_annee,     E_anneesup,  E_entre, E_et,    F_ann,    F_mode,
                               F_recherche, F_tri,       F_type,  O_donn,  O_miniat, O_rechdisk,
                               O_rechtot,   B_config,    B_doc,   B_envoi, B_finapp, B_mosaique,
                               B_person,    B_recherche, B_diapo, C_photo, C_video,  C_cinema};
    for (int i = 0; i < 3; ++i)
        suivis << etiquettes[i] << listes[i] << listes[i]->viewport();
    for (QRadioButton *o : std::as_const(O_tri))
        suivis << o;
    for (QWidget *w : suivis) {
        w->setMouseTracking(true);
        w->setProperty("horsgrille", true);
        w->installEventFilter(this);
    }
    for (QWidget *w : {A_annee, A_anneesup})
        w->installEventFilter(this);
    G_photo->viewport()->installEventFilter(this);
}

bool Photo::eventFilter(QObject *objet, QEvent *e) {
    switch (e->type()) {
    case QEvent::MouseMove:
        if (objet->property("horsgrille").toBool())
            fin::executer([this] { horsGrille(true); });
        break;
    case QEvent::FocusIn:
        if (objet == A_annee || objet == A_anneesup)
            fin::executer([this] { horsGrille(false); });
        break;
    case QEvent::Wheel:
        if (objet == G_photo->viewport()) {
            if (A_photo->isVisibleTo(this) && A_photo->isEnabled())
                QCoreApplication::sendEvent(A_photo, e);
            return true;
        }
        break;
    default:
        break;
    }
    return Fenetre::eventFilter(objet, e);
}

// The window's own background.
void Photo::mouseMoveEvent(QMouseEvent *e) {
    Fenetre::mouseMoveEvent(e);
    fin::executer([this] {
        if (choixvisu.boutondroit)
            tracecadre();
        if (!modeTexte()) {
            effacgrille();
        } else {
            lignesurvolee_ = 0;
            P_apercu[0]->hide();
        }
    });
}

// A right click on the window opens the chosen photos.
void Photo::mouseReleaseEvent(QMouseEvent *e) {
    Fenetre::mouseReleaseEvent(e);
    if (e->button() != Qt::RightButton)
        return;
    fin::executer([this] {
        choixvisu.boutondroit = true;
        if (nbchoix > 0)
            formes::forme(QStringLiteral("AFFICH"))->Show();
    });
}

// The wheel over the thumbnails (which pass it on to the window) pages as the bar does, while
// there is more than one page.
void Photo::wheelEvent(QWheelEvent *e) {
    if (A_photo->isVisibleTo(this) && A_photo->isEnabled())
        QCoreApplication::sendEvent(A_photo, e);
}

} // namespace album::viewer
