// The jacket window's page preview, print choice, printer configuration and print run.
//
// The sheet is A4 portrait: the configuration's return and the print run both set it, so a
// landscape page never misplaces the front. Positions of the layout table are measured from the
// paper's edge; the printer draws from its printable corner, hence X = x - bordg + deltah and
// Y = y - bordh + deltav.

#include "disc/jaquette.h"

#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialoguecommun/imprimante.h"
#include "platform/dialogues/dialogues.h"
#include "platform/imagerie/imagerie.h"
#include "shared/calimp.h"
#include "shared/formes.h"
#include "shared/margimp.h"

#include <QPushButton>
#include <QRadioButton>

namespace album::disc {

namespace {

const QString TitreImprimante = QStringLiteral("IMPRIMANTE");

// Places a control of the preview from twips given as fractions.
void poser(QWidget *c, double left, double top, double width, double height) {
    c->setGeometry(qRound(left / 15.0), qRound(top / 15.0), std::max(1, qRound(width / 15.0)),
                   std::max(1, qRound(height / 15.0)));
}

} // namespace

void Jaquette::marges() {
    imprimante::Imprimante &p = Printer();
    const double ecart = p.Orientation() == vbPRORLandscape ? (p.Height() - p.ScaleHeight()) / 2.0
                                                            : (p.Width() - p.ScaleWidth()) / 2.0;
    margimp.margex = arrondi(ecart);
    margimp.margey = margimp.margex;
    bordg = margimp.margex + 15;
    bordh = margimp.margey + 15;
}

// The sheet to scale above the command strip, with its printable area and the two cut frames.
void Jaquette::dimpage() {
    imprimante::Imprimante &p = Printer();
    const double h = p.Height(), w = p.Width();
    const double t = Fenetre::twips(B_finjaq->y());
    echpage = t <= h ? t / h : 1.0;
    const double hauteur = h * echpage, largeur = w / h * hauteur;
    bordg = arrondi((w - p.ScaleWidth()) / 2.0);
    bordh = bordg;
    const double gauche = 9100 + (Fenetre::twips(width()) - largeur - 9100) / 2;
    poser(P_page, gauche, 0, largeur, hauteur);
    poser(R_apercu, bordg * echpage, bordh * echpage, p.ScaleWidth() * echpage,
          p.ScaleHeight() * echpage);
    poser(F_avant, v.cadavx * echpage, v.cadavy * echpage, v.cadavl * echpage, v.cadavh * echpage);
    poser(F_arriere, v.jaqarx * echpage, v.jaqary * echpage, v.jaqarl * echpage,
          v.jaqarh * echpage);
    R_apercu->raise();
    L_ident->hide();
    P_page->show();
}

void Jaquette::chargeravant() {
    try {
        L_avant->imgcharge(fichier(QStringLiteral("jaqav.bmp")));
        L_avant->imgrotation(-18000, Qt::white);
        L_appinstall->imgcharge(fichier(QStringLiteral("install.bmp")));
        L_appinstall->imgrotation(-18000, Qt::white);
    } catch (const Erreur &) {
        // A picture not made yet, or unreadable: the preview shows what could be loaded.
    }
}

void Jaquette::apercujaqav() {
    chargeravant();
    const double e = echpage;
    const double gauche = (grandformat ? v.jaqavx2 : v.jaqavx) * e;
    poser(L_avant, gauche, v.jaqavy * e, (grandformat ? v.jaqavl2 : v.jaqavl) * e, v.jaqavh * e);
    poser(L_appinstall, gauche - 1701 * e, v.jaqavy * e, 1701 * e, v.jaqavh * e);
    L_appinstall->show();
    F_avant->raise();
}

void Jaquette::apercujaqar() {
    try {
        L_arriere->imgcharge(fichier(QStringLiteral("jaqar.bmp")));
    } catch (const Erreur &) {
        // No back made yet, or unreadable: the preview stays empty.
    }
    const double e = echpage;
    poser(L_arriere, v.jaqarx * e, v.jaqary * e, v.jaqarl * e, v.jaqarh * e);
    F_arriere->raise();
}

void Jaquette::O_avant_Click() {
    if (!ecran800()) {
        affichjaqav();
        apercujaqav();
    } else {
        chargeravant();
    }
    validation(true, true, true, true, true, false);
}

void Jaquette::O_arriere_Click() {
    Printer().setOrientation(vbPRORPortrait);
    if (!ecran800()) {
        affichjaqar();
        apercujaqar();
    } else {
        try {
            L_arriere->imgcharge(fichier(QStringLiteral("jaqar.bmp")));
        } catch (const Erreur &) {
            // No back made yet, or unreadable: the preview stays empty.
        }
    }
    validation(true, true, true, true, false, true);
    L_appinstall->hide();
}

void Jaquette::O_tout_Click() {
    if (!ecran800()) {
        apercujaqar();
        apercujaqav();
    } else {
        try {
            L_arriere->imgcharge(fichier(QStringLiteral("jaqar.bmp")));
        } catch (const Erreur &) {
            // No back made yet, or unreadable: the preview stays empty.
        }
        chargeravant();
    }
    validation(true, true, true, true, true, true);
}

void Jaquette::B_confxp_Click() {
    configxp();
}

// CONFIG XP: the print dialog stands for the system's printers panel; its closing is the user's
// return, which measures the page again and offers the print options.
void Jaquette::configxp() {
    avantconfig();
    validation(false, false, false, false, false, false);
    imprimante::Imprimante &p = Printer();
    // The return is armed only once the dialog is closed: a repaint while the box or the dialog
    // is open must not show the preview of a printer not yet chosen.
    retourpanneau = false;
    p.TrackDefault(false);
    const int r = MsgBox(
        QStringList{QStringLiteral("Cette action ouvre la fenêtre de configuration de "
                                   "l'imprimante de ce programme."),
                    QStringLiteral("Après avoir configuré l'imprimante,refermer cette fenêtre.")}
            .join(QLatin1Char('\r')),
        vbOKCancel + vbExclamation, QStringLiteral("CONFIGURER IMPRIMANTE"));
    if (r != vbOK)
        return;
    try {
        p.configurer(this);
    } catch (const Erreur &) {
        MsgBox(QStringLiteral("Cette action n'est pas valable pour ce système d'exploitation"),
               vbExclamation, QStringLiteral("SYSTEME D'EXPLOITATION"));
        return;
    }
    retourpanneau = true;
    retourconfig();
}

void Jaquette::Form_Paint() {
    if (retourpanneau)
        retourconfig();
}

void Jaquette::retourconfig() {
    Printer().TrackDefault(true);
    retourpanneau = false;
    finconfig();
    validation(false, true, true, true, false, false);
    effaceroptions();
}

void Jaquette::finconfig() {
    imprimante::Imprimante &p = Printer();
    p.KillDoc();
    p.setPaperSize(vbPRPSA4);
    p.setOrientation(vbPRORPortrait);
    P_page->hide();
    if (!ecran800())
        dimpage();
}

void Jaquette::B_imprim_Click() {
    margimp.ajustouvert = false;
    formes::decharger(QStringLiteral("AJUST"));
    impression();
}

// The print run: what the frame "Imprimer" selects on one A4 portrait sheet, in one job. A
// printer that fails says so and leaves the window ready to print again.
void Jaquette::impression() {
    imprimante::Imprimante &p = Printer();
    p.setPaperSize(vbPRPSA4);
    p.setOrientation(vbPRORPortrait);
    if (!p.existe()) {
        MsgBox(QStringList{QStringLiteral("Aucune imprimante n'est installée."),
                           QStringLiteral("Installer une imprimante, puis recommencer.")}
                   .join(QLatin1Char('\r')),
               vbExclamation, TitreImprimante);
        return;
    }
    pointeurSablier();
    try {
        p.Print(QStringLiteral(" "));
        if (O_avant->isChecked()) {
            imprav();
        } else if (O_arriere->isChecked()) {
            imprar();
        } else if (O_tout->isChecked()) {
            imprav();
            imprar();
        }
        p.EndDoc();
    } catch (const Erreur &e) {
        p.KillDoc();
        p.DrawStyle = 0;
        pointeurNormal();
        MsgBox(QStringList{QStringLiteral("L'impression n'a pas pu se faire sur l'imprimante ") +
                               p.DeviceName() + QStringLiteral("."),
                           e.detail().isEmpty() ? e.description() : e.detail(),
                           QStringLiteral("Les jaquettes restent prêtes à imprimer.")}
                   .join(QLatin1Char('\r')),
               vbExclamation, TitreImprimante);
        return;
    }
    pointeurNormal();
    validation(false, false, false, false, false, false);
    L_appinstall->hide();
    P_page->hide();
    effaceroptions();
}

// The front with its installation insert at its left, both turned half a turn, the dotted
// fold and the solid cut frame.
void Jaquette::imprav() {
    imprimante::Imprimante &p = Printer();
    if (ecran800())
        chargeravant();
    auto X = [this](double x) { return x - bordg + calimp.deltah; };
    auto Y = [this](double y) { return y - bordh + calimp.deltav; };
    const int gauche = grandformat ? v.jaqavx2 : v.jaqavx;
    imprx = arrondi(X(gauche));
    impry = arrondi(Y(v.jaqavy));
    imprl = grandformat ? v.jaqavl2 : v.jaqavl;
    imprh = v.jaqavh;
    p.PaintPicture(L_avant->picture(), imprx, impry, imprl, imprh);
    imprx = arrondi(X(gauche - 1701));
    imprl = 1701;
    p.PaintPicture(L_appinstall->picture(), imprx, impry, imprl, imprh);
    p.DrawStyle = 2;
    const int pli = arrondi(X(grandformat ? v.jaqavx2 + 1418 : v.jaqavx));
    const int haut = arrondi(Y(v.cadavy));
    p.Line(pli, haut, pli, haut + v.cadavh);
    p.DrawStyle = 0;
    p.Rectangle(arrondi(X(grandformat ? v.cadavx2 : v.cadavx)), haut,
                grandformat ? v.cadavl2 : v.cadavl, v.cadavh);
}

void Jaquette::imprimeravantgrille() {
    imprimante::Imprimante &p = Printer();
    imprx = arrondi(v.jaqavx - bordg + calimp.deltah);
    impry = arrondi(v.jaqavy - bordh + calimp.deltav);
    imprl = v.jaqavl;
    imprh = v.jaqavh;
    p.PaintPicture(L_avant->picture(), imprx, impry, imprl, imprh);
    p.PaintPicture(L_appinstall->picture(), arrondi(v.cadavx - bordg + calimp.deltah), impry, 1701,
                   imprh);
    p.DrawStyle = 2;
    p.Line(v.jaqavx - bordg, v.jaqavy - bordh, v.jaqavx - bordg, v.jaqavy - bordh + v.jaqavh);
    p.DrawStyle = 0;
    p.Rectangle(v.cadavx - bordg, v.cadavy - bordh, v.cadavl, v.cadavh);
}

// The back upright, its two dotted spine folds and its solid cut frame.
void Jaquette::imprar() {
    imprimante::Imprimante &p = Printer();
    imprx = arrondi(v.jaqarx - bordg + calimp.deltah);
    impry = arrondi(v.jaqary - bordh + calimp.deltav);
    imprl = v.jaqarl;
    imprh = v.jaqarh;
    p.PaintPicture(L_arriere->picture(), imprx, impry, imprl, imprh);
    // The lines follow the calibration with the picture, or stay on the sheet's places.
    const int lx = lignescalibrees() ? imprx : arrondi(v.jaqarx - bordg);
    const int ly = lignescalibrees() ? impry : arrondi(v.jaqary - bordh);
    p.DrawStyle = 2;
    p.Line(lx + 399, ly, lx + 399, ly + imprh);
    p.Line(lx + 8165, ly, lx + 8165, ly + imprh);
    p.DrawStyle = 0;
    p.Rectangle(lx, ly, imprl, imprh);
}

} // namespace album::disc
