// The engine's pages inside the advanced-mode frame. engine/front_end.h declares `ShowFormPage` and
// the other calls that the engine makes.
#pragma once

#include <vector>

#include "engine/front_end.h"
#include "gui/core/font.h"
#include "gui/pages/tree/page_node.h"

namespace gui {

using engine::front_end::ShowFormPage;

/// Has the form pages appear inside `area`.
void UsePageArea(PageNode& area);

/// Gives those pages their nodes now and their rows right after the next frame, unless they are
/// entered first. The rows of every tab at once made setup slow to appear.
void BuildFormPagesAfterTheFrame(std::vector<engine::PageNumber> numbers);

/// The node of the form page of that form of the board's form set, made when it is missing; null
/// for a form that the frame does not show.
PageNode* FindFormPageNodeByFormId(uint16_t form_id);

/// The page that the frame shows, or null.
engine::PageInfo* CurrentFormPage();
/// Its node, or null.
PageNode* CurrentFormPageNode();

/// Makes the page the frame's current one, rebuilds its rows when they are out of date and shows
/// it with the focus on its first row; on the row that was last used there when the rows have been
/// rebuilt since, as after its driver published the form anew.
void EnterPage(const engine::PageInfo& page);

/// Shows the page that setup opens on, with the focus on its first control.
void ShowStartPage(const engine::PageInfo& page);

/// What a click on a tab does: shows the page that was last open under it.
void OpenTab(engine::PageInfo& top_page);

/// Goes up one page, or back to the favourites if that is where the user came from. False on a
/// top-level page.
bool GoToParentPage();

/// Shows the frame with the page of `control` open and the focus on its row.
void ShowControl(const engine::ControlInfo& control);

/// Gives a page other controls than its form has.
void SetFormPageControls(const engine::PageInfo& page, std::vector<engine::ControlInfo*> controls);

/// Builds the rows of the current page again, after the elements of a list on it have changed.
void RebuildPageRows();

/// The titles from the top-level page down to this one, separated by backslashes.
std::u16string BuildPagePath(const engine::PageInfo& page);
/// The same, with the steps between the top-level page and this one left out as far as needed
/// to fit `width`, so that this page's name stays.
std::u16string FitPagePath(const engine::PageInfo& page, const Font& font, int width);

}  // namespace gui
