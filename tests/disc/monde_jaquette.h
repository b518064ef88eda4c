/*
 * Prepares an album on an emulated fixed drive and opens the jacket window on it, with printing
 * sent to a PDF file. SetUp works in layers: shared state and edition, drive and screen, album
 * fields, folders and database, then printers and window factories. Tests add persons and photos
 * through the static helpers, call ouvrir() to fill j, and act on it with clic() or configurer().
 * Results are read back from the PDF or from the album's files, through existe() and entete().
 * TearDown unloads the windows first, then closes the database and resets the globals.
 */
#pragma once
// A world for the jacket window: the album "Famille" 1.02 of 12/05/2014 on the fixed drive D:
// (database from the template, emptied), a 1280 x 1024 screen, PDF printers with emulated
// unprintable edges, and the real windows registered (the jacket, the calibration, DOC).
// Persons and identity photos are written by the tests.

#include "disc/jaquette.h"
#include "output/ajust.h"

#include "platform/base/metriques.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialoguecommun/imprimante.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/calimp.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/margimp.h"
#include "shared/paramedition.h"
#include "support/environnement.h"
#include "support/pagepdf.h"
#include "support/script.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace album::test {

inline const QString BaseJ = QStringLiteral("D:\\Famille\\donnees\\Famille.mdb");

class MondeJaquette : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(edition());
        env.installerDonnees();
        env.ajouterLecteur('D', QStringLiteral("fixe"));
        // Fixes the scale at 15 twips per pixel, the factor that ecranClasse() also uses, so
        // layouts do not depend on the machine's display.
        metriques::definirTwipsParPixel(15, 15);
        ecranClasse(1280, 1024);
        configprog.gamma = 100;
        configprog.sauvegarde = QStringLiteral("non");
        albumcourant.repapp = env.dossierProg();
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.lecteur = QStringLiteral("D");
        albumcourant.nomalbum = QStringLiteral("Famille");
        albumcourant.nombd = QStringLiteral("Famille.mdb");
        albumcourant.titrealbum = QStringLiteral("FAMILLE");
        albumcourant.numversion = QStringLiteral("1.02");
        albumcourant.datealbum = QStringLiteral("12/05/2014");
        albumcourant.albumstock = true;
        for (const QString &d : paramedition().repalbum)
            fichiers::creerDossiers(QStringLiteral("D:\\Famille\\") + d);
        fichiers::creerDossiers(QStringLiteral("D:\\Famille\\donnees"));
        fichiers::FileCopy(
            env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase, BaseJ);
        {
            // The inner block ends this Database object before any window opens the same file.
            dao::Database db(BaseJ);
            for (const QString &table : paramedition().tablesvidees)
                db.Execute(QStringLiteral("DELETE FROM ") + table);
            db.Execute(QStringLiteral("DELETE FROM photos"));
            // The persons table is emptied for the photo edition only, whereas photos is emptied
            // for whichever edition is bound.
            if (paramedition().edition == Edition::Photo)
                db.Execute(QStringLiteral("DELETE FROM personnages"));
        }
        pdf = env.racine() + QStringLiteral("/jaquette.pdf");
        imprimantes = {pdfImprimante(QStringLiteral("Bureau"), pdf, 258)};
        // The printer list is read at each call, so a test can replace imprimantes after SetUp.
        imprimante::fabriqueParc = [this] { return parcPdf(imprimantes); };
        output::enregistrerFenetreAjust();
        enregistrer();
    }
    void TearDown() override {
        formes::toutDecharger();
        formes::reinitialiserFabriques();
        dao::fermerTout(env.chemin(BaseJ));
        imprimante::reinitialiser();
        metriques::reinitialiser();
        reinitialiserEtat();
    }
    virtual Edition edition() const { return Edition::Photo; }
    // Called last in SetUp, so a derived fixture can register other windows once the album and the
    // printers are ready.
    virtual void enregistrer() { disc::enregistrerFenetreJaquette(); }

    // Keeps the pixel and twip sizes in step: 1280 x 1024 gives 19200 x 15360 twips. Changing one
    // pair alone would give windows two different screen sizes.
    static void ecranClasse(int largeur, int hauteur) {
        ecran.largecran = largeur;
        ecran.hautecran = hauteur;
        ecran.largtwips = largeur * 15;
        ecran.hauttwips = hauteur * 15;
        ecran.corrhaut = 0;
    }

    // n persons "P000"..., their identity photo named as given (empty: "/").
    static void personnes(int n, const std::function<QString(int)> &photo = {}) {
        dao::Database db(BaseJ);
        // All the rows go into one transaction and become permanent together at CommitTrans.
        dao::Transaction t(db);
        for (int i = 0; i < n; ++i) {
            // The number is padded to three digits: 7 gives "P007", while 1000 would give "P1000"
            // and no longer sort in numeric order as text.
            const QString nom = QStringLiteral("P%1").arg(i, 3, 10, QChar('0'));
            QString ph = photo ? photo(i) : QString();
            // The same generated name is bound twice, as the key and as the first name. An empty
            // photo name is replaced by "/", the mark the other text fields here use when they
            // hold nothing.
            db.Execute(QStringLiteral("INSERT INTO personnages (personnage, nom, prenom, "
                                      "naissance, deces, parents, conjoints, enfants, fratrie, "
                                      "photo, voix) VALUES (?, 'Dupont', ?, 0, 0, '/', '/', '/', "
                                      "'/', ?, '/')"),
                       {nom, nom, ph.isEmpty() ? QStringLiteral("/") : ph});
        }
        t.CommitTrans();
    }
    // A plain-coloured JPEG identity photo.
    static void identite(const QString &nom, const QColor &c, int l = 40, int h = 50) {
        Picture p = Picture::cree(l, h, 24);
        p.image().fill(c);
        imagerie::sauve(p,
                        fichiers::hoteEcriture(QStringLiteral("D:\\Famille\\identite\\") + nom +
                                               QStringLiteral(".jpg")),
                        imagerie::FormatJpeg, 24, 10);
    }

    disc::Jaquette *ouvrir() {
        // Cleared first, so that a failed opening cannot return the window of an earlier call.
        j = nullptr;
        EXPECT_TRUE(gestionnaire([this] {
            j = formes::de<disc::Jaquette>(QStringLiteral("JAQUETTE"));
            // A window may already have unloaded itself while loading. It is then not shown, but
            // the pointer is still returned so that the test can examine that state.
            if (j && !j->estDechargee())
                j->Show();
        }));
        return j;
    }
    bool clic(QAbstractButton *b) {
        return gestionnaire([b] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    // CONFIG XP answered OK, the print dialog closed with OK.
    bool configurer() {
        // The answers are queued in the order in which they are needed: first the message box,
        // then the print dialog. The window must already be open, since j is used unchecked.
        dialogues::script().boite(QStringLiteral("CONFIGURER IMPRIMANTE"), {}, vbOK).imprimante({});
        return clic(j->B_confxp);
    }
    QString fichierAlbum(const QString &nom) const {
        return env.chemin(QStringLiteral("D:\\Famille\\") + nom);
    }
    bool existe(const QString &nom) const { return QFile::exists(fichierAlbum(nom)); }

    // Width, height, bits and compression of a Windows bitmap's header.
    struct EnteteBmp {
        // Compression starts at -1 because 0 is a real value, meaning uncompressed. A result of -1
        // therefore tells that no bitmap header was read.
        int largeur = 0, hauteur = 0, bits = 0, compression = -1;
    };
    EnteteBmp entete(const QString &nom) const {
        const QByteArray b = env.lire(fichierAlbum(nom));
        EnteteBmp e;
        // A 14-byte file header and a 40-byte information header make 54 bytes. A shorter file, or
        // one without the "BM" mark, returns the default values, so the reads below stay inside
        // the data.
        if (b.size() < 54 || !b.startsWith("BM"))
            return e;
        const auto *d = reinterpret_cast<const uchar *>(b.constData());
        e.largeur = qFromLittleEndian<qint32>(d + 18);
        // Read as signed, because a bitmap stored from top to bottom has a negative height.
        e.hauteur = qFromLittleEndian<qint32>(d + 22);
        e.bits = qFromLittleEndian<quint16>(d + 28);
        e.compression = int(qFromLittleEndian<quint32>(d + 30));
        return e;
    }

    Environnement env;
    QString pdf;
    QList<imprimante::Peripherique> imprimantes;
    disc::Jaquette *j = nullptr;
};

} // namespace album::test
