#include "engine/ifr/open_conditions.h"

namespace engine {

namespace ifr = uefi::ifr;

std::optional<size_t> OpenConditions::InnermostSuppression() const {
  return scopes_.empty() ? std::nullopt : scopes_.back().suppression;
}

std::optional<uint16_t> OpenConditions::InnermostKey() const {
  const auto suppression = InnermostSuppression();
  return suppression ? scopes_[*suppression].key : std::nullopt;
}

void OpenConditions::Pass(Opcode opcode) {
  const ifr::Op op = opcode.op();
  if (op == ifr::Op::End && !scopes_.empty()) scopes_.pop_back();

  const auto suppression = InnermostSuppression();
  if (op == ifr::Op::EqIdVal && suppression && !scopes_[*suppression].key) {
    scopes_[*suppression].key = opcode.As<ifr::Comparison>()->value(0);
  }
  if (!opcode.opens_scope()) return;

  Scope scope = {Outermost(), suppression, std::nullopt};
  if (!scope.outermost && ifr::IsCondition(op) && !ifr::IsCheck(op)) scope.outermost = opcode;
  if (op == ifr::Op::SuppressIf) scope.suppression = scopes_.size();
  scopes_.push_back(scope);
}

}  // namespace engine
