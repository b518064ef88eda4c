#pragma once
// The marker of an album on a unit, as the structure window writes it: for the albums the tests
// and benches lay out by hand (their caller links the start folder).
#include "platform/fichiers/fichiers.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"

#include <QString>

namespace album::test {

// The marker of `album` (database `<album>.mdb`, version 1.00, made on 01/02/2024) in the
// marker folder of `unite` ("D:").
inline void ecrireMarqueurAlbum(const QString &unite, const QString &album, const QString &titre) {
    start::Marqueur m;
    m.nomalbum = album;
    m.nombd = album + QStringLiteral(".mdb");
    m.numversion = QStringLiteral("1.00");
    m.titrealbum = titre;
    m.datealbum = QStringLiteral("01/02/2024");
    const QString marqueur = unite + QLatin1Char('\\') + paramedition().repmarqueur;
    fichiers::creerDossiers(marqueur);
    fichiers::ecrireTexte(marqueur + QLatin1Char('\\') + paramedition().fichmarqueur,
                          start::textefichapp(m));
}

} // namespace album::test
