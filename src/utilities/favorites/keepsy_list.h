// Keepsy, the user's favourite questions: the list in memory and in NVRAM.
#pragma once

#include <vector>

#include "engine/records.h"
#include "uefi/variable.h"
#include "utilities/vendor_guid.h"

namespace utilities {

/// The records, one behind the other.
inline constexpr uefi::Variable kKpsy{u"Kpsy", kUtilitiesVendor};
/// One byte; 1 once the user has emptied the list, so that the default favourites do not come back.
inline constexpr uefi::Variable kCheckFavDelAll{u"CheckFavDelAll", kUtilitiesVendor,
                                                uefi::kStoredBoot};

/// Names a control of the board's form set from one boot to the next.
struct KpsyRecord {
  uint16_t control_key;
  uint16_t second_key;
  uint16_t form_id;

  bool operator==(const KpsyRecord&) const = default;
};
static_assert(sizeof(KpsyRecord) == 6);

/// Reads the list, once per boot, and adds the default favourites that it lacks unless the user
/// once deleted them all.
void LoadKeepsyList();
/// Whether it has been loaded. Only then may it be edited.
bool HasKeepsyList();
/// Drops the list in memory, as a reset does, so that the next load reads the variable again.
void ForgetKeepsyList();
EFI_STATUS StoreKeepsyList();

/// The favourites in the order of the list. One whose control is gone stays in the list unseen.
std::vector<engine::ControlInfo*> FavoriteControls();

enum class Addition { Added, AlreadyListed, NoRoom };

Addition AddFavorite(const engine::ControlInfo& control);
void RemoveFavorite(const engine::ControlInfo& control);
void DeleteAllFavorites();
void RecoverDefaultFavorites();

}  // namespace utilities
