// The first byte picks one of two orders as the NVRAM holds them, the rest is its value.
// - The order of the start page's buttons (`FPLayoutOrder`): the page is built from it, shown and
//   stored again. What is stored names each button once.
// - `BootOrder`: the start page's Boot page and the dashboard's boot priority list are built from
//   it, and the list dragged into the reverse order. The unsaved order keeps the same options.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "board/boot/boot_entries.h"
#include "engine/variable_cache.h"
#include "gui/core/desktop.h"
#include "gui/core/text/font_table.h"
#include "gui/pages/dashboard/boot_items.h"
#include "gui/pages/dashboard/boot_priority.h"
#include "gui/pages/front_page/boot_pages.h"
#include "gui/pages/front_page/front_page.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/show_page.h"
#include "platform/boot_manager.h"
#include "post/boot/boot_options.h"
#include "sandbox/drive.h"
#include "sandbox/firmware_volume.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gui_fixture.h"
#include "uefi/byte_reader.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/variable.h"

namespace {

constexpr uefi::Variable kFPLayoutOrder{u"FPLayoutOrder",
                                        "4DB88A62-6721-47A0-9082-280B00323594"_guid};
constexpr std::array<uint16_t, 5> kButtons = {5, 6, 7, 8, 9};

enum Order : uint8_t { kLayoutOrder, kBootOrder, kOrders };

// A board offers a dozen boot options or so. Each option of the order is an item on both pages,
// and longer orders only repeat them, at a few hundred inputs a second fewer for each dozen.
constexpr size_t kMaxBootOrderSize = 16 * sizeof(uint16_t);

void Require(bool condition) {
  if (!condition) std::abort();
}

/// With a disk and the shell, so that the boot order names options.
std::vector<sandbox::StoredVariable> StartMachine() {
  sandbox::AddFirmwareSection(platform::kShellFile, EFI_SECTION_RAW, uefi::Bytes{1});
  test::StartEngine();
  sandbox::Drive::AddDisk(0).Put(u"\\EFI\\BOOT\\BOOTX64.EFI", uefi::Bytes{1});
  board::RefreshBootEntries();
  post::LoadBootOptions();
  test::BeginSetupRun();
  test::ConnectGuiDevices();
  gui::CDesktop::Instance().Open(uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>());
  gui::LoadGuiFonts();
  return sandbox::Variables();
}

void ShowLayoutOrder(uefi::ByteView value) {
  kFPLayoutOrder.Write(value);
  gui::BuildQivLayout();
  gui::ShowFrontPage();
  const EFI_STATUS saved = gui::SaveFPLayoutOrder();
  gui::ReleaseAllPages();
  if (EFI_ERROR(saved)) return;

  const uefi::Bytes stored = kFPLayoutOrder.Read().value_or({});
  std::array<uint16_t, 5> order{};
  Require(stored.size() == sizeof(order));
  std::copy_n(stored.begin(), stored.size(), reinterpret_cast<uint8_t*>(order.data()));
  Require(std::ranges::is_permutation(order, kButtons));
}

std::vector<uint16_t> CachedBootOrder() {
  const auto cached = gui::FindCachedVariable(uefi::kBootOrder.name, uefi::kBootOrder.vendor);
  return cached ? uefi::ReadArray<uint16_t>(*cached) : std::vector<uint16_t>{};
}

/// Setup reads the order into its values as it opens; the start page's Boot page lists it as
/// stored, and the dashboard's card, built on a page of its own, as read.
void ShowBootOrder(uefi::ByteView value, const uefi::Bytes& cached_as_started) {
  uefi::kBootOrder.Write(value.first(std::min(value.size(), kMaxBootOrderSize)));
  engine::CurrentValues[engine::var::kBootOrder] = cached_as_started;
  engine::RefreshCachedVariable(engine::var::kBootOrder);
  gui::BuildFrontBootPage();
  gui::PageNode& page =
      gui::KeepFullPage(gui::Make<gui::PageNode>(gui::WidgetTypeCode::Page, gui::look::kFullPage));
  gui::AddBootPriorityCard(page, page.Add(gui::WidgetTypeCode::Page));
  gui::BuildBootPriorityList();

  const std::vector<uint16_t> before = CachedBootOrder();
  const std::vector<uint16_t> shown(before.rbegin(), before.rend());
  gui::ReorderCachedBootOrder(shown);
  gui::ReleaseAllPages();
  Require(std::ranges::is_permutation(CachedBootOrder(), before));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::CheckLeaksAtTheEndOnly(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<sandbox::StoredVariable> kFreshStore = StartMachine();
  static const uefi::Bytes kCachedBootOrder = engine::CurrentValues[engine::var::kBootOrder];
  if (size == 0) return 0;
  sandbox::Variables() = kFreshStore;
  sandbox::ForgetVariableAccesses();
  const uefi::ByteView value{data + 1, size - 1};
  data[0] % kOrders == kLayoutOrder ? ShowLayoutOrder(value)
                                    : ShowBootOrder(value, kCachedBootOrder);
  return 0;
}
