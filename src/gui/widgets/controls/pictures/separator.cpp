#include "gui/widgets/controls/pictures/separator.h"

namespace gui {
namespace {

constexpr int kThickness = 2;

}  // namespace

CSeparator::CSeparator(CView* parent)
    : CControl(parent), line_(Make<CSeparatorLine>(GetHostView())) {
  appearance.text_colours.normal = kWhite;
  line_->GetView()->SetHeight(kThickness);
  line_->GetView()->SetTextColour(kWhite);
}

void CSeparator::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  const Color colour = appearance.text_colours.normal;
  line_->GetView()->SetTextColour(colour != 0 ? colour : kWhite);
}

void CSeparator::OnHeightChanged() {
  CFramedWidget::OnHeightChanged();
  line_->GetView()->SetY(host_->GetHeight() / 2);
}

}  // namespace gui
