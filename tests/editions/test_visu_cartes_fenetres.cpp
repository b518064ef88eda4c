// The postcard viewer's frame caption through real photo windows: the mosaic opened from the
// search window's choice, the pointer moved over the pictures and their margins.
#include "viewer/monde_visu.h"

#include "editions/postcard/visu_cartes.h"
#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"

#include "shared/choixvisu.h"
#include "shared/fenphotos.h"

namespace album::test {
namespace {

class VisuCartes : public MondeVisu {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
    void SetUp() override {
        MondeVisu::SetUp();
        cartes::enregistrerVisionneuse();
    }
    static LignePhoto carte(const char *fichier, int annee, bool inconnu, const QString &pays,
                            const QString &lieu, const QString &detail) {
        LignePhoto l = ligne(QString::fromLatin1(fichier), annee, lieu);
        l.inconnu = inconnu;
        l.pays = pays;
        l.detail = detail;
        return l;
    }
    // cour001 (year unknown), bour001 and sans001 (no country) on the hard disk, each with its
    // picture; the mosaic of the three opened.
    void ouvrirMosaique() {
        const QList<LignePhoto> cartes = {
            carte("cour001", 1990, true, "France", "Courchevel", "Les pistes et les chalets"),
            carte("bour001", 1958, false, "France", "Bourges", "Cathédrale Saint-Étienne"),
            carte("sans001", 1975, false, {}, "Quelque part", "Un quai"),
        };
        albumDisque(cartes);
        for (const LignePhoto &l : cartes) {
            const QString dossier = env.chemin(QStringLiteral("D:\\FAMILLE\\photos\\classe01"));
            QDir().mkpath(dossier);
            Picture p = Picture::cree(64, 48, 24);
            p.image().fill(QColor(120, 140, 160));
            imagerie::sauve(p, dossier + QLatin1Char('/') + l.fichier + QStringLiteral(".jpg"), 10,
                            24, 20);
        }
        ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
        dao::Database db(albumcourant.chembd);
        // The search window's places count from 1.
        int k = 1;
        for (const LignePhoto &l : cartes) {
            dao::Recordset rs = db.OpenRecordset(
                QStringLiteral("SELECT compteur FROM photos WHERE fichier = ?"), {l.fichier});
            choixvisu.choixphotos[k] = {rs.Fields(0).toInt(), 1};
            choixvisu.imagechoix[k] = QStringLiteral("classe01\\") + l.fichier + ".jpg";
            ++k;
        }
        db.Close();
        ASSERT_TRUE(gestionnaire([] { formes::forme(QStringLiteral("AFFICH"))->Show(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NE(viewer::frame(), nullptr);
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(viewer::photoFenetre(i), nullptr);
    }
    static std::string legende() { return viewer::frame()->Caption().toStdString(); }
    // A sign in the caption: a query rewrites it, no query leaves it.
    static void marquer() { viewer::frame()->setCaption(QStringLiteral("marque")); }
    static void surImage(int k, QPoint p = QPoint()) {
        survoler(viewer::photoFenetre(k)->L_photo, p);
    }
};

TEST_F(VisuCartes, ChaqueFenetreLegendeLeCadreAvecSaCarte) {
    ouvrirMosaique();
    surImage(1);
    EXPECT_EQ(legende(), "1958/France/Bourges/Cathédrale Saint-Étienne");
    surImage(0);
    EXPECT_EQ(legende(), "année inconnue/France/Courchevel/Les pistes et les chalets");
    // An empty country leaves nothing between its two "/".
    surImage(2);
    EXPECT_EQ(legende(), "1975//Quelque part/Un quai");

    // The slideshow's prefix goes in front.
    fenphotos.prefixetitre = QStringLiteral("Diaporama 2/3 - ");
    surImage(0);
    EXPECT_EQ(legende(),
              "Diaporama 2/3 - année inconnue/France/Courchevel/Les pistes et les chalets");
}

TEST_F(VisuCartes, RequeteSeulementEnChangeantDImage) {
    ouvrirMosaique();
    surImage(0);
    // Within one picture: no query, the caption stays as it is.
    marquer();
    surImage(0, QPoint(3, 3));
    surImage(0, QPoint(10, 12));
    EXPECT_EQ(legende(), "marque");
    // Onto another window's picture: its card.
    surImage(1);
    EXPECT_EQ(legende(), "1958/France/Bourges/Cathédrale Saint-Étienne");
    // Over the window's margin and back onto the same picture: queried again.
    marquer();
    survoler(viewer::photoFenetre(1), QPoint(1, 1));
    EXPECT_EQ(legende(), "marque");
    surImage(1);
    EXPECT_EQ(legende(), "1958/France/Bourges/Cathédrale Saint-Étienne");
}

TEST_F(VisuCartes, PhotoSurUnAutreDisque_LigneDInformation) {
    ouvrirMosaique();
    surImage(0);
    choixvisu.autredisque = true;
    fenphotos.affichencours = true;
    choixvisu.infoaffich = QStringLiteral("Photo sur le disque 2");
    surImage(1);
    EXPECT_EQ(legende(), "Photo sur le disque 2");
}

// The panel getting the focus back closes the documentation the user opened from it; without
// the documentation open it does nothing.
TEST_F(VisuCartes, PanneauActive_DechargeLaDocumentation) {
    ouvrirMosaique();
    viewer::Controles *p = viewer::panneau();
    ASSERT_NE(p, nullptr);
    cliquer(p->B_doc);
    ASSERT_TRUE(formes::chargee(QStringLiteral("DOC")));
    EXPECT_TRUE(formes::forme(QStringLiteral("DOC"))->isVisible());
    p->Show(); // the activation, as the start window's tests make it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(formes::chargee(QStringLiteral("DOC")));
    EXPECT_TRUE(p->isVisible());

    // Activated again with no documentation: nothing is opened or closed.
    viewer::frame()->Show();
    p->Show();
    EXPECT_FALSE(formes::chargee(QStringLiteral("DOC")));
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(viewer::frame()->isVisible());
    EXPECT_FALSE(fin::termine());
}

} // namespace
} // namespace album::test
