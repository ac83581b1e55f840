// The order of the start page's buttons (`FPLayoutOrder`) as the NVRAM holds it: the page is built
// from it, shown and stored again. What is stored names each button once.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "gui/core/desktop.h"
#include "gui/core/text/font_table.h"
#include "gui/pages/front_page/front_page.h"
#include "gui/pages/tree/show_page.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gui_fixture.h"
#include "uefi/handle.h"
#include "uefi/variable.h"

namespace {

constexpr uefi::Variable kFPLayoutOrder{u"FPLayoutOrder",
                                        "4DB88A62-6721-47A0-9082-280B00323594"_guid};
constexpr std::array<uint16_t, 5> kButtons = {5, 6, 7, 8, 9};

std::vector<sandbox::StoredVariable> StartMachine() {
  test::StartEngine();
  test::BeginSetupRun();
  test::ConnectGuiDevices();
  gui::CDesktop::Instance().Open(uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>());
  gui::LoadGuiFonts();
  return sandbox::Variables();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::CheckLeaksAtTheEndOnly(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<sandbox::StoredVariable> kFreshStore = StartMachine();
  sandbox::Variables() = kFreshStore;
  sandbox::ForgetVariableAccesses();
  kFPLayoutOrder.Write({data, size});

  gui::BuildQivLayout();
  gui::ShowFrontPage();
  const EFI_STATUS saved = gui::SaveFPLayoutOrder();
  gui::ReleaseAllPages();
  if (EFI_ERROR(saved)) return 0;

  const uefi::Bytes stored = kFPLayoutOrder.Read().value_or({});
  std::array<uint16_t, 5> order{};
  if (stored.size() != sizeof(order)) std::abort();
  std::copy_n(stored.begin(), stored.size(), reinterpret_cast<uint8_t*>(order.data()));
  if (!std::ranges::is_permutation(order, kButtons)) std::abort();
  return 0;
}
