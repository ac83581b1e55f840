#include "tui/message_box.h"

#include <algorithm>

#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/post_context.h"
#include "strings/driver.h"
#include "tui/key_map.h"
#include "tui/text.h"
#include "uefi/format.h"

namespace tui {
namespace {

using platform::MessageBoxStyle;
using platform::MessageBoxType;
using platform::PostState;

constexpr size_t kMaxWidth = 45;
constexpr size_t kMaxButtonWidth = 10;
constexpr size_t kTextMargin = 4;
constexpr size_t kLegendMargin = 8;
/// The frame and an empty row above and below the text.
constexpr size_t kFrameRows = 4;
/// The separator and the row of the buttons.
constexpr size_t kButtonRows = 2;
constexpr size_t kFullPercentage = 100;

uint8_t AttributeOf(MessageBoxStyle style) {
  switch (style) {
    case MessageBoxStyle::Information: return kBlueOnGrey;
    case MessageBoxStyle::Success: return kWhiteOnGreen;
    case MessageBoxStyle::Warning:
    case MessageBoxStyle::Alarm: return kWhiteOnRed;
    case MessageBoxStyle::Notice:
    case MessageBoxStyle::Remark: return kWhiteOnGrey;
    default: return kWhiteOnBlue;
  }
}

Alignment AlignmentOf(MessageBoxType type) {
  const auto alignment = static_cast<Alignment>(static_cast<uint8_t>(type) >> 4);
  return alignment <= Alignment::Right ? alignment : Alignment::Center;
}

std::u16string ButtonText(uint16_t id) {
  return std::u16string(CutToWidth(engine::OwnText(id), kMaxButtonWidth));
}

std::vector<std::u16string> ButtonsOf(MessageBoxType kind, std::vector<std::u16string> choices) {
  switch (kind) {
    case MessageBoxType::NoButtons:
    case MessageBoxType::Progress: return {};
    case MessageBoxType::OkCancel: return {ButtonText(str::Ok), ButtonText(str::Cancel)};
    case MessageBoxType::YesNo: return {ButtonText(str::Yes), ButtonText(str::No)};
    case MessageBoxType::Choices: return choices;
    default: return {ButtonText(str::Ok)};
  }
}

/// The percentage that one block of the bar stands for: the bar is shortened until that is whole,
/// or nearly so.
size_t PercentPerBlock(size_t room) {
  size_t blocks = room;
  while (100 % blocks != 0 && 99 % blocks != 0 && 98 % blocks != 0) --blocks;
  return kFullPercentage / blocks;
}

}  // namespace

MessageBoxType KindOf(MessageBoxType type) {
  return static_cast<MessageBoxType>(static_cast<uint8_t>(type) & 0x0F);
}

TuiMsgBox::TuiMsgBox(Content content)
    : TuiPopup(Layout::Plain),
      kind_(KindOf(content.type)),
      legend_(content.legend),
      buttons_(ButtonsOf(kind_, std::move(content.choices))) {
  const uint8_t colors = AttributeOf(content.style);
  SetAttributes(colors & kForegroundMask, colors & kBackgroundMask);
  SetTitle(content.title);

  width_ = std::max(MaxLineWidth(content.text), TextWidth(content.title)) + kTextMargin;
  if (TextWidth(legend_) + kTextMargin > width_) width_ = TextWidth(legend_) + kLegendMargin;
  width_ = std::min(std::max(width_, WidthForButtons()), kMaxWidth);

  memo_.SetText(content.text);
  memo_.SetAttributes(foreground_, background_);
  memo_.SetJustify(AlignmentOf(content.type));
  memo_.SetDimensions(width_ - 2, 0);
  size_t lines = 0;
  memo_.GetControlHeight(lines);
  memo_.SetDimensions(width_ - 2, lines + 1);
  height_ = lines + kFrameRows + (kind_ == MessageBoxType::NoButtons ? 0 : kButtonRows);
}

TuiMsgBox::~TuiMsgBox() {
  if (engine::post_context.PostState != PostState::InSetup) ForgetSavedScreen();
}

void TuiMsgBox::Open() {
  if (engine::post_context.PostState == PostState::InSetup) SaveScreen();
  if (engine::post_context.PostState == PostState::Booting) {
    ClearGraphicsScreen();
    ClearTextScreen();
  }
}

void TuiMsgBox::SetPercentage(size_t percentage) {
  percentage_ = std::min(percentage, kFullPercentage);
}

size_t TuiMsgBox::WidthForButtons() const {
  size_t widest = 0;
  for (const std::u16string& button : buttons_) widest = std::max(widest, TextWidth(button));
  // Choices share the width; the standard buttons begin at its half or at its thirds.
  const size_t slots = buttons_.size() + (kind_ == MessageBoxType::Choices ? 0 : 1);
  return slots * (widest + 2);
}

void TuiMsgBox::Draw() {
  TuiPopup::Draw();
  memo_.SetPosition(column_ + 1, row_ + 2);
  memo_.Draw();
  if (kind_ != MessageBoxType::NoButtons) DrawSeparator(column_, row_ + height_ - 3, width_);
  if (kind_ == MessageBoxType::Progress) DrawProgress();
  if (buttons_.empty()) DrawCaption(row_ + height_ - 1, legend_);
  DrawButtons();
}

void TuiMsgBox::DrawButtons() const {
  const size_t row = row_ + height_ - 2;
  for (size_t index = 0; index < buttons_.size(); ++index) {
    const uint8_t colors = index == selection_ ? kWhiteOnBlack : attribute();
    if (kind_ == MessageBoxType::Choices) {
      const size_t slot = width_ / buttons_.size();
      const size_t left = column_ + index * slot;
      DrawAlignedString(left + 1, left + slot - 1, row, Alignment::Center, buttons_[index], colors);
    } else {
      const size_t offset = buttons_.size() == 1 ? width_ / 2 : (index + 1) * (width_ / 3) - 2;
      DrawString(column_ + offset, row, buttons_[index], colors);
    }
  }
}

void TuiMsgBox::DrawProgress() const {
  const size_t row = row_ + height_ - 2;
  DrawAlignedString(column_, column_ + width_, row - 1, Alignment::Center,
                    uefi::Format(u"%d%%", percentage_), kKeepAttribute);
  const size_t room = width_ - 2;
  const size_t blocks =
      percentage_ == kFullPercentage ? room : std::min(room, percentage_ / PercentPerBlock(room));
  DrawString(column_ + 1, row, std::u16string(blocks, u'█'), background_ | kCyan);
}

void TuiMsgBox::HandleAction(const TuiInputEvent& event) {
  if (!event.IsKey()) return;
  switch (engine::KeyToActionHook(event.key)) {
    case ActionCode::Left:
      if (selection_ > 0) --selection_;
      break;
    case ActionCode::Right:
      if (selection_ + 1u < buttons_.size()) ++selection_;
      break;
    case ActionCode::Enter:
      if (kind_ != MessageBoxType::NoButtons) answer_ = selection_;
      break;
    case ActionCode::Escape: answer_ = platform::kAnswerCancel; break;
    default: break;
  }
}

}  // namespace tui
