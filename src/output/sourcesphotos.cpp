/*
 * Builds the default set of callbacks through which the printing window reads the viewer, and
 * holds the set in use in one shared object. A call to any callback queries the live windows or
 * the database at that moment, so nothing is cached between calls. A closed window, a missing row
 * or a failed read gives an empty value and not an exception. Callers go through sources(), and
 * sourcesVisionneuse() overwrites whatever set was put there.
 */
#include "output/sourcesphotos.h"

#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "shared/albumcourant.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"

#include <algorithm>

#include <QLoggingCategory>

namespace album::output {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

QString texte(const dao::Recordset &rs, const char *champ) {
    // An unreadable field costs only its own value: the rest of the row is still returned by
    // lignevisionneuse.
    try {
        return rs.Fields(QString::fromLatin1(champ)).toString();
    } catch (const Erreur &e) {
        qCInfo(lc) << "field not read, taken as empty" << QString::fromLatin1(champ)
                   << e.description();
        return {}; // a field this edition's table lacks
    }
}

std::optional<EnregPhoto> lignevisionneuse(const QString &fichier) {
    // Without a current album there is no database to open, so the answer is the same as for a
    // photo that is not found.
    if (albumcourant.chembd.isEmpty())
        return std::nullopt;
    try {
        dao::Database db(albumcourant.chembd);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        rs.FindFirst({{QStringLiteral("fichier"), fichier}});
        if (rs.NoMatch())
            return std::nullopt;
        EnregPhoto e;
        e.type = texte(rs, "type");
        e.repertoire = texte(rs, "repertoire");
        e.fichier = texte(rs, "fichier");
        e.annee = texte(rs, "annee").toInt();
        e.lieu = texte(rs, "lieu");
        e.evenement = texte(rs, "evenement");
        e.personnages = texte(rs, "personnages");
        e.pays = texte(rs, "pays");
        e.detail = texte(rs, "detail");
        const QString inconnu = texte(rs, "inconnu");
        // The flag is read as text: "1", "true" or "TRUE" set it, while a missing field arrives as
        // an empty string and leaves it false.
        e.inconnu = inconnu == QLatin1String("1") ||
                    inconnu.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return e;
    } catch (const Erreur &e) {
        qCWarning(lc) << "photo row not read" << fichier << e.description();
        return std::nullopt;
    }
}

SourcesPhotos visionneuse() {
    SourcesPhotos v;
    // The count is held within the window slots: -1 gives 0, and a value above NombrePhotos gives
    // NombrePhotos.
    v.nombre = [] { return std::clamp(fenphotos.nbfen, 0, formes::NombrePhotos); };
    v.ouverte = [](int i) { return formes::photoChargee(i); };
    v.titre = [](int i) {
        return formes::photoChargee(i) ? formes::photo(i)->Caption() : QString();
    };
    v.image = [](int i) {
        if (!formes::photoChargee(i))
            return Picture();
        const auto *c = formes::photo(i)->findChild<ImageControl *>(QStringLiteral("L_photo"));
        return c ? c->picture() : Picture();
    };
    v.ligne = lignevisionneuse;
    v.montrerControles = [] {
        if (albumcourant.visuactive)
            formes::forme(QStringLiteral("CONTROLES"))->Show();
    };
    return v;
}

} // namespace

SourcesPhotos &sources() {
    static SourcesPhotos s = visionneuse();
    return s;
}

void sourcesVisionneuse() {
    // Assigns into the same static object, so references already obtained from sources() see the
    // restored callbacks.
    sources() = visionneuse();
}

} // namespace album::output
