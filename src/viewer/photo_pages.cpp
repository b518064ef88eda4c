// The thumbnail pages of the search window: a page of cells from `debutpage`, each cell's
// picture (the thumbnail, or the placeholder of another disc or of a missing thumbnail), the
// frames of the chosen photos, the information row under the pointer, the table's previews and
// the paging bar.
#include "viewer/photo.h"

#include "viewer/diaporama.h"
#include "viewer/disques.h"
#include "viewer/editionvisu.h"

#include "entry/etatsaisie.h"
#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/grille/grille.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/fenphotos.h"
#include "shared/liaisons.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>

namespace album::viewer {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// Pen style drawing inside the rectangle.
constexpr int TraitInterieur = 6;

QString miniatureDe(const LigneVisu &l) {
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
           QStringLiteral("\\miniatur\\") + l.repertoire + QLatin1Char('\\') + l.fichier +
           QStringLiteral(".jpg");
}

QString errmin() {
    return fichiers::joindre(albumcourant.repapp, QStringLiteral("errmin.jpg"));
}

// A picture load whose failure leaves the control as it was.
bool charger(ImageControl *c, const QString &chemin) {
    try {
        c->imgcharge(chemin);
        return true;
    } catch (const Erreur &e) {
        qCInfo(lc) << "image non chargée:" << chemin << e.description();
        return false;
    }
}

} // namespace

bool Photo::modeMiniatures() {
    return configprog.modephoto != QLatin1String("texte");
}

bool Photo::surCeDisque(const LigneVisu &l) const {
    return surDisqueEnUsage(l);
}

// The placeholder of the photo's disc, `<repapp>\cd<N><MM>.jpg`; `imagedisque` its name part.
QString Photo::placeholderDe(const LigneVisu &l) {
    return placeholderDisque(l);
}

// --- A page ---------------------------------------------------------------------------------

void Photo::viderCases() {
    for (int n = 0; n < L_photo.size() && n < dispo_.cases.size(); ++n) {
        L_photo[n]->hide();
        L_photo[n]->setPicture(Picture());
        auto &c = dispo_.cases[n];
        c[3] = c[4] = c[5] = c[6] = 0;
    }
}

// The page that starts at `debutpage`: the photos at positions debutpage, debutpage + 1, ...
// in cells 0, 1, ..., each fitted in its cell; the chosen ones framed. Every cell holding a
// picture is shown.
void Photo::visuphoto() {
    A_photo->setVisible(choixvisu.nbtrouves > dispo_.dercase + 1);
    A_photo->setEnabled(true);
    viderCases();
    cadresfaits_ = 0;
    if (choixvisu.nbtrouves < 1)
        return;
    for (int n = 0; n <= dispo_.dercase && n < L_photo.size(); ++n) {
        const qint32 p = debutpage_ + n;
        if (p < 1 || p > choixvisu.nbtrouves)
            break;
        const std::optional<LigneVisu> l = ligneDe(choixvisu.trouve(p));
        if (!l)
            break;
        dispo_.cases[n][3] = l->compteur;
        choixvisu.fichphoto = l->fichier;
        choixvisu.classphoto = l->repertoire;
        affichminiat(n, *l);
        placerMiniature(n);
        for (int k = 1; k <= PlacesChoix; ++k)
            if (choixvisu.choixphotos[k][0] == l->compteur) {
                cadre(L_photo[n], *l);
                dispo_.cases[n][4] = l->compteur;
                ++cadresfaits_;
            }
    }
    for (int n = 0; n <= dispo_.dercase && n < L_photo.size(); ++n)
        L_photo[n]->setVisible(!L_photo[n]->picture().vide());
}

// The cell's picture: the thumbnail of a photo of this disc (the "not found" placeholder when
// it cannot be read), or the placeholder of the photo's disc.
void Photo::affichminiat(int n, const LigneVisu &l) {
    ImageControl *c = L_photo[n];
    auto &cas = dispo_.cases[n];
    if (!surCeDisque(l)) {
        charger(c, placeholderDe(l));
        cas[6] = CaseAutreDisque;
        return;
    }
    if (charger(c, miniatureDe(l))) {
        cas[6] = CaseMiniature;
        return;
    }
    charger(c, errmin());
    cas[5] = 1;
    cas[6] = CaseAbsente;
}

// The picture as large as its cell allows, centred across the spare width or height.
void Photo::placerMiniature(int n) {
    ImageControl *c = L_photo[n];
    const auto &cas = dispo_.cases[n];
    const double w = c->imglargeur(), h = c->imghauteur();
    int gauche = cas[2], haut = cas[1], largeur = dispo_.largcase, hauteur = dispo_.hautcase;
    if (w > 0 && h > 0) {
        if (w / h <= dispo_.rapportcase) {
            largeur = qRound(hauteur * w / h);
            gauche += (dispo_.largcase - largeur) / 2;
        } else {
            hauteur = qRound(largeur * h / w);
            haut += (dispo_.hautcase - hauteur) / 2;
        }
    }
    placer(c, gauche, haut, largeur, hauteur);
}

// The selection frame around the picture shown, in the chosen colour, one screen pixel wide
// whatever the picture's scale. It lives in the picture: reloading the picture removes it.
void Photo::cadre(ImageControl *c, const LigneVisu &l) {
    const QColor couleur = editionvisu().couleurstype ? l.couleursel : G_photo->BackColorSel();
    c->imgstyletrait(TraitInterieur);
    c->imgcouleurtrait(couleur.isValid() ? couleur : G_photo->BackColorSel());
    const int w = c->imglargeur(), h = c->imghauteur();
    const int pas = c->echelle() == ImageControl::Pixels ? 1 : 15;
    const int epaisseur =
        c->width() > 0
            ? std::max(1,
                       static_cast<int>(std::lround(c->picture().largeur() / double(c->width()))))
            : 1;
    for (int i = 0; i < epaisseur; ++i)
        c->imgcadre(i * pas, i * pas, w - 2 * i * pas, h - 2 * i * pas);
}

// The frames of the chosen photos on the page drawn again from the pictures they showed.
void Photo::tracecadre() {
    if (!modeMiniatures() || !liaisons.initfait)
        return;
    choixvisu.boutondroit = false;
    for (int n = 0; n <= dispo_.dercase && n < L_photo.size(); ++n) {
        const qint32 compteur = dispo_.cases[n][3];
        if (compteur == 0)
            continue;
        for (int k = 1; k <= PlacesChoix; ++k) {
            if (choixvisu.choixphotos[k][0] != compteur)
                continue;
            const std::optional<LigneVisu> l = ligneDe(compteur);
            if (!l)
                continue;
            fenphotos.fichcourant = l->fichier;
            entry::etatsaisie.classajout = l->repertoire;
            charger(L_photo[n], choixvisu.attribchoix[k]);
            cadre(L_photo[n], *l);
        }
    }
}

// --- Previews of the table ------------------------------------------------------------------

// The preview k (0: the row under the pointer; 1 to 6: the chosen photos) of the table's
// current row, its larger side `pasminiat`, centred on the row.
void Photo::miniature(int k) {
    ImageControl *a = P_apercu[k];
    a->hide();
    const std::optional<LigneVisu> l = ligneDe(G_photo->TextMatrix(G_photo->Row(), 0).toInt());
    if (!l)
        return;
    choixvisu.fichphoto = l->fichier;
    choixvisu.classphoto = l->repertoire;
    const auto [w, h] = dimensionsPixels(l->pixels);
    int largeur = choixvisu.pasminiat, hauteur = choixvisu.pasminiat;
    if (w > 0 && h > 0) {
        if (w <= h)
            largeur = hauteur * w / h;
        else
            hauteur = largeur * h / w;
    }
    G_photo->setCol(1);
    const int haut =
        twips(G_photo->y()) + G_photo->CellTop() - (hauteur - G_photo->CellHeight()) / 2;
    placer(a, twips(a->x()), haut, largeur, hauteur);
    if (surCeDisque(*l)) {
        if (!charger(a, miniatureDe(*l)))
            charger(a, errmin());
    } else {
        charger(a, placeholderDe(*l));
    }
    a->raise();
    a->show();
}

// --- Cell events ----------------------------------------------------------------------------

void Photo::connecterCase(int n) {
    ImageControl *c = L_photo[n];
    connect(c, &ImageControl::sourisEnfoncee, this, [this, n](int bouton, int, int, int) {
        fin::executer([=, this] { L_photo_MouseDown(n, bouton); });
    });
    connect(c, &ImageControl::sourisDeplacee, this,
            [this, n](int, int, int, int) { fin::executer([=, this] { L_photo_MouseMove(n); }); });
    connect(c, &ImageControl::sourisRelachee, this, [this, n](int bouton, int, int, int) {
        fin::executer([=, this] { L_photo_MouseUp(n, bouton); });
    });
    connect(c, &ImageControl::clic, this, fin::garde([this] { L_photo_Click(); }));
}

void Photo::L_photo_MouseDown(int, int bouton) {
    if (bouton == 2)
        choixvisu.boutondroit = true;
}

// Entering a cell writes its photo in the information row.
void Photo::L_photo_MouseMove(int n) {
    if (n == casesouris_ || n >= dispo_.cases.size())
        return;
    casesouris_ = n;
    if (const std::optional<LigneVisu> l = ligneDe(dispo_.cases[n][3]))
        ecrireInfo(*l);
}

void Photo::L_photo_MouseUp(int n, int bouton) {
    if (bouton != 1 || n >= dispo_.cases.size() || dispo_.cases[n][3] == 0)
        return;
    switch (dispo_.cases[n][6]) {
    case CaseMiniature:
        selectphoto(n);
        break;
    case CaseAutreDisque:
        if (const std::optional<LigneVisu> l = ligneDe(dispo_.cases[n][3]))
            MsgBox(texteAutreDisque(versionDisque(choixvisu.disques, l->cdromid)), vbExclamation,
                   QStringLiteral("Cette photo n'est pas sur ce CD/DVD"));
        break;
    default:
        MsgBox(QStringLiteral("Photo non trouvée"), vbExclamation,
               QStringLiteral("Cette photo n'existe pas"));
        break;
    }
}

void Photo::L_photo_Click() {
    B_mosaique->setEnabled(nbchoix >= 1);
}

// --- Paging ---------------------------------------------------------------------------------

void Photo::A_photo_Change() {
    if (modeMiniatures())
        effacgrille();
    P_apercu[0]->hide();
    lignesurvolee_ = 0;
    if (rechencours_)
        return;
    debutpage_ = A_photo->value();
    if (modeMiniatures())
        visuphoto();
    else
        grillephoto();
}

void Photo::connecterPages() {
    connect(O_donn, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            fin::executer([this] { O_donn_Click(); });
    });
    connect(O_miniat, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            fin::executer([this] { O_miniat_Click(); });
    });
    connect(A_photo, &QScrollBar::valueChanged, this, fin::garde([this] { A_photo_Change(); }));
    connect(B_diapo, &QPushButton::clicked, this, fin::garde([this] { B_diapo_Click(); }));
    connect(G_photo, &Grille::Click, this, fin::garde([this] { G_photo_Click(); }));
    connect(G_photo, &Grille::MouseDown, this, [this](int b, int s, int x, int y) {
        fin::executer([=, this] { G_photo_MouseDown(b, s, x, y); });
    });
    connect(G_photo, &Grille::MouseMove, this, [this](int b, int s, int x, int y) {
        fin::executer([=, this] { G_photo_MouseMove(b, s, x, y); });
    });
    connect(G_photo, &Grille::MouseUp, this, [this](int b, int s, int x, int y) {
        fin::executer([=, this] { G_photo_MouseUp(b, s, x, y); });
    });
    for (int i = 0; i < 7; ++i)
        connect(P_apercu[i], &ImageControl::clic, this,
                fin::garde([this, i] { P_apercu_Click(i); }));
    connecterCase(0);
}

} // namespace album::viewer
