// Mail exchanges with servers that stall, drip or answer nonsense: the windows' event loop keeps
// running while the layer waits, a command takes no longer than the stated delay, the user can
// stop it, and garbage is a failure, never an empty mailbox.
#include "platform/courrier/courrier.h"
#include "platform/courrier/courrier_boite.h"

#include "platform/dialogues/dialogues.h"
#include "support/environnement.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace album;
using namespace album::courrier;

namespace {

// A scripted IMAP server on loopback, on a thread of its own: it greets, answers libcurl's
// CAPABILITY and LOGIN and the layer's CAPABILITY, SELECT and UID SEARCH, then misbehaves at the
// first UID FETCH (or at the search itself) as told. `muet`: accepts and never says a word.
class ServeurDeTravers {
public:
    enum Mode { Muet, FigeApresLitteral, Goutte, RechercheDemesuree };
    explicit ServeurDeTravers(Mode mode) : mode_(mode) {
        ecoute_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof a;
        ::bind(ecoute_, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(ecoute_, 4);
        ::getsockname(ecoute_, reinterpret_cast<sockaddr *>(&a), &taille);
        port_ = ntohs(a.sin_port);
        fil_ = std::thread([this] { servir(); });
    }
    ~ServeurDeTravers() {
        fin_ = true;
        fil_.join();
        ::close(ecoute_);
    }
    int port() const { return port_; }

private:
    bool attendre(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void envoyer(int fd, const QByteArray &o) { (void)!::send(fd, o.constData(), o.size(), 0); }
    void servir() {
        while (!fin_ && !attendre(ecoute_, 50)) {
        }
        if (fin_)
            return;
        const int fd = ::accept(ecoute_, nullptr, nullptr);
        if (mode_ != Muet)
            envoyer(fd, "* OK pret\r\n");
        QByteArray recu;
        bool goutte = false;
        while (!fin_) {
            if (goutte) {
                envoyer(fd, "x");
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            if (!attendre(fd, 50))
                continue;
            char tampon[4096];
            const ssize_t n = ::recv(fd, tampon, sizeof tampon, 0);
            if (n <= 0)
                break;
            recu.append(tampon, n);
            qsizetype fin;
            while (mode_ != Muet && (fin = recu.indexOf("\r\n")) >= 0) {
                const QByteArray ligne = recu.left(fin);
                recu.remove(0, fin + 2);
                goutte = repondre(fd, ligne) || goutte;
            }
        }
        ::close(fd);
    }
    // True when the server starts dripping.
    bool repondre(int fd, const QByteArray &ligne) {
        const QList<QByteArray> mots = ligne.split(' ');
        const QByteArray tag = mots.value(0);
        const QByteArray commande = (mots.value(1) + ' ' + mots.value(2)).toUpper();
        if (commande.startsWith("CAPABILITY")) {
            envoyer(fd, "* CAPABILITY IMAP4rev1\r\n" + tag + " OK fait\r\n");
        } else if (commande.startsWith("LOGIN") || commande.startsWith("SELECT") ||
                   commande.startsWith("LOGOUT")) {
            envoyer(fd,
                    (commande.startsWith("SELECT") ? "* 1 EXISTS\r\n" : "") + tag + " OK fait\r\n");
        } else if (commande == "UID SEARCH") {
            envoyer(fd, mode_ == RechercheDemesuree
                            ? "* SEARCH {18446744073709551615}\r\n" + tag + " OK fait\r\n"
                            : "* SEARCH 1\r\n" + tag + " OK fait\r\n");
        } else if (commande == "UID FETCH") {
            envoyer(fd, "* 1 FETCH (UID 1 BODY[HEADER.FIELDS (FROM SUBJECT)] {400}\r\nFrom: a");
            return mode_ == Goutte;
        } else {
            envoyer(fd, tag + " BAD inconnu\r\n");
        }
        return false;
    }

    Mode mode_;
    int ecoute_ = -1;
    int port_ = 0;
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

Reglages reglages(int port, int delai) {
    Reglages r;
    r.serveurimap = QStringLiteral("127.0.0.1");
    r.portimap = port;
    r.utilisateurimap = QStringLiteral("anne");
    r.serveur = QStringLiteral("127.0.0.1");
    r.port = port;
    r.delai = delai;
    return r;
}

// Ticks of a 20 ms timer of the GUI thread while `f` runs: the windows' event loop.
template <class F> int tops(F &&f) {
    int n = 0;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&n] { ++n; });
    t.start();
    f();
    return n;
}

} // namespace

// A server that goes silent after announcing a literal, one that drips a byte every 0.3 s, one
// that never greets: each command ends within the delay (2 s) and the loop ticks meanwhile.
TEST(CourrierAttente, ServeurQuiTraineSansFigerLesFenetres) {
    test::Environnement env;
    const struct {
        const char *nom;
        ServeurDeTravers::Mode mode;
    } cas[] = {{"figé après un littéral", ServeurDeTravers::FigeApresLitteral},
               {"goutte à goutte", ServeurDeTravers::Goutte},
               {"muet", ServeurDeTravers::Muet}};
    for (const auto &c : cas) {
        ServeurDeTravers serveur(c.mode);
        oublierMotsDePasse();
        dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), QStringLiteral("x"));
        BoiteAuxLettres boite(reglages(serveur.port(), 2));
        QElapsedTimer montre;
        ResultatBoite r;
        const int n = tops([&] {
            montre.start();
            r = boite.SignOn();
            if (r.reussi)
                r = boite.Fetch();
        });
        EXPECT_EQ(r.reussi, false) << c.nom;
        EXPECT_TRUE(r.erreur.contains(QStringLiteral("trop de temps")))
            << c.nom << ": " << r.erreur.toStdString();
        EXPECT_LT(montre.elapsed(), 2000 + 1200) << c.nom;
        EXPECT_GT(n, montre.elapsed() / 20 / 3) << c.nom << ": la boucle n'a pas tourné";
    }
}

// The waiting window shows, and its stop ends the exchange at once: the mailbox's and a send's.
TEST(CourrierAttente, LUtilisateurArreteLEchange) {
    test::Environnement env;
    bool visible = false;
    const auto arreterDans = [&](int ms) {
        QTimer::singleShot(ms, [&] {
            visible = fenetreAttente() && fenetreAttente()->isVisible();
            arreterEchange();
        });
    };
    {
        ServeurDeTravers serveur(ServeurDeTravers::FigeApresLitteral);
        oublierMotsDePasse();
        dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), QStringLiteral("x"));
        BoiteAuxLettres boite(reglages(serveur.port(), 30));
        ASSERT_TRUE(boite.SignOn().reussi);
        QElapsedTimer montre;
        montre.start();
        arreterDans(800);
        const ResultatBoite r = boite.Fetch();
        EXPECT_FALSE(r.reussi);
        EXPECT_EQ(r.erreur, QStringLiteral("L'échange avec le serveur de courrier a été arrêté."));
        EXPECT_LT(montre.elapsed(), 2000);
        EXPECT_TRUE(visible);
        EXPECT_FALSE(boite.Fetch().reussi);
    }
    EXPECT_EQ(fenetreAttente(), nullptr);
    ServeurDeTravers muet(ServeurDeTravers::Muet);
    Message m;
    m.adressedestinataire = QStringLiteral("paul@example.org");
    m.sujet = QStringLiteral("Photo");
    m.texte = QStringLiteral("Bonjour");
    QElapsedTimer montre;
    montre.start();
    visible = false;
    arreterDans(800);
    const Resultat r = envoyer(m, reglages(muet.port(), 30));
    EXPECT_FALSE(r.envoye);
    EXPECT_EQ(r.erreur, QStringLiteral("L'échange avec le serveur de courrier a été arrêté."));
    EXPECT_LT(montre.elapsed(), 2500);
    EXPECT_TRUE(visible);
}

// A search answered with a literal of 2^64-1 bytes: the server answered out of bounds, the
// fetch fails with that reason instead of listing an empty mailbox.
TEST(CourrierAttente, ReponseDemesureeNEstPasUneBoiteVide) {
    test::Environnement env;
    ServeurDeTravers serveur(ServeurDeTravers::RechercheDemesuree);
    oublierMotsDePasse();
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), QStringLiteral("x"));
    BoiteAuxLettres boite(reglages(serveur.port(), 3));
    ASSERT_TRUE(boite.SignOn().reussi);
    const ResultatBoite r = boite.Fetch();
    EXPECT_FALSE(r.reussi);
    EXPECT_TRUE(r.erreur.contains(QStringLiteral("réponse démesurée"))) << r.erreur.toStdString();
    EXPECT_EQ(boite.MsgCount(), 0);
}
