#pragma once

// The boot, driver and legacy orders as setup edits them: one one-of question for each position.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/records.h"
#include "post/boot/boot_options.h"

namespace post {

/// The legacy option whose devices setup shows; null until one is chosen.
BootOptionRecord* CurrentLegacyGroup();

/// The `n`th legacy option that has devices, in table order; null when there are fewer.
BootOptionRecord* FindLegacyBootOption(size_t n);

/// Makes that option the `CurrentLegacyGroup`, if it exists.
void SelectLegacyBootOption(size_t n);

/// Each gives `control`, a copy of a template one-of, IFR of its own: the template's condition and
/// question, then one option for each candidate and "Disabled". Candidate `selected` is the
/// default. The question must already have its position's offset, twice the position; the legacy
/// builder moves that into the current group, so call it once per copy.
void BuildBootOrderOneOf(engine::ControlInfo& control, size_t selected);
void BuildDriverOrderOneOf(engine::ControlInfo& control, size_t selected);
void BuildLegacyDeviceOneOf(engine::ControlInfo& control, size_t selected);

/// Puts `value` at `position`: two options swap places, and "Disabled" cells gather at the end.
void ChangeOrderCell(std::span<uint16_t> cells, size_t position, uint16_t value, uint16_t marker);

/// The whole cached order after the cell at that byte offset got `value`; nothing when the order
/// has no such cell.
std::optional<engine::Bytes> ComposeBootOrderChange(size_t offset, uint16_t value);
std::optional<engine::Bytes> ComposeDriverOrderChange(size_t offset, uint16_t value);
std::optional<engine::Bytes> ComposeLegacyDevOrderChange(size_t offset, uint16_t value);

}  // namespace post
