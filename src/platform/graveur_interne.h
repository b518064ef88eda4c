#pragma once
// What the burning half of the control takes from the image half.
#include "platform/graveur.h"


namespace album::graveur::interne {

// The burn source of the image described, laid out as Prepare lays it out (same blocks); its
// bytes are produced by libisofs's writer thread as the reader asks. Freed with
// burn_source_free. It is libisofs's copy of libburn's source interface, the same layout
// under another name, hence untyped here.
void *sourceImage(const NoeudImage &racine, const QString &volume, bool joliet);

} // namespace album::graveur::interne
