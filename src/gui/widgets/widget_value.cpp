#include "gui/widgets/widget_value.h"

#include <algorithm>

#include "uefi/byte_reader.h"

namespace gui {

WidgetValue WidgetValue::FromBytes(std::span<const uint8_t> bytes) {
  WidgetValue value;
  value.bytes_ = uefi::ToBytes(bytes);
  return value;
}

WidgetValue WidgetValue::FromNumber(uint64_t number) { return FromBytes(uefi::BytesOf(number)); }

WidgetValue WidgetValue::FromText(std::u16string_view text) {
  WidgetValue value = FromBytes(uefi::ElementBytes(text));
  uefi::AppendValue(value.bytes_, u'\0');
  return value;
}

WidgetValue WidgetValue::FromTime(const EFI_TIME& time) { return FromBytes(uefi::BytesOf(time)); }

WidgetValue WidgetValue::FromIds(std::span<const uint16_t> ids) {
  return FromBytes(uefi::ElementBytes(ids));
}

uint64_t WidgetValue::Number(size_t width) const {
  return uefi::LoadLittleEndian(Bytes().first(std::min(width, bytes_.size())));
}

std::u16string WidgetValue::Text() const {
  std::u16string text;
  uefi::ByteReader reader(bytes_);
  while (const char16_t character = reader.U16()) text.push_back(character);
  return text;
}

EFI_TIME WidgetValue::Time() const {
  EFI_TIME time{};
  std::copy_n(bytes_.begin(), std::min(bytes_.size(), sizeof(time)),
              uefi::MutableBytesOf(time).begin());
  return time;
}

std::vector<uint16_t> WidgetValue::Ids() const { return uefi::ReadArray<uint16_t>(bytes_); }

}  // namespace gui
