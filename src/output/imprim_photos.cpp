// The slots of the page, their working files and thumbnails, the strip of displayed photos and
// the title line of the caption.

#include "output/imprim.h"

#include "output/sourcesphotos.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/fenphotos.h"
#include "shared/paramedition.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>

namespace album::output {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// What the editions' title lines differ by.
struct EditionTitre {
    QString partiel;     // partial-display marker of a caption
    QStringList marques; // comment markers removed from its end, longest first
    // Builds the body of the title from the photo's album record; it is called only when a record
    // was found.
    QString (*champs)(const EnregPhoto &e);
};

QString champsPhoto(const EnregPhoto &e) {
    const QChar b = QLatin1Char('/');
    return e.type + b + e.repertoire + QLatin1Char('\\') + e.fichier + b +
           QString::number(e.annee) + b + e.lieu + b + e.evenement + b + e.personnages;
}

QString champsCartes(const EnregPhoto &e) {
    const QChar b = QLatin1Char('/');
    // An unknown year is written in words, so the number held in annee is not shown for such a
    // card.
    const QString annee = e.inconnu ? QStringLiteral("année inconnue") : QString::number(e.annee);
    return e.repertoire + QLatin1Char('\\') + e.fichier + b + annee + b + e.pays + b + e.lieu + b +
           e.detail;
}

QString champsMariage(const EnregPhoto &e) {
    return e.repertoire + QLatin1Char('\\') + e.fichier;
}

// The three descriptions are built once and live until the program ends, so the returned reference
// stays valid. An edition that is neither of the two named cases gets the photo description.
const EditionTitre &editiontitre() {
    static const EditionTitre photo{
        QStringLiteral("  [partiel]"),
        {QStringLiteral("  (T)  (A)"), QStringLiteral("  (A)"), QStringLiteral("  (T)")},
        champsPhoto};
    static const EditionTitre cartes{
        QStringLiteral("  (partiel)"), {QStringLiteral("  (T)")}, champsCartes};
    static const EditionTitre mariage{
        QStringLiteral("  [partiel]"),
        {QStringLiteral("  (T)  (A)"), QStringLiteral("  (A)"), QStringLiteral("  (T)")},
        champsMariage};
    switch (paramedition().edition) {
    case Edition::CartesPostales:
        return cartes;
    case Edition::Mariage:
        return mariage;
    default:
        return photo;
    }
}

QColor couleurfenetre(int w) {
    static const QColor palette[NombreFenetres] = {QColor(0, 0, 255),   QColor(0, 255, 0),
                                                   QColor(0, 255, 255), QColor(255, 0, 0),
                                                   QColor(255, 0, 255), QColor(255, 255, 0)};
    // An index outside the table takes the first or last colour instead of reading past the array.
    return palette[std::clamp(w, 0, NombreFenetres - 1)];
}

// The picture reduced to a thumbnail (at most 140 pixels on its longer side).
Picture reduite(const Picture &p) {
    const QSize t = reductionminiature(QSize(p.largeur(), p.hauteur()));
    // A picture already small enough comes back as it is, without being resampled.
    if (t == QSize(p.largeur(), p.hauteur()))
        return p;
    return imagerie::taille(p, t.width(), t.height());
}

} // namespace

// Zeroing column 16 marks every slot as free, so a caller must also set nbimp to 0 to keep the
// count and the marks in agreement.
void Imprim::inittabimp() {
    for (auto &ligne : tabimp_)
        ligne.fill(0);
}

// Switches together the controls that need a photo on the page: on once a photo is placed or
// shown, off when the page is emptied or the current photo is taken off.
void Imprim::autcontrol(bool actif) {
    for (QWidget *c :
         std::initializer_list<QWidget *>{E_margeH, E_margeV, A_margeH, A_margeV, B_imprim,
                                          B_centre, B_rotation, E_format, A_format, C_decoupe})
        c->setEnabled(actif);
}

// The strip of displayed photos and the cells of the slots' strip (opening, steps 8 and 9).
void Imprim::placerminiatures() {
    const SourcesPhotos &src = sources();
    const int nbfen = src.nombre ? src.nombre() : 0;
    for (int i = 0; i < NombreFenetres; ++i) {
        Vignette *v = L_affich[i];
        v->hide();
        v->imgmodeaff(1);
        v->imggamma(configprog.gamma);
        v->couleurtrace = couleurfenetre(i);
        v->cadre = true;
        // The count is tested first, so ouverte is not asked about a window number beyond it.
        if (i >= nbfen || !src.ouverte(i))
            continue;
        const QString titre = src.titre(i);
        Picture p;
        try {
            if (titre.startsWith(QLatin1String("CD"))) {
                // Another disc's photo: its placeholder picture, unreduced.
                v->imgcharge(fichiers::joindre(albumcourant.repapp.isEmpty() ? repapp()
                                                                             : albumcourant.repapp,
                                               titre + QStringLiteral(".jpg")));
                p = v->picture();
            } else {
                p = reduite(src.image(i));
                v->setPicture(p);
            }
        } catch (const Erreur &e) {
            qCInfo(lc) << "placeholder not loaded, no thumbnail" << titre << e.description();
            continue; // a placeholder gone: the window shows no thumbnail
        }
        // An empty picture has no height, and the ratio computed next would divide by zero.
        if (p.vide())
            continue;
        // Two columns filled row by row, in twips: window 3 has its cell at column 1, row 1, so
        // its left is cellminiat and its top cellminiat + 210.
        const QRectF cell =
            placeminiature(double(p.largeur()) / p.hauteur(), cellminiat,
                           QPointF((i % 2) * cellminiat, (i / 2) * cellminiat + 210));
        v->setGeometry(qRound(cell.x() / 15), qRound(cell.y() / 15),
                       std::max(1, qRound(cell.width() / 15)),
                       std::max(1, qRound(cell.height() / 15)));
        v->show();
    }
    for (int s = 0; s < NombreSlots; ++s) {
        L_miniat[s]->hide();
        L_miniat[s]->imgmodeaff(1);
        L_miniat[s]->imggamma(configprog.gamma);
        // Index 0 holds the top and index 1 the left, in twips. Slot 5 gets the top 2 x cellminiat
        // + 210 and the left cellminiat.
        posminiat[s][0] = (s / 2) * cellminiat + 210;
        posminiat[s][1] = (s % 2) * cellminiat;
    }
}

void Imprim::L_affich_Click(int index) {
    // With depuisimp false, ajoutphoto reads the index as a photo window and takes the picture
    // from there.
    depuisimp = false;
    ajoutphoto(index);
}

void Imprim::L_miniat_Click(int index) {
    // With depuisimp true, the index is a slot already on the page, and ajoutphoto places a second
    // copy of its photo.
    depuisimp = true;
    ajoutphoto(index);
}

// Saves the current slot's picture to its working file (format: a lossless 24-bit bitmap).
void Imprim::sauverslot(int s) {
    // The control must still hold its picture, so this comes before the picture is cleared and
    // another slot becomes current.
    L_photo[s]->imgsauve(fichiers::hoteEcriture(fichierslot(s)), imagerie::FormatBmp, 24, 0);
}

void Imprim::ajoutphoto(int index) {
    // A crop under way belongs to the current photo; it is ended while photocour still points to
    // that photo.
    if (modedecoupe)
        arretdecoupe();
    const SourcesPhotos &src = sources();
    // A photo window closed since the opening gives nothing.
    if (!depuisimp && (!src.ouverte || !src.ouverte(index))) {
        autcontrol(nbimp > 0);
        return;
    }
    if (nbimp == NombreSlots) {
        autcontrol(true);
        return;
    }
    // The new slot's file first: a failure leaves the page as it was.
    int s = 0;
    // The first free slot is taken, not slot nbimp: with slots 0 and 2 occupied, nbimp is 2 but
    // the new photo goes to slot 1, and prints in that rank.
    while (s < NombreSlots && tabimp(s, 16) != 0)
        ++s;
    try {
        if (depuisimp) {
            // The file is copied rather than the control's picture, since a slot that is not
            // current has no picture loaded. Crops and rotations are written to the file at once,
            // so the copy includes them.
            fichiers::FileCopy(fichierslot(index), fichierslot(s));
        } else {
            const Picture p = src.image(index);
            // An empty picture is turned into an error so that it leaves by the same path as a
            // failed write, before the page is touched.
            if (p.vide())
                throw Erreur(TypeErreur::Image, src.titre(index));
            imagerie::sauve(p, fichiers::hoteEcriture(fichierslot(s)), imagerie::FormatBmp, 24, 0);
        }
        // The outgoing photo is saved while its control still holds it. Being in the try, a
        // failure returns with nbimp, photocour and tabimp unchanged.
        if (nbimp > 0) {
            sauverslot(photocour);
        }
    } catch (const Erreur &e) {
        signalerimage(QStringLiteral("placée sur la page"), e);
        return;
    }
    if (nbimp > 0) {
        // The undo of a crop concerns the current photo alone, so it is withdrawn when another one
        // takes its place.
        if (decoupefaite) {
            decoupefaite = false;
            B_annuldecoupe->setEnabled(false);
        }
        // Must run before photocour changes and before initialisation resets the bars: it stores
        // their values in the row of the photo that is leaving.
        chargimp();
        L_photo[photocour]->setPicture(Picture());
    }
    nbimp += 1;
    // Set before chargephoto, which loads the file into the control of photocour.
    photocour = s;
    tabimp(s, 16) = 1;
    try {
        chargephoto(s);
    } catch (const Erreur &e) {
        signalerimage(QStringLiteral("chargée"), e);
    }
    initialisation();
    chargeminiat();
    QColor couleur;
    if (depuisimp) {
        // Column 15 keeps the photo window a slot came from, which bartitre needs for the title. A
        // copy inherits the window and the colour of its model, not the number of the slot it was
        // copied from.
        tabimp(s, 15) = tabimp(index, 15);
        couleur = L_miniat[index]->couleurtrace;
    } else {
        tabimp(s, 15) = index;
        couleur = couleurfenetre(index);
    }
    L_miniat[s]->couleurtrace = couleur;
    L_miniat[s]->cadre = true;
    // The colour as the system's RGB() writes it: red + 256 x green + 65536 x blue.
    tabimp(s, 21) = couleur.red() + 256 * couleur.green() + 65536 * couleur.blue();
    L_miniat[s]->show();
    L_photo[s]->imgcouleurfond(couleur);
    L_photo[s]->show();
    L_photo[s]->raise();
    autcontrol(true);
}

// The argument chooses the file, but the control is the one of photocour, so callers make the slot
// current first. echelle then derives the ratio and size from the loaded picture.
void Imprim::chargephoto(int s) {
    L_photo[photocour]->imgcharge(fichierslot(s));
    echelle();
}

void Imprim::chargimp() {
    const int v = A_format->value();
    const int c = photocour;
    // The size bar measures the width when the width is the limiting side, otherwise the height;
    // the other side follows from rapport, which is width / height. With a ratio of 1.5, a bar at
    // 6000 as a width stores a height of 4000, and a bar at 4000 as a height stores a width of
    // 6000.
    if (largeurlimitee()) {
        tabimp(c, 20) = v;
        tabimp(c, 17) = arrondi(v / rapport);
    } else {
        tabimp(c, 17) = v;
        tabimp(c, 20) = arrondi(v * rapport);
    }
    tabimp(c, 18) = A_margeH->value();
    tabimp(c, 19) = A_margeV->value();
}

void Imprim::chargeminiat() {
    const int s = photocour;
    const Picture p = reduite(L_photo[s]->picture());
    L_miniat[s]->setPicture(p);
    // Leaves the ratio and the cell's geometry as they were, and avoids a division by a zero
    // height.
    if (p.vide())
        return;
    rapportminiat = double(p.largeur()) / p.hauteur();
    largminiat = p.largeur();
    hautminiat = p.hauteur();
    // The point is given as left, then top, hence index 1 before index 0.
    const QRectF cell =
        placeminiature(rapportminiat, cellminiat, QPointF(posminiat[s][1], posminiat[s][0]));
    L_miniat[s]->setGeometry(qRound(cell.x() / 15), qRound(cell.y() / 15),
                             std::max(1, qRound(cell.width() / 15)),
                             std::max(1, qRound(cell.height() / 15)));
}

// The order matters: status computes the resolution that initformat needs for its colours, and
// apercu comes last because it places the control from the values just given to the bars.
void Imprim::initialisation() {
    status();
    initmarge();
    initformat();
    apercu();
    reglagesactifs = true;
}

// --- Title line ----------------------------------------------------------------------------------

// The title of photo window `fenetre` (of slot `s` when `avecrang`): the caption's markers
// taken off, the file name looked up in the viewed album. A photo without a row (another
// disc's placeholder, a row deleted meanwhile) shows the name from the caption alone.
QString Imprim::titrephoto(int fenetre, bool avecrang, int s) {
    const EditionTitre &ed = editiontitre();
    const SourcesPhotos &src = sources();
    // Cleared first, so that a marker found for an earlier title is not appended to this one.
    partiel.clear();
    QString c = src.titre ? src.titre(fenetre) : QString();
    if (c.endsWith(ed.partiel)) {
        c.chop(ed.partiel.size());
        partiel = ed.partiel;
    }
    // One marker at most is removed, so the longest must be tried first: on "plage.jpg  (T)  (A)",
    // trying "  (A)" first would leave "  (T)" in the name.
    for (const QString &m : ed.marques)
        if (c.endsWith(m)) {
            c.chop(m.size());
            break;
        }
    // The name is what follows the first backslash: "vacances\plage.jpg" gives "plage.jpg". A
    // caption without a backslash is taken whole.
    const int barre = c.indexOf(QLatin1Char('\\'));
    const QString nom = barre >= 0 ? c.mid(barre + 1) : c;
    // Asking for a title also makes this photo's name the shared current file name, so the value
    // follows the mouse.
    fenphotos.fichcourant = nom;
    const std::optional<EnregPhoto> ligne = src.ligne ? src.ligne(nom) : std::nullopt;
    const QString corps = ligne ? ed.champs(*ligne) : nom;
    if (!avecrang)
        return corps + partiel;
    // Ranks shown to the user start at 1: slot 0 is titled [1].
    rangtitre = s + 1;
    return QStringLiteral("[") + QString::number(rangtitre) + QStringLiteral("] ") + corps +
           partiel;
}

void Imprim::bartitre(int s) {
    // Mouse moves call this repeatedly; while the index is unchanged, the album lookup and the
    // caption are spared.
    if (s == titrecour)
        return;
    // Column 15 turns the slot into the photo window whose caption supplies the title.
    setCaption(titrephoto(tabimp(s, 15), true, s));
    titrecour = s;
}

void Imprim::titreaffich(int i) {
    if (i == titrecour)
        return;
    // The index is already a photo window, and without a rank the third argument is not used.
    setCaption(titrephoto(i, false, i));
    titrecour = i;
}

void Imprim::L_affich_MouseMove(int index) {
    titreaffich(index);
}

void Imprim::L_miniat_MouseMove(int index) {
    bartitre(index);
}

} // namespace album::output
