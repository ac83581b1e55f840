#include "gui/widgets/containers/tree_node.h"
#include "tests/gui/widgets/builder.h"
#include "tests/gui/widgets/gallery.h"

namespace test {
namespace {

using namespace gui;

constexpr PropertyNode kCell[] = {
    {Property::Width, Specimen::kWidth},
    {Property::Height, theme::kControlHeight},
    {Property::Focusable, true},
};

CControl* Label(CView* cell) {
  return Add<CTextLabel>(cell,
                         {Include(look::kLabel),
                          Include(look::kRow),
                          Include(kCell),
                          {Property::MarginX, theme::Grid(1)},
                          {Property::TextVAlign, Align::Center}},
                         u"Boot Option");
}

CControl* TreeNode(CView* cell) {
  return Add<CTreeNodeContainer>(
      cell, {Include(look::kTreeNode), {Property::Expandable, true}, {Property::Focusable, true}},
      u"Advanced");
}

constexpr Specimen kSpecimens[] = {
    {u"Label", theme::kControlHeight, Label},
    {u"Tree node", CTreeNodeContainer::kRowHeight, TreeNode},
};

}  // namespace

std::span<const Specimen> Specimens() { return kSpecimens; }

}  // namespace test
