#pragma once
// What the wedding edition's tests share: a private world bound to `briquane` (C: and D:
// fixed, the installed data, today fixed at 5 March 2014) and its structure window made
// without its opening sequence.

#include "editions/wedding/struct_mariage.h"
#include "platform/base/metriques.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "support/environnement.h"
#include "support/script.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace album::test {

inline int lignesPhotos(const QString &base) {
    dao::Database db(base);
    const int n = db.OpenRecordset(QStringLiteral("photos")).RecordCount();
    db.Close();
    dao::fermerTout(base);
    return n;
}

class MondeMariage : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(Edition::Mariage);
        env.ajouterLecteur('D');
        env.installerDonnees();
        albumcourant.repapp = env.dossierProg();
        metriques::definirAujourdhui(QDate(2014, 3, 5));
        metriques::definirSymboleDecimal(QStringLiteral(","));
    }
    void TearDown() override {
        fenetre.reset();
        formes::toutDecharger();
        lieredition(Edition::Photo);
        reinitialiserEtat();
    }
    void ouvrir() { fenetre = std::make_unique<mariage::StructMariage>(); }
    dialogues::Script &script() { return dialogues::script(); }
    QString prog(const QString &nom) const { return env.dossierProg() + QLatin1Char('/') + nom; }
    bool existe(const QString &chemin) const { return QFileInfo::exists(env.chemin(chemin)); }
    QStringList dossiers(const QString &chemin) const {
        return QDir(env.chemin(chemin)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList fichiersDe(const QString &chemin) const {
        return QDir(env.chemin(chemin)).entryList(QDir::Files, QDir::Name);
    }
    QByteArray marqueur(const QString &unite = "D:") const {
        return env.lire(unite + "\\classbq\\mariage.txt");
    }
    // The text of the last box shown with that title.
    QString boite(const QString &titre) const {
        const auto &journal = dialogues::script().journal();
        for (auto it = journal.rbegin(); it != journal.rend(); ++it)
            if (it->titre == titre)
                return it->texte;
        return {};
    }
    // The window on "Nouvel album" with a name, a unit and the backup as given.
    void nouvelAlbum(const QString &nom, QChar unite, bool sauvegarde = false) {
        fenetre->listeapp();
        fenetre->selectionnerApp(0);
        fenetre->T_nomapp->setText(nom);
        fenetre->A_stockage->setValue(unite.unicode());
        fenetre->C_sauv->setChecked(sauvegarde);
    }
    // Creates an album, answering the three boxes of a successful creation.
    void creer(const QString &nom, QChar unite, bool sauvegarde = false) {
        nouvelAlbum(nom, unite, sauvegarde);
        script().boite(QStringLiteral("NOM DE L'ALBUM"), {}, vbYes);
        script().boite(QStringLiteral("UNITE DE STOCKAGE DEFINIE"), "mariag01 et mariag02", vbOK);
        script().boite(QStringLiteral("CREATION DES CLASSEURS"), {}, vbOK);
        ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));
        ASSERT_EQ(albumcourant.nomalbum, nom);
    }

    Environnement env;
    std::unique_ptr<mariage::StructMariage> fenetre;
};

} // namespace album::test
