// Shows the comment-creation window on the demonstration album, a photo and its text chosen,
// for a look under a display:
//     montre_textcom [photo|carte|mariage]
// It works in a temporary program folder and drive map (the album "DEMO" on D:, made from the
// installed data), so it touches no real album.

#include "comments/textcom.h"
#include "platform/dao.h"
#include "platform/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"
#include "support/environnement.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QScreen>

using namespace album;

namespace {

// The installed data's folder `dossier` copied under the album, folders included.
void copier(const QString &source, const QString &cible) {
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString dest = cible + f.mid(source.size());
        QDir().mkpath(QFileInfo(dest).absolutePath());
        QFile::copy(f, dest);
    }
}

void creerAlbum(test::Environnement &env) {
    const QString album = env.dossierLecteur('D') + QStringLiteral("/DEMO");
    const QString donnees = env.dossierProg();
    for (const char *d : {"photos", "texte"})
        copier(donnees + QLatin1Char('/') + QLatin1String(d),
               album + QLatin1Char('/') + QLatin1String(d));
    for (const QString &c :
         QDir(album + QStringLiteral("/photos")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const char *d : {"miniatur", "texte", "audio"})
            QDir().mkpath(album + QLatin1Char('/') + QLatin1String(d) + QLatin1Char('/') + c);
    QDir().mkpath(album + QStringLiteral("/donnees"));
    QFile::copy(donnees + QStringLiteral("/donnees/") + paramedition().modelebase,
                album + QStringLiteral("/donnees/DEMO.mdb"));
    start::Marqueur m;
    m.nomalbum = QStringLiteral("DEMO");
    m.nombd = QStringLiteral("DEMO.mdb");
    m.numversion = paramedition().versionentiere ? QStringLiteral("1") : QStringLiteral("1.01");
    m.titrealbum = QStringLiteral("Démonstration");
    m.datealbum = QStringLiteral("01/02/2024");
    const QString marqueur = QStringLiteral("D:\\") + paramedition().repmarqueur;
    fichiers::creerDossiers(marqueur);
    fichiers::ecrireTexte(marqueur + QLatin1Char('\\') + paramedition().fichmarqueur,
                          start::textefichapp(m));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString edition = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("photo");
    test::Environnement env;
    lieredition(edition == QLatin1String("carte")     ? Edition::CartesPostales
                : edition == QLatin1String("mariage") ? Edition::Mariage
                                                      : Edition::Photo);
    env.installerDonnees();
    env.ajouterLecteur('D');
    creerAlbum(env);
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.repapp = env.dossierProg();
    start::lectfichapp();
    configprog.sauvegarde = QStringLiteral("non");
    configprog.gamma = 100;
    const QSize ecranTaille = app.primaryScreen()->size();
    ecran.largecran = ecranTaille.width();
    ecran.hautecran = ecranTaille.height();
    ecran.largtwips = ecranTaille.width() * 15;
    ecran.hauttwips = ecranTaille.height() * 15;

    comments::enregistrerFenetreTextcom();
    auto *t = new comments::Textcom;
    t->Load();
    t->Show();
    if (t->L_repertoire->count() > 0) {
        t->choisirclasseur(t->L_repertoire->item(0)->text());
        if (t->L_fichier->count() > 0) {
            comments::Textcom::selectionner(t->L_fichier, t->L_fichier->item(0)->text());
            t->fichiermousedown();
            t->fichiermouseup();
        }
    }
    return app.exec();
}
