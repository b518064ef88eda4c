// The rubber-band crop of the working picture and its undo, and the red-eye tool: both are
// driven by the mouse handlers of `L_photo`, whose positions come in the control's twips.
#include "scanner/scanner.h"

#include "platform/base/vb.h"
#include "platform/dialogues/ajustement.h"
#include "platform/dialogues/dialogues.h"
#include "scanner/editionscan.h"
#include "shared/configprog.h"
#include "shared/etatscan.h"
#include "shared/liaisons.h"
#include "shared/zoneimage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <cstdlib>

namespace album::scanner {

namespace {

// Files of the crop: the base before the last crop (read by the undo) and after it.
constexpr const char *FichierAvantDecoupe = "sauvtot.jpg";
constexpr const char *FichierApresDecoupe = "sauvdec.jpg";
constexpr int BoutonGauche = 1;

int arrondi(double v) {
    return vb::CInt(v);
}

// The display zoom a pointer position is divided by; 1 before any picture was fitted.
double zoom() {
    return zoneimage.zoomimage > 0 ? zoneimage.zoomimage : 1.0;
}

} // namespace

// --- Arming the crop ---------------------------------------------------------------------------

void Scanner::C_decoupe_Click() {
    if (!C_decoupe->isChecked()) {
        // Left before any selection: the base goes back as it was when the box was ticked, so
        // that the next correction does not turn the picture a second time.
        if (baseavantdecoupe_) {
            L_sauvtot->setPicture(*baseavantdecoupe_);
            baseavantdecoupe_.reset();
        }
        return;
    }
    A_zoom->setValue(0);
    const QRect r = twips(L_photo);
    poser(L_sauvtot, twips(L_sauvtot).x(), twips(L_sauvtot).y(), r.width(), r.height());
    baseavantdecoupe_ = L_sauvtot->picture();
    // The base takes the rotation the working picture shows.
    appliquer(L_sauvtot, Operation::Rotation, A_angle->value() * 100);
    if (zoneimage.decoupe) {
        const QRect a = L_photo->imgrectaff();
        L_photo->imgdefrectclip(a.x(), a.y(), a.width(), a.height());
        L_photo->imgrepeint();
    }
    zoneimage.decoupe = true;
}

// --- The mouse on the picture ----------------------------------------------------------------

void Scanner::L_photo_MouseDown(int, int, int x, int y) {
    zoneimage.debx = x;
    zoneimage.deby = y;
    zoneimage.zonex = zoneimage.zoney = zoneimage.zonel = zoneimage.zoneh = 0;
    if (C_decoupe->isChecked()) {
        L_photo->imgcurseur(2);
        L_photo->imgtraceactif(false);
    }
    if (zoneimage.yeuxrouges && F_redeye) {
        const QRect a = L_photo->imgrectaff();
        zoneimage.zonex = arrondi((x - a.x()) / zoom());
        zoneimage.zoney = arrondi((y - a.y()) / zoom());
        L_photo->imgcurseur(2);
        L_photo->imgzonecadre(false);
    }
}

void Scanner::L_photo_MouseMove(int bouton, int, int x, int y) {
    if (bouton != BoutonGauche)
        return;
    if (zoneimage.decoupe) {
        zoneimage.rectx2 = x;
        zoneimage.recty2 = y;
        zoneimage.rectx = std::min(zoneimage.debx, x);
        zoneimage.recty = std::min(zoneimage.deby, y);
        zoneimage.rectl = std::abs(x - zoneimage.debx);
        zoneimage.recth = std::abs(y - zoneimage.deby);
        L_photo->imgtracerect(zoneimage.rectx, zoneimage.recty, zoneimage.rectl, zoneimage.recth);
        L_photo->imgtraceactif(true);
    }
    if (zoneimage.yeuxrouges && F_redeye) {
        const QRect a = L_photo->imgrectaff();
        zoneimage.zonel = arrondi((x - a.x()) / zoom() - zoneimage.zonex);
        zoneimage.zoneh = arrondi((y - a.y()) / zoom() - zoneimage.zoney);
        L_photo->imgzonerect(zoneimage.zonex, zoneimage.zoney, zoneimage.zonel, zoneimage.zoneh);
        L_photo->imgzonecadre(true);
    }
}

void Scanner::L_photo_MouseUp(int, int, int x, int y) {
    if (C_decoupe->isChecked() && zoneimage.decoupe) {
        zoneimage.rectx2 = x;
        zoneimage.recty2 = y;
        zoneimage.finx = std::min(zoneimage.debx, x);
        zoneimage.finy = std::min(zoneimage.deby, y);
        L_photo->hide();
        zoneimage.finl = std::abs(zoneimage.debx - x);
        zoneimage.finh = std::abs(zoneimage.deby - y);
        L_photo->imgdefrectclip(zoneimage.finx, zoneimage.finy, zoneimage.finl, zoneimage.finh);
        L_photo->imgrepeint();
        L_photo->imgtraceactif(false);
        decoupage();
        L_photo->show();
    }
    L_photo->imgcurseur(1);
}

// --- The crop --------------------------------------------------------------------------------

void Scanner::decoupage() {
    // A grey base is saved grey (one component): taken back, it stays grey.
    L_sauvtot->imgsauve(fichiertravail(FichierAvantDecoupe), imagerie::FormatJpeg,
                        L_sauvtot->imggris() ? 8 : 24, configprog.compression);
    decalx += zoneimage.coupex;
    decaly += zoneimage.coupey;
    L_photo->hide();
    etatscan.flagrecad = true;
    const QRect a = L_photo->imgrectaff();
    const QRect c = L_photo->imgrectclip();
    zoneimage.echx = double(L_photo->imglargeur()) / a.width();
    zoneimage.echy = double(L_photo->imghauteur()) / a.height();
    zoneimage.coupey = arrondi((c.y() - a.y()) * zoneimage.echy);
    zoneimage.coupex = arrondi((c.x() - a.x()) * zoneimage.echx);
    zoneimage.coupel = arrondi(c.width() * zoneimage.echx);
    zoneimage.coupeh = arrondi(c.height() * zoneimage.echy);
    if (zoneimage.coupel == 0)
        zoneimage.coupel = 15;
    if (zoneimage.coupeh == 0)
        zoneimage.coupeh = 15;
    L_photo->imgdecoupe(zoneimage.coupex, zoneimage.coupey, zoneimage.coupel, zoneimage.coupeh);
    // The working picture carries the resize reduction, the base does not: the same part of
    // both is kept by taking the rectangle back to the base's size.
    const double r = rapportredim > 0 ? rapportredim : 1.0;
    L_sauvtot->imgdecoupe(arrondi(zoneimage.coupex / r), arrondi(zoneimage.coupey / r),
                          arrondi(zoneimage.coupel / r), arrondi(zoneimage.coupeh / r));
    baseavantdecoupe_.reset();
    taillephoto();
    L_photo->imgrectauto(false);
    const QSize s = L_photo->imgsurface();
    L_photo->imgdefrectaff(0, 0, s.width(), s.height());
    L_photo->imgdefrectclip(0, 0, s.width(), s.height());
    L_photo->imgrepeint();
    {
        const QSignalBlocker b(C_decoupe);
        C_decoupe->setChecked(false);
    }
    zoneimage.decoupe = false;
    A_angle->setValue(0);
    texteAjuste(E_angle, QStringLiteral("Angle=") + vb::Str(0) + editionscan().uniteangle);
    L_photo->show();
    L_sauvtot->imgsauve(fichiertravail(FichierApresDecoupe), imagerie::FormatJpeg,
                        L_sauvtot->imggris() ? 8 : 24, configprog.compression);
    etatscan.flagrecad = false;
    changeflag(false, false, false, false, false, false);
    B_annuldecoupe->setEnabled(true);
}

void Scanner::B_annuldecoupe_Click() {
    L_sauvtot->imgcharge(fichiertravail(FichierAvantDecoupe));
    pointeurSablier();
    L_photo->hide();
    L_photo->setPicture(L_sauvtot->picture());
    L_sauvder->setPicture(L_initial->picture());
    for (Operation op : {Operation::Couleur, Operation::Intensite, Operation::Nettete,
                         Operation::Saturation, Operation::Contraste})
        appliquer(L_photo, op, valeurde(op));
    L_photo->imgactualise();
    appliquer(L_photo, Operation::Rotation, valeurde(Operation::Rotation));
    restitsize();
    taillephoto();
    L_photo->show();
    {
        const QSignalBlocker b(C_decoupe);
        C_decoupe->setChecked(false);
    }
    zoneimage.coupex = zoneimage.coupey = zoneimage.coupel = zoneimage.coupeh = 0;
    decalx = decaly = 0;
    changeflag(false, false, false, false, false, false);
    B_annuldecoupe->setEnabled(false);
    pointeurNormal();
}

// --- Red-eye tool ----------------------------------------------------------------------------

// The picture as shown becomes the base with every slider neutral and the resize range taken
// for it, as INITIALISATION does: nothing frozen into the base is ever applied again.
void Scanner::figer(bool e) {
    autorcorrect(e);
    const bool prete = photoprete;
    photoprete = false; // the sliders set below only record their values
    initcorrect();
    initredim();
    photoprete = prete;
}

void Scanner::B_redeye_Click() {
    figer(false);
    B_redeye->setEnabled(false);
    B_redeye->hide();
    F_couleur->show();
    setTop(B_appry, twips(B_annry).y());
    B_appry->show();
    B_appry->setEnabled(true);
    B_annry->hide();
    B_annry->setEnabled(false);
    B_finry->setEnabled(true);
    for (QWidget *c : std::initializer_list<QWidget *>{A_zoom, E_zoom, B_initzoom})
        c->setEnabled(true);
    A_resize->setEnabled(false);
    E_resize->setEnabled(false);
    zoneimage.yeuxrouges = true;
}

void Scanner::A_rouge_Change() {
    QPalette p = F_couleur->palette();
    p.setColor(QPalette::Window, couleuryeux());
    F_couleur->setPalette(p);
}

QColor Scanner::couleuryeux() const {
    return QColor(A_rouge->value(), A_vert->value(), A_bleu->value());
}

void Scanner::B_appry_Click() {
    if (zoneimage.zonel == 0 || zoneimage.zoneh == 0) {
        MsgBox(QStringLiteral("Sélecter la zone à corriger"), vbExclamation,
               QStringLiteral("ZONE YEUX ROUGES"));
    } else {
        L_photo->imgyeuxrouges(couleuryeux(), 150, 75);
        setTop(B_appry, 285);
        B_appry->setEnabled(false);
        B_annry->show();
        B_annry->setEnabled(true);
        F_couleur->hide();
        B_redeye->show();
        B_redeye->setEnabled(true);
    }
    zoneimage.zonel = zoneimage.zoneh = 0;
    L_photo->imgzonecadre(false);
}

void Scanner::B_annry_Click() {
    L_photo->setPicture(L_sauvder->picture());
    B_annry->setEnabled(false);
}

// The frame as it stands when the tool is closed: "YEUX ROUGES" to open it again.
void Scanner::fermeryeux() {
    F_couleur->hide();
    setTop(B_appry, 285);
    B_appry->show();
    B_annry->show();
    B_redeye->show();
    for (QPushButton *b : {B_appry, B_annry, B_finry})
        b->setEnabled(false);
    B_redeye->setEnabled(true);
}

void Scanner::B_finry_Click() {
    L_photo->imgzoneefface();
    L_photo->imgcurseur(1);
    figer(true);
    fermeryeux();
    if (liaisons.modeacquis == QLatin1String("retouche"))
        B_enregret->setEnabled(true);
    else if (liaisons.modeacquis == QLatin1String("scanner") ||
             liaisons.modeacquis == QLatin1String("ouvrir"))
        B_enrsous->setEnabled(true);
    A_resize->setEnabled(true);
    E_resize->setEnabled(true);
    zoneimage.yeuxrouges = false;
    taillephoto();
}

} // namespace album::scanner
