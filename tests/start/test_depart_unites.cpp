// Start-ups where the album's removable unit is not the album's: another key under its letter,
// a new empty key, a key holding the album's folders without its database, no key at all, a
// letter given twice in the drive map. The album is never forgotten, the user is told which
// unit to put in place, the backup can be transferred, and with its key back the album opens.
#include "test_depart_monde.h"

#include "start/marqueur.h"

#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/travail.h"

#include <QDir>
#include <QFile>

using namespace album;
using album::test::MondeDepart;

namespace {

const char *const AlbumAbsent = "L'album NOMADE n'est pas sur l'unité de stockage D: en place.";

class UnitesTest : public MondeDepart {
protected:
    // NOMADE on the key D: with its backup on C:, started once as the user left it; K: and
    // L: are two other keys, unmapped: K: holds music, L: is new and empty.
    void SetUp() override {
        MondeDepart::SetUp();
        env.ajouterLecteur('D', "amovible");
        env.ajouterLecteur('K', "amovible");
        env.ajouterLecteur('L', "amovible");
        QDir().mkpath(env.dossierLecteur('K') + "/Musique/Brassens");
        creerAlbum("D:", "NOMADE");
        creerAlbum("C:", "NOMADE");
        fichiers::Kill("C:\\classbv\\apphotos.txt");
        fichiers::RmDir("C:\\classbv");
        albumConnu("D:", "NOMADE", 44, "oui");
        // The backup holds the copies the last start left there.
        env.ecrire("C:\\NOMADE\\apphotos.txt", env.lire("D:\\classbv\\apphotos.txt"));
        for (const char *f : {"torvanex.crn", "selvaran.abm"})
            env.ecrire(QString("C:\\NOMADE\\") + f, env.lire(QString("D:\\NOMADE\\") + f));
        ecrireCarte({{'C', "fixe", 'C'}, {'D', "amovible", 'D'}});
        ASSERT_TRUE(demarrer());
        ouvertSurD();
    }

    // The album's files that must outlive any start-up.
    void rienNEstPerdu() {
        const QString prog = env.dossierProg() + "/NOMADE";
        for (const char *ext : {".stk", ".crn", ".abm"})
            EXPECT_TRUE(QFile::exists(prog + ext)) << ext;
        EXPECT_EQ(fichiers::lireLignes(prog + ".crn").value(3), "D");
        for (const char *f : {"donnees\\NOMADE.mdb", "apphotos.txt", "torvanex.crn"})
            EXPECT_TRUE(fichiers::existeFichier(QString("C:\\NOMADE\\") + f)) << f;
    }

    // The album opened from its key: the menu names it, and the photo entry opens.
    void ouvertSurD() {
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        EXPECT_EQ(albumcourant.unitestock, "D:");
        EXPECT_EQ(albumcourant.nomalbum, "NOMADE");
        EXPECT_EQ(configprog.compression, 44);
        EXPECT_TRUE(configprog.sauvc);
        EXPECT_TRUE(entrees().contains("TRANSFERER LA SAUVEGARDE"));
        EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
        EXPECT_TRUE(formes::chargee("SAISIE"));
        EXPECT_FALSE(fin::termine());
        formes::decharger("SAISIE");
        rienNEstPerdu();
    }

    // The box naming the unit to put in place.
    void attendreAlbumAbsent() {
        dialogues::script().boite("ERREUR DISQUE", AlbumAbsent, vbOK, {}, vbExclamation);
    }
    // Whether that box pointed to the transfer of the backup.
    bool transfertPropose() const {
        for (const auto &a : dialogues::script().journal())
            if (a.texte.contains(AlbumAbsent))
                return a.texte.contains("\r  -TRANSFERER LA SAUVEGARDE");
        return false;
    }
};

// Another key under the album's letter, then the album's key back.
TEST_F(UnitesTest, AutreCleSousLaLettre_AlbumGardeEtRouvertAvecSaCle) {
    ecrireCarte({{'C', "fixe", 'C'}, {'D', "amovible", 'K'}});
    attendreAlbumAbsent();
    redemarrer();
    EXPECT_TRUE(transfertPropose());
    EXPECT_EQ(fenetre()->etapeArret(), 0);
    EXPECT_FALSE(fin::termine());
    EXPECT_EQ(albumcourant.nomalbum, "NOMADE");
    EXPECT_TRUE(entrees().contains("TRANSFERER LA SAUVEGARDE"));
    rienNEstPerdu();
    // An entry that needs the album says again which unit to put in place.
    for (const char *entree : {"ACQUISITION DES PHOTOS", "VISUALISATION ALBUM"}) {
        SCOPED_TRACE(entree);
        attendreAlbumAbsent();
        EXPECT_TRUE(cliquer(entree));
        EXPECT_FALSE(formes::chargee("SAISIE"));
        EXPECT_FALSE(formes::chargee("Chargement"));
    }
    // Nothing of the album is written on a key that is not its own.
    EXPECT_FALSE(QDir(env.dossierLecteur('K') + "/NOMADE").exists());
    EXPECT_TRUE(QDir(env.dossierLecteur('K') + "/Musique/Brassens").exists());

    ecrireCarte({{'C', "fixe", 'C'}, {'D', "amovible", 'D'}});
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        redemarrer();
        ouvertSurD();
    }
}

// A new unit as D: (empty, or holding the album's folders without its database) takes the
// backup; the next start opens the album from it.
TEST_F(UnitesTest, NouvelleUniteSousLaLettre_ReçoitLaSauvegarde) {
    for (const bool dossiers : {false, true}) {
        SCOPED_TRACE(dossiers);
        QDir(env.dossierLecteur('L')).removeRecursively();
        QDir().mkpath(env.dossierLecteur('L'));
        if (dossiers)
            for (const char *d : {"photos/classe01", "miniatur/classe01", "donnees"})
                QDir().mkpath(env.dossierLecteur('L') + "/NOMADE/" + d);
        ecrireCarte({{'C', "fixe", 'C'}, {'D', "amovible", 'L'}});
        attendreAlbumAbsent();
        redemarrer();
        EXPECT_TRUE(transfertPropose());
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        rienNEstPerdu();
        // No manual lands in a folder that is not there.
        EXPECT_EQ(QDir(env.dossierLecteur('L') + "/NOMADE").exists(), dossiers);

        dialogues::script()
            .boite("SAUVEGARDE", "Continuer ?", vbYes)
            .boite("TRANSFERT SAUVEGARDE", "Transfert effectué", vbOK);
        EXPECT_TRUE(cliquer("TRANSFERER LA SAUVEGARDE"));
        EXPECT_FALSE(fin::termine());
        EXPECT_TRUE(QFile::exists(env.dossierLecteur('L') + "/NOMADE/donnees/NOMADE.mdb"));
        EXPECT_TRUE(QFile::exists(env.dossierLecteur('L') + "/classbv/apphotos.txt"));

        redemarrer();
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        EXPECT_EQ(albumcourant.unitestock, "D:");
        EXPECT_EQ(albumcourant.nomalbum, "NOMADE");
        EXPECT_TRUE(QFile::exists(env.dossierLecteur('L') + "/NOMADE/nphoto.rtf"));
        rienNEstPerdu();
    }
}

// The key not plugged in: its letter is gone from the map. The user is told which unit to
// put in place; the menu says it again when an entry needs the album; with the key back the
// album opens.
TEST_F(UnitesTest, CleAbsente_LUniteEstNommeeEtLAlbumRouvertAvecElle) {
    ecrireCarte({{'C', "fixe", 'C'}});
    attendreAlbumAbsent();
    redemarrer();
    EXPECT_FALSE(transfertPropose());
    EXPECT_EQ(fenetre()->etapeArret(), 0);
    rienNEstPerdu();
    dialogues::script().boite("ERREUR DISQUE", "Disque non prêt: D:", vbOK);
    EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
    EXPECT_FALSE(formes::chargee("SAISIE"));

    ecrireCarte({{'C', "fixe", 'C'}, {'D', "amovible", 'D'}});
    redemarrer();
    ouvertSurD();
}

// A letter given twice: the first line holds, the later one is ignored (and logged).
TEST_F(UnitesTest, LettreEnDouble_LaPremiereLigneTientAucunAlbumOublie) {
    ecrireCarte({{'C', "fixe", 'C'}, {'D', "amovible", 'D'}, {'D', "fixe", 'K'}});
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        redemarrer();
        ouvertSurD();
    }
}

} // namespace

namespace {

// A unit nearly full: the manuals do not fit. The user is told the room they need, the
// start-up reads the configuration and reaches the menu, the backup on C: stays on.
TEST_F(UnitesTest, UnitePresquePleine_ManuelsPassesAvecAvertissementLeDemarrageVaAuBout) {
    for (const char *manuel : {"nphoto.rtf", "ntorvnax.rtf"})
        fichiers::Kill(QString("D:\\NOMADE\\") + manuel);
    env.remplir('D', 4000);
    dialogues::script().boite("UNITE DE STOCKAGE PLEINE",
                              "L'unité de stockage D: est pleine:\rles manuels n'ont pas été "
                              "copiés dans l'album NOMADE.\rPlace nécessaire: 64 Ko.",
                              vbOK, {}, vbExclamation);
    redemarrer();
    EXPECT_EQ(fenetre()->etapeArret(), 0);
    EXPECT_TRUE(fenetre()->marqueurlu());
    EXPECT_EQ(configprog.sauvegarde, "oui");
    EXPECT_FALSE(fichiers::existeFichier("D:\\NOMADE\\nphoto.rtf"));
    ouvertSurD();
}

// A write-protected key: the user is told; viewing works; an entry that writes says so and
// opens nothing; the program goes on.
TEST_F(UnitesTest, UniteProtegee_VisualisationPossibleSaisieRefusee) {
    const QByteArray marqueur = env.lire("D:\\classbv\\apphotos.txt");
    env.proteger('D');
    dialogues::script().boite("UNITE PROTEGEE",
                              "L'unité de stockage D: est protégée en écriture.\rL'album NOMADE "
                              "peut être visualisé",
                              vbOK, {}, vbExclamation);
    redemarrer();
    EXPECT_EQ(fenetre()->etapeArret(), 0);
    EXPECT_EQ(albumcourant.nomalbum, "NOMADE");
    EXPECT_EQ(configprog.compression, 44);
    EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"), marqueur);

    EXPECT_TRUE(cliquer("VISUALISATION ALBUM"));
    EXPECT_TRUE(formes::chargee("Chargement"));
    formes::decharger("Chargement");
    for (const char *entree : {"ACQUISITION DES PHOTOS", "CREER DES COMMENTAIRES TEXTE ET AUDIO",
                               "TRANSFERER LA SAUVEGARDE"}) {
        SCOPED_TRACE(entree);
        dialogues::script().boite("UNITE PROTEGEE",
                                  QString("L'unité de stockage D: est protégée en écriture:\r") +
                                      entree + " est impossible.",
                                  vbOK);
        EXPECT_TRUE(cliquer(entree));
        EXPECT_FALSE(formes::chargee("SAISIE"));
        EXPECT_FALSE(formes::chargee("Textcom"));
    }
    EXPECT_FALSE(fin::termine());

    env.proteger('D', false);
    redemarrer();
    ouvertSurD();
}

} // namespace

namespace {

// The postcard program with two known albums: VOYAGES on its key D:, chosen last (so the
// demonstration album on C: has no marker on C: any more), and the demonstration album.
class CartesDeuxAlbums : public MondeDepart {
protected:
    void SetUp() override {
        MondeDepart::SetUp();
        lieredition(Edition::CartesPostales);
        env.ajouterLecteur('D', "amovible");
        env.ajouterLecteur('K', "amovible");
        QDir().mkpath(env.dossierLecteur('K') + "/Musique/Brassens");
        creerAlbum("C:", "DEMC1");
        creerAlbum("D:", "VOYAGES");
        connu("C:", "DEMC1", 38);
        connu("D:", "VOYAGES", 44);
        // Choosing VOYAGES took the demonstration album's marker off C:.
        fichiers::Kill(start::cheminfichapp("C:"));
        env.ecrire(env.dossierProg() + "/" + paramedition().inisaisie,
                   env.lire(env.dossierProg() + "/VOYAGES" + paramedition().extinisaisie));
        ecrireCarte({{'C', "fixe", 'C'}, {'D', "amovible", 'D'}});
    }
    void connu(const QString &unite, const QString &nom, int compression) {
        const ParamEdition &p = paramedition();
        const QByteArray ini = texteIni(unite, compression).toLatin1();
        const QByteArray visu = start::texteinialbum(start::valeursinialbum()).toLatin1();
        const QString prog = env.dossierProg() + "/" + nom;
        env.ecrire(prog + p.extmarqueur, env.lire(start::cheminfichapp(unite)));
        env.ecrire(prog + p.extinisaisie, ini);
        env.ecrire(prog + p.extinialbum, visu);
        env.ecrire(unite + "\\" + nom + "\\" + p.copieinisaisie, ini);
        env.ecrire(unite + "\\" + nom + "\\" + p.copieinialbum, visu);
    }
    void redemarrerCartes() {
        formes::toutDecharger();
        reinitialiserEtat();
        lieredition(Edition::CartesPostales);
        ASSERT_TRUE(demarrer());
    }
    void voyagesSurD() {
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        EXPECT_EQ(albumcourant.nomalbum, "VOYAGES");
        EXPECT_EQ(albumcourant.unitestock, "D:");
        EXPECT_EQ(configprog.compression, 44);
        EXPECT_FALSE(fichiers::existeFichier(start::cheminfichapp("C:")));
    }
};

// Another key under the album's letter: the album and its unit are named, as with one album,
// and the current album stays; with its key back it opens from it.
TEST_F(CartesDeuxAlbums, AutreCleSousLaLettre_LAlbumCourantResteEtEstNomme) {
    redemarrerCartes();
    voyagesSurD();

    ecrireCarte({{'C', "fixe", 'C'}, {'D', "amovible", 'K'}});
    dialogues::script().boite("ERREUR DISQUE",
                              "L'album VOYAGES n'est pas sur l'unité de stockage D: en place.",
                              vbOK, {}, vbExclamation);
    redemarrerCartes();
    EXPECT_EQ(fenetre()->etapeArret(), 0);
    EXPECT_FALSE(fin::termine());
    EXPECT_EQ(albumcourant.nomalbum, "VOYAGES");
    EXPECT_FALSE(fichiers::existeFichier(start::cheminfichapp("C:")));
    EXPECT_FALSE(QDir(env.dossierLecteur('K') + "/VOYAGES").exists());
    EXPECT_FALSE(QDir(env.dossierLecteur('K') + "/classbs").exists());

    ecrireCarte({{'C', "fixe", 'C'}, {'D', "amovible", 'D'}});
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        redemarrerCartes();
        voyagesSurD();
    }
}

} // namespace
