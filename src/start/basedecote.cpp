// The album database set aside during a recovery, and putting it back after a crash.
#include "start/basedecote.h"

#include "start/interne.h"
#include "start/marqueur.h"

#include "platform/base/erreurs.h"
#include "platform/dao/dao.h"
#include "platform/fichiers/fichiers.h"

#include <QLoggingCategory>

namespace album::start {

namespace {

// Keeps a copy of an album database with a note beside it, and later decides from the note what
// becomes of the copy. Without a note the copy is dropped; with the recovery mark on the second
// line nothing moves; otherwise the copy goes back over the database named on the first line. The
// two files hold all the state, so the decision survives a restart.
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// The note names `X:\<album>\donnees\<database>`: anything else is no album database.
bool baseAlbumValide(const QString &base) {
    // `D:\Ete\donnees\base.mdb` splits into four parts; one more folder level gives five and is
    // refused.
    const QStringList parties = base.split(QLatin1Char('\\'));
    return parties.size() == 4 && unitevalide(parties.at(0)) && nomalbumvalide(parties.at(1)) &&
           parties.at(2).compare(QLatin1String("donnees"), Qt::CaseInsensitive) == 0 &&
           nomalbumvalide(parties.at(3));
}

// The note's second line once the recovery began.
const QString RecuperationEntamee = QStringLiteral("recuperation");

} // namespace

QString cheminbasedecote() {
    return dansprog(QStringLiteral("albumtr.mdb"));
}

QString cheminnotedecote() {
    return dansprog(QStringLiteral("albumtr.txt"));
}

void mettrebasedecote(const QString &base) {
    dao::fermerTout(base);
    fichiers::FileCopy(base, cheminbasedecote());
    fichiers::ecrireTexte(cheminnotedecote(), base);
}

void marquerrecuperation(const QString &base) {
    fichiers::ecrireLignes(cheminnotedecote(), {base, RecuperationEntamee});
}

BaseDeCote remettrebasedecote(QString *base) {
    const QString copie = cheminbasedecote();
    const QString note = cheminnotedecote();
    try {
        if (!fichiers::existeFichier(note)) {
            if (fichiers::existeFichier(copie))
                fichiers::Kill(copie); // set aside, never swapped
            return BaseDeCote::Aucune;
        }
        const QStringList lignes = fichiers::lireLignes(note);
        // An empty note gives an empty path here, which the check below refuses, so the result is
        // Impossible.
        const QString cible = lignes.value(0);
        if (base)
            *base = cible;
        // Tested before the path check, so a marked note gives Inachevee whatever its first line
        // holds.
        if (lignes.value(1) == RecuperationEntamee) {
            qCInfo(lc) << "récupération inachevée:" << cible;
            return BaseDeCote::Inachevee;
        }
        if (!baseAlbumValide(cible))
            throw Erreur(TypeErreur::NomFichierIncorrect, cible);
        dao::fermerTout(cible);
        fichiers::FileCopy(copie, cible);
        // If this deletion fails, the result is Impossible although the database is already back;
        // the next call simply copies it again.
        fichiers::Kill(note);
        fichiers::Kill(copie);
        qCInfo(lc) << "base de l'album remise en place:" << cible;
        return BaseDeCote::Remise;
    } catch (const Erreur &e) {
        qCWarning(lc) << "base mise de côté non remise:" << e.description() << e.detail();
        return BaseDeCote::Impossible;
    }
}

void oublierbasedecote() {
    fichiers::Kill(cheminnotedecote());
    // A failure is tolerated here: with the note gone, remettrebasedecote deletes a leftover copy.
    essayer([] { fichiers::Kill(cheminbasedecote()); });
}

} // namespace album::start
