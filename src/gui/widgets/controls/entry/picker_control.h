#pragma once

#include <array>
#include <optional>

#include "gui/core/view_listener.h"
#include "gui/widgets/controls/buttons/button.h"
#include "gui/widgets/controls/entry/number_range.h"
#include "gui/widgets/layouts/flow_layout.h"

namespace gui {

/// Shows an `EFI_TIME` as text. Enter turns it into three number fields with step buttons, "Set"
/// and "Cancel". It reports `PauseRefresh` and `ResumeRefresh` around that, `Activate` with the new
/// time for "Set", and `Activate` without a value for "Cancel".
class CPickerControl : public CResponsiveControl {
 public:
  static constexpr size_t kFieldCount = 3;

  bool IsOpen() const { return open_; }

  void ApplyProperties(PropertyList properties) override;
  void SetState(ControlState state) override;
  CView* GetContentView() override { return caption_->GetView(); }
  void UpdateVisualState() override;
  void OnDrop(const PointerEvent& event) override;
  void OnEnter(const PointerEvent&) override {}
  void OnLeave(const PointerEvent&) override {}
  bool OnEvent(ActionCode action) override;
  /// Arrows on a focused "Set" or "Cancel" move to the other one.
  void OnCommand(WidgetCommand command) override;
  void OnFocusOut() override;
  void OnWidthChanged() override;

 protected:
  CPickerControl(CView* parent, Color caption_colour);

  virtual void StepField(EFI_TIME& time, size_t field, StepDirection direction) const = 0;
  virtual std::u16string FieldText(const EFI_TIME& time, size_t field) const = 0;

 private:
  void ShowValue() override;
  Ref<CButton> AddButton(std::function<void()> action);
  void StyleButtons(PropertyList properties);
  void SizeParts(int field_width, int field_height);
  void FitHeight();
  /// The fields, "Set" and "Cancel", which join the focus chains while the picker is open.
  std::array<CView*, kFieldCount + 2> FocusViews() const;
  CButton* FocusedCommand() const;

  void Open();
  void Close();
  void Commit();
  void Step(size_t field, StepDirection direction);
  void FocusField(size_t field);
  /// Shows which field has the focus, if one has.
  void LightField(std::optional<size_t> field);
  bool HasFocusInside() const;

  const Ref<CText> caption_;
  const Ref<CView> picker_view_;
  const Ref<CFlowLayout> picker_layout_;
  /// Closes the picker once the focus has gone elsewhere.
  Ref<CViewListener> focus_watcher_;
  std::array<Ref<CButton>, kFieldCount> up_buttons_;
  std::array<Ref<CText>, kFieldCount> fields_;
  std::array<Ref<CButton>, kFieldCount> down_buttons_;
  Ref<CButton> set_button_;
  Ref<CButton> cancel_button_;

  bool open_ = false;
  size_t current_field_ = 0;
  EFI_TIME working_time_ = {};
};

}  // namespace gui
