// The persons kept and the rebuilt records: deleting and undoing, the relation lists, the
// photo rows kept, and the album's own database put back when the window is left.
#include "test_transfert_monde.h"

#include <QMap>

using namespace album;
using namespace album::test;

namespace {

class Personnes : public TransfertTest {};

// A register of five; Paul and Luc are the ones the tests drop.
Disque famille() {
    Disque d;
    d.personnes = {
        {"Jean", "/", "Marie", "Paul,Luc", "/"}, {"Marie", "/", "Jean", "Paul", "/"},
        {"Paul", "Jean,Marie", "/", "/", "Luc"}, {"Luc", "Jean", "/", "/", "Paul,jean,Luc"},
        {"Zoé", "Jean,Zoé", "/", "/", "/"},
    };
    d.photos = {
        {"CLASS001", "deux", "Jean,Paul"},
        {"CLASS001", "paul", "Paul"},
        {"CLASS001", "aucun", "Aucun personnage répertorié"},
        {"CLASS002", "casse", "JEAN"},
        {"CLASS002", "trois", "Luc,Zoé,Marie"},
        {"CLASS002", "vieux", "Marie", 1.02},
    };
    return d;
}

TEST_F(Personnes, TroisSupprimesPuisAnnuler_IlsReviennent) {
    insererDisque(famille());
    structure::Transfert *t = ouvrir();
    for (int i = 0; i < t->L_person->count(); ++i)
        t->L_person->item(i)->setSelected(
            QStringList{"Jean", "Luc", "Zoé"}.contains(t->L_person->item(i)->text()));
    t->L_person_Click();
    t->B_sup_Click();

    EXPECT_EQ(listePersonnes(t), (QStringList{"Marie", "Paul"}));
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT personnage FROM personnages ORDER BY personnage"),
              (QStringList{"Marie", "Paul"}));
    EXPECT_FALSE(t->B_sup->isEnabled());
    EXPECT_TRUE(t->B_annul->isEnabled());
    EXPECT_TRUE(t->B_recup->isEnabled());
    EXPECT_TRUE(t->B_person->isEnabled());

    t->B_annul_Click();
    EXPECT_EQ(listePersonnes(t), (QStringList{"Jean", "Luc", "Marie", "Paul", "Zoé"}));
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT count(*) FROM personnages"), QStringList{"5"});
    EXPECT_TRUE(t->B_sup->isEnabled());
    EXPECT_FALSE(t->B_annul->isEnabled());
    EXPECT_FALSE(t->B_person->isEnabled());
    EXPECT_TRUE(t->B_recup->isEnabled()); // keeps its state
}

TEST_F(Personnes, SupprimerSansSelection_PermetLaRecuperation) {
    insererDisque(famille());
    structure::Transfert *t = ouvrir();
    t->B_sup_Click();
    EXPECT_EQ(listePersonnes(t).size(), 5);
    EXPECT_TRUE(t->B_recup->isEnabled());
}

TEST_F(Personnes, QuitterSansRecuperation_LaBaseDeLAlbumRevient) {
    insererDisque(famille());
    structure::Transfert *t = ouvrir();
    t->L_person->item(0)->setSelected(true);
    t->B_sup_Click();
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT count(*) FROM photos"), QStringList{"6"});
    t->B_fin_Click();

    EXPECT_TRUE(t->estDechargee());
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT fichier FROM photos"), QStringList{"ANCIENNE"});
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT personnage FROM personnages"), QStringList{"Ancien"});
    EXPECT_FALSE(QFile::exists(prog("tempalb.mdb")));
    EXPECT_FALSE(QFile::exists(prog("albumtr.mdb")));
}

// The program killed after the swap leaves the disc's database in the album's place and the
// album's own one set aside: opening the window again puts it back first, never overwriting
// it, and leaving gives the album its own rows.
TEST_F(Personnes, TueApresLEchange_LaFenetreRouverteRendLaBaseDeLAlbum) {
    insererDisque(famille());
    structure::Transfert *t = ouvrir();
    ASSERT_TRUE(QFile::exists(prog("albumtr.mdb")));
    ASSERT_TRUE(QFile::exists(prog("albumtr.txt")));
    // What a kill leaves on disk, taken before the window cleans up.
    const QString base = baseAlbum();
    QMap<QString, QByteArray> disque;
    for (const QString &f : {prog("albumtr.mdb"), prog("albumtr.txt"), base}) {
        QFile in(f);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        disque[f] = in.readAll();
    }
    t->B_fin_Click();
    for (auto it = disque.cbegin(); it != disque.cend(); ++it)
        env.ecrire(it.key(), it.value());
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT count(*) FROM photos"), QStringList{"6"});

    t = ouvrir();
    t->B_fin_Click();
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT fichier FROM photos"), QStringList{"ANCIENNE"});
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT personnage FROM personnages"), QStringList{"Ancien"});
    EXPECT_FALSE(QFile::exists(prog("albumtr.mdb")));
    EXPECT_FALSE(QFile::exists(prog("albumtr.txt")));
}

TEST_F(Personnes, FermetureParLaCase_LaBaseDeLAlbumRevient) {
    insererDisque(famille());
    structure::Transfert *t = ouvrir();
    t->close();
    EXPECT_FALSE(t->recupinit);
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT fichier FROM photos"), QStringList{"ANCIENNE"});
}

TEST_F(Personnes, BoutonsPersonnagesEtDoc) {
    insererDisque(famille());
    structure::Transfert *t = ouvrir();
    t->B_person_Click();
    EXPECT_TRUE(liaisons.persontransf);
    t->B_doc_Click();
    EXPECT_EQ(liaisons.rubrique, "recup");
}

TEST_F(Personnes, Recuperation_RelationsEtPhotosDesPersonnesGardees) {
    insererDisque(famille());
    structure::Transfert *t = ouvrir();
    recuperer(t, {"Paul", "Luc"});
    ASSERT_TRUE(t->recupfaite);

    // name|parents|conjoints|enfants|fratrie
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT personnage, parents, conjoints, enfants, fratrie "
                                   "FROM personnages ORDER BY personnage"),
              (QStringList{
                  "Jean|/|Marie|/|/", // both children dropped
                  "Marie|/|Jean|/|/", // "/" stays "/"
                  "Zoé|Jean|/|/|/",   // its own name leaves its lists
              }));
    // fichier|personnages|cdromid: only rows naming a kept person, naming only kept persons,
    // with the current album's version.
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT fichier, personnages, cdromid FROM photos ORDER BY "
                                   "fichier"),
              (QStringList{"deux|Jean|2.01", "trois|Zoé,Marie|2.01", "vieux|Marie|2.01"}));
    EXPECT_EQ(t->nbtransf, 3);
    EXPECT_EQ(t->E_prog->text(), "Transfert terminé:3 photos transférées");
    EXPECT_FALSE(QFile::exists(prog("tempalb.mdb")));
    EXPECT_FALSE(QFile::exists(prog("albumtr.mdb")));
    EXPECT_FALSE(QFile::exists(env.chemin("D:\\FAMILLE\\donnees") + "/tempbd.mdb"));
    EXPECT_FALSE(t->B_recup->isEnabled());
    EXPECT_TRUE(t->B_fin->isEnabled());
    EXPECT_TRUE(t->B_doc->isEnabled());

    // Leaving after the recovery keeps the rebuilt database.
    t->B_fin_Click();
    EXPECT_TRUE(t->estDechargee());
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT count(*) FROM photos"), QStringList{"3"});
}

struct CasExtract {
    const char *cas;
    const char *liste;
    const char *soi;
    const char *attendu;
};

TEST_F(Personnes, Extract_TableDesListes) {
    const QSet<QString> gardes{"Jean", "Marie", "Zoé", " Luc"};
    const CasExtract table[] = {
        {"aucune relation", "/", "Paul", ""},
        {"garde dans l'ordre", "Marie,Jean", "Paul", "Marie,Jean,"},
        {"retiré", "Paul,Marie", "Jean", "Marie,"},
        {"soi-même", "Jean,Zoé", "Zoé", "Jean,"},
        {"autre casse", "JEAN,marie", "Paul", ""},
        {"espaces comptent", "Luc, Luc", "Paul", " Luc,"},
        {"vide", "", "Paul", ""},
        {"virgules doublées", "Jean,,Marie", "Paul", "Jean,Marie,"},
    };
    for (const CasExtract &c : table) {
        SCOPED_TRACE(c.cas);
        QString r;
        structure::Transfert::extract(c.liste, gardes, c.soi, r);
        EXPECT_EQ(r, c.attendu);
    }
}

// The compaction fails after the album's files were replaced: no "Transfert terminé", and the
// album's own database, which described files now gone, does not come back over the rebuilt
// one; the album stays marked incomplete until a recovery ends.
TEST_F(Personnes, EchecDuCompactage_PasDeTransfertTermine_LAncienneBaseNeRevientPas) {
    insererDisque(famille());
    structure::Transfert *t = ouvrir();
    dao::essai::avantRenommage([] { throw Erreur(TypeErreur::PermissionRefusee, "essai"); });
    recuperer(t, {"Paul"}, "ERREUR TRANSFERT", "n'a pas pu être mené à son terme");
    dao::essai::avantRenommage({});

    EXPECT_FALSE(t->recupfaite);
    EXPECT_EQ(t->E_prog->text(), "Transfert interrompu");
    EXPECT_TRUE(t->B_fin->isEnabled());
    const QStringList reconstruites = valeurs(baseAlbum(), "SELECT fichier FROM photos");
    t->B_fin_Click();
    EXPECT_FALSE(reconstruites.contains("ANCIENNE"));
    EXPECT_EQ(valeurs(baseAlbum(), "SELECT fichier FROM photos"), reconstruites);
    EXPECT_TRUE(QFile::exists(prog("albumtr.txt")));
}

} // namespace
