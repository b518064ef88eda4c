// The whole mailbox fetch of the comment-creation window ("TRANSFERER LES COMMENTAIRES E-MAIL",
// the button pressed) beside one curl command, against the same Dovecot (started here as the
// tests start it). The mailbox holds 500 other messages and 100 comment messages of the album,
// each carrying a 1 MB WAV. Ours signs on, lists the 600 messages, reads the 100 comments whole,
// decodes them (MIME, base64), checks them against the album, writes each WAV and its sender
// file and deletes the message; curl fetches the same 100 messages to files (URL globbing over
// their UIDs, one connection), its process start and login timed as ours are. The 100 messages
// are put back before each round. The goal is ours within 1.2 x curl's time. Times in
// milliseconds, median of the rounds after two untimed ones; the ratio is ours / curl. curl
// comes with Debian's curl package, Dovecot with `scripts/deps.sh bench`.
// Usage: bench_reception [rounds]

#include "banc.h"

#include "comments/textcom.h"
#include "comments/texte.h"
#include "platform/base/metriques.h"
#include "platform/courrier/courrier.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "start/marqueur.h"
#include "support/environnement.h"
#include "support/imap_serveur.h"
#include "support/marqueur_album.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace album;

namespace {

constexpr int Commentaires = 100;
constexpr int Autres = 500;
const QString Album = QStringLiteral("BANC");

QByteArray wav(int n) {
    QByteArray w("RIFF");
    w.resize(1000 * 1000);
    for (qsizetype i = 4; i < w.size(); ++i)
        w[i] = static_cast<char>((i * 2654435761u + n) >> 13);
    return w;
}

QByteArray composer(const QStringList &lignes, const QString &piece, const QByteArray &octets,
                    int n) {
    courrier::Message m;
    m.nomdestinataire = QStringLiteral("Album");
    m.adressedestinataire = QStringLiteral("album@exemple.fr");
    m.sujet = QStringLiteral("Message %1").arg(n);
    m.texte = lignes.join(QStringLiteral("\r\n"));
    QList<courrier::PieceJointe> pieces;
    if (!piece.isEmpty())
        pieces << courrier::PieceJointe{piece, octets};
    return courrier::composer(m, QStringLiteral("Jean <jean@exemple.fr>"),
                              QDateTime(QDate(2026, 12, 1), QTime(10, 0)),
                              QStringLiteral("banc%1@exemple.fr").arg(n), pieces);
}

// The other messages: letters of a few kilobytes, one in five with a small attachment.
QByteArray autre(int n) {
    QStringList lignes{QStringLiteral("Bonjour,")};
    for (int i = 0; i < 40; ++i)
        lignes
            << QStringLiteral("Ligne %1 d'une lettre ordinaire, sans rapport avec l'album.").arg(i);
    return composer(lignes, n % 5 == 0 ? QStringLiteral("facture.pdf") : QString(),
                    QByteArray(20000, 'x'), 10000 + n);
}

void creerAlbum(test::Environnement &env) {
    test::ecrireMarqueurAlbum(QStringLiteral("D:"), Album, QStringLiteral("Banc"));
    for (const char *d : {"donnees", "photos\\classe01", "miniatur\\classe01", "texte\\classe01",
                          "audio\\classe01"})
        fichiers::creerDossiers(QStringLiteral("D:\\BANC\\") + QLatin1String(d));
    const QString base = QStringLiteral("D:\\BANC\\donnees\\BANC.mdb");
    fichiers::FileCopy(env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase,
                       base);
    dao::Database db(base);
    for (const QString &table : paramedition().tablesvidees)
        db.Execute(QStringLiteral("DELETE FROM ") + table);
    dao::enTransaction(db, [&] {
        for (int i = 1; i <= Commentaires; ++i)
            db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, lieu, "
                                      "evenement, personnages, pixels, memoire, color, type, "
                                      "typephoto, cdromid, texte, audio) VALUES ('classe01', ?, "
                                      "1950, 'Brest', 'Noces', 'Paul', '10x10', 5, 1, 'photo', 1, "
                                      "1.0, 0, 0)"),
                       {QStringLiteral("p%1").arg(i)});
    });
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int compter(const QString &dossier) {
    int n = 0;
    QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) {
        std::printf("curl absent\n");
        return 1;
    }
    test::ServeurImap serveur;
    if (!serveur.pret()) {
        std::printf("Dovecot ne démarre pas: %s\n", qPrintable(serveur.erreur()));
        return 1;
    }

    test::Environnement env;
    lieredition(Edition::Photo);
    env.installerDonnees();
    env.ajouterLecteur('D');
    travail.derlecteur = 'D';
    metriques::definirTwipsParPixel(15, 15);
    ecran.largecran = 1280;
    ecran.hautecran = 1024;
    ecran.largtwips = 1280 * 15;
    ecran.hauttwips = 1024 * 15;
    configprog.gamma = 100;
    configprog.sauvegarde = QStringLiteral("non");
    creerAlbum(env);
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.repapp = env.dossierProg();
    start::lectfichapp();
    courrier::Reglages r;
    r.serveurimap = QStringLiteral("127.0.0.1");
    r.portimap = serveur.port();
    r.utilisateurimap = serveur.utilisateur();
    courrier::ecrireReglages(env.dossierProg(), r);

    std::printf("mailbox: %d other messages and %d comment messages with a 1 MB WAV each\n", Autres,
                Commentaires);
    for (int n = 0; n < Autres; ++n)
        if (serveur.deposer(autre(n),
                            n % 2 ? QStringList{QStringLiteral("\\Seen")} : QStringList{}) == 0) {
            std::printf("dépôt impossible\n");
            return 1;
        }
    std::vector<QByteArray> messages;
    for (int n = 1; n <= Commentaires; ++n)
        messages.push_back(
            composer({paramedition().lignecommentaire, Album, QStringLiteral("classe01/p"),
                      QStringLiteral("p%1.wav").arg(n),
                      QStringLiteral("Ce commentaire sera géré dans l'application:"),
                      QStringLiteral("menu CREATION DE COMMENTAIRES TEXTE ET AUDIO")},
                     QStringLiteral("p%1.wav").arg(n), wav(n), n));

    dialogues::script().activer();
    comments::enregistrerFenetresCommentaires();
    liaisons.rubrique = QStringLiteral("textcom");
    liaisons.comsaisie = false;
    auto *t = formes::de<comments::Textcom>(QStringLiteral("Textcom"));
    t->Show();
    const QString recus = env.dossierProg() + QStringLiteral("/mail/") + Album;

    std::vector<double> nous, outil;
    // The first rounds are not timed, as the other benchmarks warm up: a freshly started
    // Dovecot parses each new message's structure for the listing until its cache has settled
    // on what it is asked (two listings here), which a mailbox in use has long done.
    constexpr int Chauffe = 2;
    for (int tour = 0; tour < Chauffe + tours; ++tour) {
        quint32 premier = 0, dernier = 0;
        for (const QByteArray &m : messages) {
            dernier = serveur.deposer(m);
            if (dernier == 0) {
                std::printf("dépôt impossible\n");
                return 1;
            }
            premier = premier ? premier : dernier;
        }
        QTemporaryDir b;
        QElapsedTimer montre;
        montre.start();
        QProcess p;
        p.start(QStringLiteral("curl"), {"--silent", "--show-error", "--fail", "--user",
                                         serveur.utilisateur() + u':' + serveur.motDePasse(),
                                         QStringLiteral("imap://127.0.0.1:%1/INBOX;UID=[%2-%3]")
                                             .arg(serveur.port())
                                             .arg(premier)
                                             .arg(dernier),
                                         "--output", b.path() + "/#1.eml"});
        if (!p.waitForFinished(300000) || p.exitCode() != 0 || compter(b.path()) != Commentaires) {
            std::printf("curl a échoué: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        if (tour >= Chauffe)
            outil.push_back(montre.nsecsElapsed() / 1e6);

        QDir(recus).removeRecursively();
        dialogues::script().reinitialiser();
        dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), serveur.motDePasse());
        dialogues::script().boite(
            QStringLiteral("COMMENTAIRES POUR BANC"),
            QStringLiteral("0 commentaire(s) texte et 100 commentaire(s) audio"), vbOK);
        courrier::oublierMotsDePasse();
        montre.restart();
        t->B_mail->click();
        if (tour >= Chauffe)
            nous.push_back(montre.nsecsElapsed() / 1e6);
        const int restants = serveur.drapeaux().size();
        if (!dialogues::script().problemes().isEmpty() || restants != Autres ||
            compter(recus + QStringLiteral("/classe01")) != Commentaires) {
            std::printf("notre relève a échoué (%d messages restants): %s\n", restants,
                        qPrintable(dialogues::script().problemes().join(QStringLiteral("; "))));
            return 1;
        }
    }
    const double a = mediane(nous), c = mediane(outil);
    std::printf("%-58s %10.0f ms\n", "ours: the whole fetch (stored, sender files, deleted)", a);
    std::printf("%-58s %10.0f ms\n", "curl: the same 100 messages fetched to files", c);
    std::printf("ratio %.2f (goal <= 1.2), median of %d rounds\n", a / c, tours);
    banc::resume(QStringLiteral("comment mail fetch: %1 of 1 MB among %2")
                     .arg(Commentaires)
                     .arg(Autres + Commentaires),
                 a,
                 {QStringLiteral("curl, the 100 to files"), c, 1.2, QStringLiteral("ms"),
                  QStringLiteral("curl's process start and login counted; both store the same "
                                 "100 messages; ours also lists the 600, decodes, writes the "
                                 "sender files and deletes")});
    formes::toutDecharger();
    return 0;
}
