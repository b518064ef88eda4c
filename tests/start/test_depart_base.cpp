// Start-ups and menus with an album database that cannot be used: cut short, missing beside
// its folders, emptied. The start-up says so, naming the file, the album and what can be done,
// and reaches its menu; the entries that need the database say so and open nothing; the
// damaged file and the backup on C: are never written to. And a unit with no room left: the
// start-up goes to its end, a marker that needs no change is not written again. And the
// verdict of the whole check kept from one run to the next: a database nobody changed is not
// read whole again, any change to it is seen.
#include "test_depart_monde.h"

#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

using namespace album;
using album::test::MondeDepart;

namespace {

const char *const Base = "D:\\VACANCES\\donnees\\VACANCES.mdb";
const char *const Sauvegarde = "C:\\VACANCES\\donnees\\VACANCES.mdb";

class BaseTest : public MondeDepart {
protected:
    // VACANCES on the fixed D: with 40 rows and its backup on C:, started once.
    void SetUp() override {
        MondeDepart::SetUp();
        env.ajouterLecteur('D');
        creerAlbum("D:", "VACANCES", 2, 40);
        creerAlbum("C:", "VACANCES", 2, 40);
        fichiers::Kill("C:\\classbv\\apphotos.txt");
        fichiers::RmDir("C:\\classbv");
        albumConnu("D:", "VACANCES", 44, "oui");
        ASSERT_TRUE(demarrer());
        ASSERT_EQ(fenetre()->etapeArret(), 0);
        sauvegarde = env.lire(Sauvegarde);
    }

    // The database as the user left it: cut to half its size, removed, or emptied.
    struct Cas {
        const char *nom;
        std::function<void(const QString &hote)> abimer;
        const char *titre;
        const char *etat;
    };
    static std::vector<Cas> cas() {
        return {
            {"coupée en deux", couperEnDeux, "BASE DE DONNEES ENDOMMAGEE", "est endommagée."},
            {"absente", supprimer, "BASE DE DONNEES ABSENTE", "est absente."},
            {"vidée",
             [](const QString &h) {
                 QFile f(h);
                 ASSERT_TRUE(f.resize(0));
             },
             "BASE DE DONNEES ENDOMMAGEE", "est endommagée."},
        };
    }
    void attendreBase(const Cas &c) {
        dialogues::script().boite(
            c.titre, QString("La base de données ") + Base + " de l'album VACANCES " + c.etat, vbOK,
            {}, vbExclamation);
    }

    QByteArray sauvegarde;
};

// Start-up, then every entry that needs the database, then the photo entry opened past the
// menu: the user is told each time, nothing opens, the program goes on, nothing is written.
TEST_F(BaseTest, BaseInutilisable_DemarrageLeDitLesEntreesRefusentRienNEstEcrit) {
    for (const Cas &c : cas()) {
        SCOPED_TRACE(c.nom);
        formes::toutDecharger();
        dao::fermerTout(Base);
        creerAlbum("D:", "VACANCES", 2, 40);
        dao::fermerTout(Base);
        c.abimer(env.chemin(Base));
        const QByteArray abimee = octets(Base);

        attendreBase(c);
        redemarrer();
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        EXPECT_FALSE(fin::termine());
        EXPECT_EQ(albumcourant.nomalbum, "VACANCES");
        EXPECT_TRUE(entrees().contains("ACQUISITION DES PHOTOS"));
        // The user is told where to turn: the backup on C: and the album disc.
        const QString texte = dialogues::script().journal().back().texte;
        EXPECT_TRUE(
            texte.contains(QString("c:\\VACANCES\\donnees\\VACANCES.mdb"), Qt::CaseInsensitive))
            << texte.toStdString();
        EXPECT_TRUE(texte.contains("RECUPERER UN ALBUM PHOTOS EXISTANT")) << texte.toStdString();

        for (const char *entree : {"ACQUISITION DES PHOTOS", "VISUALISATION ALBUM",
                                   "CREER DES COMMENTAIRES TEXTE ET AUDIO", "ENVOYER DES PHOTOS"}) {
            SCOPED_TRACE(entree);
            attendreBase(c);
            EXPECT_TRUE(cliquer(entree));
            for (const char *f : {"SAISIE", "Chargement", "Textcom", "ENVOI"})
                EXPECT_FALSE(formes::chargee(f)) << f;
        }
        EXPECT_FALSE(fin::termine());
        EXPECT_EQ(octets(Base), abimee);
        EXPECT_EQ(env.lire(Sauvegarde), sauvegarde);
        EXPECT_TRUE(dialogues::script().problemes().isEmpty())
            << dialogues::script().problemes().join("\n").toStdString();
    }
}

// A removable unit holding a damaged database: the backup on C: replaces it through the
// transfer, the damaged file kept under another name, and the album opens again.
TEST_F(BaseTest, BaseEndommageeSurCle_TransfertDeLaSauvegardeLaRemplaceEtLaGarde) {
    ecrireCarte({{'C', "fixe", 'C'}, {'D', "amovible", 'D'}});
    redemarrer();
    dao::fermerTout(Base);
    cas()[0].abimer(env.chemin(Base));
    const QByteArray abimee = octets(Base);
    dialogues::script().boite("BASE DE DONNEES ENDOMMAGEE", "\r  -TRANSFERER LA SAUVEGARDE", vbOK);
    redemarrer();
    EXPECT_EQ(fenetre()->etapeArret(), 0);

    dialogues::script()
        .boite("SAUVEGARDE", "Continuer ?", vbYes)
        .boite("TRANSFERT SAUVEGARDE",
               "Transfert effectué\rLa base de données endommagée est conservée sous le nom "
               "D:\\VACANCES\\donnees\\VACANCES.mdb.endommagee",
               vbOK);
    EXPECT_TRUE(cliquer("TRANSFERER LA SAUVEGARDE"));
    EXPECT_EQ(octets("D:\\VACANCES\\donnees\\VACANCES.mdb.endommagee"), abimee);
    EXPECT_EQ(octets(Base), sauvegarde);

    redemarrer();
    EXPECT_EQ(fenetre()->etapeArret(), 0);
    EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
    EXPECT_TRUE(formes::chargee("SAISIE"));
}

// A unit with no room left (0 bytes, or a few): the manuals' message, and the start-up goes to
// its end. A marker that needs no change is not written again; one that does is kept as it is.
TEST_F(BaseTest, UnitePleine_MessageEtDemarrageJusquAuBout) {
    struct Plein {
        const char *nom;
        qint64 libre;
        bool marqueurAncien; // a marker the start-up would bring up to date
    };
    for (const Plein &p : {Plein{"0 octet", 0, false}, Plein{"12 Ko", 12 * 1024, false},
                           Plein{"0 octet, marqueur ancien", 0, true}}) {
        SCOPED_TRACE(p.nom);
        for (const char *manuel : {"nphoto.rtf", "ntorvnax.rtf"})
            QFile::remove(env.chemin(QString("D:\\VACANCES\\") + manuel));
        if (p.marqueurAncien)
            env.ecrire("D:\\classbv\\apphotos.txt",
                       "VACANCES\r\nVACANCES.mdb\r\n1.00\r\nTitre VACANCES\r\n01/02/2024\r\n");
        const QByteArray marqueur = env.lire("D:\\classbv\\apphotos.txt");
        const QDateTime date = QFileInfo(env.chemin("D:\\classbv\\apphotos.txt")).lastModified();
        env.remplir('D', p.libre);
        dialogues::script().boite("UNITE DE STOCKAGE PLEINE",
                                  "L'unité de stockage D: est pleine:\rles manuels n'ont pas été "
                                  "copiés dans l'album VACANCES.",
                                  vbOK, {}, vbExclamation);
        redemarrer();
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        EXPECT_TRUE(fenetre()->marqueurlu());
        EXPECT_EQ(albumcourant.nomalbum, "VACANCES");
        EXPECT_EQ(configprog.compression, 44);
        EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"), marqueur);
        EXPECT_EQ(QFileInfo(env.chemin("D:\\classbv\\apphotos.txt")).lastModified(), date);
        EXPECT_TRUE(entrees().contains("ACQUISITION DES PHOTOS"));
        env.remplir('D', -1);
    }
}

// The database's state as the kept verdict knows it, and the verdict file's own.
struct Etat {
    quint64 inode = 0;
    qint64 taille = 0, modif = 0, change = 0;
    bool operator==(const Etat &) const = default;
};
Etat etatDe(const QString &hote) {
    struct stat st {};
    if (::stat(QFile::encodeName(hote).constData(), &st) != 0)
        return {};
    return {quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

class VerdictTest : public BaseTest {
protected:
    // The database a few seconds old as far as the verdict goes, started once more so that its
    // good verdict is kept.
    void SetUp() override {
        BaseTest::SetUp();
        fichier = basealbum::fichierVerifications();
        ASSERT_TRUE(fichier.startsWith(env.maison())) << fichier.toStdString();
        // A file changed a moment ago: its verdict is not kept.
        EXPECT_FALSE(QFile::exists(fichier));
        basealbum::essai::definirMargeStabilite(-1000000);
        redemarrer();
        ASSERT_TRUE(QFile::exists(fichier));
        ASSERT_TRUE(env.lire(fichier).contains(QFile::encodeName(env.chemin(Base))));
    }
    // A new run: the start-up's whole checks counted.
    int verificationsAuRedemarrage() {
        const int avant = dao::essai::verificationsEntieres();
        redemarrer();
        return dao::essai::verificationsEntieres() - avant;
    }

    QString fichier;
};

TEST_F(VerdictTest, BaseInchangee_DemarrageSuivantNeLaRelitPasEtNEcritRien) {
    const Etat verdicts = etatDe(fichier);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(verificationsAuRedemarrage(), 0);
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        EXPECT_TRUE(entrees().contains("ACQUISITION DES PHOTOS"));
        EXPECT_EQ(etatDe(fichier), verdicts);
    }
    EXPECT_TRUE(dialogues::script().problemes().isEmpty())
        << dialogues::script().problemes().join("\n").toStdString();
}

// The file damaged behind the start-up's back: cut short; overwritten at the same size with
// its modification time put back (only the change time tells); replaced by such a copy (the
// inode tells too). The next start reads it whole and says so, and so does every start after.
TEST_F(VerdictTest, BaseChangee_DemarrageSuivantLaVerifieEtLeDit) {
    const auto ecraser = [](const QString &h) {
        QFile f(h);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 taille = f.size();
        ASSERT_TRUE(f.seek(100));
        f.write(QByteArray(taille - 100, 'U'));
    };
    const std::vector<std::pair<const char *, std::function<void(const QString &)>>> cas = {
        {"coupée en deux", BaseTest::cas()[0].abimer},
        {"écrasée, même taille et même date", ecraser},
        {"remplacée par une copie écrasée, même taille et même date",
         [&ecraser](const QString &h) {
             const QString copie = h + ".copie";
             ASSERT_TRUE(QFile::copy(h, copie));
             ecraser(copie);
             ASSERT_EQ(
                 ::rename(QFile::encodeName(copie).constData(), QFile::encodeName(h).constData()),
                 0);
         }},
    };
    const QString hote = env.chemin(Base);
    for (const auto &[nom, abimer] : cas) {
        SCOPED_TRACE(nom);
        formes::toutDecharger();
        dao::fermerTout(Base);
        creerAlbum("D:", "VACANCES", 2, 40);
        dao::fermerTout(Base);
        EXPECT_EQ(verificationsAuRedemarrage(), 1);
        EXPECT_EQ(verificationsAuRedemarrage(), 0);
        formes::toutDecharger();
        dao::fermerTout(Base);

        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(hote).constData(), &st), 0);
        const Etat bonne = etatDe(hote);
        abimer(hote);
        const timespec dates[2] = {st.st_atim, st.st_mtim};
        if (etatDe(hote).taille == bonne.taille) {
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(hote).constData(), dates, 0), 0);
        }
        const Etat abimee = etatDe(hote);
        ASSERT_NE(abimee.change, bonne.change);

        for (int i = 0; i < 2; ++i) {
            dialogues::script().boite("BASE DE DONNEES ENDOMMAGEE",
                                      QString("La base de données ") + Base +
                                          " de l'album VACANCES est endommagée.",
                                      vbOK, {}, vbExclamation);
            EXPECT_EQ(verificationsAuRedemarrage(), 1);
            EXPECT_EQ(fenetre()->etapeArret(), 0);
        }
        EXPECT_TRUE(dialogues::script().problemes().isEmpty())
            << dialogues::script().problemes().join("\n").toStdString();
    }
}

// A verdict file that does not read (cut short, altered, not text): its lines count for
// nothing, the next start checks the database whole and keeps its good verdict again (a line
// cut in its path names another file: it stays, and says nothing of this one).
TEST_F(VerdictTest, FichierDesVerdictsAbime_Ignore) {
    const QByteArray ligne = env.lire(fichier).trimmed();
    QByteArray change = ligne;
    change.replace(0, ligne.indexOf(' '), "7");
    const std::vector<std::pair<const char *, QByteArray>> cas = {
        {"coupé dans les nombres", ligne.left(ligne.indexOf(' ') + 3)},
        {"coupé dans le chemin", ligne.left(ligne.size() - 3)},
        {"un nombre changé", change},
        {"des octets sans sens", QByteArray("\xff\x00\x12 9 9 9 9 9 9 9 \x01\x02", 20)},
        {"vide", QByteArray()},
    };
    for (const auto &[nom, texte] : cas) {
        SCOPED_TRACE(nom);
        env.ecrire(fichier, texte);
        EXPECT_EQ(verificationsAuRedemarrage(), 1);
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        EXPECT_TRUE(entrees().contains("ACQUISITION DES PHOTOS"));
        EXPECT_TRUE(env.lire(fichier).split('\n').contains(ligne));
        EXPECT_EQ(verificationsAuRedemarrage(), 0);
    }
    EXPECT_TRUE(dialogues::script().problemes().isEmpty())
        << dialogues::script().problemes().join("\n").toStdString();
}

} // namespace
