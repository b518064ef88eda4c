// The mailbox over IMAP: libcurl's logged-in connection, the commands sent over it and the
// listing built from the responses (read by courrier_imap.cpp).
#include "platform/courrier/courrier_boite.h"

#include "platform/courrier/courrier_attente.h"
#include "platform/courrier/courrier_bibliotheques.h"
#include "platform/courrier/courrier_imap.h"
#include "platform/courrier/courrier_interne.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QMap>

#include <curl/curl.h>
#include <future>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>

namespace album::courrier {

namespace {

Q_LOGGING_CATEGORY(lc, "album.platform.courrier")

constexpr qsizetype Morceau = 256 * 1024; // bytes asked of libcurl at a time
constexpr int UidsParCommande = 500;      // keeps command lines far below servers' limits
// Bytes of whole messages asked in one command: what a server sends out of order waits in
// memory for its turn.
constexpr qint64 OctetsParCommande = 64LL * 1024 * 1024;

// A server's words, fit to be shown: control characters removed, cut to a sentence's length.
QString motsDuServeur(const QByteArray &texte) {
    // Each control character becomes a space rather than vanishing, so that words on two lines do
    // not run together; simplified() then folds the blanks. The cut to 300 counts bytes, before
    // decoding.
    QString s = QString::fromUtf8(texte.left(300));
    for (QChar &c : s)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return s.simplified();
}

// Cuts a UID list into runs of at most UidsParCommande, in order: 1200 UIDs give 500, 500 and 200.
// An empty list gives no run, hence no command from the loops over it.
QList<QList<quint32>> paquets(const QList<quint32> &uids) {
    QList<QList<quint32>> p;
    for (qsizetype i = 0; i < uids.size(); i += UidsParCommande)
        p.append(uids.mid(i, UidsParCommande));
    return p;
}

// libcurl's progress callback during the connection: non-zero aborts it once the user stopped.
int progression(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return interne::Echange::arrete() ? 1 : 0;
}

// What one listing gathered for one UID before it becomes a Resume.
struct Fiche {
    // Set once a response for this UID was read; a default Fiche, as QMap::value gives for an
    // unknown UID, leaves it false.
    bool vue = false;
    bool lu = false;
    qint64 taille = 0;
    imap::Structure structure;
    QByteArray entetes;
    QMap<QByteArray, QByteArray> sections; // "1" -> the first bytes of BODY[1]
};

// Only the elements present are written, so a second response for the same UID (a note's start
// asked later) adds to the record without wiping the first.
void lireFiche(const QList<imap::Element> &elements, Fiche &f) {
    for (const imap::Element &e : elements) {
        if (e.nom == "FLAGS") {
            f.lu = std::any_of(e.valeur.liste.begin(), e.valeur.liste.end(),
                               [](const imap::Valeur &v) { return v.est("\\Seen"); });
        } else if (e.nom == "RFC822.SIZE") {
            f.taille = e.valeur.chaine().toLongLong();
        } else if (e.nom == "BODYSTRUCTURE") {
            // Tested before the general "BODY[" below, which would also match this name and take
            // the header list for a section number.
            f.structure = imap::lireStructure(e.valeur);
        } else if (e.nom.startsWith("BODY[HEADER.FIELDS")) {
            f.entetes = e.valeur.chaine();
        } else if (e.nom.startsWith("BODY[")) {
            // The section is what stands between the brackets: in "BODY[1.2]<0>" the `]` is at 8,
            // so mid(5, 3) gives "1.2". A `]` at 5 is "BODY[]", the whole message, which is no
            // section.
            const qsizetype fin = e.nom.indexOf(']');
            if (fin > 5)
                f.sections.insert(e.nom.mid(5, fin - 5), e.valeur.chaine());
        }
    }
    f.vue = true;
}

// Turns the gathered record into the listing's entry. When the structure could not be read, the
// entry stops at UID, size, flag, sender and subject, and the note and attachment fields keep
// their defaults.
Resume resumer(quint32 uid, const Fiche &f) {
    Resume r;
    r.uid = uid;
    r.taille = f.taille;
    r.lu = f.lu;
    r.tropgrand = f.taille > TailleMessageMax;
    // The added CR LF closes the headers with an empty line, so that the ordinary message reader
    // can take them as a message without a body.
    const MessageLu entetes = lireMessage(f.entetes + "\r\n");
    r.origine = entetes.origine;
    r.sujet = entetes.sujet;
    const imap::Structure &s = f.structure;
    r.lisible = s.lisible;
    if (!s.lisible)
        return r;
    r.avecnote = s.avecnote;
    if (s.avecnote) {
        // The listing asked for at most DebutNote bytes, so a note of exactly that size came
        // whole; a longer one is decoded as a cut text, which may end in the middle of an encoded
        // character.
        r.notecomplete = s.note.taille <= DebutNote;
        r.debutnote = imap::debutTexte(f.sections.value(s.note.section), s.note, !r.notecomplete);
    }
    r.avecpiece = s.avecpiece;
    if (s.avecpiece) {
        r.taillepiece = s.piece.taille;
        r.typepiece = QString::fromLatin1(s.piece.type);
        r.nompiece = s.piece.nom;
    }
    return r;
}

// The MIME reading of a message on a thread of its own; where no thread can be started, here
// and now.
std::future<MessageLu> lectureAPart(const QByteArray &brut) {
    try {
        // The lambda holds its own QByteArray, which shares the bytes: the caller may drop or move
        // its own while the thread still reads.
        return std::async(std::launch::async, [b = brut] { return lireMessage(b); });
    } catch (const std::system_error &e) {
        qCInfo(lc) << "no thread for the message reading, read here" << e.what();
        // A promise already kept gives the caller the same future as the thread would, so get()
        // works alike in both cases.
        std::promise<MessageLu> lu;
        lu.set_value(lireMessage(brut));
        return lu.get_future();
    }
}

} // namespace

// Gives the French sentence for a CURLcode, empty for CURLE_OK. The codes do not only come from
// libcurl: Prive passes the one that fits when it finds a timeout, a stop or a closed socket
// itself, so that the same trouble always reads the same.
QString raisonConnexion(int codecurl, const QString &detail) {
    switch (codecurl) {
    case CURLE_OK:
        return {};
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("L'échange avec le serveur de courrier a été arrêté.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Le nom d'utilisateur ou le mot de passe est refusé par le serveur "
                              "de réception du courrier.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Le serveur de réception du courrier est inconnu.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Le serveur de réception du courrier ne répond pas.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Le serveur de réception du courrier a mis trop de temps à "
                              "répondre.");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Le serveur de réception du courrier n'offre pas de connexion "
                              "sécurisée (STARTTLS).");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Le certificat du serveur de réception du courrier n'est pas "
                              "reconnu: la connexion est refusée.");
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("Le fichier des certificats de confiance ne peut pas être lu.");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("La connexion sécurisée au serveur de réception du courrier a "
                              "échoué.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("La connexion au serveur de réception du courrier a été "
                              "interrompue.");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("Le serveur de réception du courrier ne parle pas IMAP.");
    default:
        break;
    }
    // Other codes carry the library's words when there are some: a detail "libcurl" gives "La
    // réception du courrier a échoué: libcurl."
    return QStringLiteral("La réception du courrier a échoué") +
           (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail) + u'.';
}

struct BoiteAuxLettres::Prive {
    Reglages r;
    // Not null exactly while a connection is held: SignOn, SignOff, commande and fermer all decide
    // by it.
    CURL *c = nullptr;
    curl_socket_t prise = CURL_SOCKET_BAD;
    imap::Flux flux;
    QList<Resume> liste;
    bool uidplus = false;
    QString panne;         // why the connection was given up
    bool auRevoir = false; // LOGOUT sent: the server's BYE and its closing are expected
    qint64 recus = 0;
    // Not set back by a new connection, so a tag is not used twice by the same object.
    int etiquette = 0;
    std::function<void(bool, QByteArrayView)> espion;
    // From the connection to its closing: one waiting window, one stop.
    std::unique_ptr<interne::Echange> echange;

    // Gives up the connection and all that belongs to it; without a handle only the waiting
    // window's share is released, so calling it twice does no harm.
    void fermer() {
        echange.reset();
        if (!c)
            return;
        // The socket is shut first so that libcurl's own goodbye at cleanup cannot wait on it.
        if (prise != CURL_SOCKET_BAD)
            ::shutdown(prise, SHUT_RDWR);
        interne::curl()->easy_cleanup(c);
        c = nullptr;
        prise = CURL_SOCKET_BAD;
        // Bytes left unread from this connection must not be taken for the first responses of the
        // next.
        flux = imap::Flux();
    }

    // Closes the connection and keeps the reason, which commande() repeats to later calls. It is
    // for failures after which the dialogue cannot go on; a command merely refused by the server
    // does not pass here.
    ResultatBoite echec(const QString &raison) {
        if (!auRevoir)
            qCWarning(lc) << "boite aux lettres:" << raison;
        panne = raison;
        fermer();
        return {false, raison};
    }

    // Waits for the socket to be ready, at most `ms` milliseconds, the windows living; a
    // timeout or the user's stop gives the connection up with its reason.
    std::optional<ResultatBoite> attendre(short evenement, qint64 ms) {
        switch (interne::attendreSocket(prise, evenement, ms)) {
        case interne::Attendu::Pret:
            return std::nullopt;
        case interne::Attendu::Arrete:
            return echec(raisonConnexion(CURLE_ABORTED_BY_CALLBACK, {}));
        case interne::Attendu::Delai:
            break;
        }
        return echec(raisonConnexion(CURLE_OPERATION_TIMEDOUT, {}));
    }

    // The longest single wait: the set delay or what the command has left, whichever is shorter.
    // With a delay of 30 s and 12 s left it gives 12000 ms; a long download still fails after 30 s
    // of silence.
    qint64 attente(const QDeadlineTimer &total) const {
        return std::min<qint64>(qint64(r.delai) * 1000, total.remainingTime());
    }

    ResultatBoite ecrire(const QByteArray &ligne, const QDeadlineTimer &total) {
        if (espion)
            espion(true, ligne);
        // The library may take only part of the line, so sending goes on from `fait`; CURLE_AGAIN
        // means that the socket is full for now, not that the exchange failed.
        qsizetype fait = 0;
        while (fait < ligne.size()) {
            size_t n = 0;
            const CURLcode rc = interne::curl()->easy_send(
                c, ligne.constData() + fait, static_cast<size_t>(ligne.size() - fait), &n);
            if (rc == CURLE_AGAIN) {
                if (auto e = attendre(POLLOUT, attente(total)))
                    return *e;
                continue;
            }
            if (rc != CURLE_OK)
                return echec(raisonConnexion(CURLE_SEND_ERROR, {}));
            fait += static_cast<qsizetype>(n);
        }
        return {true, {}};
    }

    // Brings in one block of bytes, however small, and leaves it to commande() to see whether a
    // response is complete. Only the wait for a first byte loops.
    ResultatBoite recevoir(const QDeadlineTimer &total) {
        while (true) {
            size_t n = 0;
            // Received straight into the reader's buffer.
            char *ici = flux.place(Morceau);
            // Reading is tried before waiting: with TLS, bytes already decrypted may sit inside
            // the library, where poll() on the socket cannot see them.
            const CURLcode rc = interne::curl()->easy_recv(c, ici, Morceau, &n);
            // The reader is told how much of the reserved room was filled before any way out, with
            // 0 when nothing came, so that unfilled room is not read as data.
            flux.recus(Morceau, rc == CURLE_OK ? static_cast<qsizetype>(n) : 0);
            if (rc == CURLE_AGAIN) {
                if (total.hasExpired())
                    return echec(raisonConnexion(CURLE_OPERATION_TIMEDOUT, {}));
                if (auto e = attendre(POLLIN, attente(total)))
                    return *e;
                continue;
            }
            // A success with no bytes is the server's closing of the connection.
            if (rc != CURLE_OK || n == 0)
                return echec(raisonConnexion(CURLE_RECV_ERROR, {}));
            recus += static_cast<qint64>(n);
            if (espion)
                espion(false, QByteArrayView(ici, static_cast<qsizetype>(n)));
            return {true, {}};
        }
    }

    // Sends one command and hands every untagged response to `f` until the command's own
    // completion. `attendu`: bytes the answer should carry, which lengthens its bound.
    ResultatBoite commande(const QByteArray &texte,
                           const std::function<void(const imap::Reponse &)> &f = {},
                           qint64 attendu = 0) {
        if (!c)
            return {false, panne.isEmpty() ? QStringLiteral("La boite aux lettres n'est pas "
                                                            "ouverte.")
                                           : panne};
        // The tag tells this command's completion from the untagged responses before it: "B1",
        // then "B2" and so on.
        const QByteArray tag = "B" + QByteArray::number(++etiquette);
        // The stated delay bounds the command, lengthened only by the time the bytes it is
        // expected to carry take at 64 KiB a second: a server dripping bytes cannot hold the
        // exchange longer.
        const QDeadlineTimer total(qint64(r.delai) * 1000 + attendu / 65536 * 1000);
        if (auto e = ecrire(tag + ' ' + texte + "\r\n", total); !e.reussi)
            return e;
        while (true) {
            // What has already come in is used up before more is received, as one block may hold
            // several responses. `f` runs while the answer is still arriving, so it must not send
            // a command on this connection: the inner loop would swallow the outer command's
            // completion.
            while (std::optional<imap::Reponse> rep = flux.suivante()) {
                if (rep->etiquette == tag) {
                    if (rep->etat == "OK")
                        return {true, {}};
                    const QString mots = motsDuServeur(rep->texte);
                    qCWarning(lc) << "commande refusée:" << texte.left(40) << rep->etat << mots;
                    // A refusal (NO or BAD) leaves the connection open and usable, unlike echec().
                    // SignOn tells the two apart by looking at `c`.
                    return {false, QStringLiteral("Le serveur de réception du courrier a refusé "
                                                  "la demande (%1).")
                                       .arg(mots)};
                }
                if (rep->etiquette == "*" && rep->etat == "BYE" && !auRevoir)
                    return echec(QStringLiteral("Le serveur de réception du courrier a fermé la "
                                                "connexion (%1).")
                                     .arg(motsDuServeur(rep->texte)));
                if (f && rep->etiquette == "*")
                    f(*rep);
            }
            if (flux.horsLimites())
                return echec(QStringLiteral("Le serveur de réception du courrier a envoyé une "
                                            "réponse démesurée: la connexion est fermée."));
            if (auto e = recevoir(total); !e.reussi)
                return e;
        }
    }

    ResultatBoite connecter(const QString &mdp);
    ResultatBoite lister(const QList<quint32> &uids);

    // Whole messages as received, handed over in the order asked (see lireSuite).
    using RecuBrut = std::function<void(int index, const ResultatBoite &r, QByteArray &brut)>;
    QString refusLecture(int index) const;
    ResultatBoite lireGroupe(const QList<int> &groupe, qint64 attendu, const RecuBrut &recu);
    ResultatBoite lireTous(const QList<int> &index, const RecuBrut &recu);
};

// Opens the connection and logs in through libcurl, then takes over its socket for the commands.
// Each way out on failure goes through echec(), so no half-open handle is left behind.
ResultatBoite BoiteAuxLettres::Prive::connecter(const QString &mdp) {
    if (!interne::curlPret())
        return echec(raisonConnexion(CURLE_FAILED_INIT, interne::detailCurl()));
    c = interne::curl()->easy_init();
    if (!c)
        return echec(raisonConnexion(CURLE_FAILED_INIT, interne::detailCurl()));
    // Only Tls takes the imaps scheme; StartTls begins as plain imap and is upgraded by
    // CURLOPT_USE_SSL below.
    const QByteArray url =
        QStringLiteral("%1://%2:%3/")
            .arg(r.securiteimap == Securite::Tls ? QStringLiteral("imaps") : QStringLiteral("imap"),
                 interne::hoteUrl(r.serveurimap), QString::number(r.portimap))
            .toUtf8();
    const QByteArray utilisateur = r.utilisateurimap.toUtf8(), motdepasse = mdp.toUtf8();
    const QByteArray certificats = interne::fichierCertificats(r);
    char erreur[CURL_ERROR_SIZE] = {};
    interne::curl()->easy_setopt(c, CURLOPT_URL, url.constData());
    interne::curl()->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "imap,imaps");
    interne::curl()->easy_setopt(c, CURLOPT_USERNAME, utilisateur.constData());
    interne::curl()->easy_setopt(c, CURLOPT_PASSWORD, motdepasse.constData());
    // The library stops once connected and logged in and leaves the dialogue to easy_send and
    // easy_recv. curl_easy_setopt is variadic: numbers must be passed as long, hence 1L and the
    // casts.
    interne::curl()->easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    interne::curl()->easy_setopt(c, CURLOPT_ERRORBUFFER, erreur);
    // Keeps the library from using signals for its timeouts, which does not suit a program with
    // several threads.
    interne::curl()->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    interne::curl()->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(r.delai));
    interne::curl()->easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(r.delai));
    interne::curl()->easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(r.delai));
    // Progress is off by default in libcurl; without this line the callback is not called and the
    // user's stop would go unseen during the connection.
    interne::curl()->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    interne::curl()->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progression);
    // CURLUSESSL_ALL makes the connection fail when the server cannot upgrade, before the password
    // is sent, rather than go on in clear.
    if (r.securiteimap == Securite::StartTls)
        interne::curl()->easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!certificats.isEmpty())
        interne::curl()->easy_setopt(c, CURLOPT_CAINFO, certificats.constData());
    // Made before enFond(), whose own Echange then joins it: the stop flag is reset once, and the
    // window is kept until fermer().
    echange = std::make_unique<interne::Echange>();
    CURLcode rc = CURLE_OK;
    interne::enFond([&] { rc = interne::curl()->easy_perform(c); });
    // The password no longer needs to be known to the library once logged in.
    interne::curl()->easy_setopt(c, CURLOPT_PASSWORD, "");
    // `erreur` lives on this function's stack while the handle lives on, so the library must let
    // go of it before the return.
    interne::curl()->easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    if (rc != CURLE_OK) {
        // Forgotten only when the login itself was refused: after a network failure the password
        // kept in memory still serves.
        if (rc == CURLE_LOGIN_DENIED)
            oublierMotDePasse(r.serveurimap, r.portimap, r.utilisateurimap);
        return echec(raisonConnexion(rc, QString::fromUtf8(erreur)));
    }
    // easy_send and easy_recv do not block, so the layer needs the socket itself to wait on with
    // poll().
    if (interne::curl()->easy_getinfo(c, CURLINFO_ACTIVESOCKET, &prise) != CURLE_OK ||
        prise == CURL_SOCKET_BAD)
        return echec(raisonConnexion(CURLE_RECV_ERROR, {}));
    garderMotDePasse(r.serveurimap, r.utilisateurimap, mdp);
    return {true, {}};
}

BoiteAuxLettres::BoiteAuxLettres(const Reglages &reglages) : d_(std::make_unique<Prive>()) {
    d_->r = reglages;
}

BoiteAuxLettres::~BoiteAuxLettres() {
    SignOff();
}

// Opens the mailbox, or does nothing when it is already open. The settings are checked before the
// password is asked, and the password is asked before the network is touched, so a bad setting
// costs the user no prompt. The previous listing is dropped, since its messages belong to the
// earlier session.
ResultatBoite BoiteAuxLettres::SignOn() {
    if (d_->c)
        return {true, {}};
    d_->panne.clear();
    d_->liste.clear();
    d_->uidplus = false;
    const Reglages &r = d_->r;
    if (r.utilisateurimap.trimmed().isEmpty())
        return {false, QStringLiteral("Aucun utilisateur n'est réglé pour la réception du "
                                      "courrier (fichier %1).")
                           .arg(QLatin1String(FichierReglages))};
    if (const QString refus = refusSecurite(r.serveurimap, r.securiteimap, r.utilisateurimap);
        !refus.isEmpty())
        return {false, refus};
    const QByteArray boite = imap::nomBoite(r.boite.isEmpty() ? QStringLiteral("INBOX") : r.boite);
    if (boite.isEmpty())
        return {false, QStringLiteral("Le nom de la boite aux lettres n'est pas valable.")};
    const QString mdp = motDePasse(r.serveurimap, r.portimap, r.utilisateurimap);
    if (mdp.isEmpty())
        return {false, QStringLiteral("Aucun mot de passe n'a été donné.")};
    if (auto e = d_->connecter(mdp); !e.reussi)
        return e;
    // Asked after the login, as a server may announce other capabilities then. UIDPLUS decides how
    // Delete() works.
    auto e = d_->commande("CAPABILITY", [this](const imap::Reponse &rep) {
        if (!rep.valeurs.isEmpty() && rep.valeurs[0].est("CAPABILITY"))
            for (const imap::Valeur &v : rep.valeurs)
                d_->uidplus = d_->uidplus || v.est("UIDPLUS");
    });
    if (!e.reussi)
        return e;
    e = d_->commande("SELECT " + boite);
    // Here SELECT was refused over a live connection, which is of no use without a mailbox. If the
    // connection itself failed, `c` is already null and `e` keeps its own reason.
    if (!e.reussi && d_->c) {
        d_->fermer();
        return {false, QStringLiteral("La boite aux lettres \"%1\" ne peut pas être ouverte sur "
                                      "le serveur.")
                           .arg(r.boite)};
    }
    return e;
}

// Fills `liste` in the order of `uids`, only once every command has succeeded: a failure on the
// way adds nothing.
ResultatBoite BoiteAuxLettres::Prive::lister(const QList<quint32> &uids) {
    QMap<quint32, Fiche> fiches;
    const auto lire = [&](const imap::Reponse &rep) {
        const QList<imap::Element> e = imap::elementsFetch(rep);
        const imap::Valeur *uid = imap::element(e, "UID");
        if (uid) // unsolicited changes without UID are not ours
            lireFiche(e, fiches[uid->chaine().toUInt()]);
    };
    for (const QList<quint32> &p : paquets(uids)) {
        // BODY.PEEK reads without setting the \Seen flag, so listing does not mark mail as read,
        // and <0.N> asks for the first N bytes only. The 4096 bytes added for each message below
        // are an allowance for its headers and structure in the time bound.
        const QByteArray demande = "UID FETCH " + imap::ensembleUid(p) +
                                   " (UID FLAGS RFC822.SIZE BODYSTRUCTURE BODY.PEEK[HEADER.FIELDS"
                                   " (FROM SUBJECT)] BODY.PEEK[1]<0." +
                                   QByteArray::number(DebutNote) + ">)";
        if (auto e = commande(demande, lire, qint64(p.size()) * (DebutNote + 4096)); !e.reussi)
            return e;
    }
    // Notes that are not the first part (a nested alternative): their start, section by section.
    QMap<QByteArray, QList<quint32>> ailleurs;
    for (auto it = fiches.cbegin(); it != fiches.cend(); ++it) {
        const imap::Structure &s = it->structure;
        // Section "1" already came with the first command. The others are grouped by section,
        // because the section is written in the command: three notes in "1.1" cost one command,
        // not three.
        if (s.lisible && s.avecnote && s.note.section != "1")
            ailleurs[s.note.section].append(it.key());
    }
    for (auto it = ailleurs.cbegin(); it != ailleurs.cend(); ++it)
        for (const QList<quint32> &p : paquets(*it)) {
            const QByteArray demande = "UID FETCH " + imap::ensembleUid(p) + " (UID BODY.PEEK[" +
                                       it.key() + "]<0." + QByteArray::number(DebutNote) + ">)";
            if (auto e = commande(demande, lire, qint64(p.size()) * (DebutNote + 512)); !e.reussi)
                return e;
        }
    for (quint32 uid : uids)
        if (fiches.value(uid).vue) // one expunged meanwhile by another client is left out
            liste.append(resumer(uid, fiches.value(uid)));
    return {true, {}};
}

// Rebuilds the listing from the server, in ascending UID order. UNDELETED leaves out messages
// flagged for deletion but still there, among them those Delete() could only flag.
ResultatBoite BoiteAuxLettres::Fetch() {
    d_->liste.clear();
    QList<quint32> uids;
    auto e = d_->commande("UID SEARCH UNDELETED", [&uids](const imap::Reponse &rep) {
        if (rep.valeurs.isEmpty() || !rep.valeurs[0].est("SEARCH"))
            return;
        // Value 0 is the word SEARCH itself. toUInt() gives 0 for what is not a number, and 0 is
        // not a valid UID. Several SEARCH responses add up.
        for (qsizetype i = 1; i < rep.valeurs.size(); ++i)
            if (const quint32 u = rep.valeurs[i].chaine().toUInt(); u > 0)
                uids.append(u);
    });
    if (!e.reussi)
        return e;
    // std::unique drops only neighbours, so the sort must come first: 7, 3, 7 becomes 3, 7.
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    return d_->lister(uids);
}

int BoiteAuxLettres::MsgCount() const {
    return static_cast<int>(d_->liste.size());
}

// `index` must be from 0 to MsgCount() - 1. The reference holds until the listing changes, by
// SignOn, Fetch or Delete.
const Resume &BoiteAuxLettres::message(int index) const {
    return d_->liste.at(index);
}

// Why a message cannot be asked for, or empty when it can. It goes by the size the server
// announced in the listing, so nothing is downloaded to find out.
QString BoiteAuxLettres::Prive::refusLecture(int index) const {
    if (index < 0 || index >= liste.size())
        return QStringLiteral("Ce message n'est pas dans la liste.");
    const Resume &m = liste.at(index);
    if (m.tropgrand)
        return QStringLiteral("Le message de %1 Mo n'est pas téléchargé: il dépasse %2 Mo.")
            .arg(QString::number(m.taille / (1024.0 * 1024.0), 'f', 1))
            .arg(TailleMessageMax / (1024 * 1024));
    return {};
}

ResultatBoite BoiteAuxLettres::Prive::lireGroupe(const QList<int> &groupe, qint64 attendu,
                                                 const RecuBrut &recu) {
    QHash<quint32, qsizetype> place; // UID -> its place in the group
    QList<quint32> uids;
    for (qsizetype p = 0; p < groupe.size(); ++p) {
        place.insert(liste.at(groupe[p]).uid, p);
        uids << liste.at(groupe[p]).uid;
    }
    // A server may answer in another order than asked: what comes early waits for its turn.
    QMap<qsizetype, QByteArray> enAvance;
    qsizetype suivant = 0;
    // Hands over the next message in turn and moves the turn on. The size is checked again on the
    // bytes received, as the announced one may be wrong; `brut` belongs to this call, so the
    // receiver may move it away.
    const auto livrer = [&](QByteArray brut) {
        const int index = groupe[suivant++];
        if (brut.size() > TailleMessageMax) {
            brut.clear();
            recu(index,
                 {false, QStringLiteral("Le message dépasse %1 Mo: il n'est pas lu.")
                             .arg(TailleMessageMax / (1024 * 1024))},
                 brut);
            return;
        }
        recu(index, {true, {}}, brut);
    };
    const auto lire = [&](const imap::Reponse &rep) {
        const QList<imap::Element> el = imap::elementsFetch(rep);
        const imap::Valeur *uid = imap::element(el, "UID");
        const imap::Valeur *corps = imap::element(el, "BODY[]");
        // A response without a body, such as a flag changed by another client, is not an answer to
        // this command.
        if (!uid || !corps)
            return;
        const auto it = place.constFind(uid->chaine().toUInt());
        if (it == place.cend() || *it < suivant || enAvance.contains(*it))
            return; // not asked, or already come
        // Asked 10, 11, 12 and answered 12, 10, 11: 12 is put aside at place 2, 10 and 11 are
        // handed over as they come, then the loop below finds 12 at the front and hands it over.
        if (*it != suivant) {
            enAvance.insert(*it, corps->chaine());
            return;
        }
        livrer(corps->chaine());
        while (!enAvance.isEmpty() && enAvance.firstKey() == suivant)
            livrer(enAvance.take(suivant));
    };
    const ResultatBoite e =
        commande("UID FETCH " + imap::ensembleUid(uids) + " (UID BODY.PEEK[])", lire, attendu);
    // What did not come, in its place.
    while (suivant < groupe.size()) {
        // Reached also when the command failed: a message that came in whole is still handed over,
        // and the others get the reason, so each place in the group gets its one call.
        if (enAvance.contains(suivant)) {
            livrer(enAvance.take(suivant));
            continue;
        }
        QByteArray rien;
        recu(groupe[suivant++],
             e.reussi ? ResultatBoite{false, QStringLiteral("Le message n'est plus dans la boite "
                                                            "aux lettres.")}
                      : e,
             rien);
    }
    return e;
}

// Reads the messages in the order asked, in as few commands as the bounds allow. The result is the
// last failed command's, or success; a message refused beforehand is told through `recu` alone.
// After a lost connection the loop goes on, but each remaining command fails at once with the
// reason kept.
ResultatBoite BoiteAuxLettres::Prive::lireTous(const QList<int> &index, const RecuBrut &recu) {
    ResultatBoite dernier{true, {}};
    qsizetype k = 0;
    while (k < index.size()) {
        // One command for the messages that follow, up to a bound on the UIDs and on the bytes
        // that may wait for their turn; one that cannot be read is told in its place.
        QList<int> groupe;
        qint64 octets = 0;
        for (; k < index.size() && groupe.size() < UidsParCommande; ++k) {
            const QString refus = refusLecture(index[k]);
            // An empty group takes its first message whatever the size, so the loop always moves
            // on. With 60 MiB gathered, one of 5 MiB would make 65 and starts the next command.
            if (refus.isEmpty() && !groupe.isEmpty() &&
                octets + liste.at(index[k]).taille > OctetsParCommande)
                break;
            if (!refus.isEmpty()) {
                // The group gathered so far goes first. `k` has not moved, so the next round meets
                // the same message with an empty group and tells its refusal in its place.
                if (!groupe.isEmpty())
                    break;
                QByteArray rien;
                recu(index[k], {false, refus}, rien);
                continue;
            }
            groupe << index[k];
            octets += liste.at(index[k]).taille;
        }
        if (!groupe.isEmpty())
            if (auto e = lireGroupe(groupe, octets, recu); !e.reussi)
                dernier = e;
    }
    return dernier;
}

ResultatBoite BoiteAuxLettres::lireBrut(int index, QByteArray &brut) {
    brut.clear();
    ResultatBoite lu;
    // `recu` is called once for the single index, before lireTous() returns, so `lu` holds the
    // outcome, refusals included.
    d_->lireTous({index}, [&](int, const ResultatBoite &r, QByteArray &octets) {
        lu = r;
        brut = std::move(octets);
    });
    return lu;
}

ResultatBoite BoiteAuxLettres::lire(int index, MessageLu &m) {
    // Emptied first, so that a failed read does not leave an earlier message's content in `m`.
    m = MessageLu{};
    QByteArray brut;
    const ResultatBoite e = lireBrut(index, brut);
    if (e.reussi)
        m = lireMessage(brut);
    return e;
}

// `recu` is called in the order asked, from inside the running command except for the end of the
// list: it must not use the connection.
ResultatBoite BoiteAuxLettres::lireSuite(const QList<int> &index, const Recu &recu) {
    // Each message is read by the MIME reader (decoding its attachment) on a thread of its own
    // while the next one comes in and the one before is handed over: the three overlap. At most
    // two messages wait in memory.
    struct EnCours {
        int index = -1;
        ResultatBoite r;
        std::future<MessageLu> lecture;
    };
    std::optional<EnCours> precedent;
    const auto livrer = [&] {
        if (!precedent)
            return;
        // Taken out of `precedent` before the call, so that a message is not handed over twice. A
        // failed one has no reading under way, and its future is not valid; for the others get()
        // waits until the thread is done.
        EnCours e = std::move(*precedent);
        precedent.reset();
        MessageLu m = e.lecture.valid() ? e.lecture.get() : MessageLu{};
        recu(e.index, e.r, m);
    };
    const ResultatBoite e =
        d_->lireTous(index, [&](int i, const ResultatBoite &r, QByteArray &brut) {
            EnCours suivant{i, r, {}};
            if (r.reussi)
                suivant.lecture = lectureAPart(brut);
            // The new message's reading is started before the one before it is handed over, so it
            // goes on during `recu`. When B comes in, its thread starts, then A is delivered and B
            // takes its place.
            livrer();
            precedent = std::move(suivant);
        });
    // The last message has no successor to push it out.
    livrer();
    return e;
}

// Flags all the messages first, then removes them for good where the server allows it. A failure
// on the way leaves the listing as it was, though some messages may already be flagged or gone on
// the server.
ResultatBoite BoiteAuxLettres::Delete(const QList<quint32> &uids) {
    if (uids.isEmpty())
        return {true, {}};
    for (const QList<quint32> &p : paquets(uids))
        if (auto e =
                d_->commande("UID STORE " + imap::ensembleUid(p) + " +FLAGS.SILENT (\\Deleted)");
            !e.reussi)
            return e;
    // Without UIDPLUS the messages stay flagged only: a plain EXPUNGE would also remove those
    // flagged by other clients.
    if (d_->uidplus)
        for (const QList<quint32> &p : paquets(uids))
            if (auto e = d_->commande("UID EXPUNGE " + imap::ensembleUid(p)); !e.reussi)
                return e;
    // Later messages move up, so indexes taken before the call no longer hold; UIDs do.
    d_->liste.removeIf([&uids](const Resume &r) { return uids.contains(r.uid); });
    return {true, {}};
}

// Takes leave of the server and closes, also from the destructor. A failed LOGOUT changes nothing
// for the caller, as the connection is closed in any case. The listing stays readable.
void BoiteAuxLettres::SignOff() {
    if (!d_->c)
        return;
    // LOGOUT never expunges (CLOSE would, other clients' flagged messages included).
    Reglages &r = d_->r;
    const int delai = r.delai;
    // Closing must not hold the user for the full delay: 30 s becomes 5, a shorter setting is
    // kept, and the value is put back afterwards.
    r.delai = std::min(delai, 5);
    // Set before the command, so that the server's BYE is not taken for a lost connection and a
    // closing without completion is not logged.
    d_->auRevoir = true;
    d_->commande("LOGOUT");
    d_->auRevoir = false;
    r.delai = delai;
    d_->fermer();
    d_->panne = QStringLiteral("La boite aux lettres est fermée.");
}

bool BoiteAuxLettres::uidplus() const {
    return d_->uidplus;
}

// Counts the bytes received by commands since the object was made, over all its connections; those
// of the login, read by libcurl itself, are not in it.
qint64 BoiteAuxLettres::octetsRecus() const {
    return d_->recus;
}

// The function gets true with each command line sent and false with each block received. Its view
// is good only during the call. The login does not pass through it, and an empty function ends the
// watching.
void BoiteAuxLettres::espionner(std::function<void(bool, QByteArrayView)> espion) {
    d_->espion = std::move(espion);
}

} // namespace album::courrier
