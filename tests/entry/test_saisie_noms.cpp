// What may become a row: a photo name the album's database can hold and give back to its file,
// a photo that can be read, and a write to a unit that is taken away told as such.
#include "monde_saisie.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace album::test {
namespace {

const QString PhotoD = QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\");

class Noms : public MondeSaisie {
protected:
    // A file of binder classe01 named by its bytes, holding a copy of `modele`'s bytes.
    void copierSousOctets(const QString &modele, const QByteArray &nom) {
        const QByteArray chemin =
            QFile::encodeName(env.chemin(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01"))) + '/' +
            nom;
        const QByteArray octets = fichiers::lireOctets(modele);
        const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, octets.constData(), size_t(octets.size())), octets.size());
        ::close(fd);
    }
};

// "été.jpg" written in Latin-1 by another system: the database holds UTF-8 text, so its name
// could not lead from a row back to its file. It is refused when chosen in the list, with why,
// and nothing of it is recorded; the file stays where it is.
TEST_F(Noms, NomQuiNEstPasEnUtf8RefuseALaListe) {
    ASSERT_NE(ouvrir(), nullptr);
    creerPhoto(PhotoD + QStringLiteral("modele.jpg"));
    copierSousOctets(PhotoD + QStringLiteral("modele.jpg"), "\xe9t\xe9.jpg");
    fichiers::Kill(PhotoD + QStringLiteral("modele.jpg"));
    choisirClasseur(QStringLiteral("classe01"));
    ASSERT_EQ(saisie->L_fichier->count(), 1);
    const QString nom = saisie->L_fichier->item(0)->text();
    const QString texte = QStringLiteral("La photo ?t? porte un nom incorrect\r"
                                         "(lettres écrites par un autre système: renommer le "
                                         "fichier ?t?.jpg)\r");
    dialogues::script().boite(QStringLiteral("NOM DE PHOTO INCORRECT"), texte, vbOK);
    ASSERT_TRUE(gestionnaire([&] { choisirPhoto(nom); }));
    EXPECT_FALSE(saisie->B_okalbum->isEnabled());
    EXPECT_TRUE(saisie->L_photo[0]->isHidden());
    // Pressed on in the list: refused again, no preview.
    dialogues::script().boite(QStringLiteral("NOM DE PHOTO INCORRECT"), texte, vbOK);
    ASSERT_TRUE(gestionnaire([&] { saisie->L_fichier_MouseDown(); }));
    // ENREGISTRER on it anyway: refused, no row.
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962);
    saisie->O_ajout->setChecked(true);
    dialogues::script().boite(QStringLiteral("NOM DE PHOTO INCORRECT"), texte, vbOK);
    ASSERT_TRUE(ok());
    EXPECT_EQ(lignes(), 0);
    const QString dossier = QStringLiteral("D:\\ALBUMTEST\\photos\\classe01");
    EXPECT_EQ(fichiers::listeFichiers(dossier), QStringList{nom + QStringLiteral(".jpg")});
    fichiers::Kill(fichiers::joindre(dossier, nom + QStringLiteral(".jpg")));
}

// Files named with characters no file name of the system may hold ("*", "?", a quote, "<",
// ">", "|") are listed, then refused when chosen or pressed on, with why, as a Latin-1 name
// is, instead of being told absent or unreadable; nothing is recorded, the file stays.
TEST_F(Noms, NomAvecCaractereInterditRefuseALaListe) {
    ASSERT_NE(ouvrir(), nullptr);
    creerPhoto(PhotoD + QStringLiteral("modele.jpg"));
    for (const QByteArray &nom : {QByteArray("le \"phare\""), QByteArray("etoile*"),
                                  QByteArray("quoi?"), QByteArray("a<b>c|d")}) {
        copierSousOctets(PhotoD + QStringLiteral("modele.jpg"), nom + ".jpg");
        choisirClasseur(QStringLiteral("classe01"));
        const QString liste = QString::fromUtf8(nom);
        const auto trouves = saisie->L_fichier->findItems(liste, Qt::MatchExactly);
        ASSERT_EQ(trouves.size(), 1) << nom.constData();
        const QString texte = QStringLiteral("La photo ") + liste +
                              QStringLiteral(" porte un nom incorrect\r(caractère * ? \" < > ou |: "
                                             "renommer le fichier ") +
                              liste + QStringLiteral(".jpg)\r");
        dialogues::script().boite(QStringLiteral("NOM DE PHOTO INCORRECT"), texte, vbOK);
        ASSERT_TRUE(gestionnaire([&] { choisirPhoto(liste); })) << nom.constData();
        EXPECT_FALSE(saisie->B_okalbum->isEnabled());
        EXPECT_TRUE(saisie->L_photo[0]->isHidden());
        dialogues::script().boite(QStringLiteral("NOM DE PHOTO INCORRECT"), texte, vbOK);
        ASSERT_TRUE(gestionnaire([&] { saisie->L_fichier_MouseDown(); })) << nom.constData();
        decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962);
        saisie->O_ajout->setChecked(true);
        dialogues::script().boite(QStringLiteral("NOM DE PHOTO INCORRECT"), texte, vbOK);
        ASSERT_TRUE(ok());
        EXPECT_EQ(lignes(), 0);
        ::unlink((QFile::encodeName(env.chemin(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01"))) +
                  '/' + nom + ".jpg")
                     .constData());
    }
}

// A file named as a photo that cannot be read as one: told absent when chosen, and ENREGISTRER
// records no row of 0 x 0 pixels for it.
TEST_F(Noms, PhotoIllisibleJamaisEnregistree) {
    env.ecrire(PhotoD + QStringLiteral("casse.jpg"), "ceci n'est pas une photo");
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    dialogues::script().boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("casse"), vbOK);
    ASSERT_TRUE(gestionnaire([&] { choisirPhoto(QStringLiteral("casse")); }));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962);
    saisie->O_ajout->setChecked(true);
    dialogues::script().boite(QStringLiteral("PERSONNAGES"), {}, vbYes);
    dialogues::script().boite(QStringLiteral("ERREUR SAISIE"),
                              QStringLiteral("le fichier image classe01\\casse.jpg n'est pas "
                                             "une photo lisible"),
                              vbOK);
    ASSERT_TRUE(ok());
    EXPECT_EQ(lignes(), 0);
    EXPECT_TRUE(fichiers::existeFichier(PhotoD + QStringLiteral("casse.jpg")));
}

// A name longer than the database's field (50 characters) can never be recorded: ENREGISTRER
// refuses it, and nothing was written for it before (its thumbnail would stay behind alone).
TEST_F(Noms, NomTropLongSansMiniature) {
    ASSERT_NE(ouvrir(), nullptr);
    const QString nom(51, QLatin1Char('n'));
    creerPhoto(PhotoD + nom + QStringLiteral(".jpg"));
    const QString miniature =
        QStringLiteral("D:\\ALBUMTEST\\miniatur\\classe01\\") + nom + QStringLiteral(".jpg");
    choisirClasseur(QStringLiteral("classe01"));
    ASSERT_TRUE(gestionnaire([&] { choisirPhoto(nom); }));
    // Pressed on in the list: previewed from the photo itself.
    ASSERT_TRUE(gestionnaire([&] { saisie->L_fichier_MouseDown(); }));
    EXPECT_FALSE(saisie->L_photo[0]->isHidden()) << "the photo is shown all the same";
    EXPECT_FALSE(fichiers::existeFichier(miniature));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962);
    saisie->O_ajout->setChecked(true);
    dialogues::script().boite(QStringLiteral("PERSONNAGES"), {}, vbYes);
    dialogues::script().boite(QStringLiteral("ERREUR SAISIE"),
                              QStringLiteral("Nom de photo trop long(max:50 caractères)"), vbOK);
    ASSERT_TRUE(ok());
    EXPECT_EQ(lignes(), 0);
    EXPECT_FALSE(fichiers::existeFichier(miniature));
    EXPECT_EQ(fichiers::listeFichiers(QStringLiteral("D:\\ALBUMTEST\\miniatur\\classe01")),
              QStringList());
}

// The storage unit unplugged while ENREGISTRER writes: the database's folder vanished, which
// is a disk that is not ready, not a refused permission. Nothing is recorded.
TEST_F(Noms, UniteDebrancheePendantLEnregistrementDisqueNonPret) {
    creerPhoto(PhotoD + QStringLiteral("p1.jpg"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962);
    saisie->O_ajout->setChecked(true);
    dialogues::script().boite(QStringLiteral("PERSONNAGES"), {}, vbYes,
                              [this] { env.demonter('D'); });
    dialogues::script().boite(QStringLiteral("BASE DE DONNEES"),
                              QStringLiteral("La photo classe01\\p1 n'a pas pu être enregistrée "
                                             "dans la base de données:\rDisque non prêt"),
                              vbOK);
    // The window shows the chosen photo again, which is on the unit taken away.
    dialogues::script().boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("p1"), vbOK);
    const bool fait = ok();
    env.monter('D');
    ASSERT_TRUE(fait);
    EXPECT_EQ(lignes(), 0);
}

} // namespace
} // namespace album::test
