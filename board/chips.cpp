#include "board/chips.h"

#include <vector>

namespace board {
namespace {

struct Attachment {
  Chip* chip;
  RegisterSpace space;
  uint64_t first;
  uint64_t count;
};

std::vector<Attachment> attachments;

}  // namespace

void AttachChip(Chip& chip, RegisterSpace space, uint64_t first, uint64_t count) {
  attachments.insert(attachments.begin(), {&chip, space, first, count});
}

Chip* FindChip(Register where) {
  for (const auto& [chip, space, first, count] : attachments) {
    if (where.space == space && where.address - first < count) return chip;
  }
  return nullptr;
}

}  // namespace board
