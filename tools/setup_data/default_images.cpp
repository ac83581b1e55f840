#include "tools/setup_data/default_images.h"

#include <algorithm>

#include "board/forms/variables.h"
#include "engine/ifr/accessors.h"
#include "platform/nvar.h"
#include "uefi/text.h"

namespace tools {
namespace {

namespace nvar = platform::nvar;
using uefi::Bytes;

Bytes DefaultValue(const engine::BuiltInData& data, const board::BuiltInVariable& variable,
                   Bytes engine::ControlInfo::*which) {
  Bytes value = uefi::ToBytes(variable.initial);
  value.resize(variable.size);
  for (const engine::BuiltInPage& page : data.pages) {
    for (const engine::BuiltInControl& built_in : page.controls) {
      const engine::ControlInfo& control = built_in.control;
      if (control.variable != variable.index) continue;
      const size_t offset = engine::IfrGetVarOffset(control);
      value.resize(std::max(value.size(), offset + control.DefaultWidth()));
      std::ranges::copy(control.*which, value.begin() + offset);
    }
  }
  value.resize(variable.size);
  return value;
}

void AppendRecord(Bytes& image, const uefi::Variable& variable, uefi::ByteView value) {
  Bytes body = uefi::ToBytes(uefi::BytesOf(variable.vendor));
  uefi::Append(body, uefi::ElementBytes(uefi::Narrow(variable.name) + '\0'));
  uefi::Append(body, value);

  uefi::AppendValue(image, nvar::kSignature);
  uefi::AppendValue(image, static_cast<uint16_t>(nvar::kHeaderSize + body.size()));
  uefi::Append(image, uefi::BytesOf(nvar::kNoNextRecord).first(3));
  image.push_back(nvar::kValid | nvar::kOwnGuid | nvar::kAsciiName);
  uefi::Append(image, body);
}

}  // namespace

Bytes BuildDefaultsImage(const engine::BuiltInData& data, Bytes engine::ControlInfo::*which) {
  Bytes image;
  for (const board::BuiltInVariable& variable : board::kBuiltInVariables) {
    if (variable.kept == board::Kept::ByDriver || variable.index == board::var::kPasswords) {
      AppendRecord(image, variable.variable, DefaultValue(data, variable, which));
    }
  }
  return image;
}

}  // namespace tools
