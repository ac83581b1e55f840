#pragma once

#include <string>

#include "uefi/byte_reader.h"
#include "uefi/device_path.h"
#include "uefi/format.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace board {

/// The variable `Boot####` of one number.
class BootOption {
 public:
  static constexpr uint32_t kActive = 1;

  explicit BootOption(uint16_t number) : name_(uefi::Format(u"Boot%04X", number)) {}

  uefi::Variable variable() const { return {name_.c_str(), EFI_GLOBAL_VARIABLE}; }

  /// What the variable holds, when it is well formed.
  struct Contents {
    uint32_t attributes;
    uefi::DevicePath path;
    uefi::Bytes load_options;
  };

  std::optional<Contents> Read() const {
    const uefi::Bytes option = variable().Read().value_or({});
    uefi::ByteReader reader(option);
    const uint32_t attributes = reader.U32();
    const uint16_t path_size = reader.U16();
    reader.WideText();
    auto path = uefi::DevicePath::Parse(reader.Take(path_size));
    if (!reader.ok() || !path) return std::nullopt;
    return Contents{attributes, *std::move(path), uefi::ToBytes(reader.Rest())};
  }

  EFI_STATUS Create(std::u16string_view description, const uefi::DevicePath& path) const {
    uefi::Bytes option;
    uefi::AppendValue(option, kActive);
    uefi::AppendValue(option, static_cast<uint16_t>(path.bytes().size()));
    uefi::Append(option, uefi::TerminatedBytes(description));
    uefi::Append(option, path.bytes());
    return variable().Write(option);
  }

  /// Empty when the option is missing or damaged.
  uefi::DevicePath Path() const {
    std::optional<Contents> contents = Read();
    return contents ? std::move(contents->path) : uefi::DevicePath();
  }

 private:
  std::u16string name_;
};

}  // namespace board
