#pragma once

#include "gui/widgets/containers/container.h"
#include "gui/widgets/layouts/wrap_layout.h"

namespace gui {

/// Wrapped rows of items that the user reorders by dragging. The keyboard follows the new order.
class CStackContainer final : public CContainer {
 public:
  explicit CStackContainer(CView* parent);

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return content_; }
  /// Settles the dropped item and gives the keyboard the items' new left-to-right order.
  void OnLeftUp(const PointerEvent&) override;
  bool OnEvent(ActionCode action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(WidgetCommand command) override;

 private:
  const Ref<CView> content_;
  const Ref<CWrapLayout> layout_;
};

}  // namespace gui
