/*
 * Turns photo files into thumbnails, fits pictures into the photo box and shows them in an image
 * control, with message boxes for what fails. The size calculations are pure functions kept apart
 * from the code that loads, saves and places. Both display routines release the old picture, load,
 * measure in pixels, compute a place in twips and then show the control. The control's scale is
 * shared state: it goes to pixels for measuring or saving and must be back to twips afterwards, on
 * failure too. Reading and writing fail by throwing; the display routines turn an Erreur into a
 * message and a result, while enregminiat lets it through.
 */
#include "entry/miniature.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/fenetre.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"

#include <QLoggingCategory>

namespace album::entry {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString CR = QStringLiteral("\r");
const QString Groupes = QStringLiteral("### ### ### ### ");

// The common way out when a photo cannot be read: hiding the control as well as releasing its
// picture leaves the box visibly empty.
void vider(ImageControl *image) {
    image->setPicture(Picture());
    image->hide();
}

void placer(ImageControl *image, const QRect &place) {
    Fenetre::placer(image, place.x(), place.y(), place.width(), place.height());
}

} // namespace

// For 1600x1200, the height becomes 160 * 1200 / 1600 = 120, giving 160x120. An empty or negative
// size comes back unchanged, so callers get no error for it.
QSize tailleMiniature(QSize source) {
    const int l = source.width(), h = source.height();
    if (l <= 0 || h <= 0 || (l <= CoteMiniature && h <= CoteMiniature))
        return source;
    int nl = CoteMiniature, nh = CoteMiniature;
    if (h < l)
        nh = vb::CInt(double(CoteMiniature) * h / l);
    else
        nl = vb::CInt(double(CoteMiniature) * l / h);
    // A very long picture can round to nothing: 1000x3 gives 160 * 3 / 1000 = 0.48, hence 0, which
    // is raised to 1.
    return {qMax(1, nl), qMax(1, nh)};
}

// The width goes through vb::Str, which keeps a blank for the sign, and the height through
// QString::number, which does not; hence the single leading space in the size line.
QString texteinfo(int largeur, int hauteur, bool gris, qint64 memoire, qint64 disque) {
    // 5760000 bytes in memory against 480000 on disk give a ratio of 12.
    const double rapport = disque > 0 ? double(memoire) / double(disque) : 0.0;
    const QStringList lignes{
        QStringLiteral("Format(pixels)"),
        vb::Str(largeur) + QLatin1Char('x') + QString::number(hauteur),
        gris ? QStringLiteral("Monochrome") : QStringLiteral("Couleur"),
        QStringLiteral("Mémoire(octets)"),
        vb::Format(double(memoire), Groupes),
        QStringLiteral("Disque(octets)"),
        vb::Format(double(disque), Groupes),
        QStringLiteral("Compression"),
        vb::Format(rapport, QStringLiteral("###.0 ")),
    };
    return lignes.join(CR);
}

// A 1600x1200 picture in a 3000x3000 box has ratio 1.33 against 1, so the width fills the box, the
// height is 3000 * 1200 / 1600 = 2250 and the top margin is 375.
QRect ajustement(QSize picture, const QRect &cadre) {
    const int l = picture.width(), h = picture.height();
    if (l <= 0 || h <= 0 || cadre.width() <= 0 || cadre.height() <= 0)
        return {};
    // Single precision as the system compares the two ratios.
    const float r = float(l) / float(h);
    const float rc = float(cadre.width()) / float(cadre.height());
    int largeur = cadre.width(), hauteur = cadre.height();
    // The product is taken in 64 bits because twips times pixels can exceed an int, and before the
    // division so that truncation happens once. Equal ratios take the other branch.
    if (rc < r)
        hauteur = int(qint64(largeur) * h / l);
    else
        largeur = int(qint64(hauteur) * l / h);
    return {cadre.x() + (cadre.width() - largeur) / 2, cadre.y() + (cadre.height() - hauteur) / 2,
            largeur, hauteur};
}

QRect apercu(QSize picture, const QRect &cadre) {
    const int l = picture.width(), h = picture.height();
    if (l <= 0 || h <= 0)
        return {};
    // Only the proportions of the picture count, so a 160x120 thumbnail and its 1600x1200 photo
    // both get 1995x1496 twips.
    const int largeur = h < l ? CoteApercu : int(qint64(CoteApercu) * l / h);
    const int hauteur = h < l ? int(qint64(CoteApercu) * h / l) : CoteApercu;
    return {cadre.x() + (cadre.width() - largeur) / 2, cadre.y() + (cadre.height() - hauteur) / 2,
            largeur, hauteur};
}

namespace {

// The photo reduced to its thumbnail's size. The size comes from the photo's own size (read
// from its header); the pixels from the decoder's reduced scale where it keeps enough of them,
// which is what makes a thumbnail cheap. A photo that cannot be read throws.
Picture reduite(const QString &photo) {
    const QString hote = fichiers::hote(photo);
    const QSize entete = imagerie::dimensions(hote); // upright, as charge() turns it
    imagerie::Chargement c = imagerie::charge(hote, QSize(CoteMiniature, CoteMiniature));
    const QSize lue(c.image.largeur(), c.image.hauteur());
    // Sizing from the header keeps the photo's exact proportions, which the decoder's reduced
    // scale may have rounded. The decoded size is used only when the header gives no valid one.
    const QSize cible = tailleMiniature(entete.isValid() ? entete : lue);
    if (cible != lue)
        c.image = imagerie::taille(c.image, cible.width(), cible.height());
    return c.image;
}

// Saves the control's picture as the thumbnail. A binder folder made by hand may lack its
// thumbnail folder: it is made. A thumbnail that still cannot be written throws, the scale
// being twips again.
void sauverminiature(ImageControl *image, const QString &miniature) {
    image->imgechelle(ImageControl::Pixels);
    try {
        const qsizetype fin = miniature.lastIndexOf(QLatin1Char('\\'));
        // For "photos\classe01\p1.jpg" the folder is "photos\classe01"; a bare file name has no
        // folder to make.
        if (fin > 0)
            fichiers::creerDossiers(miniature.left(fin));
        image->imgsauve(miniature, imagerie::FormatJpeg, image->imggris() != 0 ? 8 : 24,
                        FacteurMiniature);
    } catch (...) {
        // Without this, later code would find the control still in pixels. The catch takes every
        // exception type and passes it on unchanged.
        image->imgechelle(ImageControl::Twips);
        throw;
    }
    image->imgechelle(ImageControl::Twips);
}

} // namespace

void enregminiat(ImageControl *image, const QString &photo, const QString &miniature) {
    // If the photo cannot be read, the exception comes before setPicture, so the control keeps its
    // previous picture. If saving fails, it already holds the reduced one.
    image->setPicture(reduite(photo));
    sauverminiature(image, miniature);
}

void messagephotoabsente(const QString &photo, const Erreur *e) {
    // Without an Erreur there is nothing to tell the two cases apart, so the general message is
    // used.
    if (e && imagerie::estTropGrande(e->detail())) {
        const qint64 millions = imagerie::limitePixels() / 1000000;
        MsgBox(QStringLiteral("La photo ") + photo + CR +
                   QStringLiteral("est trop grande pour être affichée :") + CR +
                   QStringLiteral("elle dépasse %1 millions de pixels.").arg(millions),
               vbExclamation, QStringLiteral("PHOTO TROP GRANDE"));
        return;
    }
    MsgBox(QStringLiteral("La photo ") + photo + CR + QStringLiteral("est absente ou illisible."),
           vbExclamation, QStringLiteral("PHOTO ABSENTE"));
}

void messagephotoincomplete(const QString &photo) {
    MsgBox(QStringLiteral("La photo ") + photo + CR +
               QStringLiteral("est incomplète : une partie de l'image manque") + CR +
               QStringLiteral("(fichier tronqué ou abîmé)."),
           vbExclamation, QStringLiteral("PHOTO INCOMPLETE"));
}

void messageminiature(const QString &photo, const QString &miniature, const Erreur &e) {
    MsgBox(QStringLiteral("La miniature de la photo ") + photo + CR +
               QStringLiteral("n'a pas pu être enregistrée sous ") + miniature + CR +
               e.description(),
           vbExclamation, QStringLiteral("MINIATURE"));
}

std::optional<QString> afficherphoto(ImageControl *image, const QString &photo, const QRect &cadre,
                                     bool signaler) {
    image->setPicture(Picture());
    try {
        image->imgcharge(photo);
    } catch (const Erreur &e) {
        qCInfo(lc) << "photo non affichée" << photo << e.description();
        vider(image);
        if (signaler)
            messagephotoabsente(photo, &e);
        return std::nullopt;
    }
    // An incomplete photo is not a failure: after the warning the normal path continues and the
    // information text is still returned.
    if (signaler && image->imgincomplete())
        messagephotoincomplete(photo);
    // The measures feed both the information text and ajustement, which expect pixels, so they are
    // read before the scale returns to twips.
    image->imgechelle(ImageControl::Pixels);
    const int largeur = image->imglargeur(), hauteur = image->imghauteur();
    const QString info = texteinfo(largeur, hauteur, image->imggris() != 0, image->imgtaillemem(),
                                   image->imgtaillefich());
    image->imgechelle(ImageControl::Twips);
    placer(image, ajustement({largeur, hauteur}, cadre));
    image->imgrepeint();
    image->show();
    return info;
}

Apercu afficherapercu(ImageControl *image, const QString &photo, const QString &miniature,
                      const QRect &cadre, bool garder) {
    image->setPicture(Picture());
    Apercu resultat = Apercu::Montre;
    try {
        image->imgcharge(miniature);
    } catch (const Erreur &) {
        // Made once from the photo; a failure ends here rather than looping, and the message
        // names what failed: the photo itself, or only its thumbnail.
        try {
            image->setPicture(reduite(photo));
        } catch (const Erreur &e) {
            qCInfo(lc) << "photo illisible" << photo << e.description();
            vider(image);
            messagephotoabsente(photo, &e);
            return Apercu::PhotoIllisible;
        }
        try {
            // When the thumbnail is not to be kept, nothing is written and the result stays
            // Montre.
            if (garder)
                sauverminiature(image, miniature);
        } catch (const Erreur &e) {
            qCInfo(lc) << "miniature impossible" << miniature << e.description();
            messageminiature(photo, miniature, e);
            // The control was filled before the save was tried, so the placing below works the
            // same as after a success.
            resultat = Apercu::MiniatureImpossible; // the reduced picture is still shown
        }
    }
    image->imgechelle(ImageControl::Pixels);
    const QSize taille(image->imglargeur(), image->imghauteur());
    image->imgechelle(ImageControl::Twips);
    placer(image, apercu(taille, cadre));
    image->show();
    return resultat;
}

} // namespace album::entry
