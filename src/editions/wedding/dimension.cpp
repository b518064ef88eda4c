/*
 * Copies the album's photos, reduced, and their thumbnails to a folder on C:, and deletes that
 * copy again. One button serves both: `B_redim_Click` reads the photo list, refuses a folder that
 * holds another album, then lets `albumcourant.photosc` choose between `copie` and `suppression`.
 * In the copy a photo passes through `photoReduite` and `sauverCopie`, and `faites`, `sautees` and
 * `arretee` record the outcome for `bilanCopie`. Once the user has agreed, both roads end by
 * bringing the button, `photosc` and the viewer's disk option into line, and these must stay in
 * agreement.
 */
#include "editions/wedding/dimension.h"

#include "editions/wedding/photo_mariage.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/inivisu.h"
#include "shared/liaisons.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>

namespace album::mariage {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int FacteurCopie = 38;
const QString CRLF = QStringLiteral("\r\n");

// The root of the copy: `nomalbumc` is the album's name followed by "1", so album `alb` is copied
// to `c:\alb1`.
QString copieC() {
    return QStringLiteral("c:\\") + albumcourant.nomalbumc;
}

// The source side: `lecteur` holds the drive letter alone, so the colon is added here.
QString dossierAlbum() {
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum;
}

// Failures that stop a copy: C: cannot take more files.
bool arretCopie(TypeErreur t) {
    // Any type not listed concerns one photo only: `copie` then skips that photo and goes on with
    // the next.
    switch (t) {
    case TypeErreur::DisquePlein:
    case TypeErreur::PermissionRefusee:
    case TypeErreur::AccesChemin:
    case TypeErreur::DisqueNonPret:
    case TypeErreur::PeripheriqueIndispo:
        return true;
    default:
        return false;
    }
}

// Whether `c:\<album>1` may be written or deleted: not another album's folder or a backup.
bool copieModifiable() {
    try {
        // A `donnees` folder is the sign of a full album, since `copie` creates only `photos` and
        // `miniatur` under this root.
        return !fichiers::existeDossier(copieC() + QStringLiteral("\\donnees"));
    } catch (const Erreur &e) {
        qCWarning(lc) << "reduced copy folder not checked, taken as free" << copieC()
                      << e.description();
        // For a copy, a C: that does not answer can fail again in `creerDossier`, and `bilanCopie`
        // then reports the reason to the user.
        return true;
    }
}

// Makes one level only, so a parent must be created before its children; a folder already there is
// kept, which lets a transfer be run again over an earlier one.
void creerDossier(const QString &d) {
    if (!fichiers::existeDossier(d))
        fichiers::MkDir(d);
}

// Null when the viewer is not loaded, so callers test the result before touching its options.
PhotoMariage *visionneuse() {
    return formes::chargee(QStringLiteral("PHOTO"))
               ? formes::de<PhotoMariage>(QStringLiteral("PHOTO"))
               : nullptr;
}

} // namespace

// True as soon as one `.jpg` is found in a subfolder of the copy's `photos`. Empty folders left by
// a stopped transfer do not count, while a partial copy does.
bool copiePresente() {
    // With an empty name `copieC()` would be the bare root `c:\`, which exists on its own.
    if (albumcourant.nomalbumc.isEmpty())
        return false;
    try {
        if (!fichiers::existeDossier(copieC()) || !copieModifiable())
            return false;
        const QString photos = copieC() + QStringLiteral("\\photos");
        if (!fichiers::existeDossier(photos))
            return false;
        for (const QString &c : fichiers::listeDossiers(photos))
            if (!fichiers::listeFichiers(fichiers::joindre(photos, c), QStringLiteral("*.jpg"))
                     .isEmpty())
                return true;
    } catch (const Erreur &) {
        // A photos folder that cannot be listed offers no copy: false below.
    }
    return false;
}

// A photo or thumbnail of the copy whose writing failed is removed: C: keeps no empty or cut
// file that the viewer would show as the photo.
static void oterPartiel(const QString &f) {
    try {
        if (fichiers::existeFichier(f)) {
            // Windows refuses to delete a read-only file, so the attributes are cleared first.
            fichiers::SetAttr(f, fichiers::vbNormal);
            fichiers::Kill(f);
        }
    } catch (const Erreur &e) {
        // Only logged: the caller is already handling the failure that brought it here, and an
        // error thrown from this point would leave its loop.
        qCInfo(lc) << "copie partielle non supprimée" << f << e.description();
    }
}

// Fits a photo in a square of side `p` with its proportions kept. With `p` = 1800, 3000 x 2000
// becomes 1800 x 1200, and 2000 x 3000 becomes 1200 x 1800.
QSize tailleCopie(int w, int h, int p) {
    // A photo that already fits is never enlarged: 1000 x 800 stays as it is. Past this test the
    // longer side exceeds `p`, so for a positive `p` the divisions below cannot be by zero.
    if (w <= p && h <= p)
        return {w, h};
    if (h < w)
        return {p, static_cast<int>(std::nearbyint(double(h) * p / w))};
    // Square photos come here too: 2400 x 2400 gives 1800 x 1800.
    return {static_cast<int>(std::nearbyint(double(w) * p / h)), p};
}

// Works in two stages: the decoder is asked for a size near `p`, then the exact size is computed
// from the file's own dimensions. An unreadable source is left to throw, and `copie` counts it as
// skipped.
Picture photoReduite(const QString &source, int p) {
    const QString hote = fichiers::hote(source);
    Picture image = imagerie::charge(hote, QSize(p, p)).image;
    // The decoder's scale keeps at least the target's size; the sides are the photo's own.
    QSize plein = imagerie::dimensions(hote);
    // Without readable dimensions the decoded image's own sides are used for the proportions.
    if (!plein.isValid())
        plein = QSize(image.largeur(), image.hauteur());
    const QSize t = tailleCopie(plein.width(), plein.height(), p);
    // Resampled only when the decoder did not land on the exact size: a 3000 x 2000 photo decoded
    // at 2250 x 1500 still has to go down to 1800 x 1200.
    if (t != QSize(image.largeur(), image.hauteur()))
        image = imagerie::taille(image, t.width(), t.height());
    return image;
}

// Writes the reduced photo as JPEG, 8 bits deep for a grey image and 24 otherwise. The size
// returned is that of the file written, which `copie` adds to the disk use it displays.
qint64 sauverCopie(const Picture &image, const QString &cible) {
    imagerie::sauve(image, fichiers::hoteEcriture(cible), imagerie::FormatJpeg,
                    image.gris() ? 8 : 24, FacteurCopie);
    return fichiers::FileLen(cible);
}

QString texteProgression(const QString &repertoire, const QString &fichier, qint32 n, qint32 N,
                         qint64 octets) {
    // `n` counts transferred photos, not photos tried: with 2 skipped out of 10, the last text
    // shows 8/10.
    return repertoire + QLatin1Char('\\') + fichier + QStringLiteral("  ") + vb::Str(n) +
           QLatin1Char('/') + QString::number(N) +
           QStringLiteral(" photos redimensionnées et transférées") + CRLF +
           QStringLiteral("Occupation disque C:\\") + albumcourant.nomalbumc +
           QStringLiteral("  ") + vb::Format(double(octets), QStringLiteral("### ### ### ### ")) +
           QStringLiteral(" octets");
}

Dimension::Dimension(QWidget *parent) : Fenetre(QStringLiteral("Dimension"), parent) {
    E_redim = creer<QLabel>(QStringLiteral("E_redim"), 0, 0, 7920, 480);
    // A label does not paint its `Window` colour unless this is set, so the pale yellow below
    // would not show.
    E_redim->setAutoFillBackground(true);
    QPalette pal = E_redim->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    E_redim->setPalette(pal);
    B_doc = creer<QPushButton>(QStringLiteral("B_doc"), 0, 480, 1200, 450);
    B_doc->setText(QStringLiteral("DOC"));
    E_pixel = creer<QLabel>(QStringLiteral("E_pixel"), 1200, 480, 1800, 210);
    E_pixel->setAlignment(Qt::AlignCenter);
    A_pixel = creer<QScrollBar>(QStringLiteral("A_pixel"), 1200, 690, 1800, 225);
    A_pixel->setOrientation(Qt::Horizontal);
    // The longest side offered for the reduced photos, from 1200 to 2000 pixels.
    A_pixel->setRange(1200, 2000);
    A_pixel->setSingleStep(10);
    A_pixel->setPageStep(100);
    // Set before the signals are connected, so `A_pixel_Change` does not run yet; `Form_Load`
    // gives the starting value the user sees.
    A_pixel->setValue(1500);
    etiqueter(A_pixel, E_pixel);
    B_redim = creer<QPushButton>(QStringLiteral("B_redim"), 3020, 480, 2280, 450);
    B_redim->setText(QStringLiteral("DIMENSIONNER"));
    B_finredim = creer<QPushButton>(QStringLiteral("B_finredim"), 5300, 480, 2580, 450);
    B_finredim->setText(QStringLiteral("QUITTER"));
    connect(A_pixel, &QScrollBar::valueChanged, this, fin::garde([this] { A_pixel_Change(); }));
    connect(B_redim, &QPushButton::clicked, this, fin::garde([this] { B_redim_Click(); }));
    connect(B_doc, &QPushButton::clicked, this, fin::garde([this] { B_doc_Click(); }));
    connect(B_finredim, &QPushButton::clicked, this, fin::garde([this] { B_finredim_Click(); }));
    // The controls above are placed in twips, while Qt's window size is in pixels, hence the
    // conversion.
    setFixedSize(pixels(7875), pixels(930));
}

void Dimension::Form_Load() {
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
    setCaption(QStringLiteral("Mariage de ") + albumcourant.titrealbum);
    A_pixel->setValue(1800);
    // `valueChanged` is not emitted when the bar already stands at 1800, so the label is written
    // by a direct call.
    A_pixel_Change();
    etatCopie(albumcourant.photosc);
}

// Changes only what the window shows. The click looks at `albumcourant.photosc`, not at the
// button's text, so a caller that changes the state must set both. The size is locked while a copy
// exists, as it matters only for a transfer.
void Dimension::etatCopie(bool presente) {
    B_redim->setText(presente ? QStringLiteral("SUPPRIMER") : QStringLiteral("TRANSFERER"));
    A_pixel->setEnabled(!presente);
    E_pixel->setEnabled(!presente);
}

void Dimension::A_pixel_Change() {
    E_pixel->setText(QStringLiteral("Pixels max=") + vb::Str(A_pixel->value()));
}

void Dimension::B_doc_Click() {
    // The topic goes into the shared `liaisons` before the window is shown.
    liaisons.rubrique = QStringLiteral("transfert");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void Dimension::B_finredim_Click() {
    Unload();
}

// `copie` and `suppression` switch the buttons off once the user has agreed and on again at the
// end; a new way out added between the two must switch them on too.
void Dimension::boutons(bool actifs) {
    B_redim->setEnabled(actifs);
    B_doc->setEnabled(actifs);
    B_finredim->setEnabled(actifs);
}

QList<Dimension::Photo> Dimension::photos() const {
    QList<Photo> r;
    dao::Database db(albumcourant.chembd);
    // The order by file name is the order in which photos are copied and deleted, so a stopped
    // transfer has handled the first names of the list.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM photos ORDER BY [fichier]"));
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Fields(QStringLiteral("repertoire")).toString(),
                     rs.Fields(QStringLiteral("fichier")).toString()});
    return r;
}

// Each binder once, however many photos it holds: these are the subfolders to make, and later
// remove, under both `photos` and `miniatur`.
QStringList Dimension::classeurs() const {
    QStringList r;
    dao::Database db(albumcourant.chembd);
    dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT DISTINCT[repertoire] FROM photos "));
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.Fields(0).toString();
    return r;
}

void Dimension::B_redim_Click() {
    QList<Photo> liste;
    try {
        // Read before anything else because both roads need it; when it fails, neither the copy
        // nor the counters are touched.
        liste = photos();
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("La liste des photos de l'album n'a pas pu être lue."), vbExclamation,
               QStringLiteral("TRANSFERT PHOTOS"));
        return;
    }
    // The counters are members, so those of the previous run are cleared before `copie` adds to
    // them.
    faites = sautees = 0;
    arretee = false;
    E_redim->clear();
    // Tested ahead of both roads, so it stands before the deletion as well as the copy.
    if (!copieModifiable()) {
        MsgBox(QStringLiteral("Le dossier ") + copieC() +
                   QStringLiteral(" contient un dossier donnees: c'est un autre album ou une "
                                  "sauvegarde.") +
                   CRLF + QStringLiteral("Il n'est pas modifié."),
               vbExclamation, QStringLiteral("TRANSFERT PHOTOS"));
        return;
    }
    if (albumcourant.photosc)
        suppression(liste);
    else
        copie(liste);
}

// --- The copy -----------------------------------------------------------------------------

void Dimension::copie(const QList<Photo> &liste) {
    const qint32 N = static_cast<qint32>(liste.size());
    // Held as a double so that `p / 1000` keeps its fraction: 1800 gives 1.8, where an integer
    // division would give 1.
    const double p = A_pixel->value();
    // For 100 photos at 1800 this is 100 x 1.8 x 1.8 x 3 / 15 = 64.8, shown as 64 after `floor`;
    // the time shown is 100 x 10 = 1000 seconds.
    const double mega = N * (p / 1000) * (p / 1000) * 3 / 15;
    const qint64 secondes = qint64(N) * 10;
    const int r = MsgBox(QStringLiteral("Les ") + QString::number(N) +
                             QStringLiteral(" photos du CDRom vont être transférées sur le disque "
                                            "C:") +
                             CRLF + QStringLiteral("Ces photos occuperont moins de ") +
                             vb::Str(static_cast<qint64>(std::floor(mega))) +
                             QStringLiteral(" Moctets sur le disque C:") + CRLF +
                             QStringLiteral("Le transfert durera moins de ") + vb::Str(secondes) +
                             QStringLiteral(" secondes") + CRLF + QStringLiteral("Continuer ?"),
                         vbYesNo + vbQuestion, QStringLiteral("TRANSFERT PHOTOS"));
    // Nothing has been written or disabled yet, so refusing leaves everything as it was.
    if (r != vbYes)
        return;
    boutons(false);
    A_pixel->setEnabled(false);
    E_pixel->setEnabled(false);
    pointeurSablier();
    // No event is processed during the copy: what the question box covered is painted now.
    if (PhotoMariage *v = visionneuse())
        v->repaint();
    repaint();
    QString arret;
    TypeErreur typeArret = TypeErreur::Autre;
    qint64 octets = 0;
    try {
        // All folders are made before the first photo, parents first, since `creerDossier` makes
        // one level at a time.
        creerDossier(copieC());
        creerDossier(copieC() + QStringLiteral("\\photos"));
        creerDossier(copieC() + QStringLiteral("\\miniatur"));
        for (const QString &c : classeurs()) {
            creerDossier(copieC() + QStringLiteral("\\photos\\") + c);
            creerDossier(copieC() + QStringLiteral("\\miniatur\\") + c);
        }
    } catch (const Erreur &e) {
        arret = e.description();
        typeArret = e.type();
        // Keeps the photo loop from starting, yet the end of the method still runs: the buttons
        // come back and the report tells why.
        arretee = true;
    }
    for (qsizetype i = 0; i < liste.size() && !arretee; ++i) {
        const Photo &ph = liste[i];
        const QString relatifJpg = ph.repertoire + QLatin1Char('\\') + ph.fichier + ".jpg";
        const QString relatifBmp = ph.repertoire + QLatin1Char('\\') + ph.fichier + ".bmp";
        const QString source = dossierAlbum() + QStringLiteral("\\photos\\") + relatifJpg;
        const QString cible = copieC() + QStringLiteral("\\photos\\") + relatifJpg;
        const int P = A_pixel->value();
        Picture image;
        try {
            // Reading has its own `try`: a bad source photo costs only that photo and says nothing
            // about C:, so it never stops the transfer.
            image = photoReduite(source, P);
        } catch (const Erreur &e) {
            qCInfo(lc) << "photo illisible" << source << e.description();
            ++sautees;
            continue;
        }
        const QString miniature = copieC() + QStringLiteral("\\miniatur\\") + relatifBmp;
        try {
            octets += sauverCopie(image, cible);
            // A photo and its thumbnail succeed or fail together: if this copy fails, the `catch`
            // removes the reduced photo already saved.
            fichiers::FileCopy(dossierAlbum() + QStringLiteral("\\miniatur\\") + relatifBmp,
                               miniature);
            // Files copied from a CD can carry the read-only attribute, so it is cleared on the
            // copy.
            fichiers::SetAttr(miniature, fichiers::vbNormal);
            octets += fichiers::FileLen(miniature);
        } catch (const Erreur &e) {
            qCInfo(lc) << "copie" << relatifJpg << e.description();
            oterPartiel(cible);
            oterPartiel(miniature);
            if (arretCopie(e.type())) {
                arret = e.description();
                typeArret = e.type();
                // This photo is not added to `sautees`, so the report counts it among the
                // untreated ones.
                arretee = true;
                break;
            }
            ++sautees;
            continue;
        }
        image = Picture();
        ++faites;
        E_redim->setText(texteProgression(ph.repertoire, ph.fichier, faites, N, octets));
        // Painted at once, because no event loop runs here to do it later.
        E_redim->repaint();
        if (apresPhoto)
            apresPhoto(faites);
    }
    // The copy counts only once C: holds copied photos: a copy stopped before the first one
    // (C: not ready, full) leaves the window offering the transfer again.
    const bool presente = copiePresente();
    // One copied photo is enough for `presente`: after a partial transfer the button offers the
    // deletion and the viewer's disk option is opened.
    etatCopie(presente);
    albumcourant.photosc = presente;
    if (PhotoMariage *v = visionneuse())
        v->O_disque->setEnabled(presente);
    boutons(true);
    pointeurNormal();
    // Skipped photos are reported even when the transfer ran to its end; a complete one closes
    // without a message.
    if (sautees > 0 || arretee)
        MsgBox(bilanCopie(N, arret, typeArret), vbExclamation,
               QStringLiteral("TRANSFERT INCOMPLET"));
}

// What an incomplete copy did and why it stopped. A C: that does not answer is told as such,
// and only a full one as a matter of room.
QString Dimension::bilanCopie(qint32 N, const QString &arret, TypeErreur typeArret) const {
    // The photo that caused the stop is included. With `N` = 10, 4 done, 1 skipped and a stop on
    // the sixth, 5 remain; when the folders could not be made, all 10 do.
    const qint32 restent = N - faites - sautees;
    const bool nonPret = arretee && typeArret == TypeErreur::DisqueNonPret;
    QString texte =
        nonPret ? QStringLiteral("Disque non prêt: le disque C: ne répond pas.") + CRLF : QString();
    texte += QString::number(faites) + QStringLiteral(" photo(s) sur ") + QString::number(N) +
             QStringLiteral(" transférée(s) sur le disque C:");
    if (sautees > 0)
        texte += CRLF + QString::number(sautees) +
                 QStringLiteral(" photo(s) illisible(s) ou impossible(s) à écrire: non "
                                "transférée(s).");
    // The cause already opens the text in this case, so only the count follows, without the
    // system's description.
    if (nonPret)
        texte += CRLF + QString::number(restent) + QStringLiteral(" photo(s) non traitée(s).");
    else if (arretee)
        texte += CRLF + QStringLiteral("Transfert arrêté (") + arret + QStringLiteral("): ") +
                 QString::number(restent) + QStringLiteral(" photo(s) non traitée(s).");
    if (arretee && typeArret == TypeErreur::DisquePlein)
        texte += CRLF + QStringLiteral("Vérifier la place libre sur le disque C:.");
    return texte;
}

// --- The deletion --------------------------------------------------------------------------

void Dimension::suppression(const QList<Photo> &liste) {
    const qint32 N = static_cast<qint32>(liste.size());
    if (MsgBox(QStringLiteral("Les ") + QString::number(N) +
                   QStringLiteral(" photos du disque C: vont être supprimées") + CRLF +
                   QStringLiteral("Continuer ?"),
               vbYesNo + vbQuestion, QStringLiteral("SUPPRESSION PHOTOS")) != vbYes)
        return;
    boutons(false);
    pointeurSablier();
    int restes = 0;
    // A file already absent is not a failure, which lets the deletion of a partial copy pass
    // without a warning. Any other failure is counted and the work goes on.
    const auto supprimer = [&](const QString &f) {
        try {
            if (!fichiers::existeFichier(f))
                return;
            fichiers::SetAttr(f, fichiers::vbNormal);
            fichiers::Kill(f);
        } catch (const Erreur &e) {
            qCInfo(lc) << "suppression" << f << e.description();
            ++restes;
        }
    };
    // `RmDir` takes only an empty folder. One that still holds something, such as a file not in
    // the album's list, stays and is counted in `restes`.
    const auto enlever = [&](const QString &d) {
        try {
            if (fichiers::existeDossier(d))
                fichiers::RmDir(d);
        } catch (const Erreur &e) {
            qCInfo(lc) << "dossier" << d << e.description();
            ++restes;
        }
    };
    // Only files named by the album's own list are deleted, rather than whatever the folders
    // contain.
    for (const Photo &ph : liste) {
        supprimer(copieC() + QStringLiteral("\\photos\\") + ph.repertoire + QLatin1Char('\\') +
                  ph.fichier + QStringLiteral(".jpg"));
        supprimer(copieC() + QStringLiteral("\\miniatur\\") + ph.repertoire + QLatin1Char('\\') +
                  ph.fichier + QStringLiteral(".bmp"));
    }
    QStringList liste2;
    try {
        liste2 = classeurs();
    } catch (const Erreur &) {
        // No binder list: only the two top folders are removed below.
    }
    // Folders go from the deepest up, after their files: binders, then `photos` and `miniatur`,
    // then the root.
    for (const QString &c : liste2) {
        enlever(copieC() + QStringLiteral("\\photos\\") + c);
        enlever(copieC() + QStringLiteral("\\miniatur\\") + c);
    }
    enlever(copieC() + QStringLiteral("\\photos"));
    enlever(copieC() + QStringLiteral("\\miniatur"));
    enlever(copieC());
    E_redim->setText(QStringLiteral("Les ") + QString::number(N) +
                     QStringLiteral(" photos du disque C: ont été supprimées"));
    etatCopie(false);
    if (PhotoMariage *v = visionneuse()) {
        // The viewer is moved to the CD before its disk option is disabled, so that it does not
        // stay on a source just removed.
        v->O_cdrom->setChecked(true);
        v->O_disque->setEnabled(false);
    }
    // Set outside the test above, so the choice of the CD is recorded even when the viewer is not
    // loaded.
    inivisu.sourcephotos = QStringLiteral("cdrom");
    albumcourant.photosc = false;
    boutons(true);
    pointeurNormal();
    if (restes > 0)
        MsgBox(QString::number(restes) + QStringLiteral(" fichier(s) ou dossier(s) de ") +
                   copieC() + QStringLiteral(" n'ont pas pu être supprimés."),
               vbExclamation, QStringLiteral("SUPPRESSION INCOMPLETE"));
}

} // namespace album::mariage
