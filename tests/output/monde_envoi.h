/*
 * Builds for each test an album on a mapped drive D:, fills the global state the mail window
 * reads, and offers helpers to add data, drive the window and check the result. SetUp() makes the
 * folders and the emptied database; photo(), rtf(), wav() and mp3() then add rows and files to
 * them. ouvrir() creates the window and keeps it in `e`, which the pointer, recipient and grid
 * helpers dereference, so it comes before them. Actions on the window run inside gestionnaire(),
 * whose result says whether they went through. piecesjointes() takes a raw message apart, so that
 * a test can compare attachments byte for byte.
 */
#pragma once
// A world for the photo e-mail window: the album "famille" on the fixed drive D: (database
// from the edition's template, emptied), photos made by the test with the pixels chosen, the
// program folder with its mail settings pointed at a loopback SMTP server, the test sound
// devices, and helpers to act on the window as a user.

#include "output/envoi.h"

#include "platform/base/metriques.h"
#include "platform/base/vb.h"
#include "platform/courrier/courrier.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/grille/grille.h"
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
#include "support/smtp_serveur.h"
#include "support/sonessai.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

// Stands in the global namespace, where QString is, because GoogleTest finds PrintTo by
// argument-dependent lookup; a failed comparison then shows the text.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

namespace album::test {

// A path of the mapped drive: dao::Database and fichiers take it as it is, while calls that need
// the real file get it through env.chemin().
inline const QString BaseAlbum = QStringLiteral("D:\\famille\\donnees\\famille.mdb");

// A picture with detail everywhere (a gradient and seeded noise), so that JPEG sizes depend
// on the factor as a photo's do.
inline Picture image(int largeur, int hauteur, bool gris = false, quint32 graine = 7) {
    // Two calls with the same size, kind and seed give the same pixels, as the generator is seeded
    // here and drawn from in row order.
    QImage q(largeur, hauteur, gris ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    QRandomGenerator g(graine);
    for (int y = 0; y < hauteur; ++y) {
        // Each row is fetched by scanLine() because QImage pads rows to a multiple of four bytes;
        // writing on from one row to the next would slant the picture.
        uchar *ligne = q.scanLine(y);
        const int octets = gris ? largeur : largeur * 3;
        // The gradient runs over bytes, not pixels, so the three channels of a pixel differ. With
        // 100 x 100 in colour, byte 150 of row 50 gives 150 * 255 / 300 = 127, plus 100, plus
        // noise of 0 to 59; with noise 40 the sum 267 wraps to 11.
        for (int x = 0; x < octets; ++x)
            ligne[x] = uchar((x * 255 / std::max(1, octets) + y * 200 / std::max(1, hauteur) +
                              int(g.bounded(60))) &
                             0xff);
    }
    return Picture(q);
}

// Attachments of a received message: (name, bytes), in order.
inline QList<std::pair<QString, QByteArray>> piecesjointes(const QByteArray &brut) {
    QList<std::pair<QString, QByteArray>> r;
    const qsizetype b = brut.indexOf("boundary=");
    if (b < 0)
        return r;
    // "boundary=" is nine characters long. The value may be quoted or bare: both boundary="abc"
    // and boundary=abc give the delimiter --abc. A message without a boundary has already returned
    // an empty list.
    qsizetype d = b + 9;
    const bool guillemets = brut[d] == '"';
    if (guillemets)
        ++d;
    qsizetype f = d;
    while (f < brut.size() && brut[f] != '"' && brut[f] != '\r' && brut[f] != ';')
        ++f;
    const QByteArray limite = "--" + brut.mid(d, f - d);
    const QList<QByteArray> parties = brut.split('\n');
    QList<QByteArray> morceaux;
    QByteArray courant;
    bool dedans = false;
    for (QByteArray l : parties) {
        // The carriage return goes so that the blank line after a part's headers becomes a plain
        // "\n\n", which the second loop looks for.
        if (l.endsWith('\r'))
            l.chop(1);
        // A delimiter line closes the part before it and opens the next. The text ahead of the
        // first one is dropped since `dedans` is still false, and the final --abc-- also starts
        // with --abc, so it closes the last part.
        if (l.startsWith(limite)) {
            if (dedans)
                morceaux << courant;
            courant.clear();
            dedans = true;
            continue;
        }
        if (dedans)
            courant += l + '\n';
    }
    for (const QByteArray &m : morceaux) {
        const qsizetype fin = m.indexOf("\n\n");
        const QByteArray tete = m.left(fin);
        const qsizetype n = tete.indexOf("filename=");
        // Parts without a file name, such as the message's own text, are not attachments.
        if (n < 0)
            continue;
        QByteArray nom = tete.mid(n + 9);
        if (nom.contains('\n'))
            nom = nom.left(nom.indexOf('\n'));
        nom.replace('"', "");
        // The body starts two characters after `fin`, past the blank line. fromBase64() skips the
        // line breaks left in it by default, so the lines need no joining.
        r.append({QString::fromUtf8(nom.trimmed()), QByteArray::fromBase64(m.mid(fin + 2))});
    }
    return r;
}

class MondeEnvoi : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        // The edition is bound before paramedition() is asked for the template and the tables to
        // empty. SetUp() may call the virtual edition() because the derived object is complete by
        // then, which would not hold in a constructor.
        lieredition(edition());
        env.installerDonnees();
        env.ajouterLecteur('D', QStringLiteral("fixe"));
        albumcourant.repapp = env.dossierProg();
        albumcourant.repcourant = env.dossierProg();
        albumcourant.albumstock = true;
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.lecteur = QStringLiteral("D");
        albumcourant.nomalbum = QStringLiteral("famille");
        albumcourant.nombd = QStringLiteral("famille.mdb");
        // The decimal symbol and today's date are fixed so that results do not follow the
        // machine's locale or the day of the run.
        metriques::definirSymboleDecimal(QStringLiteral(","));
        metriques::definirAujourdhui(QDate(2026, 12, 17));
        // Twips at 15 a pixel, as at 96 dpi (1440 / 96): a screen of 19200 x 15360.
        ecran.largtwips = 1280 * 15;
        ecran.hauttwips = 1024 * 15;
        configprog.gamma = 180;
        configprog.compression = 38;
        // The folders come before the database copy, which needs `donnees`. Only classe01 is made
        // here, so a Photo with another `classeur` gets no folders from SetUp().
        for (const char *d : {"donnees", "photos\\classe01", "miniatur\\classe01",
                              "texte\\classe01", "audio\\classe01"})
            fichiers::creerDossiers(QStringLiteral("D:\\famille\\") + QLatin1String(d));
        fichiers::FileCopy(
            env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase, BaseAlbum);
        {
            dao::Database db(BaseAlbum);
            for (const QString &table : paramedition().tablesvidees)
                db.Execute(QStringLiteral("DELETE FROM ") + table);
        }
        configurerSon(env.maison(), tonalite(440, 3.0));
        output::enregistrerFenetreEnvoi();
        // The server is a member, so it exists, with its port, before SetUp() runs.
        reglerCourrier(serveur.port());
    }
    void TearDown() override {
        // A test may end with the button held; releasing it on a widget outside the mail window
        // ends the press without clicking anything there.
        QTest::mouseRelease(&horsfenetre, Qt::LeftButton);
        // Windows are unloaded before the two databases are closed, and the state they read is
        // reset last.
        formes::toutDecharger();
        formes::reinitialiserFabriques();
        dao::fermerTout(env.chemin(BaseAlbum));
        dao::fermerTout(env.chemin(output::basehisto()));
        reinitialiserEtat();
    }
    virtual Edition edition() const { return Edition::Photo; }

    void reglerCourrier(int port) {
        courrier::Reglages r;
        r.serveur = QStringLiteral("127.0.0.1");
        r.port = port;
        r.expediteur = QStringLiteral("album@example.org");
        r.delai = 10;
        courrier::ecrireReglages(env.dossierProg(), r);
    }

    // A row of `photos` (fields of the edition only) and, with a picture, its photo (JPEG at
    // `facteur`, or the bytes `octets` when given) and thumbnail.
    struct Photo {
        QString fichier;
        QString evenement = QStringLiteral("Noces");
        int annee = 1960;
        bool texte = false, audio = false, couleur = true;
        QString classeur = QStringLiteral("classe01");
    };
    // The row always goes in; the files only when `img` is not empty, so a row without its photo
    // is made by leaving `img` out. `octets` replaces the JPEG alone: the thumbnail is still drawn
    // from `img`, which must then be given too.
    void photo(const Photo &p, const Picture &img = {}, int facteur = 38,
               const QByteArray &octets = {}) {
        dao::Database db(BaseAlbum);
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, color, texte) "
                                  "VALUES (?, ?, ?, ?)"),
                   {p.classeur, p.fichier, p.couleur ? 1 : 0, p.texte ? 1 : 0});
        // The event is written to `pays` as well, because the field that heads the window's first
        // list depends on the edition.
        const std::pair<const char *, QVariant> champs[] = {{"audio", p.audio ? 1 : 0},
                                                            {"annee", p.annee},
                                                            {"lieu", "Dinan"},
                                                            {"evenement", p.evenement},
                                                            {"personnages", "Paul,Anne"},
                                                            {"type", "photo"},
                                                            {"pays", p.evenement},
                                                            {"detail", "Port"}};
        const dao::TableDef t = db.TableDefs(QStringLiteral("photos"));
        // Columns the edition's table lacks are skipped, as an UPDATE naming them would fail. Rows
        // are matched on `fichier` alone, so file names must be unique across binders or a later
        // call changes the earlier row too.
        for (const auto &[champ, valeur] : champs)
            if (t.contient(QString::fromLatin1(champ)))
                db.Execute(QStringLiteral("UPDATE photos SET [%1] = ? WHERE fichier = ?")
                               .arg(QString::fromLatin1(champ)),
                           {valeur, p.fichier});
        if (img.vide())
            return;
        const QString photos = QStringLiteral("D:\\famille\\photos\\") + p.classeur +
                               QLatin1Char('\\') + p.fichier + QStringLiteral(".jpg");
        if (octets.isEmpty())
            imagerie::sauve(img, env.chemin(photos), imagerie::FormatJpeg, img.bits(), facteur);
        else
            env.ecrire(photos, octets);
        // A tenth of the photo, never under one pixel: 1200 x 800 gives 120 x 80, and a width of 8
        // gives 1, not 0.
        const Picture mini =
            imagerie::taille(img, std::max(1, img.largeur() / 10), std::max(1, img.hauteur() / 10));
        const QString miniatures = QStringLiteral("D:\\famille\\miniatur\\") + p.classeur +
                                   QLatin1Char('\\') + p.fichier + paramedition().extminiature;
        if (paramedition().extminiature == QLatin1String(".bmp"))
            imagerie::sauve(mini, env.chemin(miniatures), imagerie::FormatBmp, 24, 0);
        else
            imagerie::sauve(mini, env.chemin(miniatures), imagerie::FormatJpeg, 24, 38);
    }
    // Writes the file only; the row's `texte` flag comes from photo(), called with the same name.
    void rtf(const QString &fichier, const QString &texte) {
        TexteRiche t;
        t.setText(texte);
        t.SaveFile(QStringLiteral("D:\\famille\\texte\\classe01\\") + fichier +
                   QStringLiteral(".rtf"));
    }
    void wav(const QString &fichier) {
        ecrireTonaliteWav(env.chemin(QStringLiteral("D:\\famille\\audio\\classe01\\") + fichier +
                                     QStringLiteral(".wav")),
                          0x10002 /* WAV, PCM 16 */, 1, 22050, 440, 1.0);
    }
    void mp3(const QString &fichier) {
        // QFile::copy() does not overwrite, so a second call with the same name leaves the first
        // file in place.
        QFile::copy(fixture(QStringLiteral("son/tonalite.mp3")),
                    env.chemin(QStringLiteral("D:\\famille\\audio\\classe01\\")) +
                        QLatin1Char('/') + fichier + QStringLiteral(".mp3"));
    }

    // `e` is borrowed: the window belongs to formes and is unloaded in TearDown(), so a test must
    // not delete it.
    output::Envoi *ouvrir() {
        EXPECT_TRUE(gestionnaire([this] {
            liaisons.rubrique = QStringLiteral("envoi");
            e = formes::de<output::Envoi>(QStringLiteral("ENVOI"));
            e->Show();
        }));
        return e;
    }
    static QStringList elements(const QListWidget *l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // The point is in viewport coordinates, which is why events go to viewport() and not to the
    // list. A missing text records a failure and gives (0, 0).
    QPoint centre(QListWidget *l, const QString &texte) const {
        QListWidgetItem *i = l->findItems(texte, Qt::MatchExactly).value(0);
        EXPECT_NE(i, nullptr) << texte.toStdString();
        return i ? l->visualItemRect(i).center() : QPoint();
    }
    bool evenement(const QString &ev) {
        return gestionnaire([&] {
            QTest::mouseClick(e->L_evenement->viewport(), Qt::LeftButton, {},
                              centre(e->L_evenement, ev));
        });
    }
    // Sent straight to the viewport, so the handler has run by the return and the real pointer
    // stays put. `boutons` tells which buttons are held, for a drag.
    bool bouger(QPoint p, Qt::MouseButtons boutons = Qt::NoButton) {
        return gestionnaire([&] {
            QMouseEvent m(QEvent::MouseMove, p, e->L_fichier->viewport()->mapToGlobal(p),
                          Qt::NoButton, boutons, Qt::NoModifier);
            QApplication::sendEvent(e->L_fichier->viewport(), &m);
        });
    }
    bool survoler(const QString &nom) { return bouger(centre(e->L_fichier, nom)); }
    // The pointer moved onto the name, pressed and released there.
    bool choisir(const QString &nom) {
        // The point is taken once, so the three events land on the same spot even if a handler
        // changes the list. The chain stops at the first step that returns false.
        const QPoint p = centre(e->L_fichier, nom);
        return bouger(p) && gestionnaire([&] {
                   QTest::mousePress(e->L_fichier->viewport(), Qt::LeftButton, {}, p);
               }) &&
               gestionnaire(
                   [&] { QTest::mouseRelease(e->L_fichier->viewport(), Qt::LeftButton, {}, p); });
    }
    bool clic(QAbstractButton *b) {
        return gestionnaire([b] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    void destinataire(const QString &nom, const QString &adresse) {
        e->L_dest->setEditText(nom);
        e->T_mail->setText(adresse);
    }
    QStringList ligneGrille(int r) const {
        QStringList l;
        for (int c = 0; c < e->G_envoi->Cols(); ++c)
            l << e->G_envoi->TextMatrix(r, c);
        return l;
    }
    QByteArray travail() const { return env.lire(output::fichiertravail()); }

    ServeurSmtp serveur;
    Environnement env;
    output::Envoi *e = nullptr;
    // Being a QWidget, it needs a QApplication to exist before the fixture is built.
    QWidget horsfenetre;
};

} // namespace album::test
