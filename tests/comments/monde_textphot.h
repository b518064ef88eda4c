/*
 * Prepares a fresh viewer-side album for each test, then drives the comment window through
 * synthetic mouse and text input. SetUp fills the shared state objects and the database copy, and
 * TearDown closes audio, windows and database before resetting that state. In between, photo,
 * rtfHote and adresse write the album's content, while ouvrir creates the window and stores it in
 * `t`. The click, press and typing helpers dereference `t`, so ouvrir has to run before them.
 */
#pragma once
// A world for the viewer-side comment window: the album "famille" on an album disc in E:
// (cdrom, read-only), its database copied into the program folder as the viewer does (`chembd`),
// the test sound devices, and helpers to act on the window as a user.

#include "comments/arbrevisu.h"
#include "comments/texte.h"
#include "comments/textphot.h"

#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "support/environnement.h"
#include "support/script.h"
#include "support/sonessai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

// Global like QString itself, because GoogleTest finds PrintTo by argument-dependent lookup.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

namespace album::test {

// The members are protected because each TEST_F body is a class derived from the fixture.
class MondeTextphot : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        // Comes before anything that reads paramedition(), such as the template name below. The
        // virtual call reaches a derived fixture's override because it is made from SetUp, not
        // from a constructor.
        lieredition(edition());
        env.installerDonnees();
        disque = env.ajouterLecteur('E', QStringLiteral("cdrom"));
        albumcourant.repapp = env.dossierProg();
        albumcourant.lecteur = QStringLiteral("E");
        albumcourant.nomalbum = QStringLiteral("famille");
        albumcourant.numversion = QStringLiteral("1.05");
        albumcourant.chembd = env.dossierProg() + QStringLiteral("/famille.mdb");
        configprog.gamma = 180;
        // 15 twips per pixel, so a 1280 x 1024 screen gives 19200 x 15360.
        ecran.largtwips = 1280 * 15;
        ecran.hauttwips = 1024 * 15;
        QFile::copy(env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase,
                    albumcourant.chembd);
        // QFile::copy carries the source's permissions over, so a read-only template would give a
        // copy that the DELETE and the inserts could not write.
        QFile::setPermissions(albumcourant.chembd,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            dao::Database db(albumcourant.chembd);
            // Leaves photo() as the source of the rows a test sees.
            db.Execute(QStringLiteral("DELETE FROM photos"));
        }
        for (const char *c : {"Classe01", "classe02"})
            QDir().mkpath(disque + QStringLiteral("/famille/photos/") + QLatin1String(c));
        configurerSon(env.maison(), tonalite(440, 3.0));
        comments::enregistrerFenetresCommentaires();
    }
    void TearDown() override {
        // Ends a press that a test made with appuyer without a matching lacher, so that QTest's
        // button state does not leak into the next test.
        QTest::mouseRelease(&horsfenetre, Qt::LeftButton);
        // `t` is null once the window is destroyed, and F_audio can be null too. The sound is
        // closed while its frame still exists, ahead of the unloading below.
        if (t && !t->estDechargee() && t->F_audio)
            t->F_audio->fermer();
        formes::toutDecharger();
        formes::reinitialiserFabriques();
        // Reads the path from albumcourant, so the state reset has to stay after it.
        dao::fermerTout(albumcourant.chembd);
        comments::enregistrerPanneauGravure({});
        reinitialiserEtat();
    }
    virtual Edition edition() const { return Edition::Photo; }

    // A row of the album, and its files on the disc.
    void photo(const QString &classeur, const QString &fichier, bool texte = false,
               bool audio = false, QSize taille = {}) {
        dao::Database db(albumcourant.chembd);
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, pixels, color, "
                                  "cdromid, texte) VALUES (?, ?, '1600x1200', 1, 1.05, ?)"),
                   {classeur, fichier, texte ? 1 : 0});
        // The fields the edition's table has.
        const std::pair<const char *, QVariant> champs[] = {
            {"audio", audio ? 1 : 0}, {"annee", 1960},         {"lieu", "Dinan"},
            {"evenement", "Mariage"}, {"personnages", "Paul"}, {"type", "photo"}};
        // Each UPDATE selects by file name alone: adding the same name in a second binder also
        // rewrites these fields, audio included, in the first row.
        for (const auto &[champ, valeur] : champs)
            if (paramedition().champsphotos.contains(QString::fromLatin1(champ)) ||
                (QLatin1String(champ) == QLatin1String("audio") &&
                 paramedition().commentairesaudio))
                db.Execute(QStringLiteral("UPDATE photos SET [%1] = ? WHERE fichier = ?")
                               .arg(QString::fromLatin1(champ)),
                           {valeur, fichier});
        // The default QSize is invalid, so only the row is written. With 1600 x 1200 the photo
        // gets that size and its thumbnail 160 x 120; the row's pixels text stays '1600x1200'
        // whatever the size.
        if (taille.isValid()) {
            for (const auto &[dossier, l, h] :
                 {std::tuple{QStringLiteral("photos"), taille.width(), taille.height()},
                  std::tuple{QStringLiteral("miniatur"), taille.width() / 10,
                             taille.height() / 10}}) {
                const QString d =
                    disque + QStringLiteral("/famille/") + dossier + QLatin1Char('/') + classeur;
                QDir().mkpath(d);
                Picture p = imagerie::remplit(Picture::cree(l, h, 24), QColor(80, 120, 160));
                // The disc is read-only to the program: the file is made beside, then put there.
                const QString brouillon = env.racine() + QStringLiteral("/brouillon.jpg");
                imagerie::sauve(p, brouillon, imagerie::FormatJpeg, 24, 38);
                // QFile::rename does not overwrite, so an earlier file of that name is removed
                // first.
                QFile::remove(d + QLatin1Char('/') + fichier + QStringLiteral(".jpg"));
                QFile::rename(brouillon, d + QLatin1Char('/') + fichier + QStringLiteral(".jpg"));
            }
        }
    }
    // An RTF text at a host path (the disc's too: made beside, then put there).
    void rtfHote(const QString &hote, const QString &texte) {
        QDir().mkpath(QFileInfo(hote).absolutePath());
        TexteRiche r;
        r.setText(texte);
        const QString brouillon = env.racine() + QStringLiteral("/brouillon.rtf");
        r.SaveFile(brouillon);
        QFile::remove(hote);
        QFile::rename(brouillon, hote);
    }
    QString arbre(const QString &relatif = {}) const {
        return env.dossierProg() + QStringLiteral("/famille") +
               (relatif.isEmpty() ? QString() : QLatin1Char('/') + relatif);
    }
    // The diskette in A:, mounted (or not) and empty.
    QString disquette(bool presente = true) {
        return env.ajouterLecteur('A', QStringLiteral("amovible"), presente);
    }
    // Replaces the whole file with these bytes as given; the caller supplies any line ending.
    void adresse(const QByteArray &ligne) {
        QFile f(disque + QStringLiteral("/mailphot.txt"));
        f.open(QIODevice::WriteOnly);
        f.write(ligne);
    }

    comments::Textphot *ouvrir() {
        EXPECT_TRUE(gestionnaire([this] {
            t = formes::de<comments::Textphot>(paramedition().fenetrecomvisu);
            t->Show();
        }));
        return t;
    }
    // Gives viewport coordinates, as the mouse helpers need. A missing entry records a test
    // failure and returns (0, 0), so the caller's click still goes out, at the top left corner.
    QPoint centre(QListWidget *l, const QString &texte) const {
        QListWidgetItem *e = l->findItems(texte, Qt::MatchExactly).value(0);
        EXPECT_NE(e, nullptr) << texte.toStdString();
        return e ? l->visualItemRect(e).center() : QPoint();
    }
    bool classeur(const QString &c) {
        return gestionnaire([&] {
            QTest::mouseClick(t->L_repertoire->viewport(), Qt::LeftButton, {},
                              centre(t->L_repertoire, c));
        });
    }
    bool appuyer(const QString &p) {
        return gestionnaire([&] {
            QTest::mousePress(t->L_fichier->viewport(), Qt::LeftButton, {},
                              centre(t->L_fichier, p));
        });
    }
    bool lacher(const QString &p) {
        return gestionnaire([&] {
            QTest::mouseRelease(t->L_fichier->viewport(), Qt::LeftButton, {},
                                centre(t->L_fichier, p));
        });
    }
    // Stops at the first step whose gestionnaire call returns false. Tests that look at the state
    // between press and release call appuyer and lacher themselves.
    bool choisir(const QString &c, const QString &p) {
        return classeur(c) && appuyer(p) && lacher(p);
    }
    bool clic(QAbstractButton *b) {
        return gestionnaire([b] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    // Replaces the existing text. The deletion goes through a real key event, whereas the new text
    // is inserted in one edit without key events.
    void taper(const QString &texte) {
        t->editeur->T_texte_GotFocus();
        t->T_texte->selectAll();
        QTest::keyClick(t->T_texte, Qt::Key_Delete);
        t->T_texte->insertPlainText(texte);
    }
    static QStringList elements(const QListWidget *l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }

    Environnement env;
    QString disque; // host folder of E:
    // Guarded: a test may unload every window before the fixture's tear-down looks at it.
    QPointer<comments::Textphot> t;
    // A widget apart from the window under test, so the release in TearDown has a target even
    // after that window is gone.
    QWidget horsfenetre;
};

} // namespace album::test
