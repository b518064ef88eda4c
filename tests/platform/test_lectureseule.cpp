// An album disc (a cdrom drive) is read-only in every layer: each writing call fails with
// path/file access (75) and leaves the disc exactly as it was, while reading it works.
#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "platform/texte/textriche.h"
#include "support/environnement.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace album;

namespace {

// Every entry below a host folder with its content (folders as "<dossier>").
std::map<QString, QByteArray> instantane(const QString &racine) {
    // Keys are paths relative to the root, such as "/album/b.txt", so two snapshots of a folder
    // compare with ==: a file added, removed or altered makes them differ. Hidden and system
    // entries are included so that a temporary file left behind is noticed too.
    std::map<QString, QByteArray> tout;
    QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        tout[p.mid(racine.size())] =
            QFileInfo(p).isDir() ? QByteArray("<dossier>")
                                 : (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return tout;
}

// Answers 0 when nothing is thrown, so a write that wrongly succeeds shows as 0 instead of 75. An
// exception of another type is not caught and fails the test.
int numeroDe(const std::function<void()> &f) {
    try {
        f();
    } catch (const Erreur &e) {
        return e.numero();
    }
    return 0;
}

} // namespace

TEST(LectureSeule, ChaqueCoucheRefuseDEcrireSurLeDisque) {
    test::Environnement env;
    env.ajouterLecteur('E', QStringLiteral("cdrom"));
    const Picture photo = Picture::cree(8, 6, 24);
    // The disc as it was burned: a comment and a photo.
    {
        // Both files are made on C: and their bytes then placed on E: by the test environment,
        // since SaveFile and sauve are the very calls that must refuse the disc.
        TexteRiche t;
        t.setText(QStringLiteral("Mariage à Dinan"));
        t.SaveFile(env.chemin(QStringLiteral("C:\\a.rtf")));
        env.ecrire(QStringLiteral("E:\\album\\textes\\a.rtf"),
                   env.lire(QStringLiteral("C:\\a.rtf")));
        imagerie::sauve(photo, env.chemin(QStringLiteral("C:\\p.jpg")), imagerie::FormatJpeg, 24,
                        20);
        env.ecrire(QStringLiteral("E:\\album\\photos\\p.jpg"),
                   env.lire(QStringLiteral("C:\\p.jpg")));
    }
    const QString disque = env.dossierLecteur('E');
    // Taken once the disc is filled and before any attempt to write, so it holds exactly the state
    // to preserve.
    const auto avant = instantane(disque);

    TexteRiche texte;
    texte.setText(QStringLiteral("autre texte"));
    ImageControl controle;
    controle.imgcharge(QStringLiteral("E:\\album\\photos\\p.jpg")); // reading works
    struct Cas {
        const char *nom;
        std::function<void()> f;
    };
    // The cases mix files that exist with new ones, and album paths with host paths: the refusal
    // must depend on where the path leads, not on its drive letter. The lambdas hold references to
    // the locals above and run only in the loop below.
    const Cas cas[] = {
        {"SaveFile RTF", [&] { texte.SaveFile(QStringLiteral("E:\\album\\textes\\a.rtf")); }},
        {"SaveFile texte",
         [&] { texte.SaveFile(QStringLiteral("E:\\album\\b.txt"), TexteRiche::rtfText); }},
        {"SaveFile chemin hôte", [&] { texte.SaveFile(disque + "/album/textes/a.rtf"); }},
        {"imgsauve",
         [&] { controle.imgsauve(QStringLiteral("E:\\album\\photos\\p.jpg"), 10, 24, 20); }},
        {"imgsauve BMP", [&] { controle.imgsauve(QStringLiteral("E:\\q.bmp"), 6, 24, 0); }},
        {"imagerie::sauve hôte",
         [&] {
             imagerie::sauve(photo, disque + "/album/photos/p.jpg", imagerie::FormatJpeg, 24, 20);
         }},
        {"FileCopy",
         [&] {
             fichiers::FileCopy(QStringLiteral("C:\\p.jpg"),
                                QStringLiteral("E:\\album\\photos\\p.jpg"));
         }},
    };
    for (const auto &c : cas)
        EXPECT_EQ(numeroDe(c.f), 75) << c.nom;
    EXPECT_EQ(instantane(disque), avant);
    TexteRiche relu;
    // The upper-case path must find the lower-case file, and the text must be the burned one, not
    // "autre texte".
    relu.LoadFile(QStringLiteral("E:\\ALBUM\\TEXTES\\A.RTF"));
    EXPECT_EQ(relu.Text(), QStringLiteral("Mariage à Dinan"));
}
