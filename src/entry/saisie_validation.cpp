// The checks of the entered values before a row of `photos` is added or changed. Three groups
// run one after the other, each showing at most one message: missing values, values longer
// than their field (sizes read from the table definition each time), the photo file.
#include "entry/combosimple.h"
#include "entry/saisie.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"

#include <QListWidget>
#include <QLoggingCategory>
#include <QScrollBar>

#include <optional>

namespace album::entry {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString ligneChamps = QStringLiteral("\rUtiliser MODIFIER CHAMPS BASE DE DONNEES");

} // namespace

// Raises `erreur` and never lowers it, so a message from one group stays in force whatever the
// later groups find; `erreursaisie` clears the flag at the start of a run.
void Saisie::messagerreur(const QString &texte) {
    Beep();
    MsgBox(texte, vbExclamation, QStringLiteral("ERREUR SAISIE"));
    erreur = true;
}

void Saisie::erreursaisie() {
    erreur = false;
    const QString nom = photo();
    const QString lieu = L_lieu->text();
    const QString evenement = L_evenement->text();

    // The first gap in the chain decides the message, so several missing values are told one at a
    // time. A year still at the control's minimum counts as no date.
    std::optional<QString> manque;
    if (nom.isEmpty())
        manque = QStringLiteral("manque photo");
    else if (lieu.isEmpty())
        manque = QStringLiteral("manque lieu");
    else if (evenement.isEmpty())
        manque = QStringLiteral("manque évènement");
    else if (classeur().isEmpty())
        manque = QStringLiteral("manque classeur");
    else if (texte(L_type).isEmpty())
        manque = QStringLiteral("manque type photo");
    else if (A_annee->value() == A_annee->minimum())
        manque = QStringLiteral("manque date");
    // A missing value does not end the checks: the length and file groups still run, and one call
    // can show up to three messages.
    if (manque)
        messagerreur(*manque);

    dao::Database &db = D_photos.Database();
    // Lengths are compared with a strict `>`, so a value that just fills its field passes: with a
    // size of 50, 50 characters are accepted and 51 refused. The list of persons is measured as
    // one string, commas included.
    auto taille = [&db](const char *champ) {
        return basealbum::tailleChamp(db, QStringLiteral("photos"), QString::fromUtf8(champ));
    };
    const auto max = [](int n) { return QString::number(n); };
    if (nom.size() > taille("fichier"))
        messagerreur(QStringLiteral("Nom de photo trop long(max:") + max(taille("fichier")) +
                     QStringLiteral(" caractères)"));
    else if (lieu.size() > taille("lieu"))
        messagerreur(QStringLiteral("Nom de lieu trop long(max:") + max(taille("lieu")) +
                     QStringLiteral(" caractères)") + ligneChamps);
    else if (evenement.size() > taille("evenement"))
        messagerreur(QStringLiteral("Nom d'évènement trop long(max:") + max(taille("evenement")) +
                     QStringLiteral(" caractères)") + ligneChamps);
    else if (choixpers.size() > taille("personnages"))
        messagerreur(QStringLiteral("Liste des personnages trop longue(max:") +
                     max(taille("personnages")) +
                     QStringLiteral(" caractères,y compris les virgules)") + ligneChamps);

    verifierfichierimage();
}

// Existence is tested by opening the file for reading and closing it at once, without reading its
// content.
void Saisie::verifierfichierimage() {
    const QString nom = photo();
    try {
        fichiers::Fichier f(
            chemin(albumcourant.unitestock, QStringLiteral("photos"), classeur(), nom),
            fichiers::Mode::Input);
        f.Close();
    } catch (const Erreur &e) {
        // Only a file that is not found counts as an entry error. Another failure to open it is
        // logged and leaves `erreur` as it was, so it does not by itself mark the entry as wrong.
        if (e.type() == TypeErreur::FichierIntrouvable)
            messagerreur(QStringLiteral("le fichier image ") + classeur() + QLatin1Char('\\') +
                         nom + QStringLiteral(".jpg") + QStringLiteral(" n'existe pas"));
        else
            qCWarning(lc) << "photo file not checked" << classeur() << nom << e.description();
    }
}

} // namespace album::entry
