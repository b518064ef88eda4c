// Start-ups and menus with an album database that cannot be used: cut short, missing beside
// its folders, emptied. The start-up says so, naming the file, the album and what can be done,
// and reaches its menu; the entries that need the database say so and open nothing; the
// damaged file and the backup on C: are never written to. And a unit with no room left: the
// start-up goes to its end, a marker that needs no change is not written again.
#include "test_depart_monde.h"

#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <functional>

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

    QByteArray octets(const QString &chemin) const {
        QFile f(env.chemin(chemin));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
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
            {"coupée en deux",
             [](const QString &h) {
                 QFile f(h);
                 ASSERT_TRUE(f.resize(f.size() / 2));
             },
             "BASE DE DONNEES ENDOMMAGEE", "est endommagée."},
            {"absente", [](const QString &h) { ASSERT_TRUE(QFile::remove(h)); },
             "BASE DE DONNEES ABSENTE", "est absente."},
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

} // namespace
