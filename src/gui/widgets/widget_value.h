#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gui/widgets/widget_codes.h"
#include "uefi/base.h"

namespace gui {

/// The value that a control shows or reports: bytes as a variable holds them, whose layout the
/// control's style code names. Every reader copes with too few bytes.
class WidgetValue {
 public:
  /// No value.
  WidgetValue() = default;

  static WidgetValue FromBytes(std::span<const uint8_t> bytes);
  /// Eight little-endian bytes, so that it reads back correctly in every numeric style.
  static WidgetValue FromNumber(uint64_t number);
  static WidgetValue FromText(std::u16string_view text);
  static WidgetValue FromTime(const EFI_TIME& time);
  static WidgetValue FromIds(std::span<const uint16_t> ids);

  bool HasValue() const { return !bytes_.empty(); }
  std::span<const uint8_t> Bytes() const { return bytes_; }
  /// The first `width` bytes (at most 8), zero-extended.
  uint64_t Number(size_t width = sizeof(uint64_t)) const;
  /// The characters up to the terminator, or up to the end when there is none.
  std::u16string Text() const;
  EFI_TIME Time() const;
  std::vector<uint16_t> Ids() const;

  bool operator==(const WidgetValue&) const = default;

 private:
  std::vector<uint8_t> bytes_;
};

/// The bounds of a string or password, in characters.
struct TextLengthRecord {
  uint16_t minimum = 0;
  uint16_t maximum = 0;
};

struct OptionRow {
  std::u16string text;
  WidgetStyleCode style = WidgetStyleCode::Text;
  /// Shown greyed out, passed over by the keys and never chosen.
  bool disabled = false;
};

/// The choices of a list box or drop-down.
struct OptionList {
  std::vector<OptionRow> options;
  std::u16string caption;  ///< When not empty, a drop-down shows it instead of the chosen option.
};

/// The bounds of a number. For a signed style, minimum and maximum are sign-extended to 64 bits.
struct NumericRangeRecord {
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  NumberDisplay display = NumberDisplay::SignedDecimal;
};

/// The format record of a control, which owns it.
using ListData = std::variant<std::monostate, TextLengthRecord, OptionList, NumericRangeRecord>;

}  // namespace gui
