// Questions as expressions see them.
#pragma once

#include "engine/expression/ifr_value.h"
#include "engine/records.h"
#include "uefi/result.h"

namespace engine {

/// The first eight bytes of a question of the page's form set, as a number. A question that does
/// not exist reads as 0; a page without a form set gives EFI_NOT_FOUND.
uefi::Result<IfrValue> GetQuestionValue(uint16_t question_id, PageNumber page);
EFI_STATUS SetQuestionValue(uint16_t question_id, PageNumber page, const IfrValue& value);

/// What THIS means to `control`. A check stands for the question before it, and sees a string
/// question as a string; an empty one gives EFI_NOT_STARTED.
uefi::Result<IfrValue> GetOwnValue(const ControlInfo& control);

/// The first page of a form set.
std::optional<PageNumber> FindPageByFormSetGuid(const EFI_GUID& form_set);

/// The top-level pages whose driver has the device path that `text` spells.
std::vector<PageNumber> FindPagesByDevicePath(std::u16string_view text);

}  // namespace engine
