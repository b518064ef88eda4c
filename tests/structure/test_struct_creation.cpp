// Album creation: the folder tree, the database from the template, the marker and the copies,
// the backup on C:, and the refusals that keep the previous album's marker.
#include "struct_essai.h"

#include <QTest>

using namespace album;
using namespace album::test;

namespace {

class Creation : public StructTest {};

const QStringList DossiersAlbum = {"accueil",  "audio",  "donnees", "identite",
                                   "miniatur", "photos", "texte",   "voix"};

TEST_F(Creation, FamilleSurD_ArbreBaseMarqueurEtCopies) {
    creer("Famille", 'D');

    EXPECT_EQ(dossiers("D:\\Famille"), DossiersAlbum);
    for (const QString &d : DossiersAlbum)
        if (d != "donnees") {
            EXPECT_TRUE(dossiers("D:\\Famille\\" + d).isEmpty()) << d.toStdString();
        }
    EXPECT_EQ(fichiersDe("D:\\Famille"), (QStringList{"apphotos.txt", "nphoto.rtf", "photo.rtf",
                                                      "selvaran.abm", "torvanex.crn"}));
    EXPECT_EQ(fichiersDe("D:\\Famille\\donnees"), QStringList{"Famille.MDB"});
    const QString base = env.chemin("D:\\Famille\\donnees\\Famille.MDB");
    EXPECT_EQ(lignes(base, "photos"), 0);
    EXPECT_EQ(lignes(base, "personnages"), 0);
    EXPECT_GT(lignes(base, "dimensions"), 0); // the template's other tables stay

    // Bare CR between the lines, CR LF at the end.
    EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"), marqueurAttendu("Famille"));
    EXPECT_EQ(env.lire("D:\\Famille\\apphotos.txt"), marqueurAttendu("Famille"));
    EXPECT_EQ(env.lire(prog("Famille.stk")), marqueurAttendu("Famille"));
    EXPECT_EQ(env.lire(prog("Famille.crn")), env.lire(prog("torvanex.ini")));
    EXPECT_EQ(env.lire(prog("Famille.abm")), env.lire(prog("selvaran.ini")));
    EXPECT_EQ(env.lire(prog("torvanex.ini")).split('\n').at(3), QByteArray("D\r"));
    EXPECT_FALSE(existe("C:\\Famille"));

    EXPECT_EQ(albumcourant.unitestock, "D:");
    EXPECT_EQ(albumcourant.nombd, "Famille.MDB");
    EXPECT_EQ(fenetre->E_donnees->text(), "Famille.MDB");
    EXPECT_EQ(albumcourant.numversion, "1.01");
    EXPECT_TRUE(fenetre->albumcree);
    EXPECT_FALSE(fenetre->B_app->isEnabled());
    EXPECT_FALSE(fenetre->T_nomapp->isEnabled());
    EXPECT_TRUE(fenetre->B_okrep->isEnabled());
    EXPECT_EQ(fenetre->L_app->currentItem()->text(), "famille");
}

TEST_F(Creation, AvecSauvegarde_ArbreRepeteSurC) {
    creer("Famille", 'D', true);

    EXPECT_EQ(dossiers("C:\\Famille"), DossiersAlbum);
    EXPECT_EQ(fichiersDe("C:\\Famille"), fichiersDe("D:\\Famille"));
    EXPECT_EQ(lignes(env.chemin("C:\\Famille\\donnees\\Famille.MDB"), "photos"), 0);
    EXPECT_EQ(env.lire("C:\\Famille\\apphotos.txt"), marqueurAttendu("Famille"));
    EXPECT_FALSE(existe("C:\\classbv")); // the backup keeps only the album folder's copy
    EXPECT_EQ(configprog.sauvegarde, "oui");
    EXPECT_TRUE(configprog.sauvc);
}

TEST_F(Creation, UniteC_DecocheEtInterditLaSauvegarde) {
    configprog.sauvegarde = "oui";
    nouvelAlbum("Famille", 'D');
    fenetre->A_stockage->setValue('C');
    fenetre->A_stockage->setValue('D'); // D: the backup is offered as configured
    EXPECT_TRUE(fenetre->C_sauv->isEnabled());
    EXPECT_TRUE(fenetre->C_sauv->isChecked());
    fenetre->A_stockage->setValue('C');
    EXPECT_EQ(fenetre->E_stock->text(), "C:");
    EXPECT_FALSE(fenetre->C_sauv->isChecked());
    EXPECT_FALSE(fenetre->C_sauv->isEnabled());
    EXPECT_EQ(fenetre->codestock, "67");
}

// Each refusal comes before any file changes: the album created first keeps its marker.
struct Refus {
    const char *cas;
    const char *nom;
    QChar unite;
    const char *titre;
    const char *extrait;
};
// ctest lists a case by its name, not by its bytes.
void PrintTo(const Refus &c, std::ostream *os) {
    *os << c.cas;
}

class Refusals : public StructTest, public ::testing::WithParamInterface<Refus> {};

TEST_P(Refusals, LeMarqueurPrecedentReste) {
    const Refus r = GetParam();
    env.ajouterLecteur('E', "amovible");
    env.ajouterLecteur('F');
    env.ecrire("F:\\FAMILLE\\x.txt", "x");
    creer("Ancien", 'D');
    const QByteArray avant = env.lire("D:\\classbv\\apphotos.txt");

    nouvelAlbum(r.nom, r.unite);
    if (std::string(r.cas) == "DateIllisible") {
        fenetre->T_date->setText("le cinq mars");
        script().boite("NOM DE L'ALBUM", {}, vbYes);
    }
    if (std::string(r.cas) == "ModeleAbsent") {
        ASSERT_TRUE(QFile::remove(prog("donnees/toto.mdb")));
    }
    script().boite(r.titre, r.extrait, vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));

    EXPECT_EQ(memesLignes(marqueur()), memesLignes(avant));
    EXPECT_EQ(dossiers("D:"), (QStringList{"Ancien", "classbv"}));
    EXPECT_FALSE(existe("E:\\classbv"));
    EXPECT_EQ(albumcourant.nomalbum, "Ancien");
    EXPECT_EQ(albumcourant.unitestock, "D:");
}

INSTANTIATE_TEST_SUITE_P(
    Creation, Refusals,
    ::testing::Values(
        Refus{"NomSurUnAutreDisque", "famille", 'D', "NOM D'ALBUM NON VALABLE",
              "est déjà utilisé: F:\\FAMILLE"},
        Refus{"NomDejaSurLUnite", "ANCIEN", 'D', "NOM D'ALBUM NON VALABLE", "Changer le nom"},
        Refus{"NomInterdit", "xxxxxxxx", 'D', "NOM D'ALBUM NON VALABLE",
              "Donner un nom autre que xxxxxxxx"},
        Refus{"NomColle", "Fa/mille", 'D', "NOM D'ALBUM NON VALABLE", "Seules les lettres"},
        // The photo program stores albums on C: to K:.
        Refus{"NomVide", "", 'D', "UNITE DE STOCKAGE NON DEFINIE",
              "Une unité de stockage doit être définie entre C et K.\r"},
        Refus{"UniteAmovible", "Famille", 'E', "UNITE DE STOCKAGE NON VALABLE",
              "L'unité E: n'est pas un disque dur fixe"},
        Refus{"DateIllisible", "Dupont", 'D', "ERREUR FORMAT DATE", "jj/mm/aaaa"},
        Refus{"ModeleAbsent", "Dupont", 'D', "DEFAUT D'INSTALLATION", "toto.mdb n'a pas été"},
        Refus{"NomColleTropLong", "Abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijk",
              'D', "NOM D'ALBUM NON VALABLE", "ne peut dépasser 60 lettres"}),
    [](const auto &info) { return std::string(info.param.cas); });

TEST_F(Creation, NonALaQuestionDuNom_RienNeChange) {
    creer("Ancien", 'D');
    const QByteArray avant = env.lire("D:\\classbv\\apphotos.txt");
    nouvelAlbum("Famille", 'D');
    script().boite("NOM DE L'ALBUM", {}, vbNo);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));
    EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"), avant);
    EXPECT_FALSE(existe("D:\\Famille"));
    EXPECT_EQ(albumcourant.nomalbum, "Ancien");
}

// A marker that cannot be written stops the creation with a message: no album is made
// without its marker, and the previous album's marker is back.
TEST_F(Creation, MarqueurImpossible_PasDAlbumEtAncienMarqueurRemis) {
    creer("Ancien", 'C');
    const QByteArray avant = env.lire("C:\\classbv\\apphotos.txt");
    env.ecrire("D:\\classbv", "un fichier, pas un dossier");
    nouvelAlbum("Famille", 'D');
    script().boite("NOM DE L'ALBUM", {}, vbYes);
    script().boite("ERREUR MESSAGE D'ACCUEIL", "n'a pas pu être écrit sur D:", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));
    EXPECT_FALSE(existe("D:\\Famille"));
    EXPECT_EQ(memesLignes(marqueur("C:")), memesLignes(avant));
    EXPECT_EQ(albumcourant.nomalbum, "Ancien");
    EXPECT_TRUE(fenetre->erreuraccueil);
}

// A failure while the album is made on its unit (here a template without rows): the
// markers are those of before the creation again.
TEST_F(Creation, ModeleVide_PasDUniteEtMarqueursRemis) {
    creer("Ancien", 'D');
    const QByteArray avant = env.lire("D:\\classbv\\apphotos.txt");
    {
        dao::Database db(prog("donnees/toto.mdb"));
        db.Execute("DELETE FROM photos");
    }
    dao::fermerTout(prog("donnees/toto.mdb"));
    nouvelAlbum("Famille", 'D');
    script().boite("NOM DE L'ALBUM", {}, vbYes);
    script().boite("PAS D'UNITE DE STOCKAGE", "n'a pas été trouvée en D:", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));
    EXPECT_EQ(memesLignes(marqueur()), memesLignes(avant));
    EXPECT_EQ(albumcourant.nomalbum, "Ancien");
    // The unit is there: the cause is told too; what the creation made is gone.
    EXPECT_EQ(boite("PAS D'UNITE DE STOCKAGE").split('\r').size(), 2);
    EXPECT_FALSE(existe("D:\\Famille"));
    EXPECT_FALSE(existe(prog("Famille.stk")));
}

// The backup unit gone while the album is made: the message names C:, the album folder made
// on the storage unit and the program folder's copies go, and the same name is created once
// C: is back.
TEST_F(Creation, SauvegardeDisparue_NommeCRienNeResteEtLeNomSeRecree) {
    creer("Ancien", 'D');
    const QByteArray avant = env.lire("D:\\classbv\\apphotos.txt");
    const QByteArray crnAncien = env.lire(prog("Ancien.crn"));
    env.demonter('C');
    nouvelAlbum("Famille", 'D', true);
    script().boite("NOM DE L'ALBUM", {}, vbYes);
    script().boite("PAS D'UNITE DE STOCKAGE", {}, vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));
    EXPECT_EQ(boite("PAS D'UNITE DE STOCKAGE"), "L'unité de stockage n'a pas été trouvée en C:");
    EXPECT_FALSE(existe("D:\\Famille"));
    for (const char *ext : {".stk", ".crn", ".abm"})
        EXPECT_FALSE(existe(prog(QStringLiteral("Famille") + ext))) << ext;
    EXPECT_EQ(memesLignes(marqueur()), memesLignes(avant));
    EXPECT_EQ(env.lire(prog("Ancien.crn")), crnAncien);
    EXPECT_EQ(albumcourant.nomalbum, "Ancien");
    EXPECT_EQ(fenetre->L_app->count(), 2);

    env.monter('C');
    creer("Famille", 'D', true);
    EXPECT_TRUE(existe("C:\\Famille\\donnees\\Famille.MDB"));
    EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"), marqueurAttendu("Famille"));
}

// The previous album lies on C: too: its choice after the failure finds nothing, and the album
// context is still the previous album's, not the half-made one's.
TEST_F(Creation, AncienSurCDisparuAussi_ContexteRemis) {
    creer("Ancien", 'C');
    fenetre->T_titre->setText("LES ANCIENS");
    fenetre->T_date->setText("01/01/2001");
    fenetre->messageaccueil();
    env.demonter('C');
    nouvelAlbum("Famille", 'D', true);
    script().boite("NOM DE L'ALBUM", {}, vbYes);
    script().boite("PAS D'UNITE DE STOCKAGE", "n'a pas été trouvée en C:", vbOK);
    script().boite("UNITE DE STOCKAGE NON TROUVEE", "L'album ancien", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));
    EXPECT_FALSE(existe("D:\\Famille"));
    EXPECT_FALSE(existe("D:\\classbv"));
    EXPECT_EQ(albumcourant.unitestock, "C:");
    EXPECT_EQ(albumcourant.nomalbum, "Ancien");
    EXPECT_EQ(albumcourant.titrealbum, "LES ANCIENS");
    EXPECT_EQ(albumcourant.datealbum, "01/01/2001");
}

// This edition keeps albums on fixed drives only: the storage bar stops at the last fixed
// drive (a removable unit before it is refused, table above). No other edition hides its
// register's button.
TEST_F(Creation, BarreDeStockage_JusquAuDernierFixe) {
    env.retirerLecteur('D');
    env.ajouterLecteur('D', "amovible");
    travail.derlecteur = 0;
    fenetre->listeapp();
    fenetre->selectionnerApp(0);
    EXPECT_EQ(fenetre->A_stockage->maximum(), 'C');
    EXPECT_FALSE(fenetre->B_person->isHidden());
    env.ajouterLecteur('E');
    travail.derlecteur = 0;
    fenetre->selectionnerApp(0);
    EXPECT_EQ(fenetre->A_stockage->maximum(), 'E');
}

// The longest name the album disc keeps whole makes an album like any other.
TEST_F(Creation, NomDeSoixanteLettres_AlbumCree) {
    const QString nom = QString(59, 'a') + "Z";
    creer(nom, 'D');
    EXPECT_TRUE(existe("D:\\" + nom + "\\donnees\\" + nom + ".MDB"));
}

// The name box refuses the letter that would pass the length, as typed; a letter typed over
// a selection replaces it.
TEST_F(Creation, NomTropLongRefuseALaFrappe) {
    nouvelAlbum(QString(), 'D');
    QLineEdit *champ = fenetre->T_nomapp;
    ASSERT_TRUE(gestionnaire([&] { QTest::keyClicks(champ, QString(60, 'b')); }));
    EXPECT_EQ(champ->text(), QString(60, 'b'));
    script().boite("ERREUR TEXTE", "Le nom de l'album ne peut dépasser 60 lettres.", vbOK);
    ASSERT_TRUE(gestionnaire([&] { QTest::keyClick(champ, Qt::Key_C); }));
    EXPECT_EQ(champ->text(), QString(60, 'b'));
    champ->setSelection(0, 1);
    ASSERT_TRUE(gestionnaire([&] { QTest::keyClick(champ, Qt::Key_C); }));
    EXPECT_EQ(champ->text(), "c" + QString(59, 'b'));
    EXPECT_EQ(fenetre->E_donnees->text(), "c" + QString(59, 'b') + ".MDB");
    EXPECT_EQ(script().boites().size(), 1u);
}

TEST_F(Creation, NouvelAlbumSurLaMemeUnite_RemplaceLeMarqueur) {
    creer("Ancien", 'D');
    creer("Famille", 'D');
    EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"), marqueurAttendu("Famille"));
    EXPECT_EQ(env.lire(prog("Ancien.stk")), marqueurAttendu("Ancien"));
    EXPECT_EQ(fenetre->L_app->count(), 3);
}

} // namespace

namespace {

// Every control named with its system name sits inside its parent and inside the window.
TEST_F(Creation, ControlesNommesEtPlacesDansLaFenetre) {
    const QStringList noms = {
        "L_app",      "T_nomapp",     "E_donnees", "B_app",          "A_stockage", "E_stock",
        "C_sauv",     "T_titre",      "T_version", "T_date",         "B_accueil",  "O_ajout",
        "O_supp",     "T_repertoire", "B_okrep",   "L_repertoire",   "B_doc",      "B_taille",
        "B_supstock", "B_addemo",     "B_person",  "B_finstructure", "E_taille"};
    for (const QString &nom : noms) {
        QWidget *c = fenetre->findChild<QWidget *>(nom);
        ASSERT_NE(c, nullptr) << nom.toStdString();
        EXPECT_EQ(c->accessibleDescription(), nom);
        const QRect dans = QRect(c->mapTo(fenetre.get(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(fenetre->rect().contains(dans)) << nom.toStdString();
        EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry())) << nom.toStdString();
    }
    EXPECT_EQ(fenetre->Caption(), "CREATION STRUCTURE");
}

} // namespace
