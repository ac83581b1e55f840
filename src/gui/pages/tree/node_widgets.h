// How a page tree becomes widgets, and how its changes reach them.
#pragma once

#include "gui/pages/tree/page_node.h"

namespace gui {

/// Creates the widgets that are missing in a subtree and applies what is pending.
void FlushNodeUpdates(PageNode& node);

/// Has every value, format and state of a subtree asked for again at the next flush.
void RefreshControlTexts(PageNode& node);

/// Both of the above.
void RefreshAndFlush(PageNode& node);

/// Asks for the values and states of a subtree at once, and notes only those that differ from what
/// is shown. Unlike `RefreshControlTexts` it leaves a field alone that is being typed into.
void RefreshChangedValues(PageNode& node);

/// Has the drop-downs of the engine's one-ofs in a subtree fill their lists again at the next
/// flush.
void MarkOneOfRows(PageNode& node);

/// The same for the edit boxes of the engine's numbers and strings, whose rows then redraw too.
void MarkNumericRows(PageNode& node);

/// Brings the row of an engine control up to date: its state, which its parts take over, and its
/// value, and with `full` its prompt too. Only what differs from the screen is drawn again, except
/// that a one-of whose value stayed fills its list again, since the texts of its options may have
/// changed. Nothing happens to a node that is not such a row.
void RefreshControlRow(PageNode& row, bool full);

/// `RefreshControlRow` in full on every row in sight of the page that `node` is or holds
/// (`FindVisiblePageNode`), or else of `node`. False when there is no such row.
bool RefreshPageControls(PageNode& node);

/// Takes a subtree's widgets off the screen; the next flush creates new ones.
void DetachNodeWidgets(PageNode& node);

/// Hides a subtree and takes it out of the keyboard's reach, or brings it back refreshed and on
/// top of its siblings. A subtree that starts out dormant gets no widgets until then.
void SetNodeDormant(PageNode& node, bool dormant);
/// Takes a subtree out of the keyboard's reach and out of every refresh, as `SetNodeDormant` does,
/// but leaves it on the screen until its widget hides it, as a page that fades out.
void SetNodeDormantInSight(PageNode& node);

/// Enters the widgets of a subtree in the focus chains, in reading order.
void RegisterNodeFocus(PageNode& node);

/// Gives the keyboard focus to the node or to the first thing inside it that takes it, and scrolls
/// that into sight. False when there is none.
bool FocusNode(const PageNode& node);

}  // namespace gui
