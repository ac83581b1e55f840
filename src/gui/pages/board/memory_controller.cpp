#include "gui/pages/board/memory_controller.h"

#include <algorithm>
#include <optional>
#include <span>

#include "platform/hardware.h"
#include "platform/memory_controller.h"
#include "uefi/format.h"

namespace gui {
namespace {

using platform::PlatformType;
using platform::TimingField;
namespace dct = platform::dct;
namespace umc = platform::umc;

struct Resistance {
  uint8_t code;
  const char16_t* ohms;
};

constexpr Resistance kDriveStrengths[] = {{1, u"120"}, {3, u"60"},  {7, u"40"},
                                          {15, u"30"}, {31, u"24"}, {63, u"20"}};
constexpr Resistance kTerminations[] = {
    {1, u"480"},    {4, u"240"},    {5, u"160"},   {12, u"120"}, {13, u"96"},    {15, u"80"},
    {21, u"68"},    {48, u"60"},    {49, u"53.3"}, {52, u"48"},  {53, u"43.6"},  {112, u"40"},
    {113, u"36.9"}, {116, u"34.3"}, {117, u"32"},  {124, u"30"}, {125, u"28.2"}, {127, u"26.7"}};

/// A resistance that a DCT keeps behind its indexed port.
struct CodedField {
  uint16_t prompt;
  uint8_t mask;
  uint32_t index;
  std::span<const Resistance> codes;
};

constexpr CodedField kCodedFields[] = {
    {2108, 0x3F, 0x3041, kDriveStrengths}, {2109, 0x3F, 0x209041, kDriveStrengths},
    {2110, 0x3F, 0x4041, kDriveStrengths}, {2111, 0x3F, 0x102041, kDriveStrengths},
    {2112, 0x7F, 0x10041, kTerminations},  {2113, 0x7F, 0x18041, kTerminations},
    {2114, 0xF, 0x1B04D, kTerminations},
};

constexpr size_t kTextWidth = 5;
/// The port answers within a few reads.
constexpr int kMostPolls = 1000;

/// The configuration registers of bus 0.
class ConfigSpace {
 public:
  static std::optional<ConfigSpace> Find() {
    const uint64_t mapping = platform::ReadMsr(platform::kConfigSpaceMsr);
    if (!(mapping & platform::kConfigSpaceEnabled)) return std::nullopt;
    return ConfigSpace(mapping & platform::kConfigSpaceBaseMask);
  }

  uint32_t Read(uint32_t offset) const { return platform::ReadMmio32(base_ + offset); }
  void Write(uint32_t offset, uint32_t value) const {
    platform::WriteMmio32(base_ + offset, value);
  }

 private:
  explicit ConfigSpace(uint64_t base) : base_(base) {}

  uint64_t base_;
};

template <typename Field, size_t kCount>
const Field* FindField(const Field (&fields)[kCount], uint16_t prompt) {
  const Field* found = std::find_if(fields, fields + kCount,
                                    [&](const Field& field) { return field.prompt == prompt; });
  return found != fields + kCount ? found : nullptr;
}

uint32_t Extract(const TimingField& field, uint32_t whole) {
  return (whole >> field.shift & field.mask) + field.bias;
}

bool HasUmcs(PlatformType type) {
  return type >= PlatformType::SwappedUmc && type <= PlatformType::LaterSwappedUmc;
}

std::optional<uint32_t> ReadUmcField(const ConfigSpace& space, PlatformType type,
                                     const TimingField& wanted, MemoryChannel channel) {
  const bool swapped = type == PlatformType::SwappedUmc || type == PlatformType::LaterSwappedUmc;
  const uint32_t base =
      (channel == MemoryChannel::A) == swapped ? umc::kSecondBase : umc::kFirstBase;
  const auto read = [&](const TimingField& field) {
    space.Write(umc::kSmnIndex, base + field.offset);
    return Extract(field, space.Read(umc::kSmnData));
  };
  if (read(umc::kClockRatio) == 0) return std::nullopt;
  return read(wanted);
}

/// Says whether that DCT has memory.
bool SelectDct(const ConfigSpace& space, MemoryChannel channel) {
  space.Write(dct::kSelect,
              (space.Read(dct::kSelect) & ~dct::kSelectMask) | static_cast<uint32_t>(channel));
  return std::any_of(std::begin(dct::kChipSelectBases), std::end(dct::kChipSelectBases),
                     [&](uint32_t offset) { return space.Read(dct::kRegisters + offset) != 0; });
}

std::optional<uint32_t> ReadPhy(const ConfigSpace& space, uint32_t index) {
  space.Write(dct::kRegisters + dct::kPhyIndex, index);
  for (int poll = 0; poll < kMostPolls; ++poll) {
    if (space.Read(dct::kRegisters + dct::kPhyIndex) & dct::kPhyDone)
      return space.Read(dct::kRegisters + dct::kPhyData);
  }
  return std::nullopt;
}

std::u16string CodedText(const ConfigSpace& space, uint16_t prompt, MemoryChannel channel) {
  if (!SelectDct(space, channel)) return {};
  const CodedField& field = *FindField(kCodedFields, prompt);
  const std::optional<uint32_t> data = ReadPhy(space, field.index);
  if (!data) return {};
  for (const auto& [code, ohms] : field.codes) {
    if (code == (*data & field.mask)) return ohms;
  }
  return u"0";
}

}  // namespace

bool HasMemoryControllerField(PlatformType type, uint16_t prompt) {
  if (type == PlatformType::Dct)
    return FindField(dct::kFields, prompt) || FindField(kCodedFields, prompt);
  return HasUmcs(type) && FindField(umc::kFields, prompt);
}

std::optional<uint32_t> ReadMemoryControllerField(PlatformType type, uint16_t prompt,
                                                  MemoryChannel channel) {
  const TimingField* field = HasUmcs(type)               ? FindField(umc::kFields, prompt)
                             : type == PlatformType::Dct ? FindField(dct::kFields, prompt)
                                                         : nullptr;
  // Other processors may lack even the MSR.
  const std::optional<ConfigSpace> space = field ? ConfigSpace::Find() : std::nullopt;
  if (!space) return std::nullopt;
  if (HasUmcs(type)) return ReadUmcField(*space, type, *field, channel);
  if (!SelectDct(*space, channel)) return std::nullopt;
  return Extract(*field, space->Read(dct::kRegisters + field->offset));
}

std::u16string FormatMemoryControllerField(PlatformType type, uint16_t prompt,
                                           MemoryChannel channel) {
  if (!HasMemoryControllerField(type, prompt)) return {};
  std::u16string text;
  if (const std::optional<uint32_t> value = ReadMemoryControllerField(type, prompt, channel)) {
    text = uefi::Format(u"%d", *value);
  } else if (FindField(kCodedFields, prompt) && type == PlatformType::Dct) {
    if (const std::optional<ConfigSpace> space = ConfigSpace::Find())
      text = CodedText(*space, prompt, channel);
  }
  if (!text.empty()) text.insert(0, kTextWidth - text.size(), u' ');
  return text;
}

}  // namespace gui
