#pragma once

// Another driver offers a picture that is operated with the pointer: in effect an on-screen keypad.
// It expects to draw on the display. Here its drawing becomes the picture of a desktop widget.

#include <span>

#include "gui/core/view.h"
#include "platform/mouse_pointer.h"

namespace gui {

/// What is needed of the widget that shows the driver's picture.
class PointerPicture {
 public:
  /// The widget's own view.
  virtual CView* GetFrameView() = 0;
  virtual CView* GetImageView() = 0;
  /// While set, the pointer does not count as over the picture.
  virtual bool IsSuppressed() = 0;
  /// Fits the widget around the driver's picture and shows `pixels` or, with `fetch`, the pixels
  /// that the driver has.
  virtual void UpdateImage(bool fetch, std::span<const Pixel> pixels) = 0;

 protected:
  ~PointerPicture() = default;
};

/// Creates that widget, which lives as long as its view. The widget library defines this.
PointerPicture* CreatePointerWidget(CView* parent);

/// Set when `UpdateMousePointer` showed the widget.
inline bool PointerShownByGui = false;
/// Set by an edit box that showed the widget for itself.
inline bool PointerShownForEdit = false;

/// Starts the driver and creates the widget, unless that is done.
EFI_STATUS InitMousePointer();
/// Stops the driver, takes back the interfaces that it was given and forgets the widget.
void ReleaseMousePointer();

/// Null until `InitMousePointer` has succeeded.
platform::MousePointerProtocol* GetMousePointer();
CView* GetMousePointerView();
/// Where the driver's picture lies on the screen.
Rect GetMousePointerRect();

void ShowMousePointer();
/// Hides what was shown for an edit box, and switches the input mode off.
void HideMousePointer();
/// Called whenever a page is shown.
EFI_STATUS UpdateMousePointer();
/// Whether the pointer is over the driver's picture, and so belongs to the driver.
bool MousePointerHitTest(int x, int y);

}  // namespace gui
