// The recovery's files: what arrives on the storage unit (and on C: with the backup on), what
// is removed, names from the disc that would lead elsewhere, failures counted, and the
// progress shown during a large copy.
#include "test_transfert_monde.h"

using namespace album;
using namespace album::test;

namespace {

class Fichiers : public TransfertTest {};

// Jean has a WAV voice and an identity picture, Marie an MP3 voice, Paul nothing, Luc is dropped
// by the tests. p1 has every comment (WAV audio), p2 an MP3 comment and no text, p3 nothing but
// its photo, p4 is missing on the disc, lucp shows only Luc.
Disque complet() {
    Disque d;
    d.personnes = {{"Jean", "/", "/", "/", "/", "idjean", "vjean"},
                   {"Marie", "/", "/", "/", "/", "/", "vmarie"},
                   {"Paul"},
                   {"Luc", "/", "/", "/", "/", "idluc", "vluc"}};
    d.photos = {{"CLASS001", "p1", "Jean"},
                {"CLASS001", "p2", "Marie"},
                {"CLASS002", "p3", "Paul,Luc"},
                {"CLASS002", "p4", "Jean"},
                {"CLASS003", "lucp", "Luc"}};
    d.fichiers = {"PHOTOS\\CLASS001\\p1.jpg",
                  "MINIATUR\\CLASS001\\p1.jpg",
                  "TEXTE\\CLASS001\\p1.rtf",
                  "AUDIO\\CLASS001\\p1.wav",
                  "PHOTOS\\CLASS001\\p2.jpg",
                  "MINIATUR\\CLASS001\\p2.jpg",
                  "AUDIO\\CLASS001\\p2.mp3",
                  "PHOTOS\\CLASS002\\p3.jpg",
                  "MINIATUR\\CLASS002\\p3.jpg",
                  "PHOTOS\\CLASS003\\lucp.jpg",
                  "VOIX\\vjean.wav",
                  "VOIX\\vmarie.mp3",
                  "VOIX\\vluc.wav",
                  "IDENTITE\\idjean.jpg",
                  "IDENTITE\\idluc.jpg",
                  "ACCUEIL\\bienvenue.jpg"};
    return d;
}

const QStringList Attendus = {
    "audio/CLASS001/p1.wav",    "audio/CLASS001/p2.mp3",    "identite/idjean.jpg",
    "miniatur/CLASS001/p1.jpg", "miniatur/CLASS001/p2.jpg", "miniatur/CLASS002/p3.jpg",
    "photos/CLASS001/p1.jpg",   "photos/CLASS001/p2.jpg",   "photos/CLASS002/p3.jpg",
    "photos/horsclasseur.jpg",  "texte/CLASS001/p1.rtf",    "voix/vjean.wav",
    "voix/vmarie.mp3",
};

// What the album holds before the recovery: an old binder, welcome photos, old voices, a file
// outside any binder, a sub-folder of the voices.
void albumExistant(Environnement &env, QChar unite) {
    const QString u = QString(unite) + ":\\FAMILLE\\";
    for (const char *f : {"photos\\VIEUXCLA\\ancienne.jpg", "miniatur\\VIEUXCLA\\ancienne.jpg",
                          "photos\\horsclasseur.jpg", "accueil\\accueil1.jpg", "voix\\ancien.wav",
                          "identite\\ancien.jpg", "voix\\garde\\dedans.wav"})
        env.ecrire(u + f, "ancien");
}

QStringList sansDonnees(QStringList l) {
    l.removeIf(
        [](const QString &f) { return f.startsWith("donnees/") || f.startsWith("voix/garde/"); });
    return l;
}

TEST_F(Fichiers, Recuperation_FichiersArrivesClasseursRetiresCIntact) {
    insererDisque(complet());
    albumExistant(env, 'D');
    const QStringList avantC = arbre(env.dossierLecteur('C'));
    structure::Transfert *t = ouvrir();
    recuperer(t, {"Luc"});

    const QString album = env.dossierLecteur('D') + "/FAMILLE";
    EXPECT_EQ(sansDonnees(arbre(album)), Attendus);
    EXPECT_TRUE(QFile::exists(album + "/voix/garde/dedans.wav")); // sub-folders stay
    EXPECT_FALSE(QDir(album + "/photos/VIEUXCLA").exists());      // binder without rows
    EXPECT_FALSE(QDir(album + "/photos/CLASS003").exists());      // only Luc's photo
    EXPECT_TRUE(QDir(album + "/texte/CLASS002").exists());        // binders of every kind
    EXPECT_TRUE(QDir(album + "/audio/CLASS002").exists());
    EXPECT_EQ(env.lire("D:\\FAMILLE\\voix\\vmarie.mp3"), "VOIX/vmarie.mp3");
    EXPECT_EQ(env.lire("D:\\FAMILLE\\texte\\CLASS001\\p1.rtf"), "TEXTE/CLASS001/p1.rtf");
    EXPECT_TRUE(QFileInfo(album + "/photos/CLASS001/p1.jpg").isWritable());
    // p4 is missing on the disc: its row stays, no file, no complaint.
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT fichier FROM photos ORDER BY fichier"),
              (QStringList{"p1", "p2", "p3", "p4"}));
    EXPECT_EQ(t->nbechecs, 0);
    EXPECT_EQ(t->nbrefuses, 0);
    EXPECT_EQ(t->E_prog->text(), "Transfert terminé:4 photos transférées");
    EXPECT_EQ(arbre(env.dossierLecteur('C')), avantC);
}

TEST_F(Fichiers, AvecSauvegarde_LeMemeSurC) {
    insererDisque(complet());
    albumExistant(env, 'D');
    creerAlbum('C');
    albumExistant(env, 'C');
    albumcourant.unitestock = "D:";
    configprog.sauvegarde = "oui";
    configprog.sauvc = true;
    structure::Transfert *t = ouvrir();
    recuperer(t, {"Luc"});

    EXPECT_EQ(sansDonnees(arbre(env.dossierLecteur('C') + "/FAMILLE")), Attendus);
    EXPECT_EQ(valeurs(env.chemin("C:\\FAMILLE\\donnees\\FAMILLE.MDB"),
                      "SELECT fichier FROM photos ORDER BY fichier"),
              (QStringList{"p1", "p2", "p3", "p4"}));
    EXPECT_TRUE(t->recupfaite);
}

TEST_F(Fichiers, NomsDangereuxDuDisque_RienHorsDeLAlbumEtSignales) {
    Disque d = complet();
    d.photos << LignePhoto{"..\\x", "evade", "Jean"} << LignePhoto{"CLASS001", "a\\b", "Jean"}
             << LignePhoto{"..", "p9", "Marie"} << LignePhoto{"CLASS001", "../../../y", "Marie"};
    d.personnes << Personne{"Ève", "/", "/", "/", "/", "..\\..\\id", "../../v"};
    d.fichiers << "x\\evade.jpg"
               << "PHOTOS\\CLASS001\\a\\b.jpg";
    insererDisque(d);
    albumExistant(env, 'D');
    const QStringList avant = arbre(env.racine());
    structure::Transfert *t = ouvrir();
    recuperer(t, {"Luc"}, "TRANSFERT INCOMPLET", "6 nom(s) lu(s) sur le CDRom source");

    EXPECT_EQ(t->nbrefuses, 6); // four rows, a voice and an identity picture
    EXPECT_EQ(sansDonnees(arbre(env.dossierLecteur('D') + "/FAMILLE")), Attendus);
    // Outside the album folder only the program folder's and the database's files changed.
    QStringList apres = arbre(env.racine());
    for (QStringList *l : {const_cast<QStringList *>(&avant), &apres})
        l->removeIf([](const QString &f) {
            return f.startsWith("lecteur-d/FAMILLE/") || f.startsWith("prog/") ||
                   f == "disque.mdb" || f.startsWith("maison/");
        });
    EXPECT_EQ(apres, avant);
    EXPECT_EQ(t->E_prog->text(), "Transfert terminé:4 photos transférées");
}

// "." read from the disc as a binder or a file name is refused like "..".
TEST_F(Fichiers, NomPointDuDisque_RefuseCommePointPoint) {
    Disque d = complet();
    d.photos << LignePhoto{".", "p9", "Marie"} << LignePhoto{"CLASS001", ".", "Marie"};
    insererDisque(d);
    albumExistant(env, 'D');
    structure::Transfert *t = ouvrir();
    recuperer(t, {"Luc"}, "TRANSFERT INCOMPLET", "2 nom(s) lu(s) sur le CDRom source");
    EXPECT_EQ(t->nbrefuses, 2);
    EXPECT_EQ(t->nbechecs, 0);
    EXPECT_EQ(sansDonnees(arbre(env.dossierLecteur('D') + "/FAMILLE")), Attendus);
}

TEST_F(Fichiers, EchecDeCopie_CompteEtSignale) {
    insererDisque(complet());
    // A folder where Jean's identity picture should go: the copy cannot replace it.
    QDir().mkpath(env.dossierLecteur('D') + "/FAMILLE/identite/idjean.jpg");
    structure::Transfert *t = ouvrir();
    recuperer(t, {"Luc"}, "TRANSFERT INCOMPLET", "1 fichier(s) ou répertoire(s) n'ont pas pu être");
    EXPECT_EQ(t->nbechecs, 1);
    EXPECT_TRUE(t->recupfaite);
    EXPECT_EQ(t->E_prog->text(), "Transfert terminé:4 photos transférées");
}

TEST_F(Fichiers, DossierRetireALaMain_RecreeAvecSesClasseurs) {
    insererDisque(complet());
    QDir(env.dossierLecteur('D') + "/FAMILLE/audio").removeRecursively();
    structure::Transfert *t = ouvrir();
    recuperer(t, {"Luc"});
    EXPECT_TRUE(QFile::exists(env.dossierLecteur('D') + "/FAMILLE/AUDIO/CLASS001/p1.wav"));
}

TEST_F(Fichiers, TablePhotosVide_RienACopier) {
    Disque d = complet();
    d.photos.clear();
    insererDisque(d);
    structure::Transfert *t = ouvrir();
    recuperer(t);
    EXPECT_EQ(t->nbtransf, 0);
    EXPECT_EQ(t->E_prog->text(), "Transfert terminé:0 photos transférées");
    EXPECT_TRUE(QDir(env.dossierLecteur('D') + "/FAMILLE/photos")
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// A disc of `n` photos of Jean, `parClasseur` a binder, each with its photo file; the photo
// `inconnue` shows someone the disc does not know (it is not brought back).
Disque disqueDePhotos(int n, int parClasseur, int inconnue = -1) {
    Disque d;
    d.personnes = {{"Jean"}};
    for (int i = 0; i < n; ++i) {
        const QString b = QString("CLASS%1").arg(i / parClasseur + 1, 3, 10, QChar('0'));
        const QString f = QString("ph%1").arg(i, 3, 10, QChar('0'));
        d.photos << LignePhoto{b, f, i == inconnue ? "Personne" : "Jean"};
        d.fichiers << "PHOTOS\\" + b + "\\" + f + ".jpg";
    }
    return d;
}

// The recovery never lets the loop run: its label and bar are followed through the hook.
TEST_F(Fichiers, Progression_DeuxCentsPhotos) {
    insererDisque(disqueDePhotos(200, 50, 7));
    structure::Transfert *t = ouvrir();
    QStringList textes;
    QList<std::pair<int, int>> barre;
    t->suiviProgression = [&](const QString &texte, int valeur, int maximum) {
        if (textes.isEmpty() || textes.last() != texte)
            textes << texte;
        barre << std::pair{valeur, maximum};
    };
    recuperer(t);

    EXPECT_EQ(t->nbtransf, 199);
    EXPECT_TRUE(textes.contains("Copie des fichiers voix et identité"));
    EXPECT_TRUE(textes.contains("Création de la table photos:200 lignes à traiter"));
    EXPECT_TRUE(
        textes.contains("Création de la table photos:10/200 lignes traitées,9 lignes créées"));
    EXPECT_TRUE(
        textes.contains("Création de la table photos:200/200 lignes traitées,199 lignes créées"));
    EXPECT_TRUE(textes.contains("Création répertoires de D:\\PHOTOS"));
    EXPECT_TRUE(
        textes.contains("Transfert dans les répertoires CLASS001     0/199 photos transférées"));
    EXPECT_TRUE(
        textes.contains("Transfert dans les répertoires CLASS004     198/199 photos transférées"));
    EXPECT_EQ(textes.last(), "Transfert terminé:199 photos transférées");
    EXPECT_GT(textes.size(), 220);
    // The bar runs 0..200 over the table, 0..4 per binder folder, 0..199 over the copies.
    EXPECT_TRUE(barre.contains(std::pair{200, 200}));
    EXPECT_TRUE(barre.contains(std::pair{4, 4}));
    EXPECT_TRUE(barre.contains(std::pair{199, 199}));
    int montees = 0;
    for (int i = 1; i < barre.size(); ++i)
        montees += barre[i].first == barre[i - 1].first + 1;
    EXPECT_GE(montees, 200 + 199);
    EXPECT_FALSE(t->P_recup->isVisible());
    EXPECT_EQ(t->P_recup->value(), 0);
}

// Painting the progress is as costly as a copy: each new step is painted as it starts, its
// counts not at every photo.
TEST_F(Fichiers, Progression_NouvelleEtapePeinteLesComptesPasTous) {
    insererDisque(disqueDePhotos(400, 100));
    structure::Transfert *t = ouvrir();
    QStringList peintures;
    t->suiviPeinture = [&](const QString &texte) { peintures << texte; };
    recuperer(t);

    EXPECT_EQ(t->nbtransf, 400);
    for (const char *etape :
         {"Copie des fichiers voix et identité", "Création de la table photos:400 lignes à traiter",
          "Création répertoires de D:\\PHOTOS",
          "Transfert dans les répertoires CLASS001     0/400 photos transférées"})
        EXPECT_TRUE(peintures.contains(QString::fromUtf8(etape))) << etape;
    // 400 photos copied and 400 rows made: far fewer paintings than counts shown.
    EXPECT_LT(peintures.size(), 400) << peintures.join("|").toStdString();
    EXPECT_GT(peintures.size(), 0);
}

} // namespace
