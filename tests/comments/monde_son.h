#pragma once
// An album "vacances" on D: with a binder CLASSEUR, the backup tree on C:, and the test's own
// sound devices (null output, an input giving a 440 Hz tone).

#include "comments/fichcom.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/paramedition.h"
#include "support/environnement.h"
#include "support/sonessai.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

namespace album::test {

struct MondeSon {
    Environnement env;
    QString stock, sauv; // host folders of D:\vacances\audio\CLASSEUR and its C: mirror

    explicit MondeSon(bool sauvegarde = true, bool entree = true) {
        reinitialiserEtat();
        lieredition(Edition::Photo);
        env.ajouterLecteur('D');
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.nomalbum = QStringLiteral("vacances");
        albumcourant.repapp = env.dossierProg();
        configprog.sauvegarde = sauvegarde ? QStringLiteral("oui") : QStringLiteral("non");
        configprog.sauvc = sauvegarde;
        stock = env.dossierLecteur('D') + QStringLiteral("/vacances/audio/CLASSEUR");
        sauv = env.dossierLecteur('C') + QStringLiteral("/vacances/audio/CLASSEUR");
        QDir().mkpath(stock);
        if (sauvegarde)
            QDir().mkpath(sauv);
        configurerSon(env.maison(), tonalite(440, 3.0), entree);
    }
    QString dossier() const { return comments::dossiercom(comments::Genre::Audio, "CLASSEUR"); }
    QStringList copies() const {
        const QString c = comments::dossiersauv(comments::Genre::Audio, "CLASSEUR");
        return c.isEmpty() ? QStringList{} : QStringList{c};
    }
    static void ecrire(const QString &hote, const QByteArray &octets = "x") {
        QFile f(hote);
        f.open(QIODevice::WriteOnly);
        f.write(octets);
    }
    // File names of a host folder, hidden ones included, sorted (compare with trie()).
    static QStringList liste(const QString &hote) {
        return trie(QDir(hote).entryList(QDir::Files | QDir::Hidden));
    }
    static QStringList trie(QStringList l) {
        l.sort();
        return l;
    }
};

} // namespace album::test
