// The header and the footer, which the full pages share.
#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

/// Adds the header with the brand, the mode's name and the clock. Returns its row of buttons.
PageNode& AddHeader(PageNode& page, uint16_t mode_name);

/// Adds the footer with the version line. Returns its row of buttons.
PageNode& AddFooter(PageNode& page);

/// Adds a button with an icon to one of those rows. `tooltip` is a string of the driver, or 0.
PageNode& AddBarButton(PageNode& row, uint16_t caption, uint16_t icon,
                       std::function<void()> handler, uint16_t tooltip = 0);

// The buttons that more than one page has.
void AddLanguageButton(PageNode& row);
void AddSearchButton(PageNode& row);
void AddVyreButton(PageNode& row);
void AddFaqButton(PageNode& row);

/// The lighting button of a page, or null.
PageNode* FindVyreButton(const PageNode& page);

}  // namespace gui
