/*
 * Builds a small album on a mapped drive and in the shared state, then drives the real window with
 * mouse and keyboard events so that its own handlers run. SetUp prepares files, database, screen
 * and window registry; the row helpers then write to or read BaseP directly, past the window. A
 * test normally adds its rows, calls ouvrir(), acts, and checks both the widgets and the stored
 * rows. The helpers that use fenetre do not test it for null, so ouvrir() must come before them.
 * The album and screen records are global, which is why they are reset at both ends of a test.
 */
#pragma once
// A world for the register window's tests: a program folder with the installed data, the
// album ALBUMTEST on the fixed drive D: (folder tree, database from the template, emptied),
// the album records as the start leaves them, a 1280 x 1024 screen, and the real window
// registered. Persons and photos are written straight into the database, values bound.

#include "persons/person.h"

#include "platform/base/metriques.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/albumtransf.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "support/environnement.h"
#include "support/script.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace album::test {

inline const QString AlbumP = QStringLiteral("ALBUMTEST");
// A path in the album's own drive notation. It repeats the name in AlbumP and the folders made by
// creerAlbum, so the three must change together.
inline const QString BaseP = QStringLiteral("D:\\ALBUMTEST\\donnees\\ALBUMTEST.mdb");

// A register row as the tests write it.
struct Pers {
    QString cle;
    QString nom = QStringLiteral("Dupont");
    int naissance = 0;
    int deces = 0;
    QString parents = QStringLiteral("/");
    QString conjoints = QStringLiteral("/");
    QString enfants = QStringLiteral("/");
    QString fratrie = QStringLiteral("/");
    // A lone "/" is the stored form of "no picture": removing a picture puts the field back to it.
    QString photo = QStringLiteral("/");
    QString voix = QStringLiteral("/");
};

class MondePerson : public ::testing::Test {
protected:
    // The order matters: the reset would wipe anything set before it, and creerAlbum needs both
    // the installed template and drive D:.
    void SetUp() override {
        reinitialiserEtat();
        lieredition(Edition::Photo);
        env.installerDonnees();
        env.ajouterLecteur('D', QStringLiteral("fixe"));
        // The same 15 is written into ecranClasse and into tests that turn twips into pixels;
        // changing it here alone would make the sizes disagree.
        metriques::definirTwipsParPixel(15, 15);
        metriques::definirSymboleDecimal(QStringLiteral(","));
        ecranClasse(1280, 1024);
        configprog.gamma = 100;
        // With "non" no copy is written under C:. A test that wants the copies sets "oui" after
        // SetUp.
        configprog.sauvegarde = QStringLiteral("non");
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.nomalbum = AlbumP;
        albumcourant.nombd = AlbumP + QStringLiteral(".mdb");
        albumcourant.lecteur = QStringLiteral("D");
        albumcourant.numversion = QStringLiteral("1.00");
        albumcourant.albumstock = true;
        creerAlbum(QStringLiteral("D:"));
        persons::enregistrerFenetresPersonnes();
    }
    // Windows are unloaded first, while the database and the shared records they use still exist.
    // fermerTout is given the host path, unlike dao::Database, which takes the D: path. The
    // environment is a member, so it is still alive here.
    void TearDown() override {
        formes::toutDecharger();
        dao::fermerTout(env.chemin(BaseP));
        reinitialiserEtat();
    }

    // Keeps the pixel and twip sizes in step: 1280 x 1024 gives 19200 x 15360 twips.
    static void ecranClasse(int largeur, int hauteur, int corrhaut = 0) {
        ecran.largecran = largeur;
        ecran.hautecran = hauteur;
        ecran.largtwips = largeur * 15;
        ecran.hauttwips = hauteur * 15;
        ecran.corrhaut = corrhaut;
    }

    void creerAlbum(const QString &unite) {
        for (const char *d : {"donnees", "voix", "identite", "photos\\classe01"})
            fichiers::creerDossiers(unite + QStringLiteral("\\ALBUMTEST\\") + QLatin1String(d));
        // Another unit gets the folder tree only, because BaseP names a database on D:.
        if (unite != QLatin1String("D:"))
            return;
        fichiers::FileCopy(
            env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase, BaseP);
        dao::Database db(BaseP);
        // A table name cannot be a bound value, so it is joined to the text; the names come from
        // the edition's parameters.
        for (const QString &table : paramedition().tablesvidees)
            db.Execute(QStringLiteral("DELETE FROM ") + table);
        // Emptied by name, so the register starts without rows whatever the list above holds.
        db.Execute(QStringLiteral("DELETE FROM personnages"));
    }

    static void ajouter(const Pers &p) {
        dao::Database db(BaseP);
        // The key is bound twice, as personnage and as prenom, so a test person's first name
        // equals the key.
        db.Execute(QStringLiteral("INSERT INTO personnages (personnage, nom, prenom, naissance, "
                                  "deces, parents, conjoints, enfants, fratrie, photo, voix) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {p.cle, p.nom, p.cle, p.naissance, p.deces, p.parents, p.conjoints, p.enfants,
                    p.fratrie, p.photo, p.voix});
    }
    // Each key becomes a Pers with the default values, so these persons share the name "Dupont"
    // and have no relations.
    static void ajouter(std::initializer_list<const char *> cles) {
        for (const char *c : cles)
            ajouter(Pers{QString::fromUtf8(c)});
    }
    // Writes the row only, no image file. The default cdromid 1.0 matches the album's numversion
    // "1.00"; another number puts the photo on another storage.
    static void ajouterPhoto(const QString &fichier, const QString &personnes,
                             double cdromid = 1.0) {
        dao::Database db(BaseP);
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, lieu, "
                                  "evenement, personnages, pixels, memoire, color, type, "
                                  "typephoto, cdromid, texte, audio) VALUES ('classe01', ?, 1950, "
                                  "'Brest', 'Noces', ?, '10x10', 5, 1, 'photo', 1, ?, 0, 0)"),
                   {fichier, personnes, cdromid});
    }
    static QString personnesPhoto(const QString &fichier) {
        dao::Database db(BaseP);
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT personnages FROM photos WHERE fichier = ?"), {fichier});
        // The marker tells a missing row from a row whose list of persons is empty. With several
        // rows of that file name, the first one read counts.
        return rs.Eof() ? QStringLiteral("<aucune>") : rs.Fields(0).toString();
    }
    // The register row of a key (exact case), field -> value; empty when none.
    static QVariantMap ligne(const QString &cle) {
        dao::Database db(BaseP);
        // The whole table is read and compared here as QString, so "jean" does not find "Jean"
        // whatever way the database compares text.
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("personnages"));
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.Fields(QStringLiteral("personnage")).toString() != cle)
                continue;
            QVariantMap r;
            // Field names are put in lower case, so callers must look them up that way, as in
            // ligne(key)["photo"].
            for (const dao::Field &f : rs.champs())
                r.insert(f.Name.toLower(), rs.Fields(f.Name));
            return r;
        }
        return {};
    }
    static QStringList cles() {
        dao::Database db(BaseP);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("personnages"));
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Fields(QStringLiteral("personnage")).toString();
        return r;
    }

    // Opens the window as a button of another window does.
    persons::Person *ouvrir() {
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(gestionnaire([this] {
            formes::forme(QStringLiteral("PERSON"))->Show();
            fenetre = formes::de<persons::Person>(QStringLiteral("PERSON"));
        }));
        // Lets pending events run before the tests read positions from the widgets.
        QApplication::processEvents();
        return fenetre;
    }

    // The user picks a mode in the list with the mouse.
    void mode(const QString &texte) {
        QListWidget *l = fenetre->L_fonction;
        const auto items = l->findItems(texte, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty());
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        const QRect r = l->visualItemRect(items.first());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The user clicks a cell of the grid (press and release on it).
    void cliquer(int ligne, int col) {
        Grille *g = fenetre->G_photo;
        // Scrolling comes before the rectangle is read, since a cell's viewport position changes
        // with it.
        g->scrollToItem(g->item(ligne, col) ? g->item(ligne, col) : nullptr);
        const QRect r = g->visualRect(g->model()->index(ligne, col));
        ASSERT_TRUE(r.isValid()) << "cellule " << ligne << "," << col << " invisible";
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void cliquer(QPushButton *b) {
        // A disabled button ignores a click, so its state is checked first and the failure appears
        // here rather than in a later check.
        ASSERT_TRUE(b->isVisible());
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Replaces a box's text as a user does: select all, type.
    static void taper(QLineEdit *t, const QString &texte) {
        t->setFocus();
        t->selectAll();
        // An empty text has no key to replace the selection, so Delete removes the old content.
        // Otherwise the first character typed replaces it.
        if (texte.isEmpty())
            QTest::keyClick(t, Qt::Key_Delete);
        else
            for (const QChar c : texte) {
                // Keys beyond ASCII are typed as text (the test library maps ASCII only).
                if (c.unicode() < 128)
                    QTest::keyClick(t, c.toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, t, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
            }
    }
    void saisir(const QString &cle, const QString &nom, const QString &naiss = QStringLiteral("0"),
                const QString &deces = QStringLiteral("0")) {
        // Box 2 is skipped and keeps its content.
        taper(fenetre->T_ajout[0], cle);
        taper(fenetre->T_ajout[1], nom);
        taper(fenetre->T_ajout[3], naiss);
        taper(fenetre->T_ajout[4], deces);
    }
    static QStringList elements(const QListWidget *l, bool choisis = false) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            if (!choisis || l->item(i)->isSelected())
                r << l->item(i)->text();
        return r;
    }
    QStringList ligneGrille(int r) const {
        QStringList l;
        for (int c = 0; c < fenetre->G_photo->Cols(); ++c)
            l << fenetre->G_photo->TextMatrix(r, c);
        return l;
    }
    static bool existe(const QString &chemin) { return fichiers::existeFichier(chemin); }
    static dialogues::Script &script() { return dialogues::script(); }
    // Call it before the action that raises the box, since the answer must be waiting when the box
    // appears.
    static void erreur(const QString &extrait) {
        script().boite(QStringLiteral("ERREUR PERSONNAGES"), extrait, vbOK);
    }

    // A JPEG picture at a system path.
    static void creerImage(const QString &chemin, int l = 40, int h = 40) {
        // The 40 x 40 default differs from the 100 x 100 of a picture stored by the identity
        // window, so a width check tells old from new.
        Picture p = Picture::cree(l, h, 24);
        p = imagerie::remplit(p, QColor(200, 120, 40));
        imagerie::sauve(p, fichiers::hoteEcriture(chemin), imagerie::FormatJpeg, 24, 38);
    }

    Environnement env;
    // Borrowed from formes and not deleted here; null until ouvrir() has run.
    persons::Person *fenetre = nullptr;
};

} // namespace album::test
