#include "gui/core/ref.h"

namespace gui {
namespace {

/// The count of an object that is being destroyed. References that its destructor takes and drops
/// cannot bring it to zero again.
constexpr int kDying = 1 << 30;

}  // namespace

RefCounted::~RefCounted() {
  if (witness_) witness_->alive = false;
  Unshare(witness_);
}

void RefCounted::Destroy() const {
  count_ = kDying;
  if (witness_) witness_->alive = false;
  delete this;
}

RefCounted::Witness* RefCounted::ShareWitness() const {
  if (!witness_) witness_ = new Witness{.alive = count_ < kDying};
  ++witness_->count;
  return witness_;
}

void RefCounted::Unshare(Witness* witness) {
  if (witness && --witness->count == 0) delete witness;
}

}  // namespace gui
