#pragma once

#include <optional>
#include <string>

#include "gui/core/text.h"
#include "gui/widgets/controls/entry/number_range.h"
#include "gui/widgets/responsive_control.h"

namespace gui {

/// The bit of the key while '+' or '-' commits a string. Other drivers read this word.
inline uint64_t EditStepKeyFlags = 0;
inline constexpr uint64_t kEditStepPlus = 1;
inline constexpr uint64_t kEditStepMinus = 2;

/// A field for a number within a `NumericRangeRecord`, or for a string or password within a
/// `TextLengthRecord`. It reports `EditingStarted`, and `Activate` with the new value; a password
/// also reports each `Key`.
class CEditBox final : public CResponsiveControl {
 public:
  explicit CEditBox(CView* parent);

  CText& GetCaption() const { return *caption_; }

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return caption_->GetView(); }
  void UpdateVisualState() override;
  void OnDrop(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  bool OnEvent(ActionCode action) override;
  void OnFocusOut() override;
  void OnWidthChanged() override { FitCaptionWidth(*caption_->GetView()); }
  void OnHeightChanged() override { FitCaptionHeight(*caption_->GetView()); }

 private:
  void ShowValue() override;

  bool IsPassword() const { return style_ == WidgetStyleCode::Password; }
  bool IsString() const { return style_ == WidgetStyleCode::Text; }
  /// Null unless the field holds a number.
  const NumericRangeRecord* Range() const;
  NumberDisplay Display() const;
  TextLengthRecord Lengths() const;
  bool IsEditable() const { return value_text_ && Lengths().maximum > 0; }
  bool HasRoom() const { return IsEditable() && edit_text_.size() < Lengths().maximum; }

  void RestoreEditText();
  void ShowText(std::u16string_view text);
  void AdoptNumber(uint64_t number);
  std::optional<uint64_t> ParseNumber(std::u16string_view text) const;

  bool TypeCharacter(ActionCode action);
  bool AppendPasswordCharacter(ActionCode action);
  bool AppendSpace();
  bool DeleteCharacter();
  bool Step(ActionCode action);

  /// `move_on` lets a password pass the focus to the next field.
  bool Commit(bool move_on);
  void CommitOnLeaving();
  bool CommitPassword(bool move_on);
  void CommitString();
  void CommitNumber();

  const Ref<CText> caption_;
  /// As last set or committed; none without a value.
  std::optional<std::u16string> value_text_;
  std::u16string edit_text_;
  /// The first key replaces the text, and leaving the field commits it.
  bool auto_commit_ = false;
  bool editing_ = false;
};

}  // namespace gui
