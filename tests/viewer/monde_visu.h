#pragma once
// A world for the viewer's tests: a program folder with the installed data, a 1280 x 1024
// screen at 96 dpi with "," as decimal symbol, today's date fixed, the real start, welcome and
// search windows registered, and helpers that lay an album on a fixed drive (hard-disk road)
// or an album disc on a read-only drive mapped as cdrom (album-disc road).

#include "viewer/chargement.h"
#include "viewer/photo.h"

#include "platform/base/erreurs.h"
#include "platform/base/metriques.h"
#include "platform/base/systeme.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/authenticite.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/depart.h"
#include "support/environnement.h"
#include "support/script.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace album::test {

// One row of table photos.
struct LignePhoto {
    QString fichier;
    int annee = 2000;
    QString lieu;
    QString evenement;
    QString personnages;
    QString type = QStringLiteral("photo");
    double cdromid = 1.00;
    QString pays;   // postcard
    QString detail; // postcard
    QString repertoire = QStringLiteral("classe01");
    QString pixels = QStringLiteral("1600x1200");
    bool color = true;
    bool texte = false;
    bool audio = false;
    bool inconnu = false; // postcard: year unknown
    qint32 compteur = 0;  // 0: the next counter
};

inline LignePhoto ligne(const QString &fichier, int annee, const QString &lieu = {},
                        const QString &evenement = {}, const QString &personnages = {},
                        const QString &type = QStringLiteral("photo"), double cdromid = 1.00) {
    LignePhoto l;
    l.fichier = fichier;
    l.annee = annee;
    l.lieu = lieu;
    l.evenement = evenement;
    l.personnages = personnages;
    l.type = type;
    l.cdromid = cdromid;
    return l;
}

inline int typephotoDe(const QString &type) {
    if (type == QStringLiteral("vidéo"))
        return 2;
    if (type == QStringLiteral("cinema"))
        return 3;
    return 1;
}

class MondeVisu : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(edition());
        env.installerDonnees();
        metriques::definirTwipsParPixel(15, 15);
        metriques::definirEcran(1280, 1024);
        metriques::definirSymboleDecimal(QStringLiteral(","));
        metriques::definirAujourdhui(QDate(2024, 5, 17));
        systeme::modeTest(true, true, 4ull << 30);
        ecranClasse(1280, 1024);
        configprog.gamma = 180;
        configprog.sauvegarde = QStringLiteral("non");
        configprog.modephoto = QStringLiteral("texte");
        albumcourant.repapp = env.dossierProg();
        albumcourant.unitapp = albumcourant.repapp.left(2);
        start::enregistrerDepart();
        viewer::enregistrerFenetresVisionneuse();
    }
    void TearDown() override {
        formes::toutDecharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *b :
             {"D:\\FAMILLE\\donnees\\FAMILLE.mdb", "E:\\FAMILLE\\donnees\\FAMILLE.mdb"}) {
            try {
                dao::fermerTout(QString::fromLatin1(b));
            } catch (const Erreur &) {
                // The drive is not mapped in this test.
            }
        }
        dao::fermerTout(env.dossierProg() + QStringLiteral("/FAMILLE.mdb"));
        for (const QString &d : lectureSeule_)
            rendreEcrivable(d);
        lieredition(Edition::Photo);
        reinitialiserEtat();
    }
    virtual Edition edition() const { return Edition::Photo; }

    static void ecranClasse(int largeur, int hauteur, int corrhaut = 0) {
        ecran.largecran = largeur;
        ecran.hautecran = hauteur;
        ecran.largtwips = largeur * 15;
        ecran.hauttwips = hauteur * 15;
        ecran.corrhaut = corrhaut;
    }

    // The album `nom` in the folder `dossier` ("D:\FAMILLE") with its database made from the
    // template, emptied, then filled with `lignes` and `personnes`.
    QString creerBase(const QString &dossier, const QString &nom, const QList<LignePhoto> &lignes,
                      const QStringList &personnes = {}) {
        for (const char *d : {"donnees", "accueil", "photos\\classe01", "miniatur\\classe01"})
            fichiers::creerDossiers(dossier + QLatin1Char('\\') + QLatin1String(d));
        const QString base = dossier + QStringLiteral("\\donnees\\") + nom + QStringLiteral(".mdb");
        fichiers::FileCopy(
            env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase, base);
        dao::Database db(base);
        db.Execute(QStringLiteral("DELETE FROM photos"));
        const bool cartes = paramedition().edition == Edition::CartesPostales;
        if (!cartes)
            db.Execute(QStringLiteral("DELETE FROM personnages"));
        dao::Transaction t(db);
        for (const LignePhoto &l : lignes) {
            const QVariant compteur = l.compteur == 0 ? QVariant() : QVariant(l.compteur);
            if (cartes)
                db.Execute(QStringLiteral("INSERT INTO photos (compteur, repertoire, fichier, "
                                          "annee, pays, lieu, detail, cdromid, pixels, color, "
                                          "texte, inconnu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                          "?, ?)"),
                           {compteur, l.repertoire, l.fichier, l.annee, l.pays, l.lieu, l.detail,
                            l.cdromid, l.pixels, l.color, l.texte, l.inconnu});
            else
                db.Execute(QStringLiteral("INSERT INTO photos (compteur, repertoire, fichier, "
                                          "annee, lieu, evenement, personnages, type, typephoto, "
                                          "cdromid, pixels, color, texte, audio) VALUES (?, ?, ?, "
                                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {compteur, l.repertoire, l.fichier, l.annee, l.lieu, l.evenement,
                            l.personnages, l.type, typephotoDe(l.type), l.cdromid, l.pixels,
                            l.color, l.texte, l.audio});
        }
        for (const QString &p : personnes)
            db.Execute(QStringLiteral("INSERT INTO personnages (personnage) VALUES (?)"), {p});
        t.CommitTrans();
        db.Close();
        return base;
    }

    // The marker text of an album (six lines, the system's credit line last).
    static QByteArray marqueur(const QString &nom, const QString &version,
                               const QString &titre = QStringLiteral("Famille"),
                               const QString &date = QStringLiteral("01/02/2024"),
                               const QString &nombd = {}) {
        return (nom + "\r\n" + (nombd.isEmpty() ? nom + ".mdb" : nombd) + "\r\n" + version +
                "\r\n" + titre + "\r\n" + date + "\r\n" + authenticite::ligne() + "\r\n")
            .toLatin1();
    }

    // Hard-disk road: the album on D:, the context the start-up leaves.
    void albumDisque(const QList<LignePhoto> &lignes, const QStringList &personnes = {},
                     const QString &version = QStringLiteral("1.02")) {
        env.ajouterLecteur('D', QStringLiteral("fixe"));
        creerBase(QStringLiteral("D:\\FAMILLE"), QStringLiteral("FAMILLE"), lignes, personnes);
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.lecteur = QStringLiteral("D");
        albumcourant.nomalbum = QStringLiteral("FAMILLE");
        albumcourant.nombd = QStringLiteral("FAMILLE.mdb");
        albumcourant.numversion = version;
        albumcourant.valversion = version.toFloat();
        albumcourant.titrealbum = QStringLiteral("Famille");
        albumcourant.datealbum = QStringLiteral("01/02/2024");
        albumcourant.albumstock = true;
        albumcourant.longsign = authenticite::longueur(authenticite::ligne());
        albumcourant.sommesign = authenticite::somme(authenticite::ligne());
    }

    // Album-disc road: drive E: as a read-only CD/DVD holding the disc layout.
    void albumCd(const QList<LignePhoto> &lignes, const QString &version = QStringLiteral("1.02"),
                 const QByteArray &texteMarqueur = {}) {
        env.ajouterLecteur('E', QStringLiteral("fixe"));
        creerBase(QStringLiteral("E:\\FAMILLE"), QStringLiteral("FAMILLE"), lignes);
        env.ecrire(QStringLiteral("E:\\apphotos.txt"),
                   texteMarqueur.isEmpty() ? marqueur(QStringLiteral("FAMILLE"), version)
                                           : texteMarqueur);
        env.ecrire(QStringLiteral("E:\\FAMILLE\\nphoto.rtf"), "{\\rtf1 Manuel du disque}");
        graverCd();
    }
    // The disc as burnt: drive E: becomes a CD/DVD drive and its files read-only.
    void graverCd() {
        env.ajouterLecteur('E', QStringLiteral("cdrom"));
        const QString dossier = env.dossierLecteur('E');
        rendreLectureSeule(dossier);
        lectureSeule_ << dossier;
    }
    static void rendreLectureSeule(const QString &dossier) {
        QDirIterator it(dossier, QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList chemins;
        while (it.hasNext())
            chemins << it.next();
        chemins << dossier;
        for (const QString &c : chemins)
            QFile::setPermissions(c, QFileInfo(c).isDir() ? QFile::ReadOwner | QFile::ExeOwner
                                                          : QFile::ReadOwner);
    }
    static void rendreEcrivable(const QString &dossier) {
        QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDirIterator it(dossier, QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString c = it.next();
            QFile::setPermissions(
                c, QFile::ReadOwner | QFile::WriteOwner |
                       (QFileInfo(c).isDir() ? QFile::ExeOwner : QFile::Permissions()));
        }
    }
    // Every file of a folder with its bytes, for a byte-for-byte comparison.
    static QMap<QString, QByteArray> contenu(const QString &dossier) {
        QMap<QString, QByteArray> r;
        QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString c = it.next();
            QFile f(c);
            f.open(QIODevice::ReadOnly);
            r[c] = f.readAll();
        }
        return r;
    }

    // A welcome photo of the album on `unite`.
    void photoAccueil(const QString &unite, const QString &nom, int largeur, int hauteur) {
        Picture p = Picture::cree(largeur, hauteur, 24);
        imagerie::sauve(
            p, env.chemin(unite + QStringLiteral("\\FAMILLE\\accueil")) + QLatin1Char('/') + nom,
            10, 24, 38);
    }

    // The thumbnail of a photo of the album on `unite`: a plain picture of that size and
    // colour.
    void miniatureDe(const QString &unite, const LignePhoto &l, int largeur, int hauteur,
                     QColor couleur = QColor(200, 200, 200)) {
        // Each size and colour is encoded once, then copied.
        const QString modele = env.racine() + QStringLiteral("/miniature-%1x%2-%3.jpg")
                                                  .arg(largeur)
                                                  .arg(hauteur)
                                                  .arg(couleur.rgb(), 0, 16);
        if (!QFile::exists(modele)) {
            Picture p = Picture::cree(largeur, hauteur, 24);
            p.image().fill(couleur);
            imagerie::sauve(p, modele, 10, 24, 38);
        }
        const QString dossier =
            env.chemin(unite + QStringLiteral("\\FAMILLE\\miniatur\\") + l.repertoire);
        QDir().mkpath(dossier);
        const QString cible = dossier + QLatin1Char('/') + l.fichier + QStringLiteral(".jpg");
        QFile::remove(cible);
        std::filesystem::create_hard_link(modele.toStdString(), cible.toStdString());
    }

    // Opens the viewer as the menu entry does; false when the program ended.
    bool ouvrirVisionneuse() {
        liaisons.initfait = false;
        albumcourant.visuactive = true;
        return gestionnaire([] { formes::forme(QStringLiteral("Chargement"))->Show(); });
    }
    viewer::Chargement *chargement() const {
        return formes::chargee(QStringLiteral("Chargement"))
                   ? formes::de<viewer::Chargement>(QStringLiteral("Chargement"))
                   : nullptr;
    }
    viewer::Photo *photo() const {
        return formes::chargee(QStringLiteral("PHOTO"))
                   ? formes::de<viewer::Photo>(QStringLiteral("PHOTO"))
                   : nullptr;
    }
    // Runs the welcome animation to its end (each tick as the timer gives it).
    bool animer() {
        return gestionnaire([this] {
            for (int i = 0; i < 200 && chargement(); ++i)
                chargement()->Timer1_Timer();
        });
    }
    // The viewer opened and its search window shown.
    viewer::Photo *ouvrirJusquaPhoto() {
        EXPECT_TRUE(ouvrirVisionneuse());
        animer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return photo();
    }

    // The photos found, by file name, in result order.
    static QStringList trouvees() {
        dao::Database db(albumcourant.chembd);
        QStringList r;
        for (qint32 c : choixvisu.trouves) {
            dao::Recordset rs = db.OpenRecordset(
                QStringLiteral("SELECT fichier FROM photos WHERE compteur = ?"), {c});
            r << rs.Fields(0).toString();
        }
        return r;
    }

    // A click as the user makes it: press, release.
    static void cliquer(QWidget *w, QPoint p = QPoint()) {
        // An option or a box answers on its indicator and caption, not on the blank beyond.
        if (p.isNull())
            p = qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w)
                    ? QPoint(8, w->height() / 2)
                    : w->rect().center();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
    }
    // The pointer moved over a control, no button down, as the window system delivers it to the
    // control under the pointer (the offscreen screen is smaller than the window's layout).
    static void survoler(QWidget *w, QPoint p = QPoint()) {
        if (p.isNull())
            p = w->rect().center();
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // A click on an entry of a list (its viewport).
    static void cliquerEntree(QListWidget *l, const QString &texte) {
        const auto items = l->findItems(texte, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << texte.toStdString();
        l->scrollToItem(items[0]);
        cliquer(l->viewport(), l->visualItemRect(items[0]).center());
    }

    Environnement env;
    QStringList lectureSeule_;
};

} // namespace album::test
