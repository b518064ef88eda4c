// The save frame: the binder list and the full-binder warning, the photo list of a binder with
// its thumbnail preview, saving a new photo with its thumbnail, and creating a binder.
#include "scanner/scanner.h"

#include "entry/miniature.h"
#include "entry/saisie.h"
#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "scanner/editionscan.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace album::scanner {

Q_DECLARE_LOGGING_CATEGORY(lc)

namespace {

// Files a binder may hold before the warning: the ISO 9660 advice for a disc's folders.
constexpr int ClasseurPlein = 200;
constexpr int HauteurLigne = 195; // twips, one row of the photo list
constexpr int BoiteApercu = 1320; // twips, the thumbnail preview's square
constexpr int FacteurMiniature = 38;

// Why a name cannot be one file or folder name of the album (empty when it can): separators,
// ":", "..", control characters and the characters the file layer refuses, a leading dot (the
// file would be hidden from every list) and blanks at either end (the entry window could not
// record it under the name the list shows).
QString raisonnom(const QString &nom) {
    if (nom.startsWith(QLatin1Char('.')) || nom.contains(QLatin1String("..")))
        return QStringLiteral("(point au début ou \"..\")");
    if (nom != nom.trimmed())
        return QStringLiteral("(blanc au début ou à la fin)");
    for (const QChar c : nom) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("(caractère de contrôle)");
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            return QStringLiteral("(séparateur ou caractère \\ / : * ? \" < > |)");
    }
    return {};
}

} // namespace

// --- Binders -------------------------------------------------------------------------------------

void Scanner::listerepertoire() {
    const QSignalBlocker b(L_repertoire);
    L_repertoire->clear();
    QStringList dossiers;
    try {
        dossiers = fichiers::listeDossiers(dossierphotos());
    } catch (const Erreur &e) {
        // The database opened, so the unit is there; a photos folder that cannot be listed
        // leaves the list empty and says why in the log.
        qCWarning(lc) << "classeurs illisibles" << e.numero() << e.detail();
    }
    for (const QString &d : dossiers)
        L_repertoire->addItem(d.right(8).toLower());
}

void Scanner::L_repertoire_Click() {
    setHeightT(A_fich, twips(L_fichret).height());
    listefichret();
    // Only a new photo is warned of a full binder.
    if (liaisons.modeacquis == QLatin1String("retouche"))
        return;
    classeurplein();
}

int Scanner::classeurplein() {
    const int n = static_cast<int>(
        fichiers::listeFichiers(dossierclasseur(QStringLiteral("photos"), texte(L_repertoire)),
                                QStringLiteral("*.*"))
            .size());
    if (n < ClasseurPlein)
        return 0;
    const QString r = QStringLiteral("\r");
    const QString question =
        QStringLiteral("Ce classeur comporte déjà ") + vb::Str(n) + QStringLiteral(" photos.") + r +
        QStringLiteral("La norme ISO 9660 recommande un maximum de 200 photos par classeur.") + r +
        QStringLiteral("Vous pouvez:") + r +
        QStringLiteral("-Continuer,en dérogeant à la norme ISO 9660(risque d'allongement des "
                       "temps d'accès au CD/DVD).") +
        r + QStringLiteral("-Continuer,en changeant de classeur.") + r +
        QStringLiteral("-Créer un nouveau classeur de 8 caractères.") + r +
        QStringLiteral("Continuer ?");
    if (MsgBox(question, vbYesNo + vbQuestion, QStringLiteral("CLASSEUR PLEIN")) == vbYes)
        return vbYes;
    poser(F_ajourep, twips(L_repertoire).width(), 0, twips(F_ajourep).width(),
          twips(F_ajourep).height());
    F_ajourep->show();
    F_ajourep->raise();
    // The photo list's scroll bar goes with it: alone it would stand over the frame.
    L_fichret->hide();
    A_fich->hide();
    B_okajout->setEnabled(true);
    return vbNo;
}

// --- Photo list ------------------------------------------------------------------------------

void Scanner::listefichret() {
    const QString classeur = texte(L_repertoire);
    L_fichret->clear();
    const QSignalBlocker b(A_fich);
    A_fich->setPageStep(std::max(1, lignesret));
    if (classeur.isEmpty()) {
        A_fich->setMaximum(0);
        return;
    }
    // Only the binder's JPEG files are listed; a file of another kind is left where it is
    // (the user's), not deleted.
    const QStringList photos =
        entry::Saisie::photosclasseur(dossierclasseur(QStringLiteral("photos"), classeur));
    const int n = static_cast<int>(photos.size());
    A_fich->setMaximum(std::max(0, n - 1));
    if (n == 0)
        return;
    const int premier = A_fich->value();
    const int dernier = std::min(premier + lignesret, n - 1);
    for (int i = premier; i <= dernier; ++i) {
        auto *e = new QListWidgetItem(entry::Saisie::nomliste(photos[i]), L_fichret);
        e->setSizeHint(QSize(0, Fenetre::pixels(HauteurLigne)));
    }
}

void Scanner::A_fich_Change() {
    listefichret();
}

void Scanner::L_fichret_MouseMove(int y) {
    const int ligne = y / HauteurLigne;
    if (ligne >= L_fichret->count() || y < 0) {
        L_miniat->setPicture(Picture());
        L_miniat->hide();
        nomapercu.clear();
        L_fichret->clearSelection();
        L_fichret->setCurrentItem(nullptr);
        return;
    }
    {
        const QSignalBlocker b(L_fichret);
        L_fichret->setCurrentRow(ligne);
        L_fichret->item(ligne)->setSelected(true);
    }
    const QString nom = L_fichret->item(ligne)->text();
    if (nom == nomapercu)
        return;
    // inforet: the thumbnail of the name under the pointer, centred under the save frame.
    L_miniat->hide();
    try {
        L_miniat->imgcharge(dossierclasseur(QStringLiteral("miniatur"), texte(L_repertoire)) +
                            QLatin1Char('\\') + nom + extensionminiature());
    } catch (const Erreur &e) {
        qCInfo(lc) << "thumbnail not previewed" << nom << e.description();
        // A photo without a thumbnail has nothing to preview.
        L_miniat->setPicture(Picture());
        nomapercu = nom;
        return;
    }
    const int l = L_miniat->picture().largeur(), h = L_miniat->picture().hauteur();
    int lt = BoiteApercu, ht = BoiteApercu;
    if (h > l)
        lt = l * BoiteApercu / h;
    else
        ht = h * BoiteApercu / l;
    const int bas = twips(F_enreg).y() + twips(F_enreg).height();
    poser(L_miniat, (BoiteApercu - lt) / 2, bas + (twips(E_gamma).y() - bas - ht) / 2, lt, ht);
    L_miniat->imggamma(configprog.gamma);
    nomapercu = nom;
    L_miniat->show();
}

void Scanner::L_fichret_MouseDown() {
    liaisons.fichacquis = texte(L_fichret);
    liaisons.classacquis = texte(L_repertoire);
    B_okenreg->setEnabled(false);
}

void Scanner::L_fichret_MouseUp() {
    if (liaisons.modeacquis == QLatin1String("retouche")) {
        // Released below the last name: nothing is loaded.
        if (!texte(L_fichret).isEmpty())
            chargerretouche();
        return;
    }
    T_fichier->setText(texte(L_fichret));
    photoprete = false;
    B_okenreg->setEnabled(true);
    L_photo->show();
    pointeurNormal();
}

// The photo list's pointer: the move selects the row under it and previews its thumbnail, the
// press takes the row reached, the release copies its name.
bool Scanner::eventFilter(QObject *objet, QEvent *evenement) {
    const bool noms = objet == L_fichouvrir->viewport();
    if (objet != L_fichret->viewport() && !noms)
        return Fenetre::eventFilter(objet, evenement);
    const QEvent::Type t = evenement->type();
    if (t != QEvent::MouseMove && t != QEvent::MouseButtonPress &&
        t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
        return false;
    const auto *souris = static_cast<QMouseEvent *>(evenement);
    const int y = Fenetre::twips(qRound(souris->position().y()));
    if (noms) {
        // The file names: the move previews the name under the pointer, the release chooses.
        const int x = Fenetre::twips(qRound(souris->position().x()));
        fin::executer([&] {
            signaler([&] {
                if (t == QEvent::MouseButtonRelease)
                    L_fichouvrir_MouseUp();
                else
                    L_fichouvrir_MouseMove(x, y);
            });
        });
        return true;
    }
    fin::executer([&] {
        signaler([&] {
            if (t == QEvent::MouseMove) {
                L_fichret_MouseMove(y);
            } else if (t == QEvent::MouseButtonRelease) {
                L_fichret_MouseUp();
            } else {
                L_fichret_MouseMove(y);
                L_fichret_MouseDown();
            }
        });
    });
    return true;
}

// --- ENREG SOUS, OK ------------------------------------------------------------------------------

void Scanner::B_enrsous_Click() {
    autorreg(true, true, true, true);
    B_enrsous->setEnabled(false);
    B_okenreg->setEnabled(true);
}

bool Scanner::nomphotovalide(const QString &nom) {
    const QString raison = raisonnom(nom);
    if (raison.isEmpty())
        return true;
    Beep();
    MsgBox(QStringLiteral("La photo ") + nom + QStringLiteral(" porte un nom incorrect\r") +
               raison + QStringLiteral("\rChoisir un autre nom."),
           vbExclamation, QStringLiteral("NOM DE PHOTO INCORRECT"));
    return false;
}

void Scanner::B_okenreg_Click() {
    const QString nom = T_fichier->text();
    if (nom.isEmpty()) {
        Beep();
        MsgBox(QStringLiteral("Nom de photo absent"), vbExclamation,
               QStringLiteral("NOM DE PHOTO"));
        return;
    }
    if (nom.size() > 8) {
        Beep();
        MsgBox(QStringLiteral("Le nom de photo ne doit pas excéder 8 caractères"), vbExclamation,
               editionscan().titrenomlong);
        return;
    }
    if (!nomphotovalide(nom))
        return;
    const QString classeur = texte(L_repertoire);
    if (classeur.isEmpty()) {
        // Without a binder there is no folder to write into.
        Beep();
        MsgBox(QStringLiteral("Indiquer un classeur"), vbExclamation,
               QStringLiteral("CLASSEUR ABSENT"));
        return;
    }
    if (liaisons.modeacquis == QLatin1String("ouvrir"))
        liaisons.acquisencours = true;
    try {
        unicfichier();
    } catch (const Erreur &e) {
        // The album's unit is gone: this is a save that failed, not an image fault.
        echecenreg(dossierphotos(), e);
        return;
    }
    if (nomexiste)
        return;
    cheminphoto = albumcourant.unitestock.toLower() + QLatin1Char('\\') +
                  albumcourant.nomalbum.toLower() + QStringLiteral("\\photos\\") + classeur +
                  QLatin1Char('\\') + nom + QStringLiteral(".jpg");
    cheminminiat = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
                   QStringLiteral("\\miniatur\\") + classeur + QLatin1Char('\\') + nom +
                   QStringLiteral(".jpg");
    L_repertoire->hide();
    L_fichret->hide();
    A_fich->hide();
    B_okenreg->setEnabled(false);
    L_photo->imgactualise();
    viscompsize();
    if (!ecrirephoto()) {
        L_repertoire->show();
        L_fichret->show();
        A_fich->show();
        B_okenreg->setEnabled(true);
        return;
    }
    // Handed back as the photo-entry window lists names (lower case), so that it finds and
    // selects it; the file keeps the name as typed.
    liaisons.fichacquis = nom.toLower();
    liaisons.classacquis = classeur;
    L_photo->hide();
    Unload();
    formes::forme(QStringLiteral("SAISIE"))->Show();
}

// The photo is "tailcomp.jpg" as just written at the current factor; the thumbnail is made
// from the working picture. Each file is written beside its place and renamed there, so that
// a failure leaves no part of a file; a photo whose thumbnail failed is taken away again.
bool Scanner::ecrirephoto() {
    QString fichier = cheminphoto;
    try {
        const QByteArray photo = fichiers::lireOctets(fichiertravail(FichierComp));
        const Picture &p = L_photo->picture();
        const QSize t = entry::tailleMiniature(QSize(p.largeur(), p.hauteur()));
        const QByteArray miniature = imagerie::encodeJpeg(
            imagerie::taille(p, t.width(), t.height()), FacteurMiniature, p.gris());
        fichiers::ecrireOctets(cheminphoto, photo);
        fichier = cheminminiat;
        try {
            const QString dossier = cheminminiat.left(cheminminiat.lastIndexOf(QLatin1Char('\\')));
            if (!fichiers::existeDossier(dossier))
                fichiers::creerDossiers(dossier);
            fichiers::ecrireOctets(cheminminiat, miniature);
        } catch (const Erreur &) {
            killfich(cheminphoto);
            throw;
        }
    } catch (const Erreur &e) {
        echecenreg(fichier, e);
        return false;
    }
    return true;
}

void Scanner::echecenreg(const QString &fichier, const Erreur &e) {
    pointeurNormal();
    MsgBox(QStringLiteral("La photo n'a pas pu être enregistrée.\rFichier: ") + fichier +
               QStringLiteral("\r") + e.description() +
               QStringLiteral("\rAucun fichier n'a été écrit."),
           vbExclamation, QStringLiteral("ERREUR ENREGISTREMENT"));
}

void Scanner::unicfichier() {
    pointeurSablier();
    nomexiste = false;
    const QString cherche = T_fichier->text().toLower();
    QString classeur;
    try {
        classeur = entry::Saisie::photoenregistree(dossierphotos(), cherche);
    } catch (const Erreur &) {
        pointeurNormal();
        throw;
    }
    pointeurNormal();
    if (classeur.isEmpty())
        return;
    MsgBox(QStringLiteral("La photo ") + T_fichier->text() +
               QStringLiteral(" est déjà enregistrée:\r") + classeur + QLatin1Char('\\') + cherche +
               QStringLiteral("\rChoisir un autre nom."),
           vbExclamation, QStringLiteral("NOM DE PHOTO INCORRECT"));
    nomexiste = true;
}

void Scanner::creatminiat() {
    const Picture &p = L_photo->picture();
    const QSize t = entry::tailleMiniature(QSize(p.largeur(), p.hauteur()));
    if (t != QSize(p.largeur(), p.hauteur()))
        L_photo->imgtaille(t.width(), t.height());
    L_photo->imgsauve(cheminminiat, imagerie::FormatJpeg, L_photo->imggris() ? 8 : 24,
                      FacteurMiniature);
}

// --- New binder ----------------------------------------------------------------------------------

void Scanner::creerclasseur(const QString &classeur) {
    QStringList racines = {albumcourant.unitestock};
    if (configprog.sauvegarde == QLatin1String("oui"))
        racines << QStringLiteral("C:");
    for (const QString &racine : racines)
        for (const QString &dossier : paramedition().repclasseur) {
            const QString chemin = racine + QLatin1Char('\\') + albumcourant.nomalbum +
                                   QLatin1Char('\\') + dossier + QLatin1Char('\\') + classeur;
            // A folder left from an earlier binder of that name is used as it is.
            if (!fichiers::existeDossier(chemin))
                fichiers::creerDossiers(chemin);
        }
}

void Scanner::B_okajout_Click() {
    const QString classeur = T_ajout->text();
    if (classeur.size() != 8 || classeur == QLatin1String("xxxxxxxx")) {
        MsgBox(QStringLiteral("Un nom de classeur doit comporter exactement 8 caractères et ne "
                              "pas être xxxxxxxx"),
               vbExclamation, QStringLiteral("ERREUR DANS LE NOM"));
    } else if (const QString raison = raisonnom(classeur); !raison.isEmpty()) {
        MsgBox(QStringLiteral("Le nom ") + classeur +
                   QStringLiteral(" ne peut pas être un nom de classeur\r") + raison,
               vbExclamation, QStringLiteral("ERREUR DANS LE NOM"));
    } else if (fichiers::existeDossier(dossierclasseur(QStringLiteral("photos"), classeur))) {
        MsgBox(QStringLiteral("Ce classeur existe déjà"), vbExclamation,
               QStringLiteral("ERREUR DANS LE NOM"));
    } else {
        try {
            creerclasseur(classeur);
            listerepertoire();
            choisir(L_repertoire, classeur.toLower());
            L_repertoire_Click();
            L_fichret->show();
            A_fich->show();
            F_ajourep->hide();
            liaisons.ajoutclass = true;
        } catch (const Erreur &e) {
            MsgBox(QStringLiteral("Le classeur ") + classeur +
                       QStringLiteral(" n'a pas pu être créé:\r") + e.description(),
                   vbExclamation, QStringLiteral("AJOUT CLASSEUR"));
        }
    }
    T_ajout->setText(QStringLiteral("xxxxxxxx"));
}

void Scanner::B_quitajout_Click() {
    F_ajourep->hide();
    L_fichret->show();
    A_fich->show();
}

} // namespace album::scanner
