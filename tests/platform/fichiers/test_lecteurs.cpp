// Drive map: map file reading, default map from the mounts table, drive types 1/2/3/5,
// units not in place, reloading between steps.
#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "support/environnement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace album;
namespace lec = album::lecteurs;

namespace {

// Gives the number carried by the Erreur that f throws, or 0 when f returns normally. Only Erreur
// is caught, so an exception of another type leaves this helper and fails the calling test.
int numeroDe(const std::function<void()> &f) {
    try {
        f();
    } catch (const Erreur &e) {
        return e.numero();
    }
    return 0;
}

// Flattens a map into one string, such as "C:3:/a|D:2:/b" (letter, type, root), in list order. One
// comparison then checks content and order together; an empty map gives an empty string.
QString decrire(const QList<lec::Lecteur> &carte) {
    QStringList s;
    for (const auto &l : carte)
        s << QStringLiteral("%1:%2:%3").arg(l.lettre).arg(l.type).arg(l.racine);
    return s.join(QLatin1Char('|'));
}

} // namespace

TEST(Lecteurs, AnalyserCarte) {
    struct Cas {
        const char *nom;
        const char *texte;
        const char *attendu;
        int avertissements;
    };
    // A line that cannot be used costs one warning and does not stop the reading: "C: disque /a"
    // followed by "D: fixe /d" still yields D, with a count of 1. Blank lines and comments cost
    // none.
    const Cas cas[] = {
        {"une ligne", "C: fixe /srv/albums", "C:3:/srv/albums", 0},
        {"trois types", "C: fixe /a\nD: amovible /b\nE: cdrom /c\n", "C:3:/a|D:2:/b|E:5:/c", 0},
        {"commentaires et lignes vides", "# carte\n\n  C: fixe /a  # le disque\r\n", "C:3:/a", 0},
        {"lettre et type en minuscules ou majuscules", "e: CDROM /media/cd", "E:5:/media/cd", 0},
        {"dossier avec espaces", "F: amovible /media/moi/CLE USB", "F:2:/media/moi/CLE USB", 0},
        {"home", "C: fixe ~/Albums\nD: fixe ~", "C:3:/home/moi/Albums|D:3:/home/moi", 0},
        {"relatif au fichier", "C: fixe albums/c", "C:3:/etc/album/albums/c", 0},
        {"chemin nettoyé", "C: fixe /a//b/", "C:3:/a/b", 0},
        {"lettre deux fois: la première, la suivante signalée", "C: fixe /a\nC: amovible /b",
         "C:3:/a", 1},
        {"type inconnu ignoré", "C: disque /a\nD: fixe /d", "D:3:/d", 1},
        {"sans dossier ignoré", "C: fixe", "", 1},
        {"sans deux-points ignoré", "C fixe /a", "", 1},
        {"deux lettres ignoré", "CD: fixe /a", "", 1},
        {"fins de ligne CR", "C: fixe /a\rD: cdrom /d", "C:3:/a|D:5:/d", 0},
    };
    for (const auto &c : cas) {
        QStringList avert;
        // The two folders passed here are the bases for short paths: "albums/c" joins the map
        // file's folder and becomes /etc/album/albums/c, while "~/Albums" joins the home and
        // becomes /home/moi/Albums.
        const auto carte =
            lec::analyserCarte(QString::fromUtf8(c.texte), QStringLiteral("/etc/album"),
                               QStringLiteral("/home/moi"), &avert);
        EXPECT_EQ(decrire(carte), QString::fromUtf8(c.attendu)) << c.nom;
        EXPECT_EQ(avert.size(), c.avertissements) << c.nom;
    }
}

// Words are matched without regard to case, and 0 is the answer for an unknown one. The loop
// checks that the word given for a type reads back as that same type.
TEST(Lecteurs, MotsDeType) {
    EXPECT_EQ(lec::typeDepuisMot(QStringLiteral("fixe")), 3);
    EXPECT_EQ(lec::typeDepuisMot(QStringLiteral("Amovible")), 2);
    EXPECT_EQ(lec::typeDepuisMot(QStringLiteral("cdrom")), 5);
    EXPECT_EQ(lec::typeDepuisMot(QStringLiteral("reseau")), 0);
    for (int t : {2, 3, 5})
        EXPECT_EQ(lec::typeDepuisMot(lec::motDepuisType(t)), t);
}

// The root, proc, tmpfs and /home mounts get no letter. The others are lettered by mount path, not
// table order: CLE comes after VACANCES in the table yet takes D. In the mount name, \040 is an
// octal space of exactly three digits, so "\0402019" reads as " 2019".
TEST(Lecteurs, CarteParDefautDepuisLesMontages) {
    const QString montages =
        QStringLiteral("/dev/vda1 / ext4 rw,relatime 0 0\n"
                       "proc /proc proc rw 0 0\n"
                       "tmpfs /mnt/outils tmpfs ro 0 0\n"
                       "/dev/sr0 /media/moi/VACANCES\\0402019 iso9660 ro,nosuid 0 0\n"
                       "/dev/sdb1 /media/moi/CLE vfat rw 0 0\n"
                       "/dev/sda3 /mnt/donnees ext4 rw 0 0\n"
                       "/dev/sr1 /run/media/moi/DVD udf ro 0 0\n"
                       "/dev/sda4 /home ext4 rw 0 0\n");
    // The question "is this device removable" is passed in as a function, so the expected types do
    // not depend on the hardware of the machine running the test. Only sdb1 answers yes, hence
    // type 2 for CLE and 3 for /mnt/donnees.
    const auto amovible = [](const QString &dev) { return dev == QLatin1String("/dev/sdb1"); };
    const auto carte = lec::carteParDefaut(QStringLiteral("/home/moi"), montages, amovible);
    EXPECT_EQ(decrire(carte), QStringLiteral("C:3:/home/moi/Albums"
                                             "|D:2:/media/moi/CLE"
                                             "|E:5:/media/moi/VACANCES 2019"
                                             "|F:3:/mnt/donnees"
                                             "|G:5:/run/media/moi/DVD"));
}

// With an empty mounts table and no function to ask about devices, C: alone remains. The slash
// ending the home must not be doubled in the root.
TEST(Lecteurs, CarteParDefautSansMedia) {
    const auto carte = lec::carteParDefaut(QStringLiteral("/home/moi/"), QString(), nullptr);
    EXPECT_EQ(decrire(carte), QStringLiteral("C:3:/home/moi/Albums"));
}

TEST(Lecteurs, CarteParDefautAuPlusZ) {
    QString montages;
    // Thirty mounts compete for the 23 letters D to Z, so seven are dropped. The mount number is
    // padded to two digits, which makes path order and numeric order agree.
    for (int i = 0; i < 30; ++i)
        montages += QStringLiteral("/dev/sd%1 /mnt/m%2 ext4 rw 0 0\n")
                        .arg(i)
                        .arg(i, 2, 10, QLatin1Char('0'));
    const auto carte = lec::carteParDefaut(QStringLiteral("/h"), montages, nullptr);
    ASSERT_EQ(carte.size(), 24); // C, then D..Z
    EXPECT_EQ(carte.last().lettre, QLatin1Char('Z'));
}

TEST(Lecteurs, TypesDesLecteurs) {
    test::Environnement env;
    env.ajouterLecteur('D', QStringLiteral("amovible"));
    env.ajouterLecteur('E', QStringLiteral("cdrom"));
    struct Cas {
        QChar lettre;
        int type;
    };
    // F and J are letters without a drive, 1 and é are not drive letters at all: type 1 covers
    // both situations.
    const Cas cas[] = {{'C', 3}, {'c', 3}, {'D', 2}, {'E', 5}, {'e', 5},
                       {'F', 1}, {'J', 1}, {'A', 1}, {'1', 1}, {QChar(0x00E9), 1}};
    for (const auto &c : cas)
        EXPECT_EQ(lec::GetDriveType(c.lettre), c.type) << QString(c.lettre).toStdString();
    // Given as a string, the drive needs its colon: "D:" gives 2 but "D" alone gives 1, unlike the
    // single character 'D' in the table above.
    EXPECT_EQ(lec::GetDriveType(QStringLiteral("e:\\")), 5);
    EXPECT_EQ(lec::GetDriveType(QStringLiteral("D:")), 2);
    EXPECT_EQ(lec::GetDriveType(QStringLiteral("D")), 1);
    EXPECT_EQ(lec::GetDriveType(QString()), 1);
    EXPECT_EQ(lec::lettres(), (QList<QChar>{'C', 'D', 'E'}));
    // Of the drives tried, only the cdrom one is read-only. An unmapped letter answers false and
    // has an empty root, so neither call throws for it.
    EXPECT_TRUE(lec::lectureSeule('E'));
    EXPECT_FALSE(lec::lectureSeule('C'));
    EXPECT_FALSE(lec::lectureSeule('F'));
    EXPECT_EQ(lec::racine('d'), env.dossierLecteur('D'));
    EXPECT_TRUE(lec::racine('F').isEmpty());
}

TEST(Lecteurs, UniteNonEnPlace) {
    test::Environnement env;
    env.ajouterLecteur('F', QStringLiteral("amovible"), false);
    // Mapped but absent: type kept, every access "disk not ready".
    EXPECT_EQ(lec::GetDriveType('F'), 2);
    EXPECT_FALSE(lec::pret('F'));
    const int pasPret = numeroErreur(TypeErreur::DisqueNonPret);
    EXPECT_EQ(numeroDe([] { fichiers::hote(QStringLiteral("F:\\classbv\\apphotos.txt")); }),
              pasPret);
    EXPECT_EQ(numeroDe([] {
                  fichiers::Fichier f(QStringLiteral("F:\\apphotos.txt"), fichiers::Mode::Input);
              }),
              pasPret);
    EXPECT_EQ(numeroDe([] { fichiers::listeDossiers(QStringLiteral("F:\\")); }), pasPret);
    EXPECT_EQ(numeroDe([] { fichiers::MkDir(QStringLiteral("F:\\album")); }), pasPret);
    // The two existence tests answer no for a unit that is not in place, where opening, listing,
    // creating a folder or resolving a path throws.
    EXPECT_FALSE(fichiers::existeFichier(QStringLiteral("F:\\apphotos.txt")));
    EXPECT_FALSE(fichiers::existeDossier(QStringLiteral("F:\\")));

    // The unit is plugged in between two steps.
    env.monter('F');
    env.ecrire(QStringLiteral("F:\\apphotos.txt"), "ALBUM\r\n");
    EXPECT_TRUE(lec::pret('F'));
    // Both the drive letter and the file name are written in another case than on the disk, and
    // the file is still found.
    EXPECT_EQ(fichiers::lireLignes(QStringLiteral("f:\\APPHOTOS.TXT")),
              QStringList{QStringLiteral("ALBUM")});

    // Unplugged again: its content is kept aside and comes back with it.
    env.demonter('F');
    EXPECT_EQ(lec::GetDriveType('F'), 2);
    EXPECT_FALSE(fichiers::existeFichier(QStringLiteral("F:\\apphotos.txt")));
    env.monter('F');
    EXPECT_TRUE(fichiers::existeFichier(QStringLiteral("F:\\apphotos.txt")));
}

TEST(Lecteurs, RechargerEntreDeuxEtapes) {
    test::Environnement env;
    EXPECT_EQ(lec::GetDriveType('D'), 1);
    // A letter missing from the map raises a different error from a mapped unit that is not in
    // place: PeripheriqueIndispo here, DisqueNonPret in the test above.
    EXPECT_EQ(numeroDe([] { fichiers::hote(QStringLiteral("D:\\x")); }),
              numeroErreur(TypeErreur::PeripheriqueIndispo));
    env.ajouterLecteur('D', QStringLiteral("fixe"));
    EXPECT_EQ(lec::GetDriveType('D'), 3);
    // Declaring D a second time replaces its type, so 3 becomes 5.
    env.ajouterLecteur('D', QStringLiteral("cdrom"));
    EXPECT_EQ(lec::GetDriveType('D'), 5);
    env.retirerLecteur('D');
    EXPECT_EQ(lec::GetDriveType('D'), 1);

    // A map file changed by hand is read again on demand only.
    QFile f(env.fichierCarte());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("G: amovible /nulle/part\n");
    f.close();
    // The map in memory is still the one read before the append, so G is unknown until recharger.
    // Afterwards its type is 2 although its folder does not exist: the type comes from the map,
    // not from the disk.
    EXPECT_EQ(lec::GetDriveType('G'), 1);
    lec::recharger();
    EXPECT_EQ(lec::GetDriveType('G'), 2);
}

TEST(Lecteurs, FichierDeCarteXdg) {
    test::Environnement env;
    // This variable names the map file directly and must go first, or the lookup under the XDG
    // folder would not be reached.
    qunsetenv("ALBUMKIT_LECTEURS");
    const QString xdg = env.maison() + QStringLiteral("/.config");
    EXPECT_EQ(lec::fichierCarte(), xdg + QStringLiteral("/albumkit/lecteurs"));
    QDir().mkpath(xdg + QStringLiteral("/albumkit"));
    QFile f(xdg + QStringLiteral("/albumkit/lecteurs"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("C: fixe disques/c\nH: cdrom /media/cd\n");
    f.close();
    lec::recharger();
    // The relative root in the file just written is resolved from the folder holding that file,
    // not from the current directory.
    EXPECT_EQ(lec::racine('C'), xdg + QStringLiteral("/albumkit/disques/c"));
    EXPECT_EQ(lec::GetDriveType('H'), 5);

    // XDG_CONFIG_HOME unset: ~/.config.
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(lec::fichierCarte(), env.maison() + QStringLiteral("/.config/albumkit/lecteurs"));
}

TEST(Lecteurs, CarteParDefautSansFichier) {
    test::Environnement env;
    qunsetenv("ALBUMKIT_LECTEURS"); // and no file under XDG_CONFIG_HOME
    const QString albums = env.maison() + QStringLiteral("/Albums");
    // Checked before the reload, so that finding the folder afterwards proves the default map
    // created it.
    ASSERT_FALSE(QFileInfo::exists(albums));
    lec::recharger();
    EXPECT_EQ(lec::racine('C'), albums);
    EXPECT_EQ(lec::GetDriveType('C'), 3);
    EXPECT_TRUE(QFileInfo(albums).isDir()); // created
    EXPECT_TRUE(lec::pret('C'));
    // D: onwards come from the machine's media: whatever they are, none is C: again.
    const auto lettres = lec::lettres();
    EXPECT_EQ(lettres.count(QLatin1Char('C')), 1);
    EXPECT_EQ(lettres.first(), QLatin1Char('C'));
}

// A variable naming a file that does not exist leads to the default map, with C: on the home's
// Albums folder, and not to an empty map or an error.
TEST(Lecteurs, CarteNommeeMaisAbsente) {
    test::Environnement env;
    qputenv("ALBUMKIT_LECTEURS", QFile::encodeName(env.racine() + QStringLiteral("/absente")));
    lec::recharger();
    EXPECT_EQ(lec::racine('C'), env.maison() + QStringLiteral("/Albums"));
}

// A device that cannot be found, or an empty name, counts as not removable.
TEST(Lecteurs, PeripheriqueAmovibleInconnu) {
    EXPECT_FALSE(lec::peripheriqueAmovible(QStringLiteral("/dev/nexistepas")));
    EXPECT_FALSE(lec::peripheriqueAmovible(QString()));
}
