// Long text comments in the comment-creation window: a text of some megabytes shows at the
// choice and is laid out while the window paints; a choice or a store made meanwhile works
// on the whole text of the photo chosen.
#include "monde_textcom.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace album::test {
namespace {

constexpr int Lignes = 20000;

class TexteLong : public MondeTextcom {
protected:
    void SetUp() override {
        MondeTextcom::SetUp();
        configprog.sauvegarde = QStringLiteral("non");
        photo("classe01", "p1", true, 1.0, {64, 48});
        photo("classe01", "p2", true, 1.0, {64, 48});
        QByteArray o = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}{\\colortbl ;\\red192\\green0"
                       "\\blue0;}\\f0\\fs24 ";
        for (int i = 0; i < Lignes; ++i)
            o += "Le mari\\'e9 arrive \\'e0 l'\\'e9glise, {\\b en gras} et {\\cf1 en rouge}.\\par ";
        long_ = o + "Fin du r\\'e9cit.}";
        env.ecrire(Textes1 + "p1.rtf", long_);
        rtf(Textes1 + "p2.rtf", QStringLiteral("Un texte court"));
        ASSERT_NE(ouvrirTextcom(), nullptr);
        ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    }
    bool misEnPage() const { return t->T_texte->document()->lastBlock().layout()->lineCount() > 0; }
    // The event loop's turns until the box has laid its text out (a bounded number).
    void finirMiseEnPage() {
        for (int tour = 0; tour < 100000 && !misEnPage(); ++tour)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(misEnPage());
    }
    QByteArray long_;
};

// The whole text is in the box at the choice, in Arial 10 with its styles; only its start is
// laid out then, the rest while the window paints.
TEST_F(TexteLong, MontreAuChoixMisEnPageEntreLesAffichages) {
    ASSERT_TRUE(choisir(QStringLiteral("classe01"), QStringLiteral("p1")));
    EXPECT_EQ(t->T_texte->document()->blockCount(), Lignes + 1);
    EXPECT_TRUE(t->T_texte->Text().startsWith(QStringLiteral("Le marié arrive à l'église")));
    EXPECT_TRUE(t->T_texte->Text().endsWith(QStringLiteral("\r\nFin du récit.")));
    EXPECT_EQ(t->E_text->text(), "Texte classe01\\p1 dans le Stockage,enregistré");
    EXPECT_GT(t->T_texte->document()->firstBlock().layout()->lineCount(), 0);
    EXPECT_FALSE(misEnPage());
    finirMiseEnPage();
    t->T_texte->setSelStart(int(t->T_texte->Text().size()) - 5);
    EXPECT_EQ(t->T_texte->SelFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(t->T_texte->SelFontSize(), 10.0);
    t->T_texte->Find(QStringLiteral("en rouge"), 0);
    EXPECT_EQ(t->T_texte->SelColor(), QColor(192, 0, 0));
    EXPECT_FALSE(t->editeur->textemodif);
}

// Another photo chosen before the long text is laid out shows its own text, then and after
// the event loop has run; the long comment's file is left as it was.
TEST_F(TexteLong, UnAutreChoixPendantLaMiseEnPage) {
    ASSERT_TRUE(choisir(QStringLiteral("classe01"), QStringLiteral("p1")));
    ASSERT_FALSE(misEnPage());
    ASSERT_TRUE(appuyer(QStringLiteral("p2")) && lacher(QStringLiteral("p2")));
    EXPECT_EQ(t->photochoisie, QStringLiteral("p2"));
    EXPECT_EQ(t->T_texte->Text(), QStringLiteral("Un texte court"));
    EXPECT_EQ(t->E_text->text(), "Texte classe01\\p2 dans le Stockage,enregistré");
    finirMiseEnPage();
    EXPECT_EQ(t->T_texte->Text(), QStringLiteral("Un texte court"));
    EXPECT_EQ(t->photochoisie, QStringLiteral("p2"));
    EXPECT_FALSE(t->editeur->textemodif);
    EXPECT_EQ(env.lire(Textes1 + "p1.rtf"), long_);
}

// A text changed and stored before it is laid out is stored whole.
TEST_F(TexteLong, StockerPendantLaMiseEnPageGardeToutLeTexte) {
    ASSERT_TRUE(choisir(QStringLiteral("classe01"), QStringLiteral("p1")));
    ASSERT_FALSE(misEnPage());
    taper(QStringLiteral("Vu. "));
    EXPECT_TRUE(t->editeur->textemodif);
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_FALSE(t->editeur->textemodif);
    TexteRiche relu;
    relu.LoadFile(env.chemin(Textes1 + "p1.rtf"));
    EXPECT_EQ(relu.document()->blockCount(), Lignes + 1);
    EXPECT_TRUE(relu.Text().startsWith(QStringLiteral("Vu. Le marié arrive")));
    EXPECT_TRUE(relu.Text().endsWith(QStringLiteral("\r\nFin du récit.")));
    EXPECT_TRUE(drapeau("p1"));
}

} // namespace
} // namespace album::test
