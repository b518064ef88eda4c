// The input checks of the register: the four boxes of a new person and the one cell being
// edited. Sizes are read from the table definition at every check, never kept.
#include "persons/person.h"

#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"

#include <QLineEdit>
#include <QListWidget>
#include <limits>

namespace album::persons {

namespace {

// Message lines are separated by a lone carriage return.
const QString CR = QStringLiteral("\r");
const QString Outil = QStringLiteral("Utiliser MODIFIER CHAMPS BASE DE DONNEES");
const QString DateQuatre = QStringLiteral("Une date doit comporter 4 chiffres;Ex:1985");
const QString DateEntiere =
    QStringLiteral("Une date doit comporter 4 chiffres(ou le chiffre 0);Ex:1985");

bool blanc(const QString &t) {
    return vb::Trim(t).isEmpty();
}

// Checks the shape only: "0" or four characters of whatever kind. "85" fails, but "abcd" passes
// and is left to anneeEntiere.
bool formeAnnee(const QString &t) {
    return t == QLatin1String("0") || t.size() == 4;
}

// Completes an opening that ends in "(max:" with the size, then adds the advice line. With 20,
// "Prénom trop long(max:" becomes "Prénom trop long(max:20 caractères)"; a non-empty milieu gets
// its own line between the two.
QString tropLong(const char *debut, int n, const QString &milieu = {}) {
    return QString::fromUtf8(debut) + QString::number(n) + QStringLiteral(" caractères)") + CR +
           (milieu.isEmpty() ? QString() : milieu + CR) + Outil;
}

} // namespace

bool anneeEntiere(const QString &texte) {
    if (!vb::IsNumeric(texte))
        return false;
    QString t = vb::Trim(texte);
    // IsNumeric accepts the regional decimal symbol; read the number either way.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return false;
    // The bounds are widened by a half because a fraction is rounded when converted to an Integer:
    // 32767.4 still gives 32767 and passes, while 32767.5 would round to 32768 and is refused.
    return v >= std::numeric_limits<qint16>::min() - 0.5 &&
           v < std::numeric_limits<qint16>::max() + 0.5;
}

// Works on its arguments alone, without window or table. The order decides which message appears
// when several entries are wrong, and the shape of the years is settled before they are compared.
std::optional<QString> refusAjout(const QString &personnage, const QString &nom,
                                  const QString &naissance, const QString &deces,
                                  const TaillesAjout &tailles) {
    if (blanc(personnage))
        return QStringLiteral("Manque personnage");
    if (blanc(nom))
        return QStringLiteral("Manque nom de famille");
    // Only the single space is caught here. An empty year goes on to formeAnnee, which refuses it
    // with the four-digit message.
    if (naissance == QLatin1String(" "))
        return QStringLiteral("Manque année naissance");
    if (deces == QLatin1String(" "))
        return QStringLiteral("Manque année décès");
    // Keys are joined by "," in every list: such a person could never be chosen in a
    // relation nor taken out of a photo.
    if (personnage.contains(QLatin1Char(',')))
        return QStringLiteral("Nom de personnage incorrect (pas de virgule)");
    // Lengths are taken on the untrimmed text, so leading and trailing spaces count. The name must
    // fit two fields: with sizes 30 and 20, a name of 25 characters passes this test and is
    // refused by the next.
    if (personnage.size() > tailles.personnage)
        return tropLong("Nom de personnage trop long(max:", tailles.personnage);
    if (personnage.size() > tailles.prenom)
        return tropLong("Prénom trop long(max:", tailles.prenom,
                        QStringLiteral("car par défaut le prénom est le nom du personnage"));
    if (nom.size() > tailles.nom)
        return tropLong("Nom de famille trop long(max:", tailles.nom);
    if (!formeAnnee(naissance) || !formeAnnee(deces))
        return DateQuatre;
    // A death year of 0 skips the comparison, so 1950 and 0 pass, 1950 and 1940 are refused, and
    // equal years pass.
    const double n = vb::Val(naissance), d = vb::Val(deces);
    if (d != 0 && n > d)
        return QStringLiteral("Décès avant naissance !!");
    return std::nullopt;
}

void Person::erreursaisie() {
    // Cleared first, so that a refusal left by an earlier check does not count against this one.
    erreurpers = false;
    const QString m = mode();
    if (m == QLatin1String("Ajouter")) {
        const QString naissance = T_ajout[3]->text(), deces = T_ajout[4]->text();
        const TaillesAjout tailles{taille(QStringLiteral("personnage")),
                                   taille(QStringLiteral("prenom")), taille(QStringLiteral("nom"))};
        // The checks that need no answer from the user come before nompass, which reads the whole
        // register and may ask several questions.
        if (auto refus =
                refusAjout(T_ajout[0]->text(), T_ajout[1]->text(), naissance, deces, tailles)) {
            messagerreur(*refus);
            return;
        }
        nompass();
        if (erreurpers)
            return;
        if (!anneeEntiere(naissance) || !anneeEntiere(deces))
            messagerreur(DateEntiere);
    } else if (m == QLatin1String("Modifier")) {
        // The row is needed because an edited year is compared with the other year as stored in
        // the table, not as shown in the grid.
        dao::Recordset rs = D_photos.Database().OpenRecordset(QStringLiteral("personnages"));
        if (trouverPersonne(rs, G_photo->TextMatrix(G_photo->Row(), 0)))
            erreurcellule(rs);
    }
}

// Expects rs on the row being edited and only reads it. Columns outside 1 to 4 pass unchecked
// here; the length of a persons list is checked in modifpers.
void Person::erreurcellule(dao::Recordset &rs) {
    const QString t = T_modif->text();
    switch (colmodif) {
    case 1:
        if (t.size() > taille(QStringLiteral("Nom")))
            messagerreur(tropLong("Nom de famille trop long(max:", taille(QStringLiteral("Nom"))));
        return;
    case 2:
        if (t.size() > taille(QStringLiteral("Prenom")))
            messagerreur(tropLong("Prénom trop long(max:", taille(QStringLiteral("Prenom"))));
        return;
    case 3:
    case 4: {
        if (!formeAnnee(t) || !anneeEntiere(t)) {
            messagerreur(DateEntiere);
            return;
        }
        // A 0 is accepted before any comparison; otherwise a death of 0 would be refused against a
        // birth of 1950.
        if (t == QLatin1String("0"))
            return;
        const double v = vb::Val(t);
        if (colmodif == 3) {
            // A stored death of 0 sets no limit. With 1980 stored, a birth of 1985 is refused and
            // 1980 is accepted.
            const int deces = rs.Fields(QStringLiteral("deces")).toInt();
            if (deces != 0 && v > deces)
                messagerreur(QStringLiteral("Naissance après décès !!"));
        } else {
            const int naissance = rs.Fields(QStringLiteral("naissance")).toInt();
            if (v < naissance)
                messagerreur(QStringLiteral("Décès avant naissance !!"));
        }
        return;
    }
    default:
        return;
    }
}

// Compares the trimmed, lower-case name with each stored name. An equal name is refused outright;
// a name included in the other, either way round, needs the user's consent.
void Person::nompass() {
    const QString tape = T_ajout[0]->text();
    const QString nouveau = vb::Trim(tape).toLower();
    const QString conseil =
        QStringLiteral("Dans l'Album Photos,les recherches sur ce personnage seront moins "
                       "rapides.") +
        CR +
        QStringLiteral("Pour cette raison,un nom de personnage inclus est déconseillé,mais "
                       "autorisé.") +
        CR + QStringLiteral("Continuer ?");
    QStringList noms;
    {
        // The names are copied out so that the recordset is gone before any message box waits for
        // an answer.
        dao::Recordset rs = D_photos.Database().OpenRecordset(
            QStringLiteral("SELECT [personnage] FROM personnages ORDER BY [personnage]"));
        for (; !rs.Eof(); rs.MoveNext())
            noms << rs.Fields(0).toString();
    }
    for (const QString &stocke : noms) {
        const QString s = vb::Trim(stocke).toLower();
        // An empty text is contained in every text, so a blank stored name would raise a question
        // for each new person.
        if (s.isEmpty())
            continue;
        QString question;
        // Equality is tested first because equal names also contain each other. Otherwise, stored
        // "Marianne" with new "Anne" takes the first question, and stored "Ann" with new "Anne"
        // the second.
        if (s == nouveau) {
            messagerreur(QStringLiteral("le nom ") + tape + QStringLiteral(" est déjà utilisé.") +
                         CR + QStringLiteral("Voir doc."));
            return;
        }
        if (s.contains(nouveau))
            question = QStringLiteral("Le nom ") + tape + QStringLiteral(" est inclus dans ") +
                       stocke + QStringLiteral(".") + CR + conseil;
        else if (nouveau.contains(s))
            question = QStringLiteral("Le nom ") + stocke + QStringLiteral(" est inclus dans ") +
                       tape + QStringLiteral(".") + CR + conseil;
        if (question.isEmpty())
            continue;
        // Each included name asks its own question. The first answer other than Yes ends the loop
        // and sets the flag that erreursaisie reads on return.
        if (MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("NOM DE PERSONNAGE INCLUS")) !=
            vbYes) {
            erreurpers = true;
            return;
        }
    }
}

} // namespace album::persons
