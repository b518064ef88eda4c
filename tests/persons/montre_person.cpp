// Shows the register of persons on the demonstration album, for a look under a display:
//     montre_person [complet|compact|ajout|modifier|supprimer|identite|voix|fiche]
// complet: the editing layout in "Voir"; compact: the read-only layout of the viewer; ajout:
// an addition with its boxes partly typed; modifier: a relation cell being edited with the
// picker; supprimer: a row chosen for removal; identite: the identity-picture window with a
// person, a photo and its frame; voix: the voice window with a person chosen; fiche: the
// person card as the viewer opens it. It works in a temporary program folder and
// drive map (the album "DEMO" on D:, made from the installed data), so it touches no real
// album.

#include "persons/identite.h"
#include "persons/persel.h"
#include "persons/person.h"
#include "persons/voix.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"
#include "support/environnement.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>

using namespace album;

namespace {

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
    for (const char *d : {"photos", "identite"})
        copier(donnees + QLatin1Char('/') + QLatin1String(d),
               album + QLatin1Char('/') + QLatin1String(d));
    QDir().mkpath(album + QStringLiteral("/voix"));
    QDir().mkpath(album + QStringLiteral("/donnees"));
    QFile::copy(donnees + QStringLiteral("/donnees/") + paramedition().modelebase,
                album + QStringLiteral("/donnees/DEMO.mdb"));
    start::Marqueur m;
    m.nomalbum = QStringLiteral("DEMO");
    m.nombd = QStringLiteral("DEMO.mdb");
    m.numversion = QStringLiteral("1.01");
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
    test::Environnement env;
    lieredition(Edition::Photo);
    env.installerDonnees();
    env.ajouterLecteur('D');
    creerAlbum(env);
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.repapp = env.dossierProg();
    start::lectfichapp();
    albumcourant.lecteur = QStringLiteral("D");
    albumcourant.albumstock = true;
    configprog.sauvegarde = QStringLiteral("non");
    configprog.gamma = 100;
    const QSize taille = app.primaryScreen()->size();
    ecran.largecran = taille.width();
    ecran.hautecran = taille.height();
    ecran.largtwips = taille.width() * 15;
    ecran.hauttwips = taille.height() * 15;

    const QString vue = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("complet");
    albumcourant.visuactive = vue == QLatin1String("compact");
    persons::enregistrerFenetresPersonnes();
    auto *p = formes::de<persons::Person>(QStringLiteral("PERSON"));
    p->Show();
    if (vue == QLatin1String("ajout")) {
        p->choisirMode(QStringLiteral("Ajouter"));
        p->T_ajout[0]->setText(QStringLiteral("Jean-Baptiste"));
        p->T_ajout[1]->setText(QStringLiteral("Bervik"));
    } else if (vue == QLatin1String("modifier")) {
        p->choisirMode(QStringLiteral("Modifier"));
        p->G_photo->setRow(2);
        p->G_photo->setCol(6);
        p->G_photo_Click();
    } else if (vue == QLatin1String("identite")) {
        p->B_ident_Click();
        auto *w = formes::de<persons::Identite>(QStringLiteral("Identite"));
        w->G_ident->setRow(2);
        w->G_ident_Click();
        if (w->L_fichier->count() > 0)
            w->L_fichier->item(0)->setSelected(true);
        w->B_ok_Click();
    } else if (vue == QLatin1String("voix")) {
        p->B_voix_Click();
        auto *v = formes::de<persons::Voix>(QStringLiteral("VOIX"));
        v->G_voix->setRow(2);
        v->G_voix_Click();
    } else if (vue == QLatin1String("fiche")) {
        albumcourant.chembd = QStringLiteral("D:\\DEMO\\donnees\\DEMO.mdb");
        liaisons.nomperson = QStringLiteral("Henri");
        formes::forme(QStringLiteral("PERSEL"))->Show();
    } else if (vue == QLatin1String("supprimer")) {
        p->choisirMode(QStringLiteral("Supprimer"));
        p->G_photo->setRow(3);
        p->G_photo_Click();
    }
    return app.exec();
}
