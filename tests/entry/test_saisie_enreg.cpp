// Recording, modifying and deleting photos: the row, the marker, the check grid, the files on
// the storage unit and their backup on C:.
#include "monde_saisie.h"

#include "platform/imagerie/picture.h"

#include <QFile>

namespace album::test {
namespace {

// Each test lays out photo files and database rows on test drives D: and C:, opens the entry
// window, drives its widgets as a user would, then runs the save with ok() and reads back what
// changed: the row, the check grid, the lists and the files. Dialog boxes are answered from a
// script, so a test queues the expected title, text and reply before the step that raises the box.
// The fixture holds the window, the drives and the database, and the helpers here only read them.
// Binder and photo must be chosen before describing or deleting, since those choices decide which
// action the window offers.
const QString PhotoD = QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\");

class Enreg : public MondeSaisie {
protected:
    bool existe(const QString &chemin) const { return fichiers::existeFichier(chemin); }
    QString cellule(int r, int c) const { return saisie->G_verif->TextMatrix(r, c); }
    // CellBackColor reads the grid's current cell, so the row and column are moved there first.
    // The call therefore leaves the grid's current cell at column 0 of row r.
    QColor fond(int r) const {
        saisie->G_verif->setRow(r);
        saisie->G_verif->setCol(0);
        return saisie->G_verif->CellBackColor();
    }
};

TEST_F(Enreg, AjoutEcritLaLigneLeMarqueurLaGrilleEtLaSauvegarde) {
    // This setting makes the save copy to C: as well. The binder is made on C: beforehand, and the
    // checks at the end of the test look for the photo and its thumbnail there.
    configprog.sauvegarde = QStringLiteral("oui");
    creerClasseur(QStringLiteral("C:"), QStringLiteral("classe01"));
    creerPhoto(PhotoD + QStringLiteral("IMG1.JPG"), 1600, 1200);
    ajouterPersonne(QStringLiteral("Paul"));
    ASSERT_NE(ouvrir(), nullptr);
    // Grid row 2 is classe01, with files counted in column 1 and database rows in column 2. One
    // file against no row is a mismatch, shown by the background colour; after the save the counts
    // are 1 and 1 and the colour changes.
    EXPECT_EQ(cellule(2, 1), QStringLiteral("1"));
    EXPECT_EQ(cellule(2, 2), QStringLiteral("0"));
    EXPECT_EQ(fond(2), Grille::couleurDiscordance);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("img1"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962, QStringLiteral("vidéo"),
            {QStringLiteral("Paul")});
    ASSERT_TRUE(ok());

    const QVariantMap l = ligne(QStringLiteral("img1"));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l["repertoire"].toString(), QStringLiteral("classe01"));
    EXPECT_EQ(l["fichier"].toString(), QStringLiteral("img1"));
    EXPECT_EQ(l["annee"].toInt(), 1962);
    EXPECT_EQ(l["lieu"].toString(), QStringLiteral("Brest"));
    EXPECT_EQ(l["evenement"].toString(), QStringLiteral("Noces"));
    EXPECT_EQ(l["personnages"].toString(), QStringLiteral("Paul"));
    EXPECT_EQ(l["pixels"].toString(), QStringLiteral("1600x1200"));
    // Three bytes for each pixel: 1600 x 1200 x 3 = 5,760,000. The size is that of the decoded
    // picture, not of the JPEG file.
    EXPECT_EQ(l["memoire"].toLongLong(), 1600LL * 1200 * 3);
    EXPECT_TRUE(l["color"].toBool());
    EXPECT_EQ(l["type"].toString(), QStringLiteral("vidéo"));
    // The type is stored twice, as its label and as a number: "vidéo" goes with 2 here, and
    // "cinema" with 3 in the modification test.
    EXPECT_EQ(l["typephoto"].toInt(), 2);
    EXPECT_FLOAT_EQ(l["cdromid"].toFloat(), 1.0f);
    EXPECT_FALSE(l["texte"].toBool());
    EXPECT_FALSE(l["audio"].toBool());

    // Index 4 is the fifth line of the file. value() gives an empty string when the file is
    // shorter, so a missing line fails the comparison instead of reading out of range.
    EXPECT_EQ(fichiers::lireLignes(QStringLiteral("D:\\classbv\\apphotos.txt")).value(4),
              QStringLiteral("17/05/2024"));
    EXPECT_EQ(cellule(2, 1), QStringLiteral("1"));
    EXPECT_EQ(cellule(2, 2), QStringLiteral("1"));
    EXPECT_EQ(fond(2), Grille::couleurAccord);
    // Row 1 of the grid holds the totals over the binders, so it must follow the new row too.
    EXPECT_EQ(cellule(1, 2), QStringLiteral("1"));
    EXPECT_EQ(saisie->G_photo->TextMatrix(1, 7), QStringLiteral("1600x1200"));
    EXPECT_EQ(saisie->G_photo->TextMatrix(1, 10), QStringLiteral("1.00"));
    EXPECT_TRUE(entry::etatsaisie.bdmodif);
    EXPECT_EQ(entry::etatsaisie.fichcourant, QStringLiteral("img1"));

    // The backup: the photo and the thumbnail made for it (160 x 120).
    EXPECT_TRUE(existe(QStringLiteral("C:\\ALBUMTEST\\photos\\classe01\\img1.jpg")));
    const QString mini = QStringLiteral("C:\\ALBUMTEST\\miniatur\\classe01\\img1.jpg");
    // An assertion rather than an expectation, because the lines below load this file. The
    // 1600x1200 photo is reduced by ten on both sides, to 160x120, which keeps its 4:3 shape.
    ASSERT_TRUE(existe(mini));
    const Picture p = imagerie::charge(fichiers::hote(mini)).image;
    EXPECT_EQ(p.largeur(), 160);
    EXPECT_EQ(p.hauteur(), 120);
    // The remembered entry is offered again.
    EXPECT_EQ(saisie->lieumemo, QStringLiteral("Brest"));
    EXPECT_EQ(saisie->L_lieu->text(), QStringLiteral("Brest"));
    EXPECT_EQ(elements(saisie->L_lieu), QStringList{QStringLiteral("Brest")});
}

// One way of filling the persons list and what must be stored for it. An empty attendu means that
// no row at all may exist, not a row with an empty field, so a case that records something must
// give the text.
struct CasPersonnes {
    const char *nom;
    QStringList choisies;
    int reponse;     // to the "PERSONNAGES" question; 0 when none is asked
    QString attendu; // stored persons; empty when nothing is recorded
};
// ctest lists a case by its name, not by its bytes.
void PrintTo(const CasPersonnes &c, std::ostream *os) {
    *os << c.nom;
}

class Personnes : public Enreg, public ::testing::WithParamInterface<CasPersonnes> {};

// Runs one addition per case, with the same photo and description, so only the chosen persons and
// the reply vary. The question is queued only for cases that expect it.
TEST_P(Personnes, ChampPersonnages) {
    const CasPersonnes &c = GetParam();
    creerPhoto(PhotoD + QStringLiteral("p1.jpg"));
    // The persons are added out of order on purpose. The window sorts them as A, B, C, so choosing
    // B then A must store "A,B": list order wins over both the order of adding and the order of
    // choosing.
    for (const char *p : {"B", "A", "C"})
        ajouterPersonne(QString::fromLatin1(p));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962, QStringLiteral("photo"),
            c.choisies);
    if (c.reponse)
        dialogues::script().boite(QStringLiteral("PERSONNAGES"),
                                  QStringLiteral("Aucun personnage sélectionné\rContinuer ?"),
                                  c.reponse);
    // ok() is true even when the user answers No and nothing is recorded. It therefore doesn't
    // prove that a row was written, and the row itself has to be looked up.
    ASSERT_TRUE(ok());
    const QVariantMap l = ligne(QStringLiteral("p1"));
    if (c.attendu.isEmpty())
        EXPECT_TRUE(l.isEmpty());
    else
        EXPECT_EQ(l.value("personnages").toString(), c.attendu);
}

// Answering Yes with nobody chosen stores a fixed sentence instead of names, while No leaves the
// database untouched. The last argument names each case from nom, which must hold only letters,
// digits or underscores and be unique, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Choix, Personnes,
    ::testing::Values(CasPersonnes{"aucuneNon", {}, vbNo, {}},
                      CasPersonnes{
                          "aucuneOui", {}, vbYes, QStringLiteral("Aucun personnage répertorié")},
                      CasPersonnes{"deuxEnOrdreDeListe",
                                   {QStringLiteral("B"), QStringLiteral("A")},
                                   0,
                                   QStringLiteral("A,B")}),
    [](const auto &info) { return std::string(info.param.nom); });

// The size in memory is the pixels' own, width x height x 3, as a retouch writes it: rows of
// 1009 colour pixels are not counted with the padding a bitmap would give them.
TEST_F(Enreg, AjoutEcritLaTailleEnMemoireSansRembourrage) {
    creerClasseur(QStringLiteral("C:"), QStringLiteral("classe01"));
    creerPhoto(PhotoD + QStringLiteral("IMPAIR.JPG"), 1009, 1009);
    ajouterPersonne(QStringLiteral("Paul"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("impair"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962, QStringLiteral("vidéo"),
            {QStringLiteral("Paul")});
    ASSERT_TRUE(ok());
    const QVariantMap l = ligne(QStringLiteral("impair"));
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l["pixels"].toString(), QStringLiteral("1009x1009"));
    // A row is 1009 x 3 = 3027 bytes, and 3027 x 1009 = 3,054,243. Bitmap rows padded to a
    // multiple of 4 would take 3028 bytes each and give 3,055,252, so an odd width is what tells
    // the two counts apart.
    EXPECT_EQ(l["memoire"].toLongLong(), 3054243);
}

// A photo file cut short is shown with a warning, and recorded only when the user says yes.
TEST_F(Enreg, PhotoTronqueeEnregistreeSeulementAvecLAccordDeLUtilisateur) {
    creerClasseur(QStringLiteral("C:"), QStringLiteral("classe01"));
    Picture p = Picture::cree(800, 600, 24);
    // A row of 800 pixels at 24 bits is 2400 bytes, hence the inner bound. The uneven pattern
    // compresses poorly, so the image data makes up most of the JPEG and the cut falls inside it.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 2400; ++x)
            p.image().scanLine(y)[x] = uchar((x * 7 + y * 13) ^ (x * y));
    const QByteArray jpeg = imagerie::encodeJpeg(p, 2, false);
    // Only the first tenth of the file is kept. The dimensions stand near the start of a JPEG,
    // which is why the row recorded later can still say 800x600.
    fichiers::ecrireOctets(PhotoD + QStringLiteral("coupee.jpg"), jpeg.left(jpeg.size() / 10));
    ajouterPersonne(QStringLiteral("Paul"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    // Queues the warning for one display of the photo. It has to be called again before each step
    // that shows the photo, here the first choice and the refresh after recording.
    const auto avertir = [] {
        dialogues::script().boite(QStringLiteral("PHOTO INCOMPLETE"), QStringLiteral("coupee.jpg"),
                                  vbOK);
    };
    avertir();
    choisirPhoto(QStringLiteral("coupee"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962, QStringLiteral("vidéo"),
            {QStringLiteral("Paul")});
    // The question bears the same title as the warning, so only its text tells them apart.
    // Answering No ends the save without a row.
    dialogues::script().boite(QStringLiteral("PHOTO INCOMPLETE"), QStringLiteral("quand même"),
                              vbNo);
    ASSERT_TRUE(ok());
    EXPECT_TRUE(ligne(QStringLiteral("coupee")).isEmpty());
    // Recorded, the photo is shown again in the refreshed list, with its warning.
    dialogues::script().boite(QStringLiteral("PHOTO INCOMPLETE"), QStringLiteral("quand même"),
                              vbYes);
    // Queued after the question because the save asks first and redisplays the photo afterwards.
    // The form keeps its description after the earlier No, so nothing is entered again before the
    // second ok().
    avertir();
    ASSERT_TRUE(ok());
    EXPECT_EQ(ligne(QStringLiteral("coupee"))["pixels"].toString(), QStringLiteral("800x600"));
}

TEST_F(Enreg, NomDejaEnregistreDansUnAutreClasseurQuelleQueSoitLaCasse) {
    creerPhoto(PhotoD + QStringLiteral("img1.jpg"));
    // The existing row differs from the photo by its binder and by the case of its name. A photo
    // name may be used once across all binders, whatever its case, so this is enough to refuse the
    // addition.
    ajouterLigne(QStringLiteral("classe02"), QStringLiteral("IMG1"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("img1"));
    // A row in another binder doesn't make this photo recorded: the window still offers an
    // addition, and the clash comes out only when saving.
    EXPECT_TRUE(saisie->O_ajout->isChecked());
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962, QStringLiteral("photo"));
    dialogues::script().boite(QStringLiteral("PERSONNAGES"), {}, vbYes);
    dialogues::script().boite(QStringLiteral("NOM DE PHOTO INCORRECT"),
                              QStringLiteral("La photo img1 est déjà enregistrée:\r"
                                             "classe02\\img1\r"),
                              vbOK);
    ASSERT_TRUE(ok());
    EXPECT_TRUE(saisie->nompris);
    // The one row is the one the test put in, so the refused photo added nothing.
    EXPECT_EQ(lignes(), 1);
    // back() is the last box shown, the refusal. Its ending tells the user how to remove the
    // surplus file, with the binder and photo filled in.
    EXPECT_TRUE(dialogues::script().boites().back().texte.endsWith(
        QStringLiteral("Supprimer ensuite la photo  classe01\\img1 par Fonction/Supprimer")));
}

TEST_F(Enreg, ModifNeChangeQueLesChampsDescriptifs) {
    creerPhoto(PhotoD + QStringLiteral("p1.jpg"));
    ajouterLigne(QStringLiteral("classe01"), QStringLiteral("p1"));
    ajouterPersonne(QStringLiteral("Anne"));
    // A copy of the row before the window touches it, compared field by field after the save.
    const QVariantMap avant = ligne(QStringLiteral("p1"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    ASSERT_TRUE(saisie->O_modif->isChecked());
    decrire(QStringLiteral("Vannes"), QStringLiteral("Fête"), 1977, QStringLiteral("cinema"),
            {QStringLiteral("Anne")});
    ASSERT_TRUE(ok());
    const QVariantMap apres = ligne(QStringLiteral("p1"));
    EXPECT_EQ(apres["lieu"].toString(), QStringLiteral("Vannes"));
    EXPECT_EQ(apres["evenement"].toString(), QStringLiteral("Fête"));
    EXPECT_EQ(apres["annee"].toInt(), 1977);
    EXPECT_EQ(apres["type"].toString(), QStringLiteral("cinema"));
    EXPECT_EQ(apres["typephoto"].toInt(), 3);
    EXPECT_EQ(apres["personnages"].toString(), QStringLiteral("Anne"));
    // These columns aren't on the entry form, so a modification must hand them back exactly as
    // they were. The column name is added to the message because all of them share one check.
    for (const char *inchange : {"compteur", "repertoire", "fichier", "pixels", "memoire", "color",
                                 "cdromid", "texte", "audio"})
        EXPECT_EQ(apres[inchange], avant[inchange]) << inchange;
    EXPECT_EQ(saisie->G_photo->TextMatrix(1, 4), QStringLiteral("Vannes"));
    // The list of places is rebuilt from the rows. The old place was used by this row alone, so it
    // disappears once the row says Vannes.
    EXPECT_EQ(elements(saisie->L_lieu), QStringList{QStringLiteral("Vannes")});
}

TEST_F(Enreg, SuppEnleveLigneFichiersEtCommentairesSurLesDeuxUnites) {
    configprog.sauvegarde = QStringLiteral("oui");
    creerClasseur(QStringLiteral("C:"), QStringLiteral("classe01"));
    // Four files on each of the two drives, eight in all: photo, thumbnail, text and sound. The
    // deletion must find every one of them.
    for (const QString &r : {QStringLiteral("D:"), QStringLiteral("C:")}) {
        creerPhoto(r + QStringLiteral("\\ALBUMTEST\\photos\\classe01\\p1.jpg"));
        creerPhoto(r + QStringLiteral("\\ALBUMTEST\\miniatur\\classe01\\p1.jpg"));
        env.ecrire(r + QStringLiteral("\\ALBUMTEST\\texte\\classe01\\p1.rtf"), "{\\rtf1}");
        env.ecrire(r + QStringLiteral("\\ALBUMTEST\\audio\\classe01\\p1.mp3"), "ID3");
    }
    // A second photo keeps the binder from becoming empty, which would raise the further question
    // tested in the next test. It also shows that the deletion stops at the chosen photo.
    creerPhoto(PhotoD + QStringLiteral("p2.jpg"));
    ajouterLigne(QStringLiteral("classe01"), QStringLiteral("p1"));
    ajouterLigne(QStringLiteral("classe01"), QStringLiteral("p2"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    entry::Saisie::choisir(saisie->L_type, QStringLiteral("photo"));
    saisie->O_supp->setChecked(true);
    dialogues::script().boite(
        QStringLiteral("SUPPRESSION"),
        QStringLiteral("Vous allez supprimer les fichiers classe01\\p1\r-de la base de données\r"
                       "-de l'unité de stockage(photo et miniature,texte et audio si ils "
                       "existent)\r-et de la sauvegarde sur le disque c:\\ (photo et miniature,"
                       "texte et audio si ils existent)\rPas d'annulation possible\rContinuer ?"),
        vbYes);
    ASSERT_TRUE(ok());
    EXPECT_TRUE(ligne(QStringLiteral("p1")).isEmpty());
    for (const QString &r : {QStringLiteral("D:"), QStringLiteral("C:")})
        for (const char *f : {"photos\\classe01\\p1.jpg", "miniatur\\classe01\\p1.jpg",
                              "texte\\classe01\\p1.rtf", "audio\\classe01\\p1.mp3"})
            EXPECT_FALSE(existe(r + QStringLiteral("\\ALBUMTEST\\") + QLatin1String(f)))
                << r.toStdString() << f;
    EXPECT_TRUE(existe(PhotoD + QStringLiteral("p2.jpg")));
    // The totals fall from 2 files and 2 rows to 1 and 1, p2 being what remains.
    EXPECT_EQ(cellule(1, 1), QStringLiteral("1"));
    EXPECT_EQ(cellule(1, 2), QStringLiteral("1"));
    EXPECT_FALSE(saisie->B_comment->isEnabled());
    EXPECT_TRUE(saisie->L_photo[0]->isHidden());
    // No binder is chosen any more: its photos are not offered.
    EXPECT_TRUE(elements(saisie->L_fichier).isEmpty());
    EXPECT_EQ(saisie->classeur(), QString());
}

// A photo that was never recorded can be deleted too, with a shorter question since there is no
// row to remove. It is the only file of its binder, so a second question follows about the binder
// itself.
TEST_F(Enreg, SuppSansLigneDuDernierFichierProposeDeSupprimerLeClasseur) {
    creerClasseur(QStringLiteral("D:"), QStringLiteral("classe03"));
    creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\classe03\\seule.jpg"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe03"));
    choisirPhoto(QStringLiteral("seule"));
    saisie->O_supp->setChecked(true);
    saisie->O_ajout->setChecked(false);
    dialogues::script().boite(QStringLiteral("SUPPRESSION"),
                              QStringLiteral("Vous allez supprimer les photos classe03\\seule\r"),
                              vbYes);
    dialogues::script().boite(QStringLiteral("CLASSEUR VIDE"),
                              QStringLiteral("Le classeur classe03 est vide\r"
                                             "Supprimer ce classeur ?"),
                              vbYes);
    ASSERT_TRUE(ok());
    // Accepting removes the binder's folder from all four trees, not just from photos.
    for (const char *d : {"photos", "miniatur", "texte", "audio"})
        EXPECT_FALSE(fichiers::existeDossier(QStringLiteral("D:\\ALBUMTEST\\") + QLatin1String(d) +
                                             QStringLiteral("\\classe03")));
    EXPECT_EQ(elements(saisie->L_repertoire),
              (QStringList{QStringLiteral("classe01"), QStringLiteral("classe02")}));
    // The heading row, the totals row and one row for each of the two remaining binders make 4.
    EXPECT_EQ(saisie->G_verif->Rows(), 4);
}

// An apostrophe ends a text literal in SQL unless it is escaped or bound, so one name is taken
// through adding, modifying and deleting, as each has its own statement.
TEST_F(Enreg, NomAvecApostropheEnregistreModifieSupprime) {
    creerPhoto(PhotoD + QStringLiteral("l'été.jpg"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("l'été"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962);
    dialogues::script().boite(QStringLiteral("PERSONNAGES"), {}, vbYes);
    ASSERT_TRUE(ok());
    ASSERT_FALSE(ligne(QStringLiteral("l'été")).isEmpty());
    // After an addition the photo stays chosen and the window moves to modification by itself, so
    // the next ok() updates the row without a new choice.
    EXPECT_TRUE(saisie->O_modif->isChecked());
    decrire(QStringLiteral("Morlaix"), QStringLiteral("Noces"), 1963);
    // Still no person is chosen, so the question comes back on the modification as well.
    dialogues::script().boite(QStringLiteral("PERSONNAGES"), {}, vbYes);
    ASSERT_TRUE(ok());
    EXPECT_EQ(ligne(QStringLiteral("l'été"))["lieu"].toString(), QStringLiteral("Morlaix"));
    saisie->O_supp->setChecked(true);
    dialogues::script().boite(QStringLiteral("SUPPRESSION"), QStringLiteral("classe01\\l'été"),
                              vbYes);
    ASSERT_TRUE(ok());
    EXPECT_TRUE(ligne(QStringLiteral("l'été")).isEmpty());
    EXPECT_FALSE(existe(PhotoD + QStringLiteral("l'été.jpg")));
}

TEST_F(Enreg, NomDePhotoAvecSeparateurOuDeuxPointsRefuse) {
    // The files are made directly in the host folder, joined with '/'. Passed as D: paths, the
    // backslash in a name would be read as a folder separator.
    const QString dossier = env.chemin(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01"));
    for (const char *nom : {"a:b.jpg", "c\\d.jpg"}) {
        QFile f(dossier + QLatin1Char('/') + QLatin1String(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    // Such files are still listed, so the user can see them; the refusal comes when one is chosen.
    ASSERT_EQ(elements(saisie->L_fichier),
              (QStringList{QStringLiteral("a:b"), QStringLiteral("c\\d")}));
    for (const QString &nom : {QStringLiteral("a:b"), QStringLiteral("c\\d")}) {
        dialogues::script().boite(
            QStringLiteral("NOM DE PHOTO INCORRECT"),
            QStringLiteral("La photo ") + nom + QStringLiteral(" porte un nom incorrect"), vbOK);
        choisirPhoto(nom);
        EXPECT_FALSE(saisie->B_okalbum->isEnabled());
        // The button is disabled, yet the test selects the addition and calls ok() all the same.
        // The save must check the name itself and not rely on the button, hence a second refusal
        // for each name.
        dialogues::script().boite(QStringLiteral("NOM DE PHOTO INCORRECT"), nom, vbOK);
        saisie->O_ajout->setChecked(true);
        ASSERT_TRUE(ok());
    }
    EXPECT_EQ(lignes(), 0);
}

} // namespace
} // namespace album::test
