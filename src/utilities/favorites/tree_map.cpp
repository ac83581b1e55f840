#include "utilities/favorites/tree_map.h"

#include <algorithm>

#include "engine/hii_strings.h"
#include "engine/setup_data.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/forms/special_controls.h"
#include "gui/pages/page_looks.h"

namespace utilities {
namespace {

using engine::ControlInfo;
using engine::PageInfo;
using Type = engine::EngineControlType;
using Binder = std::function<void(gui::PageNode&, const ControlInfo&)>;

constexpr Type kTypesWithoutRow[] = {Type::None,          Type::Label,      Type::Text,
                                     Type::Subtitle,      Type::NoSubmitIf, Type::Rule,
                                     Type::InconsistentIf};
/// A link to one of these is a row without children.
constexpr uint16_t kClosedForms[] = {0,     10005, 10025, 10022, 10023, 10024,
                                     10038, 10081, 10259, 10027, 10028};

bool HasTreeRow(const ControlInfo& control) {
  return control.prompt != 0 && std::ranges::count(kTypesWithoutRow, control.type) == 0 &&
         !gui::IsTemplateControl(control);
}

/// The page that the control leads to, if its rows belong in the tree.
const PageInfo* LinkedPage(const ControlInfo& control) {
  if (control.type != Type::Submenu) return nullptr;
  const PageInfo* page = engine::GetPageInfo(control.destination);
  const bool opens = page && page->handle && std::ranges::count(kClosedForms, page->form_id) == 0;
  return opens ? page : nullptr;
}

/// `pages` leads from the top-level page down to the one whose rows are added.
void AddRows(gui::PageNode& parent, std::vector<const PageInfo*>& pages, const Binder& bind) {
  for (const ControlInfo* control : pages.back()->controls) {
    if (!HasTreeRow(*control)) continue;
    gui::PageNode& row = parent.Add(gui::WidgetTypeCode::TreeNode, gui::look::kTreeNode);
    row.SetText(engine::HiiText(control->handle, control->prompt));
    bind(row, *control);

    const PageInfo* linked = LinkedPage(*control);
    if (!linked || std::ranges::count(pages, linked) > 0) continue;
    pages.push_back(linked);
    AddRows(row, pages, bind);
    pages.pop_back();
    row.AddStyle({{gui::Property::Expandable, !row.GetChildren().empty()}});
  }
}

}  // namespace

std::vector<const PageInfo*> TreeMapPages() {
  std::vector<const PageInfo*> pages;
  for (const PageInfo& page : engine::Pages()) {
    if (gui::IsBoardPage(page) && gui::IsShowablePage(page) && gui::IsTopLevelPage(page) &&
        !page.hidden && page.form_id != gui::form::kFavorites)
      pages.push_back(&page);
  }
  return pages;
}

void AddTreeControls(gui::PageNode& list, const PageInfo& page, const Binder& bind) {
  std::vector pages = {&page};
  AddRows(list, pages, bind);
}

}  // namespace utilities
