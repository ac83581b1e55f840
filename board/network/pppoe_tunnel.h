#pragma once

#include "uefi/protocol/simple_network.h"

namespace board {

/// Steps between a card and the platform's network drivers. While `TarnPppoeData` names a session
/// of that card, IPv4 packets travel inside the session and ARP is answered locally.
void AttachPppoeTunnel(EFI_SIMPLE_NETWORK_PROTOCOL& card);

}  // namespace board
