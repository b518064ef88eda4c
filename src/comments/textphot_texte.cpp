// The text side of the viewer-side comment window: the chosen photo's text from the chosen
// source, storing it into the comment tree and onto the diskette, deleting a comment, and the
// option "Texte".
#include "comments/arbrevisu.h"
#include "comments/fenetrecom.h"
#include "comments/fichcom.h"
#include "comments/textphot.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/texte/bornes.h"
#include "platform/texte/rtfdocument.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QColor Vert(0, 255, 0);
const QColor Jaune(255, 255, 0);

QString nomcomplet(const QString &b, const QString &p) {
    return b + QLatin1Char('\\') + p;
}

bool introuvable(const Erreur &e) {
    return e.type() == TypeErreur::FichierIntrouvable || e.type() == TypeErreur::CheminIntrouvable;
}

// Deletes a comment file; a missing one, or one that cannot be deleted, is passed over.
void supprimer(const QString &chemin) {
    if (chemin.isEmpty())
        return;
    try {
        if (fichiers::existeFichier(chemin))
            fichiers::Kill(chemin);
    } catch (const Erreur &e) {
        qCInfo(lc) << "commentaire non supprimé" << chemin << e.description();
    }
}

} // namespace

// The album disc's text state of the photo, then its text from the chosen source.
void Textphot::affichtexte() {
    if (source() == QLatin1String("CDRom")) {
        dao::Recordset rs;
        bool texte = false;
        if (trouverligne(rs)) {
            try {
                texte = rs.Fields(QStringLiteral("texte")).toBool();
            } catch (const Erreur &) {
                // A field that cannot be read counts as no text comment.
            }
        }
        const QString n = nomcomplet(classeur(), photo());
        if (texte)
            couleurstatut(Vert, QStringLiteral("Texte ") + n +
                                    QStringLiteral(" enregistré sur le CDRom"));
        else
            couleurstatut(Jaune, QStringLiteral("Pas de texte ") + n +
                                     QStringLiteral(" enregistré sur le CDRom"));
    }
    texte();
}

// A text that cannot be read (damaged) is told once and keeps the box read-only: nothing may
// be stored over a file the viewer could not see.
void Textphot::texte() {
    identdisket();
    editeur->sansModif([this] { T_texte->clear(); });
    texteillisible = false;
    const QString b = classeur(), p = photo(), s = source();
    const QString chemin =
        fichiers::joindre(dossiersource(QStringLiteral("texte")), p + QStringLiteral(".rtf"));
    const QString n = nomcomplet(b, p);
    const QString ou = s == QLatin1String("CDRom") ? QStringLiteral(" enregistré sur le CDRom")
                       : s == QLatin1String("Disque")
                           ? QStringLiteral(" enregistré sur le disque")
                           : QStringLiteral(" enregistré sur la disquette");
    try {
        editeur->charger(chemin);
        illisibleSignale_.clear();
        couleurstatut(Vert, QStringLiteral("Texte ") + n + ou);
    } catch (const Erreur &e) {
        editeur->sansModif([this] { T_texte->clear(); });
        if (introuvable(e)) {
            illisibleSignale_.clear();
            couleurstatut(Jaune, QStringLiteral("Pas de texte ") + n + ou);
        } else {
            texteillisible = true;
            T_texte->setLocked(true);
            B_okperson->setEnabled(false);
            couleurstatut(Jaune, QStringLiteral("Texte ") + n + QStringLiteral(" illisible"));
            if (illisibleSignale_ != chemin) {
                illisibleSignale_ = chemin;
                MsgBox(
                    QStringLiteral("Le texte de la photo ") + n +
                        QStringLiteral(" ne peut pas être lu:\r") + chemin + QLatin1Char('\r') +
                        EditeurTexte::raison(e) +
                        QStringLiteral("\rIl est laissé tel quel et ne peut pas être modifié ici."),
                    vbExclamation, QStringLiteral("COMMENTAIRE TEXTE"));
            }
        }
    }
    editeur->textemodif = false;
}

// Saves the box into a binder folder (made when missing); false after a message.
bool Textphot::ecriretexte(const QString &dossier) {
    const QString chemin = fichiers::joindre(dossier, photo() + QStringLiteral(".rtf"));
    try {
        // What no window could show again is not stored.
        rtf::verifierBornes(rtf::depuisDocument(*T_texte->document()), chemin);
        try {
            T_texte->SaveFile(chemin);
        } catch (const Erreur &e) {
            if (e.type() != TypeErreur::CheminIntrouvable)
                throw;
            fichiers::creerDossiers(dossier);
            T_texte->SaveFile(chemin);
        }
        return true;
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("Le texte de la photo ") + nomcomplet(classeur(), photo()) +
                   QStringLiteral(" n'a pas pu être enregistré:\r") + chemin + QLatin1Char('\r') +
                   EditeurTexte::raison(e),
               vbExclamation, QStringLiteral("ENREGISTRER"));
        return false;
    }
}

void Textphot::apresmodification() {
    if (!adressemail.isEmpty())
        autsupmail(true, true, true, graveurtrouve);
}

// "ENREGISTRER": into the tree first, then onto the diskette; an empty text deletes both.
void Textphot::B_okperson_Click() {
    if (panneaugravure || photo().isEmpty() || classeur().isEmpty() || texteillisible)
        return;
    identdisket();
    if (EditeurTexte::textevide(T_texte->Text())) {
        const QString disquette = dossierdisquette();
        if (!disquette.isEmpty())
            supprimer(fichiers::joindre(disquette, photo() + QStringLiteral(".rtf")));
        supprimer(fichiers::joindre(dossierarbre(classeur()), photo() + QStringLiteral(".rtf")));
        effacement();
        listefichier();
        autsupmail(false, false, false, false);
    } else {
        if (!ecriretexte(dossierarbre(classeur())))
            return;
        const QString disquette = dossierdisquette();
        if (!disquette.isEmpty() && !ecriretexte(disquette))
            return;
        apresmodification();
    }
    editeur->textemodif = false;
}

// The viewer's comment of the chosen photo, of the kind chosen, from the tree and the
// diskette. A sound's deletion never touches the text beside it, nor the reverse.
void Textphot::supfichcom() {
    identdisket();
    identaudioenr();
    const QString disquette = dossierdisquette();
    const QString p = photo();
    if (!modeaudio) {
        supprimer(fichiers::joindre(dossierarbre(classeur()), p + QStringLiteral(".rtf")));
        if (!disquette.isEmpty())
            supprimer(fichiers::joindre(disquette, p + QStringLiteral(".rtf")));
        editeur->sansModif([this] { T_texte->clear(); });
        editeur->textemodif = false;
    } else {
        killaudio(dossierarbre(classeur()), p,
                  disquette.isEmpty() ? QStringList{} : QStringList{disquette});
        disposer(true, true, false, false, false, F_audio->ligne(1));
    }
    const QString b = classeurcourant;
    listerepertoire();
    selectionner(L_repertoire, b);
    classeurcourant = classeur();
    effacement();
    listefichier();
    photoaffichee = false;
    autsupmail(false, false, false, false);
}

void Textphot::O_texte_Click() {
    if (panneaugravure)
        return;
    selectionner(L_repertoire, {});
    L_fichier->clear();
    photocourante.clear();
    classeurcourant.clear();
    montrertexte(*this);
    if (F_comment)
        F_texte->setTitle(QStringLiteral("Source texte"));
    F_traitext->show();
    modeaudio = false;
    motif = QStringLiteral("*.rtf");
    listerepertoire();
    T_texte->setLocked(true);
    if (F_comment)
        setCaption(QStringLiteral("ENREGISTREMENT DE TEXTES DE COMMENTAIRES"));
}

} // namespace album::comments
