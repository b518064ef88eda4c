// The effects panel and the red-eye tool of the viewer's panel: each option's parameters,
// whole-picture and zone effects, ANNUL, the commits that make the picture shown a window's new
// base (the sliders neutral after them), the red-eye repair and its take-back; driven by mouse
// events, zones drawn with the mouse on the picture.
#include "monde_visu.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"

#include "shared/fenphotos.h"
#include "shared/zoneimage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

namespace album::test {
namespace {

using viewer::Affichag;
using viewer::Controles;

class Effets : public MondeVisu {
protected:
    // Two photos 96 x 72: a gradient with a red patch (an eye) at 40..55 x 30..41.
    void ouvrir(int fenetres = 1) {
        LignePhoto a = ligne("oeil", 2001), b = ligne("autre", 2000);
        albumDisque({a, b});
        for (const LignePhoto &l : {a, b}) {
            const QString dossier = env.chemin(QStringLiteral("D:\\FAMILLE\\photos\\classe01"));
            QDir().mkpath(dossier);
            Picture p = Picture::cree(96, 72, 24);
            QPainter peintre(&p.image());
            QLinearGradient g(0, 0, 96, 72);
            g.setColorAt(0, QColor(40, 90, 160));
            g.setColorAt(1, QColor(200, 180, 60));
            peintre.fillRect(p.image().rect(), g);
            peintre.fillRect(QRect(40, 30, 16, 12), QColor(230, 20, 20));
            peintre.end();
            imagerie::sauve(p, dossier + QLatin1Char('/') + l.fichier + QStringLiteral(".jpg"), 10,
                            24, 4);
        }
        ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
        const char *noms[] = {"oeil", "autre"};
        for (int k = 1; k <= fenetres; ++k) {
            dao::Database db(albumcourant.chembd);
            dao::Recordset rs =
                db.OpenRecordset(QStringLiteral("SELECT compteur FROM photos WHERE fichier = ?"),
                                 {QString::fromLatin1(noms[k - 1])});
            choixvisu.choixphotos[k] = {rs.Fields(0).toInt(), 1};
            choixvisu.imagechoix[k] =
                QStringLiteral("classe01\\") + QString::fromLatin1(noms[k - 1]) + ".jpg";
        }
        ASSERT_TRUE(gestionnaire([] { formes::forme(QStringLiteral("AFFICH"))->Show(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NE(pan(), nullptr);
    }
    static Controles *pan() { return viewer::panneau(); }
    static Affichag *fen(int k) { return viewer::photoFenetre(k); }
    static QImage image(int k = 0) { return fen(k)->L_photo->picture().image(); }
    static QImage base(int k = 0) { return pan()->L_sauvtot[k]->picture().image(); }
    static void lacher(QScrollBar *a, int v) {
        a->setSliderPosition(v);
        a->setValue(v);
    }
    // A zone drawn with the left button held from a to b (the picture's pixels at 100 %).
    static void tracer(QPoint a, QPoint b) {
        QWidget *w = fen(0)->L_photo;
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, a);
        QMouseEvent m(QEvent::MouseMove, b, w->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &m);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, b);
    }
    // The pixels where two pictures differ lie inside `zones`.
    static bool differencesDans(const QImage &x, const QImage &y, const QList<QRect> &zones,
                                int *nombre = nullptr) {
        int n = 0;
        bool dedans = true;
        for (int j = 0; j < x.height(); ++j)
            for (int i = 0; i < x.width(); ++i)
                if (x.pixel(i, j) != y.pixel(i, j)) {
                    ++n;
                    bool ok = false;
                    for (const QRect &z : zones)
                        ok = ok || z.adjusted(-1, -1, 1, 1).contains(i, j);
                    dedans = dedans && ok;
                }
        if (nombre)
            *nombre = n;
        return dedans;
    }
    static Picture appliquee(const QImage &depart, imagerie::Filtre f, int v) {
        Picture p = Picture::cree(depart.width(), depart.height(), 24);
        p.image() = depart;
        return imagerie::filtre(p, f, v);
    }
};

// The effects panel's captions are written whole in the panel's own type: none shrunk or
// narrowed to fit, none wider than its control; the blocks after the panel make room for it.
void verifierLegendesEffets(Controles *p, int largeur) {
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    ASSERT_TRUE(gestionnaire([&] { p->B_effets_Click(); }));
    ASSERT_TRUE(p->F_effet->isVisible());
    QList<QAbstractButton *> legendes(p->O_effets.begin(), p->O_effets.end());
    legendes << p->B_okeffet << p->B_annuleffet << p->C_zone;
    for (QAbstractButton *b : legendes) {
        const std::string texte = b->text().toStdString();
        EXPECT_EQ(b->font().pixelSize(), p->font().pixelSize()) << texte;
        EXPECT_EQ(b->font().stretch(), p->font().stretch()) << texte;
        QStyleOptionButton o;
        o.initFrom(b);
        o.rect = b->rect();
        const auto element = qobject_cast<QPushButton *>(b)    ? QStyle::SE_PushButtonContents
                             : qobject_cast<QRadioButton *>(b) ? QStyle::SE_RadioButtonContents
                                                               : QStyle::SE_CheckBoxContents;
        const QRect place = b->style()->subElementRect(element, &o, b);
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), place.width() + 1) << texte;
        EXPECT_TRUE(p->F_effet->rect().contains(b->geometry())) << texte;
    }
    // The blocks after it are pushed aside, QUITTER still on the screen.
    EXPECT_LT(p->F_effet->geometry().right(), p->F_reglage->geometry().left());
    EXPECT_LE(p->B_fin->geometry().right() + 1, largeur);
    EXPECT_GT(p->B_fin->width(), 60);
    // Closed, the corrections take their place again.
    ASSERT_TRUE(gestionnaire([&] { p->B_effets_Click(); }));
    EXPECT_EQ(p->F_reglage->geometry().left(), p->F_normal->geometry().right() + 1);
}

TEST_F(Effets, LegendesDesEffetsLisiblesEn1280) {
    ouvrir();
    verifierLegendesEffets(pan(), 1280);
}

TEST_F(Effets, LegendesDesEffetsLisiblesEn1024) {
    ecranClasse(1024, 768);
    ouvrir();
    verifierLegendesEffets(pan(), 1024);
}

// The place a caption's text takes in its control, in the panel's pixels, and the place the
// control gives it.
std::pair<QRect, QRect> texteEtPlace(QWidget *w, QWidget *panneau) {
    const QPoint o = w->mapTo(panneau, QPoint(0, 0));
    if (auto *e = qobject_cast<QLabel *>(w)) {
        const int l = e->fontMetrics().horizontalAdvance(e->text());
        const QRect place = e->contentsRect();
        const QRect texte = QStyle::alignedRect(e->layoutDirection(), e->alignment(),
                                                QSize(l, place.height()), place);
        return {texte.translated(o), place.translated(o)};
    }
    auto *b = static_cast<QAbstractButton *>(w);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = b->rect();
    const auto element = qobject_cast<QPushButton *>(b)    ? QStyle::SE_PushButtonContents
                         : qobject_cast<QRadioButton *>(b) ? QStyle::SE_RadioButtonContents
                                                           : QStyle::SE_CheckBoxContents;
    const QRect place = b->style()->subElementRect(element, &opt, b);
    int l = 0;
    for (const QString &ligne : b->text().split(QLatin1Char('\n')))
        l = std::max(l, b->fontMetrics().horizontalAdvance(ligne));
    const QRect texte = qobject_cast<QPushButton *>(b)
                            ? QStyle::alignedRect(b->layoutDirection(), Qt::AlignCenter,
                                                  QSize(l, place.height()), place)
                            : QRect(place.left(), place.top(), l, place.height());
    return {texte.translated(o), place.translated(o)};
}

// What the user met in the corrections, the angle and the red-eye buttons: captions shrunk to
// a smaller type, labels running into their sliders, the bottom row on the panel's edge. Every
// caption is in the panel's type (QUITTER's larger), whole in its control at the longest
// values, a blank pixel at least from any other control, and the rows clear of the bottom edge.
void verifierLegendes(Controles *p) {
    const int type = QFontInfo(p->font()).pixelSize();
    QList<QWidget *> controles;
    for (QWidget *w : p->findChildren<QWidget *>())
        if (w->isVisible() && (qobject_cast<QAbstractButton *>(w) ||
                               qobject_cast<QScrollBar *>(w) || qobject_cast<QLabel *>(w)))
            controles << w;
    for (QWidget *w : controles) {
        const std::string nom = w->objectName().toStdString();
        const auto *e = qobject_cast<QLabel *>(w);
        const auto *b = qobject_cast<QAbstractButton *>(w);
        if (!qobject_cast<QPushButton *>(w)) {
            const QPoint bas = w->mapTo(p, QPoint(0, w->height() - 1));
            EXPECT_LE(bas.y(), p->height() - 2) << nom << " sur le bord du panneau";
        }
        if ((e && e->text().isEmpty()) || (b && b->text().isEmpty()) || (!e && !b))
            continue;
        EXPECT_GE(QFontInfo(w->font()).pixelSize(), type) << nom << " en petits caractères";
        // A stretch of 0 is the font's own width.
        const int etirement = w->font().stretch();
        EXPECT_TRUE(etirement == 0 || etirement >= 100) << nom << " en caractères étroits";
        const auto [texte, place] = texteEtPlace(w, p);
        EXPECT_LE(texte.width(), place.width() + 1) << nom << " coupé";
        for (QWidget *f : controles) {
            if (f == w || f->isAncestorOf(w) || w->isAncestorOf(f))
                continue;
            const QRect autre(f->mapTo(p, QPoint(0, 0)), f->size());
            const QRect commun = autre.intersected(texte.adjusted(-1, 0, 1, 0));
            EXPECT_FALSE(commun.width() > 0 && commun.height() > 2)
                << nom << " contre " << f->objectName().toStdString();
        }
    }
}

// At the corrections' longest values, and neutral (the angle's neutral caption is longer).
void verifierPanneau(Controles *p) {
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    for (QScrollBar *a :
         {p->A_intensite, p->A_contraste, p->A_nettete, p->A_saturation, p->A_angle}) {
        a->setSliderPosition(a->minimum());
        a->setValue(a->minimum());
    }
    {
        SCOPED_TRACE("valeurs extrêmes");
        verifierLegendes(p);
    }
    p->razregl();
    SCOPED_TRACE("valeurs neutres");
    verifierLegendes(p);
}

TEST_F(Effets, LegendesDuPanneauEntieresEn1280) {
    ouvrir();
    verifierPanneau(pan());
}

TEST_F(Effets, LegendesDuPanneauEntieresEn1024) {
    ecranClasse(1024, 768);
    ouvrir();
    verifierPanneau(pan());
}

TEST_F(Effets, ChaqueOptionEtSesParametres) {
    ouvrir();
    Controles *p = pan();
    cliquer(p->B_effets);
    EXPECT_TRUE(p->F_effet->isVisible());
    EXPECT_FALSE(p->F_normal->isVisible());
    EXPECT_EQ(p->F_effet->x(), 0);
    EXPECT_FALSE(p->B_imprim->isEnabled());
    EXPECT_FALSE(p->A_contraste->isEnabled());
    EXPECT_TRUE(p->O_effets[0]->isChecked());
    struct Cas {
        int option;
        const char *etiquette;
        int min, max, valeur, petit, grand;
        QStringList liste;
    } cas[] = {
        {1, "Profondeur: 500", 0, 1000, 500, 10, 100, {"N", "NE", "E", "SE", "S", "SO", "O", "NO"}},
        {2, "Dimension: 8 pixels", 1, 64, 8, 1, 10, {}},
        {3, "Dimension: 8 pixels", 1, 32, 8, 1, 10, {}},
        {4, "Niveaux: 16", 2, 64, 16, 1, 10, {}},
        {5, "Seuil: 128", 0, 255, 128, 1, 10, {}},
        {0, "Valeur: 500", 0, 1000, 500, 10, 100, {"Tout", "Rouge", "Vert", "Bleu"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.etiquette);
        cliquer(p->O_effets[c.option]);
        EXPECT_EQ(p->E_effet->text(), QString::fromUtf8(c.etiquette));
        EXPECT_EQ(p->A_effet->minimum(), c.min);
        EXPECT_EQ(p->A_effet->maximum(), c.max);
        EXPECT_EQ(p->A_effet->value(), c.valeur);
        EXPECT_EQ(p->A_effet->singleStep(), c.petit);
        EXPECT_EQ(p->A_effet->pageStep(), c.grand);
        EXPECT_EQ(p->L_effet->count(), c.liste.size());
        EXPECT_EQ(p->L_effet->isEnabled(), !c.liste.isEmpty());
        if (!c.liste.isEmpty()) {
            EXPECT_EQ(p->L_effet->item(0)->text(), c.liste[0]);
            EXPECT_EQ(p->L_effet->item(c.liste.size() - 1)->text(), c.liste.last());
            EXPECT_EQ(p->L_effet->currentRow(), 0);
        }
    }
    // The slider only rewrites the label; the picture waits for OK.
    const QImage avant = image();
    cliquer(p->O_effets[2]);
    // The thumb dragged, then let go.
    p->A_effet->setSliderDown(true);
    p->A_effet->setSliderPosition(20);
    EXPECT_EQ(p->E_effet->text(), QStringLiteral("Dimension: 20 pixels"));
    EXPECT_EQ(p->A_effet->value(), 8);
    p->A_effet->setSliderDown(false);
    EXPECT_EQ(p->A_effet->value(), 20);
    EXPECT_EQ(p->E_effet->text(), QStringLiteral("Dimension: 20 pixels"));
    EXPECT_EQ(image(), avant);
    // Closed again: the corrections back.
    cliquer(p->B_effets);
    EXPECT_FALSE(p->F_effet->isVisible());
    EXPECT_TRUE(p->F_normal->isVisible());
    EXPECT_TRUE(p->B_imprim->isEnabled());
    EXPECT_TRUE(p->A_contraste->isEnabled());
}

TEST_F(Effets, EffetsEntiersSeRemplacentEtEffetsDeZoneSAjoutent) {
    ouvrir();
    Controles *p = pan();
    cliquer(p->B_effets);
    const QImage depart = base();
    ASSERT_EQ(image(), depart);
    cliquer(p->O_effets[4]);
    lacher(p->A_effet, 4);
    cliquer(p->B_okeffet);
    EXPECT_EQ(image(), appliquee(depart, imagerie::Filtre::Posterise, 4).image());
    EXPECT_TRUE(p->B_annuleffet->isEnabled());
    // The second whole effect replaces the first.
    cliquer(p->O_effets[5]);
    cliquer(p->B_okeffet);
    EXPECT_EQ(image(), appliquee(depart, imagerie::Filtre::Solarise, 128).image());
    EXPECT_TRUE(fen(0)->L_photo->isVisible());

    // "Zone" ticked: the whole effect goes.
    cliquer(p->C_zone);
    EXPECT_TRUE(fenphotos.modeeffet);
    EXPECT_EQ(image(), depart);
    // OK without a zone: told, nothing changes.
    dialogues::script().boite(QStringLiteral("ZONE D'EFFET"), QStringLiteral("Sélecter une zone"),
                              vbOK);
    cliquer(p->B_okeffet);
    EXPECT_EQ(image(), depart);
    // Two zones: their effects add up, nothing outside them changes.
    const QRect z1(5, 5, 20, 15), z2(50, 40, 30, 20);
    tracer(z1.topLeft(), z1.bottomRight() + QPoint(1, 1));
    EXPECT_TRUE(fen(0)->L_photo->imgzonepresente());
    cliquer(p->O_effets[2]);
    lacher(p->A_effet, 4);
    cliquer(p->B_okeffet);
    EXPECT_FALSE(fen(0)->L_photo->imgzonepresente());
    const QImage apres1 = image();
    int n1 = 0;
    EXPECT_TRUE(differencesDans(depart, apres1, {z1}, &n1));
    EXPECT_GT(n1, 50);
    tracer(z2.topLeft(), z2.bottomRight() + QPoint(1, 1));
    cliquer(p->O_effets[5]);
    lacher(p->A_effet, 60);
    cliquer(p->B_okeffet);
    int n2 = 0;
    EXPECT_TRUE(differencesDans(apres1, image(), {z2}, &n2));
    EXPECT_GT(n2, 50);
    EXPECT_TRUE(differencesDans(depart, image(), {z1, z2}));
    for (int j = z1.top() + 1; j < z1.bottom(); ++j)
        EXPECT_EQ(image().pixel(z1.left() + 5, j), apres1.pixel(z1.left() + 5, j));
    // ANNUL: back to the last commit, and disabled.
    cliquer(p->B_annuleffet);
    EXPECT_EQ(image(), depart);
    EXPECT_FALSE(p->B_annuleffet->isEnabled());
    // Closing clears the zone mode.
    cliquer(p->B_effets);
    EXPECT_FALSE(p->C_zone->isChecked());
    EXPECT_FALSE(fenphotos.modeeffet);
}

TEST_F(Effets, LEffetVaALaFenetreCourante) {
    ouvrir(2);
    Controles *p = pan();
    cliquer(p->B_effets);
    cliquer(fen(1)->L_photo);
    ASSERT_EQ(fenphotos.numfen, 1);
    const QImage zero = image(0), un = image(1);
    cliquer(p->O_effets[5]);
    cliquer(p->B_okeffet);
    EXPECT_EQ(image(0), zero);
    EXPECT_EQ(image(1), appliquee(un, imagerie::Filtre::Solarise, 128).image());
}

TEST_F(Effets, UneCorrectionApresLeCommitNeSAppliquePasDeuxFois) {
    ouvrir();
    Controles *p = pan();
    cliquer(fen(0)->L_photo);
    lacher(p->A_contraste, 200);
    const QImage contraste200 = image();
    ASSERT_NE(contraste200, base());
    cliquer(p->B_effets);
    EXPECT_EQ(base(), contraste200);
    cliquer(p->B_effets);
    EXPECT_EQ(base(), contraste200);
    // The slider reads neutral after the commit.
    EXPECT_EQ(p->A_contraste->value(), 0);
    EXPECT_EQ(p->E_contraste->text(), QStringLiteral("Contraste:0"));
    EXPECT_FALSE(fenphotos.flagcont);
    EXPECT_EQ(fenphotos.valcont, 0);
    EXPECT_EQ(fenphotos.reglages[0][1], 0.0);
    lacher(p->A_contraste, 50);
    EXPECT_EQ(image(), appliquee(contraste200, imagerie::Filtre::Contraste, 50).image());
}

TEST_F(Effets, YeuxRougesAppliquerAnnulerTerminer) {
    ouvrir();
    Controles *p = pan();
    cliquer(fen(0)->L_photo);
    const QImage depart = image();
    cliquer(p->B_redeye);
    EXPECT_EQ(p->B_redeye->text(), QStringLiteral("TERMINER"));
    EXPECT_TRUE(zoneimage.yeuxrouges);
    EXPECT_TRUE(p->B_appry->isEnabled());
    EXPECT_FALSE(p->B_annry->isEnabled());
    EXPECT_FALSE(p->A_contraste->isEnabled());
    EXPECT_TRUE(p->A_zoom->isEnabled());
    EXPECT_FALSE(p->B_imprim->isEnabled());
    // No zone yet.
    dialogues::script().boite(QStringLiteral("ZONE YEUX ROUGES"),
                              QStringLiteral("Sélecter la zone à corriger"), vbOK);
    cliquer(p->B_appry);
    EXPECT_EQ(image(), depart);
    // The left half of the eye.
    const QRect zone(38, 28, 10, 16);
    tracer(zone.topLeft(), zone.bottomRight() + QPoint(1, 1));
    EXPECT_NE(zoneimage.zonel, 0);
    cliquer(p->B_appry);
    EXPECT_EQ(zoneimage.zonel, 0);
    EXPECT_TRUE(p->B_annry->isEnabled());
    const QColor repare = image().pixelColor(43, 35), reste = image().pixelColor(52, 35);
    const int moyenne = (depart.pixelColor(43, 35).green() + depart.pixelColor(43, 35).blue()) / 2;
    EXPECT_NEAR(repare.red(), (75 * 75 + 25 * moyenne) / 100, 2);
    EXPECT_NEAR(repare.green(), (50 * 75 + 25 * moyenne) / 100, 2);
    EXPECT_EQ(reste, depart.pixelColor(52, 35));
    EXPECT_TRUE(differencesDans(depart, image(), {zone}));
    // Again without a new zone: told.
    dialogues::script().boite(QStringLiteral("ZONE YEUX ROUGES"),
                              QStringLiteral("Sélecter la zone à corriger"), vbOK);
    cliquer(p->B_appry);
    // ANNULER takes every repair back.
    cliquer(p->B_annry);
    EXPECT_EQ(image(), depart);
    EXPECT_FALSE(p->B_annry->isEnabled());
    // Repaired again, then TERMINER: the repair is part of the base.
    tracer(zone.topLeft(), zone.bottomRight() + QPoint(1, 1));
    cliquer(p->B_appry);
    const QImage reparee = image();
    ASSERT_NE(reparee, depart);
    cliquer(p->B_redeye);
    EXPECT_EQ(base(), reparee);
    EXPECT_FALSE(p->B_annry->isEnabled());
    cliquer(p->B_annry);
    EXPECT_EQ(image(), reparee);
    // EFFETS turns the tool off.
    cliquer(p->B_effets);
    EXPECT_FALSE(zoneimage.yeuxrouges);
    EXPECT_EQ(p->B_redeye->text(), QStringLiteral("YEUX ROUGES"));
    EXPECT_FALSE(p->B_appry->isEnabled());
    cliquer(p->B_effets);
    // Closing the viewer with the tool on leaves no marking mode for the next viewing.
    cliquer(p->B_redeye);
    ASSERT_TRUE(zoneimage.yeuxrouges);
    cliquer(p->B_fin);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(zoneimage.yeuxrouges);
    EXPECT_FALSE(fenphotos.modeeffet);
}

} // namespace
} // namespace album::test
