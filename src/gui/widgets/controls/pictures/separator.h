#pragma once

#include "gui/core/separator_line.h"
#include "gui/widgets/control.h"

namespace gui {

/// A thin line in the normal text colour, horizontal unless its orientation says vertical, drawn
/// in the line style of its properties (a bar by default).
class CSeparator final : public CControl {
 public:
  explicit CSeparator(CView* parent);

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return line_->GetView(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  CSeparatorLine::Style GetLineStyle() const { return line_->style; }
  bool IsVertical() const { return line_->vertical; }

 private:
  /// Runs the line across the middle of the host view.
  void PlaceLine();

  const Ref<CSeparatorLine> line_;
};

}  // namespace gui
