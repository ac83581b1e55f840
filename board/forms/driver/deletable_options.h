#pragma once

// The options of the rows that delete a boot or driver option. The setup browser does the deleting.

#include "board/forms/board_forms.h"
#include "board/forms/driver/live_texts.h"

namespace board {

/// The options of the stored orders, as many as the rows have places.
OptionPlaces ReadOptionPlaces();

/// Adds the names of the published places to `names`, and switches on those whose option may be
/// deleted.
void OfferOptionsForDeletion(Texts& names);

/// Takes the option that the user chose off its row.
void WithdrawBootOption(uint16_t number);
void WithdrawDriverOption(uint16_t number);

}  // namespace board
