// bench_identite: what the user waits on in the identity-picture window with a 24-megapixel
// photo (6000 x 4000): the photo chosen (loaded at full resolution), the frame cut and made
// 100 x 100, and the picture stored as JPEG at factor 38; beside GraphicsMagick's `gm convert`
// doing the same crop, 100 x 100 resize and JPEG save from the same file (process start-up
// included, also shown alone).
// Usage: bench_identite [width] [height]   (needs <build>/data and `gm` on the PATH)

#include "banc.h"

#include "persons/identite.h"
#include "persons/person.h"

#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/paramedition.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>

using namespace album;
using namespace album::banc;

// Builds a throwaway album on disk, then calls the window's own handlers directly, without an
// event loop, and times each step. The steps depend on each other: the cut works on the photo
// loaded before it, and the store on the picture cut before it.
int main(int argc, char **argv) {
    // Comes before QApplication, because Qt picks its platform plugin when that object is built.
    sansAffichage();
    QApplication app(argc, argv);
    const int largeur = argc > 1 ? std::atoi(argv[1]) : 6000;
    const int hauteur = argc > 2 ? std::atoi(argv[2]) : 4000;

    QTemporaryDir dir;
    // The tree sits under d, the folder declared as drive D: just below, where the current album
    // is set to BANC. It must exist before the photo is saved, as QImage::save creates no folders.
    for (const char *d : {"d/BANC/donnees", "d/BANC/identite", "d/BANC/voix",
                          "d/BANC/photos/classe01", "d/BANC/miniatur/classe01"})
        QDir().mkpath(dir.filePath(QString::fromLatin1(d)));
    lecteursBanc(dir.path(), {QStringLiteral("C: fixe c"), QStringLiteral("D: fixe d")});
    // The edition is chosen before paramedition() is read for the model database and the tables to
    // empty.
    lieredition(Edition::Photo);
    const QString base = dir.filePath(QStringLiteral("d/BANC/donnees/BANC.mdb"));
    if (!copierModele(base, "bench_identite", paramedition().modelebase))
        return 1;
    const QString photo = dir.filePath(QStringLiteral("d/BANC/photos/classe01/grande.jpg"));
    {
        // This block frees the image, 72 MB at 6000 x 4000, before anything is timed.
        QImage image(largeur, hauteur, QImage::Format_RGB888);
        for (int y = 0; y < hauteur; ++y) {
            uchar *l = image.scanLine(y);
            for (int x = 0; x < largeur; ++x) {
                // Red follows x and green follows y: at x = 3000 of 6000, red is 3000 * 255 / 6000
                // = 127. Blue, x ^ y, changes from pixel to pixel, so the JPEG has fine detail to
                // code.
                l[3 * x] = uchar(x * 255 / largeur);
                l[3 * x + 1] = uchar(y * 255 / hauteur);
                l[3 * x + 2] = uchar((x ^ y) & 0xff);
            }
        }
        image.save(photo, "JPEG", 90);
    }
    {
        dao::Database db(base);
        for (const QString &table : paramedition().tablesvidees)
            db.Execute(QStringLiteral("DELETE FROM ") + table);
        // Leaves Jean as the only person, since the window's row 1 is selected further down.
        db.Execute(QStringLiteral("DELETE FROM personnages"));
        db.Execute(QStringLiteral("INSERT INTO personnages (personnage, nom, prenom, naissance, "
                                  "deces, parents, conjoints, enfants, fratrie, photo, voix) "
                                  "VALUES ('Jean', 'Dupont', 'Jean', 0, 0, '/', '/', '/', '/', "
                                  "'/', '/')"));
        // The folder and file name must match photos/classe01/grande.jpg written above; the row
        // holds the name without its extension.
        db.Execute(
            QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, "
                           "personnages, pixels, memoire, color, type, typephoto, cdromid) "
                           "VALUES ('classe01', 'grande', 2000, 'Brest', 'Noces', 'Jean', "
                           "'6000x4000', 1, 1, 'photo', 1, 1.01)"));
    }
    albumCourant(QStringLiteral("D:"), QStringLiteral("BANC"), QStringLiteral("1.01"));
    albumcourant.lecteur = QStringLiteral("D");
    albumcourant.albumstock = true;
    configprog.sauvegarde = QStringLiteral("non");
    configprog.gamma = 100;
    ecranBanc(1280, 1024);
    dialogues::script().activer(true);
    persons::enregistrerFenetresPersonnes();
    auto *w = formes::de<persons::Identite>(QStringLiteral("Identite"));
    w->Show();
    // G_ident_Click takes no argument, so the row has to be set before the call.
    w->G_ident->setRow(1);
    w->G_ident_Click();

    const double charge = mediane([&] {
        // Without this, later runs would select an item already selected; Qt would signal no
        // change and no photo would be loaded.
        w->L_fichier->clearSelection();
        w->L_fichier->item(0)->setSelected(true);
    });
    const double coupe = mediane([&] { w->B_ok_Click(); });
    w->T_ident->setText(QStringLiteral("jean"));
    // Each round stores the picture, then cuts it again for the next round, so the cut's median is
    // taken off: a 30 ms round with a 12 ms cut gives 18 ms.
    const double stocke =
        mediane([&] {
            // An empty cell means there is no picture to replace. Once one is there, the Yes must
            // be scripted before the click that raises the question.
            if (!w->G_ident->TextMatrix(1, 1).isEmpty())
                dialogues::script().boite(QStringLiteral("PHOTO D'IDENTITE"), {}, vbYes);
            w->B_ajout_Click();
            w->B_ok_Click();
        }) -
        coupe;
    // The cut subtracted in stocke cancels out here, so the total is the load plus one full
    // store-and-cut round.
    const double nous = charge + coupe + stocke;

    // The same frame in the photo's pixels, for gm.
    const QRect r = persons::decoupeCadre({largeur, hauteur}, w->vue, w->A_gauche->value(),
                                          w->A_haut->value(), w->A_format->value());
    const QString sortie = dir.filePath(QStringLiteral("gm.jpg"));
    auto gm = [&](const QStringList &args) {
        return mediane([&] { executer(QStringLiteral("gm"), args); });
    };
    // Factor 38 is libjpeg's linear quality 76, which is quality 62 on the usual scale.
    const double lui =
        gm({QStringLiteral("convert"), photo, QStringLiteral("-crop"),
            QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()),
            QStringLiteral("-resize"), QStringLiteral("100x100!"), QStringLiteral("-quality"),
            QStringLiteral("62"), sortie});
    // Does no image work, so it shows roughly how much of the convert time is process start-up.
    const double demarrage = gm({QStringLiteral("version")});

    std::printf("identity picture from a %d x %d photo (frame %d x %d px at %d,%d)\n", largeur,
                hauteur, r.width(), r.height(), r.x(), r.y());
    entete("ours", "gm");
    // A 0 marks a row without a gm figure: gm does the whole job in one process, so only the sum
    // can be compared.
    ligne("photo chosen (full-resolution load)", charge, 0);
    ligne("cut and 100 x 100 (OK IDENTITE)", coupe, 0);
    ligne("stored as JPEG factor 38 (AJOUTER)", stocke, 0);
    ligne("load, cut, resize, save", nous, lui);
    ligne("gm start-up alone (gm version)", demarrage, 0);
    // The windows go before their database is closed, and both before dir deletes the tree on
    // return.
    formes::toutDecharger();
    dao::fermerTout(base);
    return 0;
}
