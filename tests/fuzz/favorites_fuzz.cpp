// The list of favourite questions (`Kpsy`) as the NVRAM holds it, loaded as setup opens, shown,
// edited as the first byte says, and stored. What is stored must load again as the same list, to
// which only default favourites that it lacks may be added.

#include <algorithm>
#include <cstdlib>

#include "engine/setup_data.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"
#include "utilities/favorites/keepsy_list.h"

namespace {

using engine::ControlInfo;

struct Machine {
  std::vector<sandbox::StoredVariable> store;
  /// Controls of the board's forms to add and remove: a few, spread over the pages.
  std::vector<const ControlInfo*> controls;
};

Machine StartMachine() {
  test::StartEngine();
  test::BeginSetupRun();
  Machine machine{sandbox::Variables(), {}};
  size_t seen = 0;
  for (const engine::PageInfo& page : engine::Pages()) {
    for (const ControlInfo* control : page.controls) {
      if (seen++ % 97 == 0) machine.controls.push_back(control);
    }
  }
  if (machine.controls.empty()) std::abort();
  return machine;
}

/// Bits 0 and 1 of `how` pick what is done to the list, the rest which control.
void Edit(const Machine& machine, uint8_t how) {
  const ControlInfo& control = *machine.controls[(how >> 2) % machine.controls.size()];
  switch (how & 3) {
    case 0: static_cast<void>(utilities::AddFavorite(control)); break;
    case 1:
      if (const auto shown = utilities::FavoriteControls(); !shown.empty())
        utilities::RemoveFavorite(*shown[how % shown.size()]);
      break;
    case 2: utilities::DeleteAllFavorites(); break;
    default: utilities::RecoverDefaultFavorites();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::CheckLeaksAtTheEndOnly(argc, argv);
  return 0;
}

// The first byte: bit 7 says whether the user once deleted them all, the rest picks an edit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Machine kFresh = StartMachine();
  if (size == 0) return 0;
  sandbox::Variables() = kFresh.store;
  utilities::kKpsy.Write({data + 1, size - 1});
  utilities::kCheckFavDelAll.WriteAs(uint8_t{data[0] >= 0x80});

  utilities::ForgetKeepsyList();
  utilities::LoadKeepsyList();
  if (!utilities::HasKeepsyList()) std::abort();
  static_cast<void>(utilities::FavoriteControls());
  Edit(kFresh, data[0] & 0x7F);
  const std::vector<ControlInfo*> shown = utilities::FavoriteControls();
  if (EFI_ERROR(utilities::StoreKeepsyList())) return 0;

  utilities::ForgetKeepsyList();
  utilities::LoadKeepsyList();
  const std::vector<ControlInfo*> again = utilities::FavoriteControls();
  if (again.size() < shown.size() || !std::equal(shown.begin(), shown.end(), again.begin()))
    std::abort();
  return 0;
}
