// The wedding structure window: its album tree and creation steps, the refusals that keep the
// previous album whole, its welcome message (title, place, wedding date, album date, version 1
// to 99) and its version box.
#include "mariage_essai.h"

#include "shared/authenticite.h"
#include "start/configfich.h"

#include <QTest>

using namespace album;
using namespace album::test;

namespace {

class StructMariageTest : public MondeMariage {
protected:
    void SetUp() override {
        MondeMariage::SetUp();
        ouvrir();
    }
    QByteArray marqueurAttendu(const QString &nom, const QString &version = "1",
                               const QString &date = "05/03/2014",
                               const QString &titre = "Lulu et Jojo Tartempion",
                               const QString &datemar = "05/03/2014",
                               const QString &lieu = "Paris") const {
        return (QStringList{nom, nom + ".MDB", version, date, titre, datemar, lieu,
                            authenticite::ligne()}
                    .join("\r\n") +
                "\r\n")
            .toLatin1();
    }
};

const QStringList DossiersAlbum = {"accueil", "audio", "donnees", "miniatur",
                                   "photos",  "texte", "video"};

TEST_F(StructMariageTest, NocesSurDAvecSauvegarde_ArbreBaseMarqueurEtCopies) {
    // Whatever rows the template holds, the new album's photos start empty.
    {
        dao::Database db(prog("donnees/mariage.mdb"));
        db.Execute("INSERT INTO photos (repertoire, fichier) VALUES ('mariag01', 'modele')");
    }
    dao::fermerTout(prog("donnees/mariage.mdb"));
    creer("Noces", 'D', true);

    for (const QString unite : {"D:", "C:"}) {
        SCOPED_TRACE(unite.toStdString());
        const QString album = unite + "\\Noces";
        EXPECT_EQ(dossiers(album), DossiersAlbum);
        for (const QString rep : {"photos", "miniatur", "texte", "audio"})
            EXPECT_EQ(dossiers(album + "\\" + rep), (QStringList{"mariag01", "mariag02"}));
        EXPECT_TRUE(dossiers(album + "\\video").isEmpty());
        EXPECT_EQ(fichiersDe(album), (QStringList{"mariage.gpa", "mariage.rtf", "mariage.txt",
                                                  "nmariage.rtf", "torviqua.gpc"}));
        EXPECT_EQ(fichiersDe(album + "\\donnees"), QStringList{"Noces.MDB"});
        EXPECT_EQ(lignesPhotos(env.chemin(album + "\\donnees\\Noces.MDB")), 0);
        EXPECT_EQ(env.lire(album + "\\mariage.txt"), marqueurAttendu("Noces"));
    }
    EXPECT_FALSE(existe("C:\\classbq")); // the backup keeps only the album folder's copy
    EXPECT_EQ(marqueur(), marqueurAttendu("Noces"));
    EXPECT_EQ(env.lire(prog("torviqua.ini")),
              "Fichier de configuration Saisie Mariage\r\n\r\n[Stockage]\r\nD\r\n\r\n"
              "[Sauvegarde]\r\noui\r\n\r\n[Gamma]\r\n180\r\n\r\n[Compression]\r\n2\r\n\r\n");
    const QStringList ini = fichiers::lireLignes(prog("mariage.ini"));
    EXPECT_EQ(ini.value(3), "180");
    EXPECT_EQ(ini.value(6), "photo");
    EXPECT_EQ(ini.value(9), "cdrom");
    EXPECT_EQ(ini.value(12), "0");
    EXPECT_EQ(env.lire(prog("Noces.gtk")), marqueurAttendu("Noces"));
    EXPECT_EQ(env.lire(prog("Noces.gpc")), env.lire(prog("torviqua.ini")));
    EXPECT_EQ(env.lire(prog("Noces.gpa")), env.lire(prog("mariage.ini")));
    EXPECT_EQ(script().titres(), (QStringList{"NOM DE L'ALBUM", "UNITE DE STOCKAGE DEFINIE",
                                              "CREATION DES CLASSEURS"}));

    EXPECT_EQ(albumcourant.unitestock, "D:");
    EXPECT_EQ(albumcourant.numversion, "1");
    EXPECT_EQ(albumcourant.lieumariage, "Paris");
    EXPECT_EQ(configprog.compression, 2);
    EXPECT_TRUE(configprog.sauvc);
    EXPECT_TRUE(albumcourant.albumstock);
    EXPECT_TRUE(fenetre->albumcree);
    EXPECT_FALSE(fenetre->B_app->isEnabled());
    EXPECT_TRUE(fenetre->B_accueil->isEnabled());
    EXPECT_TRUE(fenetre->B_okrep->isEnabled());
    EXPECT_EQ(fenetre->L_repertoire->count(), 2);
    EXPECT_EQ(fenetre->L_app->currentItem()->text(), "noces");
}

// Albums of this edition go on the usual USB key: a removable unit past the last fixed drive
// is offered by the storage bar and the album is made there. After the two sample binders,
// the closing box does not ask for binders the album already has.
TEST_F(StructMariageTest, CleUsbApresLeDernierFixe_AlbumCreeDessus) {
    env.retirerLecteur('D');
    env.ajouterLecteur('D', "amovible");
    travail.derlecteur = 0;
    fenetre->listeapp();
    fenetre->selectionnerApp(0);
    EXPECT_EQ(fenetre->A_stockage->maximum(), 'D');
    EXPECT_EQ(fenetre->E_stock->text(), "C:"); // the last fixed drive is offered first
    creer("Noces", 'D');
    EXPECT_EQ(albumcourant.unitestock, "D:");
    EXPECT_TRUE(existe("D:\\Noces\\donnees\\Noces.MDB"));
    const QString fin = boite("CREATION DES CLASSEURS");
    EXPECT_FALSE(fin.contains("Un minimum de 2 classeurs")) << fin.toStdString();
    EXPECT_TRUE(fin.contains("mariag01 et mariag02")) << fin.toStdString();
}

TEST_F(StructMariageTest, AlbumSurC_SansMiroir) {
    configprog.sauvegarde = "oui";
    creer("Noces", 'C', true); // ticked by the program: the creation itself drops it on C:
    EXPECT_TRUE(existe("C:\\Noces\\donnees\\Noces.MDB"));
    EXPECT_FALSE(existe("D:\\Noces"));
    EXPECT_EQ(configprog.sauvegarde, "non");
    EXPECT_EQ(fichiers::lireLignes(prog("torviqua.ini")).value(6), "non");
}

TEST_F(StructMariageTest, NouvelAlbum_ValeursParDefaut) {
    fenetre->listeapp();
    fenetre->selectionnerApp(0);
    EXPECT_EQ(fenetre->T_nomapp->text(), "xxxxxxxx");
    EXPECT_EQ(fenetre->E_donnees->text(), "xxxxxxxx.MDB");
    EXPECT_EQ(fenetre->T_titre->text(), "Lulu et Jojo Tartempion");
    EXPECT_EQ(fenetre->T_version->text(), "1");
    EXPECT_EQ(fenetre->T_datmar->text(), "05/03/2014");
    EXPECT_EQ(fenetre->T_date->text(), "05/03/2014");
    EXPECT_EQ(fenetre->T_lieumar->text(), "Paris");
    EXPECT_EQ(fenetre->E_stock->text(), "D:"); // the highest fixed drive
    EXPECT_FALSE(fenetre->B_accueil->isEnabled());
    EXPECT_FALSE(fenetre->B_addemo->isVisibleTo(fenetre.get()));
    EXPECT_FALSE(fenetre->B_person->isVisibleTo(fenetre.get()));
    EXPECT_EQ(fenetre->E_bienvenue->text(), "ALBUM DE MARIAGE");
}

// Each refusal leaves the previous album's marker byte for byte, its context, and no folder.
struct Refus {
    const char *cas;
    const char *nom;
    QChar unite;
    const char *titre;
    const char *extrait;
};
void PrintTo(const Refus &c, std::ostream *os) {
    *os << c.cas;
}

class Refusals : public StructMariageTest, public ::testing::WithParamInterface<Refus> {};

TEST_P(Refusals, LAlbumPrecedentResteEntier) {
    const Refus r = GetParam();
    const std::string cas = r.cas;
    env.ajouterLecteur('F');
    env.ecrire("F:\\mariage\\x.txt", "x");
    creer("Ancien", 'D');
    const QByteArray avant = marqueur();
    const AlbumCourant contexte = albumcourant;

    if (cas == "UniteI") {
        env.ajouterLecteur('I');
        travail.derlecteur = 0; // the drives are looked at again, I: offered on the bar
    }
    nouvelAlbum(r.nom, r.unite);
    if (cas == "DateImpossible") {
        fenetre->T_date->setText("31/02/2010");
        script().boite("NOM DE L'ALBUM", {}, vbYes);
    } else if (cas == "NonALaQuestion") {
        script().boite("NOM DE L'ALBUM", {}, vbNo);
    } else if (cas == "CopieSurC") {
        env.ecrire("C:\\Noces1\\donnees\\Noces1.MDB", "x");
    } else if (cas == "ModeleAbsent") {
        ASSERT_TRUE(QFile::remove(prog("donnees/mariage.mdb")));
    }
    if (*r.titre)
        script().boite(r.titre, r.extrait, vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));

    EXPECT_EQ(marqueur(), avant);
    EXPECT_EQ(dossiers("D:"), (QStringList{"Ancien", "classbq"}));
    EXPECT_FALSE(existe("C:\\Noces"));
    if (cas == "UniteI") {
        EXPECT_FALSE(existe("I:\\classbq"));
    }
    EXPECT_EQ(albumcourant.nomalbum, contexte.nomalbum);
    EXPECT_EQ(albumcourant.unitestock, contexte.unitestock);
    EXPECT_EQ(albumcourant.nombd, contexte.nombd);
    EXPECT_EQ(albumcourant.numversion, "1");
}

INSTANTIATE_TEST_SUITE_P(
    Creation, Refusals,
    ::testing::Values(
        Refus{"UniteI", "Noces", 'I', "UNITE DE STOCKAGE NON DEFINIE", "entre C et H."},
        Refus{"NomInterdit", "xxxxxxxx", 'D', "NOM D'ALBUM NON VALABLE",
              "Donner un nom autre que xxxxxxxx"},
        Refus{"NomSurUnAutreDisque", "MARIAGE", 'D', "NOM D'ALBUM NON VALABLE",
              "est déjà utilisé: F:\\mariage"},
        Refus{"DateImpossible", "Noces", 'D', "ERREUR FORMAT DATE", "jj/mm/aaaa"},
        Refus{"NonALaQuestion", "Noces", 'D', "", ""},
        Refus{"CopieSurC", "Noces", 'D', "NOM D'ALBUM NON VALABLE", "C:\\Noces1 contient un album"},
        Refus{"ModeleAbsent", "Noces", 'D', "DEFAUT D'INSTALLATION", "mariage.mdb n'a pas été"}),
    [](const auto &info) { return std::string(info.param.cas); });

// A name met on another drive is refused with the stop icon.
TEST_F(StructMariageTest, NomDejaUtilise_IconeStop) {
    env.ecrire("C:\\NOCES\\x.txt", "x");
    nouvelAlbum("Noces", 'D');
    script().boite("NOM D'ALBUM NON VALABLE", "C:\\NOCES", vbOK, {}, vbCritical);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));
}

// --- Welcome message ------------------------------------------------------------------------

class AccueilMariage : public StructMariageTest {
protected:
    void SetUp() override {
        StructMariageTest::SetUp();
        creer("Noces", 'D');
        dialogues::script().reinitialiser();
    }
    QString ligne(int i) const { return QString::fromLatin1(marqueur()).split("\r\n").value(i); }
    void version(const QString &v) {
        fenetre->T_version->setText(v);
        fenetre->messageaccueil();
    }
};

TEST_F(AccueilMariage, VersionHorsBornes_RefuseeEtRemise) {
    for (const char *v : {"0", "100", "", "1a"}) {
        SCOPED_TRACE(v);
        script().boite("ERREUR FORMAT VERSION", "La version doit être 1à 99", vbOK);
        version(v);
        EXPECT_TRUE(fenetre->erreuraccueil);
        EXPECT_EQ(fenetre->T_version->text(), "1");
        EXPECT_EQ(ligne(2), "1");
    }
    for (const char *v : {"1", "99"}) {
        version(v);
        EXPECT_FALSE(fenetre->erreuraccueil) << v;
        EXPECT_EQ(ligne(2), v);
    }
}

TEST_F(AccueilMariage, VersionZeroSept_GardeeCommeTapee) {
    version("07");
    EXPECT_FALSE(fenetre->erreuraccueil);
    EXPECT_EQ(ligne(2), "07");
    EXPECT_FLOAT_EQ(albumcourant.valversion, 7.0f);
}

TEST_F(AccueilMariage, VersionInferieure_Refusee) {
    version("3");
    script().boite("NUMERO DE VERSION", "ne peut inférieur au numéro actuel", vbOK);
    version("2");
    EXPECT_TRUE(fenetre->erreuraccueil);
    EXPECT_EQ(fenetre->T_version->text(), "3");
    EXPECT_EQ(ligne(2), "3");
    version("3");
    EXPECT_FALSE(fenetre->erreuraccueil);
    version("4");
    EXPECT_EQ(ligne(2), "4");
}

TEST_F(AccueilMariage, Dates_AlbumEnJjMmAaaaMariageCommeTapee) {
    fenetre->T_date->setText("1/2/2010");
    fenetre->T_datmar->setText("12 juin 2010");
    fenetre->T_lieumar->setText("Lyon");
    fenetre->T_titre->setText("Anne et Paul");
    fenetre->B_accueil_Click();
    EXPECT_EQ(marqueur(),
              marqueurAttendu("Noces", "1", "01/02/2010", "Anne et Paul", "12 juin 2010", "Lyon"));
    EXPECT_EQ(env.lire("D:\\Noces\\mariage.txt"), marqueur());
    EXPECT_EQ(albumcourant.datemariage, "12 juin 2010");

    fenetre->T_date->setText("31/02/2010");
    script().boite("ERREUR FORMAT DATE", "Le format de la date doit être:jj/mm/aaaa", vbOK);
    fenetre->messageaccueil();
    EXPECT_TRUE(fenetre->erreuraccueil);
    EXPECT_EQ(ligne(3), "01/02/2010");
}

// A text exactly as wide as its box passes; one pixel wider is refused.
TEST_F(AccueilMariage, TextesALaLargeurDeLeurBoite) {
    const struct {
        QLineEdit *boite;
        const char *titre;
        const char *texte;
        int ligne;
    } cas[] = {{fenetre->T_titre, "TITRE TROP LONG", "Titre trop long", 4},
               {fenetre->T_lieumar, "LIEU TROP LONG", "Lieu trop long", 6},
               {fenetre->T_datmar, "DATE TROP LONGUE", "Date trop longue", 5}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.titre);
        const QString texte = "MONTMORENCY";
        c.boite->setText(texte);
        c.boite->resize(fenetre->fontMetrics().horizontalAdvance(texte), c.boite->height());
        fenetre->messageaccueil();
        EXPECT_FALSE(fenetre->erreuraccueil);
        EXPECT_EQ(ligne(c.ligne), texte);
        c.boite->setText(texte + "i");
        script().boite(c.titre, c.texte, vbOK);
        fenetre->messageaccueil();
        EXPECT_TRUE(fenetre->erreuraccueil);
        EXPECT_EQ(ligne(c.ligne), texte);
        c.boite->setText(texte);
    }
}

// The version box lets digits only through, typed as the user types them.
TEST_F(AccueilMariage, BoiteVersion_ChiffresSeuls) {
    QLineEdit *v = fenetre->T_version;
    fenetre->B_accueil->setEnabled(true);
    v->setText("1");
    v->setCursorPosition(1);
    const size_t boites = script().boites().size();
    for (const Qt::Key touche : {Qt::Key_A, Qt::Key_Period}) {
        script().boite("ERREUR TEXTE", "Seuls chiffres sont acceptés", vbOK);
        ASSERT_TRUE(gestionnaire([&] { QTest::keyClick(v, touche); }));
        EXPECT_EQ(v->text(), "1");
    }
    ASSERT_TRUE(gestionnaire([&] { QTest::keyClick(v, Qt::Key_2); }));
    EXPECT_EQ(v->text(), "12");
    // The editing keys are no characters: BackSpace takes the last digit out, with no box.
    ASSERT_TRUE(gestionnaire([&] { QTest::keyClick(v, Qt::Key_Backspace); }));
    EXPECT_EQ(v->text(), "1");
    EXPECT_EQ(script().boites().size(), boites + 2);
}

// The place and the wedding date go into the marker too: what it cannot hold is taken out.
TEST_F(AccueilMariage, LieuHorsCodePage_RetireALaFrappe) {
    fenetre->T_lieumar->clear();
    script().boite("ERREUR TEXTE", "non accepté dans le lieu: Ł", vbOK);
    for (const QChar c : QStringLiteral("Łódź"))
        if (c != QChar(0x17A)) // "ź" too, but one box is enough here
            QTest::sendKeyEvent(QTest::Click, fenetre->T_lieumar, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    EXPECT_EQ(fenetre->T_lieumar->text(), QStringLiteral("ód"));
}

// Choosing an album shows its wedding date and place with the rest of its welcome message.
TEST_F(AccueilMariage, ChoixDUnAlbum_MontreSesDateEtLieu) {
    fenetre->T_datmar->setText("12 juin 2010");
    fenetre->T_lieumar->setText("Lyon");
    fenetre->B_accueil_Click();
    // A new album on another unit deletes this album's marker there: its copy in the program
    // folder, which the choice puts back, holds the message just recorded.
    creer("Autre", 'C');
    EXPECT_EQ(fenetre->T_lieumar->text(), "Paris");
    fenetre->selectionnerApp(fenetre->indexApp("Noces"));
    EXPECT_EQ(albumcourant.nomalbum, "Noces");
    EXPECT_EQ(fenetre->T_datmar->text(), "12 juin 2010");
    EXPECT_EQ(fenetre->T_lieumar->text(), "Lyon");
    EXPECT_EQ(fenetre->T_version->text(), "1");
}

} // namespace
