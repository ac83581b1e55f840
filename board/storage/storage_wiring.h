#pragma once

#include "uefi/base.h"

namespace board {

/// Says where the chipset sits, and models the straps of an M.2 socket that is switched to SATA.
/// The switch "m2-pcie" switches the socket to PCI Express.
EFI_STATUS InstallStorageWiring();

}  // namespace board
