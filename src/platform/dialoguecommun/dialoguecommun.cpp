/*
 * Implements VB's CommonDialog over Qt dialogs, with a scripted user that can stand in for the
 * real one in tests. The Show methods all pass through montrer, which either asks the script or
 * runs a real dialog, then records the chosen folder and raises the cancel error if asked to. Both
 * ways write to the CommonDialog only when the dialog is accepted. The free functions of dialogues
 * hold the rules for file filters, typed names, starting folder and overwriting, and the scripted
 * answers go through the last three of these. Shared state is the last folder used, the script's
 * queue and journal, and the one-time loading of Qt's translation.
 */
#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/dialoguecommun/imprimante.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTranslator>

namespace album {

namespace {

using Genre = dialogues::Affichage::Genre;

// The folder of the last file chosen in a file dialog (a host path), where the next dialog
// without InitDir opens, as Windows' dialogs remember it.
QString &dernierDossier() {
    // Empty until a file dialog is first accepted; shared by every CommonDialog of the process and
    // read by dossierDepart, which skips it while empty.
    static QString d;
    return d;
}

// Used when DialogTitle is empty, by montrer and by the scripted save, which must show the same
// title in its overwrite question.
QString titreParDefaut(Genre genre) {
    switch (genre) {
    case Genre::Ouvrir:
        return QStringLiteral("Ouvrir");
    case Genre::Enregistrer:
        return QStringLiteral("Enregistrer sous");
    case Genre::Couleur:
        return QStringLiteral("Couleur");
    case Genre::Police:
        return QStringLiteral("Police");
    default:
        return QStringLiteral("Imprimer");
    }
}

QString oui(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Takes the part after the last separator of either kind, as paths may be in Windows or host form:
// C:\photos\a.jpg gives a.jpg. Without a separator the index is -1, so mid(0) returns the whole
// text.
QString nomFinal(const QString &chemin) {
    const qsizetype i =
        std::max(chemin.lastIndexOf(QLatin1Char('\\')), chemin.lastIndexOf(QLatin1Char('/')));
    return chemin.mid(i + 1);
}

// Runs a real dialog modally; under the hourglass the dialog still gets the arrow.
bool executer(QDialog &dialogue) {
    // Read once, so that the restore below matches the override even if the pointer changes while
    // the dialog runs.
    const bool sablier = pointeurEstSablier();
    if (sablier)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool ok = dialogue.exec() == QDialog::Accepted;
    if (sablier)
        QApplication::restoreOverrideCursor();
    return ok;
}

// Writes d.Color only on acceptance, so cancelling keeps the old colour.
bool colorReel(CommonDialog &d, const QString &titre) {
    QColorDialog dialogue(QApplication::activeWindow());
    dialogue.setOption(QColorDialog::DontUseNativeDialog);
    dialogue.setWindowTitle(titre);
    // The current Color is the starting choice only if the caller set cdlCCRGBInit; otherwise the
    // dialog starts on black.
    dialogue.setCurrentColor((d.Flags & cdlCCRGBInit) ? d.Color : QColor(Qt::black));
    if (!executer(dialogue))
        return false;
    d.Color = dialogue.selectedColor();
    return true;
}

// Takes ownership of the dialog, which is destroyed on return. Only an accepted dialog hands its
// values back to d.
bool boiteReelle(CommonDialog &d, std::unique_ptr<dialogues::BoiteDialogue> boite) {
    if (!executer(*boite))
        return false;
    boite->rendre(d);
    return true;
}

// The printer's set-up (printer, paper, orientation), as the printer layer's configuration:
// the program prints through its own print run, so no copies or pages are asked here.
bool printerReel(CommonDialog &d, const QString &titre) {
    // With no printer there is nothing to set up; the false returned here counts as a cancel in
    // montrer, so CancelError applies to it as well.
    if (imprimante::fabriqueParc().imprimantes.isEmpty()) {
        MsgBox(QStringLiteral("Aucune imprimante n'est installée."), vbExclamation,
               QStringLiteral("IMPRIMANTE"));
        return false;
    }
    auto boite = imprimante::construireConfiguration(d);
    // setParent without flags would reset them and turn the dialog into a widget embedded in the
    // parent; passing its own flags keeps it a window. The parent may be null.
    boite->setParent(QApplication::activeWindow(), boite->windowFlags());
    boite->setWindowTitle(titre);
    return boiteReelle(d, std::move(boite));
}

// Shows the dialog of kind `genre` (scripted in tests), then applies VB's CancelError.
bool montrer(CommonDialog &d, Genre genre) {
    // An active script answers instead of the user, and no real dialog is built.
    dialogues::Script &s = dialogues::script();
    const QString titre = d.DialogTitle.isEmpty() ? titreParDefaut(genre) : d.DialogTitle;
    bool ok = false;
    if (s.actif()) {
        ok = s.repondreCommun(genre, titre, d);
    } else {
        // Must come before the dialogs are built, so that the texts they take from Qt are already
        // translated.
        dialogues::traduireQt();
        switch (genre) {
        case Genre::Ouvrir:
        case Genre::Enregistrer:
            ok = boiteReelle(d, dialogues::construireFichier(d, genre == Genre::Enregistrer));
            break;
        case Genre::Police:
            ok = boiteReelle(d, dialogues::construirePolice(d));
            break;
        case Genre::Couleur:
            ok = colorReel(d, titre);
            break;
        default:
            ok = printerReel(d, titre);
            break;
        }
    }
    // Done for scripted and real dialogs alike, and only on acceptance, so a cancelled dialog
    // changes neither FileTitle nor the remembered folder.
    if (ok && (genre == Genre::Ouvrir || genre == Genre::Enregistrer)) {
        d.FileTitle = nomFinal(d.FileName);
        try {
            dernierDossier() = QFileInfo(fichiers::hote(d.FileName)).absolutePath();
        } catch (const Erreur &) {
            // A name without a host folder leaves the next dialog's starting folder as it was.
        }
    }
    // Without CancelError the caller learns of the cancel only from the false returned.
    if (!ok && d.CancelError)
        throw Erreur(TypeErreur::Annule, titre);
    return ok;
}

// The message of a file dialog for a path the files layer refused.
QString messageRefus(const Erreur &e, const QString &tape) {
    // The drive as shown in the message: "a:\x" gives "A:". It is empty when the typed text has no
    // colon in second place.
    const QString lecteur =
        tape.size() >= 2 && tape.at(1) == QLatin1Char(':') ? tape.left(2).toUpper() : QString();
    switch (e.type()) {
    case TypeErreur::DisqueNonPret:
        return QStringLiteral("Le lecteur %1 n'est pas prêt.\rInsérez un disque dans le lecteur "
                              "%1 et réessayez.")
            .arg(lecteur);
    case TypeErreur::PeripheriqueIndispo:
        return QStringLiteral("Le lecteur %1 n'existe pas.").arg(lecteur);
    case TypeErreur::NomFichierIncorrect:
        return QStringLiteral("Le nom de fichier « %1 » n'est pas valide.").arg(tape);
    default:
        return QStringLiteral("Le chemin « %1 » est inaccessible.").arg(tape);
    }
}

// A refusal carries no path, only the message to show.
dialogues::ChoixFichier refus(const QString &message) {
    return {dialogues::ChoixFichier::Genre::Refus, {}, message};
}

} // namespace

bool CommonDialog::ShowOpen() {
    return montrer(*this, Genre::Ouvrir);
}

bool CommonDialog::ShowSave() {
    return montrer(*this, Genre::Enregistrer);
}

bool CommonDialog::ShowColor() {
    return montrer(*this, Genre::Couleur);
}

bool CommonDialog::ShowFont() {
    return montrer(*this, Genre::Police);
}

bool CommonDialog::ShowPrinter() {
    return montrer(*this, Genre::Imprimante);
}

// Copies the set-up to a real printer before a print run. An empty PrinterName keeps the printer
// the QPrinter already has.
void CommonDialog::appliquer(QPrinter &imprimante) const {
    if (!PrinterName.isEmpty())
        imprimante.setPrinterName(PrinterName);
    // A count of 0 or less prints one copy.
    imprimante.setCopyCount(std::max(1, Copies));
    // Any value other than cdlLandscape gives portrait.
    imprimante.setPageOrientation(Orientation == cdlLandscape ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
}

// Puts into text the properties that matter to one kind of dialog. The script's journal keeps it
// from before and after the answer, so a change to these words changes what the journal holds.
QString CommonDialog::description(Genre genre) const {
    QStringList l;
    switch (genre) {
    case Genre::Ouvrir:
    case Genre::Enregistrer:
        l << QStringLiteral("filtre=") + Filter << QStringLiteral("dossier=") + InitDir
          << QStringLiteral("fichier=") + FileName;
        break;
    case Genre::Couleur:
        l << QStringLiteral("couleur=") + Color.name();
        break;
    case Genre::Police:
        l << QStringLiteral("police=") + FontName
          << QStringLiteral("taille=") + QString::number(FontSize)
          << QStringLiteral("gras=") + oui(FontBold)
          << QStringLiteral("italique=") + oui(FontItalic)
          << QStringLiteral("souligne=") + oui(FontUnderline)
          << QStringLiteral("barre=") + oui(FontStrikethru)
          << QStringLiteral("couleur=") + Color.name();
        break;
    default:
        l << QStringLiteral("imprimante=") + PrinterName
          << QStringLiteral("copies=") + QString::number(Copies)
          << QStringLiteral("orientation=") + QString::number(Orientation)
          << QStringLiteral("papier=") + QString::number(PaperSize);
        break;
    }
    return l.join(QLatin1Char('\r'));
}

namespace dialogues {

// Splits a VB filter into pairs of label and patterns: "Images|*.bmp;*.jpg|Tout|*" has four parts
// and gives two types, the first with two patterns. The list returned is never empty.
std::vector<TypeFichier> analyserFiltre(const QString &filtre) {
    std::vector<TypeFichier> types;
    const QStringList parts = filtre.split(QLatin1Char('|'));
    // The test on i + 1 drops a last label that has no patterns after it.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList motifs;
        for (const QString &m : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!m.trimmed().isEmpty())
                motifs << m.trimmed();
        // A pair with only blanks or semicolons for patterns is dropped, so the position of a type
        // can differ from that of its pair in the filter.
        if (!motifs.isEmpty())
            types.push_back({parts[i].trimmed(), motifs});
    }
    // An empty or unusable filter shows every file.
    if (types.empty())
        types.push_back({QStringLiteral("Tous les fichiers"), {QStringLiteral("*")}});
    return types;
}

// Decides what a typed name means: a folder to enter, a file to accept, or a refusal with its
// message. An accepted file comes back as a system path, a folder as a host path. The order of the
// tests decides which message the user sees when several apply.
ChoixFichier choisirFichier(const QString &tape, const QString &dossier, bool enregistrer,
                            const QString &extensionParDefaut) {
    QString t = tape.trimmed();
    // Quotes are removed only as a pair; the size test keeps a lone quote from counting as both
    // ends.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.mid(1, t.size() - 2);
    if (t.isEmpty())
        return {};
    // A leading slash or a drive letter with its colon makes the name complete; anything else is
    // taken from the folder shown.
    const bool absolu = t.startsWith(QLatin1Char('/')) ||
                        (t.size() >= 2 && t.at(1) == QLatin1Char(':') && t.at(0).isLetter());
    QString h;
    try {
        h = fichiers::hote(absolu ? t : fichiers::joindre(dossier, t));
    } catch (const Erreur &e) {
        return refus(messageRefus(e, t));
    }
    // Describes the name as typed, before any extension is added. Its folder stays right
    // afterwards, since the extension changes only the last part.
    const QFileInfo info(h);
    // A folder is never an answer in itself, whether opening or saving; the caller gets its path
    // to go on from.
    if (info.isDir())
        return {ChoixFichier::Genre::Dossier, h, {}};
    // Opening needs an existing file and stops here; the tests below concern only a file to be
    // written.
    if (!enregistrer) {
        if (!fichiers::existeFichier(h))
            return refus(QStringLiteral("%1\rFichier introuvable.\rVérifiez le nom du fichier et "
                                        "réessayez.")
                             .arg(t));
        return {ChoixFichier::Genre::Fichier, lecteurs::cheminSysteme(h), {}};
    }
    // With "jpg" as default, "photo" becomes photo.jpg while "photo.v2" stays as it is, since any
    // dot counts as an extension.
    if (!extensionParDefaut.isEmpty() && !info.fileName().contains(QLatin1Char('.')))
        h += QLatin1Char('.') + extensionParDefaut;
    if (!QFileInfo(info.absolutePath()).isDir())
        return refus(QStringLiteral("Le dossier « %1 » est introuvable.")
                         .arg(lecteurs::cheminSysteme(info.absolutePath())));
    // Tested on the drive, so it also catches a new name, for which there is no file attribute to
    // read.
    if (fichiers::surLecteurLectureSeule(h))
        return refus(QStringLiteral("%1 est sur un disque en lecture seule.\rChoisissez un autre "
                                    "dossier.")
                         .arg(t));
    // The first folder test saw the name without its extension; the completed name can be a folder
    // too.
    if (QFileInfo(h).isDir())
        return {ChoixFichier::Genre::Dossier, h, {}};
    // The attribute is read only if the file exists; a new name has none.
    if (fichiers::existeFichier(h) && (fichiers::GetAttr(h) & fichiers::vbReadOnly))
        return refus(
            QStringLiteral("%1 est en lecture seule.\rChoisissez un autre nom.").arg(nomFinal(h)));
    return {ChoixFichier::Genre::Fichier, lecteurs::cheminSysteme(h), {}};
}

// Tries in turn InitDir, the folder of FileName, the last folder used and the current directory,
// and returns the first that exists, as a host path. The home folder is the last resort.
QString dossierDepart(const CommonDialog &d) {
    const qsizetype coupe = std::max(d.FileName.lastIndexOf(QLatin1Char('\\')),
                                     d.FileName.lastIndexOf(QLatin1Char('/')));
    // Keeps the separator when it stands at index 2, since a drive's root needs it: C:\a.jpg gives
    // "C:\", while C:\photos\a.jpg, cut at 9, gives C:\photos. A name without a folder gives an
    // empty text, which the loop skips.
    const QString dossierNom = coupe > 0 ? d.FileName.left(coupe + (coupe == 2)) : QString();
    for (const QString &c : {d.InitDir, dossierNom, dernierDossier(), QDir::currentPath()}) {
        if (c.isEmpty())
            continue;
        try {
            const QString h = fichiers::hote(c);
            if (QFileInfo(h).isDir())
                return h;
        } catch (const Erreur &) {
            // A candidate without a host path is passed over; the next one is tried.
        }
    }
    return QDir::homePath();
}

// True means go on and write. The question is asked only if the caller set cdlOFNOverwritePrompt
// and the file exists.
bool remplacementAccepte(int flags, const QString &chemin, const QString &titre) {
    if (!(flags & cdlOFNOverwritePrompt) || !fichiers::existeFichier(chemin))
        return true;
    QString nom = nomFinal(chemin);
    try {
        nom = QFileInfo(fichiers::hote(chemin)).fileName();
    } catch (const Erreur &) {
        // Without a host name the question names the file as the system wrote it.
    }
    // Any answer other than Yes counts as a refusal.
    return MsgBox(QStringLiteral("%1 existe déjà.\rVoulez-vous le remplacer ?").arg(nom),
                  vbYesNo + vbExclamation, titre) == vbYes;
}

void traduireQt() {
    static bool fait = false;
    // Without an application object nothing is marked as done, so a later call can still load the
    // translation.
    if (fait || !qApp)
        return;
    // Set before loading, so a missing translation file is not looked for again at each dialog.
    fait = true;
    // The application owns the translator, as installTranslator does not take ownership and the
    // object must live as long as it is installed.
    auto *traduction = new QTranslator(qApp);
    if (traduction->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduction);
    else
        delete traduction;
}

// --- The scripted user --------------------------------------------------------------------

Script &Script::commun(Affichage::Genre genre, std::function<bool(CommonDialog &)> utilisateur) {
    // Queues one expected dialog. The function runs only when that dialog is shown, so it must own
    // what it uses: the callers below capture their arguments by value. Answers are taken in the
    // order they were queued.
    Attente a;
    a.genre = genre;
    a.utilisateur = std::move(utilisateur);
    attentes_.push_back(std::move(a));
    return *this;
}

// The user function's false stands for the Cancel button, as in every scripted answer below.
Script &Script::annuler(Affichage::Genre genre) {
    return commun(genre, [](CommonDialog &) { return false; });
}

// An empty path means that the user cancels.
Script &Script::ouvrir(const QString &chemin) {
    return commun(Affichage::Genre::Ouvrir, [this, chemin](CommonDialog &d) {
        if (chemin.isEmpty())
            return false;
        // Judged when the dialog is shown, not when the script is written, so the file may be
        // created in between and a relative path follows the InitDir of that moment.
        const ChoixFichier c = choisirFichier(chemin, dossierDepart(d), false);
        // A folder fails the script just as a refusal does: the scripted user types one name and
        // does not browse.
        if (c.genre != ChoixFichier::Genre::Fichier)
            echec(QStringLiteral("dialogue d'ouverture: « %1 » n'est pas un fichier à ouvrir (%2)")
                      .arg(chemin, lignes(c.message)));
        d.FileName = c.chemin;
        return true;
    });
}

// As for ouvrir, an empty path cancels. The name goes through the default extension first, so the
// overwrite question concerns the completed name: "photo" with "jpg" asks about photo.jpg.
Script &Script::enregistrer(const QString &chemin) {
    return commun(Affichage::Genre::Enregistrer, [this, chemin](CommonDialog &d) {
        if (chemin.isEmpty())
            return false;
        const ChoixFichier c = choisirFichier(chemin, dossierDepart(d), true, d.DefaultExt);
        if (c.genre != ChoixFichier::Genre::Fichier)
            echec(QStringLiteral("dialogue d'enregistrement: « %1 » refusé (%2)")
                      .arg(chemin, lignes(c.message)));
        // The same title as montrer works out, so that the question appears under the dialog's own
        // title.
        const QString titre =
            d.DialogTitle.isEmpty() ? titreParDefaut(Genre::Enregistrer) : d.DialogTitle;
        if (!remplacementAccepte(d.Flags, c.chemin, titre))
            return false; // the scripted user gives up rather than typing another name
        d.FileName = c.chemin;
        return true;
    });
}

Script &Script::couleur(const QColor &couleur) {
    return commun(Affichage::Genre::Couleur, [couleur](CommonDialog &d) {
        // An invalid colour stands for a cancel.
        if (!couleur.isValid())
            return false;
        d.Color = couleur;
        return true;
    });
}

// Only the values set in choix replace those of the dialog; the others stay, as if the user had
// not touched them.
Script &Script::police(const ChoixPolice &choix) {
    return commun(Affichage::Genre::Police, [this, choix](CommonDialog &d) {
        // Sizes from 1 to 1638 are accepted, both ends included; 0 or 1639 fails the script.
        if (choix.taille && (*choix.taille < 1 || *choix.taille > 1638))
            echec(QStringLiteral("dialogue des polices: taille %1 impossible").arg(*choix.taille));
        const bool effets = d.Flags & cdlCFEffects;
        // Underline, strikethrough and colour can be chosen only when the caller asked for
        // effects, so a script that sets one without the flag fails.
        if (!effets && (choix.souligne || choix.barre || choix.couleur))
            echec(QStringLiteral("dialogue des polices: effets demandés sans cdlCFEffects"));
        d.FontName = choix.nom.value_or(d.FontName);
        d.FontSize = choix.taille.value_or(d.FontSize);
        d.FontBold = choix.gras.value_or(d.FontBold);
        d.FontItalic = choix.italique.value_or(d.FontItalic);
        d.FontUnderline = choix.souligne.value_or(d.FontUnderline);
        d.FontStrikethru = choix.barre.value_or(d.FontStrikethru);
        d.Color = choix.couleur.value_or(d.Color);
        return true;
    });
}

// Unset choices keep the dialog's values. Each check comes before the first assignment.
Script &Script::imprimante(const ChoixImprimante &choix) {
    return commun(Affichage::Genre::Imprimante, [this, choix](CommonDialog &d) {
        bool connue = false;
        // The name must match an installed printer exactly. An empty name skips the check and
        // empties PrinterName, which appliquer takes as leaving the printer unchanged.
        if (choix.nom && !choix.nom->isEmpty())
            for (const imprimante::Peripherique &p : imprimante::fabriqueParc().imprimantes)
                connue = connue || p.nom == *choix.nom;
        if (choix.nom && !choix.nom->isEmpty() && !connue)
            echec(QStringLiteral("dialogue d'impression: pas d'imprimante « %1 »").arg(*choix.nom));
        if (choix.copies && *choix.copies < 1)
            echec(QStringLiteral("dialogue d'impression: %1 copies").arg(*choix.copies));
        // Only the two known orientations pass, although appliquer would take any other number as
        // portrait.
        if (choix.orientation && *choix.orientation != cdlPortrait &&
            *choix.orientation != cdlLandscape)
            echec(QStringLiteral("dialogue d'impression: orientation %1").arg(*choix.orientation));
        d.PrinterName = choix.nom.value_or(d.PrinterName);
        d.Copies = choix.copies.value_or(d.Copies);
        d.Orientation = choix.orientation.value_or(d.Orientation);
        d.PaperSize = choix.papier.value_or(d.PaperSize);
        return true;
    });
}

// Answers one dialog from the front of the queue. The dialog must be the kind expected next;
// otherwise the script fails.
bool Script::repondreCommun(Affichage::Genre genre, const QString &titre, CommonDialog &dialogue) {
    // Logged before any check, so that even an unexpected dialog leaves its trace. The answer
    // stays empty unless the dialog is accepted.
    journal_.push_back({genre, titre, dialogue.description(genre), 0, {}});
    // An index is kept rather than a reference, since the journal may grow while the user function
    // runs.
    const std::size_t place = journal_.size() - 1;
    const QString vu = QStringLiteral("dialogue \"%1\"").arg(titre);
    // The front of an empty queue must not be read, so this relies on echec not returning.
    if (attentes_.empty())
        echec(QStringLiteral("%1 non prévu").arg(vu));
    // Taken off the queue before its function runs, so the queue already stands at the next answer
    // if that function leads to another question.
    Attente a = std::move(attentes_.front());
    attentes_.pop_front();
    // An entry without a user function cannot answer a common dialog, so it fails like one of the
    // wrong kind.
    if (a.genre != genre || !a.utilisateur)
        echec(QStringLiteral("%1 (%2) au lieu de: %3 \"%4\"")
                  .arg(vu, nomGenre(genre), nomGenre(a.genre), a.titre));
    // The user works on the dialog's own copy: Annuler leaves the properties as they were.
    CommonDialog copie = dialogue;
    if (!a.utilisateur(copie))
        return false;
    // Reached only on acceptance: the copy's values replace the caller's in one go, then the
    // journal records the result.
    dialogue = copie;
    journal_[place].reponse = dialogue.description(genre);
    return true;
}

} // namespace dialogues
} // namespace album
