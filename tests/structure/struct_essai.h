#pragma once
// What the tests of the structure window share: a private world with the installed data, a
// template holding the demonstration rows, a fixed today, and the window made without its
// opening sequence (the tests run the procedures and handlers themselves).

#include "platform/base/metriques.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/authenticite.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "structure/struct.h"
#include "support/environnement.h"
#include "support/script.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace album::test {

// The rows of the demonstration album, as the data folder's SQL gives them, loaded into the
// program folder's template (the album creation proves the copy by writing its first row).
inline void chargerLignesDemo(const QString &modele, const QString &sql) {
    QFile f(QStringLiteral(ALBUM_SOURCE_DIR "/data/sql/") + sql);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    dao::Database db(modele);
    if (db.OpenRecordset(QStringLiteral("photos")).RecordCount() > 0)
        return; // the build already loads them
    for (const QString &ligne : texte.split(QLatin1Char('\n')))
        if (ligne.startsWith(QLatin1String("INSERT")))
            db.Execute(ligne.trimmed().chopped(1));
    db.Close();
    dao::fermerTout(modele);
}

inline int lignes(const QString &base, const QString &table,
                  const QString &repertoire = QString()) {
    dao::Database db(base);
    const int n = repertoire.isEmpty()
                      ? db.OpenRecordset(table).RecordCount()
                      : db.OpenRecordset(QStringLiteral("SELECT * FROM photos WHERE "
                                                        "repertoire = ?"),
                                         {repertoire})
                            .RecordCount();
    db.Close();
    dao::fermerTout(base);
    return n;
}

class StructTest : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(Edition::Photo);
        env.ajouterLecteur('D');
        env.installerDonnees();
        albumcourant.repapp = env.dossierProg();
        chargerLignesDemo(env.dossierProg() + QStringLiteral("/donnees/toto.mdb"),
                          QStringLiteral("demo_toto.sql"));
        metriques::definirAujourdhui(QDate(2014, 3, 5));
        fenetre = std::make_unique<structure::Struct>();
    }
    void TearDown() override {
        fenetre.reset();
        reinitialiserEtat();
    }
    dialogues::Script &script() { return dialogues::script(); }
    QString prog(const QString &nom) const { return env.dossierProg() + QLatin1Char('/') + nom; }
    bool existe(const QString &chemin) const { return QFileInfo::exists(env.chemin(chemin)); }
    QStringList dossiers(const QString &chemin) const {
        return QDir(env.chemin(chemin)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    QByteArray marqueur(const QString &unite = "D:") const {
        return env.lire(unite + "\\classbv\\apphotos.txt");
    }
    QString ligneMarqueur(int i) const { return QString::fromLatin1(marqueur()).split('\r').at(i); }
    // The text of the last box shown with that title.
    QString boite(const QString &titre) {
        const auto boites = script().boites();
        for (auto it = boites.rbegin(); it != boites.rend(); ++it)
            if (it->titre == titre)
                return it->texte;
        return {};
    }
    // A marker's lines, whatever its line ends (reading a marker rewrites it with CR LF).
    static QStringList memesLignes(const QByteArray &octets) {
        return fichiers::decouperLignes(QString::fromLatin1(octets));
    }
    QStringList fichiersDe(const QString &chemin) const {
        return QDir(env.chemin(chemin)).entryList(QDir::Files, QDir::Name);
    }
    // The window on "Nouvel album" with a name, a unit and the backup as given.
    void nouvelAlbum(const QString &nom, QChar unite, bool sauvegarde = false) {
        fenetre->listeapp();
        fenetre->selectionnerApp(0);
        fenetre->T_nomapp->setText(nom);
        fenetre->A_stockage->setValue(unite.unicode());
        fenetre->C_sauv->setChecked(sauvegarde);
    }
    // Creates an album, answering the two boxes of a successful creation.
    void creer(const QString &nom, QChar unite, bool sauvegarde = false) {
        nouvelAlbum(nom, unite, sauvegarde);
        script().boite(QStringLiteral("NOM DE L'ALBUM"), {}, vbYes);
        script().boite(QStringLiteral("CREATION DES CLASSEURS ET PERSONNAGES"), {}, vbOK);
        ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));
        ASSERT_EQ(albumcourant.nomalbum, nom);
    }
    QByteArray marqueurAttendu(const QString &nom, const QString &version = "1.01",
                               const QString &titre = "LULU ET JULOT TARTEMPION",
                               const QString &date = "05/03/2014") const {
        return (QStringList{nom, nom + ".MDB", version, titre, date, authenticite::ligne()}.join(
                    '\r') +
                "\r\n")
            .toLatin1();
    }

    Environnement env;
    std::unique_ptr<structure::Struct> fenetre;
};

} // namespace album::test
