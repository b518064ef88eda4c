// The comment e-mail of the viewer-side comment window: the owner's address read from the
// album disc, the sending buttons, and the message the owner's comment window takes in.
#include "comments/arbrevisu.h"
#include "comments/textphot.h"
#include "platform/courrier/courrier.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/dossierprog.h"
#include "shared/paramedition.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// The texts of the message that differ by edition.
struct TextesMessage {
    QString sujetTexte, sujetAudio, ligne6;
};

TextesMessage textesMessage() {
    if (paramedition().edition == Edition::CartesPostales)
        return {QStringLiteral("Commentaire pour la carte postale"),
                QStringLiteral("Commentaire pour la carte postale"),
                QStringLiteral("menu CREER LES TEXTES DE COMMENTAIRES")};
    return {QStringLiteral("Commentaire texte pour la photo"),
            QStringLiteral("Commentaire audio pour la photo"),
            QStringLiteral("menu CREATION DE COMMENTAIRES TEXTE ET AUDIO")};
}

} // namespace

courrier::Message messagecommentaire(const QString &adresse, const QString &b, const QString &p,
                                     const QString &ext, bool audio) {
    const TextesMessage t = textesMessage();
    courrier::Message m;
    m.nomdestinataire = adresse;
    m.adressedestinataire = adresse;
    m.sujet = (audio ? t.sujetAudio : t.sujetTexte) + b + QLatin1Char('/') + p;
    m.texte = QStringList{paramedition().lignecommentaire,
                          albumcourant.nomalbum.toUpper(),
                          b + QLatin1Char('/') + p,
                          p + ext,
                          QStringLiteral("Ce commentaire sera géré dans l'application:"),
                          t.ligne6}
                  .join(QStringLiteral("\r\n"));
    m.piecesjointes = {fichiers::joindre(dossierarbre(b), p + ext)};
    return m;
}

// The address is outside input: it counts only when it is one plain address; anything else
// is as if the disc carried none.
void Textphot::rechmail() {
    adressemail.clear();
    const QString fichier = albumcourant.lecteur + QStringLiteral(":\\") + paramedition().fichmail;
    try {
        const QStringList lignes = fichiers::lireLignes(fichier);
        const QString adresse = lignes.isEmpty() ? QString() : lignes.first();
        if (courrier::adresseValide(adresse))
            adressemail = adresse;
        else if (!adresse.isEmpty())
            qCInfo(lc) << "adresse de commentaires écartée" << adresse;
    } catch (const Erreur &) {
        // No address on the disc: comments are not sent by e-mail.
    }
}

void Textphot::autsupmail(bool supp, bool mail, bool etiquette, bool grav) {
    B_supp->setEnabled(supp);
    B_mail->setEnabled(mail);
    E_mail->setVisible(etiquette);
    B_grav->setEnabled(grav);
}

void Textphot::B_mail_Click() {
    if (!panneaugravure)
        envoimail();
}

// A failed send is told and the comment stays in the tree; a success is silent.
void Textphot::envoimail() {
    if (adressemail.isEmpty() || photo().isEmpty() || classeur().isEmpty())
        return;
    QString ext = QStringLiteral(".rtf");
    if (modeaudio) {
        identaudioenr();
        ext = ident.ext;
    }
    const QString b = classeur(), p = photo();
    const courrier::Message m = messagecommentaire(adressemail, b, p, ext, modeaudio);
    pointeurSablier();
    const courrier::Resultat r = courrier::envoyer(
        m, courrier::lireReglages(albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp));
    pointeurNormal();
    if (!r.envoye)
        MsgBox(QStringLiteral("Le commentaire de la photo ") + b + QLatin1Char('\\') + p +
                   QStringLiteral(" n'a pas été envoyé:\r") + r.erreur +
                   QStringLiteral("\rIl reste enregistré sur ce disque."),
               vbExclamation, QStringLiteral("ENVOI E-MAIL"));
}

} // namespace album::comments
