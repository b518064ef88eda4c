/*
 * Turns the search criteria into a parameterised SQL condition and a caption, and refines results
 * by exact name. requetephoto passes one Requete through the helpers, each adding its terms,
 * values and caption text together, so the order of the values must follow that of the question
 * marks. A LIKE search for a short name also finds longer names containing it; nomsContenus lists
 * such names and garderPhoto then tests whole elements.
 */
#include "viewer/requete.h"

#include "platform/base/vb.h"

namespace album::viewer {

namespace {

QString minuscules(const QString &s) {
    return vb::Trim(s).toLower();
}

void personnes(const Criteres &c, Requete &r) {
    if (c.personnes.isEmpty())
        return;
    // The list is alphabetical: the blank entry, when chosen, is the first selected.
    if (c.personnes.first().startsWith(QLatin1String("  "))) {
        // The blank entry overrides the rest: the early return ignores further names.
        r.blanc = true;
        r.personneschoisies = AucunPersonnage;
        r.criteres += QLatin1Char('/') + AucunPersonnage;
        r.condition += QStringLiteral(" AND [personnages] = ?");
        r.valeurs << AucunPersonnage;
        return;
    }
    const QStringList pris = c.personnes.mid(0, PersonnesMax);
    r.personneschoisies = pris.join(QLatin1Char(','));
    r.criteres += QLatin1Char('/') + r.personneschoisies;
    // One AND term for each name, so a photo must show all of them.
    for (const QString &nom : pris) {
        r.condition += QStringLiteral(" AND [personnages] LIKE ?");
        r.valeurs << motifContient(nom);
    }
}

void groupe(const GroupeChoisi &g, Requete &r) {
    if (g.valeurs.isEmpty())
        return;
    r.criteres += QLatin1Char('/') + g.valeurs.join(QLatin1Char(','));
    QStringList termes;
    for (const QString &v : g.valeurs) {
        // The field name goes into the SQL text itself, so champ must be a fixed column name and
        // not user input.
        termes << QStringLiteral("[%1] = ?").arg(g.champ);
        r.valeurs << v;
    }
    // The parentheses are needed because AND binds tighter than OR.
    r.condition +=
        QStringLiteral(" AND (") + termes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void types(const Criteres &c, Requete &r) {
    bool premier = true;
    for (const TypeChoisi &t : c.types) {
        if (t.coche) {
            r.criteres += (premier ? QLatin1Char('/') : QLatin1Char(',')) + t.mot;
            premier = false;
        } else {
            // Only unticked types add a term; with every box ticked the type is not restricted.
            r.condition += QStringLiteral(" AND [type] <> ?");
            r.valeurs << t.valeur;
        }
    }
}

} // namespace

Requete requetephoto(const Criteres &c) {
    Requete r;
    r.condition = QStringLiteral("WHERE [annee] BETWEEN ? AND ?");
    r.valeurs << static_cast<int>(vb::Val(c.texteannee))
              << static_cast<int>(vb::Val(c.texteanneesup));
    r.criteres = c.texteannee == c.texteanneesup
                     ? c.texteannee
                     : c.texteannee + QStringLiteral(" -") + c.texteanneesup;
    personnes(c, r);
    for (const GroupeChoisi &g : c.groupes)
        groupe(g, r);
    types(c, r);
    if (c.cedisque) {
        r.condition += c.sansintcdromid ? QStringLiteral(" AND CAST([cdromid] AS INTEGER) = ?")
                                        : QStringLiteral(" AND [intcdromid] = ?");
        r.valeurs << c.numdisque;
    }
    return r;
}

// The name a_b becomes %a\_b%, and an empty name gives %%, which matches any text.
QString motifContient(const QString &nom) {
    QString m;
    m.reserve(nom.size() + 4);
    for (const QChar ch : nom) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            m += QLatin1Char('\\');
        m += ch;
    }
    return QLatin1Char('%') + m + QLatin1Char('%');
}

QString textequery(const QString &select, const Requete &r, const QString &tri) {
    return select + r.condition + QStringLiteral(" ORDER BY ") + tri;
}

// Counts of 0 and 1 take the singular.
QString legende(const QString &criteres, qint32 nombre, const QString &singulier,
                const QString &pluriel) {
    return criteres + QLatin1Char(':') + vb::Str(nombre) + (nombre <= 1 ? singulier : pluriel);
}

// The chosen names are compared as given, so they must already be trimmed and in lower case, as
// nomsContenus returns them. An empty list keeps the photo.
bool garderPhoto(const QString &personnages, const QStringList &nomschoisis) {
    QStringList elements;
    for (const QString &e : personnages.split(QLatin1Char(',')))
        elements << minuscules(e);
    for (const QString &nom : nomschoisis)
        if (!elements.contains(nom))
            return false;
    return true;
}

QStringList nomsContenus(const QStringList &personnages) {
    QStringList noms;
    for (const QString &p : personnages)
        noms << minuscules(p);
    QStringList contenus;
    for (const QString &nom : noms) {
        if (nom.isEmpty())
            continue;
        for (const QString &autre : noms) {
            // From Jean, Jean-Paul and Luc only jean is returned; equal names do not count as
            // containing each other.
            if (autre != nom && autre.contains(nom)) {
                contenus << nom;
                break;
            }
        }
    }
    return contenus;
}

} // namespace album::viewer
