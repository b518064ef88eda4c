// Shows the printing window, for a look under a display:
//     montre_imprim [vide|decoupe|ajust]
// Three photo windows of the viewer are stood in for by three demonstration photos; the window
// opens over a PDF printer with 258-twip unprintable edges (A4) in a temporary program folder,
// and, unless "vide" is given, takes one photo from each window, the last one centred.
// "decoupe": the crop mode on, a band drawn on the current photo; "ajust": the calibration
// window after its IMPRIMER.

#include "output/ajust.h"
#include "output/imprim.h"
#include "output/sourcesphotos.h"
#include "platform/dialoguecommun/imprimante.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "support/environnement.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QScrollBar>

using namespace album;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    test::Environnement env;
    const QSize ecr = QGuiApplication::primaryScreen()->size();
    ecran.largecran = ecr.width();
    ecran.hautecran = ecr.height();
    ecran.largtwips = ecr.width() * 15;
    ecran.hauttwips = ecr.height() * 15;
    albumcourant.repapp = env.dossierProg();
    configprog.gamma = 100;
    const QString pdf = env.racine() + QStringLiteral("/page.pdf");
    imprimante::fabriqueParc = [pdf] {
        imprimante::Peripherique p;
        p.nom = QStringLiteral("Imprimante de bureau");
        p.fichierPdf = pdf;
        p.bords = QMarginsF(258, 258, 258, 258);
        return imprimante::Parc{{p}, p.nom};
    };
    const QString donnees = QStringLiteral(ALBUM_DATA_DIR "/photos/");
    const QStringList noms{QStringLiteral("classe01/stock001"), QStringLiteral("familber/bervik1"),
                           QStringLiteral("classe01/cour001")};
    QList<Picture> images;
    for (const QString &n : noms)
        images << imagerie::charge(donnees + n + QStringLiteral(".jpg")).image;
    output::SourcesPhotos &s = output::sources();
    s.nombre = [&] { return int(images.size()); };
    s.ouverte = [](int) { return true; };
    s.titre = [&](int i) { return noms[i].toUpper().replace(QLatin1Char('/'), QLatin1Char('\\')); };
    s.image = [&](int i) { return images[i]; };
    s.ligne = [](const QString &) { return std::nullopt; };
    s.montrerControles = [] { QApplication::quit(); };
    output::enregistrerFenetresImpression();
    auto *f = formes::de<output::Imprim>(QStringLiteral("IMPRIM"));
    f->Show();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode != QLatin1String("vide")) {
        for (int i = 0; i < 3; ++i)
            f->L_affich_Click(i);
        f->A_format->setValue(f->A_format->value() / 2);
        f->B_centre_Click();
    }
    if (mode == QLatin1String("decoupe")) {
        f->C_decoupe->setChecked(true);
        const int l = f->L_photo[f->photocour]->width() * 15,
                  h = f->L_photo[f->photocour]->height() * 15;
        f->L_photo_MouseDown(f->photocour, 1, 0, l / 5, h / 4);
        f->L_photo_MouseMove(f->photocour, 1, 0, l * 3 / 4, h * 4 / 5);
    } else if (mode == QLatin1String("ajust")) {
        f->B_ajust_Click();
        formes::de<output::Ajust>(QStringLiteral("AJUST"))->B_imprim_Click();
    }
    return app.exec();
}
