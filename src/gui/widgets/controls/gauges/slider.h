#pragma once

#include "gui/widgets/control.h"

namespace gui {

/// A progress bar. Its value is a 32-bit count, and the size that comes with it the maximum; a
/// maximum of 0 means 100.
class CSlider final : public CControl {
 public:
  explicit CSlider(CView* parent);

  CView* GetBarView() const { return bar_; }

  void ApplyProperties(PropertyList properties) override;
  void SetState(ControlState state) override;
  CView* GetContentView() override { return GetView(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void ShowValue() override;
  void FitBar();

  const Ref<CView> bar_;
  Color bar_colour_ = 0xFFF08040;
  int percent_ = 0;
};

}  // namespace gui
