// IMPRIMER: the page printed on the program's printer; CONFIGURER: the printer, its paper and
// orientation chosen again, and the page measured anew.

#include "output/imprim.h"

#include "platform/base/erreurs.h"
#include "platform/dialoguecommun/imprimante.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/calimp.h"
#include "shared/formes.h"
#include "shared/margimp.h"

#include <QCheckBox>

namespace album::output {

namespace {

const QString TitreImprimante = QStringLiteral("IMPRIMANTE");

// The carriage return separates the lines of a message box text; none is added after the last one.
QString lignes(std::initializer_list<QString> l) {
    return QStringList(l).join(QLatin1Char('\r'));
}

} // namespace

void Imprim::B_imprim_Click() {
    margimp.ajustouvert = false;
    formes::decharger(QStringLiteral("AJUST"));
    impression();
}

void Imprim::impression() {
    imprimante::Imprimante &p = Printer();
    // Turned on before the printer is asked for its existence and name, because configxp turns it
    // off while the user chooses a printer.
    p.TrackDefault(true);
    if (!p.existe()) {
        MsgBox(lignes({QStringLiteral("Aucune imprimante n'est installée."),
                       QStringLiteral("Installer une imprimante, puis recommencer.")}),
               vbExclamation, TitreImprimante);
        return;
    }
    const QString question = lignes(
        {QStringLiteral("Imprimante:") + p.DeviceName(),
         QStringLiteral("Pour choisir une autre imprimante:"), QStringLiteral("    -CONFIGURER."),
         QStringLiteral("    -Click droit sur l'imprimante choisie."),
         QStringLiteral("    -Définir comme imprimante par défaut."),
         QStringLiteral("    -Fermer la configuration imprimante."), QStringLiteral("Continuer?")});
    if (MsgBox(question, vbYesNo + vbQuestion, TitreImprimante) == vbNo) {
        pointeurNormal();
        return;
    }
    // The current photo's size and place live in the three bars until chargimp copies them to its
    // row of tabimp; without this call the loop would print that photo at its former values. The
    // other slots were stored when they stopped being current.
    if (nbimp > 0)
        chargimp();
    pointeurSablier();
    try {
        p.Print(QStringLiteral(" "));
        // Slot by slot in their order, each from its working file, so a later slot covers an
        // earlier one; only the current slot's picture stays loaded in its control.
        for (int n = 0; n < NombreSlots; ++n) {
            // Column 16 is 1 for an occupied slot and 0 for a free one. A photo taken off leaves a
            // gap, so the loop tests every slot instead of stopping at nbimp.
            if (tabimp(n, 16) != 1)
                continue;
            // The order is left, top, width, height, which in tabimp are columns 18, 19, 20 and
            // 17: width and height are not in column order.
            const QRect r =
                rectangleimpression(tabimp(n, 18), tabimp(n, 19), tabimp(n, 20), tabimp(n, 17),
                                    margimp, calimp.deltah, calimp.deltav);
            const Picture image = imagerie::charge(fichiers::hote(fichierslot(n))).image;
            p.PaintPicture(image, r.x(), r.y(), r.width(), r.height());
            if (C_cadre->isChecked())
                p.Rectangle(r.x(), r.y(), r.width(), r.height(), Qt::black);
        }
        // Ending the document inside the try sends a failure at this last step to KillDoc as well.
        // The loop only reads tabimp, so after a failure the page can be printed again as it
        // stands.
        p.EndDoc();
    } catch (const Erreur &e) {
        p.KillDoc();
        pointeurNormal();
        MsgBox(lignes({QStringLiteral("L'impression n'a pas pu se faire sur l'imprimante ") +
                           p.DeviceName() + QStringLiteral("."),
                       e.detail().isEmpty() ? e.description() : e.detail(),
                       QStringLiteral("La page est conservée.")}),
               vbExclamation, TitreImprimante);
        return;
    }
    pointeurNormal();
}

void Imprim::B_confimp_Click() {
    configxp();
}

void Imprim::configxp() {
    if (nbimp > 0 &&
        MsgBox(lignes({QStringLiteral("Si vous changez l'orientation ou le format de la page:"),
                       QStringLiteral("        vous devrez recharger les photos.")}),
               vbOKCancel + vbQuestion, QStringLiteral("CONFIGURATION IMPRIMANTE")) == vbCancel)
        return;
    imprimante::Imprimante &p = Printer();
    configencours = true;
    // The sheet size must be noted before the dialog opens: finconfig compares it with the new
    // measure and empties the page when either side differs.
    largimp = p.Width();
    hautimp = p.Height();
    // Kept false while the dialog is open, so that a repaint of this window does not make
    // Form_Paint run retourconfig before the user has finished.
    retourpanneau = false;
    p.TrackDefault(false);
    const int r = MsgBox(
        lignes({QStringLiteral("Cette action ouvre la fenêtre de configuration de "
                               "l'imprimante de ce programme."),
                QStringLiteral("Après avoir configuré l'imprimante,refermer cette fenêtre.")}),
        vbOKCancel + vbExclamation, QStringLiteral("CONFIGURER IMPRIMANTE"));
    if (r != vbOK) {
        retourpanneau = false;
        return;
    }
    try {
        // The print dialog stands for the printers folder; its closing is the user's return.
        p.configurer(this);
    } catch (const Erreur &) {
        retourpanneau = false;
        MsgBox(QStringLiteral("Cette action n'est pas valable pour ce système d'exploitation"),
               vbExclamation, QStringLiteral("SYSTEME D'EXPLOITATION"));
        return;
    }
    retourpanneau = true;
    retourconfig();
}

} // namespace album::output
