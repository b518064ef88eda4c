#pragma once
// What the tests of the recovery window share: an album FAMILLE on the fixed unit D: with its
// own database, and an album disc of the same album made by the test in a folder mapped as
// the cdrom drive E: (read-only to the code under test).

#include "platform/base/metriques.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/albumtransf.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "start/marqueur.h"
#include "structure/transfert.h"
#include "support/environnement.h"
#include "support/script.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace album::test {

struct Personne {
    QString personnage;
    QString parents = "/", conjoints = "/", enfants = "/", fratrie = "/";
    QString photo = "/", voix = "/";
};

struct LignePhoto {
    QString repertoire, fichier, personnages;
    double cdromid = 1.01;
};

// An album disc: its marker values, register and photo rows, and the files under its album
// folder (paths relative to it, "PHOTOS\\CLASS001\\p1.jpg").
struct Disque {
    QString nomalbum = "FAMILLE";
    QString date = "05/03/2014";
    QString titre = "LA FAMILLE";
    QString version = "1.01";
    QList<Personne> personnes;
    QList<LignePhoto> photos;
    QStringList fichiers;
};

class TransfertTest : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(Edition::Photo);
        env.ajouterLecteur('D');
        env.installerDonnees();
        albumcourant.repapp = env.dossierProg();
        metriques::definirAujourdhui(QDate(2014, 3, 5));
        structure::enregistrerFenetreTransfert();
        configprog.sauvegarde = "non";
        configprog.sauvc = false;
        creerAlbum('D');
    }
    void TearDown() override {
        formes::toutDecharger();
        reinitialiserEtat();
    }
    dialogues::Script &script() { return dialogues::script(); }

    QString modele() const { return env.dossierProg() + "/donnees/toto.mdb"; }
    QString baseAlbum() const { return env.chemin("D:\\FAMILLE\\donnees\\FAMILLE.MDB"); }
    QString prog(const QString &nom) const { return env.dossierProg() + '/' + nom; }

    // The current album FAMILLE on a fixed unit: marker, folder tree, its own database holding
    // one photo row of its own ("ANCIENNE") and one person ("Ancien").
    void creerAlbum(QChar unite) {
        const QString u = QString(unite) + ':';
        start::Marqueur m{"FAMILLE", "FAMILLE.MDB", "2.01", "NOTRE FAMILLE", "01/02/2014", {}, {}};
        env.ecrire(start::cheminfichapp(u), start::textefichapp(m).toLatin1());
        for (const char *d :
             {"photos", "miniatur", "texte", "audio", "voix", "identite", "accueil", "donnees"})
            QDir().mkpath(env.dossierLecteur(unite) + "/FAMILLE/" + d);
        const QString base = env.dossierLecteur(unite) + "/FAMILLE/donnees/FAMILLE.MDB";
        QFile::copy(modele(), base);
        dao::Database db(base);
        db.Execute("DELETE FROM photos"); // the built template holds the demonstration rows
        db.Execute("DELETE FROM personnages");
        db.Execute("INSERT INTO photos (repertoire, fichier, personnages, cdromid) VALUES "
                   "('VIEUXCLA', 'ANCIENNE', 'Ancien', 2.01)");
        db.Execute("INSERT INTO personnages (personnage) VALUES ('Ancien')");
        db.Close();
        dao::fermerTout(base);
        albumcourant.unitestock = u;
        albumcourant.nomalbum = "FAMILLE";
        albumcourant.nombd = "FAMILLE.MDB";
    }

    // The disc's database, made beside the drives and then put on the disc.
    void ecrireBase(const Disque &d, const QString &cible) const {
        const QString travail = env.racine() + "/disque.mdb";
        QFile::remove(travail);
        QFile::copy(modele(), travail);
        QFile(travail).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            dao::Database db(travail);
            db.Execute("DELETE FROM photos");
            db.Execute("DELETE FROM personnages");
            db.Execute("BEGIN");
            for (const Personne &p : d.personnes)
                db.Execute(
                    "INSERT INTO personnages (personnage, parents, conjoints, enfants, "
                    "fratrie, photo, voix) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {p.personnage, p.parents, p.conjoints, p.enfants, p.fratrie, p.photo, p.voix});
            for (const LignePhoto &l : d.photos)
                db.Execute("INSERT INTO photos (repertoire, fichier, annee, lieu, personnages, "
                           "cdromid, texte, audio) VALUES (?, ?, 1990, 'Paris', ?, ?, 0, 0)",
                           {l.repertoire, l.fichier, l.personnages, l.cdromid});
            db.Execute("COMMIT");
            db.Close();
        }
        dao::fermerTout(travail);
        QDir().mkpath(QFileInfo(cible).path());
        QFile::remove(cible);
        ASSERT_TRUE(QFile::copy(travail, cible));
    }

    // The disc layout in a host folder: root marker, album folder, database, files (each
    // holding its own relative path, so a copy can be recognised).
    void ecrireDisque(const Disque &d, const QString &racine) const {
        QStringList marqueur{d.nomalbum, "FAMILLE.MDB", d.version, d.titre, d.date, "signature"};
        QDir().mkpath(racine);
        QFile f(racine + "/apphotos.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((marqueur.join("\r\n") + "\r\n").toLatin1());
        f.close();
        ecrireBase(d, racine + '/' + d.nomalbum + "/donnees/FAMILLE.MDB");
        for (QString rel : d.fichiers) {
            const QString h = racine + '/' + d.nomalbum + '/' + rel.replace('\\', '/');
            QDir().mkpath(QFileInfo(h).path());
            QFile g(h);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(rel.toUtf8());
        }
    }

    // The disc in the cdrom drive E:.
    void insererDisque(const Disque &d) {
        env.ajouterLecteur('E', "cdrom");
        ecrireDisque(d, env.dossierLecteur('E'));
    }

    // Loads the window (its warning answered) without activating it.
    structure::Transfert *charger() {
        script().boite("TRANSFERT ALBUM", "Assurez-vous", vbOK);
        return formes::de<structure::Transfert>("Transfert");
    }
    // Loads and activates the window, answering ATTENTION with Yes: the prepared state.
    structure::Transfert *ouvrir() {
        structure::Transfert *t = charger();
        script().boite("ATTENTION", "vont être effacées", vbYes);
        t->Show();
        return t;
    }
    // Removes the persons of `noms` from the register through the list, then recovers.
    // `titreFin` and `extraitFin` script the box that closes the recovery, when one is due.
    void recuperer(structure::Transfert *t, const QStringList &noms = {},
                   const QString &titreFin = {}, const QString &extraitFin = {}) {
        for (int i = 0; i < t->L_person->count(); ++i)
            t->L_person->item(i)->setSelected(noms.contains(t->L_person->item(i)->text()));
        t->B_sup_Click();
        script().boite("BARRE DE PROGRESSION", "Ne vous inquiétez pas.", vbOK);
        if (!titreFin.isEmpty())
            script().boite(titreFin, extraitFin, vbOK);
        t->B_recup_Click();
    }

    QStringList listePersonnes(const structure::Transfert *t) const {
        QStringList l;
        for (int i = 0; i < t->L_person->count(); ++i)
            l << t->L_person->item(i)->text();
        return l;
    }
    // Rows of a table of a database file, as "field=value" texts per row.
    QStringList valeurs(const QString &base, const QString &sql) const {
        QStringList l;
        dao::Database db(base);
        for (dao::Recordset rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < rs.champs().size(); ++i)
                c << rs.Fields(i).toString();
            l << c.join('|');
        }
        db.Close();
        dao::fermerTout(base);
        return l;
    }
    // Every file under a host folder, relative, sorted.
    static QStringList arbre(const QString &dossier) {
        QStringList l;
        QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            l << QDir(dossier).relativeFilePath(it.next());
        l.sort();
        return l;
    }

    Environnement env;
};

} // namespace album::test
