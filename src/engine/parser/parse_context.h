#pragma once

#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/setup_data.h"

namespace engine {

/// One form set that the run knows.
struct FormSetEntry {
  EFI_HII_HANDLE handle = nullptr;
  /// A private copy of its forms package; null once the form set was removed.
  std::shared_ptr<const Bytes> package;
  uint16_t form_set_class = 0;
  uint16_t subclass = 0;
  bool parsed = false;
  /// It is one of those that `DynamicPageCount` counts.
  bool counted = false;

  /// Its FORM_SET opcode.
  Opcode Head() const { return package ? Opcode::InPackage(*package) : Opcode(); }
};

/// All that the parser needs of its surroundings. It makes no firmware call of its own, so the
/// tool that generates the built-in setup data runs the very same code.
class ParseHost {
 public:
  virtual std::u16string GetString(EFI_HII_HANDLE handle, uint16_t id) = 0;
  /// A limit of the engine was passed; parsing goes on.
  virtual void ShowUnrecoverableError(std::u16string_view message) = 0;
  /// Whether the built-in setup data has pages of this form set.
  virtual bool IsBuiltInFormSet(const EFI_GUID& guid) = 0;

 protected:
  ~ParseHost() = default;
};

/// The form set being parsed, and the model that it goes into.
struct ParseContext {
  SetupData& data;
  ParseHost& host;
  const FormSetEntry& entry;
};

}  // namespace engine
