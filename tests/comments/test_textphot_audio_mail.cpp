// The viewer-side comment window's sounds (tree and diskette) and its comment e-mail, sent to
// the loopback SMTP server.
#include "monde_textphot.h"

#include "platform/courrier/courrier.h"
#include "platform/dialoguecommun/dialoguecommun.h"
#include "support/smtp_serveur.h"

#include <QToolButton>
#include <sndfile.h>

namespace album::test {
namespace {

using comments::Textphot;

// Fixture for the sound tests. It puts one photo on the disc under "Classe01", while the tests
// name the tree's folder "classe01", so the spelling passed to choisir tells which side is meant.
class SonVisu : public MondeTextphot {
protected:
    void SetUp() override {
        MondeTextphot::SetUp();
        photo("Classe01", "img001", false, true, {64, 48});
    }
    // The parent folder is made first, since writing a file does not create missing folders. The
    // tone is a mono 16-bit WAV at 22050 Hz.
    void wavHote(const QString &hote) {
        QDir().mkpath(QFileInfo(hote).absolutePath());
        ecrireTonaliteWav(hote, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 0.3);
    }
    // QFile::copy does not overwrite, so the target must not exist yet.
    void mp3Hote(const QString &hote) {
        QDir().mkpath(QFileInfo(hote).absolutePath());
        QFile::copy(fixture(QStringLiteral("son/tonalite.mp3")), hote);
    }
    // Needs the window that ouvrir() stores in t. The result is that of gestionnaire, so callers
    // assert it before going on.
    bool modeAudio() {
        return gestionnaire([this] { QTest::mouseClick(t->O_audio, Qt::LeftButton); });
    }
    comments::CadreAudio *a() const { return t->F_audio; }
    // Condenses the state of four buttons into one string, in the fixed order open, record,
    // listen, delete, with 'e' for enabled and '-' for disabled. "-e--" therefore means that only
    // the record button can be used. A new button in the list shifts every expected string in this
    // fixture's tests.
    QString boutons() const {
        QString r;
        for (QWidget *b : std::initializer_list<QWidget *>{a()->B_ouvriraudio, a()->B_enregaudio,
                                                           a()->B_ecoutaudio, a()->B_supaudio})
            r += b->isEnabled() ? QLatin1Char('e') : QLatin1Char('-');
        return r;
    }
};

TEST_F(SonVisu, EnregistrerDansLArbreEtSurLaDisquette) {
    const QString d = disquette();
    // The text exists before any sound, so that the deletion further down can be shown to spare
    // it.
    rtfHote(arbre("classe01/img001.rtf"), QStringLiteral("texte à garder"));
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(modeAudio());
    EXPECT_EQ(t->Caption(), "ENREGISTREMENT DE COMMENTAIRES AUDIO");
    EXPECT_EQ(t->F_texte->title(), "Source audio");
    // No photo is chosen yet, so none of the four actions has a target.
    EXPECT_EQ(boutons(), "----");
    ASSERT_TRUE(choisir("Classe01", "img001"));
    EXPECT_EQ(boutons(), "eee-"); // the disc's comment can be heard, not deleted
    // The same button starts and stops the recording. While it runs, only that button stays
    // enabled and the file list is locked, so the target photo cannot change under the recording.
    ASSERT_TRUE(clic(a()->B_enregaudio));
    EXPECT_EQ(boutons(), "-e--");
    EXPECT_TRUE(a()->M_audio->isVisible());
    EXPECT_FALSE(t->L_fichier->isEnabled());
    // The condition never becomes true: this is a plain wait of about 300 ms that gives the
    // recording some length before the second click. Its result is ignored on purpose.
    attendre([] { return false; }, 300);
    ASSERT_TRUE(clic(a()->B_enregaudio));
    EXPECT_TRUE(QFile::exists(arbre("classe01/img001.wav")));
    EXPECT_TRUE(QFile::exists(d + "/classe01/img001.wav"));
    EXPECT_EQ(boutons(), "eeee");
    EXPECT_TRUE(t->L_fichier->isEnabled());
    // Deleting removes both copies and keeps the text beside them.
    ASSERT_TRUE(clic(t->O_disque));
    // Chosen again from the tree, because the delete button is enabled there for the recorded
    // sound, whereas the disc's own comment left it disabled.
    ASSERT_TRUE(choisir("classe01", "img001"));
    ASSERT_TRUE(clic(a()->B_supaudio));
    EXPECT_FALSE(QFile::exists(arbre("classe01/img001.wav")));
    EXPECT_FALSE(QFile::exists(d + "/classe01/img001.wav"));
    EXPECT_TRUE(QFile::exists(arbre("classe01/img001.rtf")));
    EXPECT_EQ(boutons(), "ee--");
}

TEST_F(SonVisu, CopierAvecCDRomLaisseEcouterInactif) {
    const QString memo = env.racine() + "/memo.wav";
    wavHote(memo);
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(modeAudio());
    ASSERT_TRUE(choisir("Classe01", "img001"));
    // The file dialog's answer is queued before the click, because the dialog opens and is
    // answered while the click is being handled.
    dialogues::script().ouvrir(memo);
    ASSERT_TRUE(clic(a()->B_ouvriraudio));
    EXPECT_TRUE(QFile::exists(arbre("classe01/img001.wav")));
    // Both listen and delete stay disabled right after the copy, although the WAV is already in
    // the tree. The cancelled second attempt is what turns the state into "eeee".
    EXPECT_EQ(boutons(), "ee--");
    // Cancelled: the row's flag decides, the bar beside the record button.
    dialogues::script().annuler(dialogues::Affichage::Genre::Ouvrir);
    ASSERT_TRUE(clic(a()->B_ouvriraudio));
    EXPECT_EQ(boutons(), "eeee");
    EXPECT_TRUE(a()->M_audio->isVisible());
}

// One photo has two sounds in the tree, a WAV and an MP3. The list shows the same name once for
// each file, so the name alone cannot tell them apart; the checks on ident.wav and ident.ext prove
// which one was taken.
TEST_F(SonVisu, LeWavEstJoue) {
    wavHote(arbre("classe01/img001.wav"));
    mp3Hote(arbre("classe01/img001.mp3"));
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(modeAudio());
    ASSERT_TRUE(clic(t->O_disque));
    ASSERT_TRUE(classeur("classe01"));
    EXPECT_EQ(elements(t->L_fichier), (QStringList{"img001", "img001"}));
    ASSERT_TRUE(appuyer("img001") && lacher("img001"));
    ASSERT_TRUE(clic(a()->B_ecoutaudio));
    EXPECT_TRUE(t->ident.wav);
    EXPECT_EQ(t->ident.ext, ".wav");
    EXPECT_TRUE(a()->M_audio->isVisible());
    EXPECT_FALSE(a()->F_MP3->isVisible());
    // Nothing stops the playback here: the test waits for the reading flag to fall by itself at
    // the end of the short tone.
    EXPECT_TRUE(attendre([this] { return !a()->etat.lecture; }));
}

// Fixture for the e-mail tests. The server is a member, so it exists before SetUp asks for its
// port, and each test gets its own because GoogleTest builds a new fixture object per test. The
// settings are written before any window is opened.
class MailVisu : public MondeTextphot {
protected:
    void SetUp() override {
        MondeTextphot::SetUp();
        photo("classe01", "img001", false, false, {64, 48});
        courrier::Reglages r;
        r.serveur = QStringLiteral("127.0.0.1");
        r.port = serveur.port();
        r.expediteur = QStringLiteral("lecteur@example.org");
        r.delai = 10;
        courrier::ecrireReglages(env.dossierProg(), r);
    }
    ServeurSmtp serveur;
};

TEST_F(MailVisu, CommentaireTexteEnvoye) {
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    // The line ending is part of the test: the address read by the window must come out without
    // it.
    adresse("anne@famille.fr\r\n");
    rtfHote(arbre("classe01/img001.rtf"), QStringLiteral("Joyeux Noël"));
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_EQ(t->adressemail, "anne@famille.fr");
    EXPECT_EQ(t->E_mail->text(), "Ce commentaire sera envoyé à: .\nanne@famille.fr");
    ASSERT_TRUE(clic(t->O_disque));
    ASSERT_TRUE(choisir("classe01", "img001"));
    EXPECT_TRUE(t->B_mail->isEnabled());
    EXPECT_TRUE(t->E_mail->isVisible());
    ASSERT_TRUE(clic(t->B_mail));
    const auto recus = serveur.messages(1);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].destinataires, QStringList{"anne@famille.fr"});
    EXPECT_EQ(recus[0].entete("Subject"), "Commentaire texte pour la photoclasse01/img001");
    EXPECT_EQ(recus[0].texte(),
              "Envoi de commentaire pour l'Album Photos\r\nFAMILLE\r\nclasse01/img001\r\n"
              "img001.rtf\r\nCe commentaire sera géré dans l'application:\r\n"
              "menu CREATION DE COMMENTAIRES TEXTE ET AUDIO");
    const QByteArray fichier = env.lire(arbre("classe01/img001.rtf"));
    // The attachment is checked through the start of its Base64 form. Sixty characters stand for
    // the first 45 bytes and fit within one MIME line of at most 76 characters, so no line break
    // can fall inside the compared text.
    EXPECT_TRUE(recus[0].brut.contains(fichier.toBase64().left(60)));
    EXPECT_TRUE(recus[0].brut.contains("img001.rtf"));
    // Sending leaves the comment in the tree.
    EXPECT_TRUE(QFile::exists(arbre("classe01/img001.rtf")));
}

TEST_F(MailVisu, AlbumAccentueEtAudioMp3) {
    ASSERT_TRUE(serveur.pret());
    // The album name is changed before the window opens, and the disc and tree folders are then
    // built by hand under the accented name.
    albumcourant.nomalbum = QStringLiteral("Noël");
    QDir().mkpath(disque + "/Noël/photos/classe01");
    adresse("anne@famille.fr");
    QDir().mkpath(env.dossierProg() + "/Noël/classe01");
    QFile::copy(fixture(QStringLiteral("son/tonalite.mp3")),
                env.dossierProg() + "/Noël/classe01/img001.mp3");
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(gestionnaire([this] { QTest::mouseClick(t->O_audio, Qt::LeftButton); }));
    ASSERT_TRUE(clic(t->O_disque));
    ASSERT_TRUE(choisir("classe01", "img001"));
    ASSERT_TRUE(clic(t->B_mail));
    const auto recus = serveur.messages(1);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].entete("Subject"), "Commentaire audio pour la photoclasse01/img001");
    const QStringList lignes = recus[0].texte().split("\r\n");
    ASSERT_EQ(lignes.size(), 6);
    // The body carries the album name in capitals, so "Noël" must become "NOËL": both the
    // upper-casing and the mail's encoding have to keep the accented letter.
    EXPECT_EQ(lignes[1], "NOËL");
    EXPECT_EQ(lignes[3], "img001.mp3");
    EXPECT_TRUE(recus[0].brut.contains("img001.mp3"));
}

TEST_F(MailVisu, AdressesRefusees) {
    rtfHote(arbre("classe01/img001.rtf"), QStringLiteral("x"));
    // Three cases without a usable address: no address file at all (the empty string removes it),
    // two addresses on one line, and a text that is not an address.
    for (const char *a : {"", "a@b.fr, c@d.fr", "pas une adresse"}) {
        if (*a)
            adresse(a);
        else
            QFile::remove(disque + "/mailphot.txt");
        ASSERT_NE(ouvrir(), nullptr);
        EXPECT_TRUE(t->adressemail.isEmpty()) << a;
        ASSERT_TRUE(clic(t->O_disque));
        ASSERT_TRUE(choisir("classe01", "img001"));
        EXPECT_FALSE(t->B_mail->isEnabled()) << a;
        EXPECT_FALSE(t->E_mail->isVisible()) << a;
        // The delete button is enabled, which shows that a comment was found. The disabled mail
        // button is therefore due to the address alone.
        EXPECT_TRUE(t->B_supp->isEnabled());
        // Each round needs a newly opened window to meet the new address file. The pointer is
        // cleared because the form it named has been unloaded.
        formes::toutDecharger();
        t = nullptr;
    }
}

// The send button follows the saved text: it is enabled once "Souvenir" is stored and disabled
// again when an empty text is confirmed.
TEST_F(MailVisu, EffacerDesactiveLEnvoi) {
    adresse("anne@famille.fr");
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(choisir("classe01", "img001"));
    taper(QStringLiteral("Souvenir"));
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_TRUE(t->B_mail->isEnabled());
    taper(QString());
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_FALSE(t->B_mail->isEnabled());
    EXPECT_FALSE(t->E_mail->isVisible());
}

TEST_F(MailVisu, RefusDuServeur) {
    // A second server, built to refuse, replaces the fixture's one. The settings are read back and
    // only the port is changed, so the sender and the delay stay as SetUp wrote them.
    ServeurSmtp refus(true);
    ASSERT_TRUE(refus.pret());
    courrier::Reglages r = courrier::lireReglages(env.dossierProg());
    r.port = refus.port();
    courrier::ecrireReglages(env.dossierProg(), r);
    adresse("anne@famille.fr");
    rtfHote(arbre("classe01/img001.rtf"), QStringLiteral("x"));
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(clic(t->O_disque));
    ASSERT_TRUE(choisir("classe01", "img001"));
    // The failure message is expected and answered with OK. After it, the comment file must still
    // be in the tree.
    dialogues::script().boite("ENVOI E-MAIL", "n'a pas été envoyé", vbOK);
    ASSERT_TRUE(clic(t->B_mail));
    EXPECT_TRUE(QFile::exists(arbre("classe01/img001.rtf")));
}

// Reuses the server, settings and photo of MailVisu and changes only the edition.
class MailCarte : public MailVisu {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(MailCarte, SujetEtLignesDesCartes) {
    ASSERT_TRUE(serveur.pret());
    // This edition takes its address from mailcart.txt, not from the mailphot.txt used in the
    // photo tests, so the file is written by hand.
    QFile f(disque + "/mailcart.txt");
    f.open(QIODevice::WriteOnly);
    f.write("anne@famille.fr\r\n");
    f.close();
    rtfHote(arbre("classe01/img001.rtf"), QStringLiteral("Carte"));
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_EQ(t->objectName(), "TEXTCART");
    // The postcard window has no audio choice at all, hence a null pointer and not a disabled
    // button.
    EXPECT_EQ(t->O_audio, nullptr);
    EXPECT_EQ(t->Caption(), "ENREGISTREMENT DE TEXTES ");
    ASSERT_TRUE(clic(t->O_disque));
    ASSERT_TRUE(choisir("classe01", "img001"));
    ASSERT_TRUE(clic(t->B_mail));
    const auto recus = serveur.messages(1);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].entete("Subject"), "Commentaire pour la carte postaleclasse01/img001");
    const QStringList lignes = recus[0].texte().split("\r\n");
    ASSERT_EQ(lignes.size(), 6);
    EXPECT_EQ(lignes[0], "Envoi de commentaire pour l'Album Cartes postales");
    EXPECT_EQ(lignes[5], "menu CREER LES TEXTES DE COMMENTAIRES");
}

} // namespace
} // namespace album::test
