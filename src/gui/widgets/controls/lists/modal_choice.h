#pragma once

// A list box inside a dialog that runs its own loop hands its choice to that dialog rather than to
// the list's owner.

namespace gui {

struct ModalListChoice {
  /// Set by the dialog while its loop runs.
  bool running = false;
  /// Set, with `index`, when a row is activated meanwhile; activating a row then also stops the
  /// dialog's loop.
  bool made = false;
  int index = 0;
};

inline ModalListChoice ModalChoice;

}  // namespace gui
