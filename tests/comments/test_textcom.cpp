// The comment-creation window: opening from the menu and from the photo entry, the binder and
// photo lists, the grid and its check, the photo's information and pictures, the unsaved-text
// question, the address box, and the postcard and wedding editions.
#include "monde_textcom.h"

#include "platform/base/vb.h"
#include "shared/ecran.h"

namespace album::test {
namespace {

using comments::Textcom;

// The underscore is needed: the using-declaration above already brings the name Textcom into this
// scope, and a fixture class of that name would clash with it.
class Textcom_ : public MondeTextcom {};

TEST_F(Textcom_, OuvertureDepuisLeMenu) {
    photo("classe01", "p1");
    photo("classe02", "q1");
    // The version has to be set before the window opens, since the caption checked below contains
    // it.
    albumcourant.numversion = QStringLiteral("1.01");
    ASSERT_NE(ouvrirTextcom(), nullptr);
    EXPECT_EQ(t->Caption(), "ENREGISTREMENT DE TEXTES DE COMMENTAIRES (Stockage 1.01)");
    EXPECT_EQ(elements(t->L_repertoire), (QStringList{"classe01", "classe02"}));
    // Opening fills the binders only. The photos wait for a binder, and the text stays locked with
    // B_okperson disabled until a photo is loaded.
    EXPECT_EQ(t->L_fichier->count(), 0);
    const int largeurs[] = {1005, 900, 900};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(t->G_repertoire->ColWidth(c), largeurs[c]);
    EXPECT_EQ(t->G_repertoire->TextMatrix(0, 0), "Répertoire");
    EXPECT_EQ(t->G_repertoire->TextMatrix(0, 1), "Textes");
    EXPECT_EQ(t->G_repertoire->TextMatrix(0, 2), "Données");
    EXPECT_TRUE(t->T_texte->Locked());
    EXPECT_FALSE(t->B_okperson->isEnabled());
    EXPECT_TRUE(t->O_stockage->isChecked());
    EXPECT_TRUE(t->O_texte->isChecked());
    EXPECT_TRUE(t->O_audio->isEnabled());
    EXPECT_TRUE(t->O_disket->isEnabled());
    EXPECT_TRUE(t->B_mail->isEnabled());
    EXPECT_EQ(t->E_verif->text(), "Textes stockage");
    // The window is centred on the screen.
    EXPECT_NEAR(t->Left(), (ecran.largtwips - t->Width()) / 2, 45);
    // DOC opens at the key the menu left.
    ASSERT_TRUE(clic(t->B_doc));
    EXPECT_TRUE(formes::chargee(QStringLiteral("DOC")));
    EXPECT_EQ(liaisons.rubrique, "textcom");
    EXPECT_EQ(paramedition().choixDoc(liaisons.rubrique, true, false).chapitre, "12.4");
}

// Photos of this storage unit only: the integer part of `cdromid` is the disc number.
TEST_F(Textcom_, PhotosDuDisqueCourant) {
    // The values 1.0 and 1.5 belong to disc 1, while 2.0 and 10.0 do not; comparing the start of
    // the text would wrongly take 10 for 1. The apostrophe in "nom d'o" shows that the name
    // survives queries where a bare quote would end an SQL string.
    photo("classe01", "disque1", false, 1.0);
    photo("classe01", "disque10", false, 10.0);
    photo("classe01", "disque2", false, 2.0);
    photo("classe01", "aussi1", false, 1.5);
    photo("classe01", "nom d'o", false, 1.0);
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(classeur("classe01"));
    EXPECT_EQ(elements(t->L_fichier), (QStringList{"aussi1", "disque1", "nom d'o"}));
    // A press or release beside the items changes nothing.
    ASSERT_TRUE(gestionnaire([&] {
        // Three pixels above the bottom of the list lies well below its three items, so the click
        // falls on none of them.
        QTest::mouseClick(t->L_fichier->viewport(), Qt::LeftButton, {},
                          QPoint(5, t->L_fichier->viewport()->height() - 3));
    }));
    EXPECT_FALSE(t->photochargee);
    EXPECT_TRUE(t->photochoisie.isEmpty());
}

TEST_F(Textcom_, PlaceDesPhotosEtDesMiniatures) {
    // The photo keeps its proportions inside an area 6375 wide and 4335 high whose top is 3810,
    // and is centred there. For 1600x1200 the height limits: 4335 x 4/3 = 5780 wide, and (6375 -
    // 5780) / 2 = 297.5 on the left. For 2000x1000 the width limits: 3187.5 high, and 3810 + (4335
    // - 3187.5) / 2 = 4383.75 at the top.
    const struct {
        int l, h;
        QRectF attendu;
    } photos[] = {
        {1600, 1200, {297.5, 3810, 5780, 4335}},
        {2000, 1000, {0, 4383.75, 6375, 3187.5}},
        {1000, 1000, {1020, 3810, 4335, 4335}},
    };
    for (const auto &c : photos)
        EXPECT_EQ(comments::placephoto(c.l, c.h), c.attendu) << c.l << "x" << c.h;
    // A thumbnail is fitted in the same way into a square of 1995 at 2190, 4822.5. For 160x120 the
    // height is 1496.25, so the top moves down by half the remainder, 249.375, to 5071.875.
    EXPECT_EQ(comments::placeminiature(160, 120), QRectF(2190, 5071.875, 1995, 1496.25));
    EXPECT_EQ(comments::placeminiature(120, 160), QRectF(2439.375, 4822.5, 1496.25, 1995));
    EXPECT_EQ(comments::placeminiature(100, 100), QRectF(2190, 4822.5, 1995, 1995));
    // A zero size gives a null rectangle, since no proportion can be computed from it.
    EXPECT_TRUE(comments::placephoto(0, 10).isNull());
}

// The thumbnail while the button is held, the photo once released, at their places.
TEST_F(Textcom_, MiniatureAppuyeePhotoLachee) {
    photo("classe01", "grande", false, 1.0, {1600, 1200});
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(classeur("classe01"));
    // The press already shows the photo's information, but photochargee stays false. Only the
    // release unlocks the text and enables B_okperson, so nothing can be typed or stored for a
    // mere preview.
    ASSERT_TRUE(appuyer("grande"));
    EXPECT_TRUE(t->L_photo->isVisible());
    EXPECT_NEAR(Fenetre::twips(t->L_photo->x()), 2190, 15);
    EXPECT_NEAR(Fenetre::twips(t->L_photo->y()), 5071.875, 15);
    EXPECT_NEAR(Fenetre::twips(t->L_photo->width()), 1995, 15);
    EXPECT_EQ(t->valeur("annee")->text(), "1950");
    EXPECT_FALSE(t->photochargee);
    ASSERT_TRUE(lacher("grande"));
    EXPECT_TRUE(t->L_photo->isVisible());
    EXPECT_NEAR(Fenetre::twips(t->L_photo->x()), 297.5, 15);
    EXPECT_NEAR(Fenetre::twips(t->L_photo->y()), 3810, 15);
    EXPECT_NEAR(Fenetre::twips(t->L_photo->width()), 5780, 15);
    EXPECT_NEAR(Fenetre::twips(t->L_photo->height()), 4335, 15);
    EXPECT_TRUE(t->photochargee);
    EXPECT_FALSE(t->T_texte->Locked());
    EXPECT_TRUE(t->B_okperson->isEnabled());
    // dernierephoto names the photo previewed while the button is down, and the release empties
    // it.
    EXPECT_TRUE(t->dernierephoto.isEmpty());
}

TEST_F(Textcom_, InformationsDeLaPhotoEtEffacement) {
    photo("classe01", "p1", true);
    rtf(Textes1 + "p1.rtf", QStringLiteral("Un mariage à Brest"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(choisir("classe01", "p1"));
    EXPECT_EQ(t->valeur("annee")->text(), "1950");
    EXPECT_EQ(t->valeur("lieu")->text(), "Brest");
    EXPECT_EQ(t->valeur("evenement")->text(), "Noces");
    EXPECT_EQ(t->valeur("personnages")->text(), "Paul");
    EXPECT_EQ(t->valeur("type")->text(), "photo");
    EXPECT_EQ(t->T_format->text(), "1600x1200");
    EXPECT_EQ(t->E_couleur->text(), "Couleur:Oui");
    // The size is read from the disk because the RTF file holds more bytes than the text it shows.
    const qint64 octets = QFileInfo(env.chemin(Textes1 + "p1.rtf")).size();
    EXPECT_EQ(t->E_comtexte->text(),
              "Texte:Oui\r\n" + vb::Format(double(octets), "### ### ### ### ") + " octets");
    // The format has four groups of digits with a space after each. For 1234567 the first group is
    // empty, so its space leads the result; the space after the last group and the one before
    // "octets" make the double space.
    EXPECT_EQ(comments::tailleoctets(1234567), " 1 234 567  octets");
    EXPECT_EQ(t->E_comaudio->text(), "Audio:Non");
    EXPECT_EQ(t->T_texte->Text(), "Un mariage à Brest");
    EXPECT_EQ(t->E_text->text(), "Texte classe01\\p1 dans le Stockage,enregistré");
    EXPECT_EQ(t->E_text->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(t->T_texte->SelFontName(), std::optional<QString>("Arial"));
    // effacement goes back to the bare labels and a yellow E_text, where a stored text showed
    // green. It also empties the photo list, so a binder must be loaded again before a photo can
    // be chosen.
    t->effacement();
    EXPECT_EQ(t->E_couleur->text(), "Couleur:");
    EXPECT_EQ(t->E_comtexte->text(), "Texte:");
    EXPECT_EQ(t->E_comaudio->text(), "Audio:");
    EXPECT_TRUE(t->valeur("lieu")->text().isEmpty());
    EXPECT_TRUE(t->E_text->text().isEmpty());
    EXPECT_EQ(t->E_text->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_FALSE(t->B_okperson->isEnabled());
    EXPECT_EQ(t->L_fichier->count(), 0);
}

// The check makes flags follow the files; it never deletes a comment.
TEST_F(Textcom_, GrilleEtVerification) {
    // The backup is turned on so that the test can also see that the check leaves the copies on
    // the backup side alone.
    configprog.sauvegarde = QStringLiteral("oui");
    photo("classe01", "p1", true);
    photo("classe01", "p2", false);
    photo("classe02", "ailleurs", false);
    for (const char *p : {"p1", "p2"}) {
        rtf(Textes1 + p + ".rtf", QStringLiteral("texte"));
        rtf(Sauv1 + p + ".rtf", QStringLiteral("texte"));
    }
    // Two files have no matching row in classe01: one has no row at all, the other belongs to a
    // photo of classe02. Both count as files in the grid, but neither may set a flag.
    rtf(Textes1 + "orphelin.rtf", QStringLiteral("sans ligne"));
    rtf(Textes1 + "ailleurs.rtf", QStringLiteral("photo d'un autre classeur"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    // The binder is selected and the grid filled directly, without the check: 4 files, and 1 flag
    // set, that of p1. Choosing the binder as the user does runs the check, which finds p2.rtf,
    // sets its flag and brings the second count to 2.
    Textcom::selectionner(t->L_repertoire, "classe01");
    t->grillerepertoiretexte();
    EXPECT_EQ(grille(), (QStringList{"classe01", "4", "1"}));
    ASSERT_TRUE(classeur("classe01"));
    EXPECT_EQ(grille(), (QStringList{"classe01", "4", "2"}));
    EXPECT_TRUE(drapeau("p2"));
    EXPECT_FALSE(drapeau("ailleurs"));
    for (const char *p : {"p1", "p2", "orphelin", "ailleurs"})
        EXPECT_TRUE(existe(Textes1 + p + ".rtf")) << p;
    for (const char *p : {"p1", "p2"})
        EXPECT_TRUE(existe(Sauv1 + p + ".rtf")) << p;
    // A binder without any text: empty counts.
    ASSERT_TRUE(classeur("classe02"));
    // A count of zero is shown as an empty cell, not as "0".
    EXPECT_EQ(grille(), (QStringList{"classe02", "", ""}));
}

// A save cut short (the program killed) leaves its temporary file: it is no comment, and the
// next opening of the album removes it with the hidden one of a thumbnail. The user's files
// named like `<name>.rtf.<six letters>` are neither comments nor swept.
TEST_F(Textcom_, TemporairesDUneSauvegardeInterrompue) {
    photo("classe01", "bervik1", true);
    rtf(Textes1 + "bervik1.rtf", QStringLiteral("texte"));
    env.ecrire(Textes1 + ".bervik1.rtf.~albumkit~Xk3aQz", "{\\rtf1 moiti");
    env.ecrire("D:\\ALBUMTEST\\miniatur\\classe01\\.kill3.jpg.~albumkit~sJX7L0", "\xff\xd8");
    // The two user files are in the same folder as the real comment, and "backup" has six letters,
    // so a loose pattern on the end of the name would catch it.
    env.ecrire(Textes1 + "notes.rtf.bak", "gardé");
    env.ecrire(Textes1 + "bervik1.rtf.backup", "gardé");
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(classeur("classe01"));
    EXPECT_EQ(grille(), (QStringList{"classe01", "1", "1"})) << "one text, not three";
    // lectfichapp reads the album as at its opening, and the sweep belongs to it. Until then the
    // grid can only leave the temporary files out of its count.
    start::lectfichapp();
    EXPECT_FALSE(existe(Textes1 + ".bervik1.rtf.~albumkit~Xk3aQz"));
    EXPECT_FALSE(existe("D:\\ALBUMTEST\\miniatur\\classe01\\.kill3.jpg.~albumkit~sJX7L0"));
    EXPECT_TRUE(existe(Textes1 + "bervik1.rtf"));
    EXPECT_TRUE(existe(Textes1 + "notes.rtf.bak")) << "not a temporary file's name";
    EXPECT_TRUE(existe(Textes1 + "bervik1.rtf.backup")) << "the user's copy";
}

TEST_F(Textcom_, LeMemeClasseurNeRechargeRien) {
    photo("classe01", "p1");
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(choisir("classe01", "p1"));
    // Choosing the binder already shown must return early: reloading it would drop the selected
    // photo and lock the text being edited.
    ASSERT_TRUE(classeur("classe01"));
    EXPECT_EQ(elements(t->L_fichier), QStringList{"p1"});
    EXPECT_EQ(Textcom::nomphoto(t->elementphoto()), "p1");
    EXPECT_TRUE(t->photochargee);
    EXPECT_EQ(t->photochoisie, "p1");
}

// A modified text and another photo, another binder or QUITTER: the question; "Non" keeps the
// photo and its text and leaves no photo selected, "Oui" goes on without the changes.
TEST_F(Textcom_, QuestionDesModificationsNonEnregistrees) {
    photo("classe01", "p1", false, 1.0, {64, 48});
    photo("classe01", "p2", false, 1.0, {64, 48});
    photo("classe02", "q1");
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(choisir("classe01", "p1"));
    taper(QStringLiteral("Garde"));
    ASSERT_TRUE(t->editeur->textemodif);

    // Each answer is queued before the gesture that raises the question, because the box opens
    // while the click is being handled.
    dialogues::script().boite("ERREUR", "Modifications non enregistrées.\rContinuer ?", vbNo, {},
                              vbYesNo + vbQuestion);
    ASSERT_TRUE(appuyer("p2"));
    ASSERT_TRUE(lacher("p2")); // the release went to the box
    EXPECT_EQ(t->photochoisie, "p1");
    EXPECT_EQ(t->T_texte->Text(), "Garde");
    // The list selection and the photo being edited are separate states: after "Non" nothing is
    // selected, yet photochoisie is still p1 and its text stays open.
    EXPECT_TRUE(t->elementphoto().isEmpty());

    dialogues::script().boite("ERREUR", "Continuer ?", vbNo);
    // The binder box has already changed when the question comes, so "Non" must put classe01 back
    // and keep its photos listed.
    ASSERT_TRUE(classeur("classe02"));
    EXPECT_EQ(t->classeur(), "classe01");
    EXPECT_EQ(elements(t->L_fichier), (QStringList{"p1", "p2"}));
    EXPECT_TRUE(t->elementphoto().isEmpty());
    EXPECT_EQ(t->T_texte->Text(), "Garde");
    EXPECT_TRUE(t->photochargee);

    dialogues::script().boite("ERREUR", "Continuer ?", vbNo);
    ASSERT_TRUE(clic(t->B_finperson));
    EXPECT_TRUE(formes::chargee(QStringLiteral("Textcom")));
    EXPECT_TRUE(t->photochargee);

    // The text kept is stored for the photo kept.
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_TRUE(existe(Textes1 + "p1.rtf"));
    EXPECT_FALSE(existe(Textes1 + "p2.rtf"));
    EXPECT_TRUE(drapeau("p1"));

    // Storing has cleared the modified state, so something must be typed again for the question to
    // return.
    taper(QStringLiteral(" encore"));
    dialogues::script().boite("ERREUR", "Continuer ?", vbYes);
    ASSERT_TRUE(appuyer("p2"));
    ASSERT_TRUE(lacher("p2"));
    EXPECT_EQ(t->photochoisie, "p2");
    EXPECT_TRUE(t->T_texte->Text().isEmpty());
    // Answering "Oui" must clear the flag along with the text, or the next choice would ask again
    // about changes already given up. The choice of p2 below has no answer queued for that reason.
    EXPECT_FALSE(t->editeur->textemodif);
    ASSERT_TRUE(choisir("classe01", "p2"));
    EXPECT_EQ(t->E_text->text(), "Pas de texte classe01\\p2 dans le Stockage");
}

// The button held over the list previews each photo reached, once.
TEST_F(Textcom_, GlisserApercoitChaquePhoto) {
    photo("classe01", "p1", false, 1.0, {64, 48});
    photo("classe01", "p2", true, 1.0, {64, 48});
    rtf(Textes1 + "p2.rtf", QStringLiteral("deuxième"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(classeur("classe01"));
    ASSERT_TRUE(appuyer("p1"));
    EXPECT_EQ(t->dernierephoto, "p1");
    // Moving onto p2 with the button held replaces the previewed photo and its text, but
    // photochargee stays false until the release.
    ASSERT_TRUE(glisser("p2"));
    EXPECT_EQ(t->photochoisie, "p2");
    EXPECT_EQ(t->T_texte->Text(), "deuxième");
    EXPECT_FALSE(t->photochargee);
    ASSERT_TRUE(lacher("p2"));
    EXPECT_TRUE(t->photochargee);
    EXPECT_EQ(t->photochoisie, "p2");
}

TEST_F(Textcom_, FermerParLaCaseDemandeAussi) {
    photo("classe01", "p1");
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(choisir("classe01", "p1"));
    taper(QStringLiteral("x"));
    dialogues::script().boite("ERREUR", "Continuer ?", vbNo);
    // close() returns false when the answer is "Non", so the window's own close box goes through
    // the same question as B_finperson and the text survives.
    EXPECT_FALSE(t->close());
    EXPECT_TRUE(formes::chargee(QStringLiteral("Textcom")));
    EXPECT_EQ(t->T_texte->Text(), "x");
    dialogues::script().boite("ERREUR", "Continuer ?", vbYes);
    EXPECT_TRUE(t->close());
    EXPECT_FALSE(formes::chargee(QStringLiteral("Textcom")));
}

TEST_F(Textcom_, AdresseDeReception) {
    photo("classe01", "p1");
    // The file is written before the window opens, because the address box is filled at opening.
    // Storing replaces the whole file, so the "suite" line is gone afterwards.
    env.ecrire(env.dossierProg() + "/mailphot.txt", "anne@exemple.fr\rsuite\r\n");
    ASSERT_NE(ouvrirTextcom(), nullptr);
    EXPECT_EQ(t->T_admail->text(), "anne@exemple.fr");
    t->T_admail->setText(QStringLiteral("paul@exemple.fr"));
    ASSERT_TRUE(clic(t->B_admail));
    EXPECT_EQ(env.lire(env.dossierProg() + "/mailphot.txt"), "paul@exemple.fr\r\n");
}

// From the photo entry: its binder and photo are loaded here, and the choice made here is
// handed back when the window closes.
TEST_F(Textcom_, DepuisLaSaisieEtRetour) {
    for (const char *p : {"p1", "p2"})
        photo("classe01", p, false, 1.0, {64, 48});
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur("classe01");
    choisirPhoto("p1");
    // The call hides the entry window and sets liaisons.comsaisie, which tells the comment window
    // to take its binder and photo from there.
    ASSERT_TRUE(gestionnaire([&] { saisie->B_comment_Click(); }));
    EXPECT_FALSE(saisie->isVisible());
    EXPECT_TRUE(liaisons.comsaisie);
    t = formes::de<Textcom>(QStringLiteral("Textcom"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->classeur(), "classe01");
    EXPECT_EQ(t->photochoisie, "p1");
    EXPECT_TRUE(t->photochargee);
    EXPECT_FALSE(t->T_texte->Locked());
    ASSERT_TRUE(appuyer("p2"));
    ASSERT_TRUE(lacher("p2"));
    // Closing hands back p2, the photo chosen last, and shows the entry window again. comsaisie
    // must be reset here, or a later opening from the menu would pass for one from the photo
    // entry.
    ASSERT_TRUE(clic(t->B_finperson));
    EXPECT_FALSE(formes::chargee(QStringLiteral("Textcom")));
    EXPECT_TRUE(saisie->isVisible());
    EXPECT_EQ(saisie->photo(), "p2");
    EXPECT_FALSE(liaisons.comsaisie);
}

TEST_F(Textcom_, RetourSansPhotoChoisieGardeLaSaisie) {
    photo("classe01", "p1", false, 1.0, {64, 48});
    photo("classe02", "q1", false, 1.0, {64, 48});
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur("classe01");
    choisirPhoto("p1");
    ASSERT_TRUE(gestionnaire([&] { saisie->B_comment_Click(); }));
    t = formes::de<Textcom>(QStringLiteral("Textcom"));
    // The binder changes but no photo is chosen in it, so there is no complete choice to hand
    // back. The entry window must keep both classe01 and p1 instead of taking classe02 with no
    // photo.
    ASSERT_TRUE(classeur("classe02"));
    ASSERT_TRUE(clic(t->B_finperson));
    EXPECT_TRUE(saisie->isVisible());
    EXPECT_EQ(saisie->classeur(), "classe01");
    EXPECT_EQ(saisie->photo(), "p1");
    EXPECT_FALSE(liaisons.comsaisie);
}

class TextcomCarte : public MondeTextcom {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(TextcomCarte, TexteSeulement) {
    dao::Database db(Base);
    // This edition has its own columns, pays and detail, so the row is inserted directly. texte
    // starts at 0, which makes the flag read at the end the work of B_okperson; color 0 gives
    // "Couleur:Non".
    db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, pays, lieu, detail, "
                              "pixels, color, cdromid, texte) VALUES ('classe01', 'c1', 1930, "
                              "'France', 'Brest', 'Port', '10x10', 0, 1, 0)"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    EXPECT_EQ(t->Caption(), "ENREGISTREMENT DE TEXTES ");
    // The audio controls are not created in this edition and their pointers are null, so code
    // shared between editions must test them before use. valeur likewise returns null for a field
    // the edition does not have.
    EXPECT_EQ(t->O_audio, nullptr);
    EXPECT_EQ(t->O_texte, nullptr);
    EXPECT_EQ(t->E_comaudio, nullptr);
    EXPECT_EQ(t->F_texte->title(), "Affichage texte");
    ASSERT_TRUE(choisir("classe01", "c1"));
    EXPECT_EQ(t->valeur("pays")->text(), "France");
    EXPECT_EQ(t->valeur("detail")->text(), "Port");
    EXPECT_EQ(t->valeur("evenement"), nullptr);
    EXPECT_EQ(t->E_couleur->text(), "Couleur:Non");
    taper(QStringLiteral("Carte de Brest"));
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_TRUE(drapeau("c1"));
}

class TextcomMariage : public MondeTextcom {
protected:
    Edition edition() const override { return Edition::Mariage; }
    void SetUp() override {
        // The base SetUp must run first: the INSERT needs the database in place.
        MondeTextcom::SetUp();
        dao::Database db(Base);
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, pixels, color, "
                                  "cdromid, texte, audio) VALUES ('classe01', 'm1', '10x10', 1, 1, "
                                  "0, 0)"));
    }
};

TEST_F(TextcomMariage, MenuSeulementEtDoc) {
    liaisons.rubrique = QStringLiteral("autre");
    liaisons.comsaisie = true; // never set in this edition; the window ignores it
    ASSERT_TRUE(gestionnaire([this] {
        t = formes::de<Textcom>(QStringLiteral("Textcom"));
        t->Show();
    }));
    EXPECT_EQ(t->E_repertoire->text(), "Répertoire");
    // This edition has no year field but keeps the audio label, the reverse of the postcards,
    // which lack only the sound controls and have fields of their own.
    EXPECT_EQ(t->valeur("annee"), nullptr);
    EXPECT_NE(t->E_comaudio, nullptr);
    // The button writes the key itself: "autre", set before the window opened, has become
    // "textcom" after the click.
    ASSERT_TRUE(clic(t->B_doc));
    EXPECT_EQ(liaisons.rubrique, "textcom");
    ASSERT_TRUE(choisir("classe01", "m1"));
    EXPECT_EQ(t->T_format->text(), "10x10");
}

} // namespace
} // namespace album::test
