#pragma once

#include "gui/core/separator_line.h"
#include "gui/widgets/control.h"

namespace gui {

/// A thin horizontal line in the normal text colour.
class CSeparator final : public CControl {
 public:
  explicit CSeparator(CView* parent);

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return line_->GetView(); }
  void OnWidthChanged() override { FitHostWidth({line_->GetView()}); }
  void OnHeightChanged() override;

 private:
  const Ref<CSeparatorLine> line_;
};

}  // namespace gui
