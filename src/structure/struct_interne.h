#pragma once
// What the files of the structure window share among themselves. Not for other folders.

#include "platform/base/erreurs.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace album::structure {

class Struct;

namespace interne {

// Runs `f`; a failure (Erreur) is ignored. False when it failed.
bool essayer(const std::function<void()> &f);
// `<prog>\<nom>`: a file of the program folder.
QString dansprog(const QString &nom);
// `<unite>\<nomalbum>\<chemin>` for the current album (`chemin` empty: the album folder).
// The album name must be a single folder name (Erreur NomFichierIncorrect otherwise).
QString dansAlbum(const QString &unite, const QString &chemin = {});
// The folder part of a system path (`D:\classbv` of `D:\classbv\apphotos.txt`).
QString dossierDe(const QString &chemin);
// Message lines joined by a carriage return, as every message box of the system.
QString lignes(const QStringList &l);
// Whether a name is made of letters A-Z, a-z only (album names) or of letters and digits
// (binders): what the key filters let through, checked again on the whole text because a
// pasted text does not go through them.
bool lettresSeules(const QString &nom);
bool lettresChiffres(const QString &nom);
// A drive the edition accepts as a storage unit: fixed, or removable too in the editions that
// allow it.
bool uniteAcceptee(int code);
// The highest drive letter's code the storage bar offers: the last unit the edition accepts,
// C at least, the edition's highest letter at most.
int derniereUnite();
// The refusal of an album name longer than LongueurNomAlbumMax.
QString nomTropLong();
// The characters of a title the marker cannot hold: those outside Windows-1252 and the
// control characters (a line end would split the marker's lines). Each once; empty when none.
QString horsTitre(const QString &titre);
// The refusal naming them; `quoi` names the box ("le titre").
QString messageHorsTitre(const QString &hors, const QString &quoi = QStringLiteral("le titre"));

// Deletes the album tree at `dossier` (`X:\<album>`): the files of its folders and binder
// folders, its database, the system's own files at its root (manuals, jacket images), then,
// only when no folder stayed, the copies of the marker and configuration and the album
// folder. Every failing step is skipped. Returns the folders that are still there (the album
// folder last), empty when all is gone.
QStringList supprimerArbre(const QString &dossier);

} // namespace interne

} // namespace album::structure
