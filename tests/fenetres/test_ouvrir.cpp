// The scanner's file-opening frame on a real X server: the real pointer over a name of the name
// list, in its second column as in its first, previews that name, and a click there chooses it.
#include "fenetres/x.h"
#include "scanner/monde_scanner.h"

#include <QTest>

namespace album::test {
namespace {

const QString Images = QStringLiteral("C:\\Images");

class OuvrirX : public MondeScanner {
protected:
    // Twenty files, n00 to n19, the file n<i> 20 + i pixels wide; then "Ouvrir" and its OK in
    // the photo-entry window, and the frame shown by the X server.
    void ouvrirX() {
        fichiers::creerDossiers(Images);
        for (int i = 0; i < 20; ++i)
            fichiers::ecrireOctets(Images +
                                       QStringLiteral("\\n%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                                   imagerie::encodeJpeg(image(20 + i, 10), 38, false));
        etatscan.repouvrir = Images;
        ouvrir();
        saisie->Show();
        ASSERT_TRUE(gestionnaire([this] {
            QTest::mouseClick(saisie->O_ouvrir, Qt::LeftButton);
            QTest::mouseClick(saisie->B_oksource, Qt::LeftButton);
        }));
        scan = formes::de<scanner::Scanner>(QStringLiteral("SCANNER"));
        ASSERT_NE(scan, nullptr);
        ASSERT_TRUE(attendreQue([this] {
            return scan->windowHandle() && scan->windowHandle()->isExposed() &&
                   scan->L_fichouvrir->isVisible();
        }));
        synchroniser();
    }
    // The real pointer moved onto the middle of the name list's item `i`, as the view shows it.
    QPoint surNom(int i) {
        QListWidget *l = scan->L_fichouvrir;
        const QPoint p = l->visualItemRect(l->item(i)).center();
        serveurX->deplacer(l->viewport()->mapToGlobal(p));
        synchroniser();
        return p;
    }
};

TEST_F(OuvrirX, LePointeurSurUnNomLApercoitEtLeClicLeChoisit) {
    ouvrirX();
    ASSERT_EQ(scan->L_fichouvrir->count(), 20);
    // The second column's first and second names, the first column's last, its first.
    for (int i : {16, 17, 15, 0}) {
        SCOPED_TRACE(i);
        surNom(i);
        EXPECT_TRUE(attendreQue([&] { return scan->tailleouvfich == QSize(20 + i, 10); }))
            << scan->tailleouvfich.width();
        EXPECT_EQ(scan->L_fichouvrir->currentRow(), i);
    }
    const QPoint p = surNom(16);
    cliquerX(scan->L_fichouvrir->viewport(), p);
    ASSERT_TRUE(attendreQue([this] { return etatscan.fichouvert; }));
    EXPECT_EQ(scan->L_photo->picture().largeur(), 36);
}

} // namespace
} // namespace album::test
