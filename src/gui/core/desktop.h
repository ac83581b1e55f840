#pragma once

#include <cstdint>

#include "gui/core/tooltip.h"
#include "gui/core/widget.h"
#include "uefi/protocol/graphics_output.h"

namespace gui {

/// The pictures of the pointer, in `GuiImagePackageGuid`.
enum class PointerShape : uint16_t { Arrow = 2560, Hand = 2561 };

/// Changes the picture that follows the pointer.
void SetPointerShape(PointerShape shape);

/// Creates the widget that shows the pointer's picture.
Ref<CWidget> ConstructIconWidget(CView* parent);

/// The views that everything else is built on. They exist from `Open` to `Close`.
class CDesktop {
 public:
  static CDesktop& Instance();

  /// Builds the root view, the desktop's own view, the tooltip and the pointer for the display's
  /// current mode, and hands them to the screen and the pointer router. From then on, whatever the
  /// text console draws is painted over.
  EFI_STATUS Open(EFI_GRAPHICS_OUTPUT_PROTOCOL* display);
  /// Releases the view tree and the back buffer, and forgets focus, presses and the pointer source.
  void Close();

  /// The parent of all pages and popups.
  CView* GetView() const { return view_; }
  /// The screen's main view: the desktop's own view, with the tooltip and the pointer above it.
  CView* GetRootView() const { return root_view_; }
  CTooltip* GetTooltip() const { return tooltip_; }
  /// Zero while the desktop is closed.
  int GetWidth() const { return root_view_ ? root_view_->GetWidth() : 0; }
  int GetHeight() const { return root_view_ ? root_view_->GetHeight() : 0; }

 private:
  Ref<CView> root_view_;
  WeakRef<CView> view_;
  WeakRef<CTooltip> tooltip_;
};

}  // namespace gui
