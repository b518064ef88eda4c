// The recovery window's source disc and storage unit: discovery, the disc's marker, the
// preparation of the working databases, the album blocks and the refusals.
#include "test_transfert_monde.h"

#include <QProcess>
#include <QStandardPaths>

using namespace album;
using namespace album::test;

namespace {

// Runs the recovery window against simulated drives, from the search for the source disc to the
// copied photos. A test writes a disc and its marker, queues the dialog boxes it expects with
// their answers, and only then shows the window, because preparation runs on Show. It then looks
// at the window's fields, the shared albumtransf and the files on the drives. In the refusal tests
// the photos row "ANCIENNE" is the witness: as long as it is read back, the album's own database
// is still in place.
class Disque_ : public TransfertTest {};

// Marie is a person of the disc but appears in no photo, so the list of people cannot be drawn
// from the photos alone. ImageIso adds a photo of her.
Disque disqueSimple() {
    Disque d;
    d.personnes = {{"Jean"}, {"Marie"}};
    d.photos = {{"CLASS001", "p1", "Jean"}};
    d.fichiers = {"PHOTOS\\CLASS001\\p1.jpg"};
    return d;
}

// Drive maps: (letter, type, root marker, marker folder) and what identunite finds.
struct CasDecouverte {
    const char *cas;
    QList<std::tuple<char, const char *, bool, bool>> lecteurs;
    const char *unitecd;
    // D: is the unit the fixture already provides, so it is the answer whenever a row adds no
    // better storage drive.
    const char *unitetr;
};

// The source must be a ready cdrom with the marker in its root, the storage a fixed drive with the
// marker folder; each negative row breaks one of these conditions. Among several candidates the
// highest letter wins: G: over E:, F: over D:.
const CasDecouverte TableDecouverte[] = {
    {"cdrom E et unité D", {{'E', "cdrom", true, false}}, "E:", "D:"},
    {"deux cdrom: la plus haute lettre",
     {{'E', "cdrom", true, false}, {'G', "cdrom", true, false}},
     "G:",
     "D:"},
    {"deux unités: la plus haute lettre", {{'F', "fixe", false, true}}, "", "F:"},
    {"cdrom sans marqueur", {{'E', "cdrom", false, false}}, "", "D:"},
    {"marqueur de racine sur un disque fixe", {{'F', "fixe", true, false}}, "", "D:"},
    {"dossier marqueur sur un cdrom", {{'E', "cdrom", false, true}}, "", "D:"},
    {"cdrom non prêt", {{'E', "cdrom", true, false}, {'H', "cdrom", true, false}}, "E:", "D:"},
    {"cdrom en J", {{'J', "cdrom", true, false}}, "J:", "D:"},
};

TEST_F(Disque_, Decouverte_TableDesLecteurs) {
    for (const CasDecouverte &c : TableDecouverte) {
        SCOPED_TRACE(c.cas);
        for (const auto &[lettre, type, racine, dossier] : c.lecteurs) {
            env.ajouterLecteur(QChar(lettre), type);
            if (racine)
                env.ecrire(QString(QChar(lettre)) + ":\\apphotos.txt", "X\r\n");
            if (dossier)
                env.ecrire(QString(QChar(lettre)) + ":\\classbv\\apphotos.txt", "X\r\n");
        }
        // H: is unmounted after its marker is written, so not being ready is the only reason left
        // for E: to win over a higher letter.
        if (QString(c.cas) == "cdrom non prêt")
            env.demonter('H');
        structure::Transfert t;
        t.identunite();
        EXPECT_EQ(albumtransf.unitecd, c.unitecd);
        EXPECT_EQ(t.unitetr, c.unitetr);
        for (const auto &l : c.lecteurs) {
            const QChar lettre(std::get<0>(l));
            // Every row shares one environment, so its drives must be emptied and withdrawn or
            // they would count in the next row. Mounting comes first because H: may have been left
            // unmounted.
            env.monter(lettre);
            QDir(env.dossierLecteur(lettre)).removeRecursively();
            env.retirerLecteur(lettre);
        }
    }
}

struct CasDate {
    const char *date;
    bool accepte;
};

// The limit is inclusive: 01/01/2002 gets as far as the "Continuer ?" question, the day before is
// refused outright. Both rows end with the window closed and no tempalb.mdb, so the working copy
// has not begun at either point, although datecd is already filled in.
TEST_F(Disque_, DateDuDisque_AvantEtDepuis2002) {
    for (const CasDate &c : {CasDate{"31/12/2001", false}, CasDate{"01/01/2002", true}}) {
        SCOPED_TRACE(c.date);
        Disque d = disqueSimple();
        d.date = c.date;
        insererDisque(d);
        structure::Transfert *t = charger();
        if (c.accepte)
            script().boite("ATTENTION", "Continuer ?", vbNo);
        else
            script().boite("CDROM SOURCE TROP ANCIEN",
                           QString("Version du ") + c.date +
                               "\rUtiliser un CDRom source plus récent que 01/01/2002",
                           vbOK, {}, vbExclamation);
        t->Show();
        EXPECT_TRUE(t->estDechargee()); // No, like the refusal, closes the window
        EXPECT_EQ(albumtransf.datecd, c.date);
        EXPECT_EQ(valeurs(baseAlbum(), "SELECT fichier FROM photos"), QStringList{"ANCIENNE"});
        EXPECT_FALSE(QFile::exists(prog("tempalb.mdb")));
        formes::toutDecharger();
    }
}

// A usable marker has five lines: album name, database file, version, title and date. The samples
// lack the date, are empty, use ".." as the album name, put a path in the database name, or give a
// date that cannot be read. They all get the same message.
TEST_F(Disque_, MarqueurIncompletOuNomDangereux_RefusSansPlantage) {
    const QList<QByteArray> marqueurs = {"FAMILLE\r\nFAMILLE.MDB\r\n1.01\r\nTITRE\r\n", "",
                                         "..\r\nFAMILLE.MDB\r\n1.01\r\nT\r\n05/03/2014\r\n",
                                         "FAMILLE\r\n..\\..\\x.mdb\r\n1.01\r\nT\r\n05/03/2014\r\n",
                                         "FAMILLE\r\nFAMILLE.MDB\r\n1.01\r\nT\r\npas une date\r\n"};
    env.ajouterLecteur('E', "cdrom");
    for (const QByteArray &m : marqueurs) {
        SCOPED_TRACE(m.toStdString());
        env.ecrire("E:\\apphotos.txt", m);
        structure::Transfert *t = charger();
        script().boite("ERREUR DISQUE", "du CDRom source est illisible", vbOK);
        t->Show();
        EXPECT_TRUE(t->estDechargee());
        EXPECT_EQ(valeurs(baseAlbum(), "SELECT fichier FROM photos"), QStringList{"ANCIENNE"});
        formes::toutDecharger();
    }
}

TEST_F(Disque_, SansDisque_SansStockage_OuAutreUnite_ErreurDisque) {
    {
        structure::Transfert *t = charger();
        script().boite("ERREUR DISQUE", "Le CDRom source n'a été trouvé dans aucune unité", vbOK);
        t->Show();
        EXPECT_TRUE(t->estDechargee());
        formes::toutDecharger();
    }
    // From here on the disc is in its drive, so the refusals that follow can only come from the
    // storage side.
    insererDisque(disqueSimple());
    {
        env.ajouterLecteur('F');
        creerAlbum('F'); // the unit found last (F:) is now the current album's unit...
        albumcourant.unitestock = "D:"; // ...but the album in use is the one on D:
        structure::Transfert *t = charger();
        script().boite("ERREUR DISQUE", "n'est pas l'unité de l'album courant D:", vbOK);
        t->Show();
        EXPECT_TRUE(t->estDechargee());
        EXPECT_EQ(
            valeurs(env.chemin("F:\\FAMILLE\\donnees\\FAMILLE.MDB"), "SELECT fichier FROM photos"),
            QStringList{"ANCIENNE"});
        formes::toutDecharger();
    }
    // F: and D: both hold an album, so both have to go before no storage unit can be found.
    env.retirerLecteur('F');
    env.retirerLecteur('D');
    {
        structure::Transfert *t = charger();
        script().boite("ERREUR DISQUE", "Le stockage n'a été trouvé dans aucune unité", vbOK);
        t->Show();
        EXPECT_TRUE(t->estDechargee());
    }
}

TEST_F(Disque_, Preparation_CopieDeTravailListeEtBoutons) {
    insererDisque(disqueSimple());
    // Taken before the window opens, since preparation itself is what must leave C: alone.
    const QStringList avantC = arbre(env.dossierLecteur('C'));
    structure::Transfert *t = ouvrir();

    EXPECT_TRUE(t->recupinit);
    EXPECT_EQ(t->Caption(), "RECUPERATION ALBUM PHOTOS");
    EXPECT_EQ(albumtransf.unitecd, "E:");
    EXPECT_EQ(t->unitetr, "D:");
    EXPECT_EQ(albumtransf.nomalbumtr, "FAMILLE");
    EXPECT_EQ(albumtransf.versiontr, "2.01");
    EXPECT_EQ(albumtransf.titrecd, "LA FAMILLE");
    EXPECT_EQ(t->E_cdrom->text(), "CDRom E:\\FAMILLE");
    EXPECT_EQ(t->E_idstock->text(), "Stockage D:\\FAMILLE");
    EXPECT_EQ(listePersonnes(t), (QStringList{"Jean", "Marie"}));
    EXPECT_TRUE(t->L_person->isVisible());
    EXPECT_TRUE(t->B_sup->isEnabled());
    EXPECT_TRUE(t->B_person->isEnabled());
    EXPECT_FALSE(t->B_annul->isEnabled());
    EXPECT_FALSE(t->B_recup->isEnabled());
    // The disc's database stands in the album's place; the album's own is kept aside.
    EXPECT_TRUE(QFile::exists(prog("tempalb.mdb")));
    EXPECT_TRUE(QFile::exists(prog("albumtr.mdb")));
    // The same path gave "ANCIENNE" before; reading "p1" there shows that the disc's database has
    // taken its place.
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT fichier FROM photos"), QStringList{"p1"});
    EXPECT_EQ(arbre(env.dossierLecteur('C')), avantC); // backup off: C: untouched
    // A second activation does not prepare again.
    t->Hide();
    t->Show();
    // Zero means that each queued box was really shown; a box that never came up would remain
    // counted.
    EXPECT_EQ(dialogues::script().attentesRestantes(), 0);
}

// A disc whose database is damaged (a page overwritten): told before any use, the window
// closes, the album's own database stays where it was.
TEST_F(Disque_, BaseDuDisqueEndommagee_DiteEtAlbumIntact) {
    insererDisque(disqueSimple());
    const QString base = env.dossierLecteur('E') + "/FAMILLE/donnees/FAMILLE.MDB";
    {
        QFile f(base);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The overwritten bytes start at 4096, so the beginning of the file stays whole and the
        // damage lies further in. The size check makes sure that the write changes existing
        // content and does not extend the file.
        ASSERT_GE(f.size(), 3 * 4096);
        f.seek(4096);
        f.write(QByteArray(64, '\xA5'));
    }
    const QStringList avantD = arbre(env.dossierLecteur('D'));
    structure::Transfert *t = charger();
    script().boite("ATTENTION", "vont être effacées", vbYes);
    script().boite("ERREUR DISQUE", "La base de données du CDRom source est endommagée", vbOK);
    t->Show();
    EXPECT_FALSE(formes::chargee(QStringLiteral("Transfert")));
    // arbre gives relative paths, so this proves that no file was added, moved or removed on D:;
    // it does not compare contents.
    EXPECT_EQ(arbre(env.dossierLecteur('D')), avantD);
    EXPECT_EQ(dialogues::script().attentesRestantes(), 0);
}

TEST_F(Disque_, BlocsAlbum_CentresChacunSurSaLigneLaPlusLongue) {
    // A fixed 100 units a character replaces real font metrics, so the expected positions do not
    // depend on the machine's fonts.
    auto mesure = [](const QString &t) { return int(t.size()) * 100; };
    const structure::BlocAlbum court = structure::blocAlbum("A", "1.01", "05/03/2014", mesure);
    const structure::BlocAlbum long_ =
        structure::blocAlbum("UN TITRE BIEN PLUS LONG QUE L'AUTRE", "1.01", "05/03/2014", mesure);
    EXPECT_EQ(court.lignes, (QStringList{"ALBUM PHOTOS", "DE A", "Version 1.01 du 05/03/2014"}));
    // "Version 1.01 du 05/03/2014" has 26 characters, so 2600 units, and the margin is (4290 -
    // 2600) / 2 = 845.
    EXPECT_EQ(court.gauche, (4290 - 2600) / 2); // the version line is the widest
    // 3 + 35 characters make 3800 units, now wider than the version line, and the margin falls to
    // 245.
    EXPECT_EQ(long_.gauche, (4290 - 3800) / 2); // "DE " and the title
}

TEST_F(Disque_, Preparation_BlocsDessinesDepuisLesDeuxMarqueurs) {
    insererDisque(disqueSimple());
    structure::Transfert *t = ouvrir();
    EXPECT_EQ(t->blocCdrom().lignes.at(1), "DE LA FAMILLE");
    EXPECT_EQ(t->blocStock().lignes.at(1), "DE NOTRE FAMILLE");
    EXPECT_EQ(t->blocStock().lignes.at(2), "Version 2.01 du 01/02/2014");
    // Real text widths apply here, so only the sign is checked: the widest line must not start
    // left of the frame.
    EXPECT_GE(t->blocCdrom().gauche, 0);
}

// A real disc image, made with xorriso and read back into the drive's folder.
TEST_F(Disque_, ImageIso_RecuperationDepuisUnDisqueReel) {
    const QString xorriso = QStandardPaths::findExecutable("xorriso");
    if (xorriso.isEmpty())
        GTEST_SKIP() << "xorriso absent";
    Disque d = disqueSimple();
    d.photos << LignePhoto{"CLASS002", "p2", "Marie"};
    d.fichiers << "MINIATUR\\CLASS001\\p1.jpg"
               << "PHOTOS\\CLASS002\\p2.jpg";
    const QString source = env.racine() + "/source";
    ecrireDisque(d, source);
    const QString iso = env.racine() + "/album.iso";
    QProcess p;
    // The source folder is mapped onto the image's root, so the marker lands where the search for
    // a cdrom looks for it.
    p.start(xorriso, {"-outdev", iso, "-joliet", "on", "-map", source, "/"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The drive must exist before the extraction, which writes straight into its folder.
    env.ajouterLecteur('E', "cdrom");
    p.start(xorriso, {"-osirrox", "on", "-indev", iso, "-extract", "/", env.dossierLecteur('E')});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    structure::Transfert *t = ouvrir();
    recuperer(t);
    EXPECT_EQ(t->E_prog->text(), "Transfert terminé:2 photos transférées");
    EXPECT_EQ(arbre(env.dossierLecteur('D') + "/FAMILLE/photos"),
              (QStringList{"CLASS001/p1.jpg", "CLASS002/p2.jpg"}));
    // Each file made for the disc contains its own path, so this shows that the right file arrived
    // and not just the right name.
    EXPECT_EQ(env.lire("D:\\FAMILLE\\photos\\CLASS002\\p2.jpg"), "PHOTOS/CLASS002/p2.jpg");
    // The album's copy has to be writable whatever rights the file had on the disc.
    EXPECT_TRUE(QFileInfo(env.chemin("D:\\FAMILLE\\photos\\CLASS002\\p2.jpg")).isWritable());
}

} // namespace
