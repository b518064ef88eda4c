#pragma once
// A fresh, private world for one test: a temporary folder holding a program folder, a home
// folder and a drive map, with the environment pointed at them and put back afterwards.
//
//     album::test::Environnement env;            // C: fixed, program folder empty
//     env.ajouterLecteur('E', "cdrom");          // E: read-only, folder created and empty
//     env.ecrire("C:\\classbv\\apphotos.txt", "MON ALBUM\r\n");
//     env.demonter('E');                         // E: "not ready" (disk not ready)
//     ... call the code under test ...
//     EXPECT_TRUE(QFile::exists(env.chemin("C:\\classbv\\apphotos.txt")));
//
// Layout of the temporary folder (removed at destruction):
//     prog/             the program folder            ($ALBUMKIT_PROG)
//     maison/           the home folder               ($HOME, $XDG_CONFIG_HOME,
//                                                      $XDG_DATA_HOME and $XDG_CACHE_HOME
//                                                      point inside it)
//     lecteurs.txt      the drive map                 ($ALBUMKIT_LECTEURS)
//     lecteur-c/ ...    one folder per drive (lecteur-<letter in lower case>)
// The constructor also makes the drive map current (lecteurs::recharger()); every change of
// drive (ajouterLecteur, retirerLecteur, demonter, monter) rewrites the map and reloads it,
// so it can happen between two steps of a test. The destructor closes the files left open
// (fichiers::Close()), puts back the environment variables and the current folder as they
// were, and reloads the drive map. One Environnement at a time.
//
// The program folder starts empty; installerDonnees() fills it from the installed data
// ($ALBUMKIT_DATA, set by CTest to <build>/data) as the start-up does.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace album::test {

class Environnement {
public:
    Environnement();
    ~Environnement();
    Environnement(const Environnement &) = delete;
    Environnement &operator=(const Environnement &) = delete;

    // Host folders.
    QString racine() const;       // the temporary folder
    QString dossierProg() const;  // the program folder (= repapp())
    QString maison() const;       // $HOME
    QString fichierCarte() const; // the drive map file

    // Maps a drive: type "fixe", "amovible" or "cdrom"; its folder is created (empty) unless
    // `monte` is false (the unit is not in place). A letter already mapped changes type and
    // keeps its folder and content. Returns the drive's host folder.
    QString ajouterLecteur(QChar lettre, const QString &type = QStringLiteral("fixe"),
                           bool monte = true);
    // Unmaps a drive (its letter then has type 1); its folder stays on disk.
    void retirerLecteur(QChar lettre);
    // Takes a drive's folder away (kept aside, content included): the drive is "not ready".
    void demonter(QChar lettre);
    // Puts the folder back (or creates it empty): the drive is ready again.
    void monter(QChar lettre);
    // The drive's medium as the files layer sees it (fichiers::essai): nearly full, with
    // `placeLibre` bytes left for file content; write-protected (a key's switch, a card's tab)
    // or not. Until the end of the test.
    void remplir(QChar lettre, qint64 placeLibre);
    void proteger(QChar lettre, bool protege = true);
    // Host folder of a mapped drive (whether it is mounted or not).
    QString dossierLecteur(QChar lettre) const;

    // Host path of a system path ("C:\\Album\\x.txt", "/...", names without regard to case),
    // through fichiers::hote(); for assertions on what the code under test wrote.
    QString chemin(const QString &cheminSysteme) const;
    // Writes a file at a system path, creating its folders (bytes as given: put CR LF and
    // Windows-1252 yourself, or use fichiers::ecrireLignes). Reads a file back.
    void ecrire(const QString &cheminSysteme, const QByteArray &octets) const;
    QByteArray lire(const QString &cheminSysteme) const;

    // Copies the installed data into the program folder (preparerDossierProg()); returns the
    // number of files copied.
    int installerDonnees() const;

private:
    struct Lecteur {
        QString type;
        QString dossier;
    };
    void ecrireCarte();
    void fixerVariable(const char *nom, const QString &valeur);

    QTemporaryDir tmp_;
    std::map<char16_t, Lecteur> lecteurs_;
    std::map<QByteArray, std::optional<QByteArray>> anciennes_; // variables to put back
    QString ancienDossierCourant_;
};

} // namespace album::test
