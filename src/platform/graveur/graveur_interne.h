#pragma once
// What the parts of the burning control take from one another.
#include "platform/graveur/graveur.h"

#include <functional>
#include <optional>

namespace album::graveur::interne {

// The burn source of the image described, laid out as Prepare lays it out (same blocks); its
// bytes are produced by libisofs's writer thread as the reader asks. Freed with
// burn_source_free. It is libisofs's copy of libburn's source interface, the same layout
// under another name, hence untyped here. The files the layout had to leave off (gone since
// they were described) are added to `omis`.
void *sourceImage(const NoeudImage &racine, const QString &volume, bool joliet, QStringList &omis);

// Reads one 2048-byte block of a disc into the buffer; false when it cannot be read.
using LectureBloc = std::function<bool(quint32 bloc, char *tampon)>;

// The entries of the root of the ISO 9660 session starting at block `debut`, read with
// libisofs (Rock Ridge names where the disc has them); nullopt when no file system can be
// read there.
std::optional<std::vector<RacineDisque::Entree>> lireRacine(const LectureBloc &lire, quint32 debut);

// The session MD5 libisofs recorded in the tag that ends an image: `bloc` is the image's last
// block, at `position`; the MD5 covers the blocks before it (0 .. position - 1). Empty when
// the block is not that session's tag (another tag, a damaged one, other data).
QByteArray md5Session(const char *bloc, qint64 position);

} // namespace album::graveur::interne
