// The start-up: the display and regional checks, the two roads, no album, the hard-disk road
// with its menu, a storage unit not in place, and two albums on two fixed drives.
#include "test_depart_monde.h"

#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/lecteurs.h"
#include "platform/fichiers/temporaires.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/inivisu.h"
#include "shared/travail.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <functional>
#include <map>
#include <sys/stat.h>

using namespace album;
using album::test::MondeDepart;

namespace {

const QStringList EntreesPhoto = {
    "VISUALISATION ALBUM",
    "DOCUMENTATION VISUALISATION",
    "",
    "ACQUISITION DES PHOTOS",
    "",
    "CREER LA STRUCTURE DE L'ALBUM",
    "RECUPERER UN ALBUM PHOTOS EXISTANT",
    "CREER LES PHOTOS D'ACCUEIL",
    "CREER DES COMMENTAIRES TEXTE ET AUDIO",
    "MODIFIER CHAMPS BASE DE DONNEES",
    "CREER LE CD/DVD",
    "CREER JAQUETTES CD/DVD",
    "ENVOYER DES PHOTOS",
    "",
    "DOCUMENTATION ACQUISITION",
    "CONTACT",
    "QUITTER",
};

class DepartTest : public MondeDepart {};

struct EcranRefuse {
    const char *nom;
    int tpp;
    int largeur, hauteur;
    const char *symbole;
    const char *titre;
    const char *extrait;
};

TEST_F(DepartTest, EcransEtSymbolesRefuses_TerminentAvecLeurMessage) {
    const EcranRefuse cas[] = {
        {"120 ppp", 18, 1280, 1024, ",", "CONFIGURATION ECRAN", "Normal(96 ppp)"},
        {"1366 x 768", 15, 1366, 768, ",", "DIMENSION ECRAN", "Configuration trouvée: 1366 x  768"},
        {"1275 x 800", 15, 1275, 800, ",", "DIMENSION ECRAN", "ou largeur >=1280"},
        {"point-virgule", 15, 1280, 1024, ";", "PARAMETRES REGIONAUX",
         "Le symbole décimal des paramètres régionaux doit être le . ou la ,"},
    };
    for (const EcranRefuse &c : cas) {
        SCOPED_TRACE(c.nom);
        fin::reinitialiser();
        dialogues::script().reinitialiser();
        metriques::definirTwipsParPixel(c.tpp, c.tpp);
        metriques::definirEcran(c.largeur, c.hauteur);
        metriques::definirSymboleDecimal(c.symbole);
        dialogues::script().boite(c.titre, c.extrait, vbOK);
        EXPECT_FALSE(demarrer());
        EXPECT_TRUE(fin::termine());
        EXPECT_TRUE(dialogues::script().problemes().isEmpty())
            << dialogues::script().problemes().join("; ").toStdString();
        formes::toutDecharger();
    }
}

struct EcranAccepte {
    int largeur, hauteur, largecran, hautecran;
};

TEST_F(DepartTest, EcransAcceptes_DemarrentAvecLeurClasse) {
    creerAlbum("C:", "VACANCES");
    const EcranAccepte cas[] = {
        {800, 600, 800, 600},
        {1024, 768, 1024, 768},
        {1280, 800, 1280, 800},
        {2560, 1440, 2560, 1440},
    };
    for (const EcranAccepte &c : cas) {
        SCOPED_TRACE(c.largeur);
        formes::toutDecharger();
        metriques::definirEcran(c.largeur, c.hauteur);
        ASSERT_TRUE(demarrer());
        EXPECT_EQ(ecran.largecran, c.largecran);
        EXPECT_EQ(ecran.hautecran, c.hautecran);
        EXPECT_EQ(ecran.largtwips, c.largecran * 15);
        EXPECT_EQ(ecran.hauttwips, c.hautecran * 15);
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        EXPECT_EQ(entrees(), EntreesPhoto);
    }
}

TEST_F(DepartTest, MarqueursRacineSurCEtCdromE_RouteDuDisqueAlbum) {
    creerAlbum("C:", "VACANCES");
    env.ecrire("C:\\apphotos.txt", "VACANCES\r\n");
    env.ajouterLecteur('E', "cdrom");
    env.ecrire("E:\\apphotos.txt", "DISQUE\r\n");

    ASSERT_TRUE(demarrer());
    EXPECT_EQ(albumcourant.lecteur, "E");
    EXPECT_TRUE(albumcourant.visuactive);
    EXPECT_FALSE(albumcourant.albumstock);
    EXPECT_TRUE(depart->estDechargee());
    ASSERT_TRUE(formes::chargee("Chargement"));
    EXPECT_TRUE(formes::forme("Chargement")->isVisible());
    // The hard disk's root marker is left for the next start on that road.
    EXPECT_TRUE(QFile::exists(env.chemin("C:\\apphotos.txt")));
}

TEST_F(DepartTest, MarqueurRacineSurDisqueDur_DevientLeMarqueurDeLUnite) {
    creerAlbum("C:", "VACANCES");
    fichiers::Kill("C:\\classbv\\apphotos.txt");
    fichiers::RmDir("C:\\classbv");
    env.ecrire("C:\\apphotos.txt", "VACANCES\r\nVACANCES.mdb\r\n1.00\r\n");

    ASSERT_TRUE(demarrer());
    EXPECT_FALSE(QFile::exists(env.chemin("C:\\apphotos.txt")));
    EXPECT_TRUE(QFile::exists(env.chemin("C:\\classbv\\apphotos.txt")));
    EXPECT_EQ(albumcourant.nomalbum, "VACANCES");
    EXPECT_EQ(albumcourant.unitestock, "C:");
    EXPECT_EQ(entrees(), EntreesPhoto);
}

const QString TexteAucunAlbum = "Aucun Album Photos n'a été trouvé dans l'ordinateur\r"
                                "-Pour utiliser un Album Photos sur CD/DVD:\r"
                                "  -Quitter l'application:Bouton OUI\r"
                                "  -Mettre en place le CD/DVD Album Photos\r"
                                "  -Relancer l'application\r"
                                "-Pour travailler avec un album existant sur disque dur "
                                "amovible:\r"
                                "  -Quitter l'application:Bouton OUI\r"
                                "  -Mettre en place le disque dur amovible\r"
                                "  -Relancer l'application\r"
                                "-Pour créer une structure d'Album Photos:Bouton NON\r"
                                "\r"
                                "                   Quitter l'application ?";

TEST_F(DepartTest, AucunAlbum_OuiTermine) {
    dialogues::script().boite("AUCUN ALBUM SUR DISQUE DUR", "", vbYes, {}, vbYesNo + vbExclamation);
    EXPECT_FALSE(demarrer());
    EXPECT_TRUE(fin::termine());
    ASSERT_EQ(dialogues::script().boites().size(), 1u);
    EXPECT_EQ(dialogues::script().boites()[0].texte, TexteAucunAlbum);
    EXPECT_EQ(dialogues::script().bips(), 1);
}

TEST_F(DepartTest, AucunAlbum_NonCacheDepartEtOuvreStruct) {
    dialogues::script().boite("AUCUN ALBUM SUR DISQUE DUR", "", vbNo);
    ASSERT_TRUE(demarrer());
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(depart->estDechargee());
    EXPECT_TRUE(depart->cacheeAuChargement() || !depart->isVisible());
    ASSERT_TRUE(formes::chargee("Struct"));
    EXPECT_TRUE(formes::forme("Struct")->isVisible());
}

TEST_F(DepartTest, RouteDuDisqueDur_MenuLibellesManuelsEtEnvoiVide) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VACANCES");
    env.ecrire(env.dossierProg() + "/envoi/ancienne.jpg", "x");

    ASSERT_TRUE(demarrer());
    start::Depart *d = fenetre();
    EXPECT_EQ(d->Caption(), "CREATION ALBUM PHOTOS");
    EXPECT_EQ(d->E_depart->text(), "D:\\VACANCES\nVersion:1.00\n"
                                   "Pour modifier le numéro de version:\n"
                                   "CREER LA STRUCTURE DE L'ALBUM");
    EXPECT_EQ(d->E_struct->text(),
              "Pour créer un album ou pour changer d'album:\nCREER LA STRUCTURE DE L'ALBUM");
    EXPECT_EQ(d->E_cdrom->text(), "Pour utiliser un Album Photos sur CD/DVD\n"
                                  " -Quitter l'application\n"
                                  " -Mettre en place le CD/DVD Album Photos\n"
                                  " -Relancer l'application");
    EXPECT_EQ(entrees(), EntreesPhoto);
    EXPECT_EQ(d->L_fonction->y(), d->E_struct->y() + d->E_struct->height());
    EXPECT_EQ(d->E_cdrom->y(), d->L_fonction->y() + d->L_fonction->height());
    for (const char *manuel : {"nphoto.rtf", "ntorvnax.rtf"})
        EXPECT_EQ(env.lire(QString("D:\\VACANCES\\") + manuel),
                  env.lire(env.dossierProg() + "/" + manuel));
    EXPECT_TRUE(QDir(env.dossierProg() + "/envoi").isEmpty());
    EXPECT_TRUE(albumcourant.albumstock);
    EXPECT_EQ(albumcourant.lecteur, "D");
    EXPECT_TRUE(d->marqueurlu());
    EXPECT_TRUE(QFile::exists(env.dossierProg() + "/VACANCES.stk"));
    EXPECT_EQ(inivisu.memoire, double(4ull << 30));
}

TEST_F(DepartTest, UniteAmovible_UneEntreeDePlusEtListeDe4500) {
    env.ajouterLecteur('F', "amovible");
    env.ajouterLecteur('G', "fixe");
    creerAlbum("F:", "NOMADE");
    albumConnu("F:", "NOMADE", 38);

    ASSERT_TRUE(demarrer());
    EXPECT_EQ(albumcourant.unitestock, "F:");
    QStringList attendues = EntreesPhoto;
    attendues.insert(13, "TRANSFERER LA SAUVEGARDE");
    EXPECT_EQ(entrees(), attendues);
    EXPECT_EQ(fenetre()->L_fonction->height() * 15, 4500);
    EXPECT_EQ(fenetre()->E_cdrom->y(),
              fenetre()->L_fonction->y() + fenetre()->L_fonction->height());
}

TEST_F(DepartTest, UniteNonEnPlace_TroisMessagesPuisFin) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VACANCES");
    albumConnu("D:", "VACANCES", 38);
    env.demonter('D');
    for (int i = 0; i < 3; ++i)
        dialogues::script().boite("ERREUR DISQUE", "Stockage non en place", vbOK, {},
                                  vbExclamation);
    EXPECT_FALSE(demarrer());
    EXPECT_TRUE(fin::termine());
    EXPECT_EQ(dialogues::script().bips(), 3);
}

TEST_F(DepartTest, UniteMiseEnPlaceApresLePremierMessage_LeDemarrageSAcheve) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VACANCES");
    albumConnu("D:", "VACANCES", 38);
    env.demonter('D');
    dialogues::script().boite("ERREUR DISQUE", "Stockage non en place", vbOK,
                              [this] { env.monter('D'); });
    ASSERT_TRUE(demarrer());
    EXPECT_EQ(albumcourant.unitestock, "D:");
    EXPECT_EQ(albumcourant.nomalbum, "VACANCES");
    EXPECT_EQ(entrees(), EntreesPhoto);
    EXPECT_EQ(fenetre()->etapeArret(), 0);
}

TEST_F(DepartTest, DeuxAlbumsSurDeuxDisques_LAlbumTrouveGardeSesReglages) {
    env.ajouterLecteur('D');
    env.ajouterLecteur('E');
    creerAlbum("D:", "ZEBRE");
    creerAlbum("E:", "ALPHA");
    // The album found is on the lowest drive, and its name sorts last... and first: both
    // orders must give it its own settings.
    albumConnu("D:", "ZEBRE", 50);
    albumConnu("E:", "ALPHA", 90);

    ASSERT_TRUE(demarrer());
    EXPECT_EQ(albumcourant.unitestock, "D:");
    EXPECT_EQ(albumcourant.nomalbum, "ZEBRE");
    EXPECT_EQ(configprog.compression, 50);
    EXPECT_EQ(fenetre()->E_depart->text().section('\n', 0, 0), "D:\\ZEBRE");
    EXPECT_EQ(fenetre()->etapeArret(), 0);
}

TEST_F(DepartTest, DeuxAlbumsSurDeuxDisques_CourantPasLeDernierAlphabetiquement) {
    env.ajouterLecteur('D');
    env.ajouterLecteur('E');
    creerAlbum("D:", "ALPHA");
    creerAlbum("E:", "ZEBRE");
    albumConnu("D:", "ALPHA", 50);
    albumConnu("E:", "ZEBRE", 90);

    ASSERT_TRUE(demarrer());
    EXPECT_EQ(albumcourant.unitestock, "D:");
    EXPECT_EQ(albumcourant.nomalbum, "ALPHA");
    EXPECT_EQ(configprog.compression, 50);
    EXPECT_EQ(fichiers::lireLignes(env.dossierProg() + "/torvanex.ini").value(3), "D");
    EXPECT_EQ(fenetre()->etapeArret(), 0);
}

TEST_F(DepartTest, CopieParAlbumEtManuelManquants_NeRemettentPasLesReglagesParDefaut) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VACANCES");
    albumConnu("D:", "VACANCES", 77);
    // A known album whose program INI copy is gone, and a manual missing.
    env.ecrire(env.dossierProg() + "/PERDU.stk", "PERDU\r\nPERDU.mdb\r\n");
    QFile::remove(env.dossierProg() + "/nphoto.rtf");

    ASSERT_TRUE(demarrer());
    EXPECT_EQ(albumcourant.nomalbum, "VACANCES");
    EXPECT_EQ(configprog.compression, 77);
    EXPECT_EQ(entrees(), EntreesPhoto);
    EXPECT_TRUE(QFile::exists(env.chemin("D:\\VACANCES\\ntorvnax.rtf")));
}

// Known albums that cannot be checked (a letter the drive map no longer has, a program INI
// copy missing) come first in the list: each is kept, and the albums after them are checked
// (a vanished one forgotten), so the start-up reaches its menu.
TEST_F(DepartTest, LettreDisparueEtCopieCrnManquante_AlbumsGardesLesAutresVerifies) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VACANCES");
    albumConnu("D:", "VACANCES", 61);
    const QString prog = env.dossierProg() + "/";
    // AAPARTI lived on F:, an unplugged disk the map no longer lists.
    env.ecrire(prog + "AAPARTI.stk", "AAPARTI\r\nAAPARTI.mdb\r\n");
    env.ecrire(prog + "AAPARTI.crn", texteIni("F:", 38).toLatin1());
    env.ecrire(prog + "AAPARTI.abm", "abm\r\n");
    // ABSANS lost its program INI copy.
    env.ecrire(prog + "ABSANS.stk", "ABSANS\r\nABSANS.mdb\r\n");
    env.ecrire(prog + "ABSANS.abm", "abm\r\n");
    // DISPARU's folder is gone from D:, which still has other folders.
    env.ecrire(prog + "DISPARU.stk", "DISPARU\r\nDISPARU.mdb\r\n");
    env.ecrire(prog + "DISPARU.crn", texteIni("D:", 38).toLatin1());
    env.ecrire(prog + "DISPARU.abm", "abm\r\n");

    ASSERT_TRUE(demarrer());
    EXPECT_EQ(fenetre()->etapeArret(), 0);
    EXPECT_EQ(albumcourant.nomalbum, "VACANCES");
    EXPECT_EQ(configprog.compression, 61);
    EXPECT_EQ(entrees(), EntreesPhoto);
    EXPECT_FALSE(fenetre()->E_struct->text().isEmpty());
    EXPECT_FALSE(fenetre()->E_cdrom->text().isEmpty());
    for (const char *ext : {".stk", ".crn", ".abm"})
        EXPECT_TRUE(QFile::exists(prog + "AAPARTI" + ext)) << ext;
    EXPECT_TRUE(QFile::exists(prog + "ABSANS.stk"));
    EXPECT_FALSE(QFile::exists(prog + "DISPARU.stk"));
}

// A failure the start-up has no handling for stops it; the window still shows its captions
// and its menu, QUITTER included.
TEST_F(DepartTest, ArretSurUnEchecNonPrevu_LaFenetreGardeLegendesEtMenu) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VACANCES");
    albumConnu("D:", "VACANCES", 61);
    // A program INI copy that is a folder cannot be read as a file.
    env.ecrire(env.dossierProg() + "/AAPARTI.stk", "AAPARTI\r\nAAPARTI.mdb\r\n");
    QDir().mkpath(env.dossierProg() + "/AAPARTI.crn/x");

    ASSERT_TRUE(demarrer());
    EXPECT_NE(fenetre()->etapeArret(), 0);
    EXPECT_EQ(entrees().value(entrees().size() - 1), "QUITTER");
    EXPECT_FALSE(fenetre()->E_struct->text().isEmpty());
    EXPECT_FALSE(fenetre()->E_cdrom->text().isEmpty());
    EXPECT_FALSE(cliquer("QUITTER"));
    EXPECT_TRUE(fin::termine());
}

// Killed during a recovery, after the swap: the album's database holds the disc's rows and its
// own wait set aside with their note. The next start puts them back before anything reads the
// album, and says so; a copy set aside without a note (never swapped in) is only deleted.
// The start sweeps the temporary files a write cut short left in the album, and only those:
// the user's copies named `<name>.<ext>.<six letters>` are theirs.
TEST_F(DepartTest, FichiersDeLUtilisateurNommesCommeDesTemporaires_SurviventAuDemarrage) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VACANCES");
    const char *restent[] = {"D:\\VACANCES\\donnees\\DEMP1.MDB.backup",
                             "D:\\VACANCES\\texte\\classe01\\bervik1.rtf.backup",
                             "D:\\VACANCES\\photos\\classe01\\bervik1.jpg.ancien",
                             "D:\\VACANCES\\photos\\classe01\\bervik1.jpg.Xk3aQz"};
    for (const char *chemin : restent)
        env.ecrire(chemin, "copie de l'utilisateur");
    const QString reste = "D:\\VACANCES\\texte\\classe01\\" +
                          fichiers::modeleTemporaire("bervik1.rtf").replace("XXXXXX", "Ab12Cd");
    env.ecrire(reste, "{\\rtf1 coup");

    ASSERT_TRUE(demarrer());
    for (const char *chemin : restent)
        EXPECT_EQ(env.lire(chemin), "copie de l'utilisateur") << chemin;
    EXPECT_FALSE(QFileInfo::exists(env.chemin(reste)));
}

TEST_F(DepartTest, RecuperationInterrompue_LaBaseDeLAlbumRevientAuDemarrage) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VACANCES", 2, 3);
    albumConnu("D:", "VACANCES", 38);
    const QString prog = env.dossierProg() + "/";
    const QString base = "D:\\VACANCES\\donnees\\VACANCES.mdb";
    ASSERT_TRUE(QFile::copy(env.chemin(base), prog + "albumtr.mdb"));
    env.ecrire(prog + "albumtr.txt", (base + "\r\n").toLatin1());
    {
        dao::Database db(base);
        db.Execute("DELETE FROM photos");
        db.Execute("INSERT INTO photos (repertoire, fichier, cdromid) VALUES ('x', 'disque', 1)");
        db.Close();
        dao::fermerTout(base);
    }
    dialogues::script().boite("RECUPERATION INTERROMPUE",
                              "La base de données " + base + " a été rétablie.", vbOK, {},
                              vbExclamation);
    ASSERT_TRUE(demarrer());
    EXPECT_EQ(fenetre()->etapeArret(), 0);
    {
        dao::Database db(base);
        dao::Recordset rs = db.OpenRecordset("SELECT fichier FROM photos ORDER BY fichier");
        QStringList f;
        for (; !rs.Eof(); rs.MoveNext())
            f << rs.Fields("fichier").toString();
        db.Close();
        EXPECT_EQ(f, QStringList({"photo0", "photo1", "photo2"}));
    }
    EXPECT_FALSE(QFile::exists(prog + "albumtr.mdb"));
    EXPECT_FALSE(QFile::exists(prog + "albumtr.txt"));

    // A copy without its note was never swapped in: it goes, silently.
    formes::toutDecharger();
    ASSERT_TRUE(QFile::copy(env.chemin(base), prog + "albumtr.mdb"));
    ASSERT_TRUE(demarrer());
    EXPECT_FALSE(QFile::exists(prog + "albumtr.mdb"));
}

// Drive letters change between two starts: the test rewrites the drive map file itself, each
// letter on the host folder of one of its drives, as the user or the system does.
class LettreChangeeTest : public DepartTest {
protected:
    // The album is used on `unite` and every copy of its settings names that unit.
    void utiliseSur(const QString &unite, const QString &nom) {
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        EXPECT_EQ(albumcourant.unitestock, unite);
        EXPECT_EQ(albumcourant.nomalbum, nom);
        EXPECT_EQ(fenetre()->E_depart->text().section('\n', 0, 0), unite + "\\" + nom);
        const QString lettre = unite.left(1);
        const QString prog = env.dossierProg() + "/";
        for (const QString &copie :
             {prog + "torvanex.ini", prog + nom + ".crn", unite + "\\" + nom + "\\torvanex.crn"})
            EXPECT_EQ(fichiers::lireLignes(copie).value(3), lettre) << copie.toStdString();
        for (const char *ext : {".stk", ".crn", ".abm"})
            EXPECT_TRUE(QFile::exists(prog + nom + ext)) << ext;
        EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
        EXPECT_TRUE(formes::chargee("SAISIE"));
        EXPECT_FALSE(fin::termine());
        formes::decharger("SAISIE");
    }
};

TEST_F(LettreChangeeTest, DisqueFixeSousUneAutreLettre_UtiliseLaOuIlEstTrouve) {
    env.ajouterLecteur('D');
    env.ajouterLecteur('E');
    creerAlbum("D:", "VACANCES");
    albumConnu("D:", "VACANCES", 38);
    ASSERT_TRUE(demarrer());
    utiliseSur("D:", "VACANCES");

    // D: is gone from the map; its disk now answers as E:.
    ecrireCarte({{'C', "fixe", 'C'}, {'E', "fixe", 'D'}});
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        redemarrer();
        utiliseSur("E:", "VACANCES");
    }
}

TEST_F(LettreChangeeTest, CleAmovibleSousUneAutreLettre_UtiliseeLaOuElleEstTrouvee) {
    env.ajouterLecteur('F', "amovible");
    env.ajouterLecteur('G', "amovible");
    creerAlbum("F:", "NOMADE");
    albumConnu("F:", "NOMADE", 38);
    ASSERT_TRUE(demarrer());
    utiliseSur("F:", "NOMADE");

    // Another key mounted first took F:; the album's key is G: now.
    ecrireCarte({{'C', "fixe", 'C'}, {'F', "amovible", 'G'}, {'G', "amovible", 'F'}});
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        redemarrer();
        utiliseSur("G:", "NOMADE");
    }
}

// An album disc burned from D: and copied onto the hard disk E:; D: holds other folders. The
// copy's settings name D:, where the album never was on this computer.
TEST_F(LettreChangeeTest, DisqueAlbumCopieSurDisqueDur_GardeDansLaListeEtUtiliseSurSonDisque) {
    env.ajouterLecteur('D');
    env.ajouterLecteur('E');
    creerAlbum("E:", "FAMILLE");
    QDir().mkpath(env.dossierLecteur('D') + "/Documents");
    const QByteArray marqueur = env.lire("E:\\classbv\\apphotos.txt");
    fichiers::Kill("E:\\classbv\\apphotos.txt");
    fichiers::RmDir("E:\\classbv");
    env.ecrire("E:\\apphotos.txt", marqueur);
    env.ecrire("E:\\FAMILLE\\apphotos.txt", marqueur);
    env.ecrire("E:\\FAMILLE\\torvanex.crn", texteIni("D:", 45).toLatin1());
    env.ecrire("E:\\FAMILLE\\selvaran.abm",
               start::texteinialbum(start::valeursinialbum()).toLatin1());

    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        redemarrer();
        utiliseSur("E:", "FAMILLE");
        EXPECT_EQ(configprog.compression, 45);
    }
    EXPECT_TRUE(QDir(env.dossierLecteur('D') + "/Documents").exists());
}

struct CasEdition {
    Edition edition;
    const char *titre;
    const char *lignestruct;
    int entrees;
    const char *neuvieme;
};

TEST_F(DepartTest, TroisEditions_LegendeEtMenuDeLEdition) {
    const CasEdition cas[] = {
        {Edition::Photo, "CREATION ALBUM PHOTOS", "Pour créer un album ou pour changer d'album:",
         17, "CREER DES COMMENTAIRES TEXTE ET AUDIO"},
        {Edition::CartesPostales, "CREATION ALBUM CARTES POSTALES",
         "Pour créer un album ou pour changer d'album:", 16, "MODIFIER CHAMPS BASE DE DONNEES"},
        {Edition::Mariage, "CREATION ALBUM MARIAGE", "Pour changer d'album:", 15,
         "CREER LE CD/DVD"},
    };
    for (const CasEdition &c : cas) {
        SCOPED_TRACE(c.titre);
        formes::toutDecharger();
        reinitialiserEtat();
        lieredition(c.edition);
        QDir(env.dossierLecteur('C')).removeRecursively();
        env.monter('C');
        creerAlbum("C:", "FETE");
        ASSERT_TRUE(demarrer());
        EXPECT_EQ(fenetre()->etapeArret(), 0);
        EXPECT_EQ(fenetre()->Caption(), c.titre);
        EXPECT_EQ(fenetre()->E_struct->text().section('\n', 0, 0), c.lignestruct);
        EXPECT_EQ(entrees().size(), c.entrees);
        EXPECT_EQ(entrees().value(8), c.neuvieme);
    }
}

} // namespace

// The structure window writes six lines into `E_depart` while the start window is shown beside
// it; the label grows so the album's name stays readable, the rest moves down with it, and the
// menu's four lines give the designed layout back.
TEST_F(DepartTest, EtiquetteAlbumDeSixLignes_LaFenetreSAgranditPuisRevient) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VACANCES");
    ASSERT_TRUE(demarrer());
    start::Depart *d = fenetre();
    d->Show();
    QCoreApplication::processEvents();
    const int hauteurDepart = d->Height();
    const int hauteurEtiquette = d->E_depart->height();
    EXPECT_EQ(hauteurEtiquette * 15, 1095);

    const struct {
        const char *cas;
        std::function<void()> ecrire;
        bool agrandie;
    } cas[] = {
        {"six lignes de la structure",
         [d] {
             d->E_depart->setText("D:\\VACANCES\nVersion:1.01\nPour modifier le numéro de "
                                  "version:\nCREER LA STRUCTURE DE L'ALBUM\nPour changer "
                                  "d'album:\nCREER LA STRUCTURE DE L'ALBUM");
         },
         true},
        {"quatre lignes du menu", [] { start::listefonction(); }, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        c.ecrire();
        QCoreApplication::processEvents();
        EXPECT_GE(d->E_depart->height(), d->E_depart->heightForWidth(d->E_depart->width()));
        EXPECT_EQ(d->E_depart->height() > hauteurEtiquette, c.agrandie);
        EXPECT_EQ(d->E_struct->y(), d->E_depart->height());
        EXPECT_EQ(d->L_fonction->y(), d->E_struct->y() + d->E_struct->height());
        EXPECT_EQ(d->E_cdrom->y(), d->L_fonction->y() + d->L_fonction->height());
        EXPECT_LE(d->E_cdrom->y() + d->E_cdrom->height(), d->height());
        EXPECT_EQ(d->Height() > hauteurDepart, c.agrandie);
    }
}

// Every file of a folder tree with its inode and modification time: a file written again,
// even with the same bytes, through a temporary file and a rename, gets another inode.
namespace {

std::map<QString, std::pair<ino_t, qint64>> etatFichiers(const QString &racine) {
    std::map<QString, std::pair<ino_t, qint64>> etat;
    QDirIterator it(racine, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        struct stat st {};
        ::stat(QFile::encodeName(f).constData(), &st);
        etat[f] = {st.st_ino, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    return etat;
}

} // namespace

TEST_F(DepartTest, DemarrageQuiNeChangeRien_NeReecritAucunFichier) {
    env.ajouterLecteur('D');
    creerAlbum("D:", "VACANCES");
    albumConnu("D:", "VACANCES", 38);
    ecrireIni("D:", "non");
    ASSERT_TRUE(demarrer());
    const auto apresPremier = etatFichiers(env.racine());
    redemarrer();
    EXPECT_EQ(etatFichiers(env.racine()), apresPremier);
}
