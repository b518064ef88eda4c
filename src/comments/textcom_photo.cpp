// The chosen photo in the comment-creation window: the information of its row, its thumbnail
// while the button is held, the photo itself once released.
#include "comments/fichcom.h"
#include "comments/textcom.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"

#include <QLabel>
#include <QLoggingCategory>

namespace album::comments {

namespace {

// Turns the chosen photo's key, photochoisie, into label texts and picture paths. bdphoto reads
// the row from photos, fills the labels and then hands over to the audio grid or the text loader;
// infophoto runs it before asking for the thumbnail, while affichphoto only asks for the full
// picture. The two placement functions work out centred rectangles from pixel sizes, keeping the
// proportions.
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr double LargeurBoite = 6375;
constexpr double HauteurBoite = 4335;
constexpr double HautPhoto = 3810;
constexpr double CoteMiniature = 1995;
constexpr double HautMiniature = 3735;
constexpr double HauteurZoneMiniature = 4170;

// `<unit>\<album>\<folder>\<binder>\<photo><ext>`.
QString cheminalbum(const QString &dossier, const QString &b, const QString &p,
                    const QString &ext) {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum + QLatin1Char('\\') +
           dossier + QLatin1Char('\\') + b + QLatin1Char('\\') + p + ext;
}

} // namespace

// Fits the picture to the box's full width or full height, whichever it meets first. A 4000 x 3000
// photo has ratio 1.33, below the box's 1.47, so h = 4335, l = 5780 and the left edge is 297.5. A
// zero or negative size gives an empty rectangle, which also avoids dividing by zero.
QRectF placephoto(int largeur, int hauteur) {
    if (largeur <= 0 || hauteur <= 0)
        return {};
    double l, h;
    if (double(largeur) / hauteur >= LargeurBoite / HauteurBoite) {
        l = LargeurBoite;
        h = LargeurBoite * hauteur / largeur;
    } else {
        h = HauteurBoite;
        l = HauteurBoite * largeur / hauteur;
    }
    return {(LargeurBoite - l) / 2, HautPhoto + (HauteurBoite - h) / 2, l, h};
}

// The longer side becomes 1995 and the other follows: 200 x 100 gives 1995 x 997.5, placed at left
// 2190, top 5321.25. Small pictures are enlarged too.
QRectF placeminiature(int largeur, int hauteur) {
    if (largeur <= 0 || hauteur <= 0)
        return {};
    double l, h;
    if (hauteur < largeur) {
        l = CoteMiniature;
        h = CoteMiniature * hauteur / largeur;
    } else {
        h = CoteMiniature;
        l = CoteMiniature * largeur / hauteur;
    }
    return {(LargeurBoite - l) / 2, HautMiniature + (HauteurZoneMiniature - h) / 2, l, h};
}

QString tailleoctets(qint64 octets) {
    return vb::Format(double(octets), QStringLiteral("### ### ### ### ")) +
           QStringLiteral(" octets");
}

void Textcom::bdphoto(bool relireTexte) {
    for (QLabel *v : valeurs_)
        v->clear();
    dao::Recordset rs;
    try {
        // If this throws, rs keeps its default state and the code below still runs.
        rs = D_person.Database().OpenRecordset(
            QStringLiteral("SELECT * FROM photos WHERE [fichier] = ?"), {photochoisie});
    } catch (const Erreur &e) {
        qCWarning(lc) << "ligne de la photo non lue" << photochoisie << e.description();
    }
    if (rs.RecordCount() == 0) {
        // A photo deleted meanwhile: nothing to show of it.
        E_couleur->setText(QStringLiteral("Couleur:"));
        E_comtexte->setText(QStringLiteral("Texte:"));
        if (E_comaudio)
            E_comaudio->setText(QStringLiteral("Audio:"));
    } else {
        rs.MoveFirst();
        for (auto i = valeurs_.constBegin(); i != valeurs_.constEnd(); ++i)
            i.value()->setText(texteChamp(rs, i.key()));
        E_couleur->setText(drapeau(rs, QStringLiteral("color")) ? QStringLiteral("Couleur:Oui")
                                                                : QStringLiteral("Couleur:Non"));
        if (drapeau(rs, QStringLiteral("texte"))) {
            const QString f =
                fichiercom(Genre::Texte, classeur(), photochoisie, QStringLiteral(".rtf"));
            QString taille = QStringLiteral("fichier absent");
            // The size is optional: when FileLen throws, the initial caption stands and the rest
            // of the row is still shown.
            try {
                taille = tailleoctets(fichiers::FileLen(f));
            } catch (const Erreur &) {
                // The caption says "fichier absent".
            }
            E_comtexte->setText(QStringLiteral("Texte:Oui\r\n") + taille);
        } else {
            E_comtexte->setText(QStringLiteral("Texte:Non"));
        }
        infocommentaire(rs);
    }
    // Audio mode wins over relireTexte. Without relireTexte the editor is left alone, since
    // texte() clears the box before loading. With etatbase, affichtexte sets the status from the
    // row's flag first, then calls texte() itself.
    if (modeaudio)
        grillerepertoireaudio();
    else if (!relireTexte)
        return;
    else if (profiltextcom().etatbase)
        affichtexte(rs);
    else
        texte();
}

// The photo edition's audio comment: identified (the flag follows the files), then its caption.
void Textcom::infocommentaire(const dao::Recordset &) {
    if (!E_comaudio)
        return;
    identaudio();
    etataudio();
}

// bdphoto comes before the empty test so that the previous photo's values are cleared even when
// none is chosen.
void Textcom::infophoto() {
    bdphoto();
    if (photochoisie.isEmpty())
        return;
    montrerminiature(L_photo,
                     cheminalbum(QStringLiteral("miniatur"), classeur(), photochoisie,
                                 paramedition().extminiature),
                     placeminiature);
}

void Textcom::affichphoto() {
    montrerphoto(L_photo, cheminalbum(QStringLiteral("photos"), classeur(), photochoisie,
                                      QStringLiteral(".jpg")));
}

} // namespace album::comments
