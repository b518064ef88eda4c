// A whole-file write or a copy onto a file that already holds the same bytes leaves that file
// as it is (same inode, no temporary, no flush); any difference writes it as before. Copies to
// new names while a MemoireDossiers lives are made in place: whole, or nothing left.
#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "support/environnement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

using namespace album;
using namespace album::fichiers;

namespace {

// The inode of a host file, 0 when it is missing: a rewrite through a rename changes it.
ino_t inode(const QString &hote) {
    struct stat st;
    return ::stat(QFile::encodeName(hote).constData(), &st) == 0 ? st.st_ino : 0;
}

void dater(const QString &hote, const QDateTime &date) {
    QFile f(hote);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
}

TEST(FichiersEpargnes, EcritureDuMemeContenuLaisseLeFichier) {
    test::Environnement env;
    const QString chemin = QStringLiteral("C:\\torvanex.ini");
    const QString hote = env.chemin(chemin);
    ecrireLignes(chemin, {QStringLiteral("Année"), QStringLiteral("D")});
    const ino_t premier = inode(hote);
    struct Cas {
        const char *nom;
        std::function<void()> ecrire;
        bool garde;
        QByteArray contenu;
    };
    const Cas cas[] = {
        {"mêmes lignes",
         [&] {
             ecrireLignes(chemin, {"Année", "D"});
         },
         true,
         "Ann\xE9"
         "e\r\nD\r\n"},
        {"même texte", [&] { ecrireTexte(chemin, "Année\r\nD\r\n"); }, true,
         "Ann\xE9"
         "e\r\nD\r\n"},
        {"autre lettre",
         [&] {
             ecrireLignes(chemin, {"Année", "E"});
         },
         false,
         "Ann\xE9"
         "e\r\nE\r\n"},
        {"plus court", [&] { ecrireOctets(chemin, "Ann"); }, false, "Ann"},
        {"vide", [&] { ecrireOctets(chemin, {}); }, false, {}},
        {"vide encore", [&] { ecrireOctets(chemin, {}); }, true, {}},
    };
    ino_t avant = premier;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        c.ecrire();
        EXPECT_EQ(lireOctets(chemin), c.contenu);
        EXPECT_EQ(inode(hote) == avant, c.garde);
        avant = inode(hote);
    }
}

TEST(FichiersEpargnes, FichierEnLectureSeuleToujoursRefuse) {
    test::Environnement env;
    const QString chemin = QStringLiteral("C:\\marque.txt");
    ecrireOctets(chemin, "x");
    SetAttr(chemin, vbReadOnly);
    EXPECT_THROW(ecrireOctets(chemin, "x"), Erreur);
}

TEST(FichiersEpargnes, CopieDejaFaiteLaisseLaCible) {
    test::Environnement env;
    env.ajouterLecteur('D', QStringLiteral("fixe"));
    const QString source = QStringLiteral("C:\\src.ini"), cible = QStringLiteral("D:\\copie.ini");
    env.ecrire(source, "unite=D\r\n");
    const QDateTime date = QDateTime::currentDateTime().addDays(-3);
    dater(env.chemin(source), date);
    FileCopy(source, cible);
    const ino_t copie = inode(env.chemin(cible));
    FileCopy(source, cible);
    EXPECT_EQ(inode(env.chemin(cible)), copie) << "the same copy again";

    // A target of the same bytes but another date is copied again, its date the source's.
    dater(env.chemin(cible), date.addSecs(60));
    FileCopy(source, cible);
    EXPECT_NE(inode(env.chemin(cible)), copie);
    EXPECT_EQ(FileDateTime(cible).toSecsSinceEpoch(), date.toSecsSinceEpoch());

    // Other bytes of the same length and date: copied.
    const ino_t avant = inode(env.chemin(cible));
    env.ecrire(cible, "unite=E\r\n");
    dater(env.chemin(cible), date);
    FileCopy(source, cible);
    EXPECT_EQ(lireOctets(cible), QByteArray("unite=D\r\n"));
    EXPECT_NE(inode(env.chemin(cible)), avant);

    // A copy asked with normal attributes onto a read-only copy gets them (no skip).
    SetAttr(source, vbReadOnly);
    FileCopy(source, cible);
    EXPECT_TRUE(GetAttr(cible) & vbReadOnly);
    SetAttr(cible, vbNormal);
    dater(env.chemin(cible), date);
    FileCopy(source, cible, Attributs::Normaux);
    EXPECT_FALSE(GetAttr(cible) & vbReadOnly);
}

TEST(FichiersEpargnes, CopiesEnPlaceSousMemoireDesDossiers) {
    test::Environnement env;
    env.ajouterLecteur('D', QStringLiteral("fixe"));
    env.ajouterLecteur('E', QStringLiteral("amovible"));
    env.ecrire(QStringLiteral("C:\\p1.jpg"), QByteArray(5000, 'p'));
    env.ecrire(QStringLiteral("D:\\photos\\ancien.jpg"), "ancien");
    creerDossiers(QStringLiteral("E:\\photos"));
    const QDateTime date = QDateTime::currentDateTime().addDays(-1);
    dater(env.chemin(QStringLiteral("C:\\p1.jpg")), date);
    env.remplir('E', 1000);
    {
        const MemoireDossiers memoire;
        FileCopy(QStringLiteral("C:\\p1.jpg"), QStringLiteral("D:\\photos\\p1.jpg"));
        FileCopy(QStringLiteral("C:\\p1.jpg"), QStringLiteral("D:\\photos\\ancien.jpg"));
        // A medium too small: the copy fails and leaves nothing under the name.
        EXPECT_THROW(FileCopy(QStringLiteral("C:\\p1.jpg"), QStringLiteral("E:\\photos\\p1.jpg")),
                     Erreur);
    }
    EXPECT_EQ(lireOctets(QStringLiteral("D:\\photos\\p1.jpg")), QByteArray(5000, 'p'));
    EXPECT_EQ(lireOctets(QStringLiteral("D:\\photos\\ancien.jpg")), QByteArray(5000, 'p'));
    EXPECT_EQ(FileDateTime(QStringLiteral("D:\\photos\\p1.jpg")).toSecsSinceEpoch(),
              date.toSecsSinceEpoch());
    EXPECT_EQ(QDir(env.dossierLecteur('D') + QStringLiteral("/photos"))
                  .entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("ancien.jpg"), QStringLiteral("p1.jpg")}));
    EXPECT_TRUE(QDir(env.dossierLecteur('E') + QStringLiteral("/photos"))
                    .entryList(QDir::Files | QDir::Hidden)
                    .isEmpty());
}

} // namespace

namespace {

// The error a statement throws: its number and French description; 0 when none.
std::pair<int, QString> erreurDe(const std::function<void()> &f) {
    try {
        f();
    } catch (const Erreur &e) {
        return {e.numero(), e.description()};
    }
    return {0, QString()};
}

// A file written by another program, straight to the host (no call of this layer).
void ecrireAutre(const QString &hote, const QByteArray &octets) {
    QFile f(hote);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
}

} // namespace

// While the memory keeps the folders, what another program does in them between two copies
// is never written over silently: a name made meanwhile is replaced as any existing file (a
// read-only one refused), and a copy into a folder removed meanwhile fails as a missing path,
// nothing made in its place.
TEST(FichiersEpargnes, CopiesSousMemoireApresUnAutreProgramme) {
    test::Environnement env;
    env.ajouterLecteur('D', QStringLiteral("fixe"));
    env.ecrire(QStringLiteral("C:\\p1.jpg"), "photo");
    creerDossiers(QStringLiteral("D:\\photos\\classe"));
    const QString classe = env.dossierLecteur('D') + QStringLiteral("/photos/classe");
    const MemoireDossiers memoire;
    FileCopy(QStringLiteral("C:\\p1.jpg"), QStringLiteral("D:\\photos\\classe\\a.jpg"));
    FileCopy(QStringLiteral("C:\\p1.jpg"), QStringLiteral("D:\\photos\\classe\\a2.jpg"));
    // Another program's read-only file, then a normal one, under names the memory saw absent.
    ecrireAutre(classe + QStringLiteral("/b.jpg"), "autre");
    ASSERT_TRUE(QFile::setPermissions(classe + QStringLiteral("/b.jpg"), QFileDevice::ReadOwner));
    EXPECT_EQ(erreurDe([] {
                  FileCopy(QStringLiteral("C:\\p1.jpg"),
                           QStringLiteral("D:\\photos\\classe\\b.jpg"), Attributs::Normaux);
              }).first,
              numeroErreur(TypeErreur::AccesChemin));
    EXPECT_EQ(lireOctets(QStringLiteral("D:\\photos\\classe\\b.jpg")), QByteArray("autre"));
    FileCopy(QStringLiteral("C:\\p1.jpg"), QStringLiteral("D:\\photos\\classe\\c.jpg"));
    ecrireAutre(classe + QStringLiteral("/d.jpg"), "autre");
    FileCopy(QStringLiteral("C:\\p1.jpg"), QStringLiteral("D:\\photos\\classe\\d.jpg"));
    EXPECT_EQ(lireOctets(QStringLiteral("D:\\photos\\classe\\d.jpg")), QByteArray("photo"));
    EXPECT_EQ(
        QDir(classe).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList{QStringLiteral("a.jpg"), QStringLiteral("a2.jpg"), QStringLiteral("b.jpg"),
                     QStringLiteral("c.jpg"), QStringLiteral("d.jpg")}));
    // The folder removed by another program after a copy into it.
    ASSERT_TRUE(QDir(classe).removeRecursively());
    const auto [numero, texte] = erreurDe([] {
        FileCopy(QStringLiteral("C:\\p1.jpg"), QStringLiteral("D:\\photos\\classe\\e.jpg"));
    });
    EXPECT_EQ(numero, numeroErreur(TypeErreur::CheminIntrouvable));
    EXPECT_EQ(texte, QStringLiteral("Chemin d'accès introuvable"));
    EXPECT_FALSE(QFileInfo::exists(classe));
    // Made again: the copies go into the new folder.
    ASSERT_TRUE(QDir().mkpath(classe));
    FileCopy(QStringLiteral("C:\\p1.jpg"), QStringLiteral("D:\\photos\\classe\\e.jpg"));
    EXPECT_EQ(lireOctets(QStringLiteral("D:\\photos\\classe\\e.jpg")), QByteArray("photo"));
}

// A disc's folder is read once while the memory lives: a file its kept entries hold but that
// is gone (a folder mapped as a cdrom drive changed behind the program) is still missing, for
// a copy that may miss it and for FileCopy, and nothing is written in its stead.
TEST(FichiersEpargnes, DossierDuDisqueLuUneFois) {
    test::Environnement env;
    env.ajouterLecteur('E', QStringLiteral("cdrom"));
    env.ecrire(QStringLiteral("E:\\ALBUM\\PHOTOS\\p1.jpg"), "p1");
    env.ecrire(QStringLiteral("E:\\ALBUM\\PHOTOS\\p2.jpg"), "p2");
    creerDossiers(QStringLiteral("C:\\album\\photos"));
    const MemoireDossiers memoire;
    EXPECT_TRUE(copierSiPresent(QStringLiteral("E:\\ALBUM\\PHOTOS\\p1.jpg"),
                                QStringLiteral("C:\\album\\photos\\p1.jpg")));
    ASSERT_TRUE(QFile::remove(env.dossierLecteur('E') + QStringLiteral("/ALBUM/PHOTOS/p2.jpg")));
    EXPECT_FALSE(copierSiPresent(QStringLiteral("E:\\ALBUM\\PHOTOS\\p2.jpg"),
                                 QStringLiteral("C:\\album\\photos\\p2.jpg")));
    EXPECT_EQ(erreurDe([] {
                  FileCopy(QStringLiteral("E:\\ALBUM\\PHOTOS\\P2.JPG"),
                           QStringLiteral("C:\\album\\photos\\p2.jpg"));
              }),
              std::make_pair(numeroErreur(TypeErreur::FichierIntrouvable),
                             QStringLiteral("Fichier introuvable")));
    EXPECT_EQ(QDir(env.dossierLecteur('C') + QStringLiteral("/album/photos"))
                  .entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("p1.jpg")});
}
