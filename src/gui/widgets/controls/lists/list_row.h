#pragma once

#include <functional>

#include "gui/widgets/text_label.h"

namespace gui {

/// One option of a list box: a label as high as its text, which a click activates.
class CListRow : public CTextLabel {
 public:
  static constexpr int kTextIndent = 10;

  CListRow(CView* parent, int width);

  void SetAction(std::function<void()> action) { action_ = std::move(action); }
  /// Shows the focused look. The keyboard focus itself stays with the list box.
  void SetHighlighted(bool highlighted);

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return nullptr; }
  void Activate() override;
  void OnClick(const PointerEvent& event) override;

 private:
  std::function<void()> action_;
};

}  // namespace gui
