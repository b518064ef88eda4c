// Helpers shared by the procedures of src/start, and the table of what each edition does its
// own way.
#include "start/interne.h"

#include "start/mariage_fichiers.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/dossierprog.h"
#include "shared/paramedition.h"

#include <cmath>
#include <limits>

#include <QLoggingCategory>

namespace album::start {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const ProceduresEdition ProceduresPhoto{
    // The values are matched to the structure's members by position, so a member added or moved
    // there must be carried into all three tables.
    DispositionMarqueur{}, QStringLiteral("\r"), lectiniphoto,
    creatiniphoto,         creatinialbphoto,     lectinialbphoto,
    texteinisaisiephoto,   texteinialbumphoto,   ecrirecalibrationphoto};

// Same as the photo table except for two functions, lectinicartes and texteinisaisiecartes: a
// change to the others affects both editions.
const ProceduresEdition ProceduresCartes{
    DispositionMarqueur{}, QStringLiteral("\r"), lectinicartes,
    creatiniphoto,         creatinialbphoto,     lectinialbphoto,
    texteinisaisiecartes,  texteinialbumphoto,   ecrirecalibrationphoto};

const ProceduresEdition ProceduresMariage{
    DispositionMariage,      QStringLiteral("\r\n"), mariage::lectini,
    mariage::creatini,       mariage::creatinialb,   mariage::lectinialb,
    mariage::texteinisaisie, mariage::texteinialbum, mariage::ecrirecalibration};

} // namespace

const ProceduresEdition &procedures() {
    switch (paramedition().edition) {
    case Edition::CartesPostales:
        return ProceduresCartes;
    case Edition::Mariage:
        return ProceduresMariage;
    case Edition::Photo:
        // Leaves the switch for the final return, which also serves any value not listed.
        break;
    }
    return ProceduresPhoto;
}

QString dossierprog() {
    // Falls back on repapp() as long as the current album's program folder has not been filled in.
    return albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp;
}

QString dansprog(const QString &nom) {
    return fichiers::joindre(dossierprog(), nom);
}

// Accepts "D:" but not "D:\\", "1:" or "é:". The length is tested first, which keeps the two index
// accesses in range.
bool unitevalide(const QString &unite) {
    return unite.size() == 2 && unite[1] == QLatin1Char(':') && unite[0].unicode() < 128 &&
           unite[0].isLetter();
}

QString dossieralbum(const QString &unite, const QString &nom) {
    // Both parts are checked before the path is built, so an empty or malformed name cannot yield
    // the path of the unit's root.
    if (!unitevalide(unite) || !nomalbumvalide(nom))
        throw Erreur(TypeErreur::NomFichierIncorrect, unite + QLatin1Char('\\') + nom);
    return unite + QLatin1Char('\\') + nom;
}

// Only Erreur is turned into false; other exceptions pass through. What `f` did before failing is
// not undone.
bool essayer(const std::function<void()> &f) {
    try {
        f();
        return true;
    } catch (const Erreur &) {
        return false;
    }
}

void supprimervariantes(const QString &dossier, const QString &nom) {
    QStringList noms;
    if (!essayer([&] { noms = fichiers::listeFichiers(dossier, QStringLiteral("*.*")); }))
        return;
    // Several files may differ only in case on a case-sensitive file system; each deletion is
    // tried on its own, so one failure does not stop the others.
    for (const QString &n : noms)
        if (n.compare(nom, Qt::CaseInsensitive) == 0)
            essayer([&] { fichiers::Kill(fichiers::joindre(dossier, n)); });
}

bool lirelignesini(const QString &chemin, QStringList &lignes) {
    lignes.clear();
    try {
        lignes = fichiers::lireLignes(chemin);
    } catch (const Erreur &e) {
        if (e.type() == TypeErreur::FichierIntrouvable)
            return false;
        // `lignes` is still empty here, and true is returned: false is kept for a file that does
        // not exist.
        qCWarning(lc) << "settings file not read, taken as empty" << chemin << e.description();
    }
    return true;
}

int entierligne(const QString &ligne) {
    const double v = vb::Val(ligne);
    // Tested before the conversion, which could otherwise overflow: "1e12" gives 0.
    if (!std::isfinite(v) || std::fabs(v) >= std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(vb::CLng(v));
}

int delaidiapo(const QString &ligne) {
    const int d = entierligne(ligne);
    // Out-of-range values are not brought to the nearest limit: 12 gives 0, not 10.
    return d < 0 || d > 10 ? 0 : d;
}

QString nombretexte(double v) {
    // Whole numbers below 1e15 are written without exponent or decimals: 3.0 gives "3". For the
    // others, Str puts a space before positive numbers, hence the Trim.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<long long>(v));
    return vb::Trim(vb::Str(v));
}

// Each block is preceded by an empty line and the text ends with one: title T with one block S, V
// gives "T", "", "S", "V", "".
QString texteconfig(const QString &titre, const QList<std::pair<QString, QString>> &blocs) {
    const QString crlf = QStringLiteral("\r\n");
    QString texte = titre + crlf;
    for (const auto &[section, valeur] : blocs)
        texte += crlf + section + crlf + valeur + crlf;
    return texte + crlf;
}

} // namespace album::start
