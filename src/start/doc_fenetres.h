#pragma once
// Registers the help and set-up windows of the bound edition with `formes`: `DOC`,
// `CONTACT`, `Accueil`, and, in the editions that have them, the wizard `Config` and the
// software picker `Logiciel`. Each program's main calls it once after binding its edition.

namespace album {

void enregistrerFenetresAide();

} // namespace album
