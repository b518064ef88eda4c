/*
 * Lets the user cut a small square identity picture for a person out of one of the album's photos,
 * and records its name in the table `personnages`. Choosing a grid row sets lignechoisie and lists
 * the photos naming that person; choosing a photo loads it and lays a square frame over it. The
 * scroll bars hold the frame's position and size, and dragging with the mouse works by moving
 * those bars. B_ok_Click cuts the framed part, and only then can B_ajout_Click save the file and
 * update the row. The grid is rebuilt after each write, with lignechoisie pointing back to the
 * same person.
 */
#include "persons/identite.h"

#include "persons/person.h"
#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace album::persons {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int LargeurClient = 11880, HauteurClient = 8490;
// The zone is exactly as large as the biggest view: 8975 - 5000 and 4225 - 250 both give 3975,
// which is CoteVue.
constexpr int ZoneGauche = 5000, ZoneDroite = 8975, ZoneHaut = 250, ZoneBas = 4225;
constexpr int CoteVue = 3975, CoteInitial = 1005, CoteMin = 100;
const QString TitreNom = QStringLiteral("NOM DE PHOTO D'IDENTITE");
const QString TitrePhoto = QStringLiteral("PHOTO D'IDENTITE");
const QString MessageNom = QStringLiteral(
    "Choisir un personnage et donner un nom de photo d'identité <= à 8 caractères )");

QLabel *etiquette(Fenetre *f, const QString &nom, const QString &texte, int l, int t, int w,
                  int h) {
    auto *e = f->creer<QLabel>(nom, l, t, w, h);
    e->setText(texte);
    return e;
}

// The maximum is left to the caller, because the useful range depends on the bar and, for the
// frame, on the loaded photo.
QScrollBar *barre(Fenetre *f, const QString &nom, int l, int t, int min, int petit, int grand) {
    auto *b = f->creer<QScrollBar>(nom, l, t, 2175, 255);
    b->setOrientation(Qt::Horizontal);
    b->setMinimum(min);
    b->setSingleStep(petit);
    b->setPageStep(grand);
    return b;
}

// Used together with nomFichierSimple before a name becomes part of a file path. An empty name
// passes here, so the caller tests for that itself.
bool caracteresPermis(const QString &nom) {
    for (const QChar c : nom)
        if (QStringLiteral("*?\"<>|").contains(c))
            return false;
    return true;
}

void effacer(const QString &chemin) {
    try {
        fichiers::Kill(chemin);
    } catch (const Erreur &) {
        // Missing, or locked: the picture under the new name is the one used from now on.
    }
}

} // namespace

// Returns, trimmed and in lower case, the names that occur inside a different name. With "Ana",
// "Anabelle" and "Paul" the result is "ana". For these names a substring search in the photos
// would also bring back the other person, so listefichier checks them exactly.
QStringList nomsContenus(const QStringList &noms) {
    QStringList bas;
    for (const QString &n : noms)
        bas << vb::Trim(n).toLower();
    QStringList r;
    for (const QString &n : bas) {
        // An empty name is contained in every string and would be reported at once; the second
        // test keeps a name that occurs twice from being listed twice.
        if (n.isEmpty() || r.contains(n))
            continue;
        for (const QString &autre : bas)
            if (autre != n && autre.contains(n)) {
                r << n;
                break;
            }
    }
    return r;
}

// Compares whole items of a comma-separated list. `nom` must already be trimmed and in lower case,
// since only the items are normalised here: "Anabelle, Paul" matches "paul" but not "ana".
bool restitpers(const QString &liste, const QString &nom) {
    for (const QString &item : liste.split(QLatin1Char(',')))
        if (vb::Trim(item).toLower() == nom)
            return true;
    return false;
}

// Fits a picture into a square of side `cote` and keeps its proportions: the longer side takes the
// full length. A 3000 by 2000 picture with a side of 3975 becomes 3975 by 2650. An empty picture
// gets the whole square, which also avoids dividing by zero.
QSize taillevue(int largeur, int hauteur, int cote) {
    if (largeur <= 0 || hauteur <= 0)
        return {cote, cote};
    if (largeur < hauteur)
        return {vb::CInt(double(cote) * largeur / hauteur), cote};
    return {cote, vb::CInt(double(cote) * hauteur / largeur)};
}

// Converts the frame from view coordinates to picture coordinates, with one ratio per axis. For a
// picture 7950 wide shown 3975 wide the ratio is 2, so a left edge of 1485 becomes 2970 and a side
// of 1005 becomes 2010. The lower bound of 1 protects against a view that has no size yet.
QRect decoupeCadre(QSize image, QSize vue, int gauche, int haut, int cote) {
    const double rx = double(image.width()) / std::max(1, vue.width());
    const double ry = double(image.height()) / std::max(1, vue.height());
    return QRect(qRound(gauche * rx), qRound(haut * ry), qRound(cote * rx), qRound(cote * ry));
}

// Gives the side of the frame in the picture's own width unit, with the same ratio as
// decoupeCadre: 7950 * 1005 / 3975 = 2010.
double formatPixels(int largeur, int vue, int cote) {
    return double(largeur) * cote / std::max(1, vue);
}

Identite::Identite() : Fenetre(QStringLiteral("Identite")) {
    setCaption(QStringLiteral("PHOTOS D'IDENTITE"));
    // The controls must exist before they are connected. This order also keeps the range settings
    // silent: raising a minimum moves the bar's value, which would otherwise run fident or
    // ajustgamma on a window only half built.
    creerControles();
    connecter();
}

void Identite::creerControles() {
    E_photos = etiquette(this, QStringLiteral("E_photos"), {}, 0, 0, ZoneGauche, 250);
    E_ident = etiquette(this, QStringLiteral("E_ident"), QStringLiteral("IDENTITE"), ZoneDroite, 0,
                        2640, 250);
    L_fichier = creer<QListWidget>(QStringLiteral("L_fichier"), 0, 250, ZoneGauche, 7635);
    etiqueter(L_fichier, QStringLiteral("Photos du personnage"));
    L_fichier->hide();
    // Qt delivers the mouse events of a list to its viewport, so the filter that hides the
    // thumbnail on release has to sit there and not on the list.
    L_fichier->viewport()->installEventFilter(this);
    G_ident = creer<Grille>(QStringLiteral("G_ident"), ZoneDroite, 250, 2905, 7635);
    etiqueter(G_ident, E_ident);
    G_ident->setCols(2);
    G_ident->setRows(1);
    G_ident->setFixedRows(1);
    G_ident->setFixedCols(1);
    T_ident = creer<QLineEdit>(QStringLiteral("T_ident"), 0, 0, 1320, 285);
    etiqueter(T_ident, QStringLiteral("Nom de la photo d'identité"));
    T_ident->hide();
    L_photo =
        creer<ImageControl>(QStringLiteral("L_photo"), ZoneGauche, ZoneHaut, CoteVue, CoteVue);
    etiqueter(L_photo, QStringLiteral("Photo"));
    L_photo->hide();
    L_miniat = creer<ImageControl>(QStringLiteral("L_miniat"), 6720, 2640, 1700, 1700);
    etiqueter(L_miniat, QStringLiteral("Miniature"));
    L_miniat->hide();
    L_identite = creer<ImageControl>(QStringLiteral("L_identite"), 6000, 6480, 1215, 1095);
    E_nouveau = etiquette(this, QStringLiteral("E_nouveau"), QStringLiteral("Nouveau"), 6000, 7575,
                          1215, 250);
    etiqueter(L_identite, E_nouveau);
    L_actuel = creer<ImageControl>(QStringLiteral("L_actuel"), 7320, 6480, 1215, 1095);
    E_actuel = etiquette(this, QStringLiteral("E_actuel"), QStringLiteral("Actuel"), 7320, 7575,
                         1215, 250);
    etiqueter(L_actuel, E_actuel);
    E_gamma = etiquette(this, QStringLiteral("E_gamma"), QStringLiteral("Gamma"), ZoneGauche, 0,
                        1800, 250);
    // The bar counts in hundredths: 10 to 300 stands for a gamma of 0.1 to 3.
    A_gamma = barre(this, QStringLiteral("A_gamma"), 6800, 0, 10, 1, 10);
    A_gamma->setMaximum(300);
    etiqueter(A_gamma, E_gamma);
    E_haut = etiquette(this, QStringLiteral("E_haut"), QStringLiteral("Haut"), ZoneGauche, 4225,
                       1800, 270);
    A_haut = barre(this, QStringLiteral("A_haut"), 6800, 4225, 0, 15, 150);
    etiqueter(A_haut, E_haut);
    E_gauche = etiquette(this, QStringLiteral("E_gauche"), QStringLiteral("Gauche"), ZoneGauche,
                         4495, 1800, 270);
    A_gauche = barre(this, QStringLiteral("A_gauche"), 6800, 4495, 0, 15, 150);
    etiqueter(A_gauche, E_gauche);
    E_format = etiquette(this, QStringLiteral("E_format"), QStringLiteral("Format"), ZoneGauche,
                         4765, 1800, 270);
    E_format->setAutoFillBackground(true);
    A_format = barre(this, QStringLiteral("A_format"), 6800, 4765, CoteMin, 15, 150);
    etiqueter(A_format, E_format);
    for (QScrollBar *b : {A_haut, A_gauche})
        b->setMaximum(CoteVue);
    A_format->setMaximum(CoteVue);
    B_ok = creer<QPushButton>(QStringLiteral("B_ok"), ZoneGauche, 5015, CoteVue, 450);
    B_ok->setText(QStringLiteral("OK IDENTITE"));
    B_finident = creer<QPushButton>(QStringLiteral("B_finident"), 0, 7980, 2505, 510);
    B_finident->setText(QStringLiteral("QUITTER"));
    B_doc = creer<QPushButton>(QStringLiteral("B_doc"), 2505, 7980, 2505, 510);
    B_doc->setText(QStringLiteral("DOC"));
    B_ajout = creer<QPushButton>(QStringLiteral("B_ajout"), 5010, 7980, 3450, 510);
    B_ajout->setText(QStringLiteral("AJOUTER IDENTITE"));
    B_sup = creer<QPushButton>(QStringLiteral("B_sup"), 8460, 7980, 3420, 510);
    B_sup->setText(QStringLiteral("SUPPRIMER IDENTITE"));
    // Both buttons wait for a state that makes them meaningful: B_ok_Click enables the add button
    // once a cut exists, and selident enables the remove button for a person who has a picture.
    B_ajout->setEnabled(false);
    B_sup->setEnabled(false);
}

void Identite::connecter() {
    // Each action relayed this way takes no arguments. The two mouse signals of L_photo carry a
    // button and coordinates that are needed, so they are connected separately below.
    const auto relier = [this](auto *emetteur, auto signal, auto action) {
        connect(emetteur, signal, this, fin::garde(action));
    };
    relier(G_ident, &Grille::Click, [this] { G_ident_Click(); });
    relier(L_fichier, &QListWidget::itemSelectionChanged, [this] { L_fichier_Click(); });
    relier(L_fichier, &QListWidget::itemPressed, [this] { infophoto(); });
    // With the left button held down, sliding through the list refreshes the thumbnail for each
    // new item. Moves made with the keyboard do not show it, as no mouse release would follow to
    // hide it again.
    relier(L_fichier, &QListWidget::currentItemChanged, [this] {
        if (QApplication::mouseButtons() & Qt::LeftButton)
            infophoto();
    });
    relier(A_format, &QScrollBar::valueChanged, [this] { fident(); });
    relier(A_gauche, &QScrollBar::valueChanged, [this] { hident(); });
    relier(A_haut, &QScrollBar::valueChanged, [this] { vident(); });
    relier(A_gamma, &QScrollBar::valueChanged, [this] { ajustgamma(); });
    connect(L_photo, &ImageControl::sourisEnfoncee, this, [this](int b, int, int x, int y) {
        fin::executer([&] { L_photo_MouseDown(b, x, y); });
    });
    connect(L_photo, &ImageControl::sourisDeplacee, this, [this](int b, int, int x, int y) {
        fin::executer([&] { L_photo_MouseMove(b, x, y); });
    });
    relier(B_ok, &QPushButton::clicked, [this] { B_ok_Click(); });
    relier(B_ajout, &QPushButton::clicked, [this] { B_ajout_Click(); });
    relier(B_sup, &QPushButton::clicked, [this] { B_sup_Click(); });
    relier(B_doc, &QPushButton::clicked, [this] { B_doc_Click(); });
    relier(B_finident, &QPushButton::clicked, [this] { B_finident_Click(); });
}

QString Identite::dossieralbum() const {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum;
}

// Takes the design position and lifts it by ecran.corrhaut. Form_Load shortens the list and the
// grid by the same amount, so the gap between them and the bottom row is kept.
void Identite::placerBas(QWidget *w, int gauche, int haut, int largeur, int hauteur) {
    placer(w, gauche, haut - ecran.corrhaut, largeur, hauteur);
}

void Identite::Form_Load() {
    resize(pixels(LargeurClient), pixels(HauteurClient - ecran.corrhaut));
    if (ecran.corrhaut != 0) {
        placer(L_fichier, 0, 250, ZoneGauche, 7635 - ecran.corrhaut);
        placer(G_ident, ZoneDroite, 250, 2905, 7635 - ecran.corrhaut);
        placerBas(B_finident, 0, 7980, 2505, 510);
        placerBas(B_doc, 2505, 7980, 2505, 510);
        placerBas(B_ajout, 5010, 7980, 3450, 510);
        placerBas(B_sup, 8460, 7980, 3420, 510);
        placerBas(L_identite, 6000, 6480, 1215, 1095);
        placerBas(L_actuel, 7320, 6480, 1215, 1095);
        placerBas(E_nouveau, 6000, 7575, 1215, 250);
        placerBas(E_actuel, 7320, 7575, 1215, 250);
    }
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
    setCaption(QStringLiteral("PHOTOS D'IDENTITE(sur stockage ") + albumcourant.numversion +
               QLatin1Char(')'));
    const QString base =
        basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum, albumcourant.nombd);
    // Both data controls need their database name before grilleident and persinc open recordsets
    // on them.
    D_ident.DatabaseName = base;
    D_photo.DatabaseName = base;
    lignechoisie = 0;
    grilleident();
    persinc();
    A_gamma->setValue(std::clamp(configprog.gamma, 10, 300));
    // A scroll bar emits nothing when it is set to the value it already has, so the gamma is
    // applied explicitly. Otherwise a configured value of 10, the bar's starting value, would
    // never reach the views.
    ajustgamma();
}

// Prepares the names that listefichier must check exactly. It runs once per loading of the window,
// from the register as it is then.
void Identite::persinc() {
    QStringList noms;
    dao::Recordset rs = D_photo.Database().OpenRecordset(
        QStringLiteral("SELECT [personnage] FROM personnages ORDER BY [personnage]"));
    for (; !rs.Eof(); rs.MoveNext())
        noms << rs.Fields(0).toString();
    contenus = nomsContenus(noms);
}

// Rebuilds the grid from the table, with the header in row 0 and persons from row 1 in name order.
// lignechoisie is left alone, so after a change to the picture name alone it still designates the
// same person.
void Identite::grilleident() {
    G_ident->hide();
    G_ident->setColWidth(0, 1320);
    G_ident->setColWidth(1, 1320);
    G_ident->Clear();
    QList<std::pair<QString, QString>> lignes;
    {
        dao::Recordset rs = D_ident.Database().OpenRecordset(
            QStringLiteral("SELECT [personnage],[photo] FROM personnages ORDER BY [personnage]"));
        for (; !rs.Eof(); rs.MoveNext())
            lignes.append({rs.Fields(0).toString(), rs.Fields(1).toString()});
    }
    G_ident->setRows(1 + static_cast<int>(lignes.size()));
    G_ident->setTextMatrix(0, 0, QStringLiteral("Personnage"));
    G_ident->setTextMatrix(0, 1, QStringLiteral("Identité"));
    for (int r = 0; r < lignes.size(); ++r) {
        G_ident->setTextMatrix(r + 1, 0, lignes[r].first);
        // "/" is the mark B_sup_Click writes for a person without a picture. It is shown as an
        // empty cell, so the other methods only have to test for an empty text.
        G_ident->setTextMatrix(
            r + 1, 1, lignes[r].second == QLatin1String("/") ? QString() : lignes[r].second);
    }
    G_ident->show();
}

void Identite::G_ident_Click() {
    B_ajout->setEnabled(false);
    // Row 0 is the header, not a person.
    if (G_ident->Row() < 1)
        return;
    // Must be set first: selident and listefichier both take the person from lignechoisie.
    lignechoisie = G_ident->Row();
    selident();
    listefichier();
    L_photo->setPicture(Picture());
    L_photo->imgtraceactif(false);
    L_photo->hide();
    L_identite->setPicture(Picture());
}

// Lays the edit field T_ident over the picture-name cell of the chosen row and shows the current
// picture. It does nothing when lignechoisie is 0 or beyond the last row, which can happen once
// the grid has been rebuilt.
void Identite::selident() {
    if (lignechoisie < 1 || lignechoisie >= G_ident->Rows())
        return;
    G_ident->setRow(lignechoisie);
    G_ident->setCol(1);
    // The height is changed before the cell is measured, because the field is then placed from
    // CellTop and CellHeight.
    G_ident->setRowHeight(lignechoisie, twips(T_ident->height()));
    placer(T_ident, twips(G_ident->x()) + G_ident->CellLeft(),
           twips(G_ident->y()) + G_ident->CellTop(), G_ident->CellWidth(), G_ident->CellHeight());
    const QString nom = G_ident->Text();
    T_ident->setText(nom);
    T_ident->show();
    T_ident->raise();
    T_ident->setFocus();
    if (!nom.isEmpty()) {
        L_actuel->setPicture(Picture());
        if (nomFichierSimple(nom))
            try {
                L_actuel->imgcharge(dossieralbum() + QStringLiteral("\\identite\\") + nom +
                                    QStringLiteral(".jpg"));
            } catch (const Erreur &) {
                // A missing picture leaves the view empty; the name can still be removed.
            }
        B_sup->setEnabled(true);
    } else {
        L_actuel->setPicture(Picture());
        B_sup->setEnabled(false);
    }
    L_actuel->show();
}

// Lists the photos of the chosen person that belong to the current disc. The query looks for the
// name anywhere in `personnages`, which is enough for most names; those in `contenus` are checked
// again item by item.
void Identite::listefichier() {
    const QString nom = G_ident->TextMatrix(lignechoisie, 0);
    const QString bas = vb::Trim(nom).toLower();
    // Clearing and filling the list would otherwise emit selection signals and run
    // L_fichier_Click, which loads or clears the photo.
    L_fichier->blockSignals(true);
    L_fichier->clear();
    L_fichier->blockSignals(false);
    const bool exact = contenus.contains(bas);
    QSet<QString> vus;
    dao::Recordset rs = D_photo.Database().OpenRecordset(
        QStringLiteral(
            "SELECT * FROM [photos] WHERE [personnages] LIKE ? ORDER BY[annee]DESC,[fichier]"),
        {QStringLiteral("%") + dao::jet::motifLitteral(nom) + QStringLiteral("%")});
    QStringList liste;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!basealbum::deCeDisque(rs.Fields(QStringLiteral("cdromid")), albumcourant.numversion))
            continue;
        // When "Ana" is searched and "Anabelle" also exists, a row naming only Anabelle matches
        // the LIKE and is dropped here.
        if (exact && !restitpers(rs.Fields(QStringLiteral("personnages")).toString(), bas))
            continue;
        const QString f = rs.Fields(QStringLiteral("fichier")).toString().toLower();
        // One file can have several rows, but the list shows it once. As the rows come by
        // descending year, the first one met decides its place.
        if (vus.contains(f))
            continue;
        vus.insert(f);
        liste << f;
    }
    L_fichier->blockSignals(true);
    L_fichier->addItems(liste);
    L_fichier->setCurrentRow(-1);
    L_fichier->blockSignals(false);
    L_fichier->show();
}

// Shows the caption and thumbnail of the current item while the mouse is pressed. photoinfo holds
// the item already handled, so the press and the change of current item, which can both arrive for
// one click, query the database only once.
void Identite::infophoto() {
    const QListWidgetItem *item = L_fichier->currentItem();
    if (!item || item->text() == photoinfo)
        return;
    dao::Recordset rs = D_photo.Database().OpenRecordset(
        QStringLiteral("SELECT * FROM [photos] WHERE [fichier] = ? ORDER BY "
                       "[annee],[lieu],[evenement],[type]"),
        {item->text()});
    if (rs.Eof())
        return;
    E_photos->setText(rs.Fields(QStringLiteral("annee")).toString() + QLatin1Char('/') +
                      rs.Fields(QStringLiteral("lieu")).toString() + QLatin1Char('/') +
                      rs.Fields(QStringLiteral("evenement")).toString() + QLatin1Char('/') +
                      rs.Fields(QStringLiteral("type")).toString());
    L_miniat->setPicture(Picture());
    try {
        L_miniat->imgcharge(dossieralbum() + QStringLiteral("\\miniatur\\") +
                            rs.Fields(QStringLiteral("repertoire")).toString() + QLatin1Char('\\') +
                            rs.Fields(QStringLiteral("fichier")).toString() +
                            QStringLiteral(".jpg"));
        const QSize t =
            taillevue(L_miniat->picture().largeur(), L_miniat->picture().hauteur(), 1700);
        placer(L_miniat, 6720, 2640, t.width(), t.height());
        L_miniat->show();
        // The thumbnail overlaps the area of the main photo and has to be brought in front of it.
        L_miniat->raise();
    } catch (const Erreur &e) {
        qCInfo(lc) << "thumbnail not shown" << item->text() << e.description();
        L_miniat->hide();
    }
    // Also set after a failed load, so a missing thumbnail is not tried again until the release
    // clears photoinfo.
    photoinfo = item->text();
}

// Forgetting the item lets a new press on the same line show its thumbnail again.
void Identite::L_fichier_MouseUp() {
    L_miniat->hide();
    photoinfo.clear();
}

bool Identite::eventFilter(QObject *objet, QEvent *e) {
    if (objet == L_fichier->viewport() && e->type() == QEvent::MouseButtonRelease)
        fin::executer([this] { L_fichier_MouseUp(); });
    // The release is still passed on, so the list handles it as usual.
    return Fenetre::eventFilter(objet, e);
}

// Loads the selected photo, sizes and centres its view, then places a first frame in the middle.
// The old cut and photo are cleared before anything can fail, so B_ok_Click finds an empty picture
// and not the previous one.
void Identite::L_fichier_Click() {
    L_identite->show();
    L_identite->setPicture(Picture());
    L_photo->setPicture(Picture());
    const auto choisis = L_fichier->selectedItems();
    const QListWidgetItem *item = choisis.isEmpty() ? nullptr : choisis.first();
    if (!item) {
        E_photos->clear();
        L_photo->hide();
        return;
    }
    dao::Recordset rs = D_photo.Database().OpenRecordset(QStringLiteral("photos"));
    rs.FindFirst({{QStringLiteral("fichier"), item->text()}});
    if (rs.NoMatch()) {
        L_photo->hide();
        return;
    }
    photochoisie = rs.Fields(QStringLiteral("fichier")).toString();
    classeurchoisi = rs.Fields(QStringLiteral("repertoire")).toString();
    try {
        L_photo->imgcharge(dossieralbum() + QStringLiteral("\\photos\\") + classeurchoisi +
                           QLatin1Char('\\') + photochoisie + QStringLiteral(".jpg"));
    } catch (const Erreur &e) {
        qCInfo(lc) << "photo not shown" << classeurchoisi + QLatin1Char('\\') + photochoisie
                   << e.description();
        L_photo->hide();
        return;
    }
    const QSize v = taillevue(L_photo->picture().largeur(), L_photo->picture().hauteur());
    // initcadre leads to fident and couleurformat, which read `vue`, so it has to hold the new
    // size before the frame is placed.
    vue = v;
    const int court = std::min(v.width(), v.height());
    // A photo too narrow for the first frame gets a frame as large as its shorter side.
    A_format->setMinimum(std::min(CoteMin, court));
    A_format->setMaximum(court);
    // Centres the view in the zone: a 3975 by 2650 view keeps left at 5000 and gets top 250 + 1325
    // / 2 = 912.
    const int gauche = ZoneGauche + ((ZoneDroite - ZoneGauche) - v.width()) / 2;
    const int haut = ZoneHaut + ((ZoneBas - ZoneHaut) - v.height()) / 2;
    placer(L_photo, gauche, haut, v.width(), v.height());
    // A new photo invalidates the earlier cut, so adding waits for another B_ok_Click. Removing
    // stays off until selident runs again.
    B_ajout->setEnabled(false);
    B_sup->setEnabled(false);
    L_photo->show();
    // The bars still carry the limits of the previous photo, which could clamp the new position.
    // They are widened first and narrowed to the real limits once the frame is set.
    A_gauche->setMaximum(CoteVue);
    A_haut->setMaximum(CoteVue);
    const int cote = std::min(CoteInitial, court);
    // For a view of 3975 by 2650 the side is 1005 and the corner is at 1485, 822. The limits set
    // below are then 2970 and 1645, which keep the frame inside the view.
    initcadre((v.width() - cote) / 2, (v.height() - cote) / 2, cote);
    couleurformat(true);
    A_gauche->setMaximum(v.width() - cadrecote);
    A_haut->setMaximum(v.height() - cadrecote);
}

void Identite::initcadre(int gauche, int haut, int cote) {
    cadregauche = gauche;
    cadrehaut = haut;
    cadrecote = cote;
    L_photo->imgtracerect(gauche, haut, cote, cote);
    L_photo->imgtraceactif(true);
    // The size goes first because it can trigger fident, which recentres the frame and moves the
    // other two bars. Setting left and top afterwards restores the requested corner.
    A_format->setValue(cote);
    A_gauche->setValue(gauche);
    A_haut->setValue(haut);
    // The bars clamp what they are given, so the values are read back to keep the fields and the
    // bars in agreement. cotePrec then starts from this size, so that the next resize measures
    // only its own change.
    cadrecote = A_format->value();
    cadregauche = A_gauche->value();
    cadrehaut = A_haut->value();
    cotePrec = cadrecote;
}

// Shows the side of the cut in pixels and colours it by whether it suffices for the 100 by 100
// result. After dividing by 15 the limits are 100 and 75: above 100 is green, 75 to 100 yellow,
// below that red. A value of 2010 shows 134 on green. jaunevif changes only the shade of the
// yellow.
void Identite::couleurformat(bool jaunevif) {
    const double v = formatPixels(L_photo->picture().largeur(), vue.width(), cadrecote);
    E_format->setText(QStringLiteral("Format(pixels)= ") + QString::number(vb::CInt(v / 15.0)));
    QColor fond, texte(0, 0, 0);
    if (v > 1500)
        fond = QColor(0, 255, 0);
    else if (v >= 1125)
        fond = jaunevif ? QColor(255, 255, 0) : QColor(255, 221, 0);
    else {
        fond = QColor(255, 0, 0);
        texte = QColor(255, 255, 255);
    }
    QPalette p = E_format->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::WindowText, texte);
    E_format->setPalette(p);
}

void Identite::fident() {
    cadrecote = A_format->value();
    L_photo->imgtracerect(cadregauche, cadrehaut, cadrecote, cadrecote);
    L_photo->imgtraceactif(true);
    couleurformat(false);
    const int w = vue.width(), h = vue.height();
    // The limits follow the new size before the corner moves. When the frame shrinks, the old,
    // lower limits could clamp the move; when it grows, they may pull the corner back through
    // hident and vident, and the lines below start from that position.
    A_gauche->setMaximum(std::max(0, w - cadrecote));
    A_haut->setMaximum(std::max(0, h - cadrecote));
    // Half the change in size is taken off the corner, so the frame grows around its centre. From
    // 1005 to 1155, d is 75 and a corner at 1485, 822 goes to 1410, 747. If either coordinate
    // would fall to 0 or less, neither is moved and the corner stays where it is.
    const int d = (cadrecote - cotePrec) / 2;
    if (cadregauche - d > 0 && cadrehaut - d > 0) {
        const int g = cadregauche - d, t = cadrehaut - d;
        A_gauche->setValue(g);
        A_haut->setValue(t);
    }
    cotePrec = cadrecote;
}

// Runs for every change of the bar, whether made by the user, by dragging or by fident, so
// cadregauche follows the bar without being set by those callers.
void Identite::hident() {
    cadregauche = A_gauche->value();
    L_photo->imgtracerect(cadregauche, cadrehaut, cadrecote, cadrecote);
    L_photo->imgtraceactif(true);
}

void Identite::vident() {
    cadrehaut = A_haut->value();
    L_photo->imgtracerect(cadregauche, cadrehaut, cadrecote, cadrecote);
    L_photo->imgtraceactif(true);
}

bool Identite::dedans(int x, int y) const {
    // The edges are excluded, so a point exactly on the frame's border does not start or continue
    // a drag.
    return cadregauche < x && x < cadregauche + cadrecote && cadrehaut < y &&
           y < cadrehaut + cadrecote;
}

void Identite::L_photo_MouseDown(int bouton, int x, int y) {
    (void)bouton;
    if (dedans(x, y)) {
        // The anchor for the drag is kept in view coordinates; L_photo_MouseMove measures each
        // move from it.
        glisseX = x;
        glisseY = y;
        L_photo->setCursor(Qt::SizeAllCursor);
    } else {
        L_photo->setCursor(Qt::ArrowCursor);
    }
}

void Identite::L_photo_MouseMove(int bouton, int x, int y) {
    if (bouton != 1 || !dedans(x, y)) {
        L_photo->setCursor(Qt::ArrowCursor);
        return;
    }
    L_photo->setCursor(Qt::SizeAllCursor);
    const int dx = x - glisseX, dy = y - glisseY;
    // Small moves are not lost: the anchor stays until the distance exceeds 20. From an anchor at
    // 1500, a pointer at 1515 does nothing, and at 1530 the bar moves by 30 and the anchor becomes
    // 1530.
    if (std::abs(dx) > 20) {
        const int v = A_gauche->value() + dx;
        // A move that would land on or beyond an end of the bar is skipped and the anchor kept.
        // Each axis is tested separately, so the frame can still slide along an edge.
        if (v > A_gauche->minimum() && v < A_gauche->maximum()) {
            A_gauche->setValue(v);
            glisseX = x;
        }
    }
    if (std::abs(dy) > 20) {
        const int v = A_haut->value() + dy;
        if (v > A_haut->minimum() && v < A_haut->maximum()) {
            A_haut->setValue(v);
            glisseY = y;
        }
    }
}

void Identite::ajustgamma() {
    const int g = A_gamma->value();
    for (ImageControl *c : {L_photo, L_miniat, L_identite, L_actuel})
        c->imggamma(g);
    E_gamma->setText(QStringLiteral("Gamma=") + vb::CStr(g / 100.0));
}

// Cuts the framed square from the loaded photo and reduces it to 100 by 100 in L_identite. Nothing
// is written to disk here.
void Identite::B_ok_Click() {
    if (L_photo->picture().vide())
        return;
    // The cut comes from the photo as loaded (its full resolution), whatever the view shows.
    const QRect r = decoupeCadre({L_photo->picture().largeur(), L_photo->picture().hauteur()}, vue,
                                 A_gauche->value(), A_haut->value(), A_format->value());
    const Picture coupe = imagerie::decoupe(L_photo->picture(), r);
    L_identite->setPicture(imagerie::taille(coupe, 100, 100));
    L_identite->show();
    B_ajout->setEnabled(true);
}

// On success `rs` stands on the chosen person's row, ready for Edit. The row is searched again by
// name because the grid is only a copy of the table.
bool Identite::personne(dao::Recordset &rs) {
    rs = D_ident.Database().OpenRecordset(QStringLiteral("personnages"));
    if (lignechoisie >= 1 && lignechoisie < G_ident->Rows() &&
        trouverCle(rs, G_ident->TextMatrix(lignechoisie, 0)))
        return true;
    // The register changed meanwhile (or nobody is chosen): nothing is written.
    grilleident();
    // Without a visible field and a chosen row, B_ajout_Click refuses until a person is clicked
    // again.
    T_ident->hide();
    lignechoisie = 0;
    return false;
}

// Reports the failure itself and returns false, leaving the caller to decide whether to go on.
bool Identite::sauver(const QString &chemin) {
    try {
        L_identite->imgsauve(chemin, imagerie::FormatJpeg, 24, 38);
        return true;
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("La photo d'identité n'a pas pu être enregistrée:") +
                   QLatin1Char('\r') + chemin + QLatin1Char('\r') + e.description(),
               vbExclamation, TitrePhoto);
        return false;
    }
}

void Identite::B_ajout_Click() {
    const QString nom = T_ident->text();
    const QString ancien = lignechoisie >= 1 && lignechoisie < G_ident->Rows()
                               ? G_ident->TextMatrix(lignechoisie, 1)
                               : QString();
    const bool choisi = T_ident->isVisible() && lignechoisie >= 1;
    if (choisi && !ancien.isEmpty() && !nom.isEmpty() &&
        MsgBox(QStringLiteral("Voulez-vous remplacer la photo d'identité existante ?"),
               vbQuestion | vbYesNo, TitrePhoto) != vbYes)
        return;
    // The name becomes a file name, so it needs 1 to 8 characters and must pass both name checks:
    // 8 characters are accepted, 9 are refused.
    bool refus = !choisi || nom.isEmpty() || nom.size() > 8 || !nomFichierSimple(nom) ||
                 !caracteresPermis(nom);
    if (!refus) {
        // Another person's picture is never replaced under its name.
        dao::Recordset rs = D_ident.Database().OpenRecordset(
            QStringLiteral("SELECT [personnage],[photo] FROM personnages"));
        const QString cle = G_ident->TextMatrix(lignechoisie, 0);
        // The person's own row is skipped, so saving again under the same name is allowed. Case is
        // ignored: "PAUL" collides with another person's "paul".
        for (; !rs.Eof() && !refus; rs.MoveNext())
            refus = rs.Fields(0).toString() != cle &&
                    rs.Fields(1).toString().compare(nom, Qt::CaseInsensitive) == 0;
    }
    if (refus) {
        MsgBox(MessageNom, vbExclamation, TitreNom);
        return;
    }
    dao::Recordset rs;
    // Checked before any file is touched, so a person who has left the register costs no picture.
    if (!personne(rs))
        return;
    const QString relatif = QStringLiteral("\\identite\\");
    // The file is written before the row changes. If saving fails, the register still names the
    // old picture, which has not been deleted either.
    if (!sauver(dossieralbum() + relatif + nom + QStringLiteral(".JPG")))
        return;
    const bool sauve = configprog.sauvegarde == QLatin1String("oui");
    const QString miroir = QStringLiteral("C:\\") + albumcourant.nomalbum + relatif;
    // The result is ignored on purpose of the flow: a failed copy on C: is reported by sauver, but
    // the main picture is already saved and the update continues.
    if (sauve)
        sauver(miroir + nom + QStringLiteral(".JPG"));
    // The old file goes only after the new one is saved, and only if the names differ beyond case.
    // For "Paul" and "paul" both paths mean the same Windows file, and deleting it would remove
    // the picture just written.
    if (!ancien.isEmpty() && ancien.compare(nom, Qt::CaseInsensitive) != 0 &&
        nomFichierSimple(ancien)) {
        effacer(dossieralbum() + relatif + ancien + QStringLiteral(".JPG"));
        if (sauve)
            effacer(miroir + ancien + QStringLiteral(".JPG"));
    }
    rs.Edit();
    rs.setValue(QStringLiteral("photo"), nom.toLower());
    rs.Update();
    grilleident();
    // The rebuilt grid no longer has the edit field on the right cell contents, so selident places
    // it again and reloads the current picture from disk.
    selident();
    B_ajout->setEnabled(false);
}

void Identite::B_sup_Click() {
    dao::Recordset rs;
    if (!personne(rs))
        return;
    // Read before grilleident rebuilds the grid, after which the cell is empty and the file to
    // delete could no longer be named.
    const QString ancien = G_ident->TextMatrix(lignechoisie, 1);
    rs.Edit();
    rs.setValue(QStringLiteral("photo"), QStringLiteral("/"));
    rs.Update();
    // A row without a picture has an empty cell; the test keeps a path made of the extension alone
    // from being built.
    if (nomFichierSimple(ancien) && !ancien.isEmpty()) {
        effacer(dossieralbum() + QStringLiteral("\\identite\\") + ancien + QStringLiteral(".JPG"));
        if (configprog.sauvegarde == QLatin1String("oui"))
            effacer(QStringLiteral("C:\\") + albumcourant.nomalbum +
                    QStringLiteral("\\identite\\") + ancien + QStringLiteral(".JPG"));
    }
    grilleident();
    // With the cell now empty, selident clears the current view and disables the remove button.
    selident();
    B_ajout->setEnabled(false);
}

void Identite::B_doc_Click() {
    // Set before the window is shown, so the topic is already in place when DOC opens.
    liaisons.rubrique = QStringLiteral("identité");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void Identite::B_finident_Click() {
    Unload();
}

void Identite::Form_Unload(int &cancel) {
    (void)cancel;
    D_photo.Close();
    D_ident.Close();
}

void enregistrerFenetreIdentite() {
    // Where the edition has no persons, the window is not registered. Otherwise only a factory is
    // handed over, and the window is built when that factory is called.
    if (!paramedition().personnes)
        return;
    formes::enregistrer(QStringLiteral("Identite"), [] { return new Identite; });
}

} // namespace album::persons
