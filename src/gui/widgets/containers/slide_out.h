#pragma once

#include "gui/widgets/containers/container.h"
#include "gui/widgets/layouts/linear_layout.h"

namespace gui {

/// A drawer that slides in when the pointer touches the top right corner of its area, and slides
/// out again when the pointer leaves it to the left.
class CSlideOutContainer final : public CContainer {
 public:
  explicit CSlideOutContainer(CView* parent);

  bool IsOpen() const { return open_; }

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return content_; }
  void OnEnter(const PointerEvent& event) override;
  void OnLeave(const PointerEvent&) override { CloseIfPointerLeft(); }
  bool OnEvent(ActionCode action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(WidgetCommand command) override;

 private:
  void CloseIfPointerLeft();
  void SetOpen(bool open);
  void SlideEnd();
  void RegisterChildren();

  const Ref<CView> content_;
  const Ref<CLinearLayout> layout_;
  Slide slide_;
  /// Where the view stood before it first opened.
  std::optional<Point> home_;
  bool open_ = false;
};

}  // namespace gui
