#pragma once
// Test side of the scripted user: every test program runs with message boxes scripted,
// terminer() unwinding instead of quitting, and web pages recorded instead of opened.
//
// `installer()` (called by main) sets those modes and adds a listener that, around every
// test, forgets the script, the program end, the injected screen values and the loaded
// windows, and fails the test when a box was shown that the test did not script, or a
// scripted box was never shown.

#include <gtest/gtest.h>

#include <functional>

namespace album::test {

void installer();

// Adds a reset to those run around every test, after the ones every program has (script,
// end, screen values, system hooks), in the order of `rang`. The support of a layer only some
// test programs link (sound, printers, the window registry) adds its reset this way, from
// its own file, so that a program links the support of the layers it uses and no other.
bool ajouterRemise(int rang, std::function<void()> remise);

// Runs `f` as a handler of the program: returns true when it ran to its end, false when
// it ended the program (terminer()).
bool gestionnaire(const std::function<void()> &f);

} // namespace album::test
