// The postcard entry window: its own controls, the layout of its columns by screen class, the
// record grid's eleven columns and the year label that tells an unknown year.
#include "editions/postcard/saisie_cartes.h"
#include "editions/postcard/visu_cartes.h"

#include "editions/postcard/jaquette_cartes.h"

#include "entry/combosimple.h"
#include "platform/base/vb.h"
#include "platform/grille/grille.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "start/classeurs.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidgetItem>

#include <array>

namespace album::cartes {

namespace {

// Without the "PERSONN" button, "CONFIG" goes under "COMMENT": the three buttons of that
// column share the bottom row's height (840 twips), and "QUITTER" takes the freed column.
constexpr int HauteurBoutonColonne = 280;
constexpr int GaucheQuitter = 6000;

QString croix(const QVariant &v) {
    return v.toBool() ? QStringLiteral("X") : QString();
}

} // namespace

SaisieCartes::SaisieCartes(QWidget *parent) : entry::Saisie(false, parent) {
    E_pays = creeretiquette(QStringLiteral("E_pays"), QStringLiteral("Pays"), 0, 0, 2400, 240);
    L_pays = creercombo(QStringLiteral("L_pays"), E_pays, 0, 240, 2400, 4545);
    E_detail =
        creeretiquette(QStringLiteral("E_detail"), QStringLiteral("Détail"), 4900, 0, 2500, 240);
    L_detail = creercombo(QStringLiteral("L_detail"), E_detail, 4920, 240, 2500, 6810);
    const int gauche = 4500 + DecalageLigne;
    poser(B_retouche, gauche, 8040, 1500, HauteurBoutonColonne);
    poser(B_comment, gauche, 8040 + HauteurBoutonColonne, 1500, HauteurBoutonColonne);
    poser(B_config, gauche, 8040 + 2 * HauteurBoutonColonne, 1500, HauteurBoutonColonne);
    poser(B_finsaisie, GaucheQuitter + DecalageLigne, 7960, 1230, 840);
}

void SaisieCartes::L_pays_KeyPress(int &KeyAscii) {
    start::filtrecar(KeyAscii);
}

void SaisieCartes::L_detail_KeyPress(int &KeyAscii) {
    start::filtrecar(KeyAscii);
}

// The rule of the photo edition with the countries in the persons' column and the details in
// the events' column; no type column, so the version takes the information's left, and the
// photo box always lies under the photo list.
void SaisieCartes::disposition() {
    const int t = hautligne();
    setTop(B_finsaisie, t);
    setWidthT(B_finsaisie, ecran.largtwips - leftT(B_finsaisie));
    for (QWidget *c : std::initializer_list<QWidget *>{E_annee, F_source, B_retouche, F_fonction})
        setTop(c, t);
    setTop(A_annee, bottomT(E_annee));
    setTop(B_doc, bottomT(A_annee));
    setTop(B_comment, bottomT(B_retouche));
    setTop(B_config, bottomT(B_comment));
    setTop(G_photo, t - heightT(G_photo));
    setWidthT(G_photo, ecran.largtwips - leftT(G_photo));
    for (QWidget *c : std::initializer_list<QWidget *>{L_pays, L_lieu, L_detail})
        setHeightT(c, topT(G_photo) - 240);

    const int classe = ecran.largecran == 800 ? 0 : ecran.largecran == 1024 ? 1 : 2;
    auto largeur = [this](std::initializer_list<QWidget *> cs, int valeur) {
        if (valeur > 0)
            for (QWidget *c : cs)
                setWidthT(c, valeur);
    };
    largeur({L_pays, E_pays}, std::array{0, 0, 3660}[classe]);
    largeur({L_lieu, E_lieu}, std::array{2715, 2895, 4035}[classe]);
    largeur({L_detail, E_detail}, std::array{2730, 2940, 4050}[classe]);
    largeur({L_fichier, E_fichier}, std::array{0, 0, 1500}[classe]);
    largeur({L_repertoire, E_repertoire}, std::array{0, 0, 1410}[classe]);
    largeur({E_cdrom, T_cdrom}, std::array{1200, 1500, 1500}[classe]);
    setLeft(L_lieu, rightT(L_pays));
    setLeft(E_lieu, rightT(L_pays));

    if (classe == 0) {
        // The details go under the places; the other columns follow from the left.
        setLeft(L_detail, leftT(L_lieu));
        setLeft(E_detail, leftT(L_lieu));
        for (QWidget *c : std::initializer_list<QWidget *>{L_lieu, L_fichier, L_repertoire})
            setHeightT(c, 3315);
        setTop(E_detail, bottomT(L_lieu));
        setTop(L_detail, bottomT(E_detail));
        setHeightT(L_detail, topT(G_photo) - topT(L_detail));
        for (QWidget *c : std::initializer_list<QWidget *>{L_fichier, E_fichier})
            setLeft(c, rightT(L_detail));
        for (QWidget *c : std::initializer_list<QWidget *>{L_repertoire, E_repertoire})
            setLeft(c, rightT(L_fichier));
        for (QWidget *c : std::initializer_list<QWidget *>{T_cdrom, E_cdrom})
            setLeft(c, rightT(L_repertoire));
        setLeft(G_verif, rightT(T_cdrom));
        setWidthT(G_verif, ecran.largtwips - leftT(G_verif));
        setHeightT(G_verif, topT(G_photo));
        setLeft(E_compression, rightT(L_repertoire));
        setWidthT(E_compression, leftT(G_verif) - leftT(E_compression));
    } else {
        // From the right screen edge towards the left.
        setLeft(L_detail, rightT(L_lieu));
        setLeft(E_detail, rightT(L_lieu));
        setLeft(G_verif, ecran.largtwips - widthT(G_verif));
        setHeightT(G_verif, topT(G_photo));
        setLeft(E_compression, leftT(G_verif) - widthT(E_compression));
        for (QWidget *c : std::initializer_list<QWidget *>{T_cdrom, E_cdrom})
            setLeft(c, leftT(E_compression));
        for (QWidget *c : std::initializer_list<QWidget *>{L_repertoire, E_repertoire})
            setLeft(c, leftT(E_compression) - widthT(L_repertoire));
        for (QWidget *c : std::initializer_list<QWidget *>{L_fichier, E_fichier})
            setLeft(c, leftT(L_repertoire) - widthT(L_fichier));
    }
    setLeft(E_info, leftT(E_compression));
    setWidthT(E_info, widthT(E_compression));
    // At 1024 the wider details list reaches 45 twips under the photo list: the photo list,
    // where the user clicks, stays whole above it.
    L_fichier->raise();
    E_fichier->raise();
}

const QWidget *SaisieCartes::dessuscadre() const {
    return L_fichier;
}

// Column 0 is the grid's hidden fixed column; the details column takes the width a screen
// wider than 1280 pixels adds.
void SaisieCartes::colonnesgrille() {
    G_photo->setCols(11);
    G_photo->setRows(2);
    G_photo->setFixedRows(1);
    G_photo->setFixedCols(1);
    const bool large = ecran.largecran != 800 && ecran.largecran != 1024;
    struct Colonne {
        const char *titre;
        int largeur;
        bool centre;
    };
    const Colonne colonnes[] = {
        {"", 0, false},
        {"Classeur", 1050, false},
        {"Photo", 1050, false},
        {"Année", 800, true},
        {"Pays", 4005, false},
        {"Lieu", 4005, false},
        {"Détail", large ? (ecran.largecran - 1280) * 15 + 8220 : 4005, false},
        {"Format(pixels)", 1250, true},
        {"Couleur", 900, true},
        {"Version", 900, true},
        {"Texte", 900, true},
    };
    for (int c = 0; c < 11; ++c) {
        const Colonne &k = colonnes[c];
        G_photo->setTextMatrix(0, c, QString::fromUtf8(k.titre));
        G_photo->setColWidth(c, k.largeur);
        G_photo->setColAlignment(c, k.centre ? Grille::flexAlignCenterBottom
                                             : Grille::flexAlignLeftTop);
        G_photo->setFixedAlignment(c, Grille::flexAlignCenterCenter);
    }
}

void SaisieCartes::affichgrille() {
    dao::Recordset &rs = D_photos.Recordset();
    auto champ = [&rs](const char *nom) { return rs.Fields(QString::fromUtf8(nom)); };
    const QVariant annee = champ("annee");
    const QStringList cellules{
        champ("repertoire").toString(),
        champ("fichier").toString(),
        champ("inconnu").toBool() ? QStringLiteral("Inconnue")
        : annee.isNull()          ? QString()
                                  : QString::number(annee.toInt()),
        champ("pays").toString(),
        champ("lieu").toString(),
        champ("detail").toString(),
        champ("pixels").toString(),
        croix(champ("color")),
        albumcourant.numversion,
        croix(champ("texte")),
    };
    G_photo->setRow(1);
    for (int c = 1; c <= cellules.size(); ++c) {
        G_photo->setCol(c);
        G_photo->setText(cellules[c - 1]);
    }
    ajusterannee();
    G_photo->show();
}

// The year column is 800 twips wide, and "Inconnue" in the grid's font is wider than that.
// The cell's font is narrowed (condensed to 75 %, then smaller down to 8 pixels) until
// the word fits, rather than cut.
void SaisieCartes::ajusterannee() {
    QTableWidgetItem *cellule = G_photo->item(1, 3);
    if (!cellule)
        return;
    // The cell keeps a margin of its own on each side and a grid line.
    const int place = G_photo->columnWidth(3) - 12;
    QFont police = G_photo->font();
    const int taille = police.pixelSize() > 0 ? police.pixelSize() : QFontInfo(police).pixelSize();
    police.setPixelSize(taille);
    auto tient = [&] { return QFontMetrics(police).horizontalAdvance(cellule->text()) <= place; };
    for (int etirement = 95; etirement >= 75 && !tient(); etirement -= 5)
        police.setStretch(etirement);
    for (int t = taille - 1; t >= 8 && !tient(); --t)
        police.setPixelSize(t);
    cellule->setFont(police);
}

void SaisieCartes::colorerannee(bool inconnue, const QColor &fond, const QColor &texte) {
    E_annee->setText(inconnue ? QStringLiteral("année inconnue")
                              : vb::Str(anneegardee.value_or(A_annee->value())));
    QPalette p = E_annee->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::WindowText, texte);
    E_annee->setPalette(p);
}

// The bar moved: a year kept outside it gives way to the bar's.
void SaisieCartes::A_annee_Change() {
    anneegardee.reset();
    montrerannee();
}

void SaisieCartes::montrerannee() {
    const bool inconnue = anneeinconnue();
    colorerannee(inconnue, inconnue ? QColor(255, 0, 0) : QColor(0, 0, 192), QColor(255, 255, 255));
}

// Called once the bar was set: its change handler has given up any year kept before.
void SaisieCartes::garderannee(int annee) {
    if (annee > 0 && (annee < A_annee->minimum() || annee > A_annee->maximum()))
        anneegardee = annee;
    else
        anneegardee.reset();
}

bool SaisieCartes::anneeinconnue() const {
    return !anneegardee && A_annee->value() == A_annee->minimum();
}

// No external capture program: no instructions panel.
void SaisieCartes::imagecapture() {}

void enregistrerFenetres() {
    formes::enregistrer(QStringLiteral("SAISIE"), [] { return new SaisieCartes; });
    formes::enregistrer(QStringLiteral("JAQUETTE"), [] { return new JaquetteCartes; });
    enregistrerVisionneuse();
}

} // namespace album::cartes
