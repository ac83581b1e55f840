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
  CView& line = *line_->GetView();
  line.SetTextColour(colour != 0 ? colour : kWhite);
  for (const auto& [id, value] : properties) {
    if (id == Property::LineStyle) line_->style = value.As<CSeparatorLine::Style>();
  }
  line_->vertical = layout_words_.orientation == Orientation::Vertical;
  PlaceLine();
  line.Invalidate();
}

void CSeparator::OnWidthChanged() {
  CFramedWidget::OnWidthChanged();
  PlaceLine();
}

void CSeparator::OnHeightChanged() {
  CFramedWidget::OnHeightChanged();
  PlaceLine();
}

void CSeparator::PlaceLine() {
  CView& line = *line_->GetView();
  if (line_->vertical) {
    line.SetPosition(host_->GetWidth() / 2, 0);
    line.SetSize(kThickness, host_->GetHeight());
  } else {
    line.SetPosition(0, host_->GetHeight() / 2);
    line.SetSize(host_->GetWidth(), kThickness);
  }
}

}  // namespace gui
