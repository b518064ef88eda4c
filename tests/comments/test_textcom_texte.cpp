// Text comments in the comment-creation window: storing and clearing, what fails, and the
// editor's buttons and font box.
#include "monde_textcom.h"

#include "comments/police.h"
#include "platform/fichiers/fichiers.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>

namespace album::test {
namespace {

using comments::EditeurTexte;

// Fixture for the window tests. Each starts with the window open over binder classe01, where p1
// has a text both in the store on D: (Textes1) and in the copy on C: (Sauv1), and p2 has none. A
// test usually chooses a photo, changes the box with remplacer(), clicks B_okperson, then checks
// that the files, the flag in the database, the labels and textemodif agree with each other.
class TexteStocke : public MondeTextcom {
protected:
    // The window is opened last, so that it finds the option, the photos and the files in place. A
    // failed ASSERT here makes gtest skip the test body, so no test uses `t` when the window did
    // not open.
    void SetUp() override {
        MondeTextcom::SetUp();
        configprog.sauvegarde = QStringLiteral("oui");
        photo("classe01", "p1", true, 1.0, {64, 48});
        photo("classe01", "p2", false, 1.0, {64, 48});
        rtf(Textes1 + "p1.rtf", QStringLiteral("Ancien texte"));
        rtf(Sauv1 + "p1.rtf", QStringLiteral("Ancien texte"));
        ASSERT_NE(ouvrirTextcom(), nullptr);
    }
    // The text of the box replaced as a user would: everything selected, the new text typed.
    void remplacer(const QString &texte) {
        // The focus handler is called by hand, since the keys and the text are sent straight to
        // the box without a click in it.
        t->editeur->T_texte_GotFocus();
        t->T_texte->selectAll();
        // With an empty `texte` this key makes the whole change: inserting an empty string adds
        // nothing.
        QTest::keyClick(t->T_texte, Qt::Key_Delete);
        t->T_texte->insertPlainText(texte);
    }
    // Raw content of the marker file on D:, in which the tests look for the date of the last
    // store.
    QString marqueur() const {
        return QString::fromLatin1(env.lire(QStringLiteral("D:\\classbv\\apphotos.txt")));
    }
    // Background of the status label: yellow when the photo has no stored text, green once a text
    // has been stored.
    QColor couleurStatut() const { return t->E_text->palette().color(QPalette::Window); }
};

// A choice reads the comment once: at the press, not again at the release. The file changed
// between the two shows that the release did not read it.
TEST_F(TexteStocke, UnChoixLitLeTexteUneFois) {
    ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    ASSERT_TRUE(appuyer(QStringLiteral("p1")));
    EXPECT_TRUE(t->T_texte->Text().startsWith(QStringLiteral("Ancien texte")));
    rtf(Textes1 + "p1.rtf", QStringLiteral("Relu au lâcher"));
    ASSERT_TRUE(lacher(QStringLiteral("p1")));
    EXPECT_TRUE(t->T_texte->Text().startsWith(QStringLiteral("Ancien texte")));
    // Loading fills the box by program, which must not count as a change by the user; otherwise
    // leaving the photo would raise the question about unsaved text.
    EXPECT_FALSE(t->editeur->textemodif);
    // The next choice reads it again.
    ASSERT_TRUE(choisir(QStringLiteral("classe01"), QStringLiteral("p1")));
    EXPECT_TRUE(t->T_texte->Text().startsWith(QStringLiteral("Relu au lâcher")));
}

// Four contents count as no text: nothing, one space, one "\r" and one "\r\n". Storing any of them
// deletes both files and lowers the flag.
TEST_F(TexteStocke, UnTexteVideEfface) {
    for (const QString &vide :
         {QString(), QStringLiteral(" "), QStringLiteral("\r"), QStringLiteral("\r\n")}) {
        // Both files and the flag are put back on each pass, because the pass before has just
        // removed them.
        rtf(Textes1 + "p1.rtf", QStringLiteral("Ancien texte"));
        rtf(Sauv1 + "p1.rtf", QStringLiteral("Ancien texte"));
        // Without a WHERE this raises the flag of p2 as well; the test then checks p1 alone.
        dao::Database(Base).Execute(QStringLiteral("UPDATE photos SET texte = 1"));
        ASSERT_TRUE(choisir("classe01", "p1"));
        remplacer(vide);
        ASSERT_TRUE(clic(t->B_okperson)) << vide.toStdString();
        EXPECT_FALSE(existe(Textes1 + "p1.rtf"));
        EXPECT_FALSE(existe(Sauv1 + "p1.rtf"));
        EXPECT_FALSE(drapeau("p1"));
        EXPECT_EQ(t->E_comtexte->text(), "Texte:Non");
        EXPECT_EQ(t->E_text->text(), "Pas de texte classe01\\p1 dans le Stockage");
        EXPECT_EQ(couleurStatut(), QColor(255, 255, 0));
        EXPECT_FALSE(t->editeur->textemodif);
        // The button stays usable after a clearing, so that a new text can be stored for the same
        // photo at once.
        EXPECT_TRUE(t->B_okperson->isEnabled());
    }
}

// The limit of the empty rule: two spaces or two line breaks are already a text and are stored
// like one, with flag, labels and marker updated. On the second pass p2 already has the file of
// the first pass, which is replaced.
TEST_F(TexteStocke, DesBlancsSontUnTexte) {
    // The day is fixed so that the marker can be compared: 3 June 2024 is written day first, as
    // 03/06/2024.
    metriques::definirAujourdhui(QDate(2024, 6, 3));
    for (const QString &texte : {QStringLiteral("  "), QStringLiteral("\r\n\r\n")}) {
        ASSERT_TRUE(choisir("classe01", "p2"));
        remplacer(texte);
        ASSERT_TRUE(clic(t->B_okperson));
        EXPECT_TRUE(existe(Textes1 + "p2.rtf"));
        EXPECT_TRUE(existe(Sauv1 + "p2.rtf"));
        // The text comes back with "\r\n" line ends. The expected value goes through "\n" first,
        // so "\r\n\r\n" becomes "\n\n" and then "\r\n\r\n" again; replacing "\n" directly would
        // give "\r\r\n" for each break.
        EXPECT_EQ(EditeurTexte::textebrut(Textes1 + "p2.rtf"),
                  QString(texte).replace("\r\n", "\n").replace("\n", "\r\n"));
        EXPECT_TRUE(drapeau("p2"));
        EXPECT_EQ(t->E_text->text(), "Texte classe01\\p2 dans le Stockage,enregistré");
        EXPECT_EQ(couleurStatut(), QColor(0, 255, 0));
        EXPECT_TRUE(t->E_comtexte->text().startsWith("Texte:Oui\r\n"));
        EXPECT_EQ(fichiers::GetAttr(Textes1 + "p2.rtf") & fichiers::vbReadOnly, 0);
        EXPECT_TRUE(marqueur().contains("03/06/2024"));
    }
}

// A stored file that was read-only (copied from a disc) is replaced and left writable.
TEST_F(TexteStocke, AttributsRemisANormal) {
    // Both copies are marked, because one click on B_okperson has to replace the text in the store
    // and in the copy on C:.
    fichiers::SetAttr(Textes1 + "p1.rtf", fichiers::vbReadOnly);
    fichiers::SetAttr(Sauv1 + "p1.rtf", fichiers::vbReadOnly);
    ASSERT_TRUE(choisir("classe01", "p1"));
    remplacer(QStringLiteral("Nouveau"));
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_EQ(EditeurTexte::textebrut(Textes1 + "p1.rtf"), "Nouveau");
    EXPECT_EQ(EditeurTexte::textebrut(Sauv1 + "p1.rtf"), "Nouveau");
    EXPECT_EQ(fichiers::GetAttr(Textes1 + "p1.rtf") & fichiers::vbReadOnly, 0);
    EXPECT_EQ(fichiers::GetAttr(Sauv1 + "p1.rtf") & fichiers::vbReadOnly, 0);
}

TEST_F(TexteStocke, SansSauvegardeRienSurC) {
    // Changed after SetUp has opened the window with "oui", so the test also shows that the option
    // is not frozen at opening.
    configprog.sauvegarde = QStringLiteral("non");
    // p2 is used because SetUp already puts a copy of p1 in Sauv1, which would still be there
    // whatever the store did.
    ASSERT_TRUE(choisir("classe01", "p2"));
    remplacer(QStringLiteral("Seulement sur D:"));
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_TRUE(existe(Textes1 + "p2.rtf"));
    EXPECT_FALSE(existe(Sauv1 + "p2.rtf"));
}

// A texte folder that cannot be written (here it lies on a disc): a message, and neither the
// flag nor the labels say otherwise than the truth.
TEST_F(TexteStocke, DossierEnLectureSeule) {
    const QString disque = env.ajouterLecteur('E', QStringLiteral("cdrom"));
    const QString dossier = env.chemin(QStringLiteral("D:\\ALBUMTEST\\texte\\classe01"));
    // The folder moves to the read-only drive with p1.rtf in it, and a link takes its old name.
    // Paths on D: therefore still find the text, while writing through them is refused.
    ASSERT_TRUE(QDir(dossier).rename(dossier, disque + "/classe01"));
    ASSERT_TRUE(QFile::link(disque + "/classe01", dossier));
    ASSERT_TRUE(choisir("classe01", "p1"));
    // Kept before the attempt, so that the label can be compared with its own earlier value after
    // the refusal.
    const QString avantComtexte = t->E_comtexte->text();
    remplacer(QStringLiteral("Refusé"));
    // Queued before the click, because the box opens while the click is being handled.
    dialogues::script().boite("ENREG STOCKAGE", "n'a pas pu être enregistré", vbOK);
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_EQ(EditeurTexte::textebrut(Textes1 + "p1.rtf"), "Ancien texte");
    EXPECT_TRUE(drapeau("p1"));
    EXPECT_EQ(t->E_comtexte->text(), avantComtexte);
    EXPECT_EQ(t->T_texte->Text(), "Refusé");
    // The refused text still counts as unsaved. That is why leaving p1 further down raises the
    // "Continuer ?" question.
    EXPECT_TRUE(t->editeur->textemodif);

    // An empty text takes the deletion path, which has its own message; the file and the flag must
    // survive that refusal too.
    remplacer(QString());
    dialogues::script().boite("ENREG STOCKAGE", "n'a pas pu être supprimé", vbOK);
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_TRUE(existe(Textes1 + "p1.rtf"));
    EXPECT_TRUE(drapeau("p1"));

    // A photo without text there: its flag stays False. The question of the text left
    // unstored takes the first click's release; the second loads the photo.
    dialogues::script().boite("ERREUR", "Continuer ?", vbYes);
    ASSERT_TRUE(appuyer("p2") && lacher("p2"));
    ASSERT_TRUE(appuyer("p2") && lacher("p2"));
    remplacer(QStringLiteral("Nouveau"));
    dialogues::script().boite("ENREG STOCKAGE", "n'a pas pu être enregistré", vbOK);
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_FALSE(drapeau("p2"));
    EXPECT_EQ(t->E_comtexte->text(), "Texte:Non");
    EXPECT_EQ(t->E_text->text(), "Pas de texte classe01\\p2 dans le Stockage");
}

TEST_F(TexteStocke, PhotoSansLigne) {
    ASSERT_TRUE(choisir("classe01", "p2"));
    // The row goes after the photo has been loaded, so the window still shows p2 when the store
    // looks for it. The store must then leave no file behind that no row refers to, and keep the
    // typed text in the box.
    dao::Database(Base).Execute(QStringLiteral("DELETE FROM photos WHERE fichier = 'p2'"));
    remplacer(QStringLiteral("Perdu ?"));
    dialogues::script().boite("ENREG STOCKAGE", "n'est pas enregistrée dans la base", vbOK);
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_FALSE(existe(Textes1 + "p2.rtf"));
    EXPECT_EQ(t->T_texte->Text(), "Perdu ?");
}

// A stored text whose flag was False: loading it sets the flag and copies it to C:.
TEST_F(TexteStocke, ChargerRetablitLeDrapeau) {
    rtf(Textes1 + "p2.rtf", QStringLiteral("Oublié"));
    ASSERT_TRUE(classeur("classe01")); // the check sets the flag already...
    // Lowers the flag that the binder's check has just raised, so that the check after the loading
    // proves the loading alone.
    dao::Database(Base).Execute(QStringLiteral("UPDATE photos SET texte = 0 WHERE fichier='p2'"));
    ASSERT_TRUE(appuyer("p2") && lacher("p2")); // ...and so does the loading
    EXPECT_TRUE(drapeau("p2"));
    EXPECT_TRUE(existe(Sauv1 + "p2.rtf"));
    // The binder has two photos and both now have a text, p1 from SetUp and p2 from this test.
    EXPECT_EQ(grille(), (QStringList{"classe01", "2", "2"}));
}

TEST_F(TexteStocke, FichierEndommage) {
    // Plain text under an .rtf name, so the file exists but cannot be read as RTF.
    env.ecrire(Textes1 + "p1.rtf", "Ceci n'est pas du RTF");
    dialogues::script().boite("COMMENTAIRE TEXTE", "ne peut pas être lu", vbOK);
    ASSERT_TRUE(choisir("classe01", "p1"));
    EXPECT_TRUE(t->texteillisible);
    EXPECT_TRUE(t->T_texte->Locked());
    EXPECT_FALSE(t->B_okperson->isEnabled());
    EXPECT_EQ(t->E_text->text(), "Texte classe01\\p1 illisible dans le Stockage");
    // The handler is called directly because the button is disabled and a click would not reach
    // it. It must refuse by itself, or the unreadable file would be overwritten by what the box
    // holds.
    ASSERT_TRUE(gestionnaire([&] { t->B_okperson_Click(); }));
    EXPECT_EQ(env.lire(Textes1 + "p1.rtf"), "Ceci n'est pas du RTF");
    // Another photo can be written again.
    ASSERT_TRUE(appuyer("p2") && lacher("p2"));
    // The lock belongs to the photo shown, not to the window: loading a readable photo lifts it.
    EXPECT_FALSE(t->T_texte->Locked());
    EXPECT_TRUE(t->B_okperson->isEnabled());
}

// No photo is chosen after SetUp, so a click in the box gives a beep and a message.
TEST_F(TexteStocke, ClicDansLaBoiteSansPhoto) {
    dialogues::script().boite("SELECTION PHOTO", "Une photo doit être sélectionnée", vbOK, {},
                              vbExclamation);
    // The click is sent to the viewport, the child widget that receives the mouse events of a Qt
    // scroll area.
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(t->T_texte->viewport(), Qt::LeftButton); }));
    EXPECT_EQ(dialogues::script().bips(), 1);
}

TEST_F(TexteStocke, CouperCopierColler) {
    ASSERT_TRUE(choisir("classe01", "p1"));
    t->T_texte->setSelStart(0);
    t->T_texte->setSelLength(6); // "Ancien"
    EXPECT_TRUE(t->B_copier->isEnabled());
    EXPECT_TRUE(t->B_couper->isEnabled());
    // Bold marks the copied word, so that the paste can show that formatting travels with the
    // text.
    t->T_texte->setSelBold(true);
    // Reset after the formatting, so that the next check shows that copying alone changes nothing.
    t->editeur->textemodif = false;
    ASSERT_TRUE(clic(t->B_copier));
    EXPECT_FALSE(t->editeur->textemodif);
    EXPECT_TRUE(t->B_coller->isEnabled());
    EXPECT_EQ(t->T_clpbd->Text(), "Ancien");
    // An insertion point at the end with nothing selected: the paste adds to the text instead of
    // replacing a part of it.
    t->T_texte->setSelStart(t->T_texte->Text().size());
    ASSERT_TRUE(clic(t->B_coller));
    EXPECT_EQ(t->T_texte->Text(), "Ancien texteAncien");
    // "Ancien texte" has 12 characters, so the pasted word covers positions 12 to 17.
    t->T_texte->setSelStart(12);
    t->T_texte->setSelLength(6);
    EXPECT_EQ(t->T_texte->SelBold(), std::optional<bool>(true));
    EXPECT_TRUE(t->editeur->textemodif);
    // The system clipboard holds RTF besides the plain text, so the formatting is available to
    // other programs too.
    EXPECT_FALSE(comments::rtfDe(QApplication::clipboard()->mimeData()).isEmpty());

    t->editeur->textemodif = false;
    t->editeur->T_texte_LostFocus();
    t->T_texte->setSelStart(0);
    // Seven characters take "Ancien" with the space after it, which leaves "texteAncien".
    t->T_texte->setSelLength(7);
    ASSERT_TRUE(clic(t->B_couper));
    EXPECT_TRUE(t->editeur->textemodif);
    EXPECT_EQ(t->T_texte->Text(), "texteAncien");
    EXPECT_EQ(t->T_clpbd->Text(), "Ancien ");
}

// Paste and drop take RTF or plain text, nothing else.
TEST_F(TexteStocke, CollerNePrendQueDuTexte) {
    // p2 has no stored text, so whatever appears in the box comes from the paste.
    ASSERT_TRUE(choisir("classe01", "p2"));
    auto *image = new QMimeData;
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // The clipboard takes ownership of the QMimeData, which is why the tests never delete it.
    QApplication::clipboard()->setMimeData(image);
    EXPECT_FALSE(t->T_texte->canPaste());
    t->T_texte->paste();
    EXPECT_TRUE(t->T_texte->Text().isEmpty());
    auto *page = new QMimeData;
    page->setText(QStringLiteral("simple"));
    // The HTML says something else than the plain text: finding "simple", and not in bold, proves
    // that the HTML was left aside.
    page->setHtml(QStringLiteral("<b>gras</b><img src=x>"));
    QApplication::clipboard()->setMimeData(page);
    t->T_texte->paste();
    EXPECT_EQ(t->T_texte->Text(), "simple");
    t->T_texte->setSelStart(0);
    t->T_texte->setSelLength(6);
    EXPECT_EQ(t->T_texte->SelBold(), std::optional<bool>(false));
}

// A text from another program past the bounds is not pasted; a text grown past them in the
// box is not stored: no window could show it again.
TEST_F(TexteStocke, TexteTropGrandNiCollesNiEnregistre) {
    ASSERT_TRUE(choisir("classe01", "p1"));
    const QString bornes = QStringLiteral("Un texte est limité à 10 Mo, à 50 000 paragraphes et à "
                                          "50 000 caractères par paragraphe.");
    auto *long1 = new QMimeData;
    // One paragraph of 60,000 characters, over the bound of 50,000 per paragraph though far below
    // 10 MB.
    long1->setText(QString(60000, QLatin1Char('a')));
    QApplication::clipboard()->setMimeData(long1);
    dialogues::script().boite("COLLER", "Le texte à coller est trop grand.\r" + bornes, vbOK);
    ASSERT_TRUE(gestionnaire([&] { t->T_texte->paste(); }));
    EXPECT_EQ(t->T_texte->Text(), "Ancien texte");
    auto *long2 = new QMimeData;
    // The same excess as RTF, so that both accepted formats are shown to go through the bound.
    long2->setData(QStringLiteral("text/rtf"), "{\\rtf1 " + QByteArray(60000, 'b') + "}");
    QApplication::clipboard()->setMimeData(long2);
    dialogues::script().boite("COLLER", "trop grand", vbOK);
    ASSERT_TRUE(gestionnaire([&] { t->T_texte->paste(); }));
    EXPECT_EQ(t->T_texte->Text(), "Ancien texte");
    // 30,000 times two characters make 60,000 in one paragraph. The text is inserted directly and
    // not pasted, so the check made at paste does not see it and the one made at storing has to.
    remplacer(QStringLiteral("c ").repeated(30000));
    dialogues::script().boite("ENREG STOCKAGE", "Texte trop grand : " + bornes, vbOK);
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_EQ(EditeurTexte::textebrut(Textes1 + "p1.rtf"), "Ancien texte");
    EXPECT_TRUE(t->editeur->textemodif);
}

// The font box offers a family and a size, but the text always ends in Arial 10; the style and the
// colour of the answer are applied.
TEST_F(TexteStocke, PoliceForceeEnArial10) {
    ASSERT_TRUE(choisir("classe01", "p1"));
    t->T_texte->setSelStart(0);
    t->T_texte->setSelLength(6);
    t->editeur->textemodif = false;
    // The answers follow the order of the box: family first, then size, bold and the other styles,
    // and colour last.
    dialogues::script().choix("POLICE", {"Courier", "14", "Gras", "Non", "Non", "Rouge"});
    ASSERT_TRUE(clic(t->B_police));
    EXPECT_EQ(t->T_texte->SelFontName(), std::optional<QString>("Arial"));
    EXPECT_EQ(t->T_texte->SelFontSize(), std::optional<double>(10));
    EXPECT_EQ(t->T_texte->SelBold(), std::optional<bool>(true));
    EXPECT_EQ(t->T_texte->SelColor(), std::optional<QColor>(QColor(255, 0, 0)));
    EXPECT_EQ(t->T_texte->SelItalic(), std::optional<bool>(false));
    EXPECT_TRUE(t->editeur->textemodif);
    // The box started on the text's own values.
    const auto &boites = dialogues::script().journal();
    EXPECT_EQ(boites.back().reponse, "Courier\r14\rGras\rNon\rNon\rRouge");

    // Cancelled: nothing changes.
    const QByteArray avant = t->T_texte->TextRTF();
    t->editeur->textemodif = false;
    // An empty list stands for a cancelled box. Comparing the RTF before and after covers the
    // formatting as well as the words.
    dialogues::script().choix("POLICE", {});
    ASSERT_TRUE(clic(t->B_police));
    EXPECT_EQ(t->T_texte->TextRTF(), avant);
    EXPECT_FALSE(t->editeur->textemodif);
}

TEST(Editeur, TexteVide) {
    // Exactly one space, one "\r" or one "\r\n" is empty. A lone "\n" is not, and neither is any
    // of the blanks doubled.
    const struct {
        const char *texte;
        bool vide;
    } cas[] = {{"", true},    {" ", true},         {"\r", true},  {"\r\n", true},
               {"  ", false}, {"\r\n\r\n", false}, {"\n", false}, {"a", false}};
    for (const auto &c : cas)
        EXPECT_EQ(EditeurTexte::textevide(QString::fromLatin1(c.texte)), c.vide) << c.texte;
}

TEST(Editeur, CouleursDeLaPolice) {
    // A list of pairs with the colour as the second member; it has 16 entries and starts with
    // black.
    const auto &c = comments::couleursPolice();
    ASSERT_EQ(c.size(), 16);
    EXPECT_EQ(c.first().second, QColor(0, 0, 0));
    EXPECT_TRUE(comments::famillesPolice().contains("Arial"));
    EXPECT_TRUE(comments::famillesPolice().contains("Courier"));
}

} // namespace
} // namespace album::test
