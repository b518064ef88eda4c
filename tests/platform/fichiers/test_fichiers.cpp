// VB file statements over the host: path resolution (drives, case, unsafe names), failure
// kinds, Line Input / Print, whole-file helpers, listings, cdrom drives, Windows-1252.
#include "platform/base/erreurs.h"
#include "platform/base/texte1252.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "support/environnement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace album;
using namespace album::fichiers;

namespace {

// VB number of the failure of f (0 when it does not fail), so that a mismatch reads "53 vs 76".
int numeroDe(const std::function<void()> &f) {
    // Only Erreur is turned into a number. Another exception goes through and fails the calling
    // test, instead of passing for one of the VB failures.
    try {
        f();
    } catch (const Erreur &e) {
        return e.numero();
    }
    return 0;
}

int no(TypeErreur t) {
    return numeroErreur(t);
}

// Every entry of a host folder, hidden ones included.
QStringList toutesEntrees(const QString &dossier) {
    // Hidden and System matter here: the first shows names starting with a dot, such as a leftover
    // temporary file, the second FIFOs and broken links. The sort is by name and case-sensitive,
    // so "P2.JPG" comes before "p1.jpg" in the expected lists.
    return QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray lireHote(const QString &hote) {
    // Reads through QFile and not through the layer under test, so that a mistake shared by its
    // reading and writing cannot hide. The marker text keeps a missing file apart from an empty
    // one.
    QFile f(hote);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

} // namespace

// ---- Windows-1252 ---------------------------------------------------------------------------

TEST(Texte1252, Caracteres) {
    struct Cas {
        const char *nom;
        QString texte;
        QByteArray octets;
    };
    const Cas cas[] = {
        {"apostrophe typographique", QString(QChar(0x2019)), QByteArray("\x92")},
        {"e accent aigu", QStringLiteral("é"), QByteArray("\xE9")},
        {"euro", QStringLiteral("€"), QByteArray("\x80")},
        {"oe", QStringLiteral("œ"), QByteArray("\x9C")},
        {"ascii", QStringLiteral("Album 2019\r\n"), QByteArray("Album 2019\r\n")},
        {"phrase", QStringLiteral("L’été à Noël"), QByteArray("L\x92\xE9t\xE9 \xE0 No\xEBl")},
        {"vide", QString(), QByteArray()},
    };
    for (const auto &c : cas) {
        // Each row is checked in both directions, so it must hold only characters that
        // Windows-1252 can carry; those it cannot carry are covered by the next test.
        EXPECT_EQ(texte1252::versOctets(c.texte), c.octets) << c.nom;
        EXPECT_EQ(texte1252::depuisOctets(c.octets), c.texte) << c.nom;
    }
}

TEST(Texte1252, NonRepresentablesEnPointDInterrogation) {
    EXPECT_EQ(texte1252::versOctets(QStringLiteral("a中b")), QByteArray("a?b"));
    // The replacement counts characters, not code units: U+1F600 takes four UTF-8 bytes and two
    // UTF-16 units, yet yields a single question mark.
    EXPECT_EQ(texte1252::versOctets(QString::fromUtf8("x\xF0\x9F\x98\x80y")),
              QByteArray("x?y")); // U+1F600
    EXPECT_EQ(texte1252::versOctets(QStringLiteral("Ω é")), QByteArray("? \xE9"));
}

TEST(Texte1252, HorsCodePage_ChaqueCaractereUneFois) {
    struct Cas {
        const char *nom;
        QString texte;
        QString hors;
    };
    // The result lists the characters that cannot be written, in order of first appearance:
    // "aΩb中cΩ" gives "Ω中", the second Ω being dropped. In "Łódź" the ó is in the code page, so
    // only Ł and ź remain. U+0081 counts as writable because it goes out as the byte 0x81.
    const Cas cas[] = {
        {"tout ecrit", QStringLiteral("Noël à l’œuf: 5 €"), QString()},
        {"vide", QString(), QString()},
        {"grec et han", QStringLiteral("aΩb中cΩ"), QStringLiteral("Ω中")},
        {"hors BMP", QString::fromUtf8("x\xF0\x9F\x98\x80y"),
         QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"polonais", QStringLiteral("Łódź"), QStringLiteral("Łź")},
        {"octet indefini", QString(QChar(0x81)), QString()},
    };
    for (const auto &c : cas)
        EXPECT_EQ(texte1252::horsCodePage(c.texte), c.hors) << c.nom;
}

TEST(Texte1252, TousLesOctetsFontLAllerRetour) {
    QByteArray tous;
    for (int i = 0; i < 256; ++i)
        tous.append(char(i));
    const QString texte = texte1252::depuisOctets(tous);
    // One character for each byte: a decoder that dropped or merged undefined bytes would give
    // fewer than 256 and break the way back.
    EXPECT_EQ(texte.size(), 256);
    EXPECT_EQ(texte1252::versOctets(texte), tous);
    EXPECT_EQ(texte[0x81].unicode(), 0x81); // undefined byte: C1 control of the same value
    EXPECT_EQ(texte[0x92].unicode(), 0x2019);
}

// ---- Paths ----------------------------------------------------------------------------------

TEST(Fichiers, ResolutionSansEgardALaCasse) {
    test::Environnement env;
    const QString d = env.ajouterLecteur('D', QStringLiteral("fixe"));
    env.ecrire(QStringLiteral("D:\\album\\photos\\x.jpg"), "jpeg");
    struct Cas {
        const char *chemin;
        QString hote;
    };
    // The expected paths use the spelling found on disk. Doubled and trailing separators vanish,
    // "D:" and "D:album" start from the drive's root, and the part that does not exist yet keeps
    // the spelling asked for: "NOUVEAU/Fichier.TXT" is placed under the existing "album".
    const Cas cas[] = {
        {"D:\\ALBUM\\PHOTOS\\x.JPG", d + "/album/photos/x.jpg"},
        {"d:/Album/Photos/X.jpg", d + "/album/photos/x.jpg"},
        {"D:\\album\\\\photos\\", d + "/album/photos"},
        {"D:\\", d},
        {"D:", d},
        {"D:album", d + "/album"},
        {"D:\\ALBUM\\NOUVEAU\\Fichier.TXT", d + "/album/NOUVEAU/Fichier.TXT"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(hote(QString::fromUtf8(c.chemin)), c.hote) << c.chemin;
    // A host path is taken as it is, names matched in the same way.
    EXPECT_EQ(hote(d + "/ALBUM/photos/X.JPG"), d + "/album/photos/x.jpg");
    EXPECT_EQ(hote(d + "\\album\\photos"), d + "/album/photos");
    // Reading through any case.
    EXPECT_EQ(lireOctets(QStringLiteral("D:\\Album\\PHOTOS\\X.Jpg")), QByteArray("jpeg"));
    // The length is that of the content "jpeg", four bytes, so the size was read from the matched
    // file.
    EXPECT_EQ(FileLen(QStringLiteral("d:\\ALBUM\\photos\\x.jpg")), 4);
}

TEST(Fichiers, ExactAvantAutreCasse) {
    test::Environnement env;
    env.ecrire(QStringLiteral("C:\\Photos\\a.txt"), "1");
    env.ecrire(QStringLiteral("C:\\photos\\b.txt"), "2"); // same folder: Photos matched
    // Made directly on the host, because the write above resolved "photos" to the existing
    // "Photos". Only this call gives two folders that differ by case.
    QDir().mkpath(env.dossierLecteur('C') + "/photos");
    EXPECT_EQ(hote(QStringLiteral("C:\\photos")), env.dossierLecteur('C') + "/photos");
    EXPECT_EQ(hote(QStringLiteral("C:\\Photos")), env.dossierLecteur('C') + "/Photos");
    // Neither folder has this exact spelling, so the first in code-point order wins: "P" is 0x50
    // and "p" is 0x70. A fixed order keeps the answer independent of the order in which the host
    // lists the entries.
    EXPECT_EQ(hote(QStringLiteral("C:\\PHOTOS")),
              env.dossierLecteur('C') + "/Photos"); // code-point order
    EXPECT_TRUE(QFileInfo::exists(env.dossierLecteur('C') + "/Photos/b.txt"));
}

TEST(Fichiers, EcritureReutiliseLEntreeExistante) {
    test::Environnement env;
    const QString c = env.dossierLecteur('C');
    env.ecrire(QStringLiteral("C:\\album\\donnees\\notes.txt"), "vieux");
    ecrireLignes(QStringLiteral("C:\\ALBUM\\DONNEES\\NOTES.TXT"), {QStringLiteral("neuf")});
    // A single entry proves that the write went into the existing file. On a case-sensitive host,
    // using the spelling asked for would leave "NOTES.TXT" beside "notes.txt", and a later read
    // could find either.
    EXPECT_EQ(toutesEntrees(c + "/album/donnees"), QStringList{QStringLiteral("notes.txt")});
    EXPECT_EQ(lireHote(c + "/album/donnees/notes.txt"), QByteArray("neuf\r\n"));

    Fichier f(QStringLiteral("C:\\Album\\Donnees\\Notes.Txt"), Mode::Append);
    f.Print(QStringLiteral("encore"));
    f.Close();
    EXPECT_EQ(toutesEntrees(c + "/album/donnees"), QStringList{QStringLiteral("notes.txt")});
    EXPECT_EQ(lireHote(c + "/album/donnees/notes.txt"), QByteArray("neuf\r\nencore\r\n"));

    // New names are created as written, inside the existing folders.
    MkDir(QStringLiteral("C:\\ALBUM\\Miniatur"));
    // The folder is matched to "Miniatur" while the new file keeps the spelling given here. An
    // empty list of lines still creates the file.
    ecrireLignes(QStringLiteral("C:\\ALBUM\\MINIATUR\\Nouveau.TXT"), {});
    EXPECT_TRUE(QFileInfo(c + "/album/Miniatur/Nouveau.TXT").isFile());
    EXPECT_EQ(toutesEntrees(c), QStringList{QStringLiteral("album")});
}

TEST(Fichiers, NomsRefuses) {
    test::Environnement env;
    env.ecrire(QStringLiteral("C:\\a\\b.txt"), "x");
    // The groups are: the empty name, "." and ".." as components, a colon after the drive, control
    // characters, the wildcard and reserved characters, and a component made of spaces alone. Each
    // is refused by its form, whether or not something exists there.
    const char *refuses[] = {
        "",
        "C:\\a\\..\\b.txt",
        "C:\\..",
        "C:\\.\\a",
        "C:\\a\\.",
        "../a",
        "C:\\a\\b:c",
        "C:\\a\\b.txt:flux",
        "C:\\a\x01z",
        "C:\\a\\b\tc",
        "C:\\a\\ligne\nsuite",
        "C:\\a\\*.txt",
        "C:\\a\\b?.txt",
        "C:\\a\\<b>",
        "C:\\a\\b|c",
        "C:\\a\\\"b\"",
        "C:\\   \\b.txt",
        "/tmp/../etc/passwd",
    };
    const int mauvais = no(TypeErreur::NomFichierIncorrect);
    // Each name goes through resolving, whole-file writing, opening and folder creation, since
    // every one of these entries has to apply the same check. existeFichier differs: it answers
    // false and does not raise.
    for (const char *r : refuses) {
        const QString chemin = QString::fromUtf8(r);
        EXPECT_EQ(numeroDe([&] { hote(chemin); }), mauvais) << r;
        EXPECT_EQ(numeroDe([&] { ecrireLignes(chemin, {}); }), mauvais) << r;
        EXPECT_EQ(numeroDe([&] { Fichier f(chemin, Mode::Input); }), mauvais) << r;
        EXPECT_EQ(numeroDe([&] { MkDir(chemin); }), mauvais) << r;
        EXPECT_FALSE(existeFichier(chemin)) << r;
    }
    // Nothing was written anywhere.
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('C')), QStringList{QStringLiteral("a")});
    // The file that was there before is still the sole entry, so none of the refused writes left a
    // file or folder behind.
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('C') + "/a"), QStringList{QStringLiteral("b.txt")});
    // Accepted: doubled and trailing separators, spaces and accents inside names.
    EXPECT_EQ(numeroDe([] { hote(QStringLiteral("C:\\\\a\\\\b.txt\\")); }), 0);
    EXPECT_EQ(numeroDe([] { hote(QStringLiteral("C:\\Mes photos\\Noël 2019 .jpg")); }), 0);
}

TEST(Fichiers, TypesDEchec) {
    test::Environnement env;
    // The last argument declares the drive without putting its medium in place. A path on F: then
    // fails with DisqueNonPret, while Q:, which was not declared, fails with PeripheriqueIndispo.
    env.ajouterLecteur('F', QStringLiteral("amovible"), false);
    env.ecrire(QStringLiteral("C:\\album\\x.txt"), "x");
    struct Cas {
        const char *nom;
        std::function<void()> f;
        TypeErreur type;
    };
    // The first path lacks only its last name, the second lacks its folder. The two give different
    // failures, FichierIntrouvable and CheminIntrouvable, and most statements below are tried with
    // both.
    const QString absent = QStringLiteral("C:\\album\\absent.txt");
    const QString sansDossier = QStringLiteral("C:\\nulle\\part.txt");
    const Cas cas[] = {
        {"Open Input, fichier absent", [&] { Fichier f(absent, Mode::Input); },
         TypeErreur::FichierIntrouvable},
        {"Open Input, dossier absent", [&] { Fichier f(sansDossier, Mode::Input); },
         TypeErreur::CheminIntrouvable},
        {"Open Output, dossier absent", [&] { Fichier f(sansDossier, Mode::Output); },
         TypeErreur::CheminIntrouvable},
        {"Open Append, dossier absent", [&] { Fichier f(sansDossier, Mode::Append); },
         TypeErreur::CheminIntrouvable},
        {"Open Input d'un dossier", [] { Fichier f(QStringLiteral("C:\\album"), Mode::Input); },
         TypeErreur::AccesChemin},
        {"Open Output d'un dossier", [] { Fichier f(QStringLiteral("C:\\ALBUM"), Mode::Output); },
         TypeErreur::AccesChemin},
        {"lireLignes, fichier absent", [&] { lireLignes(absent); }, TypeErreur::FichierIntrouvable},
        {"lireLignes, dossier absent", [&] { lireLignes(sansDossier); },
         TypeErreur::CheminIntrouvable},
        {"ecrireLignes, dossier absent", [&] { ecrireLignes(sansDossier, {}); },
         TypeErreur::CheminIntrouvable},
        {"ecrireLignes sur un dossier", [] { ecrireLignes(QStringLiteral("C:\\album"), {}); },
         TypeErreur::AccesChemin},
        {"FileLen absent", [&] { FileLen(absent); }, TypeErreur::FichierIntrouvable},
        {"FileLen dossier absent", [&] { FileLen(sansDossier); }, TypeErreur::CheminIntrouvable},
        {"FileDateTime absent", [&] { FileDateTime(absent); }, TypeErreur::FichierIntrouvable},
        {"GetAttr absent", [&] { GetAttr(absent); }, TypeErreur::FichierIntrouvable},
        {"SetAttr absent", [&] { SetAttr(absent, vbNormal); }, TypeErreur::FichierIntrouvable},
        {"Kill absent", [&] { Kill(absent); }, TypeErreur::FichierIntrouvable},
        {"Kill dossier absent", [&] { Kill(sansDossier); }, TypeErreur::CheminIntrouvable},
        {"Kill d'un dossier", [] { Kill(QStringLiteral("C:\\album")); },
         TypeErreur::FichierIntrouvable},
        {"FileCopy source absente", [&] { FileCopy(absent, QStringLiteral("C:\\y.txt")); },
         TypeErreur::FichierIntrouvable},
        {"FileCopy cible sans dossier",
         [&] { FileCopy(QStringLiteral("C:\\album\\x.txt"), sansDossier); },
         TypeErreur::CheminIntrouvable},
        {"FileCopy sur un dossier",
         [] { FileCopy(QStringLiteral("C:\\album\\x.txt"), QStringLiteral("C:\\album")); },
         TypeErreur::AccesChemin},
        {"Name absent", [&] { Name(absent, QStringLiteral("C:\\album\\y.txt")); },
         TypeErreur::FichierIntrouvable},
        {"Name vers un dossier absent",
         [&] { Name(QStringLiteral("C:\\album\\x.txt"), sansDossier); },
         TypeErreur::CheminIntrouvable},
        {"MkDir parent absent", [] { MkDir(QStringLiteral("C:\\nulle\\part")); },
         TypeErreur::CheminIntrouvable},
        {"RmDir absent", [] { RmDir(QStringLiteral("C:\\nulle")); }, TypeErreur::CheminIntrouvable},
        {"RmDir d'un fichier", [] { RmDir(QStringLiteral("C:\\album\\x.txt")); },
         TypeErreur::AccesChemin},
        {"listeFichiers dossier absent",
         [] { listeFichiers(QStringLiteral("C:\\nulle"), QStringLiteral("*.*")); },
         TypeErreur::CheminIntrouvable},
        {"listeDossiers d'un fichier", [] { listeDossiers(QStringLiteral("C:\\album\\x.txt")); },
         TypeErreur::CheminIntrouvable},
        {"lecteur non en place", [] { lireLignes(QStringLiteral("F:\\apphotos.txt")); },
         TypeErreur::DisqueNonPret},
        {"écriture, lecteur non en place", [] { ecrireLignes(QStringLiteral("F:\\a.txt"), {}); },
         TypeErreur::DisqueNonPret},
        {"lettre non attribuée", [] { lireLignes(QStringLiteral("Q:\\apphotos.txt")); },
         TypeErreur::PeripheriqueIndispo},
        {"numéro non ouvert", [] { LineInput(7); }, TypeErreur::NomFichierIncorrect},
        {"disque plein",
         [] {
             // On Linux this device can be opened but answers each write with "no space left".
             // Print may keep the text in a buffer, so Close is part of the case: a failure that
             // appears only when the buffer is written out must be reported too.
             Fichier f(QStringLiteral("/dev/full"), Mode::Output);
             f.Print(QStringLiteral("x"));
             f.Close();
         },
         TypeErreur::DisquePlein},
    };
    for (const auto &c : cas)
        EXPECT_EQ(numeroDe(c.f), no(c.type)) << c.nom;
    // The failure carries the path as the system wrote it.
    try {
        lireLignes(absent);
        FAIL();
    } catch (const Erreur &e) {
        // The detail is compared with the path given by the caller, drive letter included, and not
        // with the host path it was resolved to.
        EXPECT_EQ(e.detail(), absent);
    }
    // Existence questions turn a missing file or folder into false; callers need no handler around
    // them.
    EXPECT_FALSE(existeFichier(absent));
    EXPECT_FALSE(existeDossier(sansDossier));
    EXPECT_FALSE(existeFichier(QStringLiteral("C:\\album"))); // a folder is not a file
    EXPECT_TRUE(existeDossier(QStringLiteral("c:\\ALBUM")));
    EXPECT_TRUE(existeFichier(QStringLiteral("c:\\ALBUM\\X.TXT")));
}

TEST(Fichiers, ErrnoVersType) {
    struct Cas {
        int err;
        bool parent;
        TypeErreur type;
    };
    // The second column says whether the parent folder exists. It decides what ENOENT means: with
    // the parent present the file is missing (FichierIntrouvable), without it the path is
    // (CheminIntrouvable). A code with no kind of its own, like EMFILE, falls back to Autre.
    const Cas cas[] = {
        {ENOENT, true, TypeErreur::FichierIntrouvable},
        {ENOENT, false, TypeErreur::CheminIntrouvable},
        {ENOTDIR, true, TypeErreur::CheminIntrouvable},
        {EACCES, true, TypeErreur::PermissionRefusee},
        {EPERM, true, TypeErreur::PermissionRefusee},
        {EROFS, true, TypeErreur::PermissionRefusee},
        {EISDIR, true, TypeErreur::AccesChemin},
        {ENOTEMPTY, true, TypeErreur::AccesChemin},
        {EEXIST, true, TypeErreur::FichierExiste},
        {ENOSPC, true, TypeErreur::DisquePlein},
        {EDQUOT, true, TypeErreur::DisquePlein},
        {ENAMETOOLONG, true, TypeErreur::NomFichierIncorrect},
        {ENOMEDIUM, true, TypeErreur::DisqueNonPret},
        {EIO, true, TypeErreur::PeripheriqueIndispo},
        {EMFILE, true, TypeErreur::Autre},
    };
    for (const auto &c : cas)
        EXPECT_EQ(no(typeErreurErrno(c.err, c.parent)), no(c.type)) << c.err;
}

// ---- Line Input, Print ----------------------------------------------------------------------

TEST(Fichiers, LineInputFinsDeLigne) {
    test::Environnement env;
    struct Cas {
        const char *nom;
        QByteArray octets;
        QStringList lignes;
    };
    // An end of line closes a line and does not open another: "un\r\n" is one line, "\r\n" one
    // empty line, and an empty file has none. CR LF counts as one end, but LF CR as two, so
    // "un\n\rdeux" gives an empty line in the middle.
    const Cas cas[] = {
        {"CR LF", "un\r\ndeux\r\n", {"un", "deux"}},
        {"CR seul", "un\rdeux\r", {"un", "deux"}},
        {"LF seul", "un\ndeux\n", {"un", "deux"}},
        {"dernière ligne sans fin", "un\r\ndeux", {"un", "deux"}},
        {"lignes vides", "un\r\n\r\n\r\ntrois\r\n", {"un", "", "", "trois"}},
        {"LF puis CR: deux fins", "un\n\rdeux", {"un", "", "deux"}},
        {"fins mêlées", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"une fin seule", "\r\n", {""}},
        {"vide", "", {}},
        {"Windows-1252", "L\x92\xE9t\xE9\r\n", {QStringLiteral("L’été")}},
    };
    const QString chemin = QStringLiteral("C:\\lignes.txt");
    // The same bytes go through three readers, lireLignes, decouperLignes and the numbered
    // LineInput loop. They have to agree, so a change to the splitting rule must reach each of
    // them.
    for (const auto &c : cas) {
        env.ecrire(chemin, c.octets);
        EXPECT_EQ(lireLignes(chemin), c.lignes) << c.nom;
        EXPECT_EQ(decouperLignes(texte1252::depuisOctets(c.octets)), c.lignes) << c.nom;
        const int n = FreeFile();
        Open(chemin, Mode::Input, n);
        QStringList lues;
        // Eof is asked before each read: LineInput at the end raises FinDeFichier and does not
        // return an empty line, which would look like a real one. For the empty file the loop body
        // does not run at all.
        while (!Eof(n))
            lues << LineInput(n);
        EXPECT_EQ(lues, c.lignes) << c.nom;
        EXPECT_EQ(numeroDe([&] { LineInput(n); }), no(TypeErreur::FinDeFichier)) << c.nom;
        // Frees the number and the file before the next round rewrites that same path.
        Close(n);
    }
}

TEST(Fichiers, PrintEcritCRLF) {
    test::Environnement env;
    const QString chemin = QStringLiteral("C:\\sortie.txt");
    {
        Fichier f(chemin, Mode::Output);
        f.Print(QStringLiteral("L’été"));
        f.Print();
        // With false no line end is written, so the next Print continues on the same line: the
        // file ends with "sans fin suite" and a single CR LF.
        f.Print(QStringLiteral("sans fin"), false);
        f.Print(QStringLiteral(" suite"));
        EXPECT_TRUE(f.Eof());
        // Reading from a file opened for output is a failure of the mode, AccesChemin, and not an
        // end of file, even though Eof answers true.
        EXPECT_EQ(numeroDe([&] { f.LineInput(); }), no(TypeErreur::AccesChemin));
    } // the destructor closes
    EXPECT_EQ(lireHote(env.chemin(chemin)), QByteArray("L\x92\xE9t\xE9\r\n\r\nsans fin suite\r\n"));

    // Output empties the file at once; Append adds at its end.
    {
        Fichier f(chemin, Mode::Output);
        // Measured while the file is still open: the old content goes at the opening, not at the
        // first write or at Close.
        EXPECT_EQ(FileLen(chemin), 0);
    }
    const int n = FreeFile();
    Open(chemin, Mode::Append, n);
    Print(n, QStringLiteral("un"));
    Close(n);
    Open(chemin, Mode::Append, n);
    Print(n, QStringLiteral("deux"));
    // Without a number, Close closes whatever is open, here the one file reopened for Append.
    Close();
    EXPECT_EQ(lireHote(env.chemin(chemin)), QByteArray("un\r\ndeux\r\n"));
    EXPECT_EQ(numeroDe([&] {
                  Fichier f(chemin, Mode::Input);
                  f.Print(QStringLiteral("x"));
              }),
              no(TypeErreur::AccesChemin));
}

TEST(Fichiers, GrosFichierParLeTampon) {
    test::Environnement env;
    const QString ligne(100, QLatin1Char('x'));
    Fichier f(QStringLiteral("C:\\gros.txt"), Mode::Output);
    for (int i = 0; i < 2000; ++i)
        f.Print(ligne);
    f.Close();
    f.Close(); // a second Close does nothing
    // Each line is 100 characters plus CR LF, so 2000 lines make 204000 bytes. A buffer flushed
    // twice, or not flushed at Close, would change the total.
    EXPECT_EQ(FileLen(QStringLiteral("C:\\gros.txt")), 2000 * 102);
    EXPECT_EQ(lireLignes(QStringLiteral("C:\\gros.txt")).size(), 2000);
}

TEST(Fichiers, NumerosDeFichier) {
    test::Environnement env;
    env.ecrire(QStringLiteral("C:\\a.txt"), "a\r\n");
    // FreeFile gives the lowest unused number and does not reserve it: it moves on to 2 only once
    // 1 has been opened.
    EXPECT_EQ(FreeFile(), 1);
    Open(QStringLiteral("C:\\a.txt"), Mode::Input, 1);
    EXPECT_EQ(FreeFile(), 2);
    Open(QStringLiteral("C:\\b.txt"), Mode::Output, 2);
    EXPECT_EQ(FreeFile(), 3);
    // The number is still in use, so this Open is refused and leaves the first file readable.
    // Zero, tried next, is outside the accepted numbers and gives the same failure.
    EXPECT_EQ(numeroDe([] { Open(QStringLiteral("C:\\a.txt"), Mode::Input, 1); }),
              no(TypeErreur::NomFichierIncorrect));
    EXPECT_EQ(numeroDe([] { Open(QStringLiteral("C:\\a.txt"), Mode::Input, 0); }),
              no(TypeErreur::NomFichierIncorrect));
    // LineInput returns the line without its end and Print adds one, so "a\r\n" is copied as it
    // was.
    Print(2, LineInput(1));
    Close(1);
    // Number 1 is offered again although 2 is still open: the search starts from the bottom and
    // does not continue after the last number used.
    EXPECT_EQ(FreeFile(), 1);
    Close(1); // not open: nothing
    Close();
    EXPECT_EQ(FreeFile(), 1);
    EXPECT_EQ(lireHote(env.chemin(QStringLiteral("C:\\b.txt"))), QByteArray("a\r\n"));
    // A failed Open leaves its number free.
    EXPECT_NE(numeroDe([] { Open(QStringLiteral("C:\\absent.txt"), Mode::Input, 1); }), 0);
    EXPECT_EQ(FreeFile(), 1);
}

// ---- Whole files ----------------------------------------------------------------------------

TEST(Fichiers, EcritureEntiereParFichierTemporaire) {
    test::Environnement env;
    const QString chemin = QStringLiteral("C:\\torvanex.ini");
    // Each element gets its own CR LF, so the empty string in the middle becomes a blank line.
    // ecrireTexte, used next, adds nothing: the text must bring its own line ends.
    ecrireLignes(chemin, {QStringLiteral("Fichier de configuration Saisie Photos"), QString(),
                          QStringLiteral("[Année début]")});
    EXPECT_EQ(lireHote(env.chemin(chemin)),
              QByteArray("Fichier de configuration Saisie Photos\r\n\r\n[Ann\xE9"
                         "e d\xE9"
                         "but]\r\n"));
    ecrireTexte(chemin, QStringLiteral("a\r\nb\r\n\r\n"));
    EXPECT_EQ(lireHote(env.chemin(chemin)), QByteArray("a\r\nb\r\n\r\n"));
    EXPECT_EQ(lireTexte(chemin), QStringLiteral("a\r\nb\r\n\r\n"));
    // The length is given because the content starts with a zero byte; without it the literal
    // would be taken as an empty string.
    ecrireOctets(chemin, QByteArray("\x00\xFF", 2));
    EXPECT_EQ(lireOctets(chemin), QByteArray("\x00\xFF", 2));
    // No temporary file is left beside it.
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('C')), QStringList{QStringLiteral("torvanex.ini")});
    // A failed write leaves the old file whole and no temporary file.
    EXPECT_NE(
        numeroDe([] { ecrireTexte(QStringLiteral("C:\\torvanex.ini\\x"), QStringLiteral("y")); }),
        0);
    // The failed write used the file's own name as if it were a folder. The target must keep its
    // two bytes, and the listing after this would show an abandoned temporary file.
    EXPECT_EQ(lireOctets(chemin), QByteArray("\x00\xFF", 2));
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('C')), QStringList{QStringLiteral("torvanex.ini")});
}

// ---- File and folder statements -------------------------------------------------------------

TEST(Fichiers, MkDirRmDir) {
    test::Environnement env;
    MkDir(QStringLiteral("C:\\Album"));
    EXPECT_TRUE(existeDossier(QStringLiteral("C:\\album")));
    const int acces = no(TypeErreur::AccesChemin);
    EXPECT_EQ(numeroDe([] { MkDir(QStringLiteral("C:\\Album")); }), acces);
    // MkDir looks for an existing entry in any case before it creates one. Otherwise a
    // case-sensitive host would accept "ALBUM" beside "Album", and later paths would have two
    // folders to choose from.
    EXPECT_EQ(numeroDe([] { MkDir(QStringLiteral("C:\\ALBUM")); }), acces); // in another case
    env.ecrire(QStringLiteral("C:\\Album\\f.txt"), "x");
    EXPECT_EQ(numeroDe([] { MkDir(QStringLiteral("C:\\album\\F.TXT")); }), acces); // a file
    EXPECT_EQ(numeroDe([] { RmDir(QStringLiteral("C:\\album")); }), acces);        // not empty
    MkDir(QStringLiteral("C:\\album\\Vide"));
    // The file is still there as well as the sub-folder. Both have to go, by RmDir and Kill below,
    // before the folder itself can be removed.
    EXPECT_EQ(numeroDe([] { RmDir(QStringLiteral("C:\\ALBUM")); }), acces); // a sub-folder
    RmDir(QStringLiteral("C:\\ALBUM\\VIDE"));
    EXPECT_FALSE(existeDossier(QStringLiteral("C:\\album\\vide")));
    Kill(QStringLiteral("c:\\album\\F.Txt"));
    // A trailing separator does not change which folder is meant.
    RmDir(QStringLiteral("C:\\ALBUM\\"));
    EXPECT_FALSE(existeDossier(QStringLiteral("C:\\album")));

    creerDossiers(QStringLiteral("C:\\a\\b\\c"));
    // The three existing levels are reused in their own spelling and only the last is created,
    // which gives a/b/c/D. creerDossiers accepts folders that are already there, where MkDir
    // refuses them.
    creerDossiers(QStringLiteral("C:\\A\\B\\C\\D")); // existing folders reused
    EXPECT_TRUE(QFileInfo(env.dossierLecteur('C') + "/a/b/c/D").isDir());
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('C')), QStringList{QStringLiteral("a")});
}

TEST(Fichiers, FileCopyKillName) {
    test::Environnement env;
    env.ajouterLecteur('D', QStringLiteral("fixe"));
    env.ecrire(QStringLiteral("C:\\src.txt"), "source");
    env.ecrire(QStringLiteral("D:\\Cible.TXT"), "ancienne cible, plus longue");
    // Three days back, so that a copy stamped with the current time could not be taken for one
    // that kept the source's date. The comparison is in whole seconds.
    const QDateTime avant = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(env.chemin(QStringLiteral("C:\\src.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(avant, QFileDevice::FileModificationTime));
    }
    // The target exists in another case and is longer than the source. The copy must reuse the
    // entry "Cible.TXT" and leave no tail of the old content after "source".
    FileCopy(QStringLiteral("C:\\SRC.TXT"), QStringLiteral("D:\\cible.txt"));
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('D')), QStringList{QStringLiteral("Cible.TXT")});
    EXPECT_EQ(lireOctets(QStringLiteral("D:\\cible.txt")), QByteArray("source"));
    EXPECT_EQ(FileDateTime(QStringLiteral("D:\\cible.txt")).toSecsSinceEpoch(),
              avant.toSecsSinceEpoch());

    // Name: rename, change of case only, onto an existing name.
    Name(QStringLiteral("D:\\cible.txt"), QStringLiteral("D:\\renomme.txt"));
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('D')), QStringList{QStringLiteral("renomme.txt")});
    // The new name resolves to the very file being renamed. That must not count as an existing
    // target, unlike the next attempt, where another file holds the name.
    Name(QStringLiteral("D:\\renomme.txt"), QStringLiteral("D:\\RENOMME.TXT"));
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('D')), QStringList{QStringLiteral("RENOMME.TXT")});
    EXPECT_EQ(
        numeroDe([] { Name(QStringLiteral("C:\\src.txt"), QStringLiteral("D:\\renomme.txt")); }),
        no(TypeErreur::FichierExiste));
    MkDir(QStringLiteral("D:\\dossier"));
    // The folder part of the target is matched to "dossier" whatever its case, while the new file
    // name is kept as written.
    Name(QStringLiteral("D:\\Renomme.txt"), QStringLiteral("D:\\DOSSIER\\deplace.txt"));
    EXPECT_TRUE(existeFichier(QStringLiteral("D:\\dossier\\deplace.txt")));
    // Name works on a folder too, and its content follows it.
    Name(QStringLiteral("D:\\dossier"), QStringLiteral("D:\\classeur"));
    EXPECT_TRUE(existeFichier(QStringLiteral("D:\\classeur\\deplace.txt")));

    Kill(QStringLiteral("D:\\CLASSEUR\\DEPLACE.TXT"));
    EXPECT_FALSE(existeFichier(QStringLiteral("D:\\classeur\\deplace.txt")));
    // The rename refused above has to leave its source in place.
    EXPECT_TRUE(existeFichier(QStringLiteral("C:\\src.txt")));
}

TEST(Fichiers, SupprimerFichiersSelonMotif) {
    test::Environnement env;
    for (const char *n : {"a.jpg", "B.JPG", "c.txt", ".cache.jpg"})
        env.ecrire(QStringLiteral("C:\\envoi\\") + QString::fromUtf8(n), "x");
    MkDir(QStringLiteral("C:\\envoi\\sous.jpg"));
    // Two are deleted, "a.jpg" and "B.JPG". The hidden ".cache.jpg" and the folder "sous.jpg" also
    // end in .jpg but are left alone, so the count covers ordinary visible files only.
    EXPECT_EQ(supprimerFichiers(QStringLiteral("C:\\envoi"), QStringLiteral("*.jpg")), 2);
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('C') + "/envoi"),
              (QStringList{".cache.jpg", "c.txt", "sous.jpg"}));
    EXPECT_EQ(supprimerFichiers(QStringLiteral("C:\\envoi"), QStringLiteral("*.jpg")), 0);
    // Without a pattern the visible files go, here "c.txt" alone; the hidden file and the folder
    // stay once more.
    EXPECT_EQ(supprimerFichiers(QStringLiteral("C:\\ENVOI")), 1);
    EXPECT_EQ(numeroDe([] { supprimerFichiers(QStringLiteral("C:\\nulle")); }),
              no(TypeErreur::CheminIntrouvable));
}

TEST(Fichiers, Attributs) {
    test::Environnement env;
    env.ecrire(QStringLiteral("C:\\donnees\\album.mdb"), "db");
    const QString db = QStringLiteral("C:\\DONNEES\\ALBUM.MDB");
    EXPECT_EQ(GetAttr(db), vbNormal);
    EXPECT_EQ(GetAttr(QStringLiteral("C:\\donnees")), vbDirectory);
    SetAttr(db, vbReadOnly);
    EXPECT_EQ(GetAttr(db), vbReadOnly);
    // The VB attribute is carried by the owner's write permission on the host, so it also binds
    // programs that do not go through this layer.
    EXPECT_FALSE(QFileInfo(env.chemin(db)).permission(QFileDevice::WriteOwner));
    SetAttr(db, vbNormal);
    EXPECT_EQ(GetAttr(db), vbNormal);
    EXPECT_TRUE(QFileInfo(env.chemin(db)).permission(QFileDevice::WriteOwner));
    // A copy of a read-only file is read-only: the copy keeps the protection.
    SetAttr(db, vbReadOnly | vbArchive);
    FileCopy(db, QStringLiteral("C:\\copie.mdb"));
    // Only the read-only part is read back, although the archive attribute was set with it. A
    // caller should test a bit, not compare the whole value with what it set.
    EXPECT_EQ(GetAttr(QStringLiteral("C:\\copie.mdb")), vbReadOnly);
}

// Asking for the attributes a file has already leaves it untouched: its change time, which
// tells a kept verdict on it that it was written, stays.
TEST(Fichiers, AttributsDejaEnPlace_FichierIntouche) {
    test::Environnement env;
    env.ecrire(QStringLiteral("C:\\donnees\\album.mdb"), "db");
    const QByteArray hote = QFile::encodeName(env.chemin(QStringLiteral("C:\\donnees\\album.mdb")));
    // The inode change time moves on any change of mode, content or owner, and a program cannot
    // set it back as it can the modification time. It therefore reveals even a chmod that writes
    // the same permissions again.
    const auto change = [&hote] {
        struct stat st {};
        ::stat(hote.constData(), &st);
        return qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    };
    const qint64 avant = change();
    // The clock the system stamps files with moves on first, so that a change would show.
    timespec t{};
    // The kernel stamps files from this coarse clock, which advances by ticks of a few
    // milliseconds. Without the wait, a needless change made in the same tick would receive the
    // same time and pass unseen.
    do {
        ::usleep(500);
        clock_gettime(CLOCK_REALTIME_COARSE, &t);
    } while (qint64(t.tv_sec) * 1000000000 + t.tv_nsec <= avant);
    // None of these values alters the write permission of a file that is already writable, so
    // there is nothing to apply. The read-only value below is the counter-check: it does change
    // the mode, and the time with it.
    for (const int attributs : {vbNormal, vbArchive, vbHidden}) {
        SetAttr(QStringLiteral("C:\\DONNEES\\ALBUM.MDB"), attributs);
        EXPECT_EQ(change(), avant) << attributs;
    }
    SetAttr(QStringLiteral("C:\\DONNEES\\ALBUM.MDB"), vbReadOnly);
    EXPECT_NE(change(), avant);
}

// ---- Listings -------------------------------------------------------------------------------

TEST(Fichiers, Listes) {
    test::Environnement env;
    for (const char *n :
         {"b.STK", "a.stk", "C.stk", ".cache.stk", "d.txt", "sansext", "é.stk", "_x.stk"})
        env.ecrire(QStringLiteral("C:\\prog\\") + QString::fromUtf8(n), "x");
    // The folder "e.stk" matches "*.stk" on purpose: it has to appear among the folders and not
    // among the files.
    for (const char *n : {"Zeta", "alpha", "Beta", ".cache", "e.stk"})
        MkDir(QStringLiteral("C:\\prog\\") + QString::fromUtf8(n));
    struct Cas {
        const char *motif;
        QStringList noms;
    };
    // Order ignores case, so "b.STK" stands between "a.stk" and "C.stk". "*.*" takes names without
    // a dot, like "sansext", and an empty pattern means the same. Names starting with a dot are
    // left out of each list, and several patterns joined by a semicolon give one merged list.
    const Cas cas[] = {
        {"*.stk", {"_x.stk", "a.stk", "b.STK", "C.stk", "é.stk"}},
        {"*.STK", {"_x.stk", "a.stk", "b.STK", "C.stk", "é.stk"}},
        {"*.*", {"_x.stk", "a.stk", "b.STK", "C.stk", "d.txt", "sansext", "é.stk"}},
        {"*", {"_x.stk", "a.stk", "b.STK", "C.stk", "d.txt", "sansext", "é.stk"}},
        {"", {"_x.stk", "a.stk", "b.STK", "C.stk", "d.txt", "sansext", "é.stk"}},
        {"*.txt;*.stk", {"_x.stk", "a.stk", "b.STK", "C.stk", "d.txt", "é.stk"}},
        {"?.stk", {"a.stk", "b.STK", "C.stk", "é.stk"}},
        {"a*", {"a.stk"}},
        {"*.crn", {}},
        {"D.TXT", {"d.txt"}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(listeFichiers(QStringLiteral("C:\\PROG"), QString::fromUtf8(c.motif)), c.noms)
            << c.motif;
    EXPECT_EQ(listeDossiers(QStringLiteral("c:\\prog\\")),
              (QStringList{"alpha", "Beta", "e.stk", "Zeta"}));
    EXPECT_EQ(listeDossiers(QStringLiteral("C:\\")), QStringList{QStringLiteral("prog")});
    // The separator is added only where it is needed: a drive root already ends with one.
    EXPECT_EQ(joindre(QStringLiteral("C:\\"), QStringLiteral("prog")), QStringLiteral("C:\\prog"));
    EXPECT_EQ(joindre(QStringLiteral("C:\\prog"), QStringLiteral("alpha")),
              QStringLiteral("C:\\prog\\alpha"));

    // Dir: the first match's real name; empty when none or when the folder is missing.
    EXPECT_EQ(Dir(QStringLiteral("C:\\prog\\*.STK")), QStringLiteral("_x.stk"));
    EXPECT_EQ(Dir(QStringLiteral("C:\\prog\\D.TXT")), QStringLiteral("d.txt"));
    EXPECT_EQ(Dir(QStringLiteral("C:\\prog\\*.crn")), QString());
    EXPECT_EQ(Dir(QStringLiteral("C:\\prog\\alpha")), QString());
    // A folder is found only when vbDirectory is asked for; the line above, with the same folder
    // and no attribute, gives an empty string.
    EXPECT_EQ(Dir(QStringLiteral("C:\\prog\\ALPHA"), vbDirectory), QStringLiteral("alpha"));
    EXPECT_EQ(Dir(QStringLiteral("C:\\nulle\\*.*")), QString());
    EXPECT_EQ(Dir(QStringLiteral("C:\\")), QString());
}

TEST(Fichiers, Motifs) {
    struct Cas {
        const char *nom;
        const char *motif;
        bool oui;
    };
    // The whole name has to match: "*.stk" refuses "album.stkx". The question mark stands for
    // exactly one character, so "a?c" takes "abc" but not "ac". Case is ignored for accented
    // letters too, and "*.*" accepts "album", which has no dot.
    const Cas cas[] = {
        {"album.stk", "*.stk", true},   {"ALBUM.STK", "*.stk", true},
        {"album.stkx", "*.stk", false}, {"album", "*.*", true},
        {"a.b.c", "*.c", true},         {"abc", "a?c", true},
        {"ac", "a?c", false},           {"abc", "*b*", true},
        {"x.jpg", "*.bmp;*.jpg", true}, {"x.png", "*.bmp; *.jpg", false},
        {"Été.txt", "été.*", true},     {"a", "*", true},
    };
    for (const auto &c : cas)
        EXPECT_EQ(correspond(QString::fromUtf8(c.nom), QString::fromUtf8(c.motif)), c.oui)
            << c.nom << " " << c.motif;
}

// ---- cdrom drives ---------------------------------------------------------------------------

TEST(Fichiers, LecteurCdromEnLectureSeule) {
    test::Environnement env;
    env.ajouterLecteur('E', QStringLiteral("cdrom"));
    // The environment can fill the disc although the layer under test may not write to it, so the
    // content is in place before the refusals are tried.
    env.ecrire(QStringLiteral("E:\\apphotos.txt"), "MON ALBUM\r\n");
    env.ecrire(QStringLiteral("E:\\album\\photos\\p.jpg"), "jpeg");
    const QString m = QStringLiteral("E:\\apphotos.txt");
    const int refuse = no(TypeErreur::AccesChemin);
    // A link from a writable drive into the disc leads onto the disc.
    ASSERT_EQ(::symlink(QFile::encodeName(env.dossierLecteur('E') + "/album").constData(),
                        QFile::encodeName(env.dossierLecteur('C') + "/lien").constData()),
              0);
    struct Cas {
        const char *nom;
        std::function<void()> f;
    };
    // Moving a file off the disc is refused, since it would have to be deleted there, while
    // copying it off works below. verifierEcriture is asked about a folder that does not exist,
    // and the disc still decides the failure: AccesChemin, not CheminIntrouvable. A host path or a
    // link that ends on the disc is refused like the drive letter.
    const Cas cas[] = {
        {"Open Output", [&] { Fichier f(m, Mode::Output); }},
        {"Open Append", [&] { Fichier f(QStringLiteral("E:\\nouveau.txt"), Mode::Append); }},
        {"ecrireLignes", [&] { ecrireLignes(m, {}); }},
        {"ecrireOctets", [&] { ecrireOctets(QStringLiteral("E:\\n.bin"), "x"); }},
        {"FileCopy vers",
         [&] {
             FileCopy(QStringLiteral("E:\\album\\photos\\p.jpg"), QStringLiteral("E:\\q.jpg"));
         }},
        {"Kill", [&] { Kill(m); }},
        {"supprimerFichiers",
         [&] { supprimerFichiers(QStringLiteral("E:\\"), QStringLiteral("*.txt")); }},
        {"Name", [&] { Name(m, QStringLiteral("E:\\autre.txt")); }},
        {"Name hors du cdrom", [&] { Name(m, QStringLiteral("C:\\autre.txt")); }},
        {"MkDir", [&] { MkDir(QStringLiteral("E:\\classbv")); }},
        {"creerDossiers", [&] { creerDossiers(QStringLiteral("E:\\a\\b")); }},
        {"RmDir", [&] { RmDir(QStringLiteral("E:\\album\\photos")); }},
        {"SetAttr", [&] { SetAttr(m, vbNormal); }},
        {"hoteEcriture", [&] { hoteEcriture(QStringLiteral("E:\\ALBUM\\x.mdb")); }},
        {"chemin hôte dans le cdrom",
         [&] { ecrireLignes(env.dossierLecteur('E') + "/x.txt", {}); }},
        {"verifierEcriture", [&] { verifierEcriture(QStringLiteral("E:\\nouveau\\x.mdb")); }},
        {"verifierEcriture hôte",
         [&] { verifierEcriture(env.dossierLecteur('E') + "/album/tempbd.mdb"); }},
        {"par un lien", [&] { ecrireLignes(QStringLiteral("C:\\lien\\x.txt"), {}); }},
        {"par un lien, hôte",
         [&] { verifierEcriture(env.dossierLecteur('C') + "/lien/photos/n/x.jpg"); }},
    };
    for (const auto &c : cas)
        EXPECT_EQ(numeroDe(c.f), refuse) << c.nom;
    // Nothing changed; reading works; copying off the disc works.
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('E')), (QStringList{"album", "apphotos.txt"}));
    EXPECT_EQ(lireLignes(QStringLiteral("e:\\APPHOTOS.TXT")),
              QStringList{QStringLiteral("MON ALBUM")});
    FileCopy(QStringLiteral("E:\\ALBUM\\PHOTOS\\P.JPG"), QStringLiteral("C:\\p.jpg"));
    EXPECT_EQ(lireOctets(QStringLiteral("C:\\p.jpg")), QByteArray("jpeg"));
    EXPECT_EQ(hote(QStringLiteral("E:\\ALBUM")), env.dossierLecteur('E') + "/album");
    // On a writable drive hoteEcriture gives the same answer as hote, the spelling on disk
    // included; it differs by refusing the disc.
    EXPECT_EQ(hoteEcriture(QStringLiteral("C:\\P.JPG")), env.dossierLecteur('C') + "/p.jpg");
    EXPECT_TRUE(surLecteurLectureSeule(m));
    // The drive letter says C:, but the link leads to the disc. The answer depends on where the
    // path ends, not on its first letter.
    EXPECT_TRUE(surLecteurLectureSeule(QStringLiteral("C:\\lien\\photos\\p.jpg")));
    EXPECT_FALSE(surLecteurLectureSeule(QStringLiteral("C:\\p.jpg")));
    // The folder "nouveau" does not exist. The check is about the right to write there, not about
    // the folder being ready.
    EXPECT_NO_THROW(verifierEcriture(QStringLiteral("C:\\nouveau\\p.jpg")));
    EXPECT_NO_THROW(verifierEcriture(env.dossierLecteur('C') + "/p.jpg"));
}

TEST(Fichiers, CheminRelatifDepuisLeDossierCourant) {
    test::Environnement env;
    QDir::setCurrent(env.dossierProg()); // the Environnement puts the current folder back
    // With no drive letter the name is taken from the current folder of the process, so the result
    // depends on the setCurrent call above. Matching without regard to case applies there too.
    ecrireLignes(QStringLiteral("envoi.txt"), {QStringLiteral("x")});
    EXPECT_TRUE(QFileInfo(env.dossierProg() + "/envoi.txt").isFile());
    EXPECT_EQ(hote(QStringLiteral("ENVOI.TXT")), env.dossierProg() + "/envoi.txt");
    EXPECT_EQ(Dir(QStringLiteral("*.TXT")), QStringLiteral("envoi.txt"));
}

// ---- Hostile names and entries --------------------------------------------------------------

TEST(Fichiers, CheminSansLecteurCommencantParBarreRefuse) {
    test::Environnement env;
    // Taken literally on the host, a leading separator would mean the host's own root, outside the
    // simulated drives. The last form, a network share, is refused for the same reason of shape.
    for (const char *c : {"\\etc\\passwd", "\\", "\\\\serveur\\partage\\x.txt"}) {
        const QString chemin = QString::fromLatin1(c);
        EXPECT_EQ(numeroDe([&] { hote(chemin); }), no(TypeErreur::NomFichierIncorrect)) << c;
        // The added letter gives even the bare separator a file name, so the write is refused for
        // the way the path starts and not for lacking a name.
        EXPECT_EQ(numeroDe([&] { ecrireLignes(chemin + "x", {}); }),
                  no(TypeErreur::NomFichierIncorrect))
            << c;
        EXPECT_FALSE(existeFichier(chemin)) << c;
    }
    // A host path keeps working.
    EXPECT_EQ(hote(env.dossierLecteur('C') + "/x"), env.dossierLecteur('C') + "/x");
}

TEST(Fichiers, SeulsLesFichiersOrdinairesSontLus) {
    test::Environnement env;
    const QString c = env.dossierLecteur('C');
    // Opening a FIFO for reading waits until somebody writes to it, and /dev/zero has no end:
    // either would hang the program. The kind of the entry must be known before it is opened, and
    // a link is judged by what it points to.
    ASSERT_EQ(::mkfifo(QFile::encodeName(c + "/apphotos.txt").constData(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(c + "/photo.jpg").constData()), 0);
    for (const char *nom : {"C:\\APPHOTOS.TXT", "C:\\photo.jpg"}) {
        const QString m = QString::fromLatin1(nom);
        EXPECT_FALSE(existeFichier(m)) << nom;
        // To a reader such an entry does not exist: the failure is the one of a missing file, in
        // agreement with existeFichier. Writing to it, below, gives AccesChemin because the name
        // is taken.
        const int introuvable = no(TypeErreur::FichierIntrouvable);
        EXPECT_EQ(numeroDe([&] { lireLignes(m); }), introuvable) << nom;
        EXPECT_EQ(numeroDe([&] { Fichier f(m, Mode::Input); }), introuvable) << nom;
        EXPECT_EQ(numeroDe([&] { FileCopy(m, QStringLiteral("C:\\copie")); }), introuvable) << nom;
    }
    // Nor is a FIFO written to: nobody reads it.
    EXPECT_EQ(numeroDe([] { Fichier f(QStringLiteral("C:\\apphotos.txt"), Mode::Output); }),
              no(TypeErreur::AccesChemin));
    // The refused copies must not leave an empty target behind.
    EXPECT_FALSE(existeFichier(QStringLiteral("C:\\copie")));
}

TEST(Fichiers, FichierEnLectureSeuleJamaisRecrit) {
    test::Environnement env;
    const QString m = QStringLiteral("C:\\classbv\\apphotos.txt");
    env.ecrire(m, "MON ALBUM\r\n");
    SetAttr(m, vbReadOnly);
    // On a POSIX host the permission of a file does not protect it from being replaced by a
    // rename, which needs write access to the folder only. The read-only attribute therefore has
    // to be checked on its own before a whole-file write.
    const int refuse = no(TypeErreur::AccesChemin);
    env.ecrire(QStringLiteral("C:\\autre.txt"), "autre\r\n");
    struct Cas {
        const char *nom;
        std::function<void()> f;
    };
    const Cas cas[] = {
        {"ecrireLignes", [&] { ecrireLignes(m, {QStringLiteral("x")}); }},
        {"ecrireOctets", [&] { ecrireOctets(m, "x"); }},
        {"Open Output", [&] { Fichier f(m, Mode::Output); }},
        {"Open Append", [&] { Fichier f(m, Mode::Append); }},
        {"FileCopy", [&] { FileCopy(QStringLiteral("C:\\autre.txt"), m); }},
    };
    for (const auto &c : cas)
        EXPECT_EQ(numeroDe(c.f), refuse) << c.nom;
    EXPECT_EQ(env.lire(m), QByteArray("MON ALBUM\r\n"));
    // Lifting the attribute is enough: the same write then passes, so the refusals came from the
    // attribute and not from the path.
    SetAttr(m, vbNormal);
    ecrireLignes(m, {QStringLiteral("NOUVEL ALBUM")});
    EXPECT_EQ(env.lire(m), QByteArray("NOUVEL ALBUM\r\n"));
}

TEST(Fichiers, DossiersQuiNeDifferentQueParLaCasse) {
    test::Environnement env;
    const QString c = env.dossierLecteur('C');
    // The two folders are made on the host itself, because this layer would merge the second into
    // the first. "ALBUM" comes first since "L" is 0x4C and "l" is 0x6C.
    ASSERT_TRUE(QDir().mkpath(c + "/ALBUM/textes"));
    ASSERT_TRUE(QDir().mkpath(c + "/Album/photos/classeur"));
    env.ecrire(c + "/Album/photos/classeur/p.jpg", "jpeg");
    env.ecrire(c + "/ALBUM/textes/a.txt", "texte");
    // `ALBUM` sorts first, but only `Album` leads to the photo: the resolution goes back.
    EXPECT_EQ(hote(QStringLiteral("C:\\album\\PHOTOS\\classeur\\P.JPG")),
              c + "/Album/photos/classeur/p.jpg");
    EXPECT_EQ(lireOctets(QStringLiteral("C:\\album\\photos\\classeur\\p.jpg")), QByteArray("jpeg"));
    // The same written folder "album" now leads to "ALBUM", the one holding "textes". The choice
    // is made for the path as a whole, so a folder picked for one file cannot be assumed for
    // another.
    EXPECT_EQ(lireOctets(QStringLiteral("C:\\album\\textes\\A.TXT")), QByteArray("texte"));
    EXPECT_EQ(listeFichiers(QStringLiteral("C:\\album\\photos\\classeur")),
              QStringList{QStringLiteral("p.jpg")});
    // A new file goes where most of its path exists.
    ecrireLignes(QStringLiteral("C:\\album\\photos\\classeur\\q.txt"), {});
    // The file does not exist anywhere yet, but "photos/classeur" exists under "Album" alone.
    // Taking the first match would have looked for these folders under "ALBUM" and failed.
    EXPECT_TRUE(QFileInfo(c + "/Album/photos/classeur/q.txt").isFile());
    // The exact name still wins when it exists.
    EXPECT_EQ(hote(QStringLiteral("C:\\ALBUM")), c + "/ALBUM");
    EXPECT_EQ(hote(QStringLiteral("C:\\Album")), c + "/Album");
}

// Names written on disk by another system in Latin-1 are not UTF-8: they are listed with their
// bytes kept (each stray byte as U+DC80 + byte), can be read, copied and deleted, and a folder
// holding them can be emptied and removed.
TEST(Fichiers, NomsQuiNeSontPasEnUtf8) {
    test::Environnement env;
    // The paths are built as bytes and the files made with the system calls, since a detour
    // through QString could alter the very sequences being tested.
    const QByteArray dossier = QFile::encodeName(env.dossierLecteur('C')) + "/classeur";
    ASSERT_EQ(::mkdir(dossier.constData(), 0755), 0);
    struct Cas {
        QByteArray octets;
        QString nom;
    };
    // A stray byte is kept as a lone low surrogate: 0xE9 becomes 0xDC00 + 0xE9 = 0xDCE9. Valid
    // text cannot contain one, so the way back to the byte is unambiguous. The overlong pair C0 AF
    // has to stay two stray bytes: a lenient decoder would read it as a slash and change the path.
    const std::vector<Cas> cas = {
        {"photo\xe9t\xe9.jpg",
         QStringLiteral("photo") + QChar(0xDCE9) + "t" + QChar(0xDCE9) + ".jpg"},
        {"\xc3\xa9t\xc3\xa9.jpg", QStringLiteral("été.jpg")}, // valid UTF-8 as it is
        {"a\xc0\xaf.jpg", QStringLiteral("a") + QChar(0xDCC0) + QChar(0xDCAF) + ".jpg"}, // overlong
        {"b\xed\xa0\x80.jpg", QStringLiteral("b") + QChar(0xDCED) + QChar(0xDCA0) + QChar(0xDC80) +
                                  ".jpg"}, // an encoded surrogate
        {"c\xe2\x82.jpg",
         QStringLiteral("c") + QChar(0xDCE2) + QChar(0xDC82) + ".jpg"}, // cut short
    };
    for (const Cas &c : cas) {
        const QByteArray chemin = dossier + "/" + c.octets;
        const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // Each file contains the bytes of its own name, so reading it back shows that the listed
        // name led to the right file and not to a neighbour.
        ASSERT_EQ(::write(fd, c.octets.constData(), static_cast<size_t>(c.octets.size())),
                  c.octets.size());
        ::close(fd);
    }
    const QString classeur = QStringLiteral("C:\\classeur");
    const QStringList liste = listeFichiers(classeur, QStringLiteral("*.jpg"));
    // An equal count rules out two names being merged into one or one being left out; the loop
    // then looks for each expected name.
    ASSERT_EQ(liste.size(), static_cast<qsizetype>(cas.size()));
    for (const Cas &c : cas) {
        ASSERT_TRUE(liste.contains(c.nom)) << c.octets.toHex().toStdString();
        const QString chemin = joindre(classeur, c.nom);
        EXPECT_TRUE(existeFichier(chemin));
        EXPECT_EQ(lireOctets(chemin), c.octets);
        EXPECT_EQ(FileLen(chemin), c.octets.size());
    }
    FileCopy(joindre(classeur, cas[0].nom), QStringLiteral("C:\\copie.jpg"));
    EXPECT_EQ(lireOctets(QStringLiteral("C:\\copie.jpg")), cas[0].octets);
    Kill(joindre(classeur, cas[0].nom));
    EXPECT_FALSE(QFile::exists(QFile::decodeName(dossier + "/" + cas[0].octets)));
    struct stat st;
    // Asked with the raw bytes, because decodeName may not give back this exact name and the check
    // above could then be true for a file still there.
    EXPECT_NE(::lstat((dossier + "/" + cas[0].octets).constData(), &st), 0);
    // Five files were made and one was killed, so four are left to delete. The folder can be
    // removed only if the ones with odd names really went.
    EXPECT_EQ(supprimerFichiers(classeur), static_cast<int>(cas.size()) - 1);
    RmDir(classeur);
    EXPECT_FALSE(existeDossier(classeur));
}

namespace {

// The kind a statement fails with; -1 when it does not fail.
int echecDe(const std::function<void()> &f) {
    // Gives the kind itself and not its VB number, so two kinds sharing a number would still be
    // told apart. -1 stands for "no failure", as zero might be a kind.
    try {
        f();
    } catch (const Erreur &e) {
        return static_cast<int>(e.type());
    }
    return -1;
}

} // namespace

// A drive standing for a nearly full medium, then a write-protected one: what fits is written,
// what does not fails with disk full leaving the old file whole; a protected medium takes no
// write at all and reads as before.
TEST(Fichiers, SupportsSimules_PleinPuisProtege) {
    test::Environnement env;
    env.ajouterLecteur('D', "amovible");
    ecrireOctets("D:\\a.txt", "ancien");
    env.remplir('D', 10);
    // The room is used up as files are written: these 8 bytes leave 2 of the 10. The next text has
    // 9, which would have fitted at first but no longer does, and the copy of the 6 bytes of
    // "ancien" fails as well.
    EXPECT_EQ(echecDe([] { ecrireOctets("D:\\petit.txt", "12345678"); }), -1);
    EXPECT_EQ(echecDe([] { ecrireOctets("D:\\a.txt", "trop long"); }),
              static_cast<int>(TypeErreur::DisquePlein));
    EXPECT_EQ(lireOctets("D:\\a.txt"), "ancien");
    EXPECT_EQ(echecDe([] { FileCopy("D:\\a.txt", "D:\\b.txt"); }),
              static_cast<int>(TypeErreur::DisquePlein));
    // A copy stopped by a full medium leaves no partial file under the target's name.
    EXPECT_FALSE(existeFichier("D:\\b.txt"));
    // Full and protected are separate states: a full medium is not reported as protected.
    EXPECT_FALSE(protegeEnEcriture("D:\\"));

    env.proteger('D');
    EXPECT_TRUE(protegeEnEcriture("D:\\a.txt"));
    EXPECT_TRUE(protegeEnEcriture(env.dossierLecteur('D') + "/a.txt"));
    EXPECT_FALSE(protegeEnEcriture("C:\\"));
    // A protected medium answers PermissionRefusee, where a cdrom drive answers AccesChemin. Code
    // that reacts to one kind will not see the other.
    const int refuse = static_cast<int>(TypeErreur::PermissionRefusee);
    EXPECT_EQ(echecDe([] { ecrireOctets("D:\\c.txt", "x"); }), refuse);
    EXPECT_EQ(echecDe([] { MkDir("D:\\dossier"); }), refuse);
    EXPECT_EQ(echecDe([] { Kill("D:\\a.txt"); }), refuse);
    EXPECT_EQ(echecDe([] { verifierEcriture("D:\\a.txt"); }), refuse);
    // Reading still works after the refused deletion, and the content is the one from before the
    // medium was filled.
    EXPECT_EQ(lireOctets("D:\\a.txt"), "ancien");
}

// A task that copies thousands of files keeps the folders it matched: the same host paths,
// writes into the existing entries of another case, new folders as written, bad names and the
// disc refused, and a kept folder removed and made again in another case found again.
TEST(Fichiers, MemoireDesDossiersMemesReponses) {
    test::Environnement env;
    const QString c = env.dossierLecteur('C');
    env.ajouterLecteur('E', QStringLiteral("cdrom"));
    env.ecrire(QStringLiteral("E:\\ALBUM\\PHOTOS\\CLASS1\\p1.jpg"), "p1");
    env.ecrire(QStringLiteral("E:\\ALBUM\\PHOTOS\\CLASS1\\P2.JPG"), "p2");
    env.ecrire(QStringLiteral("C:\\album\\photos\\class1\\vieux.jpg"), "v");
    // The disc has "p1.jpg", the drive "P1.jpg" with other content: the copy below must replace
    // this entry and not add a second one.
    env.ecrire(QStringLiteral("C:\\album\\photos\\class1\\P1.jpg"), "ancien");
    ASSERT_TRUE(QDir().mkpath(c + "/ALBUM2/textes"));
    ASSERT_TRUE(QDir().mkpath(c + "/Album2/photos/classeur"));
    env.ecrire(c + "/Album2/photos/classeur/p.jpg", "jpeg");
    ASSERT_EQ(::symlink(QFile::encodeName(env.dossierLecteur('E') + "/ALBUM").constData(),
                        QFile::encodeName(c + "/lien").constData()),
              0);
    // The mix covers names found as written and in another case, missing files, missing folders,
    // the disc, the pair "ALBUM2" and "Album2" that needs going back, a link onto the disc, and a
    // bare root.
    const QStringList chemins = {"C:\\ALBUM\\PHOTOS\\CLASS1\\vieux.jpg",
                                 "C:\\ALBUM\\PHOTOS\\CLASS1\\p1.JPG",
                                 "C:\\ALBUM\\PHOTOS\\CLASS1\\nouveau.jpg",
                                 "C:\\album\\photos\\class1\\VIEUX.JPG",
                                 "C:\\ALBUM\\PHOTOS\\CLASS2\\x.jpg",
                                 "C:\\ALBUM\\NOUVEAU\\Dossier\\x.jpg",
                                 "E:\\album\\photos\\class1\\P1.JPG",
                                 "E:\\ALBUM\\PHOTOS\\CLASS1\\p2.jpg",
                                 "E:\\ALBUM\\TEXTE\\CLASS1\\p1.rtf",
                                 "C:\\album2\\PHOTOS\\classeur\\P.JPG",
                                 "C:\\album2\\textes\\a.txt",
                                 "C:\\lien\\photos\\class1\\p1.jpg",
                                 "C:\\",
                                 "C:\\album"};
    // The answers given without the memory serve as the reference, so the memory may change the
    // speed but not one path.
    QStringList sans;
    for (const QString &p : chemins)
        sans << hote(p);
    {
        const MemoireDossiers memoire;
        // The first round fills the memory and the second is answered with it filled; each can go
        // wrong on its own.
        for (int tour = 0; tour < 2; ++tour)
            for (qsizetype i = 0; i < chemins.size(); ++i)
                EXPECT_EQ(hote(chemins[i]), sans[i]) << chemins[i].toStdString() << " " << tour;
        // Copies off the disc go into the existing entries, whatever their case.
        FileCopy(QStringLiteral("E:\\ALBUM\\PHOTOS\\CLASS1\\p1.jpg"),
                 QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASS1\\p1.jpg"));
        FileCopy(QStringLiteral("E:\\ALBUM\\PHOTOS\\CLASS1\\P2.JPG"),
                 QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASS1\\P2.JPG"));
        // "P1.jpg" kept its spelling while receiving the disc's content. "P2.JPG" had no
        // counterpart and took the name written in the target.
        EXPECT_EQ(toutesEntrees(c + "/album/photos/class1"),
                  (QStringList{"P1.jpg", "P2.JPG", "vieux.jpg"}));
        EXPECT_EQ(lireHote(c + "/album/photos/class1/P1.jpg"), QByteArray("p1"));
        // New folders as written, inside the existing ones.
        creerDossiers(QStringLiteral("C:\\ALBUM\\PHOTOS\\Class3"));
        FileCopy(QStringLiteral("E:\\ALBUM\\PHOTOS\\CLASS1\\p1.jpg"),
                 QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASS3\\p1.jpg"));
        EXPECT_TRUE(QFileInfo(c + "/album/photos/Class3/p1.jpg").isFile());
        // A kept folder removed, then made again in another case.
        Kill(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASS3\\p1.jpg"));
        RmDir(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASS3"));
        // Made behind the layer's back with another spelling. A memory still holding "Class3"
        // would send the write below to a folder that no longer exists.
        ASSERT_TRUE(QDir().mkpath(c + "/album/photos/CLASS3"));
        ecrireOctets(QStringLiteral("C:\\ALBUM\\PHOTOS\\class3\\q.jpg"), "q");
        EXPECT_TRUE(QFileInfo(c + "/album/photos/CLASS3/q.jpg").isFile());
        // Bad names and the disc, through a link too, refused as ever.
        EXPECT_EQ(numeroDe([] { hote(QStringLiteral("C:\\ALBUM\\PHOTOS\\..\\x")); }),
                  no(TypeErreur::NomFichierIncorrect));
        EXPECT_EQ(numeroDe([] { ecrireOctets(QStringLiteral("C:\\album\\photos\\a*b"), "x"); }),
                  no(TypeErreur::NomFichierIncorrect));
        // The same refusal is expected straight on the disc and at two depths behind the link, so
        // what is kept for a folder must include that it lies on the disc.
        for (const char *refuse : {"E:\\ALBUM\\PHOTOS\\CLASS1\\n.jpg",
                                   "C:\\lien\\PHOTOS\\CLASS1\\n.jpg", "C:\\lien\\photos\\n.jpg"})
            EXPECT_EQ(numeroDe([&] {
                          FileCopy(QStringLiteral("C:\\album\\photos\\class1\\vieux.jpg"),
                                   QString::fromLatin1(refuse));
                      }),
                      no(TypeErreur::AccesChemin))
                << refuse;
        // A link made while it lives is seen.
        ASSERT_EQ(
            ::symlink(
                QFile::encodeName(env.dossierLecteur('E') + "/ALBUM/PHOTOS/CLASS1").constData(),
                QFile::encodeName(c + "/album/photos/class4").constData()),
            0);
        // The folder holding the new link was already known to the memory. If the link went
        // unnoticed, this write would land on the disc.
        EXPECT_EQ(
            numeroDe([] { ecrireOctets(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASS4\\z"), "z"); }),
            no(TypeErreur::AccesChemin));
    }
    // Checked after the memory is gone: the disc still holds its two files and nothing written
    // through either link.
    EXPECT_EQ(toutesEntrees(env.dossierLecteur('E') + "/ALBUM/PHOTOS/CLASS1"),
              (QStringList{"P2.JPG", "p1.jpg"}));
}

namespace {

// A host folder's modification time put back well before now: what the memory keeps of it then
// differs from the time any later change stamps.
void vieillir(const QString &dossier) {
    // The first entry is the access time, the second the modification time. Both go to the same
    // fixed moment in the past.
    const struct timespec t[2] = {{1000000000, 0}, {1000000000, 0}};
    // A failed ASSERT leaves this helper only; the test that called it goes on.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dossier).constData(), t, 0), 0);
}

} // namespace

// While the memory keeps a folder's entries, the changes of this layer and of other programs
// are seen: new names in another case, removed ones, renamed ones.
TEST(Fichiers, MemoireDesDossiersSuitLesChangements) {
    test::Environnement env;
    const QString c = env.dossierLecteur('C');
    env.ecrire(QStringLiteral("C:\\album\\photos\\classe\\a.jpg"), "a");
    env.ecrire(QStringLiteral("C:\\album\\photos\\classe\\B.jpg"), "b");
    const QString classe = c + "/album/photos/classe";
    // Done before the memory first looks at the folder. Two changes close together may get the
    // same stamp, and a memory comparing times could then miss the second; with an old time any
    // later change differs.
    vieillir(classe);
    const MemoireDossiers memoire;
    // This first question makes the memory take in the folder's entries, so the checks that follow
    // run against a list already kept.
    EXPECT_EQ(hote(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\b.JPG")), classe + "/B.jpg");
    // Another program's file, then another program's removal.
    env.ecrire(classe + "/Nouveau.JPG", "n");
    EXPECT_EQ(hote(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\nouveau.jpg")),
              classe + "/Nouveau.JPG");
    ASSERT_TRUE(QFile::remove(classe + "/B.jpg"));
    // A name that was found a moment ago must now be reported missing: the memory may not answer
    // from its list alone.
    EXPECT_FALSE(existeFichier(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\b.jpg")));
    // This layer's own changes: a copy, a rename of case only, a deletion.
    FileCopy(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\A.JPG"),
             QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\copie.jpg"));
    EXPECT_EQ(hote(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\COPIE.JPG")), classe + "/copie.jpg");
    Name(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\copie.jpg"),
         QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\Copie.JPG"));
    // The entry is the same file under a new spelling, so a kept list that only compares names
    // without case would still give the old one.
    EXPECT_EQ(hote(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\copie.jpg")), classe + "/Copie.JPG");
    Kill(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\COPIE.jpg"));
    EXPECT_FALSE(existeFichier(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\copie.jpg")));
    // Another program's rename after them.
    vieillir(classe);
    // The folder's time was put back once more just before, because the copy, rename and deletion
    // above had given it a recent one that this rename might repeat.
    ASSERT_TRUE(QFile::rename(classe + "/a.jpg", classe + "/A2.jpg"));
    EXPECT_FALSE(existeFichier(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\a.jpg")));
    EXPECT_EQ(lireOctets(QStringLiteral("C:\\ALBUM\\PHOTOS\\CLASSE\\a2.JPG")), QByteArray("a"));
    EXPECT_EQ(toutesEntrees(classe), (QStringList{"A2.jpg", "Nouveau.JPG"}));
}

// A copy of a file that may be missing: false for a missing source, with or without the memory,
// nothing written; the attributes of the source kept by FileCopy, normal ones on demand.
TEST(Fichiers, CopieSiPresenteEtAttributs) {
    test::Environnement env;
    env.ajouterLecteur('E', QStringLiteral("cdrom"));
    env.ecrire(QStringLiteral("E:\\ALBUM\\PHOTOS\\p1.jpg"), "p1");
    // The folder exists on both sides and only the file is missing, so the false answer below
    // concerns the source and not a path that cannot be found.
    ASSERT_TRUE(QDir().mkpath(env.dossierLecteur('E') + "/ALBUM/TEXTE"));
    ASSERT_TRUE(QDir().mkpath(env.dossierLecteur('C') + "/album/texte"));
    ASSERT_TRUE(QDir().mkpath(env.dossierLecteur('C') + "/album/photos"));
    const QString source = env.dossierLecteur('E') + "/ALBUM/PHOTOS/p1.jpg";
    // Makes the source read-only, which gives the two copies below something to differ on: the
    // attribute kept or dropped.
    ASSERT_TRUE(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    for (const bool avecMemoire : {false, true}) {
        // An optional lets the memory be created in one pass only and still live until the end of
        // that pass; a plain object inside the if would be gone at once.
        std::optional<MemoireDossiers> memoire;
        if (avecMemoire)
            memoire.emplace();
        const char *manquant = "E:\\ALBUM\\TEXTE\\p1.rtf";
        // Asked twice because the second answer may come from what the memory kept of the first.
        // "Missing" has to remain the same answer, for copierSiPresent as for FileCopy.
        for (int tour = 0; tour < 2; ++tour) {
            EXPECT_FALSE(copierSiPresent(QString::fromLatin1(manquant),
                                         QStringLiteral("C:\\ALBUM\\TEXTE\\p1.rtf")))
                << avecMemoire;
            EXPECT_EQ(numeroDe([&] {
                          FileCopy(QString::fromLatin1(manquant),
                                   QStringLiteral("C:\\ALBUM\\TEXTE\\p1.rtf"));
                      }),
                      no(TypeErreur::FichierIntrouvable));
        }
        // Neither of the two statements created the target before finding that the source was
        // missing.
        EXPECT_TRUE(toutesEntrees(env.dossierLecteur('C') + "/album/texte").isEmpty());
        // A folder missing on the target side is a failure, not a missing source.
        EXPECT_EQ(numeroDe([] {
                      copierSiPresent(QStringLiteral("E:\\ALBUM\\PHOTOS\\p1.jpg"),
                                      QStringLiteral("C:\\ALBUM\\AUDIO\\p1.jpg"));
                  }),
                  no(TypeErreur::CheminIntrouvable));
        // The target did not exist, so the attributes come with the copy: it is read-only like its
        // source, and the last copy of this pass relies on that.
        EXPECT_TRUE(copierSiPresent(QStringLiteral("E:\\ALBUM\\PHOTOS\\P1.JPG"),
                                    QStringLiteral("C:\\ALBUM\\PHOTOS\\lecture.jpg")));
        EXPECT_TRUE(GetAttr(QStringLiteral("C:\\ALBUM\\PHOTOS\\lecture.jpg")) & vbReadOnly);
        EXPECT_TRUE(copierSiPresent(QStringLiteral("E:\\ALBUM\\PHOTOS\\p1.jpg"),
                                    QStringLiteral("C:\\ALBUM\\PHOTOS\\normal.jpg"),
                                    Attributs::Normaux));
        // Attributs::Normaux drops the protection of the source, so files copied off a read-only
        // medium can be changed afterwards. The content is the same either way.
        EXPECT_FALSE(GetAttr(QStringLiteral("C:\\ALBUM\\PHOTOS\\normal.jpg")) & vbReadOnly);
        EXPECT_EQ(lireOctets(QStringLiteral("C:\\ALBUM\\PHOTOS\\NORMAL.jpg")), QByteArray("p1"));
        // A read-only file is never replaced behind its back, even by a normal copy.
        EXPECT_EQ(numeroDe([] {
                      copierSiPresent(QStringLiteral("E:\\ALBUM\\PHOTOS\\p1.jpg"),
                                      QStringLiteral("C:\\ALBUM\\PHOTOS\\lecture.jpg"),
                                      Attributs::Normaux);
                  }),
                  no(TypeErreur::AccesChemin));
        SetAttr(QStringLiteral("C:\\ALBUM\\PHOTOS\\lecture.jpg"), vbNormal);
        Kill(QStringLiteral("C:\\ALBUM\\PHOTOS\\lecture.jpg"));
        Kill(QStringLiteral("C:\\ALBUM\\PHOTOS\\normal.jpg"));
        // The second pass expects to start from empty folders: a read-only copy left here would
        // make its first copy fail.
        EXPECT_TRUE(toutesEntrees(env.dossierLecteur('C') + "/album/photos").isEmpty());
    }
}
