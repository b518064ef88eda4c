// The entry window's lists and choices: binders and photos in lower case, files that are not
// photos left alone, distinct places and events, persons, and what choosing does.
#include "monde_saisie.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace album::test {
namespace {

TEST_F(MondeSaisie, ListesEnMinusculesEtFichiersEtrangersLaisses) {
    creerClasseur(QStringLiteral("D:"), QStringLiteral("Classe03"));
    for (const char *f : {"IMG1.JPG", "b.jpg", "a.b.jpg"})
        creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\") + QLatin1String(f));
    env.ecrire(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\notes.txt"), "mes notes");
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_EQ(elements(saisie->L_repertoire),
              (QStringList{QStringLiteral("classe01"), QStringLiteral("classe02"),
                           QStringLiteral("classe03")}));
    choisirClasseur(QStringLiteral("classe01"));
    EXPECT_EQ(elements(saisie->L_fichier),
              (QStringList{QStringLiteral("a.b"), QStringLiteral("b"), QStringLiteral("img1")}));
    // The user's file stays, and is neither listed nor counted.
    EXPECT_TRUE(
        QFile::exists(env.chemin(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\notes.txt"))));
    EXPECT_EQ(saisie->G_verif->TextMatrix(2, 0), QStringLiteral("classe01"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(2, 1), QStringLiteral("3"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(1, 1), QStringLiteral("3"));
    EXPECT_EQ(entry::etatsaisie.nbjpg, 3);
}

// The name check of a save looks at every binder's files, rows or not, without regard to case,
// a file counting when its name ends in "jpg" (its list name: up to the last dot).
TEST_F(MondeSaisie, PhotoEnregistreeDansToutClasseurSansRegardALaCasse) {
    const QString photos = QStringLiteral("D:\\ALBUMTEST\\photos");
    creerClasseur(QStringLiteral("D:"), QStringLiteral("CLASSE03"));
    for (const char *f : {"classe01\\NOEL.JPG", "classe01\\a.b.jpg", "classe01\\notes.txt",
                          "classe01\\ete.jpeg", "classe02\\Paques.Jpg", "classe02\\sansrangjpg",
                          "CLASSE03\\Été.jpg", "CLASSE03\\noel.jpg"})
        env.ecrire(photos + u'\\' + QString::fromUtf8(f), "x");
    const struct {
        const char16_t *nom;
        const char16_t *classeur;
    } cas[] = {
        {u"noel", u"classe01"},
        {u"NOEL", u"classe01"},
        {u"Noel", u"classe01"},
        {u"paques", u"classe02"},
        {u"PAQUES", u"classe02"},
        {u"a.b", u"classe01"},
        {u"a", u""},
        {u"notes", u""},
        {u"ete", u""},
        {u"sansrangjpg", u"classe02"},
        {u"été", u"classe03"},
        {u"ÉTÉ", u"classe03"},
        {u"absent", u""},
        {u"", u""},
    };
    // Twice: the second time from the names kept.
    for (int tour = 0; tour < 2; ++tour)
        for (const auto &c : cas)
            EXPECT_EQ(entry::Saisie::photoenregistree(photos, QString::fromUtf16(c.nom)),
                      QString::fromUtf16(c.classeur))
                << QString::fromUtf16(c.nom).toStdString() << " tour " << tour;
}

// The names kept from one check to the next follow each binder's changes: a photo added or
// taken away since is seen at once.
TEST_F(MondeSaisie, PhotoEnregistreeSuitLesChangementsDesClasseurs) {
    // Every folder counts as long unchanged: the names kept are used whenever they can be.
    fichiers::definirMargeStabilite(-1000000);
    const QString photos = QStringLiteral("D:\\ALBUMTEST\\photos");
    env.ecrire(photos + QStringLiteral("\\classe01\\p1.jpg"), "x");
    EXPECT_EQ(entry::Saisie::photoenregistree(photos, QStringLiteral("neuf")), QString());
    EXPECT_EQ(entry::Saisie::photoenregistree(photos, QStringLiteral("p1")),
              QStringLiteral("classe01"));
    env.ecrire(photos + QStringLiteral("\\classe02\\NEUF.JPG"), "x");
    EXPECT_EQ(entry::Saisie::photoenregistree(photos, QStringLiteral("neuf")),
              QStringLiteral("classe02"));
    QFile::remove(env.chemin(photos + QStringLiteral("\\classe02\\NEUF.JPG")));
    EXPECT_EQ(entry::Saisie::photoenregistree(photos, QStringLiteral("neuf")), QString());
    QFile::rename(env.chemin(photos + QStringLiteral("\\classe01\\p1.jpg")),
                  env.chemin(photos + QStringLiteral("\\classe01\\p2.jpg")));
    EXPECT_EQ(entry::Saisie::photoenregistree(photos, QStringLiteral("p1")), QString());
    EXPECT_EQ(entry::Saisie::photoenregistree(photos, QStringLiteral("p2")),
              QStringLiteral("classe01"));
    // A binder made since is read too.
    creerClasseur(QStringLiteral("D:"), QStringLiteral("classe04"));
    env.ecrire(photos + QStringLiteral("\\classe04\\neuf.jpg"), "x");
    EXPECT_EQ(entry::Saisie::photoenregistree(photos, QStringLiteral("NEUF")),
              QStringLiteral("classe04"));
    fichiers::definirMargeStabilite(3);
}

// A burst of saves: each photo written right after the check before, in the same tick of the
// folder's clock, is seen by the next check, whether the folders are watched by the system or
// their change times alone tell (a watch refused, a network drive).
TEST_F(MondeSaisie, PhotoEnregistreeSuitUneRafaleDEnregistrements) {
    const QString photos = QStringLiteral("D:\\ALBUMTEST\\photos");
    // Host paths as written: two names in two cases are two files.
    const auto hote = [&](const char *classeur, const QByteArray &nom) {
        const QString d = env.chemin(photos + u'\\' + QLatin1String(classeur));
        QDir().mkpath(d);
        return d + u'/' + QString::fromUtf8(nom);
    };
    const auto ecrire = [&](const char *classeur, const QByteArray &nom) {
        QFile f(hote(classeur, nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const auto pris = [&](const QByteArray &nom) {
        return entry::Saisie::photoenregistree(photos, QString::fromUtf8(nom));
    };
    for (const bool veille : {true, false}) {
        SCOPED_TRACE(veille ? "watched" : "change time");
        fichiers::definirVeille(veille);
        const QByteArray a = veille ? "wa" : "ta", b = veille ? "wb" : "tb";
        EXPECT_EQ(pris(a), QString());
        for (int k = 0; k < 5; ++k) {
            const QByteArray n = QByteArray::number(k);
            ecrire("classe01", a + n + ".JPG");
            EXPECT_EQ(pris((a + n).toUpper()), QStringLiteral("classe01")) << k;
            ecrire("classe02", b + n + ".jpg");
            EXPECT_EQ(pris(b + n), QStringLiteral("classe02")) << k;
        }
        // Two files of one name in two cases: the name stays taken until both are gone.
        ecrire("classe01", a + "0.jpg");
        EXPECT_TRUE(QFile::remove(hote("classe01", a + "0.JPG")));
        EXPECT_EQ(pris(a + "0"), QStringLiteral("classe01"));
        EXPECT_TRUE(QFile::remove(hote("classe01", a + "0.jpg")));
        EXPECT_EQ(pris(a + "0"), QString());
        // Renamed, and a folder bearing a photo's name: not a photo.
        EXPECT_TRUE(QFile::rename(hote("classe01", a + "1.JPG"), hote("classe01", a + "9.jpg")));
        EXPECT_EQ(pris(a + "1"), QString());
        EXPECT_EQ(pris(a + "9"), QStringLiteral("classe01"));
        ASSERT_TRUE(QDir().mkpath(hote("classe02", b + "dossier.jpg")));
        EXPECT_EQ(pris(b + "dossier"), QString());
        // A binder removed and made again with other photos.
        ASSERT_TRUE(QDir(env.chemin(photos + QStringLiteral("\\classe02"))).removeRecursively());
        ecrire("classe02", b + "neuf.jpg");
        EXPECT_EQ(pris(b + "0"), QString());
        EXPECT_EQ(pris(b + "neuf"), QStringLiteral("classe02"));
    }
    fichiers::definirVeille(true);
}

TEST_F(MondeSaisie, LieuxEtEvenementsDistinctsQuelleQueSoitLaCasse) {
    ajouterLigne(QStringLiteral("classe01"), QStringLiteral("p1"), QStringLiteral("Paris"),
                 QStringLiteral("Noces"));
    ajouterLigne(QStringLiteral("classe01"), QStringLiteral("p2"), QStringLiteral("PARIS"),
                 QStringLiteral("NOCES"));
    ajouterLigne(QStringLiteral("classe01"), QStringLiteral("p3"), QStringLiteral("paris"),
                 QStringLiteral("Baptême"));
    ajouterLigne(QStringLiteral("classe02"), QStringLiteral("p4"), QStringLiteral("Lyon"),
                 QStringLiteral("noces"));
    ASSERT_NE(ouvrir(), nullptr);
    const QStringList lieux = elements(saisie->L_lieu);
    ASSERT_EQ(lieux.size(), 2) << lieux.join(u',').toStdString();
    EXPECT_EQ(lieux[0], QStringLiteral("Lyon"));
    EXPECT_EQ(lieux[1].toLower(), QStringLiteral("paris"));
    const QStringList evenements = elements(saisie->L_evenement);
    ASSERT_EQ(evenements.size(), 2);
    EXPECT_EQ(evenements[0], QStringLiteral("Baptême"));
}

TEST_F(MondeSaisie, PersonnesTrieesChoixEnOrdreDeListeEtRestitutionExacte) {
    for (const char *p : {"Paul", "anne", "Henri"})
        ajouterPersonne(QString::fromLatin1(p));
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_EQ(
        elements(saisie->L_person),
        (QStringList{QStringLiteral("anne"), QStringLiteral("Henri"), QStringLiteral("Paul")}));
    saisie->L_person->item(2)->setSelected(true);
    saisie->L_person->item(0)->setSelected(true);
    saisie->champers();
    EXPECT_EQ(saisie->choixpers, QStringLiteral("anne,Paul"));
    saisie->E_person_Click();
    EXPECT_TRUE(saisie->choixpers.isEmpty());
    EXPECT_TRUE(saisie->L_person->selectedItems().isEmpty());
    saisie->persmemo = QStringLiteral("Anne,Paul,Inconnu");
    saisie->restitpers();
    saisie->champers();
    EXPECT_EQ(saisie->choixpers, QStringLiteral("Paul"));
    EXPECT_EQ(saisie->persmemo, QStringLiteral("Anne,Paul,Inconnu"));
}

TEST_F(MondeSaisie, ChoixDunClasseurEffaceLaSaisie) {
    creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\p1.jpg"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    EXPECT_TRUE(saisie->O_ajout->isChecked());
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1960, QStringLiteral("vidéo"));
    choisirClasseur(QStringLiteral("classe02"));
    EXPECT_TRUE(saisie->L_lieu->text().isEmpty());
    EXPECT_TRUE(saisie->L_evenement->text().isEmpty());
    EXPECT_EQ(entry::Saisie::texte(saisie->L_type), QStringLiteral("photo"));
    EXPECT_EQ(saisie->A_annee->value(), 1900);
    EXPECT_FALSE(saisie->B_okalbum->isEnabled());
    for (QRadioButton *o : {saisie->O_ajout, saisie->O_modif, saisie->O_supp}) {
        EXPECT_FALSE(o->isEnabled());
        EXPECT_FALSE(o->isChecked());
    }
    EXPECT_TRUE(saisie->L_fichier->count() == 0);
}

TEST_F(MondeSaisie, PhotoNonEnregistreeOffreLaSaisieRetenue) {
    creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\p1.jpg"), 320, 240);
    ASSERT_NE(ouvrir(), nullptr);
    saisie->lieumemo = QStringLiteral("Brest");
    saisie->evenementmemo = QStringLiteral("Noces");
    saisie->typememo = QStringLiteral("cinema");
    saisie->anneememo = 1975;
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    EXPECT_TRUE(saisie->O_ajout->isEnabled());
    EXPECT_TRUE(saisie->O_supp->isEnabled());
    EXPECT_FALSE(saisie->O_modif->isEnabled());
    EXPECT_EQ(saisie->L_lieu->text(), QStringLiteral("Brest"));
    EXPECT_EQ(saisie->L_evenement->text(), QStringLiteral("Noces"));
    EXPECT_EQ(entry::Saisie::texte(saisie->L_type), QStringLiteral("cinema"));
    EXPECT_EQ(saisie->A_annee->value(), 1975);
    EXPECT_FALSE(saisie->L_photo[1]->isHidden());
    EXPECT_FALSE(saisie->B_comment->isEnabled());
    EXPECT_TRUE(saisie->E_compression->text().startsWith(
        QStringLiteral("Format(pixels)\n 320x240\nCouleur\nMémoire(octets)\n")));
}

TEST_F(MondeSaisie, PhotoEnregistreeRemplitLesListesEtLaGrille) {
    creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\p1.jpg"));
    ajouterLigne(QStringLiteral("classe01"), QStringLiteral("p1"), QStringLiteral("Quimper"),
                 QStringLiteral("Pardon"));
    ajouterPersonne(QStringLiteral("Paul"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    EXPECT_TRUE(saisie->O_modif->isChecked());
    EXPECT_FALSE(saisie->O_ajout->isEnabled());
    EXPECT_EQ(saisie->L_lieu->text(), QStringLiteral("Quimper"));
    EXPECT_EQ(saisie->A_annee->value(), 1950);
    EXPECT_EQ(saisie->L_person->selectedItems().size(), 1);
    EXPECT_TRUE(saisie->B_comment->isEnabled());
    EXPECT_FALSE(saisie->G_photo->isHidden());
    const QStringList attendu{"classe01", "p1", "1950",  "Quimper", "Pardon", "Paul",
                              "10x10",    "X",  "photo", "1.00",    "X",      "X"};
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(saisie->G_photo->TextMatrix(1, c), attendu[c - 1]) << c;
}

} // namespace
} // namespace album::test
