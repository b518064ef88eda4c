// The retouch road (mode "retouche"): an album photo chosen in the photo list is loaded as the
// working picture, corrected, and written back over itself with its thumbnail, its size
// fields and its copies on C:; "ANNULER" writes the base picture back instead.
#include "scanner/scanner.h"

#include "entry/miniature.h"
#include "platform/base/erreurs.h"
#include "platform/base/evenements.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/liaisons.h"
#include "shared/zoneimage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace album::scanner {

Q_DECLARE_LOGGING_CATEGORY(lc)

namespace {

constexpr int FacteurMiniature = 38;

} // namespace

void Scanner::nouvelleimage() {
    baseavantdecoupe_.reset();
    {
        const QSignalBlocker b(C_decoupe);
        C_decoupe->setChecked(false);
    }
    B_annuldecoupe->setEnabled(false);
    L_photo->imgelastique(false);
    if (F_redeye)
        fermeryeux();
    zoneimage.yeuxrouges = false;
}

// The release on a name in mode "retouche": the photo read first, so that one that cannot be
// read leaves the picture and the buttons as they were.
bool Scanner::chargerretouche() {
    const QString nom = texte(L_fichret);
    const QString classeur = texte(L_repertoire);
    const QString fichier = dossierclasseur(QStringLiteral("photos"), classeur) +
                            QLatin1Char('\\') + nom + QStringLiteral(".jpg");
    Picture image;
    qint64 longueur = 0;
    try {
        image = imagerie::charge(fichiers::hote(fichier)).image;
        longueur = fichiers::FileLen(fichier);
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("La photo ") + fichier + QStringLiteral(" ne peut pas être lue:\r") +
                   e.description(),
               vbExclamation, QStringLiteral("PHOTO ILLISIBLE"));
        return false;
    }
    T_fichier->setText(nom);
    nomretouche = nom;
    classeurretouche = classeur;
    L_photo->imgcurseur(1);
    L_photo->imgzonecadre(false);
    B_enregret->setEnabled(false);
    B_annulenregret->setEnabled(false);
    B_enrsous->setEnabled(false);
    autorcorrect(true);
    DoEvents();
    L_initial->setPicture(L_photo->picture());
    nouvelleimage();
    A_resize->setEnabled(true);
    E_resize->setEnabled(true);
    photoprete = false;
    configprog.compression = 2;
    pointeurSablier();
    DoEvents();
    L_photo->hide();
    initcorrect();

    L_photo->setPicture(image);
    tailleref = longueur;
    autorcorrect(true);
    DoEvents();
    L_initial->setPicture(L_photo->picture());
    inittaille();
    initredim();
    taillephoto();
    const QString sauv = fichiertravail(FichierSauv);
    L_sauvtot->imgsauve(sauv, imagerie::FormatJpeg, L_photo->imggris() ? 8 : 24,
                        configprog.compression);
    L_sauvtot->imgcharge(sauv);
    initialzoom();
    initialangle();
    photoprete = true;
    B_enregret->setEnabled(true);
    L_photo->show();
    pointeurNormal();
    return true;
}

// --- Writing back ------------------------------------------------------------------------------

// The photo loaded is the one written back, whatever name was pressed since: a press that
// ended elsewhere must not send this picture over another photo.
bool Scanner::enregistrement() {
    const QString nom = nomretouche, classeur = classeurretouche;
    const QString photo = dossierclasseur(QStringLiteral("photos"), classeur) + QLatin1Char('\\') +
                          nom + QStringLiteral(".jpg");
    const QString miniature = dossierclasseur(QStringLiteral("miniatur"), classeur) +
                              QLatin1Char('\\') + nom + extensionminiature();
    viscompsize();
    // The photo is replaced whole (a temporary file renamed over it) or not at all; then
    // nothing else is touched.
    try {
        if (fichiers::existeFichier(photo))
            fichiers::SetAttr(photo, fichiers::vbNormal);
        fichiers::ecrireOctets(photo, fichiers::lireOctets(fichiertravail(FichierComp)));
    } catch (const Erreur &e) {
        pointeurNormal();
        MsgBox(
            QStringLiteral("La photo n'a pas pu être enregistrée.\rFichier: ") + photo +
                QLatin1Char('\r') + e.description() +
                QStringLiteral("\rLa photo, sa miniature et la base de données sont inchangées."),
            vbExclamation, QStringLiteral("ERREUR ENREGISTREMENT"));
        return false;
    }
    L_photo->hide();
    QStringList manques;
    // The thumbnail from the picture as written (the working picture is left whole).
    try {
        if (fichiers::existeFichier(miniature))
            fichiers::SetAttr(miniature, fichiers::vbNormal);
        const QString dossier = miniature.left(miniature.lastIndexOf(QLatin1Char('\\')));
        if (!fichiers::existeDossier(dossier))
            fichiers::creerDossiers(dossier);
        ecrireminiature(L_photo->picture(), miniature);
    } catch (const Erreur &e) {
        manques << QStringLiteral("la miniature ") + miniature + QStringLiteral(" (") +
                       e.description() + QLatin1Char(')');
    }
    L_photo->show();
    try {
        ecriretaille(false);
    } catch (const Erreur &e) {
        manques << QStringLiteral("la taille en mémoire dans la base de données (") +
                       e.description() + QLatin1Char(')');
    }
    // An album on C: is its own copy.
    if (configprog.sauvegarde == QLatin1String("oui") &&
        albumcourant.unitestock.compare(QLatin1String("C:"), Qt::CaseInsensitive) != 0) {
        const struct {
            QString dossier, source;
        } copies[] = {{QStringLiteral("photos"), photo}, {QStringLiteral("miniatur"), miniature}};
        for (const auto &c : copies) {
            const QString dossier = QStringLiteral("C:\\") + albumcourant.nomalbum +
                                    QLatin1Char('\\') + c.dossier + QLatin1Char('\\') + classeur;
            const QString cible = dossier + c.source.mid(c.source.lastIndexOf(QLatin1Char('\\')));
            try {
                if (fichiers::existeFichier(cible))
                    fichiers::SetAttr(cible, fichiers::vbNormal);
                if (!fichiers::existeDossier(dossier))
                    fichiers::creerDossiers(dossier);
                fichiers::FileCopy(c.source, cible);
            } catch (const Erreur &e) {
                manques << QStringLiteral("la copie ") + cible + QStringLiteral(" (") +
                               e.description() + QLatin1Char(')');
            }
        }
    }
    if (!manques.isEmpty()) {
        pointeurNormal();
        MsgBox(QStringLiteral("La photo ") + nom +
                   QStringLiteral(" a été enregistrée, mais n'ont pas pu être écrits:\r- ") +
                   manques.join(QStringLiteral("\r- ")),
               vbExclamation, QStringLiteral("ENREGISTREMENT INCOMPLET"));
    }
    return true;
}

QString Scanner::extensionminiature() const {
    return QStringLiteral(".jpg");
}

// The album's thumbnail: larger side 160 pixels, JPEG at factor 38, one component for grey.
void Scanner::ecrireminiature(const Picture &p, const QString &chemin) {
    const QSize t = entry::tailleMiniature(QSize(p.largeur(), p.hauteur()));
    fichiers::ecrireOctets(chemin,
                           imagerie::encodeJpeg(t == QSize(p.largeur(), p.hauteur())
                                                    ? p
                                                    : imagerie::taille(p, t.width(), t.height()),
                                                FacteurMiniature, p.gris()));
}

// The sizes of the working picture in its row of `photos` (the name bound, never spliced):
// `memoire` always, `pixels` too for `modifret`. False when the photo has no row.
bool Scanner::ecriretaille(bool avecpixels) {
    const Picture &p = L_photo->picture();
    const qint64 memoire = p.taillePixels();
    D_photo.RecordSource = QStringLiteral("photos");
    D_photo.Refresh();
    dao::Recordset &rs = D_photo.Recordset();
    rs.FindFirst({{QStringLiteral("fichier"), nomretouche}});
    if (rs.NoMatch())
        return false;
    rs.Edit();
    if (avecpixels)
        rs.setValue(QStringLiteral("pixels"),
                    QString::number(p.largeur()) + QLatin1Char('x') + QString::number(p.hauteur()));
    rs.setValue(champmemoire(), memoire);
    rs.Update();
    return true;
}

QString Scanner::champmemoire() const {
    return QStringLiteral("memoire");
}

void Scanner::modifret() {
    if (ecriretaille(true))
        return;
    pointeurNormal();
    MsgBox(QStringLiteral("Enregistrer cette photo dans l'écran de Saisie"), vbExclamation,
           QStringLiteral("PHOTO NON ENREGISTREE DANS LA BASE DE DONNEES"));
}

void Scanner::B_enregret_Click() {
    pointeurSablier();
    if (!enregistrement())
        return;
    taillephoto();
    modifret();
    B_enregret->setEnabled(false);
    B_annulenregret->setEnabled(true);
    // The photo written is the one the photo-entry window shows on return.
    liaisons.fichacquis = nomretouche;
    liaisons.classacquis = classeurretouche;
    liaisons.acquisencours = true;
    pointeurNormal();
}

void Scanner::B_annulenregret_Click() {
    pointeurSablier();
    L_photo->setPicture(L_sauvtot->picture());
    taillephoto();
    L_photo->show();
    if (!enregistrement())
        return;
    modifret();
    // The slider values go back without rebuilding: the picture shown is the one written.
    photoprete = false;
    initredim();
    initcorrect();
    photoprete = true;
    B_enregret->setEnabled(true);
    B_annulenregret->setEnabled(false);
    pointeurNormal();
}

} // namespace album::scanner
