#pragma once
// The large album of the benchmarks that burn or measure a disc: "Grand", 20,000 small files
// by default (photos and thumbnails in binder folders).

#include "banc.h"

#include "platform/dao/dao.h"
#include "shared/paramedition.h"

#include <QDir>

namespace album::banc {

constexpr int fichiersParClasseur = 200;

// The album "Grand" at the root of `unite`: half the files are photos of 3 to 40 KB, half
// thumbnails of 1 to 4 KB, 200 to a binder; the marker, the manuals, the database.
inline void creerAlbum(const QString &unite, int fichiers) {
    const ParamEdition &p = paramedition();
    const QString album = unite + QStringLiteral("/Grand");
    for (const QString &d : p.repalbum)
        QDir().mkpath(album + u'/' + d);
    QDir().mkpath(unite + u'/' + p.repmarqueur);
    ecrire(unite + u'/' + p.repmarqueur + u'/' + p.fichmarqueur, 60, 'm');
    ecrire(album + u'/' + p.rtfalbum, 30000, 'r');
    ecrire(album + u'/' + p.manuelvisu, 200000, 'n');
    const int paires = fichiers / 2;
    for (int i = 0; i < paires; ++i) {
        const QString classeur =
            QStringLiteral("classeur%1").arg(i / fichiersParClasseur, 3, 10, QLatin1Char('0'));
        const QString nom = QStringLiteral("photo%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        if (i % fichiersParClasseur == 0) {
            QDir().mkpath(album + QStringLiteral("/photos/") + classeur);
            QDir().mkpath(album + QStringLiteral("/miniatur/") + classeur);
        }
        ecrire(album + QStringLiteral("/photos/") + classeur + u'/' + nom,
               3000 + (i * 7919) % 37000, 'p');
        ecrire(album + QStringLiteral("/miniatur/") + classeur + u'/' + nom,
               1000 + (i * 104729) % 3000, 't');
    }
    dao::creerBase(album + QStringLiteral("/donnees/Grand.mdb"),
                   QStringLiteral("CREATE TABLE photos (compteur INTEGER PRIMARY KEY "
                                  "AUTOINCREMENT, nomphoto TEXT);"
                                  "INSERT INTO photos (nomphoto) VALUES ('photo00000.jpg');"));
}

// The album's tree as xorriso grafts it: the album folder and the marker at the root, as on the
// album disc.
inline QStringList arbreXorriso(const QString &unite) {
    const ParamEdition &p = paramedition();
    return {QStringLiteral("-graft-points"),
            QStringLiteral("/Grand=") + unite + QStringLiteral("/Grand"),
            u'/' + p.fichmarqueur + u'=' + unite + u'/' + p.repmarqueur + u'/' + p.fichmarqueur};
}

} // namespace album::banc
