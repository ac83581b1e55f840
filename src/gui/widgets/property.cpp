#include "gui/widgets/property.h"

#include "gui/core/screen_scale.h"

namespace gui {
namespace {

void AppendRow(std::vector<PropertyNode>& list, const PropertyNode& row) {
  switch (row.id) {
    case Property::Include:
      for (const PropertyNode& included : row.value.List()) AppendRow(list, included);
      break;
    case Property::X:
    case Property::Width:
    case Property::MarginX:
    case Property::TextX:
    case Property::TextIndent:
    case Property::IconSize:
    case Property::NominalWidth:
    case Property::PlotWidth:
    case Property::PlotHeight:
    case Property::CurveOffsetX:
    case Property::CurveOffsetY:
    case Property::FixedHeight:
    case Property::CaptionX:
    case Property::CaptionY:
    case Property::ArrowWidth:
    case Property::PickerFieldWidth: list.push_back({row.id, ScaleX(row.value.Int())}); break;
    case Property::Height:
      // A hairline must not vanish on a short screen.
      list.push_back({row.id, row.value.Int() == 1 ? 1 : ScaleY(row.value.Int())});
      break;
    case Property::Y:
    case Property::MarginY:
    case Property::FontSize:
    case Property::ArrowHeight:
    case Property::PickerFieldHeight: list.push_back({row.id, ScaleY(row.value.Int())}); break;
    case Property::SecondaryText:
    case Property::HoverFocusedIconPackage:
    case Property::CaptionBackground: break;
    default: list.push_back(row);
  }
}

}  // namespace

PropertyList PropertyValue::List() const {
  const PropertyNode* rows = Record<PropertyNode>();
  return {rows, rows ? static_cast<size_t>(number_) : 0};
}

std::vector<PropertyNode> BuildPropertyList(PropertyList style) {
  std::vector<PropertyNode> list;
  list.reserve(style.size());
  for (const PropertyNode& row : style) AppendRow(list, row);
  return list;
}

}  // namespace gui
