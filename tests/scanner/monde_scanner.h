#pragma once
// A world for the scanner window's tests: the photo-entry world (program folder, album
// ALBUMTEST on D:, injected screen) with the album made current, SANE's `test` backend as the
// only scanner, and the real scanner window registered.
//
// SANE reads SANE_CONFIG_DIR once a process and keeps it: one configuration folder serves every
// test of the program, its files written again by each.

#include "entry/monde_saisie.h"

#include "platform/base/vb.h"
#include "platform/numeriseur/numeriseur.h"
#include "platform/numeriseur/numeriseur_boites.h"
#include "scanner/scanner.h"
#include "shared/etatscan.h"
#include "shared/fenphotos.h"
#include "shared/zoneimage.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QTemporaryDir>
#include <limits>

namespace album::test {

inline const QString Test0 = QStringLiteral("Noname frontend-tester (test:0)");

class MondeScanner : public MondeSaisie {
protected:
    void SetUp() override {
        MondeSaisie::SetUp();
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.lecteur = QStringLiteral("D");
        albumcourant.nomalbum = Album;
        albumcourant.nombd = Album + QStringLiteral(".mdb");
        configprog.compression = 38;
        scanner::enregistrerFenetreScanner();
        ecrireSane();
        numeriseur::fixerDossier(env.dossierProg());
        numeriseur::reinitialiser();
    }
    void TearDown() override {
        numeriseur::reinitialiser();
        numeriseur::fixerDossier({});
        MondeSaisie::TearDown();
    }

    // The `test` backend: one device, colour, 8 bits, a bed of `plateau` mm.
    static void ecrireSane(int plateau = 60) {
        static QTemporaryDir dossier;
        qputenv("SANE_CONFIG_DIR", dossier.path().toUtf8());
        auto ecrire = [&](const char *nom, const QByteArray &texte) {
            QFile f(dossier.filePath(QString::fromLatin1(nom)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texte);
        };
        ecrire("dll.conf", "test\n");
        ecrire("test.conf", QStringLiteral("number_of_devices 1\nmode Color\ndepth 8\n"
                                           "resolution 75\ntest-picture \"Color pattern\"\n"
                                           "geometry_min 0.0\ngeometry_max %1.0\n"
                                           "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\n"
                                           "br_x %1.0\nbr_y %1.0\n")
                                .arg(plateau)
                                .toUtf8());
    }
    // The user's answers for one acquisition: the device, colour at 50 dpi, no cancel.
    static void scriptScan(const QString &mode = QStringLiteral("Couleur")) {
        dialogues::script().choix(numeriseur::TitreChoix, {Test0});
        dialogues::script().choix(numeriseur::TitreReglages, {mode, QStringLiteral("50 ppp")});
        dialogues::script().progression(numeriseur::TitreProgression);
    }

    // The scanner window loaded with no mode (nothing runs at its activation).
    scanner::Scanner *charger() {
        liaisons.modeacquis.clear();
        EXPECT_TRUE(gestionnaire([this] { scan = formes::de<scanner::Scanner>("SCANNER"); }));
        return scan;
    }
    // A picture ready in the window as a road leaves it: working picture, picture as it came
    // in, base pictures, quality search against `reference` bytes (by default larger than any
    // file: the search stops at 2, as for a scan),
    // resize range, display.
    void preparer(const Picture &p, qint64 reference = std::numeric_limits<qint64>::max()) {
        EXPECT_TRUE(gestionnaire([&] {
            scan->L_photo->setPicture(p);
            scan->autorcorrect(true);
            scan->L_initial->setPicture(p);
            scan->tailleref = reference;
            scan->photoprete = false;
            scan->inittaille();
            scan->initredim();
            scan->taillephoto();
            scan->photoprete = true;
            scan->B_enrsous->setEnabled(true);
        }));
    }
    // A photo-like picture (smooth shapes and grain) of that size, seeded.
    static Picture image(int largeur, int hauteur, bool gris = false, unsigned graine = 1) {
        QImage im(largeur, hauteur, QImage::Format_RGB888);
        unsigned s = graine * 2654435761u;
        for (int y = 0; y < hauteur; ++y) {
            uchar *p = im.scanLine(y);
            for (int x = 0; x < largeur; ++x, p += 3) {
                s = s * 1103515245u + 12345u;
                const int grain = int((s >> 16) % 17) - 8;
                p[0] = uchar(std::clamp(60 + 150 * x / std::max(1, largeur) + grain, 0, 255));
                p[1] = uchar(std::clamp(40 + 170 * y / std::max(1, hauteur) + grain, 0, 255));
                p[2] = uchar(std::clamp(120 + ((x / 7 + y / 5) % 2) * 60 + grain, 0, 255));
            }
        }
        Picture r(im);
        if (gris)
            r = Picture(im.convertToFormat(QImage::Format_Grayscale8));
        return r;
    }
    // The value lines of a configuration file of the program folder.
    QStringList ini(const QString &nom) const {
        return QString::fromLatin1(env.lire(env.dossierProg() + QLatin1Char('/') + nom))
            .split(QStringLiteral("\r\n"));
    }
    // The scroll bar moved by the user: thumb dragged to `valeur`, then let go.
    static void glisser(QScrollBar *b, int valeur) {
        b->setSliderDown(true);
        b->setSliderPosition(valeur);
        b->setSliderDown(false);
    }

    scanner::Scanner *scan = nullptr;
};

} // namespace album::test
