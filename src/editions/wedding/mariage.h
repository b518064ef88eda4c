#pragma once
// The wedding edition `briquane`: the windows it has of its own, registered in place of the
// shared ones after every subsystem registered its windows.

namespace album::mariage {

// Registers the wedding structure window (StructMariage) as "Struct" and the photo manager
// (ScannerMariage) as "SCANNER", the viewer's windows and the comment window "TEXTMAR".
void enregistrerFenetres();

} // namespace album::mariage
