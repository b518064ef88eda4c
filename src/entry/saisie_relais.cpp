// First versions of the entry window's picture, thumbnail, check-grid and closing procedures,
// enough for recording photos: the photo shown and fitted into the photo box with its
// information text, the preview and thumbnail, the notices, the return from the scanner, the
// counts of the check grid and a plain closing. Their full versions (the repair question and
// repair of the check, the closing check and compaction) replace the definitions of this file.
#include "entry/etatsaisie.h"
#include "entry/saisie.h"
#include "platform/fichiers.h"
#include "platform/vb.h"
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

// Longer side of a preview, twips (133 pixels).
constexpr int CotePreview = 1995;
// Longer side of a thumbnail, pixels, and its compression factor.
constexpr int CoteMiniature = 160;
constexpr int FacteurMiniature = 38;

QString dossierPhotos() {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
           QStringLiteral("\\photos");
}

} // namespace

void Saisie::ajuster(int largeur, int hauteur) {
    if (largeur <= 0 || hauteur <= 0 || cadrel <= 0 || cadreh <= 0)
        return;
    const float r = static_cast<float>(largeur) / static_cast<float>(hauteur);
    const float rc = static_cast<float>(cadrel) / static_cast<float>(cadreh);
    int l = cadrel, h = cadreh;
    if (rc < r)
        h = static_cast<int>(static_cast<qint64>(cadrel) * hauteur / largeur);
    else
        l = static_cast<int>(static_cast<qint64>(cadreh) * largeur / hauteur);
    poser(L_photo[0], cadrex + (cadrel - l) / 2, cadrey + (cadreh - h) / 2, l, h);
}

void Saisie::majphoto() {
    bdenreg(photo());
    ImageControl *image = L_photo[0];
    image->setPicture(Picture());
    try {
        image->imgcharge(chemin(albumcourant.unitestock, QStringLiteral("photos"), classeur(),
                                photo()));
    } catch (const Erreur &) {
        image->hide(); // a missing or unreadable photo leaves the box empty
        E_compression->clear();
        return;
    }
    ajuster(image->imglargeur(), image->imghauteur());
    image->imgrepeint();
    image->show();
    image->imgechelle(ImageControl::Pixels);
    const qint64 memoire = image->imgtaillemem();
    const qint64 disque = image->imgtaillefich();
    const QString r = QStringLiteral("\r");
    const QString groupe = QStringLiteral("### ### ### ### ");
    // The information text's lines are joined by CR; the label shows them as lines.
    QString info =
        QStringLiteral("Format(pixels)") + r + vb::Str(image->imglargeur()) + QLatin1Char('x') +
        vb::Trim(vb::Str(image->imghauteur())) + r +
        (image->imggris() == 0 ? QStringLiteral("Couleur") : QStringLiteral("Monochrome")) + r +
        QStringLiteral("Mémoire(octets)") + r + vb::Format(double(memoire), groupe) + r +
        QStringLiteral("Disque(octets)") + r + vb::Format(double(disque), groupe) + r +
        QStringLiteral("Compression") + r +
        vb::Format(disque > 0 ? double(memoire) / double(disque) : 0.0, QStringLiteral("###.0 "));
    E_compression->setText(info.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    image->imgechelle(ImageControl::Twips);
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
    ImageControl *image = L_photo[0];
    image->setPicture(Picture());
    const QString miniature = chemin(albumcourant.unitestock, QStringLiteral("miniatur"),
                                     classeur(), photo());
    try {
        try {
            image->imgcharge(miniature);
        } catch (const Erreur &) {
            enregminiat(classeur(), photo());
            image->imgcharge(miniature);
        }
    } catch (const Erreur &) {
        image->hide(); // no photo to reduce, or no thumbnail can be written: tried once
        return;
    }
    const int l = image->imglargeur(), h = image->imghauteur();
    if (l <= 0 || h <= 0)
        return;
    const int pl = h < l ? CotePreview : CotePreview * l / h;
    const int ph = h < l ? CotePreview * h / l : CotePreview;
    poser(image, cadrex + (cadrel - pl) / 2, cadrey + (cadreh - ph) / 2, pl, ph);
    image->show();
    fichaffich = photo();
}

void Saisie::enregminiat(const QString &classeur, const QString &photo) {
    ImageControl *image = L_photo[0];
    image->imgcharge(chemin(albumcourant.unitestock, QStringLiteral("photos"), classeur, photo));
    image->imgechelle(ImageControl::Pixels);
    const int l = image->imglargeur(), h = image->imghauteur();
    if (l > CoteMiniature || h > CoteMiniature) {
        int nl = CoteMiniature, nh = CoteMiniature;
        if (h < l)
            nh = vb::CInt(double(CoteMiniature) * h / l);
        else
            nl = vb::CInt(double(CoteMiniature) * l / h);
        image->imgtaille(qMax(1, nl), qMax(1, nh));
    }
    try {
        image->imgsauve(chemin(albumcourant.unitestock, QStringLiteral("miniatur"), classeur, photo),
                        10, image->imggris() != 0 ? 8 : 24, FacteurMiniature);
    } catch (...) {
        image->imgechelle(ImageControl::Twips);
        throw;
    }
    image->imgechelle(ImageControl::Twips);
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
    bdenreg(liaisons.fichacquis);
    choisir(L_repertoire, liaisons.classacquis);
    L_repertoire_Click();
    choisir(L_fichier, liaisons.fichacquis);
    L_fichier_Click();
}

// Counts the photo files of every binder and the rows of this disc, and colours the rows.
// Files that are not photos are left where they are and not counted.
void Saisie::grilleverif() {
    verifencours = true;
    G_verif->hide();
    L_repertoire->setEnabled(false);
    L_fichier->setEnabled(false);
    etatsaisie.nbjpg = 0;
    int total = 0;
    const QStringList classeurs = fichiers::listeDossiers(dossierPhotos());
    G_verif->setRows(classeurs.size() + 2);
    for (int i = 0; i < classeurs.size(); ++i) {
        const int r = i + 2;
        const QString nom = classeurs[i].right(8).toLower();
        const int n = photosclasseur(fichiers::joindre(dossierPhotos(), classeurs[i])).size();
        etatsaisie.nbjpg += n;
        G_verif->setTextMatrix(r, 0, nom);
        G_verif->setTextMatrix(r, 1, QString::number(n));
        dao::Recordset rs = D_photos.Database().OpenRecordset(
            QStringLiteral("SELECT * FROM photos WHERE [repertoire]=?"), {nom});
        int lignes = 0;
        if (rs.RecordCount() > 0)
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                lignes += basealbum::deCeDisque(rs.Fields(QStringLiteral("cdromid")), albumcourant.numversion) ? 1 : 0;
        G_verif->setTextMatrix(r, 2, QString::number(lignes));
        total += lignes;
        colorerligne(G_verif, r);
    }
    G_verif->setTextMatrix(1, 0, {});
    G_verif->setTextMatrix(1, 1, QString::number(etatsaisie.nbjpg));
    G_verif->setTextMatrix(1, 2, QString::number(total));
    colorerligne(G_verif, 1);
    G_verif->show();
    L_repertoire->setEnabled(true);
    L_fichier->setEnabled(true);
    choisir(L_repertoire, {});
    verifencours = false;
}

void Saisie::calculphoto() {
    G_verif->hide();
    etatsaisie.nbjpg = 0;
    const QStringList classeurs = fichiers::listeDossiers(dossierPhotos());
    for (int i = 0; i < classeurs.size(); ++i) {
        const int r = i + 2;
        const QString dossier = fichiers::joindre(dossierPhotos(), classeurs[i]);
        const int n = photosclasseur(dossier).size();
        etatsaisie.nbjpg += n;
        if (fichiers::listeFichiers(dossier).isEmpty() || r >= G_verif->Rows())
            continue;
        G_verif->setTextMatrix(1, 1, QString::number(etatsaisie.nbjpg));
        G_verif->setTextMatrix(r, 1, QString::number(n));
        colorerligne(G_verif, r);
    }
    G_verif->show();
}

void Saisie::B_finsaisie_Click() {
    calculphoto();
    liaisons.initfait = false;
    Unload();
    formes::forme(QStringLiteral("DEPART"))->Show();
}

} // namespace album::entry
