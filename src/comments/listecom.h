#pragma once
// Listing the comments of a source folder (a comments medium, the received comments, the
// viewer's comment tree, a comments diskette), as both comment windows do: its binders and the
// album's photos it holds a comment file of. Names read there are outside input: only plain
// names are kept, and every value goes to the database bound.

#include "platform/dao/dao.h"

#include <QString>
#include <QStringList>

namespace album::comments {

// The entries of a source folder that lie under `borne`: a symbolic link that leads elsewhere
// on the computer is neither listed nor read. No bound: every entry.
QStringList surLaSource(const QString &dossier, const QStringList &noms, const QString &borne);
// The sub-folders, and the files of `motif`, of a folder on its source; none when it cannot
// be read.
QStringList sousdossiers(const QString &dossier, const QString &borne = QString());
QStringList fichiersde(const QString &dossier, const QString &motif,
                       const QString &borne = QString());

// The photo a comment file is of: its name up to the last ".", in lower case.
QString photocommentee(const QString &fichier);
// Whether the album has a binder `b`, a photo `p` (any binder); a database that does not
// answer has none.
bool classeurdansalbum(dao::Database &base, const QString &b);
bool photodansalbum(dao::Database &base, const QString &p);

// The binders of a source: the sub-folders of `racine` named after their last eight characters
// in lower case, plain names, that hold files of `motif`.
QStringList classeurscommentes(const QString &racine, const QString &motif,
                               const QString &borne = QString());
// The album's photos (any binder) with a comment file of `motif` in `dossier`, in the folder's
// order.
QStringList photoscommentees(dao::Database &base, const QString &dossier, const QString &motif,
                             const QString &borne = QString());

} // namespace album::comments
