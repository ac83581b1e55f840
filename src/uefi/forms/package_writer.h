#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "uefi/forms/question.h"

namespace uefi::forms {

/// The second half of `FormSetBuilder`: numbers the questions and turns opcodes into a package.
class PackageWriter {
 public:
  PackageWriter(std::span<const Question* const> questions, ifr::QuestionId first_automatic_id);

  void Write(const RawOpcode& opcode);
  void Write(const Expression& expression);
  void Write(const Question& question) { question.Write(*this); }

  ifr::QuestionId Resolve(const QuestionRef& reference);

  /// The package; empty if a reference named no question or an opcode was too long.
  std::vector<uint8_t> Finish() &&;

 private:
  std::map<const Question*, ifr::QuestionId> by_question_;
  std::map<std::pair<ifr::StoreId, uint16_t>, ifr::QuestionId> by_storage_;
  std::vector<uint8_t> bytes_ = std::vector<uint8_t>(ifr::kPackageHeaderSize);
  bool failed_ = false;
};

}  // namespace uefi::forms
