/*
 * Captions the viewer frame with the fields of the card shown in a photo window. `infomosaic`
 * turns the window's image path into a file name, reads that name's row and joins its fields into
 * the caption. `enregistrerVisionneuse` must run before the form `AFFICHAG` is created for this
 * window to be used.
 */
#include "editions/postcard/visu_cartes.h"

#include "viewer/affich.h"

#include "platform/base/erreurs.h"
#include "platform/dao/dao.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"

#include <QLoggingCategory>

namespace album::cartes {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)
}

QString nomDepuisImage(const QString &chemin) {
    QString n = chemin;
    // With too few backslashes `indexOf` gives -1, so `mid(0)` leaves the string unchanged.
    for (int i = 0; i < 4; ++i)
        n = n.mid(n.indexOf(QLatin1Char('\\')) + 1);
    // `left` with a negative count would return the whole string, so a name under four characters
    // is made empty instead.
    return n.left(std::max<qsizetype>(0, n.size() - 4));
}

InfoCarte lireInfoCarte(dao::Database &db, const QString &nom) {
    InfoCarte i;
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT [annee], [inconnu], [pays], [lieu], [detail] FROM [photos] "
                       "WHERE [fichier] = ? ORDER BY _rowid_"),
        {nom});
    if (rs.Eof())
        return i;
    i.trouvee = true;
    i.annee = rs.Fields(0).toString();
    i.inconnu = rs.Fields(1).toBool();
    i.pays = rs.Fields(2).toString();
    i.lieu = rs.Fields(3).toString();
    i.detail = rs.Fields(4).toString();
    return i;
}

QString legendeCarte(const QString &prefixe, const InfoCarte &i) {
    const QString annee = i.inconnu ? QStringLiteral("année inconnue") : i.annee;
    return prefixe + annee + QLatin1Char('/') + i.pays + QLatin1Char('/') + i.lieu +
           QLatin1Char('/') + i.detail;
}

AffichagCarte::AffichagCarte(QWidget *parent) : viewer::Affichag(parent) {}

// A name no row has gives the prefix and empty fields, never the card found before.
void AffichagCarte::infomosaic() {
    fenphotos.taillecapt = rangfen;
    viewer::Affich *a = viewer::frame();
    if (!a)
        return;
    InfoCarte i;
    try {
        // A rank outside the open windows, like a failed read, leaves `i` empty, and the caption
        // becomes the prefix and "///".
        if (rangfen >= 0 && rangfen < int(fenphotos.imagefen.size()))
            i = lireInfoCarte(a->D_photos.Database(), nomDepuisImage(fenphotos.imagefen[rangfen]));
    } catch (const Erreur &e) {
        qCWarning(lc) << "légende de la carte illisible" << e.description();
    }
    a->setCaption(legendeCarte(fenphotos.prefixetitre, i));
}

void AffichagCarte::Form_Load() {
    viewer::Affichag::Form_Load();
    if (rangfen != 0)
        infomosaic();
}

void enregistrerVisionneuse() {
    formes::enregistrer(QStringLiteral("AFFICHAG"), [] { return new AffichagCarte; });
}

} // namespace album::cartes
