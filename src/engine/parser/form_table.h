#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/parser/form_parser.h"

namespace engine {

/// How the forms of one form set hang together. A form is known by its position in the form set.
class FormTable {
 public:
  FormTable(const EFI_GUID& form_set, std::span<const ParsedForm> forms);

  std::optional<size_t> Find(uint16_t form_id) const;

  /// The form that refers to this one last, or else the first form, which itself has no parent.
  std::optional<size_t> ParentOf(size_t form) const;

 private:
  void BreakCycles();

  std::unordered_map<uint16_t, size_t> positions_;
  std::vector<size_t> parents_;
};

}  // namespace engine
