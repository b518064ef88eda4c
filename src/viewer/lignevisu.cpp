/*
 * Turns a row of the search result into a LigneVisu and makes the displayed texts from it.
 * LecteurLignes resolves field names to positions once, with -1 for an absent field, and lire
 * reads rows through those positions. They hold only for a recordset whose fields stand in the
 * order given to the constructor. The text functions work on the filled row and do not go back to
 * the database.
 */
#include "viewer/lignevisu.h"

#include "platform/imagerie/imagerie.h"

namespace album::viewer {

namespace {

const QString X = QStringLiteral("X");

// An absent field and a null one both give an empty string, so lire needs no test of its own.
QString texteChamp(const dao::Recordset &rs, int i) {
    if (i < 0)
        return {};
    const QVariant v = rs.Fields(i);
    return v.isNull() ? QString() : v.toString();
}

bool boolChamp(const dao::Recordset &rs, int i) {
    return i >= 0 && rs.Fields(i).toBool();
}

QColor couleurChamp(const dao::Recordset &rs, int i) {
    if (i < 0)
        return {};
    // The null is caught before the conversion, which would turn it into 0 and lose the difference
    // between no colour and colour 0.
    const QVariant v = rs.Fields(i);
    return v.isNull() ? QColor() : imagerie::couleurVB(static_cast<quint32>(v.toLongLong()));
}

} // namespace

LecteurLignes::LecteurLignes(const QList<dao::Field> &champs, const EditionVisu &e)
    : champs_(champs) {
    compteur_ = index(QStringLiteral("compteur"));
    fichier_ = index(QStringLiteral("fichier"));
    repertoire_ = index(QStringLiteral("repertoire"));
    inconnu_ = index(QStringLiteral("inconnu"));
    pixels_ = index(QStringLiteral("pixels"));
    type_ = index(QStringLiteral("type"));
    color_ = index(QStringLiteral("color"));
    texte_ = index(QStringLiteral("texte"));
    // Left at -1 for an edition without audio, so lire reports false even if the database has the
    // field.
    audio_ = e.audio ? index(QStringLiteral("audio")) : -1;
    cdromid_ = index(QStringLiteral("cdromid"));
    intcdromid_ = index(QStringLiteral("intcdromid"));
    if (e.couleurstype) {
        couleurback_ = index(QStringLiteral("couleurback"));
        couleursel_ = index(QStringLiteral("couleursel"));
    }
    for (int i = 0; i < 4 && i < e.champscolonnes.size(); ++i)
        colonnes_[i] = index(e.champscolonnes[i]);
}

// The first column of that name: the join with `couleurs` gives `typephoto` twice.
int LecteurLignes::index(const QString &nom) const {
    for (int i = 0; i < champs_.size(); ++i)
        if (champs_[i].Name.compare(nom, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

LigneVisu LecteurLignes::lire(const dao::Recordset &rs) const {
    LigneVisu l;
    l.compteur = compteur_ < 0 ? 0 : rs.Fields(compteur_).toInt();
    l.fichier = texteChamp(rs, fichier_);
    l.repertoire = texteChamp(rs, repertoire_);
    l.inconnu = boolChamp(rs, inconnu_);
    for (int i = 0; i < 4; ++i)
        l.colonnes[i] = texteChamp(rs, colonnes_[i]);
    // Done after the loop, since it replaces the year just read.
    if (l.inconnu)
        l.colonnes[0] = QStringLiteral("inconnue");
    l.pixels = texteChamp(rs, pixels_);
    l.type = texteChamp(rs, type_);
    l.color = boolChamp(rs, color_);
    l.texte = boolChamp(rs, texte_);
    l.audio = boolChamp(rs, audio_);
    l.cdromid = cdromid_ < 0 ? 0 : centiemesVersion(rs.Fields(cdromid_).toDouble());
    // An absent field becomes a null value, so it takes the same fallback as an empty one: version
    // 107 gives disc 1.
    const QVariant disque = intcdromid_ < 0 ? QVariant() : rs.Fields(intcdromid_);
    // A row without its disc number (the column is made while the viewer runs) takes the
    // whole part of its version.
    l.intcdromid = disque.isNull() ? l.cdromid / 100 : disque.toInt();
    l.couleurback = couleurChamp(rs, couleurback_);
    l.couleursel = couleurChamp(rs, couleursel_);
    return l;
}

std::array<QString, 13> textesLigne(const LigneVisu &l, const EditionVisu &e) {
    std::array<QString, 13> t;
    t[0] = QString::number(l.compteur);
    for (int i = 0; i < 4; ++i)
        t[i + 1] = l.colonnes[i];
    t[5] = l.repertoire;
    t[6] = l.fichier;
    t[7] = l.pixels;
    t[8] = l.color ? X : QString();
    t[9] = l.texte ? X : QString();
    t[12] = e.audio && l.audio ? X : QString();
    return t;
}

QString infoAffich(const LigneVisu &l, const EditionVisu &e, const QString &prefixe) {
    QStringList parts;
    // A photo row without persons gives "[3/25] photo/1998/Paris/Noël/": an empty field keeps its
    // slash, so the places stay fixed.
    if (e.typeinfo)
        parts << l.type;
    // Tests the flag because lire has put the shorter "inconnue" in colonnes[0].
    parts << (l.inconnu ? QStringLiteral("année inconnue") : l.colonnes[0]);
    for (int i = 1; i < 4; ++i)
        parts << l.colonnes[i];
    return prefixe + parts.join(QLatin1Char('/'));
}

QString prefixeTitre(qint32 rang, qint32 nombre) {
    return QStringLiteral("[%1/%2] ").arg(rang).arg(nombre);
}

QString messageDisque(const LigneVisu &l, qint32 versiondisque) {
    return l.repertoire.toUpper() + QLatin1Char('\\') + l.fichier.toUpper() +
           QStringLiteral(":Cette photo est sur le disque ") + texteVersion(versiondisque);
}

QString imageChoix(const LigneVisu &l) {
    return l.repertoire + QLatin1Char('\\') + l.fichier + QStringLiteral(".jpg");
}

std::pair<int, int> dimensionsPixels(const QString &pixels) {
    const int x = pixels.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
    if (x < 0)
        return {0, 0};
    // Takes the leading digits of the trimmed part and stops at the first other character: "1600 x
    // 1200 px" gives 1600 and 1200. Without a leading digit, toInt on the empty string gives 0.
    const auto nombre = [](const QString &s) {
        QString chiffres;
        for (const QChar c : s.trimmed()) {
            if (!c.isDigit())
                break;
            chiffres += c;
        }
        return chiffres.toInt();
    };
    return {nombre(pixels.left(x)), nombre(pixels.mid(x + 1))};
}

} // namespace album::viewer
