#include "board/forms/driver/deletable_options.h"

#include <algorithm>

#include "board/forms/driver/forms_driver.h"
#include "board/forms/driver/live_texts.h"
#include "post/board_hooks/unsaved_value.h"
#include "strings/board.h"
#include "uefi/byte_reader.h"
#include "uefi/device_path.h"
#include "uefi/format.h"

namespace board {
namespace {

static_assert(str::DeletableBootOption16 ==
              str::DeletableBootOption1 + OptionPlaces::kBootCount - 1);
static_assert(str::DeletableDriverOption8 ==
              str::DeletableDriverOption1 + OptionPlaces::kDriverCount - 1);

/// Sorted, so that a new order alone changes nothing.
std::vector<uint16_t> NumbersIn(const uefi::Variable& order, size_t most) {
  std::vector<uint16_t> numbers = uefi::ReadArray<uint16_t>(order.Read().value_or({}));
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  numbers.resize(std::min(numbers.size(), most));
  return numbers;
}

/// Nothing for an option that is missing, damaged, hidden, or stands for legacy devices.
std::optional<std::u16string> DeletableName(const std::u16string& variable) {
  constexpr uint32_t kHidden = 1 << 3;
  constexpr uint8_t kLegacyPathType = 5;

  const uefi::Bytes option =
      uefi::Variable{variable.c_str(), EFI_GLOBAL_VARIABLE}.Read().value_or({});
  uefi::ByteReader reader(option);
  const uint32_t attributes = reader.U32();
  const uint16_t path_size = reader.U16();
  std::u16string name = reader.WideText();
  const uefi::ByteView path = reader.Take(path_size);
  if (path.empty() || path.front() == kLegacyPathType || (attributes & kHidden)) return {};
  return name.empty() ? variable : name;
}

/// Returns the bits of the places that it has named.
uint16_t NamePlaces(const std::vector<uint16_t>& numbers, const char16_t* prefix,
                    uint16_t first_text, Texts& names) {
  uint16_t named = 0;
  for (size_t place = 0; place < numbers.size(); ++place) {
    const auto name = DeletableName(uefi::Format(u"%s%04X", prefix, numbers[place]));
    if (!name) continue;
    names.push_back({static_cast<uint16_t>(first_text + place), *name});
    named |= 1 << place;
  }
  return named;
}

uint16_t BitOf(const std::vector<uint16_t>& numbers, uint16_t number) {
  const auto place = std::find(numbers.begin(), numbers.end(), number);
  return place == numbers.end() ? 0 : 1 << (place - numbers.begin());
}

DeletableOptions* UnsavedOffers() {
  return post::FindUnsavedValue<DeletableOptions>(DeletableOptions::kVariable);
}

}  // namespace

OptionPlaces ReadOptionPlaces() {
  return {NumbersIn(uefi::kBootOrder, OptionPlaces::kBootCount),
          NumbersIn(uefi::kDriverOrder, OptionPlaces::kDriverCount)};
}

void OfferOptionsForDeletion(Texts& names) {
  const OptionPlaces& places = PublishedOptionPlaces();
  DeletableOptions::kVariable.WriteAs(
      DeletableOptions{NamePlaces(places.boot, u"Boot", str::DeletableBootOption1, names),
                       NamePlaces(places.driver, u"Driver", str::DeletableDriverOption1, names)});
}

void WithdrawBootOption(uint16_t number) {
  if (auto* offers = UnsavedOffers()) offers->boot &= ~BitOf(PublishedOptionPlaces().boot, number);
}

void WithdrawDriverOption(uint16_t number) {
  if (auto* offers = UnsavedOffers())
    offers->driver &= ~BitOf(PublishedOptionPlaces().driver, number);
}

}  // namespace board
