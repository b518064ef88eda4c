#pragma once
// A world for the printing window's tests: a fresh program folder, a 1280 x 1024 screen, the
// viewer's photo windows stood in for by pictures and captions the test sets, the rows of the
// album table by file name, and PDF printers with emulated unprintable edges.

#include "output/imprim.h"
#include "output/sourcesphotos.h"
#include "platform/dialoguecommun/imprimante.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/calimp.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/margimp.h"
#include "shared/paramedition.h"
#include "support/environnement.h"
#include "support/pagepdf.h"
#include "support/script.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace album::test {

class MondeImpression : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(Edition::Photo);
        ecran.largecran = 1280;
        ecran.hautecran = 1024;
        ecran.largtwips = 1280 * 15;
        ecran.hauttwips = 1024 * 15;
        albumcourant.repapp = env.dossierProg();
        configprog.gamma = 100;
        bureau = env.racine() + QStringLiteral("/bureau.pdf");
        salon = env.racine() + QStringLiteral("/salon.pdf");
        imprimantes = {pdfImprimante(QStringLiteral("Bureau"), bureau, 258),
                       pdfImprimante(QStringLiteral("Salon"), salon, 258)};
        imprimante::fabriqueParc = [this] { return parcPdf(imprimantes); };
        output::SourcesPhotos &s = output::sources();
        s.nombre = [this] { return int(fenetres.size()); };
        s.ouverte = [this](int i) { return i < int(fenetres.size()) && fenetres[i].ouverte; };
        s.titre = [this](int i) { return fenetres[i].titre; };
        s.image = [this](int i) { return fenetres[i].image; };
        s.ligne = [this](const QString &nom) -> std::optional<EnregPhoto> {
            const auto it = lignes.find(nom.toLower());
            if (it == lignes.end())
                return std::nullopt;
            return it->second;
        };
        s.montrerControles = [this] { ++controlesmontres; };
        output::enregistrerFenetresImpression();
    }
    void TearDown() override {
        output::sourcesVisionneuse();
        reinitialiserEtat();
    }
    struct FenetrePhoto {
        QString titre;
        Picture image;
        bool ouverte = true;
    };
    // A photo window showing a plain picture of that size and colour.
    void fenetre(const QString &titre, int l, int h, QColor couleur = QColor(200, 30, 30)) {
        Picture p = Picture::cree(l, h, 24);
        p.image().fill(couleur);
        fenetres.push_back({titre, p});
    }

    output::Imprim *ouvrir() {
        output::Imprim *f = nullptr;
        EXPECT_TRUE(gestionnaire([&] {
            f = formes::de<output::Imprim>(QStringLiteral("IMPRIM"));
            f->Show();
        }));
        imp = f;
        return f;
    }
    // A user's click on a thumbnail: press and release on it.
    static void cliquer(QWidget *w, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(w, b, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    // The pointer moving over a control, as the window system delivers it.
    static void bouger(QWidget *w, QPoint pos, Qt::MouseButtons boutons = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton,
                      boutons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QString fichier(int s) const {
        return env.dossierProg() + QStringLiteral("/photo%1.cmp").arg(s);
    }

    Environnement env;
    QString bureau, salon;
    QList<imprimante::Peripherique> imprimantes;
    std::vector<FenetrePhoto> fenetres;
    std::map<QString, EnregPhoto> lignes;
    int controlesmontres = 0;
    output::Imprim *imp = nullptr;
};

} // namespace album::test
