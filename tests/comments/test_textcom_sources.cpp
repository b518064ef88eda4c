// The sources "Externe" and "E_Mail" of the comment-creation window: finding the comments
// medium, the lists with their marks, taking texts and sounds into the album, the sender of a
// received comment and its deletion, and names that must not be followed.
#include "monde_textcom.h"

#include "platform/dialoguecommun/dialoguecommun.h"
#include "support/sonessai.h"

#include <QToolButton>
#include <sndfile.h>

namespace album::test {
namespace {

// Each test lays out files on the host first, then opens the window, picks a source with source(),
// then a binder and a list entry, and checks both the widgets and the files left on disk. The
// album always starts the same: p1, p2 and p3 in classe01, q1 in classe02.
class Sources : public MondeTextcom {
protected:
    void SetUp() override {
        MondeTextcom::SetUp();
        configurerSon(env.maison(), tonalite(440, 3.0));
        photo("classe01", "p1", true, 1.0, {64, 48});
        photo("classe01", "p2", false, 1.0, {64, 48});
        photo("classe01", "p3", false, 1.0, {64, 48});
        photo("classe02", "q1", false, 1.0, {64, 48});
        // p1 alone starts with a stored text. The marks expected in the lists rest on this: an
        // outside p1 with these same words stays unmarked, while one with other content is marked.
        rtf(Textes1 + "p1.rtf", QStringLiteral("Texte de l'album"));
    }
    void TearDown() override {
        // t is null when a test stops before the window opens, and F_audio must not be touched
        // once the window is unloaded. The audio frame is closed before the base class takes the
        // rest down.
        if (t && !t->estDechargee() && t->F_audio)
            t->F_audio->fermer();
        MondeTextcom::TearDown();
    }
    // A comments diskette (removable) or disc (cdrom) holding the marker.
    QString support(QChar lettre, const QString &type) {
        // Returns the host path of the drive's root. The marker is an empty file, created by the
        // open alone. The type is free, so a fixed drive can carry a marker too, to check that it
        // does not count.
        const QString r = env.ajouterLecteur(lettre, type);
        QFile f(r + "/textphot.txt");
        f.open(QIODevice::WriteOnly);
        return r;
    }
    // An RTF at a host path (made beside, then put there: a disc is read-only to the program).
    void rtfHote(const QString &hote, const QString &texte) {
        QDir().mkpath(QFileInfo(hote).absolutePath());
        TexteRiche r;
        r.setText(texte);
        const QString b = env.racine() + "/brouillon.rtf";
        r.SaveFile(b);
        // QFile::rename refuses an existing target, so an older file has to go first, or the draft
        // would stay in the root folder and the test would read the old text.
        QFile::remove(hote);
        QFile::rename(b, hote);
    }
    // The received comments' folder for the album, or a path inside it:
    // courrier("exptexte/p2.txt") ends in /mail/ALBUMTEST/exptexte/p2.txt, and no argument gives
    // the folder itself.
    QString courrier(const QString &relatif = {}) const {
        return env.dossierProg() + "/mail/ALBUMTEST" +
               (relatif.isEmpty() ? QString() : "/" + relatif);
    }
    // The click runs inside gestionnaire, like the direct handler call further down, and its
    // result must be asserted by the caller.
    bool source(QRadioButton *o) {
        return gestionnaire([o] { QTest::mouseClick(o, Qt::LeftButton); });
    }
};

// Two layouts are accepted: binders at the root of the drive (E:) or under a folder named after
// the album (F:). With both drives present, E: wins, and racineexterne ends with a backslash
// either way.
TEST_F(Sources, LeSupportDeCommentaires) {
    const QString e = support('E', QStringLiteral("amovible"));
    rtfHote(e + "/classe01/p2.rtf", QStringLiteral("de la disquette"));
    const QString f = support('F', QStringLiteral("cdrom"));
    rtfHote(f + "/ALBUMTEST/classe02/q1.rtf", QStringLiteral("du disque"));
    support('G', QStringLiteral("fixe"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_disket));
    EXPECT_EQ(t->racineexterne, "E:\\");
    EXPECT_EQ(elements(t->L_repertoire), QStringList{"classe01"});
    env.retirerLecteur('E');
    // The medium is looked for when the source is chosen, so the test goes through O_stockage to
    // make the next click on O_disket a new choice.
    ASSERT_TRUE(source(t->O_stockage));
    ASSERT_TRUE(source(t->O_disket));
    EXPECT_EQ(t->racineexterne, "F:\\ALBUMTEST\\");
    EXPECT_EQ(elements(t->L_repertoire), QStringList{"classe02"});
    env.retirerLecteur('F');
    ASSERT_TRUE(source(t->O_stockage));
    // Only the fixed G: holds a marker: no medium.
    dialogues::script().boite("SUPPORT DE SAUVEGARDE",
                              "Si vous voulez transférer un texte externe\rMettre en place le "
                              "support de sauvegarde\rReselectionner le fichier",
                              vbOK, {}, vbExclamation);
    // With no medium found, the choice does not hold: one beep, the scripted message, then the
    // window is back on O_stockage with the album's own two binders listed.
    ASSERT_TRUE(source(t->O_disket));
    EXPECT_EQ(dialogues::script().bips(), 1);
    EXPECT_TRUE(t->O_stockage->isChecked());
    EXPECT_EQ(elements(t->L_repertoire), (QStringList{"classe01", "classe02"}));
}

TEST_F(Sources, ListesEtMarques) {
    const QString e = support('E', QStringLiteral("amovible"));
    rtfHote(e + "/classe01/p1.rtf", QStringLiteral("Texte de l'album"));    // the same
    rtfHote(e + "/classe01/p2.rtf", QStringLiteral("Nouveau"));             // no stored text
    rtfHote(e + "/classe01/p3.rtf", QString());                             // empty, none stored
    // q1 is a photo of classe02, yet a file of that name under classe01 is still listed. The next
    // one, inconnue, matches no photo of the album and is left out.
    rtfHote(e + "/classe01/q1.rtf", QStringLiteral("d'un autre classeur")); // listed
    rtfHote(e + "/classe01/inconnue.rtf", QStringLiteral("pas une photo"));
    rtfHote(e + "/autre123/p1.rtf", QStringLiteral("pas un classeur"));
    QDir().mkpath(e + "/classe02"); // no file of the kind
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_disket));
    // autre123 is missing because the album has no such binder, and classe02 because its folder
    // holds no text.
    EXPECT_EQ(elements(t->L_repertoire), QStringList{"classe01"});
    ASSERT_TRUE(classeur("classe01"));
    // Two asterisks mark a text that differs from the album's. p1 is identical and p3 is empty
    // with nothing stored, so neither is marked; p2 brings new words.
    EXPECT_EQ(elements(t->L_fichier), (QStringList{"p1", "p2  **", "p3", "q1  **"}));
    // The helpers take the label as shown, mark included, while photochoisie must come out as the
    // bare name, since paths are built from it.
    ASSERT_TRUE(appuyer("p2  **") && lacher("p2  **"));
    EXPECT_EQ(t->photochoisie, "p2");
    EXPECT_EQ(t->T_texte->Text(), "Nouveau");
    EXPECT_EQ(t->E_text->text(), "Texte classe01\\p2 Externe");
    // No mark in audio mode.
    ecrireTonaliteWav(e + "/classe01/p2.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 0.2);
    ASSERT_TRUE(source(t->O_audio));
    ASSERT_TRUE(source(t->O_disket));
    ASSERT_TRUE(classeur("classe01"));
    // In audio mode the list keeps to sound files: the texts of p1, p3 and q1 no longer count, and
    // p2 is there for its WAV alone.
    EXPECT_EQ(elements(t->L_fichier), QStringList{"p2"});
}

// A source text that cannot be read is marked; chosen, it is told and cannot be stored.
TEST_F(Sources, UnTexteExterneIllisible) {
    const QString e = support('E', QStringLiteral("amovible"));
    QDir().mkpath(e + "/classe01");
    QFile f(e + "/classe01/p1.rtf");
    f.open(QIODevice::WriteOnly);
    // These bytes lack the RTF header. p1 is used because it has a stored text, which the end of
    // the test finds untouched.
    f.write("pas du RTF");
    f.close();
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_disket));
    ASSERT_TRUE(classeur("classe01"));
    EXPECT_EQ(elements(t->L_fichier), QStringList{"p1  **"});
    dialogues::script().boite("COMMENTAIRE TEXTE", "ne peut pas être lu", vbOK);
    ASSERT_TRUE(appuyer("p1  **") && lacher("p1  **"));
    EXPECT_TRUE(t->T_texte->Locked());
    EXPECT_FALSE(t->B_okperson->isEnabled());
    // A disabled button ignores mouse clicks, so the handler is called directly to show that it
    // refuses by itself and does not rely on the button's state.
    ASSERT_TRUE(gestionnaire([this] { t->B_okperson_Click(); }));
    EXPECT_EQ(comments::EditeurTexte::textebrut(Textes1 + "p1.rtf"), "Texte de l'album");
}

// A text of 34 MB (one word) on a diskette is refused as it is chosen, with the bounds, and
// never laid out: the window answers at once; the file stays on the diskette, the album's
// text as it was.
TEST_F(Sources, UnTexteExterneTropGrandRefuseAuChoix) {
    const QString e = support('E', QStringLiteral("amovible"));
    QDir().mkpath(e + "/classe01");
    // 34 << 20 is 35,651,584 letters, and the RTF wrapping adds 13 bytes. This breaks both the 10
    // MB bound and the bound of 50,000 characters per paragraph.
    const QByteArray grand = "{\\rtf1\\ansi " + QByteArray(34 << 20, 'a') + "}";
    {
        // The block closes the file, so all of it is on disk before the window reads it.
        QFile f(e + "/classe01/p1.rtf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(grand);
    }
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_disket));
    ASSERT_TRUE(classeur("classe01"));
    EXPECT_EQ(elements(t->L_fichier), QStringList{"p1  **"});
    dialogues::script().boite("COMMENTAIRE TEXTE",
                              "Texte trop grand : Un texte est limité à 10 Mo, à 50 000 "
                              "paragraphes et à 50 000 caractères par paragraphe.",
                              vbOK);
    ASSERT_TRUE(appuyer("p1  **") && lacher("p1  **"));
    EXPECT_TRUE(t->T_texte->Text().isEmpty());
    EXPECT_TRUE(t->T_texte->Locked());
    EXPECT_FALSE(t->B_okperson->isEnabled());
    EXPECT_EQ(QFileInfo(e + "/classe01/p1.rtf").size(), grand.size());
    EXPECT_EQ(comments::EditeurTexte::textebrut(Textes1 + "p1.rtf"), "Texte de l'album");
}

TEST_F(Sources, UnTexteExterneEntreDansLAlbum) {
    const QString e = support('E', QStringLiteral("amovible"));
    rtfHote(e + "/classe01/p2.rtf", QStringLiteral("Souvenir de Paul"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_disket));
    ASSERT_TRUE(choisir("classe01", "p2  **"));
    ASSERT_TRUE(clic(t->B_okperson));
    // The text lands under the album's own binder, the photo's flag goes up, and the window
    // returns to the album as source.
    EXPECT_EQ(comments::EditeurTexte::textebrut(Textes1 + "p2.rtf"), "Souvenir de Paul");
    EXPECT_TRUE(drapeau("p2"));
    EXPECT_TRUE(t->O_stockage->isChecked());
    EXPECT_TRUE(QFile::exists(e + "/classe01/p2.rtf")); // the medium is left as it was
}

// A received text sits under its binder, and its sender in exptexte under the photo's name alone.
// Storing removes both, and the binder folder too once it is empty, whereas a diskette is left
// alone.
TEST_F(Sources, UnTexteRecuEntreEtSaCopiePart) {
    rtfHote(courrier("classe01/p2.rtf"), QStringLiteral("Reçu"));
    env.ecrire(courrier("exptexte/p2.txt"), "Jean <jean@exemple.fr>\r\n");
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_mail));
    ASSERT_TRUE(choisir("classe01", "p2  **"));
    EXPECT_EQ(t->E_text->text(), "Texte classe01\\p2 Email");
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_EQ(comments::EditeurTexte::textebrut(Textes1 + "p2.rtf"), "Reçu");
    EXPECT_FALSE(QFile::exists(courrier("classe01/p2.rtf")));
    EXPECT_FALSE(QFile::exists(courrier("exptexte/p2.txt")));
    EXPECT_FALSE(QFileInfo(courrier("classe01")).exists());
    EXPECT_TRUE(t->O_stockage->isChecked());
}

TEST_F(Sources, UnTexteRecuQuiNePeutEntrerReste) {
    rtfHote(courrier("classe01/p2.rtf"), QStringLiteral("Reçu"));
    env.ecrire(courrier("exptexte/p2.txt"), "Jean\r\n");
    const QString disque = env.ajouterLecteur('F', QStringLiteral("cdrom"));
    const QString dossier = env.chemin(QStringLiteral("D:\\ALBUMTEST\\texte\\classe01"));
    // The album's binder folder is moved to a disc, then a link takes its place, so the path still
    // resolves but cannot be written to. The move must come first, as the link needs the freed
    // name.
    ASSERT_TRUE(QDir().rename(dossier, disque + "/classe01"));
    ASSERT_TRUE(QFile::link(disque + "/classe01", dossier));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_mail));
    ASSERT_TRUE(choisir("classe01", "p2  **"));
    dialogues::script().boite("ENREG STOCKAGE", "n'a pas pu être enregistré", vbOK);
    ASSERT_TRUE(clic(t->B_okperson));
    // The received copy and its sender may go only after the album has the text. Here storing
    // fails, so both must remain, and the flag must stay down.
    EXPECT_TRUE(QFile::exists(courrier("classe01/p2.rtf")));
    EXPECT_TRUE(QFile::exists(courrier("exptexte/p2.txt")));
    EXPECT_FALSE(drapeau("p2"));
}

TEST_F(Sources, ExpediteurEtSuppression) {
    rtfHote(courrier("classe01/p2.rtf"), QStringLiteral("Reçu"));
    rtfHote(courrier("classe01/p3.rtf"), QStringLiteral("Aussi"));
    // The sender's line comes from outside: its tags must show as plain characters, and the
    // control character \x07 must be dropped from the label.
    env.ecrire(courrier("exptexte/p2.txt"), "<b>Jean</b>\x07\r\n");
    QFile f(courrier("exptexte/p2.txt"));
    // setFileTime needs an open file, and ReadWrite keeps the content where WriteOnly would empty
    // it. The label's date is this modification time, shown as day/month/year.
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime(QDate(2024, 3, 9), QTime(12, 0)), QFileDevice::FileModificationTime);
    f.close();
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_mail));
    ASSERT_TRUE(choisir("classe01", "p2  **"));
    EXPECT_TRUE(t->B_supp->isVisible());
    EXPECT_TRUE(t->E_mail->isVisible());
    EXPECT_EQ(t->E_mail->text(), "Exp: <b>Jean</b>    09/03/2024");
    EXPECT_EQ(t->E_mail->textFormat(), Qt::PlainText);
    ASSERT_TRUE(clic(t->B_supp));
    EXPECT_FALSE(QFile::exists(courrier("classe01/p2.rtf")));
    EXPECT_FALSE(QFile::exists(courrier("exptexte/p2.txt")));
    // Only the chosen comment goes. p3 stays in the list, and the delete button hides because no
    // received comment is chosen any more.
    EXPECT_TRUE(QFile::exists(courrier("classe01/p3.rtf")));
    EXPECT_EQ(elements(t->L_fichier), QStringList{"p3  **"});
    EXPECT_FALSE(t->B_supp->isVisible());
}

TEST_F(Sources, UnSonRecuPrefereLeMp3) {
    QDir().mkpath(courrier("classe01"));
    ecrireTonaliteWav(courrier("classe01/p2.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440,
                      0.2);
    // The same photo now has a WAV and an MP3. The list shows p2 once, and the checks below follow
    // the MP3 through listening and copying.
    QFile::copy(fixture(QStringLiteral("son/tonalite.mp3")), courrier("classe01/p2.mp3"));
    env.ecrire(courrier("expaudio/p2.txt"), "Jean\r\n");
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_audio));
    EXPECT_EQ(t->F_audio->B_ouvriraudio->text(), "COPIER UN ENREGISTREMENT");
    ASSERT_TRUE(source(t->O_mail));
    EXPECT_EQ(t->F_audio->B_ouvriraudio->text(), "COPIER L' ENREGISTREMENT E-MAIL");
    EXPECT_EQ(t->F_audio->B_ecoutaudio->text(), "ECOUTER L' ENREGISTREMENT E-MAIL");
    ASSERT_TRUE(choisir("classe01", "p2"));
    EXPECT_TRUE(t->F_audio->B_ecoutaudio->isEnabled());
    // A received sound can be heard and copied, but not recorded over.
    EXPECT_FALSE(t->F_audio->B_enregaudio->isEnabled());
    ASSERT_TRUE(clic(t->F_audio->B_ecoutaudio));
    // The MP3 frame showing up proves which of the two files is played. Playback is stopped before
    // the copy.
    EXPECT_TRUE(t->F_audio->F_MP3->isVisible());
    ASSERT_TRUE(clic(t->F_audio->B_stopmp3));
    ASSERT_TRUE(clic(t->F_audio->B_ouvriraudio));
    EXPECT_TRUE(existe(QStringLiteral("D:\\ALBUMTEST\\audio\\classe01\\p2.mp3")));
    EXPECT_FALSE(existe(QStringLiteral("D:\\ALBUMTEST\\audio\\classe01\\p2.wav")));
    EXPECT_TRUE(t->E_comaudio->text().startsWith("Audio:Oui MP3\r\n"));
    EXPECT_TRUE(drapeau("p2", "audio"));
    EXPECT_FALSE(QFile::exists(courrier("classe01/p2.mp3")));
    EXPECT_FALSE(QFile::exists(courrier("expaudio/p2.txt")));
}

TEST_F(Sources, CaptionsExternes) {
    // The marker alone is enough for this test. Without it, choosing O_disket would fall back to
    // O_stockage with a message, and the captions would not change.
    support('E', QStringLiteral("amovible"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_audio));
    ASSERT_TRUE(source(t->O_disket));
    EXPECT_EQ(t->F_audio->B_ouvriraudio->text(), "COPIER L' ENREGISTREMENT EXTERNE");
    EXPECT_EQ(t->F_audio->B_ecoutaudio->text(), "ECOUTER L' ENREGISTREMENT EXTERNE");
    ASSERT_TRUE(source(t->O_stockage));
    EXPECT_EQ(t->F_audio->B_ecoutaudio->text(), "ECOUTER L' ENREGISTREMENT");
}

// Names that Linux allows but that are not plain names here are never followed.
TEST_F(Sources, NomsQuiNeSontPasDesNoms) {
    rtfHote(courrier("classe01/p2.rtf"), QStringLiteral("bon"));
    // On Linux this is a single file name containing a backslash, but read as one of the program's
    // own paths it would climb out of the binder.
    rtfHote(courrier("classe01/..\\x.rtf"), QStringLiteral("sortie"));
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, \x013
    // would be read as one character, 0x13.
    rtfHote(courrier("classe01/p\x01"
                     "3.rtf"),
            QStringLiteral("contrôle"));
    // The file inside has an ordinary name, so the colon in the folder's name is the only reason
    // to leave it out.
    rtfHote(courrier("a:b/p2.rtf"), QStringLiteral("deux points"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_mail));
    EXPECT_EQ(elements(t->L_repertoire), QStringList{"classe01"});
    ASSERT_TRUE(classeur("classe01"));
    EXPECT_EQ(elements(t->L_fichier), QStringList{"p2  **"});
}

// A link on the medium to elsewhere on the computer is neither listed nor read nor stored; a
// link that stays on the medium is.
TEST_F(Sources, LiensHorsDuSupport) {
    const QString e = support('E', QStringLiteral("amovible"));
    const QString ailleurs = env.racine() + "/ailleurs";
    rtfHote(ailleurs + "/classe01/p2.rtf", QStringLiteral("Lettre privée"));
    rtfHote(ailleurs + "/classe02/q1.rtf", QStringLiteral("Autre lettre"));
    QDir().mkpath(e + "/classe01");
    // The three links cover a file leading off the medium, a whole binder leading off it, and a
    // file whose target is elsewhere on the same medium. Only the last may be listed.
    ASSERT_TRUE(QFile::link(ailleurs + "/classe01/p2.rtf", e + "/classe01/p2.rtf"));
    ASSERT_TRUE(QFile::link(ailleurs + "/classe02", e + "/classe02"));
    rtfHote(e + "/copies/p3.rtf", QStringLiteral("Sur la disquette"));
    ASSERT_TRUE(QFile::link(e + "/copies/p3.rtf", e + "/classe01/p3.rtf"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(source(t->O_disket));
    EXPECT_EQ(elements(t->L_repertoire), QStringList{"classe01"});
    ASSERT_TRUE(classeur("classe01"));
    EXPECT_EQ(elements(t->L_fichier), QStringList{"p3  **"});
    // Reached anyway (the photo chosen before the link was made): nothing is read.
    t->photochoisie = "p2";
    t->texte();
    EXPECT_TRUE(t->T_texte->Text().isEmpty());
    EXPECT_EQ(t->E_text->text(), "Pas de texte classe01\\p2 Externe");
}

TEST_F(Sources, LesDossiersDuCourrierALOuverture) {
    ASSERT_NE(ouvrirTextcom(), nullptr);
    // The empty string stands for the mail folder itself. All three must exist as soon as the
    // window is open, before any source is chosen.
    for (const char *d : {"", "exptexte", "expaudio"})
        EXPECT_TRUE(QFileInfo(courrier(QString::fromLatin1(d))).isDir()) << d;
}

// Derives from MondeTextcom directly, so it has neither the photos nor the helpers of Sources, and
// the mail paths are spelled out below.
class SourcesCarte : public MondeTextcom {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(SourcesCarte, PasDeDossierAudio) {
    ASSERT_NE(ouvrirTextcom(), nullptr);
    EXPECT_TRUE(QFileInfo(env.dossierProg() + "/mail/ALBUMTEST/exptexte").isDir());
    // In this edition opening the window makes the senders' folder for texts but not the one for
    // sounds.
    EXPECT_FALSE(QFileInfo(env.dossierProg() + "/mail/ALBUMTEST/expaudio").exists());
}

} // namespace
} // namespace album::test
