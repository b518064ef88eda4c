// The photos on the page with the mouse: a drag moves the current photo or resizes it by an
// edge, a left click makes another photo current, a right click takes a photo off the page; the
// crop mode ("Découpe", ANNULER) and ROTATION.

#include "output/imprim.h"

#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/zoneimage.h"

#include <QBitmap>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace album::output {

namespace {

constexpr int Bord = 60;  // edge bands of a photo, twips of its control
constexpr int Seuil = 16; // smallest drag acted on, printer twips

// Pointer 99, the window's own: an arrow over a small picture frame.
QCursor pointeurphoto() {
    static const QCursor c = [] {
        QPixmap p(32, 32);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        const QPolygonF fleche{{1, 1}, {1, 17}, {5, 13}, {8, 20}, {11, 19}, {8, 12}, {13, 12}};
        g.setPen(QPen(Qt::white, 1));
        g.setBrush(Qt::black);
        g.drawPolygon(fleche);
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(QColor(255, 255, 255, 220));
        g.drawRect(QRectF(15.5, 17.5, 14, 10));
        g.drawLine(QPointF(17, 25), QPointF(21, 21));
        g.drawLine(QPointF(21, 21), QPointF(28, 26));
        return QCursor(p, 1, 1);
    }();
    return c;
}

void pointeur(QWidget *w, int forme) {
    switch (forme) {
    case 2:
        w->setCursor(Qt::CrossCursor);
        break;
    case 5:
        w->setCursor(Qt::SizeAllCursor);
        break;
    case 7:
        w->setCursor(Qt::SizeVerCursor);
        break;
    case 9:
        w->setCursor(Qt::SizeHorCursor);
        break;
    default:
        w->setCursor(pointeurphoto());
        break;
    }
}

// A bar takes a new value only when it lies within its range.
void essayer(QScrollBar *a, double valeur) {
    const int v = arrondi(valeur);
    if (v >= a->minimum() && v <= a->maximum())
        a->setValue(v);
}

} // namespace

// Which edge band holds a point of a control W x H twips: "dimgauche", "dimdroit", "dimhaut",
// "dimbas", or "deplac"; the left and right bands win in a corner.
QString modepoint(int x, int y, int w, int h) {
    if (x >= 0 && x < Bord)
        return QStringLiteral("dimgauche");
    if (x > w - Bord && x < w)
        return QStringLiteral("dimdroit");
    if (y >= 0 && y < Bord)
        return QStringLiteral("dimhaut");
    if (y > h - Bord && y < h)
        return QStringLiteral("dimbas");
    return QStringLiteral("deplac");
}

void Imprim::L_photo_MouseDown(int index, int bouton, int, int x, int y) {
    pressecourante = false;
    if (index != photocour) {
        if (modedecoupe)
            arretdecoupe();
        return;
    }
    pressecourante = bouton == 1;
    zoneimage.debx = x;
    zoneimage.deby = y;
    Vignette *l = L_photo[index];
    if (C_decoupe->isChecked()) {
        pointeur(l, 2);
        l->imgtraceactif(false);
        return;
    }
    modesouris = modepoint(x, y, twips(l->width()), twips(l->height()));
    const int forme =
        modesouris == QLatin1String("deplac")                                             ? 5
        : modesouris == QLatin1String("dimhaut") || modesouris == QLatin1String("dimbas") ? 7
                                                                                          : 9;
    pointeur(l, forme);
    pointeur(this, forme);
}

void Imprim::L_photo_MouseMove(int index, int bouton, int, int x, int y) {
    bartitre(index);
    Vignette *l = L_photo[index];
    if (modesouris.isEmpty())
        pointeur(l, 99);
    const QString bande = modepoint(x, y, twips(l->width()), twips(l->height()));
    if (bande == QLatin1String("dimgauche") || bande == QLatin1String("dimdroit"))
        pointeur(l, 9);
    else if (bande == QLatin1String("dimhaut") || bande == QLatin1String("dimbas"))
        pointeur(l, 7);
    if (index != photocour || bouton != 1)
        return;
    zoneimage.rectx = x;
    zoneimage.recty = y;
    if (zoneimage.decoupe && C_decoupe->isChecked()) {
        ZoneImage &z = zoneimage;
        z.rectl = std::min(z.debx, z.rectx);
        z.recth = std::min(z.deby, z.recty);
        z.rectx2 = std::abs(z.recty - z.deby);
        z.recty2 = std::abs(z.rectx - z.debx);
        l->imgtracerect(z.rectl, z.recth, z.recty2, z.rectx2);
        l->imgtraceactif(true);
        modedecoupe = true;
        return;
    }
    glisser();
}

// A drag of the current photo, in printer twips, through the three bars.
void Imprim::glisser() {
    ZoneImage &z = zoneimage;
    const int dx = arrondi((z.rectx - z.debx) * echimp);
    const int dy = arrondi((z.recty - z.deby) * echimp);
    const bool ll = largeurlimitee();
    const bool hx = std::abs(dx) >= Seuil, hy = std::abs(dy) >= Seuil;
    if (modesouris == QLatin1String("deplac")) {
        if (hx)
            essayer(A_margeH, A_margeH->value() + dx);
        if (hy)
            essayer(A_margeV, A_margeV->value() + dy);
    } else if (modesouris == QLatin1String("dimgauche") && hx) {
        essayer(A_margeH, A_margeH->value() + dx);
        essayer(A_format, A_format->value() - (ll ? dx : dx / rapport));
    } else if (modesouris == QLatin1String("dimdroit") && hx) {
        essayer(A_format, A_format->value() + (ll ? dx : dx / rapport));
        z.debx = arrondi(z.debx + dx / echimp);
    } else if (modesouris == QLatin1String("dimhaut") && hy) {
        essayer(A_margeV, A_margeV->value() + dy);
        essayer(A_format, A_format->value() - (ll ? dy * rapport : dy));
    } else if (modesouris == QLatin1String("dimbas") && hy) {
        essayer(A_format, A_format->value() + (ll ? dy * rapport : dy));
        z.deby = arrondi(z.deby + dy / echimp);
    }
}

void Imprim::L_photo_MouseUp(int index, int bouton, int, int x, int y) {
    const bool presse = pressecourante;
    pressecourante = false;
    modesouris.clear();
    pointeur(L_photo[index], 99);
    pointeur(this, 99);
    if (C_decoupe->isChecked()) {
        // Only a left press and release both on the current photo finish a crop.
        if (zoneimage.decoupe && presse && index == photocour && bouton == 1)
            finirdecoupe(x, y);
        return;
    }
    if (bouton == 1 && index != photocour && tabimp(index, 16) == 1)
        rendrecourante(index);
    else if (bouton == 2)
        retirer(index);
}

// Another slot becomes current, at its stored size and place.
void Imprim::rendrecourante(int index) {
    L_sauvder->setPicture(Picture());
    chargimp();
    L_photo[photocour]->setPicture(Picture());
    photocour = index;
    tabimp(index, 16) = 1;
    montrerslot(index);
}

// The slot's picture loaded into its control and the bars set to its stored size and place.
void Imprim::montrerslot(int index) {
    Vignette *l = L_photo[index];
    l->hide();
    try {
        chargephoto(index);
    } catch (const Erreur &e) {
        signalerimage(QStringLiteral("chargée"), e);
    }
    status();
    initmarge();
    initformat();
    A_format->setValue(largeurlimitee() ? tabimp(index, 20) : tabimp(index, 17));
    A_margeV->setValue(tabimp(index, 19));
    A_margeH->setValue(tabimp(index, 18));
    apercu();
    autcontrol(true);
    changemargeH();
    changemargeV();
    l->show();
    decoupefaite = false;
    B_annuldecoupe->setEnabled(false);
}

// A right click: the photo leaves the page, its working file is deleted.
void Imprim::retirer(int index) {
    if (tabimp(index, 16) != 1)
        return;
    const bool photoretiree = !L_photo[index]->picture().vide() || index == photocour;
    // The current photo's edits are kept before anything else moves. When they cannot be, the
    // user is told: the photo stays shown, to be printed as it is or edited again.
    if (index != photocour) {
        chargimp();
        try {
            sauverslot(photocour);
        } catch (const Erreur &e) {
            signalerimage(QStringLiteral("enregistrée"), e);
        }
    }
    L_miniat[index]->hide();
    L_miniat[index]->setPicture(Picture());
    try {
        if (fichiers::existeFichier(fichierslot(index)))
            fichiers::Kill(fichierslot(index));
    } catch (const Erreur &) {
        // A slot that cannot be deleted is overwritten when the place takes a photo again.
    }
    L_photo[index]->hide();
    L_photo[index]->setPicture(Picture());
    tabimp(index, 16) = 0;
    nbimp -= 1;
    if (index == photocour || nbimp == 0) {
        E_margeH->setText(QStringLiteral("Gauche"));
        E_margeV->setText(QStringLiteral("Haut"));
        E_format->setText(QStringLiteral("Format"));
        QPalette p = E_format->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
        E_format->setPalette(p);
        E_nominal->clear();
        E_maximum->clear();
        autcontrol(false);
    }
    if (!photoretiree || index != photocour)
        return;
    for (int s = 0; s < NombreSlots; ++s)
        if (tabimp(s, 16) == 1) {
            photocour = s; // the control of the removed photo held the only picture
            L_sauvder->setPicture(Picture());
            montrerslot(s);
            return;
        }
}

// --- Crop -------------------------------------------------------------------------------------

void Imprim::C_decoupe_Click() {
    Vignette *l = L_photo[photocour];
    const QList<QWidget *> reglages{E_margeH, E_margeV, A_margeH, A_margeV,
                                    B_imprim, B_centre, E_format, A_format};
    if (C_decoupe->isChecked()) {
        L_sauvder->setPicture(l->picture());
        if (zoneimage.decoupe) {
            const QRect a = l->imgrectaff();
            l->imgdefrectclip(a.x(), a.y(), a.width(), a.height());
            l->imgrepeint();
        }
        zoneimage.decoupe = true;
        for (QWidget *c : reglages)
            c->setEnabled(false);
        reglagesactifs = false;
    } else {
        for (QWidget *c : reglages)
            c->setEnabled(true);
        zoneimage.decoupe = false;
        reglagesactifs = true;
    }
}

void Imprim::finirdecoupe(int x, int y) {
    ZoneImage &z = zoneimage;
    Vignette *l = L_photo[photocour];
    z.rectx = x;
    z.recty = y;
    z.finx = std::min(z.debx, z.rectx);
    z.finy = std::min(z.deby, z.recty);
    z.finl = std::abs(z.debx - z.rectx);
    z.finh = std::abs(z.deby - z.recty);
    l->hide();
    // The clip rectangle is the control's own from now on (automatic fitting off).
    l->imgrectauto(false);
    l->imgdefrectclip(z.finx, z.finy, z.finl, z.finh);
    l->imgtraceactif(false);
    B_annuldecoupe->setEnabled(true);
    decoupage();
    l->show();
}

void Imprim::decoupage() {
    ZoneImage &z = zoneimage;
    Vignette *l = L_photo[photocour];
    const Picture avant = l->picture();
    const QRect aff = l->imgrectaff();
    const QRect clip = l->imgrectclip();
    const double lp = avant.largeur() * 15.0, hp = avant.hauteur() * 15.0;
    z.echx = aff.width() > 0 ? lp / aff.width() : 1.0;
    z.echy = aff.height() > 0 ? hp / aff.height() : 1.0;
    z.coupey = arrondi((clip.x() - aff.x()) * z.echx);
    z.coupex = arrondi((clip.y() - aff.y()) * z.echy);
    z.coupeh = arrondi(clip.width() * z.echx);
    z.coupel = arrondi(clip.height() * z.echy);
    if (z.coupeh == 0)
        z.coupeh = 15;
    if (z.coupel == 0)
        z.coupel = 15;
    // A rectangle reaching outside the picture is cut to it (one pixel at least).
    QRect r(z.coupey, z.coupex, z.coupeh, z.coupel);
    r = r.intersected(QRect(0, 0, int(lp), int(hp)));
    if (r.width() < 15 || r.height() < 15) {
        const int gx = std::clamp(z.coupey, 0, int(lp) - 15);
        const int gy = std::clamp(z.coupex, 0, int(hp) - 15);
        r = QRect(gx, gy, 15, 15);
    }
    try {
        l->imgdecoupe(r.x(), r.y(), r.width(), r.height());
        sauverslot(photocour);
    } catch (const Erreur &e) {
        l->setPicture(avant);
        try {
            sauverslot(photocour);
        } catch (const Erreur &) {
            // The picture is back as it was; the failure is told below.
        }
        l->imgrectauto(true);
        C_decoupe->setChecked(false);
        modedecoupe = false;
        B_annuldecoupe->setEnabled(decoupefaite);
        signalerimage(QStringLiteral("découpée"), e);
        return;
    }
    echelle();
    l->imgrectauto(false);
    const QSize s = l->imgsurface();
    l->imgdefrectaff(0, 0, s.width(), s.height());
    l->imgdefrectclip(0, 0, s.width(), s.height());
    l->imgrectauto(true);
    l->imgrepeint();
    status();
    initmarge();
    initformat();
    apercu();
    C_decoupe->setChecked(false);
    zoneimage.decoupe = false;
    B_annuldecoupe->setEnabled(true);
    decoupefaite = true;
    modedecoupe = false;
    couleurformat();
    chargeminiat();
}

void Imprim::B_annuldecoupe_Click() {
    arretdecoupe();
}

void Imprim::arretdecoupe() {
    Vignette *l = L_photo[photocour];
    l->hide();
    if (!L_sauvder->picture().vide())
        l->setPicture(L_sauvder->picture());
    l->imgdefrectclip(0, 0, l->imgsurface().width(), l->imgsurface().height());
    l->imgtraceactif(false);
    try {
        sauverslot(photocour);
    } catch (const Erreur &e) {
        signalerimage(QStringLiteral("enregistrée"), e);
    }
    chargeminiat();
    if (modedecoupe) {
        try {
            chargephoto(photocour);
        } catch (const Erreur &e) {
            signalerimage(QStringLiteral("chargée"), e);
        }
    } else {
        echelle();
        status();
        initmarge();
        initformat();
        apercu();
    }
    l->show();
    C_decoupe->setChecked(false);
    B_annuldecoupe->setEnabled(false);
    decoupefaite = false;
    modedecoupe = false;
    couleurformat();
}

// --- Rotation ---------------------------------------------------------------------------------

void Imprim::B_rotation_Click() {
    Vignette *l = L_photo[photocour];
    const Picture avant = l->picture();
    try {
        l->imgrotation(9000, Qt::white);
        sauverslot(photocour);
    } catch (const Erreur &e) {
        l->setPicture(avant);
        try {
            sauverslot(photocour);
        } catch (const Erreur &) {
            // The picture is back as it was; the failure is told below.
        }
        signalerimage(QStringLiteral("tournée"), e);
        return;
    }
    echelle();
    initialisation();
    chargeminiat();
}

} // namespace album::output
