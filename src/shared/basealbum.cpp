#include "shared/basealbum.h"
#include "platform/fichiers/fichiers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cstdio>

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

// The last verdict of the whole check, with the file's size and modification time when it was
// made: the menu asks again at every click, and a file nobody changed since needs no second
// pass over every page of a large album.
struct Verdict {
    QString hote;
    qint64 taille = -1;
    QDateTime modifie;
    EtatBase etat = EtatBase::Utilisable;
};
Verdict dernierVerdict;

EtatBase etatbaseVerifie(const QString &chemin);

} // namespace

EtatBase etatbase(const QString &chemin) {
    // A path the files layer refuses is left to the check, which tells what it means.
    QFileInfo info;
    try {
        info = QFileInfo(fichiers::hote(chemin));
    } catch (const Erreur &) {
        return etatbaseVerifie(chemin);
    }
    if (info.isFile() && dernierVerdict.hote == info.filePath() &&
        dernierVerdict.taille == info.size() && dernierVerdict.modifie == info.lastModified())
        return dernierVerdict.etat;
    const EtatBase etat = etatbaseVerifie(chemin);
    if (info.isFile())
        dernierVerdict = {info.filePath(), info.size(), info.lastModified(), etat};
    return etat;
}

namespace {

EtatBase etatbaseVerifie(const QString &chemin) {
    try {
        if (!dao::intacte(chemin, QStringLiteral("photos")))
            return EtatBase::Endommagee;
    } catch (const Erreur &e) {
        switch (e.type()) {
        case TypeErreur::FichierIntrouvable:
            return fichiers::existeFichier(chemin) ? EtatBase::Endommagee : EtatBase::Absente;
        case TypeErreur::DisqueNonPret:
        case TypeErreur::PeripheriqueIndispo:
        case TypeErreur::CheminIntrouvable:
            throw;
        default:
            qCInfo(lc) << "état de" << chemin << "inconnu:" << e.description() << e.detail();
            return EtatBase::Utilisable;
        }
    }
    return EtatBase::Utilisable;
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
