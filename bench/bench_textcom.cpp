// bench_textcom: what the owner waits on when he chooses a binder in the comment-creation
// window: a binder of 5,000 photos, each with a text comment (a third of them not flagged in
// the database the first time, so the first check writes).
// 1. The choice of the binder as a whole (`L_repertoire_Click`: check, counts, photo list),
//    the first time (flags to set) and then again (nothing to set).
// 2. Its parts: `verifcom`, `grillerepertoiretexte`, `listefichier`.
// 3. The database side beside `sqlite3` running the same queries on the same file, and the
//    folder listing beside `ls | wc -l`.
// 4. The choice of a photo whose comment is long (5 MB, and 9.5 MB just under the 10 Mo a
//    text may hold, of RTF as word processors write them): press and release on the photo list
//    until the text is painted, the longest stretch without a paint, and until the whole text is
//    laid out; each photo's picture (24 megapixels) is shown beside its text, as the user sees it.
// Median of 5 runs after one warm run (3 runs for the long comments).
// Usage: bench_textcom [photos]

#include "banc.h"
#include "grandtexte.h"

#include "comments/textcom.h"
#include "platform/dao/dao.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cstdio>
#include <filesystem>

using namespace album;
using namespace album::banc;

namespace {

const QString Classeur = QStringLiteral("grandcla");

// The album "Grand" on the unit: n rows of disc 1 in one binder, n RTF comments; every third
// row not flagged; every photo's picture and thumbnail (one 1600 x 1200 JPEG and one 160 x 120
// thumbnail hard-linked under each name).
void creerAlbum(const QString &unite, int n) {
    const QString album = unite + QStringLiteral("/Grand");
    const QString textes = album + QStringLiteral("/texte/") + Classeur;
    const QString photos = album + QStringLiteral("/photos/") + Classeur;
    QDir().mkpath(album + QStringLiteral("/donnees"));
    QDir().mkpath(textes);
    const QString miniatures = album + QStringLiteral("/miniatur/") + Classeur;
    QDir().mkpath(photos);
    QDir().mkpath(miniatures);
    const QString modele = unite + QStringLiteral("/modele.jpg");
    const QString modeleMini = unite + QStringLiteral("/modele_mini.jpg");
    ecrire(modele, imagerie::encodeJpeg(photo(1600, 1200, 2), 38, false));
    ecrire(modeleMini, imagerie::encodeJpeg(photo(160, 120, 2), 38, false));
    for (int i = 0; i < n; ++i) {
        const QString nom = QLatin1Char('/') + nomPhoto(i) + QStringLiteral(".jpg");
        std::filesystem::create_hard_link(modele.toStdString(), (photos + nom).toStdString());
        std::filesystem::create_hard_link(modeleMini.toStdString(),
                                          (miniatures + nom).toStdString());
    }
    TexteRiche t;
    t.setText(QStringLiteral("Un commentaire de quelques mots, comme ils le sont souvent."));
    const QByteArray rtf = t.TextRTF();
    for (int i = 0; i < n; ++i)
        ecrire(textes + QLatin1Char('/') + nomPhoto(i) + QStringLiteral(".rtf"), rtf);
    const QString base = album + QStringLiteral("/donnees/Grand.mdb");
    dao::creerBase(
        base, QStringLiteral("CREATE TABLE photos (compteur INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "repertoire TEXT(8) COLLATE NOCASE, fichier TEXT(50) COLLATE NOCASE "
                             "UNIQUE, annee SMALLINT, lieu TEXT(50) COLLATE NOCASE, evenement "
                             "TEXT(50) COLLATE NOCASE, personnages TEXT(255) COLLATE NOCASE, "
                             "pixels TEXT(20) COLLATE NOCASE, color BOOLEAN NOT NULL DEFAULT 0, "
                             "type TEXT(20) COLLATE NOCASE, cdromid REAL, texte BOOLEAN NOT NULL "
                             "DEFAULT 0, audio BOOLEAN NOT NULL DEFAULT 0);"));
    dao::Database db(base);
    db.Execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < n; ++i)
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, lieu, "
                                  "pixels, color, type, cdromid, texte) VALUES (?, ?, 1990, "
                                  "'Brest', '1600x1200', 1, 'photo', 1.02, ?)"),
                   {Classeur, nomPhoto(i), i % 3 == 0 ? 0 : 1});
    db.Execute(QStringLiteral("COMMIT"));
}

void ligne(const char *quoi, double ms) {
    ligneTemps(quoi, ms, 52);
}

void choixDuClasseur(const QString &unite, int n) {
    creerAlbum(unite, n);
    albumCourant(QStringLiteral("D:"), QStringLiteral("Grand"), QStringLiteral("1.02"));
    configprog.sauvegarde = QStringLiteral("non");
    comments::Textcom t;
    t.Load();
    // Each choice is a new one: the window is brought back to no binder first.
    const auto choisir = [&t] {
        comments::Textcom::selectionner(t.L_repertoire, {});
        t.dernierclasseur.clear();
        t.choisirclasseur(Classeur);
    };
    const double premier = mesurer(choisir);
    std::printf("choice of a binder of %d photos with %d comments (list %d, grid %s / %s)\n", n, n,
                t.L_fichier->count(), qPrintable(t.G_repertoire->TextMatrix(1, 1)),
                qPrintable(t.G_repertoire->TextMatrix(1, 2)));
    ligne("L_repertoire_Click, first time (a third of flags set)", premier);
    const double encore = mediane(choisir);
    ligne("L_repertoire_Click, again", encore);
    ligne("  verifcom", mediane([&] { t.verifcom(); }));
    ligne("  grillerepertoiretexte", mediane([&] { t.grillerepertoiretexte(); }));
    ligne("  listefichier", mediane([&] { t.listefichier(); }));

    const QString base = unite + QStringLiteral("/Grand/donnees/Grand.mdb");
    const QString textes = unite + QStringLiteral("/Grand/texte/") + Classeur;
    dao::Database db(base);
    const double tBase = mediane([&] {
        db.OpenRecordset(QStringLiteral("SELECT [fichier], [texte] FROM photos WHERE "
                                        "[repertoire] = ?"),
                         {Classeur});
        db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [photos] WHERE [repertoire] = ? "
                                        "AND [texte] = 1"),
                         {Classeur});
        db.OpenRecordset(QStringLiteral("SELECT DISTINCT [fichier], [cdromid] FROM photos WHERE "
                                        "[repertoire] = ? ORDER BY [fichier]"),
                         {Classeur});
    });
    ligne("database part: the three queries (dao)", tBase);
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!sqlite.isEmpty()) {
        const QString c = QStringLiteral("'") + Classeur + QStringLiteral("'");
        const QString requetes =
            QStringLiteral("SELECT fichier, texte FROM photos WHERE repertoire = %1; "
                           "SELECT COUNT(*) FROM photos WHERE repertoire = %1 AND texte = 1; "
                           "SELECT DISTINCT fichier, cdromid FROM photos WHERE repertoire = %1 "
                           "ORDER BY fichier;")
                .arg(c);
        const double trois = mediane([&] { sortie(sqlite, {base, requetes}); });
        ligne("sqlite3, the same three queries (one process)", trois);
        const double depart = mediane([&] { sortie(sqlite, {base, QStringLiteral("SELECT 1;")}); });
        ligne("sqlite3, an empty statement (process start only)", depart);
        // The tool's process start is taken off: the queries run in process on both sides.
        resume(QStringLiteral("comment window: the three queries of a binder"), tBase,
               {QStringLiteral("sqlite3 CLI less its start"), std::max(trois - depart, 0.01), 0,
                QStringLiteral("ms"),
                QStringLiteral("unlike work: ours opens snapshots whose rows are read at their "
                               "first need, sqlite3 reads and prints every row")});
    } else
        resume(QStringLiteral("comment window: the three queries"), tBase,
               {QStringLiteral("sqlite3"), -1});
    resume(QStringLiteral("comment window: choice of a binder of %1").arg(n), encore,
           {QStringLiteral("-"), 0});
    ligne("ls | wc -l of the comment folder", mediane([&] {
              sortie(QStringLiteral("sh"),
                     {QStringLiteral("-c"), QStringLiteral("ls '%1' | wc -l").arg(textes)});
          }));
}

// The owner picks a photo of the binder whose comment is long: the press and the release on
// its list item, until the box has painted the text; then the event loop lays out the rest.
void choixDUnePhoto(const QString &unite) {
    struct Cas {
        const char *nom;
        int photo;
        qsizetype octets;
        double but; // ms
    };
    const std::vector<Cas> cas = {{"5 MB", 0, 5 << 20, 1000}, {"9.5 MB", 1, (19 << 20) / 2, 3000}};
    const QString textes = unite + QStringLiteral("/Grand/texte/") + Classeur;
    for (const Cas &c : cas)
        ecrire(textes + QLatin1Char('/') + nomPhoto(c.photo) + QStringLiteral(".rtf"),
               commentaireRtf(c.octets));
    // The photos chosen are a camera's, 24 megapixels: the window shows each beside its text.
    for (const int i : {0, 1, 2}) {
        const QString chemin = unite + QStringLiteral("/Grand/photos/") + Classeur +
                               QLatin1Char('/') + nomPhoto(i) + QStringLiteral(".jpg");
        QFile::remove(chemin);
        photoDessinee(chemin, i + 1);
    }
    comments::Textcom t;
    t.Load();
    t.Show();
    t.choisirclasseur(Classeur);
    QCoreApplication::processEvents();
    for (const Cas &c : cas) {
        std::vector<double> montre, pause, fini;
        for (int r = 0; r < 3; ++r) {
            // From another photo, so that each choice reads the comment.
            for (const int photo : {2, c.photo}) {
                comments::Textcom::selectionner(t.L_fichier, nomPhoto(photo));
                QElapsedTimer e;
                e.start();
                t.fichiermousedown();
                t.fichiermouseup();
                t.T_texte->repaint();
                if (photo != c.photo)
                    continue;
                montre.push_back(double(e.nsecsElapsed()) / 1e6);
                double plusLongue = montre.back();
                while (t.T_texte->document()->lastBlock().layout()->lineCount() == 0) {
                    QElapsedTimer tour;
                    tour.start();
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                    plusLongue = std::max(plusLongue, double(tour.nsecsElapsed()) / 1e6);
                }
                pause.push_back(plusLongue);
                fini.push_back(double(e.nsecsElapsed()) / 1e6);
            }
        }
        std::printf("choice of a photo with a comment of %s (%lld characters shown)\n", c.nom,
                    static_cast<long long>(t.T_texte->Text().size()));
        ligne("  press and release until the text is painted", median(montre));
        ligne("  longest stretch without a paint", median(pause));
        ligne("  until the whole text is laid out", median(fini));
        resume(QStringLiteral("comment window: choice of a photo with a %1 comment").arg(c.nom),
               median(montre),
               {QStringLiteral("limit"), c.but, 1.0, QStringLiteral("ms"),
                QStringLiteral("until painted; the rest is laid out between paints")});
    }
}

} // namespace

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 5000;

    QTemporaryDir tmp;
    const QString unite = lecteursBanc(tmp.path(), {QStringLiteral("C: fixe lecteur-c"),
                                                    QStringLiteral("D: fixe lecteur-d")})
                              .last();
    choixDuClasseur(unite, n);
    choixDUnePhoto(unite);
    return 0;
}
