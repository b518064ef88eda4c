#pragma once
// Procedures of the display that an edition puts in place of the viewer's own (an edition
// with a viewer window of its own reads its photos elsewhere, captions its frame otherwise).
// Each one left empty is the viewer's. Set once by the edition's registration; tests of
// another edition put them back with `reinitialiserProcedures`.

#include <functional>

namespace album {
class ImageControl;
}

namespace album::viewer {

struct ProceduresVisu {
    std::function<void()> ouvaffich;
    // Loads the photo of window k (`imagefen(k)`) into the control, for the window's load and
    // `razphoto`; true when the photo itself was loaded.
    std::function<bool(ImageControl &, int k)> chargerphoto;
    // The panel's slideshow step, its IMPRESSION and YEUX ROUGES buttons.
    std::function<void()> changdiapo;
    std::function<void()> B_imprim_Click;
    std::function<void()> B_redeye_Click;
};

ProceduresVisu &proceduresvisu();
void reinitialiserProcedures();

} // namespace album::viewer
