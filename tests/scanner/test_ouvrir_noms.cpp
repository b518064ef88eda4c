// Opening an image file whose name another system wrote in Latin-1 (not UTF-8): listed,
// previewed, opened and saved into the album under a name of its own, like any other.
#include "monde_scanner.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace album::test {
namespace {

const QString Images = QStringLiteral("C:\\Images");

class OuvrirNoms : public MondeScanner {
protected:
    void SetUp() override {
        MondeScanner::SetUp();
        fichiers::creerDossiers(Images);
    }
    // The user's road from the photo-entry window: "Ouvrir", then its OK.
    void ouvrirFenetre() {
        ouvrir();
        saisie->Show();
        ASSERT_TRUE(gestionnaire([this] {
            QTest::mouseClick(saisie->O_ouvrir, Qt::LeftButton);
            QTest::mouseClick(saisie->B_oksource, Qt::LeftButton);
        }));
        scan = formes::de<scanner::Scanner>(QStringLiteral("SCANNER"));
    }
    // The pointer moved over, then clicked on, the name grid's first cell.
    bool survolerPremier() {
        const QPoint p(600 / 15, 97 / 15);
        QWidget *vue = scan->L_fichouvrir->viewport();
        return gestionnaire([&] {
            QMouseEvent e(QEvent::MouseMove, p, vue->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(vue, &e);
        });
    }
    bool cliquerPremier() {
        return gestionnaire([&] {
            QTest::mouseClick(scan->L_fichouvrir->viewport(), Qt::LeftButton, {},
                              QPoint(600 / 15, 97 / 15));
        });
    }
};

TEST_F(OuvrirNoms, UnNomEnLatin1SOuvreEtSEnregistre) {
    const QByteArray octets = imagerie::encodeJpeg(image(40, 30), 38, false);
    const QByteArray chemin = QFile::encodeName(env.chemin(Images)) + "/\xe9t\xe9.jpg";
    const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, octets.constData(), size_t(octets.size())), octets.size());
    ::close(fd);
    etatscan.repouvrir = Images;
    ouvrirFenetre();
    ASSERT_EQ(scan->L_fichouvrir->count(), 1);
    ASSERT_TRUE(survolerPremier());
    EXPECT_EQ(scan->tailleouvfich, QSize(40, 30));
    EXPECT_FALSE(scan->L_ouvfich->picture().vide());
    ASSERT_TRUE(cliquerPremier());
    EXPECT_EQ(scan->L_photo->picture().largeur(), 40);
    EXPECT_EQ(scan->tailleref, octets.size());
    EXPECT_TRUE(etatscan.fichouvert);
    // Saved into the album under a name the database can hold.
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_enrsous, Qt::LeftButton); }));
    ASSERT_TRUE(gestionnaire([&] {
        entry::Saisie::choisir(scan->L_repertoire, QStringLiteral("classe01"));
        scan->L_repertoire_Click();
    }));
    scan->T_fichier->setText(QStringLiteral("ete"));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_okenreg, Qt::LeftButton); }));
    EXPECT_TRUE(
        fichiers::existeFichier(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\ete.jpg")));
    // The temporary folder's own removal skips names that are not UTF-8.
    fichiers::supprimerFichiers(Images);
}

} // namespace
} // namespace album::test
