// The talking half of the mail layer: libcurl's SMTP, the settings file of the program folder
// and the password (keyring or prompt).
#include "platform/courrier/courrier.h"

#include "platform/courrier/courrier_attente.h"
#include "platform/courrier/courrier_bibliotheques.h"
#include "platform/courrier/courrier_interne.h"
#include "platform/courrier/courrier_trousseau.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMap>
#include <QRegularExpression>
#include <QUuid>

#include <cstring>
#include <curl/curl.h>

namespace album::courrier {

namespace interne {

// libcurl's global initialisation must come before any handle is made. The static runs it once,
// even when threads arrive together, and keeps the outcome: after a failure the answer stays false
// for the whole run.
bool curlPret() {
    static const bool initialise = curl() && curl()->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialise;
}

// Empty when no certificate file is set, and CURLOPT_CAINFO is then not set, which leaves libcurl
// its default certificates.
QByteArray fichierCertificats(const Reglages &r) {
    if (r.certificats.trimmed().isEmpty())
        return {};
    try {
        return QFile::encodeName(fichiers::hote(r.certificats.trimmed()));
    } catch (const Erreur &) {
        // A path that hote() refuses is used as written, so the failure, if there is one, comes
        // from libcurl during the exchange.
        return QFile::encodeName(r.certificats.trimmed());
    }
}

// An IPv6 address needs brackets in a URL, where a colon announces the port: "::1" becomes
// "[::1]". One already in brackets is left alone.
QString hoteUrl(const QString &serveur) {
    if (serveur.contains(u':') && !serveur.startsWith(u'['))
        return u'[' + serveur + u']';
    return serveur;
}

} // namespace interne

namespace {

using interne::fichierCertificats;

Q_LOGGING_CATEGORY(lc, "album.platform.courrier")

QString cheminReglages(const QString &dossierProg) {
    return fichiers::joindre(dossierProg, QLatin1String(FichierReglages));
}

// Passwords typed during this run, by "user@server:port".
QMap<QString, QString> &memoire() {
    static QMap<QString, QString> m;
    return m;
}

QString cle(const QString &serveur, int port, const QString &utilisateur) {
    return utilisateur + QLatin1Char('@') + serveur + QLatin1Char(':') + QString::number(port);
}

QString cle(const Reglages &r) {
    return cle(r.serveur, r.port, r.utilisateur);
}

// The keyring is asked only when a session bus is there: without one libsecret would try to
// start a bus and could wait on it.
bool trousseauDisponible() {
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

QString demanderMotDePasse(const QString &serveur, const QString &utilisateur) {
    const QString titre = QStringLiteral("MOT DE PASSE COURRIER");
    const QString invite = QStringLiteral("Mot de passe de %1 sur %2:").arg(utilisateur, serveur);
    dialogues::Script &s = dialogues::script();
    // While a script is active it gives the answer and no window opens.
    if (s.actif())
        return s.repondreSaisie(invite, titre);
    QInputDialog d(QApplication::activeWindow());
    d.setWindowTitle(titre);
    d.setLabelText(invite);
    d.setTextEchoMode(QLineEdit::Password);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Annuler"));
    d.setAccessibleName(titre);
    d.setAccessibleDescription(invite);
    // Cancelling gives an empty text, the same as accepting an empty field; motDePasse and envoyer
    // take both as no password.
    return d.exec() == QDialog::Accepted ? d.textValue() : QString();
}

// The message is composed as libcurl asks for its bytes.
size_t lireDonnees(char *tampon, size_t taille, size_t nombre, void *flux) {
    // The buffer holds taille * nombre bytes, and the result is the number written into it; 0
    // tells libcurl that the message is finished. flux is the pointer given as CURLOPT_READDATA.
    return static_cast<MessageEnFlux *>(flux)->lire(tampon, taille * nombre);
}

QByteArray url(const Reglages &r) {
    // "smtps" encrypts from the first byte. StartTls keeps "smtp", because the connection opens in
    // clear and is upgraded by CURLOPT_USE_SSL in transmettre.
    const QString schemaUrl =
        r.securite == Securite::Tls ? QStringLiteral("smtps") : QStringLiteral("smtp");
    // The host name after "@" is what the server is greeted with (EHLO).
    return QStringLiteral("%1://%2:%3/%4")
        .arg(schemaUrl, interne::hoteUrl(r.serveur), QString::number(r.port),
             QStringLiteral("localhost"))
        .toUtf8();
}

// libcurl's progress callback: non-zero aborts the transfer once the user stopped it.
int progression(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return interne::Echange::arrete() ? 1 : 0;
}

// One SMTP exchange through libcurl, on a thread of its own while the windows live, the message
// composed as libcurl asks for its bytes; the answer is read by interpreter().
Reponse transmettre(MessageEnFlux &message, const QString &destinataire, const Reglages &r,
                    const QString &mdp) {
    if (!interne::curlPret())
        return {CURLE_FAILED_INIT, 0, interne::detailCurl()};
    CURL *c = interne::curl()->easy_init();
    if (!c)
        return {CURLE_FAILED_INIT, 0, interne::detailCurl()};
    // libcurl writes here during the transfer, so the buffer must outlive it; zeroed, it gives an
    // empty detail when nothing is written.
    char erreur[CURL_ERROR_SIZE] = {};
    const QByteArray adresseUrl = url(r);
    // SMTP's MAIL FROM and RCPT TO take the address between angle brackets.
    const QByteArray de = "<" + r.expediteur.toUtf8() + ">";
    const QByteArray a = "<" + destinataire.toUtf8() + ">";
    const QByteArray utilisateur = r.utilisateur.toUtf8(), motdepasse = mdp.toUtf8();
    curl_slist *destinataires = interne::curl()->slist_append(nullptr, a.constData());
    interne::curl()->easy_setopt(c, CURLOPT_URL, adresseUrl.constData());
    interne::curl()->easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    // libcurl does not copy this list: it must stay alive until the transfer is over.
    interne::curl()->easy_setopt(c, CURLOPT_MAIL_RCPT, destinataires);
    interne::curl()->easy_setopt(c, CURLOPT_READFUNCTION, &lireDonnees);
    interne::curl()->easy_setopt(c, CURLOPT_READDATA, &message);
    // Makes libcurl send a message body, taken from the read function.
    interne::curl()->easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // Given before the first byte is read, so taille() must agree with what lire() will deliver.
    interne::curl()->easy_setopt(c, CURLOPT_INFILESIZE_LARGE,
                                 static_cast<curl_off_t>(message.taille()));
    interne::curl()->easy_setopt(c, CURLOPT_ERRORBUFFER, erreur);
    // Keeps libcurl from using signals for its timeouts, which is needed because the transfer may
    // run on another thread.
    interne::curl()->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    interne::curl()->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(r.delai));
    // In seconds, for the whole exchange, connection and attachments included: a large message on
    // a slow line needs a longer delai.
    interne::curl()->easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(r.delai));
    // With CURLUSESSL_ALL the exchange fails if the server offers no encryption, instead of going
    // on in clear.
    if (r.securite == Securite::StartTls)
        interne::curl()->easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    const QByteArray certificats = fichierCertificats(r);
    if (!certificats.isEmpty())
        interne::curl()->easy_setopt(c, CURLOPT_CAINFO, certificats.constData());
    // Without a user name no credentials are set, for servers that take mail without a login.
    if (!r.utilisateur.isEmpty()) {
        interne::curl()->easy_setopt(c, CURLOPT_USERNAME, utilisateur.constData());
        interne::curl()->easy_setopt(c, CURLOPT_PASSWORD, motdepasse.constData());
    }
    // Progress is off by default in libcurl; without this line progression() would not be called
    // and the user could not stop the transfer.
    interne::curl()->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    interne::curl()->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progression);
    Reponse reponse;
    // The lambda refers to locals of this function, so enFond must not return before the transfer
    // has ended.
    interne::enFond([&] { reponse.codecurl = interne::curl()->easy_perform(c); });
    // Must come before easy_cleanup, which destroys the handle holding the code.
    interne::curl()->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reponse.codeserveur);
    reponse.detail = QString::fromUtf8(erreur);
    interne::curl()->slist_free_all(destinataires);
    interne::curl()->easy_cleanup(c);
    return reponse;
}

// Reads the attachments; a file that cannot be read makes the send fail, never a message
// silently without its file.
bool lirePieces(const QStringList &chemins, QList<PieceJointe> &pieces, QString &erreur) {
    for (const QString &chemin : chemins) {
        try {
            // The name is what follows the last separator of either kind: "C:\Photos\a.jpg" gives
            // "a.jpg", and a bare name stays whole.
            const QString nom = chemin.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
            pieces.append({nom, fichiers::lireOctets(chemin)});
        } catch (const Erreur &e) {
            erreur = QStringLiteral("Le fichier %1 ne peut pas être joint (%2).")
                         .arg(chemin, e.description());
            return false;
        }
    }
    return true;
}

} // namespace

// Does not let an Erreur out: a file that cannot be read, or created, is logged and the default
// settings are returned.
Reglages lireReglages(const QString &dossierProg) {
    const QString chemin = cheminReglages(dossierProg);
    try {
        if (fichiers::existeFichier(chemin))
            return reglagesDeTexte(fichiers::lireTexte(chemin));
        // A missing file is created with the default settings, the same ones returned below.
        ecrireReglages(dossierProg, Reglages{});
    } catch (const Erreur &e) {
        qCWarning(lc) << "réglages du courrier:" << chemin << e.description();
    }
    return Reglages{};
}

void ecrireReglages(const QString &dossierProg, const Reglages &r) {
    // Here an Erreur reaches the caller, unlike in lireReglages.
    fichiers::ecrireTexte(cheminReglages(dossierProg), texteReglages(r));
}

QString motDePasse(const Reglages &r) {
    return motDePasse(r.serveur, r.port, r.utilisateur);
}

// Looks in this run's memory, then in the keyring, then asks the user. The memory tells ports
// apart, while the keyring is asked by server and user only.
QString motDePasse(const QString &serveur, int port, const QString &utilisateur) {
    const QString c = cle(serveur, port, utilisateur);
    if (memoire().contains(c))
        return memoire().value(c);
    QString mdp = trousseauDisponible() ? trousseau::lire(serveur, utilisateur) : QString();
    if (mdp.isEmpty())
        mdp = demanderMotDePasse(serveur, utilisateur);
    // An empty answer is not remembered, so the next call asks again. Other passwords are kept
    // before any server has accepted them, and envoyer removes them when the send fails.
    if (!mdp.isEmpty())
        memoire().insert(c, mdp);
    return mdp;
}

void oublierMotDePasse(const QString &serveur, int port, const QString &utilisateur) {
    // Only this run's memory is cleared; the keyring is not touched.
    memoire().remove(cle(serveur, port, utilisateur));
}

void garderMotDePasse(const QString &serveur, const QString &utilisateur, const QString &mdp) {
    if (trousseauDisponible() && !mdp.isEmpty())
        trousseau::ecrire(serveur, utilisateur, mdp);
}

void oublierMotsDePasse() {
    memoire().clear();
}

namespace {

QString adresseRefusee(const QString &a) {
    // Control characters become blanks, so an address with a line break in it cannot split the
    // message shown or logged.
    return QStringLiteral("L'adresse \"%1\" n'est pas une adresse de courrier valable.")
        .arg(QString(a).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")),
                                QStringLiteral(" ")));
}

// Why the message must not leave, checked before any password is asked or any byte sent.
Resultat refusAvantEnvoi(const Message &m, const Reglages &reglages) {
    // The recipient is checked before the sender and the security settings, so its message is the
    // one given when several are wrong.
    if (!adresseValide(m.adressedestinataire))
        return {false, adresseRefusee(m.adressedestinataire), true};
    if (!adresseValide(reglages.expediteur))
        return {false, adresseRefusee(reglages.expediteur)};
    // Reached on valid addresses too: envoye is then false and erreur empty, so the caller must
    // test erreur and not envoye.
    return {false, refusSecurite(reglages)};
}

} // namespace

Resultat envoyer(const Message &m, const Reglages &reglages) {
    if (const Resultat refus = refusAvantEnvoi(m, reglages); !refus.erreur.isEmpty()) {
        qCWarning(lc) << "envoi refusé avant connexion:" << refus.erreur;
        return refus;
    }
    QList<PieceJointe> pieces;
    QString erreur;
    // Read before the password is asked, so an unreadable attachment ends the send without a
    // prompt.
    if (!lirePieces(m.piecesjointes, pieces, erreur))
        return {false, erreur, true};
    QString mdp;
    // Without a user name mdp stays empty, and that is no error.
    if (!reglages.utilisateur.isEmpty()) {
        mdp = motDePasse(reglages);
        if (mdp.isEmpty())
            return {false, QStringLiteral("Aucun mot de passe n'a été donné.")};
    }
    // A new UUID for each send, followed by "@" and what comes after the last "@" of the sender's
    // address.
    const QString identite = QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('@') +
                             reglages.expediteur.section(QLatin1Char('@'), -1);
    MessageEnFlux message(m, reglages.expediteur, QDateTime::currentDateTime(), identite, pieces);
    const Resultat r = interpreter(transmettre(message, m.adressedestinataire, reglages, mdp));
    if (!r.envoye) {
        qCWarning(lc) << "envoi refusé:" << r.erreur;
        // A refused password must be asked again next time, not replayed all the run.
        if (!reglages.utilisateur.isEmpty())
            memoire().remove(cle(reglages));
    } else if (!reglages.utilisateur.isEmpty()) {
        // Written to the keyring only after a successful send, so a mistyped password is not kept
        // beyond this run.
        garderMotDePasse(reglages.serveur, reglages.utilisateur, mdp);
    }
    return r;
}

} // namespace album::courrier
