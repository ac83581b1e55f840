// Finding the board's forms among the engine's pages.
#pragma once

#include "engine/records.h"
#include "platform/board_forms.h"

namespace gui {

namespace form = platform::form;

/// The page of a form of the board's form set, or null.
engine::PageInfo* FindPageByFormId(uint16_t form_id);

/// Names a form of any form set.
struct FormKey {
  uint64_t form_id;
  EFI_GUID form_set;
};

/// The first page of that form, either of that form set or of no form set at all; null when there
/// is none.
engine::PageInfo* FindPageByFormAndGuid(const FormKey& key);

/// The page itself or, after its driver has published the form anew, the one that stands for it.
engine::PageInfo& PresentPage(engine::PageInfo& page);

/// Whether the page belongs to the board's form set.
bool IsBoardPage(const engine::PageInfo& page);

/// Whether the page is a child of the root form, or has no parent.
bool IsTopLevelPage(const engine::PageInfo& page);

/// Whether the frame can show the page at all.
bool IsShowablePage(const engine::PageInfo& page);

}  // namespace gui
