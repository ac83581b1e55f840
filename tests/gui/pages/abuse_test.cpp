// Setup under bad treatment. The sanitizers judge along with the expectations.

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <string>

#include "board/forms/variables.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/tree/show_page.h"
#include "platform/boot_flow.h"
#include "platform/network_stack.h"
#include "platform/post_signals.h"
#include "platform/setup_variable.h"
#include "sandbox/drive.h"
#include "sandbox/handles.h"
#include "sandbox/memory.h"
#include "sandbox/run.h"
#include "sandbox/variables.h"
#include "tests/support/own_boot.h"
#include "tests/support/paths.h"
#include "tests/support/random_user.h"
#include "tests/support/setup_fixture.h"
#include "uefi/byte_reader.h"
#include "uefi/global_variables.h"
#include "uefi/text.h"

namespace {

/// ABUSE_FACTOR=20 makes the runs twenty times as long.
int Times(int count) {
  const char* factor = std::getenv("ABUSE_FACTOR");
  return factor ? count * std::atoi(factor) : count;
}

/// A boot that lasts longer than this is ended by switching the machine off.
constexpr int kMostActionsPerBoot = 2000;

/// What survives a reset.
std::vector<sandbox::StoredVariable> Nvram() {
  std::vector<sandbox::StoredVariable> kept;
  for (const sandbox::StoredVariable& variable : sandbox::Variables()) {
    if (variable.attributes & EFI_VARIABLE_NON_VOLATILE) kept.push_back(variable);
  }
  return kept;
}

/// Variables that are written as soon as the user acts, without a save: the language, the
/// favourites' "deleted all" mark, the user defaults, the fans' calibration that "Optimize All"
/// asks for, and the request to open the update page, which that page clears.
bool IsWrittenAtOnce(std::u16string_view name) {
  constexpr std::u16string_view kNames[] = {u"PlatformLang",     u"CheckFavDelAll",
                                            u"UserDefaults",     u"FanCalibrateData",
                                            u"FanCalibrateFlag", u"EnterQivUpdate"};
  return std::ranges::find(kNames, name) != std::end(kNames);
}

auto Find(std::vector<sandbox::StoredVariable>& in, const uefi::Variable& like) {
  return std::ranges::find_if(in, [&](const sandbox::StoredVariable& variable) {
    return variable.name == like.name && variable.vendor == like.vendor;
  });
}

/// Agreeing to switch the network on for an online update writes the network stack's switch, has
/// `Setup` leave the network to UEFI, asks for the update page and restarts at once.
void AllowTheSwitchToTheNetwork(std::vector<sandbox::StoredVariable>& before,
                                std::vector<sandbox::StoredVariable>& after) {
  const auto request = Find(after, platform::kEnterQivUpdate);
  if (request == after.end() || request->value != uefi::Bytes{1}) return;
  const auto stack = Find(after, platform::NetworkStackVar::kVariable);
  if (stack != after.end()) after.erase(stack);
  if (const auto old = Find(before, platform::NetworkStackVar::kVariable); old != before.end())
    before.erase(old);
  const auto setup = Find(after, platform::SetupVariable::kVariable);
  const auto old_setup = Find(before, platform::SetupVariable::kVariable);
  constexpr size_t kAt = offsetof(platform::SetupVariable, csm_network);
  if (setup != after.end() && old_setup != before.end() && setup->value.size() > kAt &&
      old_setup->value.size() > kAt)
    old_setup->value[kAt] = setup->value[kAt];
}

/// The front page's Boot page stores a new order of the same options once its question has been
/// answered with "Ok", outside the save of setup.
void AllowAReorderedBootOrder(std::vector<sandbox::StoredVariable>& before,
                              std::vector<sandbox::StoredVariable>& after) {
  const auto order = Find(after, uefi::kBootOrder);
  const auto old_order = Find(before, uefi::kBootOrder);
  if (order == after.end() || old_order == before.end()) return;
  const auto options = [](uefi::Bytes value) {
    std::vector<uint16_t> numbers(value.size() / 2);
    std::memcpy(numbers.data(), value.data(), numbers.size() * 2);
    std::ranges::sort(numbers);
    return numbers;
  };
  if (options(order->value) == options(old_order->value)) old_order->value = order->value;
}

void ExpectNothingStoredSince(std::vector<sandbox::StoredVariable> before) {
  std::vector<sandbox::StoredVariable> after = Nvram();
  AllowTheSwitchToTheNetwork(before, after);
  AllowAReorderedBootOrder(before, after);
  const auto find = [](const std::vector<sandbox::StoredVariable>& in,
                       const sandbox::StoredVariable& like) {
    return std::ranges::find_if(in, [&](const sandbox::StoredVariable& variable) {
      return variable.name == like.name && variable.vendor == like.vendor;
    });
  };
  for (const sandbox::StoredVariable& old : before) {
    if (IsWrittenAtOnce(old.name)) continue;
    const auto now = find(after, old);
    EXPECT_TRUE(now != after.end() && now->value == old.value)
        << uefi::Narrow(old.name) << (now == after.end() ? " deleted" : " changed")
        << " without a save";
  }
  for (const sandbox::StoredVariable& fresh : after) {
    EXPECT_TRUE(find(before, fresh) != before.end() || IsWrittenAtOnce(fresh.name))
        << uefi::Narrow(fresh.name) << " created without a save";
  }
}

/// The screen that has the user's attention, by the titles that it shows.
std::string WhereTheUserIs() {
  const gui::PageNode* page = gui::ShownPage();
  if (!page) return "(outside setup)";
  if (page == gui::Dashboard()) return "Dashboard";
  if (page == gui::AdvancedFrame()) {
    const engine::PageInfo* form = gui::CurrentFormPage();
    return "Advanced: " + (form ? uefi::Narrow(gui::BuildPagePath(*form)) : std::string("-"));
  }
  const std::vector<std::u16string> texts = test::SetupFixture::Texts();
  return "Over it: " +
         (texts.empty() ? std::string("-") : uefi::Narrow(texts.front()).substr(0, 48));
}

/// Counts that the boots, each in a process of its own, add to.
struct Progress {
  int actions = 0;
  int boots = 0;
  int saves = 0;
};

class Abuse : public test::SetupFixture, public testing::WithParamInterface<int> {
 protected:
  /// One power-on: into setup, then random input until the machine resets or the budget is spent.
  /// Each stretch that ends without a confirmed save must leave NVRAM as it found it.
  void AbuseOneBoot(unsigned seed, int budget) {
    constexpr uint16_t kHotKeys[] = {SCAN_F1, SCAN_F2, SCAN_F3,  SCAN_F5,  SCAN_F6, SCAN_F7,
                                     SCAN_F8, SCAN_F9, SCAN_F10, SCAN_F11, SCAN_F12};
    EnterSetup();
    if (HasFatalFailure()) return;
    test::RandomUser user(seed, kHotKeys);
    std::vector<sandbox::StoredVariable> before = Nvram();
    size_t saves = sandbox::TimesInstalled(platform::ChangesSavedSignal);
    std::set<std::string> seen;
    for (int action = 0; action < budget && sandbox::IsRunning(); ++action) {
      user.Act();
      ++progress_->actions;
      if (std::string place = WhereTheUserIs(); seen.insert(place).second)
        std::fprintf(places_, "%s\n", place.c_str());
      if (const size_t now = sandbox::TimesInstalled(platform::ChangesSavedSignal); now != saves) {
        saves = now;
        before = Nvram();
        ++progress_->saves;
      }
    }
    if (sandbox::TimesInstalled(platform::ChangesSavedSignal) == saves)
      ExpectNothingStoredSince(before);
  }

  void SetUp() override {
    void* shared =
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    progress_ = new (shared) Progress;
    places_ = std::tmpfile();
  }

  void TearDown() override {
    munmap(progress_, sizeof(Progress));
    std::fclose(places_);
  }

  std::set<std::string> Places() {
    std::set<std::string> places;
    std::rewind(places_);
    for (char line[256]; std::fgets(line, sizeof(line), places_);)
      places.insert(std::string(line, std::strcspn(line, "\n")));
    return places;
  }

  Progress* progress_ = nullptr;
  std::FILE* places_ = nullptr;
};

TEST_P(Abuse, RandomInputStoresNoSettingWithoutASave) {
  AddBootOption(1, Loader::Returns);
  AddBootOption(2, Loader::Returns);
  // Something for the update page and the profiles to open.
  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
  std::ifstream capsule(test::SourcePath("tests/fuzz/seeds/update_image_fuzz/nested.cap"),
                        std::ios::binary);
  stick.Put(u"\\BIOS.CAP", uefi::Bytes(std::istreambuf_iterator<char>(capsule), {}));
  stick.Put(u"\\profiles\\OLD.CMO", uefi::Bytes(64, 0x5A));

  const int total = Times(500);
  while (progress_->actions < total && !HasFailure()) {
    const int done = progress_->actions;
    const unsigned seed = (static_cast<unsigned>(GetParam()) << 16) + progress_->boots++;
    test::InOwnBoot([&] { AbuseOneBoot(seed, std::min(total - done, kMostActionsPerBoot)); });
    ASSERT_GT(progress_->actions, done) << "boot " << progress_->boots << " did nothing";
  }

  const std::set<std::string> places = Places();
  std::printf("%d random actions in %d boots with %d saves, on %zu screens\n", progress_->actions,
              progress_->boots, progress_->saves, places.size());
  if (std::getenv("ABUSE_FACTOR")) {
    for (const std::string& place : places) std::printf("  %s\n", place.c_str());
  }
}

/// Into setup, through the tabs of the advanced mode, out without saving and on to the boot.
void WalkThroughSetupAndBoot(test::SetupFixture& user) {
  user.EnterSetup();
  if (gui::ShownPage() == gui::Dashboard()) user.Press(SCAN_F7);
  for (int tab = 0; tab < 8; ++tab) {
    user.Press(SCAN_RIGHT);
    user.RunFor(1100);
  }
  user.Press(SCAN_ESC);
  user.Press(u'\r');
  user.ClickOn(u"Continue");
  ASSERT_TRUE(sandbox::RunToEnd());
}

/// Noise in these would rightly ask for a password that nobody knows or leave nothing to boot;
/// the switches belong to the test bench.
bool IsSpared(const sandbox::VariableName& variable) {
  constexpr std::u16string_view kNames[] = {u"ZebKwoSetup", u"BootOrder", u"Boot0001", u"Switches"};
  return std::ranges::find(kNames, variable.name) != std::end(kNames);
}

TEST_P(Abuse, DamagedVariablesStillGiveASetupAndABoot) {
  AddBootOption(1);
  AddBootOption(2);
  // A first boot tells which variables the firmware reads, present or not.
  std::FILE* names = std::tmpfile();
  test::InOwnBoot([&] {
    WalkThroughSetupAndBoot(*this);
    uefi::Bytes bytes;
    for (const auto& [name, vendor] : sandbox::VariablesRead()) {
      uefi::Append(bytes, uefi::TerminatedBytes(name));
      uefi::AppendValue(bytes, vendor);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), names);
  });
  uefi::Bytes bytes;
  std::rewind(names);
  for (int byte = 0; (byte = std::fgetc(names)) != EOF;)
    bytes.push_back(static_cast<uint8_t>(byte));
  std::fclose(names);

  constexpr size_t kSizes[] = {1, 3, 0, 4096};  // 0 stands for the size that it had.
  std::mt19937 random(GetParam());
  size_t damaged = 0;
  for (uefi::ByteReader reader(bytes); !reader.AtEnd();) {
    const sandbox::VariableName variable{reader.WideText(), reader.Read<EFI_GUID>()};
    if (IsSpared(variable)) continue;
    auto stored = std::ranges::find_if(sandbox::Variables(), [&](const sandbox::StoredVariable& v) {
      return v.name == variable.name && v.vendor == variable.vendor;
    });
    if (stored == sandbox::Variables().end()) {
      sandbox::Variables().push_back({variable.name, variable.vendor, uefi::kStoredBoot, {}});
      stored = std::prev(sandbox::Variables().end());
    }
    const size_t size = kSizes[GetParam()];
    stored->value.resize(size ? size : std::max<size_t>(stored->value.size(), 1));
    for (uint8_t& byte : stored->value) byte = static_cast<uint8_t>(random());
    ++damaged;
    if (std::getenv("ABUSE_LIST")) std::printf("%s\n", uefi::Narrow(variable.name).c_str());
  }
  EXPECT_GT(damaged, 40u);
  // The order keeps its options and gains a stray byte.
  uefi::Bytes order = uefi::kBootOrder.Read().value_or({});
  order.push_back(static_cast<uint8_t>(random()));
  uefi::kBootOrder.Write(order);

  WalkThroughSetupAndBoot(*this);
  EXPECT_EQ(started, std::vector<uint16_t>{1});
}

INSTANTIATE_TEST_SUITE_P(Seeds, Abuse, testing::Range(0, 4));

using Reentry = test::SetupFixture;

TEST_F(Reentry, DoesNotGrowThePool) {
  EnterSetup();
  ReenterSetup();
  ReenterSetup();
  const size_t before = sandbox::HeapBytesInUse();
  const size_t pool_before = sandbox::PoolBytesInUse();
  const int entries = Times(5);
  for (int entry = 0; entry < entries; ++entry) ReenterSetup();
  const auto growth = static_cast<ptrdiff_t>(sandbox::HeapBytesInUse() - before);
  std::printf("%td bytes more after %d entries\n", growth, entries);
  EXPECT_EQ(sandbox::PoolBytesInUse(), pool_before);
  // The sandbox's own logs of signals and variable writes take a little for each entry.
  EXPECT_LT(growth, entries * 1024);
}

}  // namespace
