// The mailbox fetch of the comment-creation window, against a real IMAP server: comment
// messages of the album taken into `<prog>\mail\<album>` and deleted, every other message left
// as it was, hostile messages left and counted, failures told.
#include "monde_textcom.h"

#include "comments/recepmail.h"
#include "comments/textphot.h"
#include "platform/courrier/courrier.h"
#include "support/imap_serveur.h"
#include "support/sonessai.h"

#include <QDirIterator>

namespace album::test {
namespace {

const QString Premiere = QStringLiteral("Envoi de commentaire pour l'Album Photos");

// A comment message as the viewer-side window composes it, with the attachment's bytes.
QByteArray message(const QStringList &lignes, const QString &nomPiece, const QByteArray &piece,
                   const QString &de = QStringLiteral("jean@exemple.fr")) {
    courrier::Message m;
    m.nomdestinataire = QStringLiteral("Album");
    m.adressedestinataire = QStringLiteral("album@exemple.fr");
    m.sujet = QStringLiteral("Commentaire");
    m.texte = lignes.join(QStringLiteral("\r\n"));
    QList<courrier::PieceJointe> pieces;
    if (!nomPiece.isEmpty())
        pieces << courrier::PieceJointe{nomPiece, piece};
    static int n = 0;
    return courrier::composer(m, de, QDateTime(QDate(2026, 12, 1), QTime(10, 0)),
                              QStringLiteral("essai%1@exemple.fr").arg(++n), pieces);
}

QByteArray commentaire(const QString &classeur, const QString &fichier, const QByteArray &piece,
                       const QString &album = QStringLiteral("ALBUMTEST"),
                       const QString &premiere = Premiere) {
    return message({premiere, album, classeur + QStringLiteral("/p"), fichier,
                    QStringLiteral("Ce commentaire sera géré dans l'application:"),
                    QStringLiteral("menu CREATION DE COMMENTAIRES TEXTE ET AUDIO")},
                   fichier, piece);
}

class Reception : public MondeTextcom {
protected:
    void SetUp() override {
        MondeTextcom::SetUp();
        ASSERT_TRUE(imap.pret()) << imap.erreur().toStdString();
        configurerSon(env.maison(), tonalite(440, 3.0));
        photo("classe01", "p1", false, 1.0, {64, 48});
        photo("classe01", "p2", false, 1.0, {64, 48});
        photo("classe02", "q1", false, 1.0, {64, 48});
        courrier::Reglages r;
        r.serveurimap = QStringLiteral("127.0.0.1");
        r.portimap = imap.port();
        r.utilisateurimap = imap.utilisateur();
        r.delai = 10;
        courrier::ecrireReglages(env.dossierProg(), r);
        courrier::oublierMotsDePasse();
    }
    void TearDown() override {
        if (t && !t->estDechargee() && t->F_audio)
            t->F_audio->fermer();
        courrier::oublierMotsDePasse();
        MondeTextcom::TearDown();
    }
    QString recu(const QString &relatif = {}) const {
        return env.dossierProg() + "/mail/ALBUMTEST" +
               (relatif.isEmpty() ? QString() : "/" + relatif);
    }
    // The window, and the password the owner will type at the fetch's prompt.
    comments::Textcom *ouvrir(bool motdepasse = true) {
        comments::Textcom *f = ouvrirTextcom();
        if (motdepasse)
            dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), imap.motDePasse());
        return f;
    }
    bool transferer() { return clic(t->B_mail); }
    // Every file under the program folder and the drives, outside the received tree.
    QStringList fichiersHors() const {
        QStringList r;
        QDirIterator it(env.racine(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!f.startsWith(recu()))
                r << f;
        }
        r.sort();
        return r;
    }
    ServeurImap imap;
};

TEST_F(Reception, TroisCommentairesEtDeuxAutresMessages) {
    const QByteArray rtf1 = "{\\rtf1 Premier}", rtf2 = "{\\rtf1 Second}", son = "RIFF....WAVE";
    imap.deposer(commentaire("classe01", "p1.rtf", rtf1));
    const quint32 autre1 = imap.deposer(message({"Bonjour", "Rien"}, {}, {}), {"\\Seen"});
    imap.deposer(commentaire("classe01", "p2.wav", son));
    const quint32 autre2 = imap.deposer(message({"Facture"}, "f.pdf", "%PDF"));
    imap.deposer(commentaire("classe02", "q1.rtf", rtf2, "albumtest"));
    ASSERT_NE(ouvrir(), nullptr);
    dialogues::script().boite(
        "COMMENTAIRES POUR ALBUMTEST",
        "2 commentaire(s) texte et 1 commentaire(s) audio reçu(s) pour cet Album Photos.\r"
        "-Ces commentaires ont été supprimés de la boite de réception de la messagerie.\r"
        "-Ils sont conservés dans ",
        vbOK);
    ASSERT_TRUE(transferer());
    const auto restants = imap.drapeaux();
    EXPECT_EQ(restants.keys(), (QList<quint32>{autre1, autre2}));
    EXPECT_EQ(restants.value(autre1), QStringList{"\\Seen"});
    EXPECT_TRUE(restants.value(autre2).isEmpty());
    EXPECT_EQ(env.lire(recu("classe01/p1.rtf")), rtf1);
    EXPECT_EQ(env.lire(recu("classe02/q1.rtf")), rtf2);
    EXPECT_EQ(env.lire(recu("classe01/p2.wav")), son);
    EXPECT_EQ(env.lire(recu("exptexte/p1.txt")), "jean@exemple.fr\r\n");
    EXPECT_TRUE(QFile::exists(recu("expaudio/p2.txt")));
    const auto b = dialogues::script().boites();
    ASSERT_FALSE(b.empty());
    EXPECT_TRUE(b.back().texte.endsWith("  jusqu'à leur enregistrement dans l'album.\r"
                                        "-Ils seront supprimés de cet emplacement à leur "
                                        "enregistrement dans l'album."));
    // The folder as the user finds it on the disk, with one kind of separator.
    EXPECT_TRUE(b.back().texte.contains(QStringLiteral("-Ils sont conservés dans ") + recu() +
                                        QStringLiteral(",\r")))
        << b.back().texte.toStdString();
    EXPECT_TRUE(t->O_mail->isChecked());
    QStringList classeurs;
    for (int i = 0; i < t->L_repertoire->count(); ++i)
        classeurs << t->L_repertoire->item(i)->text();
    EXPECT_EQ(classeurs, (QStringList{"classe01", "classe02"}));
}

TEST_F(Reception, PremiereLigneEtNomDAlbum) {
    // A lower-case first letter: not a comment message. The album name in capitals, quoted-
    // printable UTF-8 or Latin-1: taken.
    QString minuscule = Premiere;
    minuscule[0] = QLatin1Char('e');
    const quint32 garde =
        imap.deposer(commentaire("classe01", "p1.rtf", "{\\rtf1 a}", "ALBUMTEST", minuscule));
    imap.deposer(commentaire("classe01", "p2.rtf", "{\\rtf1 b}", "ALBUMTEST"));
    QByteArray latin1 =
        "From: <marie@exemple.fr>\r\nTo: <album@exemple.fr>\r\nSubject: c\r\n"
        "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"XX\"\r\n\r\n"
        "--XX\r\nContent-Type: text/plain; charset=ISO-8859-1\r\n"
        "Content-Transfer-Encoding: 8bit\r\n\r\n";
    latin1 += Premiere.toLatin1() + "\r\nalbumtest\r\nclasse02/q1\r\nq1.rtf\r\n\r\n";
    latin1 += "--XX\r\nContent-Type: application/rtf; name=\"q1.rtf\"\r\n"
              "Content-Transfer-Encoding: base64\r\n\r\n" +
              QByteArray("{\\rtf1 c}").toBase64() + "\r\n--XX--\r\n";
    imap.deposer(latin1);
    ASSERT_NE(ouvrir(), nullptr);
    dialogues::script().boite("COMMENTAIRES POUR ALBUMTEST", "2 commentaire(s) texte et 0", vbOK);
    ASSERT_TRUE(transferer());
    EXPECT_EQ(imap.drapeaux().keys(), QList<quint32>{garde});
    EXPECT_FALSE(QFile::exists(recu("classe01/p1.rtf")));
    EXPECT_TRUE(QFile::exists(recu("classe01/p2.rtf")));
    EXPECT_EQ(env.lire(recu("classe02/q1.rtf")), "{\\rtf1 c}");
    EXPECT_EQ(env.lire(recu("exptexte/q1.txt")), "marie@exemple.fr\r\n");
}

// Several comments for one photo: the first is taken, none replaces it (the later texts, and a
// sound in the other format, from this fetch or an earlier one) and the others stay on the
// server, counted on a line of their own. Once the one waiting is dealt with, the next fetch
// takes the next. Two and six texts for one photo.
TEST_F(Reception, PlusieursCommentairesPourUnePhotoAucunNEstPerdu) {
    ASSERT_NE(ouvrir(), nullptr);
    const auto laisses = [](int n) {
        return QStringLiteral("-%1 commentaire(s) laissé(s) dans la boite de réception: un "
                              "commentaire reçu pour la même photo attend d'être enregistré ou "
                              "supprimé. Ils seront transférés ensuite.")
            .arg(n);
    };
    for (int n : {2, 6}) {
        SCOPED_TRACE(n);
        QDir(recu()).removeRecursively();
        QList<quint32> textes;
        for (int i = 1; i <= n; ++i)
            textes << imap.deposer(
                commentaire("classe01", "p1.rtf", "{\\rtf1 texte " + QByteArray::number(i) + "}"));
        imap.deposer(commentaire("classe01", "p1.mp3", "ID3 mp3"));
        const quint32 wav = imap.deposer(commentaire("classe01", "p1.wav", "RIFF wav"));
        dialogues::script().boite("COMMENTAIRES POUR ALBUMTEST",
                                  "1 commentaire(s) texte et 1 commentaire(s) audio reçu(s)", vbOK);
        ASSERT_TRUE(transferer());
        EXPECT_TRUE(dialogues::script().boites().back().texte.endsWith(laisses(n)))
            << dialogues::script().boites().back().texte.toStdString();
        EXPECT_EQ(env.lire(recu("classe01/p1.rtf")), "{\\rtf1 texte 1}");
        EXPECT_EQ(env.lire(recu("classe01/p1.mp3")), "ID3 mp3");
        EXPECT_FALSE(QFile::exists(recu("classe01/p1.wav")));
        EXPECT_EQ(imap.drapeaux().keys(), textes.mid(1) << wav);
        // The waiting text is deleted by the owner: the next fetch takes the second one only,
        // the sound still waits.
        QFile::remove(recu("classe01/p1.rtf"));
        QFile::remove(recu("exptexte/p1.txt"));
        dialogues::script().boite("COMMENTAIRES POUR ALBUMTEST",
                                  "1 commentaire(s) texte et 0 commentaire(s) audio reçu(s)", vbOK);
        ASSERT_TRUE(transferer());
        EXPECT_TRUE(dialogues::script().boites().back().texte.endsWith(laisses(n - 1)));
        EXPECT_EQ(env.lire(recu("classe01/p1.rtf")), "{\\rtf1 texte 2}");
        EXPECT_EQ(imap.drapeaux().keys(), textes.mid(2) << wav);
        for (quint32 uid : imap.drapeaux().keys())
            imap.marquer(uid, "\\Deleted");
        imap.commande("EXPUNGE");
    }
}

// The sender file keeps a name in any script, read back as written; a received text that cannot
// be read is told with its path as the disk has it.
TEST_F(Reception, ExpediteurCyrilliqueEtTexteRecuIllisible) {
    const QString ivan = QStringLiteral("Иван Петров <ivan@exemple.ru>");
    QByteArray brut = message({Premiere, "ALBUMTEST", "classe01/p", "p1.rtf"}, "p1.rtf",
                              "pas du RTF", QStringLiteral("ivan@exemple.ru"));
    ASSERT_TRUE(brut.contains("From: <ivan@exemple.ru>"));
    brut.replace("From: <ivan@exemple.ru>",
                 "From: " + courrier::enteteEncode(QStringLiteral("Иван Петров")) +
                     " <ivan@exemple.ru>");
    imap.deposer(brut);
    ASSERT_NE(ouvrir(), nullptr);
    dialogues::script().boite("COMMENTAIRES POUR ALBUMTEST", "1 commentaire(s) texte", vbOK);
    ASSERT_TRUE(transferer());
    ASSERT_TRUE(t->O_mail->isChecked());
    dialogues::script().boite("COMMENTAIRE TEXTE", "ne peut pas être lu", vbOK);
    ASSERT_TRUE(choisir("classe01", "p1  **"));
    const QString boite = dialogues::script().boites().back().texte;
    EXPECT_TRUE(boite.contains(":\r" + recu("classe01/p1.rtf") + "\r")) << boite.toStdString();
    EXPECT_FALSE(boite.section(QLatin1Char('\r'), 1, 1).contains(QLatin1Char('\\')))
        << boite.toStdString();
    EXPECT_TRUE(t->E_mail->toolTip().contains(ivan)) << t->E_mail->toolTip().toStdString();
}

TEST_F(Reception, MessagesHostilesLaissesEtComptes) {
    const struct {
        const char *nom;
        QByteArray brut;
    } cas[] = {
        {"classeur remontant", commentaire("../../..", "p1.rtf", "x")},
        {"photo remontante", commentaire("classe01", "../../.bashrc.rtf", "x")},
        {"chemin absolu", commentaire("classe01", "/tmp/x.wav", "x")},
        {"nom trop court", commentaire("classe01", "ab", "x")},
        {"sans piece", message({Premiere, "ALBUMTEST", "classe01/p", "p1.rtf"}, {}, {})},
        {"deux lignes", message({Premiere, "ALBUMTEST"}, "p1.rtf", "x")},
        {"une photo jointe", commentaire("classe01", "p1.jpg", "\xff\xd8\xff")},
        {"classeur etranger", commentaire("autre123", "p1.rtf", "x")},
    };
    QList<quint32> uids;
    for (const auto &c : cas)
        uids << imap.deposer(c.brut);
    const QStringList avant = fichiersHors();
    ASSERT_NE(ouvrir(), nullptr);
    dialogues::script().boite("COMMENTAIRE EMAIL",
                              "Aucun commentaire texte ou audio dans la boite à lettres pour cet "
                              "Album Photos\r-7 message(s) non conforme(s) laissé(s) dans la "
                              "boite de réception.\r-1 commentaire(s) pour des photos absentes "
                              "de l'album laissé(s) dans la boite de réception.",
                              vbOK);
    ASSERT_TRUE(transferer());
    EXPECT_EQ(imap.drapeaux().keys(), uids);
    EXPECT_EQ(fichiersHors(), avant);
    QDirIterator it(recu(), QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
}

// An attachment whose base64 was damaged on the way would be stored as a garbled comment: the
// message is not conforming, left on the server and counted; nothing is written.
TEST_F(Reception, PieceJointeBase64Abimee) {
    const QByteArray piece = "{\\rtf1 Un commentaire un peu long pour le codage}";
    QByteArray brut = commentaire("classe01", "p1.rtf", piece);
    const QByteArray code = piece.toBase64().left(24);
    ASSERT_TRUE(brut.contains(code));
    brut.replace(code, code.left(10) + "*#!%" + code.mid(10));
    const quint32 uid = imap.deposer(brut);
    ASSERT_NE(ouvrir(), nullptr);
    dialogues::script().boite("COMMENTAIRE EMAIL",
                              "Aucun commentaire texte ou audio dans la boite à lettres pour cet "
                              "Album Photos\r-1 message(s) non conforme(s) laissé(s) dans la "
                              "boite de réception.",
                              vbOK);
    ASSERT_TRUE(transferer());
    EXPECT_EQ(imap.drapeaux().keys(), QList<quint32>{uid});
    EXPECT_FALSE(QFile::exists(recu("classe01/p1.rtf")));
    EXPECT_FALSE(QFile::exists(recu("exptexte/p1.txt")));
}

// The binder's place in the received tree cannot take the file (a file stands there, as a
// read-only folder would refuse it even to root): the message stays on the server, the owner
// is told.
TEST_F(Reception, EcritureImpossibleRienNEstSupprime) {
    const quint32 uid = imap.deposer(commentaire("classe01", "p1.rtf", "{\\rtf1 a}"));
    ASSERT_NE(ouvrir(), nullptr);
    env.ecrire(recu("classe01"), "pas un dossier");
    dialogues::script().boite("COMMENTAIRE EMAIL", "n'ont pas pu être enregistrés", vbOK);
    dialogues::script().boite("COMMENTAIRE EMAIL", "Aucun commentaire texte ou audio", vbOK);
    ASSERT_TRUE(transferer());
    EXPECT_EQ(imap.drapeaux().keys(), QList<quint32>{uid});
    EXPECT_EQ(env.lire(recu("classe01")), "pas un dossier");
}

// The messages are read in one stream, but each is stored or kept on its own: between good
// ones, a damaged one and one whose binder cannot take its file stay in the mailbox, the
// others are stored and deleted.
TEST_F(Reception, UnEchecAuMilieuNeSupprimeQueLesAutres) {
    QByteArray abime = commentaire("classe01", "p2.rtf", "{\\rtf1 Un commentaire assez long}");
    const QByteArray code = QByteArray("{\\rtf1 Un commentaire assez long}").toBase64().left(24);
    ASSERT_TRUE(abime.contains(code));
    abime.replace(code, code.left(10) + "*#!%" + code.mid(10));
    imap.deposer(commentaire("classe01", "p1.rtf", "{\\rtf1 premier}"));
    const quint32 garde1 = imap.deposer(abime);
    const quint32 garde2 = imap.deposer(commentaire("classe02", "q1.rtf", "{\\rtf1 bloque}"));
    imap.deposer(commentaire("classe01", "p2.wav", "RIFF dernier"));
    ASSERT_NE(ouvrir(), nullptr);
    env.ecrire(recu("classe02"), "pas un dossier");
    dialogues::script().boite("COMMENTAIRE EMAIL", "classe02/q1.rtf", vbOK);
    dialogues::script().boite("COMMENTAIRES POUR ALBUMTEST",
                              "1 commentaire(s) texte et 1 commentaire(s) audio", vbOK);
    ASSERT_TRUE(transferer());
    EXPECT_TRUE(dialogues::script().boites().back().texte.endsWith(
        "-1 message(s) non conforme(s) laissé(s) dans la boite de réception."));
    EXPECT_EQ(imap.drapeaux().keys(), (QList<quint32>{garde1, garde2}));
    EXPECT_EQ(env.lire(recu("classe01/p1.rtf")), "{\\rtf1 premier}");
    EXPECT_EQ(env.lire(recu("classe01/p2.wav")), "RIFF dernier");
    EXPECT_FALSE(QFile::exists(recu("classe01/p2.rtf")));
    EXPECT_EQ(env.lire(recu("classe02")), "pas un dossier");
}

// A text past the bounds (34 MB of one word, a paragraph of 60,000 characters) and comments
// for photos the album does not hold are left in the mailbox, each counted on a line of its
// own; the others are taken.
TEST_F(Reception, TextesTropGrandsEtPhotosAbsentesLaissesEtComptesAPart) {
    const QByteArray mot = "{\\rtf1 " + QByteArray(34 << 20, 'a') + "}";
    const quint32 grand = imap.deposer(commentaire("classe01", "p1.rtf", mot));
    const quint32 long1 =
        imap.deposer(commentaire("classe01", "p2.rtf", "{\\rtf1 " + QByteArray(60000, 'b') + "}"));
    const quint32 absente1 = imap.deposer(commentaire("classe01", "zz9.rtf", "{\\rtf1 x}"));
    const quint32 absente2 = imap.deposer(commentaire("classe02", "p1.wav", "RIFF wav"));
    imap.deposer(commentaire("classe02", "q1.rtf", "{\\rtf1 pris}"));
    ASSERT_NE(ouvrir(), nullptr);
    dialogues::script().boite("COMMENTAIRES POUR ALBUMTEST", "1 commentaire(s) texte et 0", vbOK);
    ASSERT_TRUE(transferer());
    EXPECT_TRUE(dialogues::script().boites().back().texte.endsWith(
        "-2 commentaire(s) pour des photos absentes de l'album laissé(s) dans la boite de "
        "réception.\r-2 commentaire(s) texte trop grand(s) laissé(s) dans la boite de réception. "
        "Un texte est limité à 10 Mo, à 50 000 paragraphes et à 50 000 caractères par "
        "paragraphe."))
        << dialogues::script().boites().back().texte.toStdString();
    EXPECT_EQ(imap.drapeaux().keys(), (QList<quint32>{grand, long1, absente1, absente2}));
    EXPECT_EQ(env.lire(recu("classe02/q1.rtf")), "{\\rtf1 pris}");
    for (const char *absent : {"classe01/p1.rtf", "classe01/p2.rtf", "classe01/zz9.rtf",
                               "classe02/p1.wav", "exptexte/p1.txt", "exptexte/zz9.txt"})
        EXPECT_FALSE(QFile::exists(recu(absent))) << absent;
}

// The server stalls when the stored comments are to be deleted: the one closing box says they
// stay in the mailbox, never that they were deleted.
TEST_F(Reception, SuppressionImpossible_LaBoiteFinaleLeDitSeule) {
    ASSERT_NE(ouvrir(false), nullptr);
    comments::Textcom::Reception b;
    b.textes = 1;
    b.stockes.append({7, QStringLiteral("classe01/p1.rtf")});
    b.nonsupprimes << QStringLiteral("classe01/p1.rtf: le serveur ne répond plus");
    dialogues::script().boite("COMMENTAIRES POUR ALBUMTEST",
                              "1 commentaire(s) texte et 0 commentaire(s) audio reçu(s) pour cet "
                              "Album Photos.\r-Ces commentaires n'ont pas pu être supprimés de la "
                              "boite de réception de la messagerie:\rclasse01/p1.rtf: le serveur "
                              "ne répond plus\r  ils y restent et seront reçus de nouveau au "
                              "prochain transfert.\r-Ils sont conservés dans ",
                              vbOK);
    ASSERT_TRUE(gestionnaire([&] { t->finreception(b); }));
    EXPECT_EQ(dialogues::script().boites().size(), 1u);
    EXPECT_FALSE(dialogues::script().boites().back().texte.contains("ont été supprimés"));
}

TEST_F(Reception, MauvaisMotDePasseEtBoiteSansCommentaire) {
    const quint32 uid = imap.deposer(commentaire("classe01", "p1.rtf", "{\\rtf1 a}"));
    ASSERT_NE(ouvrir(false), nullptr);
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), QStringLiteral("faux"));
    dialogues::script().boite("COMMENTAIRE EMAIL", "La boite aux lettres n'a pas pu être lue",
                              vbOK);
    ASSERT_TRUE(transferer());
    EXPECT_EQ(imap.drapeaux().keys(), QList<quint32>{uid});
    EXPECT_FALSE(QFile::exists(recu("classe01/p1.rtf")));
    // No comment message: the box, the mailbox unchanged.
    const quint32 autre = imap.deposer(message({"Bonjour"}, {}, {}));
    imap.marquer(uid, "\\Deleted");
    imap.commande("EXPUNGE");
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), imap.motDePasse());
    dialogues::script().boite("COMMENTAIRE EMAIL",
                              "Aucun commentaire texte ou audio dans la boite à lettres pour cet "
                              "Album Photos",
                              vbOK);
    ASSERT_TRUE(transferer());
    EXPECT_EQ(imap.drapeaux().keys(), QList<quint32>{autre});
}

// A comment the viewer-side window composes is fetched, then stored into the album from the
// source "E_Mail" as it was written.
TEST_F(Reception, DuLecteurALAlbum) {
    const QByteArray rtf = "{\\rtf1\\ansi Souvenir de Paul\\par}";
    const QString arbre = env.dossierProg() + "/ALBUMTEST/classe01";
    QDir().mkpath(arbre);
    {
        QFile f(arbre + "/p2.rtf");
        f.open(QIODevice::WriteOnly);
        f.write(rtf);
    }
    albumcourant.nomalbum = QStringLiteral("ALBUMTEST");
    courrier::Message m =
        comments::messagecommentaire("album@exemple.fr", "classe01", "p2", ".rtf", false);
    m.piecesjointes = {};
    imap.deposer(courrier::composer(m, "jean@exemple.fr", QDateTime(QDate(2026, 12, 2), QTime()),
                                    "lecteur@exemple.fr", {courrier::PieceJointe{"p2.rtf", rtf}}));
    ASSERT_NE(ouvrir(), nullptr);
    dialogues::script().boite("COMMENTAIRES POUR ALBUMTEST", "1 commentaire(s) texte et 0", vbOK);
    ASSERT_TRUE(transferer());
    ASSERT_TRUE(t->O_mail->isChecked());
    ASSERT_TRUE(choisir("classe01", "p2  **"));
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_EQ(comments::EditeurTexte::textebrut(Textes1 + "p2.rtf"), "Souvenir de Paul");
    EXPECT_TRUE(drapeau("p2"));
    EXPECT_FALSE(QFile::exists(recu("classe01/p2.rtf")));
}

TEST(LectureCommentaire, Table) {
    const QStringList ext{".rtf", ".wav", ".mp3"};
    const struct {
        const char *nom;
        QString note;
        bool pris;
    } cas[] = {
        {"texte", Premiere + "\r\nA\r\nclasse01/p\r\np1.rtf", true},
        {"son", Premiere + "\r\nA\r\nclasse01xyz\r\np1.mp3\r\n", true},
        {"extension en capitales", Premiere + "\r\nA\r\nclasse01/p\r\np1.RTF", false},
        {"trois lignes", Premiere + "\r\nA\r\nclasse01", false},
        {"ligne 4 courte", Premiere + "\r\nA\r\nclasse01\r\n.rtf", false},
        {"classeur point point", Premiere + "\r\nA\r\n..\r\np1.rtf", false},
        {"photo avec barre", Premiere + "\r\nA\r\nclasse01\r\na\\b.rtf", false},
        {"photo etoile", Premiere + "\r\nA\r\nclasse01\r\na*.rtf", false},
    };
    for (const auto &c : cas)
        EXPECT_EQ(comments::lirecommentaire(c.note, ext).commentaire.has_value(), c.pris) << c.nom;
    const auto l = comments::lirecommentaire(Premiere + "\r\nA\r\nclasse01/p\r\np1.wav", ext);
    ASSERT_TRUE(l.commentaire);
    EXPECT_EQ(l.commentaire->classeur, "classe01");
    EXPECT_EQ(l.commentaire->photo, "p1");
    EXPECT_TRUE(l.commentaire->audio);
    EXPECT_TRUE(comments::estcommentaire(Premiere + " x\r\nalbumTEST", Premiere, "ALBUMTEST"));
    EXPECT_FALSE(
        comments::estcommentaire("e" + Premiere.mid(1) + "\r\nALBUMTEST", Premiere, "ALBUMTEST"));
    EXPECT_TRUE(comments::estcommentaire(Premiere + "\r\nNOËL", Premiere, "noël"));
    // Sender files: Windows-1252 when the name fits, as before; UTF-8 otherwise.
    for (const QString &nom :
         {QStringLiteral("Jérôme <j@exemple.fr>"), QStringLiteral("Иван <i@exemple.ru>"),
          QStringLiteral("李雷 <l@x.cn>")}) {
        const QByteArray o = comments::octetsexpediteur(nom);
        EXPECT_EQ(comments::lireexpediteur(o), nom + "\r\n");
    }
    EXPECT_EQ(comments::octetsexpediteur(QStringLiteral("Jérôme")), "J\xe9r\xf4me\r\n");
}

} // namespace
} // namespace album::test
