#include "uefi/forms/package_writer.h"

#include <cstring>
#include <set>

namespace uefi::forms {

PackageWriter::PackageWriter(std::span<const Question* const> questions,
                             ifr::QuestionId first_automatic_id) {
  std::set<ifr::QuestionId> fixed;
  for (const Question* question : questions) fixed.insert(question->id_);

  ifr::QuestionId next = first_automatic_id;
  for (const Question* question : questions) {
    while (fixed.contains(next)) ++next;
    const ifr::QuestionId id = question->id_ != 0 ? question->id_ : next++;
    by_question_.emplace(question, id);
    const Storage& storage = question->storage_;
    if (storage.store != 0) by_storage_.emplace(std::pair(storage.store, storage.info), id);
  }
}

ifr::QuestionId PackageWriter::Resolve(const QuestionRef& reference) {
  if (reference.id != 0) return reference.id;
  if (auto found = by_question_.find(reference.question); found != by_question_.end()) {
    return found->second;
  }
  auto found = by_storage_.find({reference.storage.store, reference.storage.info});
  if (found != by_storage_.end()) return found->second;
  failed_ = true;
  return 0;
}

void PackageWriter::Write(const RawOpcode& opcode) {
  const size_t length = ifr::kOpcodeHeaderSize + opcode.fields().size();
  if (length > ifr::kMaxOpcodeLength) failed_ = true;
  bytes_.push_back(static_cast<uint8_t>(opcode.op()));
  bytes_.push_back(static_cast<uint8_t>(length | (opcode.scoped() ? ifr::kScopeBit : 0)));
  bytes_.insert(bytes_.end(), opcode.fields().begin(), opcode.fields().end());
}

void PackageWriter::Write(const Expression& expression) {
  const auto& terms = expression.terms();
  const bool enclosed = terms.size() > 1 && !expression.is_flat();
  for (const Expression::Term& term : terms) {
    RawOpcode opcode(term.opcode.op());
    for (const QuestionRef& question : term.questions) opcode.U16(Resolve(question));
    const bool encloses = enclosed && &term == &terms.front();
    Write(opcode.Bytes(term.opcode.fields()).Scoped(encloses || term.opcode.scoped()));
  }
  if (enclosed) Write(RawOpcode(ifr::Op::End));
}

std::vector<uint8_t> PackageWriter::Finish() && {
  if (failed_) return {};
  const uint32_t header = static_cast<uint32_t>(bytes_.size()) | ifr::kFormsPackageType << 24;
  std::memcpy(bytes_.data(), &header, sizeof(header));
  return std::move(bytes_);
}

}  // namespace uefi::forms
