#include "start/logiciel.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/configprog.h"
#include "shared/formes.h"
#include "start/config.h"
#include "start/interne.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>

namespace album::start {

namespace {

// Programs the picker lists: Windows programs by their name, and the host's executables.
const QString MotifProgrammes = QStringLiteral("*.exe*");
// The host's own folders (/usr/bin...) are offered after the drives.
const QString RacineHote = QStringLiteral("/");

bool estHote(const QString &chemin) {
    return chemin.startsWith(QLatin1Char('/'));
}

// A host path keeps its own separator and case.
QString joindreChemin(const QString &dossier, const QString &nom) {
    if (!estHote(dossier))
        return fichiers::joindre(dossier, nom);
    return dossier.endsWith(QLatin1Char('/')) ? dossier + nom : dossier + QLatin1Char('/') + nom;
}

} // namespace

Logiciel::Logiciel() : Fenetre(QStringLiteral("Logiciel")) {
    setCaption(QStringLiteral("Logiciel Capture"));
    R_lecteur = creer<QComboBox>(QStringLiteral("R_lecteur"), 60, 60, 3600, 315);
    R_repertoire = creer<QListWidget>(QStringLiteral("R_repertoire"), 60, 450, 3600, 1900);
    R_fichier = creer<QListWidget>(QStringLiteral("R_fichier"), 60, 2430, 3600, 1900);
    Fenetre::etiqueter(R_lecteur, QStringLiteral("Lecteur"));
    Fenetre::etiqueter(R_repertoire, QStringLiteral("Répertoire"));
    Fenetre::etiqueter(R_fichier, QStringLiteral("Logiciel"));
    for (QChar l : lecteurs::lettres())
        R_lecteur->addItem(QString(l).toLower() + QLatin1Char(':'));
    R_lecteur->addItem(RacineHote);
    connect(R_lecteur, &QComboBox::currentIndexChanged, this, [this] { R_lecteur_Change(); });
    connect(R_repertoire, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { R_repertoire_Click(i->data(Qt::UserRole).toString()); });
    connect(R_fichier, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { R_fichier_Click(i->text()); });
    Move(0, 0, 3840, 4860);
}

void Logiciel::Form_Load() {
    if (formes::chargee(QStringLiteral("Config"))) {
        Fenetre *config = formes::forme(QStringLiteral("Config"));
        Move(config->Left() + config->Width(), Top());
    }
    R_lecteur_Change();
}

void Logiciel::R_lecteur_Change() {
    const QString lecteur = R_lecteur->currentText().toUpper();
    if (lecteur.isEmpty())
        return;
    listerRepertoire(lecteur == RacineHote ? lecteur : lecteur + QLatin1Char('\\'));
    listerFichiers(estHote(repertoire_) ? repertoire_ : repertoire_.toUpper());
}

// A drive path is shown upper-cased; a host path keeps its case, the name of a real folder.
void Logiciel::R_repertoire_Click(const QString &chemin) {
    listerRepertoire(chemin);
    listerFichiers(estHote(chemin) ? chemin : chemin.toUpper());
}

void Logiciel::R_fichier_Click(const QString &nom) {
    if (configprog.etape != 1 || !formes::chargee(QStringLiteral("Config")))
        return;
    auto *config = formes::de<Config>(QStringLiteral("Config"));
    if (!config || !config->T_capt)
        return;
    config->T_capt->setText(joindreChemin(fichier_, nom));
}

void Logiciel::ajouterDossier(const QString &texte, const QString &cible) {
    auto *i = new QListWidgetItem(texte, R_repertoire);
    i->setData(Qt::UserRole, cible);
}

// The folder list shows the parent (to go up), then the sub-folders of `chemin`.
void Logiciel::listerRepertoire(const QString &chemin) {
    repertoire_ = chemin;
    R_repertoire->clear();
    if (estHote(chemin)) {
        const qsizetype coupe = chemin.lastIndexOf(QLatin1Char('/'));
        if (chemin != RacineHote)
            ajouterDossier(QStringLiteral(".."), coupe <= 0 ? RacineHote : chemin.left(coupe));
    } else {
        const qsizetype coupe =
            chemin.lastIndexOf(QLatin1Char('\\'), chemin.endsWith(QLatin1Char('\\')) ? -2 : -1);
        if (coupe > 1)
            ajouterDossier(QStringLiteral(".."), chemin.left(coupe == 2 ? 3 : coupe));
    }
    try {
        for (const QString &d : fichiers::listeDossiers(chemin))
            ajouterDossier(d, joindreChemin(chemin, d));
    } catch (const Erreur &) {
        // A drive not ready lists nothing; the user picks another one.
    }
}

void Logiciel::listerFichiers(const QString &chemin) {
    fichier_ = chemin;
    R_fichier->clear();
    try {
        for (const QString &f : fichiers::listeFichiers(chemin)) {
            const QFileInfo info(fichiers::hote(joindreChemin(chemin, f)));
            if (fichiers::correspond(f, MotifProgrammes) || info.isExecutable())
                R_fichier->addItem(f);
        }
    } catch (const Erreur &) {
        // A folder that cannot be read lists no program; the user picks another folder.
    }
}

bool lancerlogiciel(const QString &chemin) {
    QString programme = chemin;
    // A path that names no real file is started as written: the start fails and says so.
    essayer([&] { programme = fichiers::hote(chemin); });
    return !programme.isEmpty() && QProcess::startDetached(programme, {});
}

void placelogiciel(int haut, const QString &titre) {
    Fenetre *config = formes::forme(QStringLiteral("Config"));
    Fenetre *logiciel = formes::forme(QStringLiteral("Logiciel"));
    auto *c = dynamic_cast<Config *>(config);
    const int hauteurStock = c ? Fenetre::twips(c->E_stock->height()) : 0;
    logiciel->Move(config->Left() + config->Width(), config->Top() + haut + hauteurStock);
    logiciel->setCaption(titre);
    logiciel->Show();
}

} // namespace album::start
