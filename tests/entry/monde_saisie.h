#pragma once
// A world for the photo-entry window's tests: a program folder with the installed data, the
// album ALBUMTEST on the fixed drive D: made by hand (marker, folder tree, database from the
// template), JPEG photos of chosen sizes in its binders, an injected screen, and the real
// window registered.

#include "entry/combosimple.h"
#include "entry/etatsaisie.h"
#include "entry/saisie.h"

#include "platform/base/metriques.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "support/environnement.h"
#include "support/marqueur_album.h"
#include "support/script.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace album::test {

inline const QString Album = QStringLiteral("ALBUMTEST");
inline const QString Base = QStringLiteral("D:\\ALBUMTEST\\donnees\\ALBUMTEST.mdb");

class MondeSaisie : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        entry::reinitialiserEtatSaisie();
        lieredition(edition());
        env.installerDonnees();
        env.ajouterLecteur('D', QStringLiteral("fixe"));
        travail.derlecteur = 'D';
        metriques::definirTwipsParPixel(15, 15);
        metriques::definirSymboleDecimal(QStringLiteral(","));
        metriques::definirAujourdhui(QDate(2024, 5, 17));
        ecranClasse(1280, 1024);
        configprog.gamma = 180;
        configprog.anneedebut = 1900;
        configprog.sauvegarde = QStringLiteral("non");
        configprog.modephoto = QStringLiteral("photo");
        entry::enregistrerFenetresSaisie();
        creerAlbum({QStringLiteral("classe01"), QStringLiteral("classe02")});
    }
    // The edition the album and the window are of.
    virtual Edition edition() const { return Edition::Photo; }
    void TearDown() override {
        formes::toutDecharger();
        dao::fermerTout(env.dossierLecteur(QLatin1Char('D')) +
                        QStringLiteral("/ALBUMTEST/donnees/ALBUMTEST.mdb"));
        entry::reinitialiserEtatSaisie();
        reinitialiserEtat();
    }

    // The screen class as the start window leaves it.
    static void ecranClasse(int largeur, int hauteur, int corrhaut = 0) {
        ecran.largecran = largeur;
        ecran.hautecran = hauteur;
        ecran.largtwips = largeur * 15;
        ecran.hauttwips = hauteur * 15;
        ecran.corrhaut = corrhaut;
    }

    void creerAlbum(const QStringList &classeurs) {
        test::ecrireMarqueurAlbum(QStringLiteral("D:"), Album, QStringLiteral("Album de test"));
        for (const char *d : {"donnees", "accueil", "voix", "identite"})
            fichiers::creerDossiers(QStringLiteral("D:\\ALBUMTEST\\") + QLatin1String(d));
        for (const QString &c : classeurs)
            creerClasseur(QStringLiteral("D:"), c);
        fichiers::FileCopy(
            env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase, Base);
        // The template carries the demonstration album's rows; an ordinary album's creation
        // empties the edition's tables, and so does this one.
        dao::Database db(Base);
        for (const QString &table : paramedition().tablesvidees)
            db.Execute(QStringLiteral("DELETE FROM ") + table);
    }
    static void creerClasseur(const QString &racine, const QString &c) {
        for (const char *d : {"photos", "miniatur", "texte", "audio"})
            fichiers::creerDossiers(racine + QStringLiteral("\\ALBUMTEST\\") + QLatin1String(d) +
                                    QLatin1Char('\\') + c);
    }

    // A JPEG photo of that size at a system path.
    static void creerPhoto(const QString &chemin, int largeur = 64, int hauteur = 48) {
        Picture p = Picture::cree(largeur, hauteur, 24);
        p = imagerie::remplit(p, QColor(40, 120, 200));
        fichiers::creerDossiers(chemin.left(chemin.lastIndexOf(QLatin1Char('\\'))));
        imagerie::sauve(p, fichiers::hoteEcriture(chemin), imagerie::FormatJpeg, 24, 38);
    }

    // Rows written straight into the album database (values bound).
    static void ajouterLigne(const QString &classeur, const QString &fichier,
                             const QString &lieu = QStringLiteral("Brest"),
                             const QString &evenement = QStringLiteral("Noces"),
                             double cdromid = 1.0) {
        dao::Database db(Base);
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, lieu, "
                                  "evenement, personnages, pixels, memoire, color, type, "
                                  "typephoto, cdromid, texte, audio) VALUES (?, ?, 1950, ?, ?, "
                                  "'Paul', '10x10', 5, 1, 'photo', 1, ?, 1, 1)"),
                   {classeur, fichier, lieu, evenement, cdromid});
    }
    static void ajouterPersonne(const QString &nom) {
        dao::Database db(Base);
        db.Execute(QStringLiteral("INSERT INTO personnages (personnage) VALUES (?)"), {nom});
    }
    // The row of a photo as field -> value; empty when there is none.
    static QVariantMap ligne(const QString &fichier) {
        dao::Database db(Base);
        dao::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM photos WHERE fichier = ?"), {fichier});
        QVariantMap r;
        if (rs.RecordCount() == 0)
            return r;
        rs.MoveFirst();
        for (const dao::Field &f : rs.champs())
            r.insert(f.Name.toLower(), rs.Fields(f.Name));
        return r;
    }
    static int lignes() {
        dao::Database db(Base);
        return db.OpenRecordset(QStringLiteral("photos")).RecordCount();
    }

    // The photo files of the album's binders, counted as a user counts them (names ending
    // with "jpg"), and the rows recorded on this disc (disc 1).
    int fichiersPhotos() const {
        int n = 0;
        const QDir photos(env.chemin(QStringLiteral("D:\\ALBUMTEST\\photos")));
        for (const QString &c : photos.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString &f : QDir(photos.filePath(c)).entryList(QDir::Files))
                n += f.toLower().endsWith(QLatin1String("jpg")) ? 1 : 0;
        return n;
    }
    static int lignesDuDisque() {
        dao::Database db(Base);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT cdromid FROM photos"));
        int n = 0;
        if (rs.RecordCount() > 0)
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                n += int(rs.Fields(0).toDouble()) == 1 ? 1 : 0;
        return n;
    }
    // The check the window makes when it starts tells about files and rows that differ: the
    // hint is acknowledged and the repair declined, so that the album stays as the case made
    // it.
    // A case that takes the unit away puts it back itself: nothing is counted then.
    void attendreVerif() {
        int f = 0, l = 0;
        try {
            f = fichiersPhotos();
            l = lignesDuDisque();
        } catch (...) {
            return;
        }
        if (f > l)
            dialogues::script().boite(QStringLiteral("CORRECTION"),
                                      QStringLiteral("supérieur au nombre"), vbOK);
        else if (f < l)
            dialogues::script().boite(QStringLiteral("CORRECTION"),
                                      QStringLiteral("Réparer la base"), vbNo);
    }

    // Loads the window as the menu does; the start's check is answered (attendreVerif).
    entry::Saisie *ouvrir() {
        attendreVerif();
        EXPECT_TRUE(gestionnaire([this] { saisie = formes::de<entry::Saisie>("SAISIE"); }));
        return saisie;
    }
    // The user's choice of a binder, then of a photo.
    void choisirClasseur(const QString &c) {
        entry::Saisie::choisir(saisie->L_repertoire, c);
        saisie->L_repertoire_Click();
    }
    void choisirPhoto(const QString &p) {
        entry::Saisie::choisir(saisie->L_fichier, p);
        saisie->L_fichier_Click();
    }
    // A complete entry of the photo edition: place, event, year, type, persons.
    void decrire(const QString &lieu, const QString &evenement, int annee,
                 const QString &type = QStringLiteral("photo"), const QStringList &personnes = {}) {
        saisie->L_lieu->setText(lieu);
        saisie->L_evenement->setText(evenement);
        saisie->A_annee->setValue(annee);
        entry::Saisie::choisir(saisie->L_type, type);
        saisie->L_person->clearSelection();
        for (const QString &p : personnes)
            for (auto *e : saisie->L_person->findItems(p, Qt::MatchExactly))
                e->setSelected(true);
    }
    bool ok() {
        return gestionnaire([this] { saisie->B_okalbum_Click(); });
    }
    static QStringList elements(const QListWidget *l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    static QStringList elements(const entry::ComboSimple *c) {
        QStringList r;
        for (int i = 0; i < c->ListCount(); ++i)
            r << c->List(i);
        return r;
    }

    Environnement env;
    entry::Saisie *saisie = nullptr;
};

} // namespace album::test
