#pragma once

namespace gui {

/// The menu that F8 asks for during POST. Returns when the user wants setup, or nothing booted.
void RunBootMenuFromSetup();

}  // namespace gui
