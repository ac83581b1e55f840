#pragma once

#include "gui/widgets/controls/entry/picker_control.h"

namespace gui {

/// Picks day, month and year. Changing the month or the year leaves the day alone.
class CDateControl final : public CPickerControl {
 public:
  explicit CDateControl(CView* parent) : CPickerControl(parent, kWhite) {}

 private:
  void StepField(EFI_TIME& time, size_t field, StepDirection direction) const override;
  std::u16string FieldText(const EFI_TIME& time, size_t field) const override;
};

/// Picks hour, minute and second.
class CTimeControl final : public CPickerControl {
 public:
  explicit CTimeControl(CView* parent) : CPickerControl(parent, Appearance::kPlainText) {}

 private:
  void StepField(EFI_TIME& time, size_t field, StepDirection direction) const override;
  std::u16string FieldText(const EFI_TIME& time, size_t field) const override;
};

}  // namespace gui
