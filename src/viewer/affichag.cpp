// The photo window `AFFICHAG`: load, caption, information line, activation, resize, zone zoom,
// zone marking and comments.
#include "viewer/affichag.h"

#include "viewer/affich.h"
#include "viewer/controles.h"
#include "viewer/lignevisu.h"
#include "viewer/procedures.h"
#include "viewer/reglages.h"

#include "entry/miniature.h"
#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/zoneimage.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>

namespace album::viewer {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// The photo of the window, decoded at the DCT scale that still covers the screen: a window
// never shows more pixels than the screen has, and six 24-megapixel photos then hold a few
// megabytes each instead of 72.
Picture lirePhoto(const QString &chemin, bool *incomplete = nullptr) {
    const QSize ecranPixels(std::max(1, ecran.largecran), std::max(1, ecran.hautecran));
    imagerie::Chargement c = imagerie::charge(fichiers::hote(chemin), ecranPixels);
    if (incomplete)
        *incomplete = c.incomplete;
    return c.image;
}

QString cheminPhotos(const QString &image) {
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
           QStringLiteral("\\photos\\") + image;
}

// Whether something is at `chemin`, a photo file or what cannot be one (a folder, a pipe).
bool present(const QString &chemin) {
    try {
        (void)fichiers::GetAttr(chemin);
        return true;
    } catch (const Erreur &) {
        return false;
    }
}

// The card of a photo that is there but cannot be read (damaged, refused as a bomb, not a
// file), drawn in memory as the card of a missing photo is drawn into errmin.jpg.
Picture carteIllisible() {
    const int cote = 2000 / imagerie::twipsParPixel;
    ImageControl c;
    c.imgechelle(ImageControl::Pixels);
    c.imgcree(cote, cote, 24);
    c.imgremplit(Qt::white);
    c.imgcouleurtexte(Qt::black);
    c.imgzonetexte(0, 0, cote, cote);
    c.imgcouleurfond(Qt::white);
    c.imgdessinfixe(true);
    QFont police(QStringLiteral("Arial"));
    police.setBold(true);
    police.setPointSizeF(21.75);
    c.setFont(police);
    c.imgcadre(0, 0, cote, cote);
    c.imgtexte(QStringLiteral("Photo\rillisible\rou abîmée"), 0);
    c.imgdessinfixe(false);
    return c.picture();
}

// A photo that is there but could not be read: the user is told, as the entry tells it (a
// photo over the pixel limit is said too large).
void signalerIllisible(const QString &photo, const Erreur &e) {
    if (imagerie::estTropGrande(e.detail())) {
        entry::messagephotoabsente(photo, &e);
        return;
    }
    MsgBox(QStringLiteral("La photo ") + photo + QStringLiteral("\rest illisible ou abîmée."),
           vbExclamation, QStringLiteral("PHOTO ILLISIBLE"));
}

} // namespace

// Loads the photo of window k into `c`, or its substitute: the program folder's `errmin.jpg`
// for a photo of this disc, the other disc's placeholder (and the caption `messdisque`)
// otherwise. True when the photo itself was loaded. A substitute that cannot be loaded either
// leaves the control empty.
bool chargerPhotoFenetre(ImageControl &c, int k, bool &placeholder, bool signaler) {
    placeholder = false;
    if (const auto &edition = proceduresvisu().chargerphoto)
        return edition(c, k);
    const QString image = fenphotos.imagefen[k];
    const bool surCeDisque = !fenphotos.affichencours || choixvisu.surdisque;
    try {
        bool incomplete = false;
        c.setPicture(lirePhoto(cheminPhotos(image), &incomplete));
        if (incomplete && signaler)
            entry::messagephotoincomplete(cheminPhotos(image));
        return true;
    } catch (const Erreur &e) {
        qCInfo(lc) << "photo illisible" << image << e.what();
        if (surCeDisque && present(cheminPhotos(image))) {
            c.setPicture(carteIllisible());
            if (signaler)
                signalerIllisible(cheminPhotos(image), e);
            return false;
        }
    }
    placeholder = !surCeDisque;
    try {
        c.setPicture(
            lirePhoto(surCeDisque ? albumcourant.repapp + QStringLiteral("\\errmin.jpg") : image));
    } catch (const Erreur &e) {
        qCWarning(lc) << "image de remplacement illisible" << e.what();
        c.setPicture(Picture());
    }
    return false;
}

Affichag::Affichag(QWidget *parent) : Fenetre(QStringLiteral("AFFICHAG"), parent) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    L_photo = new ImageControl(this);
    nommer(L_photo, QStringLiteral("L_photo"));
    etiqueter(L_photo, QStringLiteral("Photo"));
    L_photo->setMouseTracking(true);
    L_photo->hide();
    auto garde = [this](auto f) { return fin::garde(f); };
    connect(L_photo, &ImageControl::sourisEnfoncee, this, [this](int b, int s, int x, int y) {
        fin::executer([&] { L_photo_MouseDown(b, s, x, y); });
    });
    connect(L_photo, &ImageControl::sourisDeplacee, this, [this](int b, int s, int x, int y) {
        fin::executer([&] { L_photo_MouseMove(b, s, x, y); });
    });
    connect(L_photo, &ImageControl::sourisRelachee, this, [this](int b, int s, int x, int y) {
        fin::executer([&] { L_photo_MouseUp(b, s, x, y); });
    });
    connect(L_photo, &ImageControl::clic, this, garde([this] { L_photo_Click(); }));
    connect(L_photo, &ImageControl::doubleClic, this, garde([this] { L_photo_DblClick(); }));
    connect(L_photo, &ImageControl::elastiqueFini, this, [this](const QRect &r) {
        fin::executer([&] { L_photo_RubberBand(r.x(), r.y(), r.width(), r.height()); });
    });
}

Affichag::~Affichag() {
    if (sous_) {
        sous_->removeEventFilter(this);
        sous_->deleteLater();
    }
}

int Affichag::gauche() const {
    return sous_ ? twips(sous_->geometry().x()) : Left();
}
int Affichag::haut() const {
    return sous_ ? twips(sous_->geometry().y()) : Top();
}
int Affichag::largeur() const {
    return sous_ ? twips(sous_->geometry().width()) : Width();
}
int Affichag::hauteur() const {
    return sous_ ? twips(sous_->geometry().height()) : Height();
}

void Affichag::deplacer(int left, int top, int width, int height) {
    const bool avant = placement_;
    placement_ = true;
    if (sous_)
        sous_->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
    else
        Move(left, top, width, height);
    placement_ = avant;
}

qint32 Affichag::hauteurclient() const {
    return hauteurClient(hauteur());
}
qint32 Affichag::largeurclient() const {
    return largeurClient(largeur());
}

void Affichag::Form_Load() {
    rangfen = property("index").toInt(); // set by formes::photo before the load
    peinte = comtexte = comson = false;
    Affich *a = frame();
    if (a) {
        sous_ = a->zone->addSubWindow(this, Qt::SubWindow);
        sous_->setAttribute(Qt::WA_DeleteOnClose, false);
        // No close box: a photo window lives as long as the viewer shows it.
        Qt::WindowFlags drapeaux = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (!fenphotos.affichencours)
            drapeaux |= Qt::WindowMinMaxButtonsHint;
        sous_->setWindowFlags(drapeaux);
        sous_->setOption(QMdiSubWindow::RubberBandResize, false);
        sous_->installEventFilter(this);
        sous_->hide();
    }
    placerMosaique();
    L_photo->setPicture(Picture());
    chargerImage();
    montrer();
}

// The window's cell of the mosaic: the frame's mosaic area once the window system has laid it
// out (its title bar and the panel's place known), else the screen above the panel.
void Affichag::placerMosaique() {
    const int n = std::clamp(fenphotos.nbfen, 1, 6);
    const qint32 c = fenphotos.mosaique[n][0] > 0 ? fenphotos.mosaique[n][0] : 1;
    const qint32 r = fenphotos.mosaique[n][1] > 0 ? fenphotos.mosaique[n][1] : 1;
    Affich *a = frame();
    const QSize zone = a ? a->tailleMosaique() : QSize();
    const bool mesuree = zone.isValid() && !zone.isEmpty();
    const double largeurFen = double(mesuree ? zone.width() : fenphotos.largvisu) / c;
    const double gaucheFen = largeurFen * (rangfen % c);
    const double hautPanneau =
        mesuree ? zone.height() : ecran.hauttwips - 840 - 285 - ecran.corrhaut;
    const double hauteurFen = hautPanneau / r;
    fenphotos.largorig = largeurClient(largeurFen);
    fenphotos.hautorig = hauteurClient(hauteurFen);
    const double hautFen = std::floor(double(rangfen) / c) * hauteurFen;
    if (sous_ && fenphotos.affichencours) {
        sous_->setMinimumSize(0, 0);
        sous_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    deplacer(qRound(gaucheFen), qRound(hautFen), qRound(largeurFen), qRound(hauteurFen));
    if (sous_ && fenphotos.affichencours)
        sous_->setFixedSize(sous_->size());
}

void Affichag::replacer() {
    if (!sous_ || fenphotos.drapfen1[rangfen] ||
        (sous_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        return;
    placerMosaique();
    cadrage(hauteurclient(), largeurclient(), rangfen);
    fenphotos.geomfen[rangfen] = {gauche(), haut(), hauteur(), largeur()};
    fenphotos.valfen[rangfen] = L_photo->zoomDouble();
}

// Steps 6 to 16 of the load: caption, picture, base picture, information line, comment marks,
// fitting, geometry.
void Affichag::chargerImage() {
    setCaption(fenphotos.imagefen[rangfen].toUpper().left(
        std::max<qsizetype>(0, fenphotos.imagefen[rangfen].size() - 4)));
    titrephoto = Caption();
    compteur = fenphotos.compteurfen[rangfen];
    bool placeholder = false;
    chargerPhotoFenetre(*L_photo, rangfen, placeholder, true);
    if (placeholder) {
        setCaption(choixvisu.messdisque);
        compteur = 0; // a placeholder shows no comment mark and no information line
    }
    L_photo->imggamma(configprog.gamma);
    L_photo->imgactualise();
    if (Controles *p = panneau())
        p->L_sauvtot[rangfen]->setPicture(L_photo->picture());
    if (rangfen == 0)
        infomosaic();
    const qsizetype b = Caption().indexOf(QLatin1Char('\\'));
    nomphoto = b >= 0 ? Caption().mid(b + 1) : QString();
    Affich *a = frame();
    if (a && compteur != 0 && a->trouverPhoto(compteur)) {
        const dao::Recordset &rs = a->D_photos.Recordset();
        const bool texte = rs.Fields(QStringLiteral("texte")).toBool();
        bool audio = false;
        try {
            audio = editionaffich().audio && rs.Fields(QStringLiteral("audio")).toBool();
        } catch (const Erreur &) {
            // An album without the audio column has no audio comment.
        }
        if (texte) {
            setCaption(Caption() + QStringLiteral("  (T)"));
            comtexte = true;
        }
        if (audio) {
            setCaption(Caption() + QStringLiteral("  (A)"));
            comson = true;
        }
    }
    fenphotos.textefen[rangfen] = Caption();
    cadrage(hauteurclient(), largeurclient(), rangfen);
    fenphotos.geomfen[rangfen] = {gauche(), haut(), hauteur(), largeur()};
    fenphotos.valfen[rangfen] = L_photo->zoomDouble();
    fenphotos.reglages[rangfen] = {};
}

void Affichag::montrer() {
    if (sous_) {
        sous_->show();
        show();
    } else {
        show();
    }
}

void Affichag::infomosaic() {
    fenphotos.taillecapt = rangfen;
    Affich *a = frame();
    if (!a)
        return;
    QString ligne;
    if (compteur != 0 && a->trouverPhoto(compteur)) {
        const dao::Recordset &rs = a->D_photos.Recordset();
        const LigneVisu l = LecteurLignes(rs.champs(), editionvisu()).lire(rs);
        ligne = infoAffich(l, editionvisu(), QString());
    }
    a->setCaption(fenphotos.prefixetitre + ligne);
}

// --- Activation ----------------------------------------------------------------------------

void Affichag::activation(bool clicImage) {
    Controles *p = panneau();
    fenphotos.fenactive = rangfen;
    if (clicImage && p)
        p->regvisible(false);
    if (fenphotos.numfen != fenphotos.fenactive)
        modifgamma();
    fenphotos.numfen = rangfen;
    if (!p)
        return;
    const bool zoomLibre = !fenphotos.drapfen1[rangfen];
    p->A_zoom->setEnabled(zoomLibre);
    p->E_zoom->setEnabled(zoomLibre);
    const EditionAffich &e = editionaffich();
    const bool outil = e.yeuxrouges && zoneimage.yeuxrouges;
    // YEUX ROUGES follows the window now active: refused in a window in zone-zoom mode only.
    // While the tool is on it reads TERMINER and stays usable.
    if (e.yeuxrouges && !outil)
        p->B_redeye->setEnabled(!fenphotos.reglfait[rangfen]);
    if (!clicImage)
        return;
    if (!p->effetsouverts && !outil && fenphotos.reglfait[rangfen]) {
        p->C_zoom->setChecked(true);
        activregl(false);
    } else {
        if (!outil)
            activregl(true);
        p->C_zoom->setChecked(false);
    }
    p->regvisible(true);
    p->changeinit(false, QString());
    if (p->effetsouverts) {
        activregl(false);
        p->B_init->setEnabled(true);
    }
}

void Affichag::Form_Activate() {
    formes::decharger(QStringLiteral("DOC"));
}

void Affichag::Form_Paint() {
    peinte = true;
}

void Affichag::fond_Click() {
    activation(false);
}

void Affichag::fond_MouseMove() {
    fenphotos.taillecapt = 100;
}

void Affichag::mousePressEvent(QMouseEvent *e) {
    Fenetre::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        fin::executer([this] { fond_Click(); });
}

void Affichag::mouseMoveEvent(QMouseEvent *e) {
    Fenetre::mouseMoveEvent(e);
    fin::executer([this] { fond_MouseMove(); });
}

// The sub-window's frame: a press on its title bar activates the window as a background click
// does; its resizes and state changes are the window's. Qt reports every activation change of
// a sub-window as a state change (the active flag): that is no resize, or a click from one
// window to another would take the panel's current window and grey its zoom. A maximize or a
// restore is handled once the sub-window has taken its new size, the resize it makes on the way
// being part of it; a resize alone (the user dragging a border) is handled at once. Minimizing
// and restoring from minimized change nothing of the window's fitting.
bool Affichag::eventFilter(QObject *o, QEvent *e) {
    if (o == sous_) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            fin::executer([this] { fond_Click(); });
            break;
        case QEvent::Resize: {
            const auto *r = static_cast<QResizeEvent *>(e);
            if (!placement_ && !etatEnCours_ && r->size() != r->oldSize())
                fin::executer([this] { redimension(); });
            break;
        }
        case QEvent::WindowStateChange: {
            constexpr Qt::WindowStates taille =
                Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
            const auto *c = static_cast<QWindowStateChangeEvent *>(e);
            if (placement_ || ((c->oldState() ^ sous_->windowState()) & taille) == 0)
                break;
            etatEnCours_ = true;
            // Back from minimized to where it was, the window has the size it had: nothing to
            // fit, and above all no resize by the user (that would grey its zoom).
            const bool restauree =
                (c->oldState() & Qt::WindowMinimized) && !(sous_->windowState() & taille);
            QMetaObject::invokeMethod(
                this,
                [this, restauree] {
                    etatEnCours_ = false;
                    if (!restauree)
                        fin::executer([this] { redimension(); });
                },
                Qt::QueuedConnection);
            break;
        }
        default:
            break;
        }
    }
    return Fenetre::eventFilter(o, e);
}

// --- Resize ------------------------------------------------------------------------------

void Affichag::redimension() {
    L_photo->imgrectauto(false);
    if (!peinte || !sous_)
        return;
    Controles *p = panneau();
    try {
        const Qt::WindowStates etat = sous_->windowState();
        if (etat & Qt::WindowMinimized)
            return;
        if (etat & Qt::WindowMaximized) {
            fenphotos.drapfen1[rangfen] = false;
            cadrage(hauteurclient(), fenphotos.largvisu, rangfen);
            maximisee = true;
        } else if (maximisee) {
            fenphotos.drapfen1[rangfen] = retaillee;
            cadrage(hauteurclient(), largeurclient(), rangfen);
            if (p)
                p->A_zoom->setValue(0);
            maximisee = false;
        } else {
            fenphotos.numfen = rangfen;
            fenphotos.drapfen1[rangfen] = true;
            retaillee = true;
            if (!fenphotos.affichencours)
                cadrage(hauteurclient(), largeurclient(), rangfen);
            if (p) {
                p->E_zoom->setText(QStringLiteral("Zoom= 1"));
                p->A_zoom->setEnabled(false);
                p->E_zoom->setEnabled(false);
            }
        }
    } catch (const Erreur &e) {
        qCInfo(lc) << "redimensionnement" << e.what();
    }
}

void Affichag::L_photo_DblClick() {
    if (!fenphotos.drapfen1[rangfen])
        return;
    Controles *p = panneau();
    const auto &g = fenphotos.geomfen[rangfen];
    deplacer(g[0], g[1], g[3], g[2]);
    cadrage(hauteurclient(), largeurclient(), rangfen);
    if (p) {
        p->A_zoom->setEnabled(!fenphotos.reglfait[rangfen]);
        p->E_zoom->setEnabled(!fenphotos.reglfait[rangfen]);
        if (!p->C_zoom->isChecked())
            L_photo->imgzoom(fenphotos.valfen[rangfen]);
        p->A_zoom->setValue(0);
    }
    fenphotos.drapfen1[rangfen] = false;
    retaillee = false;
}

// --- Mouse on the picture ------------------------------------------------------------------

void Affichag::L_photo_Click() {
    activation(true);
}

void Affichag::L_photo_MouseDown(int bouton, int, int x, int y) {
    Controles *p = panneau();
    for (int n = 0; n < fenphotos.nbfen; ++n)
        if (Affichag *f = photoFenetre(n)) {
            f->L_photo->imgcurseur(1);
            f->L_photo->imgelastique(false);
        }
    if (p && p->C_zoom->isChecked() && !maximisee) {
        L_photo->imgelastique(true);
        L_photo->imgcurseur(2);
    }
    const bool commentaire = comtexte || (editionaffich().audio && comson);
    if (bouton == 2 && commentaire)
        activation(false);
    zoneimage.zonex = zoneimage.zoney = zoneimage.zonel = zoneimage.zoneh = 0;
    if (!editionaffich().effets && !editionaffich().yeuxrouges)
        return;
    if (!zoneimage.yeuxrouges && !fenphotos.modeeffet)
        return;
    zoneimage.zoomimage = L_photo->zoomDouble() / 100.0;
    const QRect aff = L_photo->imgrectaff();
    zoneimage.zonex = qRound((x - aff.x()) / zoneimage.zoomimage);
    zoneimage.zoney = qRound((y - aff.y()) / zoneimage.zoomimage);
    L_photo->imgcurseur(2);
    L_photo->imgzonecadre(false);
}

void Affichag::L_photo_MouseMove(int bouton, int, int x, int y) {
    if (bouton == 0) {
        if (fenphotos.taillecapt != rangfen) {
            infomosaic();
            if (choixvisu.autredisque && fenphotos.affichencours)
                if (Affich *a = frame())
                    a->setCaption(choixvisu.infoaffich);
        }
        return;
    }
    if (!(bouton & 1) || (!zoneimage.yeuxrouges && !fenphotos.modeeffet))
        return;
    if (zoneimage.zoomimage <= 0)
        return;
    const QRect aff = L_photo->imgrectaff();
    zoneimage.zonel = qRound((x - aff.x()) / zoneimage.zoomimage - zoneimage.zonex);
    zoneimage.zoneh = qRound((y - aff.y()) / zoneimage.zoomimage - zoneimage.zoney);
    L_photo->imgzonerect(zoneimage.zonex, zoneimage.zoney, zoneimage.zonel, zoneimage.zoneh, 1);
    L_photo->imgzonecadre(true);
}

void Affichag::L_photo_MouseUp(int bouton, int, int, int) {
    if (editionaffich().audio)
        demandecom = true;
    if (bouton == 2)
        ouvcom();
}

// The zone drawn in zone-zoom mode (display twips) becomes the picture shown; the file is
// untouched and INITIALISATION loads the photo again.
void Affichag::L_photo_RubberBand(int gaucheB, int hautB, int largeurB, int hauteurB) {
    // 32-bit: a band on a large window never wraps.
    const qint32 g = gaucheB, h = hautB, l = largeurB, t = hauteurB;
    if (l < 150 || t < 150)
        return;
    const QRect aff = L_photo->imgrectaff();
    if (aff.width() <= 0 || aff.height() <= 0)
        return;
    L_photo->hide();
    const double rx = double(L_photo->imglargeur()) / aff.width();
    const double ry = double(L_photo->imghauteur()) / aff.height();
    const int zg = qRound((g - aff.x()) * rx), zh = qRound((h - aff.y()) * ry);
    const int zl = qRound(l * rx), zt = qRound(t * ry);
    L_photo->imgdecoupe(zg, zh, zl, zt);
    L_photo->imgrectauto(true);
    cadrage(hauteurclient(), largeurclient(), rangfen);
    L_photo->show();
    setCaption(fenphotos.textefen[rangfen] + editionaffich().partiel);
}

void Affichag::ouvcom() {
    const EditionAffich &e = editionaffich();
    if (e.audio)
        formes::decharger(QStringLiteral("texte"));
    fenphotos.avectexte = fenphotos.avecaudio = false;
    const bool son = e.audio && comson;
    if (!comtexte && !son) {
        if (!fenphotos.affichencours)
            MsgBox(e.sanscom, vbExclamation, QStringLiteral("COMMENTAIRE"));
        L_photo->imgcurseur(1);
        return;
    }
    fenphotos.avecaudio = son;
    fenphotos.avectexte = comtexte;
    fenphotos.photocom = titrephoto;
    Controles *p = panneau();
    const bool auto_ = p && p->O_autodiapo && p->O_autodiapo->isChecked();
    if (!e.audio || demandecom || auto_)
        formes::forme(QStringLiteral("texte"))->Show();
    L_photo->imgcurseur(1);
}

} // namespace album::viewer
