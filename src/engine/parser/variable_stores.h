#pragma once

#include <string>
#include <unordered_map>

#include "engine/parser/parse_context.h"

namespace engine {

/// Ties the stores of the form set being parsed to variables of the setup data.
class VariableStores {
 public:
  explicit VariableStores(const ParseContext& context) : context_(context) {}

  /// Adds a variable named "Setup" under the form set's GUID, unless there is one.
  void AddSetupVariable(const EFI_GUID& form_set);

  /// Takes note of a VARSTORE, VARSTORE_EFI or VARSTORE_NAME_VALUE.
  void Declare(Opcode opcode);

  /// The variable that holds a question of that width; kNoVariable when it has no storage.
  VariableIndex Bind(const uefi::ifr::Question& question, size_t width);

 private:
  struct Store {
    VariableIndex variable = kNoVariable;
    /// For a name/value store, the variables of the elements that have been named.
    std::unordered_map<std::u16string, VariableIndex> elements;
  };

  VariableIndex AddVariable(VariableInfo variable);
  Store DeclareBlockStore(VariableInfo declared);
  Store DeclareNameValueStore(VariableInfo declared);
  bool CanServeAs(VariableIndex index, const VariableInfo& declared) const;
  VariableIndex BindElement(Store& store, uint16_t name_id, size_t width);

  const ParseContext& context_;
  std::unordered_map<uint16_t, Store> stores_;
};

}  // namespace engine
