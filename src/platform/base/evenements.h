#pragma once
// VB's DoEvents for the long steps of a handler: lets the windows repaint and the timers run,
// and nothing else. What the user does meanwhile (clicks, keys, the close box) stays queued
// and reaches its handler once the running handler has returned, so no handler ever runs in
// the middle of another's step and no window is unloaded under a handler still running.

namespace album {

void DoEvents();

} // namespace album
