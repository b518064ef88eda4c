#include "shared/basealbum.h"
#include "platform/fichiers/fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <sys/stat.h>

namespace album::basealbum {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// The folder part of a system path, separator included.
QString dossierDe(const QString &chemin) {
    const qsizetype i = qMax(chemin.lastIndexOf(u'\\'), chemin.lastIndexOf(u'/'));
    return chemin.left(i + 1);
}
} // namespace

QString cheminBase(const QString &unite, const QString &nomalbum, const QString &nombd) {
    return unite + u'\\' + nomalbum + QStringLiteral("\\donnees\\") + nombd;
}

QString cheminTravail(const QString &cheminBase) {
    return dossierDe(cheminBase) + QStringLiteral("tempbd.mdb");
}

QString cheminMiroir(const QString &nomalbum, const QString &nombd) {
    return cheminBase(QStringLiteral("C:"), nomalbum, nombd);
}

QString cheminModele(const QString &repapp, const QString &modele) {
    return repapp + QStringLiteral("\\donnees\\") + modele;
}

bool verifcolonne(const QString &chemin, const QString &colonne, const QString &miroir) {
    dao::Data d;
    d.DatabaseName = chemin;
    // One row tells whether the table is empty and whether the column is there: binding the
    // whole table and moving to its last row read every photo at each start of a large album.
    d.RecordSource = QStringLiteral("SELECT * FROM photos LIMIT 1");
    d.Refresh();
    dao::Recordset &rs = d.Recordset();
    if (rs.RecordCount() == 0)
        return false;
    rs.MoveLast();
    try {
        rs.Fields(colonne);
        return false;
    } catch (const Erreur &) {
        // Any failure to read the column counts as a missing column.
    }
    d.RecordSource.clear();
    d.Refresh();
    auto creer = [&colonne](dao::Database &db) {
        dao::TableDef td = db.TableDefs(QStringLiteral("photos"));
        td.Append(td.CreateField(colonne, dao::dbBoolean));
    };
    creer(d.Database());
    d.Close();
    if (!miroir.isEmpty()) {
        try {
            dao::Database m(miroir);
            creer(m);
        } catch (const Erreur &e) {
            qCWarning(lc) << "colonne" << colonne << "non créée dans" << miroir << e.detail();
        }
    }
    return true;
}

void ajoutintcdromid(dao::Database &db) {
    try {
        db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN intcdromid INTEGER"));
    } catch (const Erreur &) {
        // The column is there already.
    }
    db.Execute(QStringLiteral("UPDATE photos SET intcdromid = CAST(cdromid AS INTEGER)"));
}

void supintcdromid(dao::Database &db) {
    try {
        db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN intcdromid"));
    } catch (const Erreur &) {
        // Absent: nothing to drop.
    }
}

void supcoltemp(dao::Database &db, const QString &table) {
    try {
        db.Execute(QStringLiteral("ALTER TABLE [%1] DROP COLUMN coltemp").arg(table));
    } catch (const Erreur &) {
        // Absent: nothing to drop.
    }
}

// COALESCE gives a value without the column's collation: it is named again, so that "france"
// and "France" are one country as in the entry lists. With a single min() the bare `pays` is
// that of the first card.
QString requetepays() {
    const QString pays = QStringLiteral("COALESCE([pays], '') COLLATE NOCASE");
    return QStringLiteral("SELECT ") + pays +
           QStringLiteral(" AS pays, COUNT(*) AS n, MIN(compteur) AS premier FROM photos "
                          "GROUP BY ") +
           pays;
}

int tailleChamp(dao::Database &db, const QString &table, const QString &champ) {
    return db.TableDefs(table).field(champ).Size;
}

qint64 centiemes(double valeur) {
    return qRound64(valeur * 100.0);
}

float valeurVersion(const QString &numversion) {
    return QString(numversion).trimmed().replace(u',', u'.').toFloat();
}

bool deCeDisque(const QVariant &cdromid, const QString &numversion) {
    if (cdromid.isNull())
        return false;
    return centiemes(cdromid.toDouble()) / 100 == centiemes(valeurVersion(numversion)) / 100;
}

namespace {

// What tells, by one stat, that a file is still the one a verdict was made on: a write moves
// its modification and change times, a replacement its inode, and no ordinary tool sets a
// change time back.
struct Empreinte {
    quint64 appareil = 0, inode = 0;
    qint64 taille = -1, modifS = 0, modifNs = 0, changeS = 0, changeNs = 0;
    bool operator==(const Empreinte &) const = default;
};

std::optional<Empreinte> empreinte(const QString &hote) {
    struct stat st {};
    if (::stat(QFile::encodeName(hote).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Empreinte{quint64(st.st_dev),         quint64(st.st_ino),
                     qint64(st.st_size),         qint64(st.st_mtim.tv_sec),
                     qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec),
                     qint64(st.st_ctim.tv_nsec)};
}

// The last verdict of the whole check with the file's state when it was made: the menu asks
// again at every click, and a file nobody changed since needs no second pass over every page
// of a large album.
struct Verdict {
    QString hote;
    Empreinte empreinte;
    EtatBase etat = EtatBase::Utilisable;
};
std::optional<Verdict> dernierVerdict;

// A change younger than this may share its times with a write that follows it (a file
// system's clock ticks by milliseconds, FAT's by two seconds): such a file's verdict is not
// kept from one run to the next.
int margeStabilite = 3;
constexpr qsizetype VerdictsGardes = 32;
constexpr qint64 TailleMaxVerdicts = 1 << 20;

bool stable(const Empreinte &e) {
    timespec maintenant{};
    clock_gettime(CLOCK_REALTIME, &maintenant);
    return qint64(maintenant.tv_sec) - e.changeS > margeStabilite;
}

// One line per database: device, inode, size, modification and change times (seconds and
// nanoseconds), then the host path to the end of the line.
QByteArray ligneVerdict(const QString &hote, const Empreinte &e) {
    QByteArray l;
    for (const qint64 n : {e.taille, e.modifS, e.modifNs, e.changeS, e.changeNs})
        l += ' ' + QByteArray::number(n);
    return QByteArray::number(e.appareil) + ' ' + QByteArray::number(e.inode) + l + ' ' +
           QFile::encodeName(hote);
}

// A line that does not read whole (cut short, altered) gives nothing: it only costs a check.
std::optional<std::pair<QString, Empreinte>> lireLigne(const QByteArray &ligne) {
    QList<QByteArray> champs;
    qsizetype debut = 0;
    while (champs.size() < 7) {
        const qsizetype fin = ligne.indexOf(' ', debut);
        if (fin < 0)
            return std::nullopt;
        champs << ligne.mid(debut, fin - debut);
        debut = fin + 1;
    }
    bool ok[7] = {};
    Empreinte e{champs[0].toULongLong(&ok[0]), champs[1].toULongLong(&ok[1]),
                champs[2].toLongLong(&ok[2]),  champs[3].toLongLong(&ok[3]),
                champs[4].toLongLong(&ok[4]),  champs[5].toLongLong(&ok[5]),
                champs[6].toLongLong(&ok[6])};
    const QString hote = QFile::decodeName(ligne.mid(debut));
    const auto ns = [](qint64 n) { return n >= 0 && n < 1000000000; };
    if (std::find(std::begin(ok), std::end(ok), false) != std::end(ok) || e.taille < 0 ||
        !ns(e.modifNs) || !ns(e.changeNs) || !hote.startsWith(u'/'))
        return std::nullopt;
    return std::make_pair(hote, e);
}

QList<QByteArray> lignesVerdicts(const QString &fichier) {
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly) || f.size() > TailleMaxVerdicts)
        return {};
    return f.readAll().split('\n');
}

bool verdictGarde(const QString &hote, const Empreinte &e) {
    for (const QByteArray &l : lignesVerdicts(fichierVerifications())) {
        const auto v = lireLigne(l);
        if (v && v->first == hote && v->second == e)
            return true;
    }
    return false;
}

// The file is replaced whole through a rename, never synced: a verdict lost with a crash
// only costs one whole check.
void garderVerdict(const QString &hote, const Empreinte &e) {
    if (hote.contains(u'\n') || hote.contains(u'\r'))
        return;
    const QString fichier = fichierVerifications();
    QList<QByteArray> autres;
    for (const QByteArray &l : lignesVerdicts(fichier)) {
        const auto v = lireLigne(l);
        if (v && v->first != hote)
            autres << l;
    }
    if (autres.size() >= VerdictsGardes)
        autres.remove(0, autres.size() - VerdictsGardes + 1);
    QByteArray texte;
    for (const QByteArray &l : std::as_const(autres))
        texte += l + '\n';
    texte += ligneVerdict(hote, e) + '\n';
    const QString dossier = QFileInfo(fichier).path();
    QDir().mkpath(dossier);
    QTemporaryFile tmp(dossier + QStringLiteral("/verifications.XXXXXX"));
    if (!tmp.open() || tmp.write(texte) != texte.size() || !tmp.flush() ||
        ::rename(QFile::encodeName(tmp.fileName()).constData(),
                 QFile::encodeName(fichier).constData()) != 0) {
        qCInfo(lc) << "verdict de" << hote << "non gardé dans" << fichier;
        return;
    }
    tmp.setAutoRemove(false);
}

struct Verification {
    EtatBase etat = EtatBase::Utilisable;
    bool entiere = false; // the whole check found the file good
};
Verification etatbaseVerifie(const QString &chemin);

} // namespace

QString fichierVerifications() {
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.startsWith(u'/')) {
        QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            home = QDir::homePath();
        cache = home + QStringLiteral("/.cache");
    }
    return QDir::cleanPath(cache + QStringLiteral("/albumkit/verifications"));
}

EtatBase etatbase(const QString &chemin) {
    // A path the files layer refuses is left to the check, which tells what it means.
    QString hote;
    try {
        hote = fichiers::hote(chemin);
    } catch (const Erreur &) {
        return etatbaseVerifie(chemin).etat;
    }
    const std::optional<Empreinte> avant = empreinte(hote);
    if (avant) {
        if (dernierVerdict && dernierVerdict->hote == hote && dernierVerdict->empreinte == *avant)
            return dernierVerdict->etat;
        if (verdictGarde(hote, *avant)) {
            dernierVerdict = Verdict{hote, *avant, EtatBase::Utilisable};
            return EtatBase::Utilisable;
        }
    }
    const Verification v = etatbaseVerifie(chemin);
    if (avant) {
        dernierVerdict = Verdict{hote, *avant, v.etat};
        // Kept for the next runs only when sure: the file read whole and did not move meanwhile.
        if (v.entiere && empreinte(hote) == avant && stable(*avant))
            garderVerdict(hote, *avant);
    }
    return v.etat;
}

namespace essai {
void oublierVerdict() {
    dernierVerdict.reset();
}
void definirMargeStabilite(int secondes) {
    margeStabilite = secondes;
}
} // namespace essai

namespace {

Verification etatbaseVerifie(const QString &chemin) {
    try {
        if (!dao::intacte(chemin, QStringLiteral("photos")))
            return {EtatBase::Endommagee};
        return {EtatBase::Utilisable, true};
    } catch (const Erreur &e) {
        switch (e.type()) {
        case TypeErreur::FichierIntrouvable:
            return {fichiers::existeFichier(chemin) ? EtatBase::Endommagee : EtatBase::Absente};
        case TypeErreur::DisqueNonPret:
        case TypeErreur::PeripheriqueIndispo:
        case TypeErreur::CheminIntrouvable:
            throw;
        default:
            qCInfo(lc) << "état de" << chemin << "inconnu:" << e.description() << e.detail();
            return {EtatBase::Utilisable};
        }
    }
}

} // namespace

bool compactbd(const QString &chemin) {
    try {
        dao::compacter(chemin, cheminTravail(chemin));
        return true;
    } catch (const Erreur &e) {
        qCWarning(lc) << "compactage de" << chemin << "abandonné:" << e.description() << e.detail();
        return false;
    }
}

bool copiebase(const QString &source, const QString &destination) {
    QString temp;
    try {
        const QString hs = fichiers::hote(source), hd = fichiers::hote(destination);
        dao::fermerTout(source);
        dao::fermerTout(destination);
        temp = hd + QStringLiteral(".copie");
        QFile::remove(temp);
        if (!QFile::copy(hs, temp))
            throw Erreur(TypeErreur::AccesChemin, temp);
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(hd).constData()))
            throw Erreur(TypeErreur::AccesChemin, hd);
        return true;
    } catch (const Erreur &e) {
        if (!temp.isEmpty())
            QFile::remove(temp);
        qCWarning(lc) << "copie de" << source << "vers" << destination
                      << "impossible:" << e.description() << e.detail();
        return false;
    }
}

QVariant valeurAuthenticite(dao::Database &db) {
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("dimensions"));
    if (rs.RecordCount() == 0)
        return {};
    rs.MoveLast();
    return rs.Fields(QStringLiteral("width"));
}

} // namespace album::basealbum
