// Shows the photo e-mail window on the demonstration album, for a look under a display:
//     montre_envoi [photo|carte|mariage]
// A photo is chosen and prepared (the pointer moved over its name, pressed and released), its
// text comment ticked, and a few mails are in the history. It works in a temporary program
// folder and drive map (the album "DEMO" on D:, made from the installed data, with thumbnails,
// a text and a sound comment) with the test sound devices, so it touches no real album.

#include "output/envoi.h"
#include "platform/dao/dao.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "support/environnement.h"
#include "support/sonessai.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

using namespace album;

namespace {

// Copies the installed photos into the album through real paths, making a thumbnail for each. The
// edition must be bound, the data installed and drive D added beforehand, since all three are read
// here.
void creerAlbum(test::Environnement &env) {
    const QString album = env.dossierLecteur('D') + QStringLiteral("/DEMO");
    const QString donnees = env.dossierProg();
    QDirIterator it(donnees + QStringLiteral("/photos"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // Keeps the leading slash: <prog>/photos/classe01/a.jpg gives /classe01/a.jpg, which is
        // appended as it stands to the album's `photos` folder and, with its extension replaced,
        // to `miniatur`.
        const QString relatif = f.mid(donnees.size() + QStringLiteral("/photos").size());
        const QString dest = album + QStringLiteral("/photos") + relatif;
        // QFile::copy() does not create folders, so the destination's must exist first.
        QDir().mkpath(QFileInfo(dest).absolutePath());
        QFile::copy(f, dest);
        const QString mini = album + QStringLiteral("/miniatur") +
                             relatif.left(relatif.lastIndexOf(QLatin1Char('.'))) +
                             paramedition().extminiature;
        QDir().mkpath(QFileInfo(mini).absolutePath());
        const Picture p = imagerie::charge(f).image;
        // An eighth of each side, with at least one pixel left for very small pictures.
        const Picture m =
            imagerie::taille(p, std::max(1, p.largeur() / 8), std::max(1, p.hauteur() / 8));
        // The format follows the edition's thumbnail extension, so that the content matches the
        // file's name.
        imagerie::sauve(m, mini,
                        mini.endsWith(QLatin1String(".bmp")) ? imagerie::FormatBmp
                                                             : imagerie::FormatJpeg,
                        24, 38);
        // For /classe01/a.jpg this makes texte/classe01 and audio/classe01; main() later saves a
        // text comment in the first. Repeating it for each photo is harmless, as mkpath() succeeds
        // on a folder that exists.
        for (const char *d : {"texte", "audio"})
            QDir().mkpath(album + QLatin1Char('/') + QLatin1String(d) + QFileInfo(relatif).path());
    }
    QDir().mkpath(album + QStringLiteral("/donnees"));
    QFile::copy(donnees + QStringLiteral("/donnees/") + paramedition().modelebase,
                album + QStringLiteral("/donnees/DEMO.mdb"));
    // A copy takes on its source's permissions, and the template may be read-only, while main()
    // has to update this database.
    QFile::setPermissions(album + QStringLiteral("/donnees/DEMO.mdb"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString edition = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("photo");
    test::Environnement env;
    // An argument that is neither "carte" nor "mariage" gives the photo edition. The binding
    // precedes creerAlbum(), which needs the edition's template and thumbnail extension.
    lieredition(edition == QLatin1String("carte")     ? Edition::CartesPostales
                : edition == QLatin1String("mariage") ? Edition::Mariage
                                                      : Edition::Photo);
    env.installerDonnees();
    env.ajouterLecteur('D');
    creerAlbum(env);
    albumcourant.repapp = env.dossierProg();
    albumcourant.albumstock = true;
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.lecteur = QStringLiteral("D");
    albumcourant.nomalbum = QStringLiteral("DEMO");
    albumcourant.nombd = QStringLiteral("DEMO.mdb");
    configprog.gamma = 100;
    // The size of the real display, not a fixed one, as the window is meant to be looked at.
    const QSize ecranTaille = app.primaryScreen()->size();
    ecran.largtwips = ecranTaille.width() * 15;
    ecran.hauttwips = ecranTaille.height() * 15;
    test::configurerSon(env.maison(), test::tonalite(440, 60.0));
    output::enregistrerFenetreEnvoi();

    // The first photo of the album whose file is there, with a text comment.
    QString classeur, photo, premier;
    {
        dao::Database db(QStringLiteral("D:\\DEMO\\donnees\\DEMO.mdb"));
        const QString champ = output::profilenvoi().champ;
        // Stops at the first row whose JPEG exists, leaving its binder, name and list entry in the
        // three strings. If no row has its file they keep the last row's values, and with an empty
        // table they stay empty.
        for (dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos")); !rs.Eof();
             rs.MoveNext()) {
            classeur = rs.Fields(QStringLiteral("repertoire")).toString();
            photo = rs.Fields(QStringLiteral("fichier")).toString();
            premier = rs.Fields(champ).toString();
            if (fichiers::existeFichier(QStringLiteral("D:\\DEMO\\photos\\") + classeur +
                                        QLatin1Char('\\') + photo + QStringLiteral(".jpg")))
                break;
        }
        // The flag and the RTF file saved below go together: one marks the row, the other holds
        // the text. Both are in place before the window is created.
        db.Execute(QStringLiteral("UPDATE photos SET texte = 1 WHERE fichier = ?"), {photo});
    }
    TexteRiche t;
    t.setText(QStringLiteral("Le port un matin d'été, avant le départ des bateaux."));
    t.SaveFile(QStringLiteral("D:\\DEMO\\texte\\") + classeur + QLatin1Char('\\') + photo +
               QStringLiteral(".rtf"));
    output::Envoi *e = formes::de<output::Envoi>(QStringLiteral("ENVOI"));
    {
        dao::Database h(output::basehisto());
        h.Execute(QStringLiteral("INSERT INTO envoi VALUES ('Anne Bervik', 'anne@exemple.fr', "
                                 "'stock001', '2026-11-02', 1, 0)"));
        h.Execute(QStringLiteral("INSERT INTO envoi VALUES ('Paul', 'paul@exemple.fr', "
                                 "'cour001', '2026-12-01', 0, 0)"));
    }
    // The window was created before the history rows were inserted, so the grid and the recipients
    // are filled again before it is shown.
    e->grillehisto();
    e->listedest();
    e->Show();
    // The photo's entry of the first list, then the photo: moved over, pressed, released.
    const auto trouves = e->L_evenement->findItems(premier, Qt::MatchFixedString);
    // MatchFixedString ignores case. When nothing matches, value(0) is null and the list is left
    // with no current item.
    e->L_evenement->setCurrentItem(trouves.value(0));
    // Looked up after the first list's choice, which decides the names shown here; with no match
    // the window simply opens without a chosen photo.
    QListWidgetItem *item = e->L_fichier->findItems(photo, Qt::MatchFixedString).value(0);
    if (item) {
        const QPoint p = e->L_fichier->visualItemRect(item).center();
        QMouseEvent m(QEvent::MouseMove, p, e->L_fichier->viewport()->mapToGlobal(p), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        // The move comes before the press, as it would with a real pointer, and all three events
        // use the same point.
        QApplication::sendEvent(e->L_fichier->viewport(), &m);
        QTest::mousePress(e->L_fichier->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(e->L_fichier->viewport(), Qt::LeftButton, {}, p);
        // The box is clicked only when the window offers it; click() toggles it and sends its
        // signals, as a user's click does.
        if (e->C_texte->isVisible())
            e->C_texte->click();
    }
    // `env` is a local of main(), so the temporary folders last as long as the window is open.
    return app.exec();
}
