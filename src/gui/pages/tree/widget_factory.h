#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

/// Creates the widget of the node's type inside `parent`, which then owns it, and returns its view.
/// Null for a type that does not exist.
CView* CreateWidgetForNode(const PageNode& node, CView* parent);

}  // namespace gui
