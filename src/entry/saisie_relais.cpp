// The entry window's picture, thumbnail, check-grid and closing procedures: each hands the
// window's controls and the current album to its procedure of miniature.h, verif.h or
// fermeture.h, where the work is done and tested on its own. The notice panels and the return
// from the scanner belong to the window and stay here.
#include "entry/etatsaisie.h"
#include "entry/fermeture.h"
#include "entry/miniature.h"
#include "entry/saisie.h"
#include "entry/verif.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/formes.h"
#include "shared/liaisons.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace album::entry {

namespace {

QRect cadrePhoto(const Saisie &s) {
    return {s.cadrex, s.cadrey, s.cadrel, s.cadreh};
}

} // namespace

void Saisie::ajuster(int largeur, int hauteur) {
    const QRect place = ajustement({largeur, hauteur}, cadrePhoto(*this));
    if (!place.isEmpty())
        poser(L_photo[0], place.x(), place.y(), place.width(), place.height());
}

// The picture procedures place element 0 in pixels; the window keeps the place in twips as
// computed, so that what is read back through `twips` is the place and not a stale one.
void Saisie::retenirplace(bool enApercu) {
    ImageControl *image = L_photo[0];
    image->imgechelle(ImageControl::Pixels);
    const QSize taille(image->imglargeur(), image->imghauteur());
    image->imgechelle(ImageControl::Twips);
    const QRect place =
        enApercu ? apercu(taille, cadrePhoto(*this)) : ajustement(taille, cadrePhoto(*this));
    if (!place.isEmpty())
        poser(image, place.x(), place.y(), place.width(), place.height());
}

void Saisie::majphoto() {
    bdenreg(photo());
    // The photo's own file, as listed: another file listed under the same name is not it.
    const std::optional<QString> info = afficherphoto(
        L_photo[0],
        chemin(albumcourant.unitestock, QStringLiteral("photos"), classeur(), fichierphoto(), {}),
        cadrePhoto(*this), photoillisible != photo());
    if (info)
        retenirplace(false);
    // The information text's lines are joined by CR; the label shows them as lines.
    E_compression->setText(info ? QString(*info).replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                : QString());
}

void Saisie::infophoto() {
    if (!nomphotovalide(photo()))
        return;
    L_photo[1]->hide();
    if (!trouverligne(classeur(), photo())) {
        L_photo[1]->show();
        G_photo->hide();
    } else {
        affichgrille();
    }
    const QString unite = albumcourant.unitestock;
    const Apercu vu = afficherapercu(
        L_photo[0], chemin(unite, QStringLiteral("photos"), classeur(), fichierphoto(), {}),
        chemin(unite, QStringLiteral("miniatur"), classeur(), photo()), cadrePhoto(*this),
        nomentrable());
    if (vu == Apercu::PhotoIllisible)
        photoillisible = photo(); // told once: the click that ends the hold does not again
    else
        retenirplace(true);
    // Remembered even when no preview could be had, so that moving over the list does not ask
    // again for the same photo.
    fichaffich = photo();
}

void Saisie::enregminiat(const QString &classeur, const QString &photo) {
    entry::enregminiat(
        L_photo[0], chemin(albumcourant.unitestock, QStringLiteral("photos"), classeur, photo),
        chemin(albumcourant.unitestock, QStringLiteral("miniatur"), classeur, photo));
}

void Saisie::imagenreg() {
    auto *n = new ImageControl(this);
    nommer(n, QStringLiteral("L_photo(1)"));
    etiqueter(n, QStringLiteral("Cette photo n'est pas enregistrée"));
    poser(n, cadrex, topT(G_photo), cadrel, heightT(G_photo));
    n->hide();
    n->imgcree(Fenetre::pixels(cadrel), Fenetre::pixels(heightT(G_photo)), 24);
    n->imgremplit(imagerie::couleurQB(12));
    n->imgcouleurtexte(imagerie::couleurQB(15));
    n->imgzonetexte(0, 0, cadrel, heightT(G_photo));
    n->imgcouleurtrait(imagerie::couleurQB(12));
    n->imgcadre(0, 0, cadrel, heightT(G_photo));
    n->imgtexte(QStringLiteral("Cette photo n'est pas enregistrée\rdans la base de données"), 4);
    L_photo[1] = n;
}

void Saisie::imagecapture() {
    auto *c = new ImageControl(this);
    nommer(c, QStringLiteral("L_photo(2)"));
    etiqueter(c, QStringLiteral("AU RETOUR DE CAPTURE"));
    poser(c, cadrex, cadrey, cadrel, cadreh);
    c->hide();
    c->imgcree(Fenetre::pixels(cadrel), Fenetre::pixels(cadreh), 24);
    c->imgremplit(imagerie::couleurQB(15));
    c->imgcouleurtexte(imagerie::couleurQB(0));
    QFont police(QStringLiteral(" Arial"));
    c->setFont(police);
    c->imgzonetexte(0, 0, cadrel, cadreh);
    c->imgcouleurtrait(imagerie::couleurQB(15));
    c->imgcadre(0, 0, cadrel, cadreh);
    c->imgtexte(QStringLiteral("AU RETOUR DE CAPTURE:\r\r-Dans les répertoires de l'application:"
                               "\rCliquer sur la liste répertoire\rPour connaitre les répertoires"
                               "\rdes photos capturées\r\r-Hors des répertoires de l'application:"
                               "\rBouton OUVRIR"),
                0);
    L_photo[2] = c;
}

void Saisie::retourscanner() {
    if (!liaisons.acquisencours) {
        if (liaisons.persmodif)
            listeperson();
        return;
    }
    if (liaisons.classacquis.isEmpty() || liaisons.fichacquis.isEmpty())
        return;
    choisir(L_repertoire, {});
    if (liaisons.modeacquis == QLatin1String("capture"))
        liaisons.modeacquis.clear();
    else if (liaisons.modeacquis != QLatin1String("retouche"))
        liaisons.acquisencours = false;
    reprendreacquis();
}

void Saisie::reprendreacquis() {
    bdenreg(liaisons.fichacquis);
    choisir(L_repertoire, liaisons.classacquis);
    L_repertoire_Click();
    choisir(L_fichier, liaisons.fichacquis);
    L_fichier_Click();
    // The retouch window, once closed, has handed its photo back for good.
    if (liaisons.modeacquis == QLatin1String("retouche") &&
        !formes::chargee(QStringLiteral("SCANNER")))
        liaisons.modeacquis.clear();
}

void Saisie::grilleverif() {
    verifencours = true;
    try {
        entry::grilleverif(G_verif, D_photos.Database(), AlbumVerif::courant(), liaisons.ajoutclass,
                           {L_repertoire, L_fichier});
    } catch (...) {
        verifencours = false;
        throw;
    }
    choisir(L_repertoire, {});
    verifencours = false;
}

void Saisie::calculphoto() {
    entry::calculphoto(G_verif, AlbumVerif::courant());
}

void Saisie::B_finsaisie_Click() {
    if (!uniteprete()) {
        if (!quitterSansUnite())
            return;
    } else {
        bool verifie = false;
        try {
            surunite([&] {
                verifie = verifFermeture(G_verif, D_photos.Database(), AlbumVerif::courant());
            });
        } catch (const Erreur &e) {
            verifie = quitterSansVerification(e);
        }
        if (!verifie)
            return;
    }
    liaisons.initfait = false;
    if (Unload() && formes::chargee(QStringLiteral("DEPART")))
        formes::forme(QStringLiteral("DEPART"))->Show();
}

// The photos cannot be compared with a database that does not read (damaged, gone since the
// window opened): the user is told, and the window is left all the same, whatever the failure;
// the program goes on.
bool Saisie::quitterSansVerification(const Erreur &e) {
    pointeurNormal();
    MsgBox(QStringList{QStringLiteral("Les photos de l'album ") + albumcourant.nomalbum +
                           QStringLiteral(" ne peuvent pas être comparées à la base de données:"),
                       e.description() + QStringLiteral(" (%1).").arg(e.numero()),
                       QStringLiteral("La fenêtre est fermée sans cette vérification.")}
               .join(QLatin1Char('\r')),
           vbExclamation, QStringLiteral("ERREUR BASE DE DONNEES"));
    return true;
}

// Without its unit the album cannot be checked: the user may put the unit back and leave
// again, or leave without the check.
bool Saisie::quitterSansUnite() {
    pointeurNormal();
    const QString unite = albumcourant.unitestock;
    const bool copieC = configprog.sauvegarde == QLatin1String("oui") &&
                        unite.compare(QStringLiteral("C:"), Qt::CaseInsensitive) != 0;
    QString sansunite;
    if (etatsaisie.bdmodif)
        sansunite =
            copieC ? QStringLiteral("ni compacté ni copié sur C:") : QStringLiteral("pas compacté");
    else if (copieC)
        sansunite = QStringLiteral("pas copié sur C:");
    QStringList lignes{QStringLiteral("Disque non prêt: ") + unite,
                       QStringLiteral("Les photos de l'album ") + albumcourant.nomalbum +
                           QStringLiteral(" ne peuvent pas être comparées à la base de données.")};
    if (!sansunite.isEmpty())
        lignes << QStringLiteral("L'album ne sera ") + sansunite + QLatin1Char('.');
    lignes << QStringLiteral("Pour les comparer: mettre l'unité ") + unite +
                  QStringLiteral(" en place et répondre Non.")
           << QStringLiteral("Fermer la saisie sans les comparer ?");
    return MsgBox(lignes.join(QLatin1Char('\r')), vbYesNo + vbExclamation,
                  QStringLiteral("ERREUR DISQUE")) == vbYes;
}

void Saisie::Form_Unload(int &cancel) {
    (void)cancel;
    demandefermeture(&D_photos);
    // The window goes before the database is compacted: nothing of it holds the file open.
    Hide();
    apresfermeture(etatsaisie.bdmodif);
}

} // namespace album::entry
