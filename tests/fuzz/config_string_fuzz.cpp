// Configuration strings: the text that a driver answers with, read by the parsers; the text that a
// driver hands to BrowserCallback, written into setup's values; and the text that the routing hands
// to the board's forms driver, written into the store that it names. The first byte picks which.
//
// The parsers' input is the width that a value is read with, then the text, read once a byte a
// character and once as UTF-16. The other two take a byte whose low bits pick one of the stores
// that the board's driver keeps and whose top bit reads the text as UTF-16, then the text; the
// board's driver is given it behind the store's header.

#include <cstdlib>

#include "board/forms/variables.h"
#include "engine/driver/driver_call.h"
#include "engine/driver/form_browser.h"
#include "engine/engine_state.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "platform/board_forms.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"
#include "uefi/config_string.h"
#include "uefi/device_path.h"
#include "uefi/handle.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/scope.h"
#include "uefi/text.h"

namespace {

enum class Reader : uint8_t { Parsers, BrowserCallback, BoardDriver, Count };

constexpr size_t kStoreSize = 64;

void Require(bool condition) {
  if (!condition) std::abort();
}

void Read(const std::u16string& text, size_t width) {
  for (const auto& value :
       {uefi::FirstBlockValue(text, width), uefi::NamedValue(text, u"N", width)}) {
    Require(!value || value->size() == width);
  }
  if (const auto blocks = uefi::ParseConfigBlocks(text, kStoreSize)) {
    for (const uefi::ConfigBlock& block : *blocks) {
      Require(block.offset < kStoreSize && block.value.size() <= kStoreSize - block.offset);
      Require(uefi::ParseHexNumber(uefi::FormatHexNumber(block.value)) == block.value);
    }
  }
}

/// Keywords take a fuzzer long to guess, so the lowest bytes stand for them.
std::u16string TextOf(std::span<const uint8_t> bytes) {
  constexpr std::u16string_view kKeywords[] = {u"GUID=",   u"&NAME=",  u"&PATH=", u"&OFFSET=",
                                               u"&WIDTH=", u"&VALUE=", u"&N="};
  std::u16string text;
  for (uint8_t byte : bytes) {
    if (byte < std::size(kKeywords)) {
      text += kKeywords[byte];
    } else {
      text += byte;
    }
  }
  return text;
}

/// A store that the board's driver keeps, as setup and the driver know it.
struct Store {
  const board::BuiltInVariable* variable;
  engine::VariableIndex index;
  std::u16string header;
};

/// Setup as it runs, with the board's driver, and what each input may change.
struct Machine {
  std::vector<Store> stores;
  EFI_HII_CONFIG_ACCESS_PROTOCOL* board_driver;
  std::vector<sandbox::StoredVariable> nvram;
  engine::VariableCache values;
};

Machine StartMachine() {
  test::StartEngine();
  test::BeginSetupRun();
  const auto path = uefi::DevicePath().Append(uefi::NodeKind::HardwareVendor,
                                              uefi::BytesOf(platform::kBoardFormSetGuid));
  const auto driver = uefi::LocateOnPath(EFI_HII_CONFIG_ACCESS_PROTOCOL::kGuid, path);
  Require(driver.has_value());
  Machine machine{{}, uefi::ProtocolOn<EFI_HII_CONFIG_ACCESS_PROTOCOL>(driver->handle), {}, {}};
  Require(machine.board_driver != nullptr);
  for (const board::BuiltInVariable& variable : board::kBuiltInVariables) {
    if (variable.kept != board::Kept::ByDriver) continue;
    const auto index = engine::FindVariable(variable.variable.name, variable.variable.vendor);
    Require(index.has_value());
    machine.stores.push_back(
        {&variable, *index,
         uefi::ConfigHeader(variable.variable.vendor, variable.variable.name, path.bytes())});
  }
  machine.nvram = sandbox::Variables();
  machine.values = engine::CurrentValues;
  return machine;
}

/// As a driver's callback hands it over: the values change, and keep their size.
void Update(const Store& store, std::u16string text) {
  const size_t size = engine::CachedVariable(store.index).size();
  const uefi::ScopedValue calling(engine::DriverCallActive, true);
  size_t text_size = 0;
  static_cast<void>(engine::FormBrowser2.BrowserCallback(
      &engine::FormBrowser2, &text_size, text.data(), false, &store.variable->variable.vendor,
      store.variable->variable.name));
  Require(engine::CachedVariable(store.index).size() == size);
}

/// As the routing hands it over when setup saves: the store is written whole, or not at all.
void Route(EFI_HII_CONFIG_ACCESS_PROTOCOL* driver, const Store& store, std::u16string_view text) {
  const std::u16string configuration = store.header + std::u16string(text);
  const char16_t* progress = nullptr;
  const EFI_STATUS status = driver->RouteConfig(driver, configuration.c_str(), &progress);
  Require(progress >= configuration.c_str() &&
          progress <= configuration.c_str() + configuration.size());
  if (EFI_ERROR(status)) return;
  const auto stored = store.variable->variable.Read();
  Require(stored && stored->size() == store.variable->size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::CheckLeaksAtTheEndOnly(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const auto reader = static_cast<Reader>(data[0] % static_cast<uint8_t>(Reader::Count));
  const std::span<const uint8_t> bytes(data + 2, size - 2);
  if (reader == Reader::Parsers) {
    Read(TextOf(bytes), data[1]);
    Read(uefi::WideTextIn(bytes), data[1]);
    return 0;
  }

  static const Machine kFresh = StartMachine();
  constexpr uint8_t kWide = 0x80;
  const Store& store = kFresh.stores[(data[1] & ~kWide) % kFresh.stores.size()];
  const std::u16string text = data[1] & kWide ? uefi::WideTextIn(bytes) : TextOf(bytes);
  if (reader == Reader::BrowserCallback) {
    Update(store, text);
    engine::CurrentValues[store.index] = kFresh.values[store.index];
    engine::ValuesChanged = false;
  } else {
    Route(kFresh.board_driver, store, text);
    sandbox::Variables() = kFresh.nvram;
  }
  return 0;
}
