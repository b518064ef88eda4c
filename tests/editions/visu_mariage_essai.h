/*
 * Sets up the global state and the files that a start of the wedding viewer reads, then drives its
 * windows by hand. A test first lays an album with albumDisqueDur or albumCd, which also fill
 * albumcourant, and then calls ouvrirJusquaPhoto, which shows the loading window, steps its timer
 * and returns the photo window. The mouse helpers act on the widgets reached from there. Windows
 * are looked up by name at each call, so a null pointer means the window is not loaded. TearDown
 * unloads the windows before it releases the database and gives write permission back.
 */
#pragma once
// What the wedding viewer's tests share: a wedding world on a 1280 x 1024 screen with the
// edition's viewer windows registered, and a demonstration wedding album laid on a unit (the
// hard-disk road: `X:\classbq\mariage.txt`) or as an album disc on a read-only cdrom drive
// (`\mariage.txt` at its root), with its database, photos (JPEG) and thumbnails (BMP).

#include "mariage_essai.h"

#include "editions/wedding/chargement_mariage.h"
#include "editions/wedding/mariage.h"
#include "editions/wedding/photo_mariage.h"
#include "editions/wedding/textcom_mariage.h"
#include "editions/wedding/visu_mariage.h"
#include "platform/base/texte1252.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/terminer.h"
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/picture.h"
#include "shared/authenticite.h"
#include "shared/choixvisu.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/inivisu.h"
#include "shared/liaisons.h"
#include "start/depart.h"
#include "start/mariage_fichiers.h"
#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/chargement.h"
#include "viewer/procedures.h"

#include <QApplication>
#include <QDirIterator>
#include <QGroupBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

namespace album::test {

// One row of the photos table together with its two picture files. The size sets both the JPEG's
// dimensions and the pixels column, "300x200" by default. The texte and audio flags only fill
// their columns: creerAlbumMariage writes no text or sound file for them.
struct PhotoMar {
    QString repertoire;
    QString fichier;
    int largeur = 300;
    int hauteur = 200;
    bool texte = false;
    bool audio = false;
    qint32 compteur = 0; // 0: the next counter
};

class MondeVisuMariage : public MondeMariage {
protected:
    void SetUp() override {
        MondeMariage::SetUp();
        // The same 15 is the factor used in ecranClasse, so the two must change together.
        metriques::definirTwipsParPixel(15, 15);
        ecranClasse(1280, 1024);
        configprog.gamma = 180;
        configprog.sauvegarde = QStringLiteral("non");
        albumcourant.unitapp = albumcourant.repapp.left(2);
        start::enregistrerDepart();
        viewer::enregistrerFenetresVisionneuse();
        // The photo() and chargement() helpers convert the forms to the wedding classes, so the
        // names PHOTO and Chargement must lead to this registration's windows.
        mariage::enregistrerFenetres();
    }
    // The order matters: windows go first, since they may still use the database, then the
    // database is closed, then the burnt folders become writable again so that the base class can
    // clear them away.
    void TearDown() override {
        formes::toutDecharger();
        // Objects given to deleteLater wait for an event loop, so their deletion is delivered here
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The path is empty when no album was opened in the test.
        if (!albumcourant.chembd.isEmpty())
            dao::fermerTout(albumcourant.chembd);
        for (const QString &d : lectureSeule_)
            rendreEcrivable(d);
        viewer::reinitialiserProcedures();
        formes::reinitialiserFabriques();
        MondeMariage::TearDown();
    }

    // The size is given in pixels and kept in twips too: 1280 x 1024 becomes 19200 x 15360. It
    // goes both to metriques and to the shared ecran structure, which must agree. The correction
    // corrhaut is stored as given and is not taken off the height.
    static void ecranClasse(int largeur, int hauteur, int corrhaut = 0) {
        metriques::definirEcran(largeur, hauteur);
        ecran.largecran = largeur;
        ecran.hautecran = hauteur;
        ecran.largtwips = largeur * 15;
        ecran.hauttwips = hauteur * 15;
        ecran.corrhaut = corrhaut;
    }

    static QByteArray
    marqueurMariage(const QString &nom, const QString &version,
                    const QString &titre = QStringLiteral("Lulu et Jojo Tartempion"),
                    const QString &credit = authenticite::ligne()) {
        // The order of these eight lines is the marker's format. For MARIAGE the first two are
        // "MARIAGE" and "MARIAGE.mdb". The other arguments let a test change the version, title or
        // credit alone.
        const QStringList l = {nom,
                               nom + QStringLiteral(".mdb"),
                               version,
                               QStringLiteral("01/06/2024"),
                               titre,
                               QStringLiteral("samedi 1er juin 2024"),
                               QStringLiteral("Chambéry"),
                               credit};
        // The join puts CRLF only between lines, so one more is added to end the last.
        return texte1252::versOctets(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    // `n` photos "photo01".. in binders mariag01 / mariag02 alternately, landscape.
    static QList<PhotoMar> photos(int n) {
        QList<PhotoMar> r;
        // Two digits is a minimum width: 1 gives photo01 in mariag01, 2 gives photo02 in mariag02,
        // and 100 would give photo100.
        for (int i = 1; i <= n; ++i)
            r << PhotoMar{i % 2 ? QStringLiteral("mariag01") : QStringLiteral("mariag02"),
                          QStringLiteral("photo%1").arg(i, 2, 10, QLatin1Char('0'))};
        return r;
    }

    // A picture file made once per size and kind, then copied (hard links are not used: the
    // copy on C: is compared byte for byte and sometimes made read-only).
    QString modele(int largeur, int hauteur, bool bmp) {
        // Size and format are both in the file name, which is the whole cache key: 300 x 200 in
        // JPEG gives modele-300x200.jpg. Any new variation of the picture, such as its colour,
        // would have to enter the name too.
        const QString m =
            env.racine() +
            QStringLiteral("/modele-%1x%2.%3").arg(largeur).arg(hauteur).arg(bmp ? "bmp" : "jpg");
        if (!QFile::exists(m)) {
            Picture p = Picture::cree(largeur, hauteur, 24);
            p.image().fill(QColor(200, 150, 100));
            imagerie::sauve(p, m, bmp ? imagerie::FormatBmp : imagerie::FormatJpeg, 24,
                            bmp ? 1 : 38);
        }
        return m;
    }
    void poser(const QString &modeleHote, const QString &cible) {
        const QString h = env.chemin(cible);
        QDir().mkpath(QFileInfo(h).absolutePath());
        // QFile::copy refuses to overwrite, so an earlier file at the target is removed first.
        QFile::remove(h);
        QFile::copy(modeleHote, h);
    }

    // The album `nom` on `unite` ("D:"): marker (root or classbq), database, photos and
    // thumbnails (thumbnails at most 150 pixels).
    QString creerAlbumMariage(const QString &unite, const QString &nom, const QList<PhotoMar> &ps,
                              bool racine, const QString &version = QStringLiteral("1")) {
        // With "D:" and "MARIAGE" the folder is D:\MARIAGE and the database
        // D:\MARIAGE\donnees\MARIAGE.mdb. The photos and miniatur folders are not in the list
        // below because poser creates them along with their files.
        const QString dossier = unite + QLatin1Char('\\') + nom;
        for (const char *d : {"donnees", "accueil", "texte", "audio", "video"})
            fichiers::creerDossiers(dossier + QLatin1Char('\\') + QLatin1String(d));
        const QString base = dossier + QStringLiteral("\\donnees\\") + nom + QStringLiteral(".mdb");
        fichiers::FileCopy(prog(QStringLiteral("donnees/mariage.mdb")), base);
        dao::Database db(base);
        // The copied template may hold rows of its own; emptying the table leaves exactly the
        // photos of `ps`.
        db.Execute(QStringLiteral("DELETE FROM photos"));
        {
            // The inner block ends the transaction object's life before the database is closed.
            dao::Transaction t(db);
            for (const PhotoMar &p : ps) {
                // A null value, unlike 0, lets the database number the row itself.
                const QVariant c = p.compteur ? QVariant(p.compteur) : QVariant();
                db.Execute(QStringLiteral("INSERT INTO photos (compteur, repertoire, fichier, "
                                          "pixels, color, cdromid, texte, audio) VALUES (?, ?, "
                                          "?, ?, 1, 1, ?, ?)"),
                           {c, p.repertoire, p.fichier,
                            QStringLiteral("%1x%2").arg(p.largeur).arg(p.hauteur), p.texte,
                            p.audio});
            }
            t.CommitTrans();
        }
        db.Close();
        dao::fermerTout(base);
        for (const PhotoMar &p : ps) {
            // The thumbnail's size comes from the program's own function, so it follows any change
            // of that rule.
            const QSize t = start::mariage::tailleminiature(QSize(p.largeur, p.hauteur));
            poser(modele(p.largeur, p.hauteur, false), dossier + QStringLiteral("\\photos\\") +
                                                           p.repertoire + QLatin1Char('\\') +
                                                           p.fichier + QStringLiteral(".jpg"));
            poser(modele(t.width(), t.height(), true), dossier + QStringLiteral("\\miniatur\\") +
                                                           p.repertoire + QLatin1Char('\\') +
                                                           p.fichier + QStringLiteral(".bmp"));
        }
        env.ecrire(racine ? unite + QStringLiteral("\\mariage.txt")
                          : unite + QStringLiteral("\\classbq\\mariage.txt"),
                   marqueurMariage(nom, version));
        return base;
    }

    // Hard-disk road: the album on D:, the context the start-up leaves.
    void albumDisqueDur(const QList<PhotoMar> &ps, const QString &nom = QStringLiteral("MARIAGE")) {
        creerAlbumMariage(QStringLiteral("D:"), nom, ps, false);
        // The unit is kept with its colon and the drive letter without it; both must name the
        // drive the album was laid on.
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.lecteur = QStringLiteral("D");
        albumcourant.albumstock = true;
    }
    // Album-disc road: the album on a read-only cdrom drive `lettre`.
    void albumCd(const QList<PhotoMar> &ps, QChar lettre = QLatin1Char('F'),
                 const QString &version = QStringLiteral("1"),
                 const QString &nom = QStringLiteral("MARIAGE")) {
        // The drive is first declared fixed so that the album can be written, and graver then
        // turns the same letter into a cdrom.
        env.ajouterLecteur(lettre, QStringLiteral("fixe"));
        creerAlbumMariage(QString(lettre) + QLatin1Char(':'), nom, ps, true, version);
        graver(lettre);
        albumcourant.lecteur = QString(lettre);
        albumcourant.albumstock = false;
    }
    void graver(QChar lettre) {
        env.ajouterLecteur(lettre, QStringLiteral("cdrom"));
        const QString dossier = env.dossierLecteur(lettre);
        rendreLectureSeule(dossier);
        // Recorded so that TearDown can make the folder writable again.
        lectureSeule_ << dossier;
    }
    static void rendreLectureSeule(const QString &dossier) {
        QDirIterator it(dossier, QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        // The whole list is gathered before any permission changes, so the walk is not affected by
        // them. Folders keep the execute right, without which their contents could not be reached.
        QStringList chemins;
        while (it.hasNext())
            chemins << it.next();
        chemins << dossier;
        for (const QString &c : chemins)
            QFile::setPermissions(c, QFileInfo(c).isDir() ? QFile::ReadOwner | QFile::ExeOwner
                                                          : QFile::ReadOwner);
    }
    static void rendreEcrivable(const QString &dossier) {
        // The top folder is opened up first, then what is beneath it. Only folders receive the
        // execute right.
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

    // A welcome photo of the album on `unite`.
    void photoAccueil(const QString &unite, const QString &nom, int largeur, int hauteur,
                      const QString &album = QStringLiteral("MARIAGE")) {
        // The picture is JPEG whatever extension `nom` carries. It must be placed while the unit
        // is still writable, so before graver.
        poser(modele(largeur, hauteur, false),
              unite + QLatin1Char('\\') + album + QStringLiteral("\\accueil\\") + nom);
    }

    bool ouvrirVisionneuse() {
        // Both flags are set before Show, so the loading window finds them from its first event.
        liaisons.initfait = false;
        albumcourant.visuactive = true;
        return gestionnaire([] { formes::forme(QStringLiteral("Chargement"))->Show(); });
    }
    mariage::ChargementMariage *chargement() const {
        return formes::chargee(QStringLiteral("Chargement"))
                   ? formes::de<mariage::ChargementMariage>(QStringLiteral("Chargement"))
                   : nullptr;
    }
    mariage::PhotoMariage *photo() const {
        return formes::chargee(QStringLiteral("PHOTO"))
                   ? formes::de<mariage::PhotoMariage>(QStringLiteral("PHOTO"))
                   : nullptr;
    }
    bool animer() {
        return gestionnaire([this] {
            // The window is looked up again before each tick because a tick may unload it. The
            // limit of 200 keeps a loading that never ends from hanging the test.
            for (int i = 0; i < 200 && chargement(); ++i)
                chargement()->Timer_Timer();
        });
    }
    mariage::PhotoMariage *ouvrirJusquaPhoto() {
        EXPECT_TRUE(ouvrirVisionneuse());
        animer();
        // The closed loading window may still await deletion; it is flushed before the caller gets
        // the photo window, or null if that did not open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return photo();
    }

    static void cliquer(QWidget *w, QPoint p = QPoint(), Qt::MouseButton b = Qt::LeftButton) {
        // A null point stands for the default place, and QPoint(0, 0) counts as null. A radio
        // button is pressed 8 pixels from its left edge, on its indicator, since the centre of a
        // wide one can fall outside the part that reacts.
        if (p.isNull())
            p = qobject_cast<QRadioButton *>(w) ? QPoint(8, w->height() / 2) : w->rect().center();
        QTest::mousePress(w, b, Qt::NoModifier, p);
        QTest::mouseRelease(w, b, Qt::NoModifier, p);
    }
    static void survoler(QWidget *w, QPoint p = QPoint()) {
        if (p.isNull())
            p = w->rect().center();
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        // The event is sent directly, so its handlers have run when this returns.
        QApplication::sendEvent(w, &e);
    }
    // A click on the thumbnail of cell j.
    void cliquerCase(int j, Qt::MouseButton b = Qt::LeftButton) {
        // Checked before the pointer is used. A fatal assertion returns from this function only,
        // and the calling test goes on.
        ASSERT_NE(photo(), nullptr);
        ASSERT_LT(j, photo()->L_photo.size());
        cliquer(photo()->L_photo[j], QPoint(), b);
    }
    // The slots' counters 1 to 6.
    static QList<qint32> places() {
        QList<qint32> r;
        for (int i = 1; i <= PlacesChoix; ++i)
            r << choixvisu.choixphotos[i][0];
        return r;
    }
    // A file that ends in CRLF gives an empty last item.
    QStringList lignesIni() const {
        return QString::fromLatin1(env.lire(albumcourant.repapp + QStringLiteral("\\mariage.ini")))
            .split(QStringLiteral("\r\n"));
    }

    // Host paths of the folders made read-only by graver.
    QStringList lectureSeule_;
};

} // namespace album::test
