#include "engine/expression/question_access.h"

#include <algorithm>

#include "engine/conditions.h"
#include "engine/expression/condition_evaluator.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/ifr/accessors.h"
#include "engine/question_value.h"
#include "engine/setup_data.h"
#include "uefi/text.h"

namespace engine {
namespace {

EFI_HII_HANDLE FormSetOf(PageNumber number) {
  const PageInfo* page = GetPageInfo(number);
  return page ? page->handle : nullptr;
}

/// The part of `number` that the question's value fills.
uefi::MutableByteView LowBytes(uint64_t& number, const ControlInfo& question) {
  const size_t width = std::min(IfrGetStorageWidth(question.opcode), sizeof(number));
  return uefi::MutableBytesOf(number).first(width);
}

IfrValue NumberOf(const ControlInfo& question) {
  uint64_t number = 0;
  ReadQuestion(question, LowBytes(number, question));
  return IfrValue::Number(number);
}

uefi::Result<IfrValue> StringOf(const ControlInfo& question) {
  Bytes field(IfrGetStorageWidth(question.opcode));
  ReadQuestion(question, field);
  const std::u16string text = uefi::WideTextIn(field);
  if (text.empty()) return uefi::Error{EFI_NOT_STARTED};
  return IfrValue::String(NewStringAllLanguages(question.handle, text));
}

bool IsCheck(const ControlInfo& control) {
  return control.type == EngineControlType::InconsistentIf ||
         control.type == EngineControlType::NoSubmitIf;
}

const ControlInfo* QuestionBefore(const ControlInfo& check) {
  const ControlInfo* question = nullptr;
  for (const ControlInfo* control : GetPageInfo(check.page)->controls) {
    if (!IsCheck(*control)) {
      question = control;
    } else if (control->condition == check.condition) {
      return question;
    }
  }
  return nullptr;
}

/// The check record of the check being evaluated, when it stands for that question.
const ControlInfo* CurrentCheckRecord(uint16_t question_id, PageNumber page) {
  if (!CurrentCheckOpcode) return nullptr;
  for (const ControlInfo* control : GetPageInfo(page)->controls) {
    if (IsCheck(*control) && control->question_id == question_id &&
        FindCheckOpcode(*control) == CurrentCheckOpcode) {
      return control;
    }
  }
  return nullptr;
}

}  // namespace

uefi::Result<IfrValue> GetQuestionValue(uint16_t question_id, PageNumber page) {
  const EFI_HII_HANDLE handle = FormSetOf(page);
  if (!handle) return uefi::Error{EFI_NOT_FOUND};
  if (const ControlInfo* check = CurrentCheckRecord(question_id, page)) return GetOwnValue(*check);
  const ControlInfo* question = FindQuestion(handle, question_id, page);
  return question ? NumberOf(*question) : IfrValue::Number(0);
}

EFI_STATUS SetQuestionValue(uint16_t question_id, PageNumber page, const IfrValue& value) {
  const EFI_HII_HANDLE handle = FormSetOf(page);
  if (!handle) return EFI_NOT_FOUND;
  const ControlInfo* question = FindQuestion(handle, question_id, page);
  uint64_t number = value.number;
  return question ? WriteQuestion(*question, LowBytes(number, *question)) : EFI_SUCCESS;
}

uefi::Result<IfrValue> GetOwnValue(const ControlInfo& control) {
  if (!IsCheck(control) || !FormSetOf(control.page)) {
    return GetQuestionValue(control.question_id, control.page);
  }
  const ControlInfo* question = QuestionBefore(control);
  if (!question) return uefi::Error{EFI_NOT_FOUND};
  if (question->type == EngineControlType::String) return StringOf(*question);
  return NumberOf(*question);
}

std::optional<PageNumber> FindPageByFormSetGuid(const EFI_GUID& form_set) {
  for (const PageInfo& page : Pages()) {
    if (page.number != 0 && page.handle && FormSetGuidOf(page) == form_set) return page.number;
  }
  return std::nullopt;
}

std::vector<PageNumber> FindPagesByDevicePath(std::u16string_view text) {
  std::vector<PageNumber> found;
  if (text.empty()) return found;

  for (const PageInfo& page : Pages()) {
    // Another driver's top page has a parent only because setup lists it on one of its own pages.
    if (page.number == 0 || !page.handle || (page.parent != 0 && !page.dynamic)) continue;
    if (GetPackageListPathText(page.handle) == text) found.push_back(page.number);
  }
  return found;
}

}  // namespace engine
