/*
 * Tests the two entry points of the overclocking forms, one for an item-based and one for a
 * token-based protocol, against a simulated processor and board. A test sets the processor's
 * signature and its SMU answers, starts a driver, and then reads or saves the setup variable
 * through the HII config access protocol as a browser would. Two things are then compared: the
 * bytes of the stored variable, and the calls that the board's protocol wrote to the serial log.
 * The config helpers work only after an entry point has succeeded, since they look up the protocol
 * it installs. The last suite goes through the real setup pages instead.
 */
#include "ocforms/driver.h"

#include <gmock/gmock.h>

#include <sstream>

#include "board/chips.h"
#include "board/processor/overclocking.h"
#include "engine/exit_actions.h"
#include "engine/variable_cache.h"
#include "ocforms/forms.h"
#include "platform/overclocking.h"
#include "post/boot/save_setup.h"
#include "sandbox/hardware.h"
#include "sandbox/variables.h"
#include "tests/support/own_boot.h"
#include "tests/support/setup_fixture.h"
#include "uefi/config_string.h"
#include "uefi/device_path.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/protocol/hii_string.h"

namespace ocforms {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Smu = platform::OlmSmuAccessProtocol;

// These are CPUID signatures, in which the model is split: 0x810F81 has 1 in bits 16 to 19 and 8
// in bits 4 to 7, hence model 0x18. In the same way 0x830F10 gives 0x31 and 0x870F10 gives 0x71.
constexpr uint32_t kModel18 = 0x810F81;
constexpr uint32_t kModel31 = 0x830F10;
constexpr uint32_t kModel71 = 0x870F10;

// The variable must exist and be at least as long as the record. A longer one is read from its
// front, which the test with a 500-byte variable relies on.
PyxSetup Stored() { return *uefi::ReadAt<PyxSetup>(*PyxSetup::kVariable.Read()); }

/// What the board's overclocking protocol has been given.
std::vector<std::string> Calls() {
  constexpr std::string_view kPrefix = "overclocking: ";
  std::vector<std::string> calls;
  // The whole log is read each time, so the result holds all calls since the log began, not just
  // those since the last look.
  std::istringstream log(sandbox::SerialLog());
  for (std::string line; std::getline(log, line);) {
    // Lines of other origin are passed over, and "overclocking: commit" becomes "commit".
    if (line.starts_with(kPrefix)) calls.push_back(line.substr(kPrefix.size()));
  }
  return calls;
}

class OcForms : public testing::Test {
 protected:
  void SetUp() override { board::InstallOverclockingServices(); }

  static void AnswerSmu(uint32_t permissions, uint32_t watts = 105, uint32_t fuse = 0) {
    // Static, because the functions below are stored as plain pointers and so cannot capture
    // anything. A later call of AnswerSmu therefore changes the answers of functions already in
    // place.
    static uint32_t answers[3];
    // The values are put where the driver looks for them: the watts in the upper half of their
    // word and the fuse from bit 25 up, so that a fuse of 0x60 becomes 0xC0000000.
    std::ranges::copy(std::array{permissions, watts << 16, fuse << 25}, answers);
    // The comparison serves as the index: the power word gets answers[1], and any other word gets
    // the permissions in answers[0].
    uefi::Locate<Smu>()->ReadWord = [](Smu*, uint32_t, uint32_t index, uint32_t* value, uint32_t*) {
      *value = answers[index == Smu::kPowerWord];
      return EFI_SUCCESS;
    };
    uefi::Locate<Smu>()->ReadRegister = [](Smu*, uint32_t, uint32_t, uint32_t* value) {
      *value = answers[2];
      return EFI_SUCCESS;
    };
  }

  static EFI_HII_CONFIG_ACCESS_PROTOCOL* Access() {
    return uefi::Locate<EFI_HII_CONFIG_ACCESS_PROTOCOL>();
  }

  // Takes the path from the first handle with config access, so a driver must have started, or
  // at(0) throws.
  static std::u16string Header() {
    const auto path =
        uefi::DevicePath::Of(uefi::HandlesWith<EFI_HII_CONFIG_ACCESS_PROTOCOL>().at(0));
    return uefi::ConfigHeader(PyxSetup::kVariable.vendor, PyxSetup::kVariable.name, path.bytes());
  }

  /// Saves one block, as a browser would.
  static EFI_STATUS Route(size_t offset, uefi::ByteView value) {
    std::u16string configuration = Header();
    uefi::AppendOffsetWidth(configuration, offset, value.size());
    configuration += u"&VALUE=" + uefi::FormatHexNumber(value);
    const char16_t* progress = nullptr;
    return Access()->RouteConfig(Access(), configuration.c_str(), &progress);
  }
};

TEST_F(OcForms, StartsOnlyOnProcessorsThatAllowIt) {
  // Neighbouring rows differ in one thing at a time where they can. Model 0x18 starts with
  // permissions 3 but not with 1, whereas model 0x31 starts with 1. With a fuse of 0x60, bit 15 of
  // the MSR alone decides between the family 0x8000, which is refused, and 0x10000, which starts.
  const struct {
    uint32_t signature, permissions, fuse;
    uint64_t msr;
    PyxFamilyMask family;
    bool starts;
  } cases[] = {
      {0x060FB1, 3, 0, 0, 0, false},
      {0x660F01, 3, 0, 0, 0x1, false},
      {0x810F10, 3, 0x60, 0, 0x800, false},
      {kModel18, 3, 0, 0, 0x4000, true},
      {kModel18, 1, 0, 0, 0x4000, false},
      {kModel18, 3, 0x60, 1 << 15, 0x8000, false},
      {kModel18, 3, 0x60, 0, 0x10000, true},
      {kModel31, 1, 0, 0, 0x40000, true},
      {0x860F01, 0xFEFEFEFE, 0, 0, 0x100000, true},
      {kModel71, 2, 0, 0, 0x80000, false},
  };
  struct : board::Chip {
    uint64_t Read(board::Register) override { return value; }
    void Write(board::Register, uint64_t) override {}
    uint64_t value = 0;
  } msr;
  board::AttachChip(msr, board::RegisterSpace::Msr, 0xC0010292);
  for (const auto& test : cases) {
    // The position in the table names the failing case. This needs the loop variable to be a
    // reference into the array, not a copy.
    SCOPED_TRACE(&test - cases);
    sandbox::SetProcessorSignature(test.signature);
    AnswerSmu(test.permissions, 105, test.fuse);
    msr.value = test.msr;
    EXPECT_EQ(DetectCpuFamily().family, test.family);
    // A case that starts leaves the variable behind, which would make the check at the end of the
    // next one meaningless.
    PyxSetup::kVariable.Delete();
    test::InOwnBoot([&] {
      // Inside the loop `test` is the table row, yet `test::` above still finds the namespace, as
      // a name before the double colon is never looked up as a variable.
      EXPECT_EQ(OcFormsItemEntry(nullptr, gST), test.starts ? EFI_SUCCESS : EFI_UNSUPPORTED);
    });
    EXPECT_EQ(PyxSetup::kVariable.Exists(), test.starts);
  }
}

TEST_F(OcForms, VisibilityBytesFollowTheFamilyThePermissionsAndThePower) {
  // Returns the offsets from 225 to 335 whose byte is 0 after the update, which are those of the
  // hidden items. The record is new for each call, so nothing carries over from one processor to
  // the next.
  const auto hidden_bytes = [](uint32_t signature, uint32_t permissions, uint32_t watts) {
    sandbox::SetProcessorSignature(signature);
    AnswerSmu(permissions, watts);
    PyxSetup record;
    UpdateItemVisibility(record);
    std::vector<size_t> offsets;
    for (size_t offset = 225; offset <= 335; ++offset) {
      if (uefi::BytesOf(record)[offset] == 0) offsets.push_back(offset);
    }
    return offsets;
  };
  EXPECT_THAT(
      hidden_bytes(kModel18, 0x03, 105),
      ElementsAre(225, 231, 234, 244, 245, 246, 247, 248, 250, 326, 327, 328, 329, 333, 334, 335));
  EXPECT_THAT(hidden_bytes(kModel71, 0x11, 65),
              ElementsAre(225, 227, 234, 243, 244, 245, 248, 319, 320, 322, 325, 326, 327, 328, 329,
                          330, 331, 335));
  // Offset 333 is not in the list above for 65 watts and permissions 0x11, but has to appear for
  // 45 watts and 0x13.
  EXPECT_THAT(hidden_bytes(kModel71, 0x13, 45), testing::Contains(333));
}

TEST_F(OcForms, AnOlderOrLongerVariableKeepsItsSettingsAndItsTail) {
  PyxSetup old;
  old.tcl = 16;
  old.gfx_frequency = 1200;
  old.soc_voltage = 1100;
  // Marks the record as one of an earlier layout, which the driver has to bring up to 357.
  old.layout_version = 340;
  uefi::Bytes value = uefi::ToBytes(uefi::BytesOf(old));
  // Longer than the record, with a recognisable filling, so that a cut or overwritten tail can be
  // seen.
  value.resize(500, 0x5A);
  PyxSetup::kVariable.Write(value);
  ASSERT_EQ(OcFormsItemEntry(nullptr, gST), EFI_SUCCESS);
  // Starting the driver must not apply any settings. Only a save does.
  EXPECT_THAT(Calls(), IsEmpty());

  ASSERT_EQ(Route(offsetof(PyxSetup, trp), uefi::Bytes{18}), EFI_SUCCESS);
  const PyxSetup now = Stored();
  // The timings and the graphics frequency survive the change of layout, while the SoC voltage
  // goes from 1100 to 0. The 18 is the one value that the save itself brought.
  EXPECT_THAT((std::array<uint32_t, 6>{now.tcl, now.trp, now.gfx_frequency, now.soc_voltage,
                                       now.layout_version, now.present_vddio}),
              ElementsAre(16, 18, 1200, 0, 357, 1200));
  EXPECT_EQ(PyxSetup::kVariable.Read()->at(499), 0x5A);

  // A header without any offset and width asks for the whole record.
  const std::u16string request = Header();
  const char16_t* progress = nullptr;
  uefi::PoolPtr<char16_t> answer;
  ASSERT_EQ(Access()->ExtractConfig(Access(), request.c_str(), &progress, answer.out()),
            EFI_SUCCESS);
  EXPECT_EQ(uefi::FirstBlockValue(answer.get(), sizeof(now)), uefi::ToBytes(uefi::BytesOf(now)));
  // On success progress points at the end of the request, that is, at its terminating zero.
  EXPECT_EQ(progress, request.c_str() + request.size());
}

TEST_F(OcForms, AShortVariableKeepsItsSettingsAndGetsTheDefaultsBehindThem) {
  PyxSetup old;
  old.tcl = 16;
  // Cuts the variable off just before trfc, so tcl is still in it and everything from trfc on has
  // to come from the defaults.
  PyxSetup::kVariable.Write(uefi::BytesOf(old).first(offsetof(PyxSetup, trfc)));
  ASSERT_EQ(OcFormsItemEntry(nullptr, gST), EFI_SUCCESS);
  // The driver also writes the visibility bytes at its start, so the expected record needs them
  // before it can be compared byte for byte.
  UpdateItemVisibility(old);
  EXPECT_EQ(*PyxSetup::kVariable.Read(), uefi::ToBytes(uefi::BytesOf(old)));
}

TEST_F(OcForms, NoRequestAsksForEverythingAndOtherStoresAreRefused) {
  ASSERT_EQ(OcFormsItemEntry(nullptr, gST), EFI_SUCCESS);
  // Starts as something other than null, so the check below proves that the call has set it.
  const char16_t* progress = u"";
  uefi::PoolPtr<char16_t> answer;
  ASSERT_EQ(Access()->ExtractConfig(Access(), nullptr, &progress, answer.out()), EFI_SUCCESS);
  EXPECT_EQ(uefi::FirstBlockValue(answer.get(), sizeof(PyxSetup)), *PyxSetup::kVariable.Read());
  EXPECT_EQ(progress, nullptr);

  // The block itself is well formed and the vendor is the right one. The name and the empty path
  // are what make it another store.
  const std::u16string other = uefi::ConfigHeader(PyxSetup::kVariable.vendor, u"PYX_SETUP2", {}) +
                               u"&OFFSET=4e&WIDTH=1&VALUE=10";
  uefi::PoolPtr<char16_t> none;
  EXPECT_EQ(Access()->ExtractConfig(Access(), other.c_str(), &progress, none.out()), EFI_NOT_FOUND);
  EXPECT_EQ(Access()->RouteConfig(Access(), other.c_str(), &progress), EFI_NOT_FOUND);
  EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(OcForms, ASaveLaysItsBlocksOverWhatTheLastReadGave) {
  ASSERT_EQ(OcFormsItemEntry(nullptr, gST), EFI_SUCCESS);
  const char16_t* progress = nullptr;
  uefi::PoolPtr<char16_t> answer;
  ASSERT_EQ(Access()->ExtractConfig(Access(), nullptr, &progress, answer.out()), EFI_SUCCESS);
  // Somebody else changes the variable after the browser has read it.
  PyxSetup changed = Stored();
  // This 20 must be lost again: the save starts from the record given to the last ExtractConfig,
  // not from the variable as it is now. Hence tcl ends on automatic while trp takes the value
  // saved.
  changed.tcl = 20;
  PyxSetup::kVariable.WriteAs(changed);

  const uint8_t trp = 17;
  ASSERT_EQ(Route(offsetof(PyxSetup, trp), uefi::BytesOf(trp)), EFI_SUCCESS);
  EXPECT_EQ(Stored().trp, 17);
  EXPECT_EQ(Stored().tcl, kAuto);
}

TEST_F(OcForms, WithoutTheHiiStringsTheDriverDoesNotStart) {
  test::InOwnBoot([] {
    const EFI_HANDLE owner = uefi::HandlesWith<EFI_HII_STRING_PROTOCOL>().at(0);
    // Done within a boot of its own, because the strings are taken away from everything else that
    // runs in it.
    ASSERT_EQ(uefi::Uninstall(owner, uefi::Locate<EFI_HII_STRING_PROTOCOL>()), EFI_SUCCESS);
    EXPECT_EQ(OcFormsItemEntry(nullptr, gST), EFI_NOT_FOUND);
    // The failed start must leave no config access behind.
    EXPECT_EQ(Access(), nullptr);
  });
}

// A record with manual, automatic and untouched fields side by side, so the expected lists show
// which of them reach the board. The tests of both drivers share it.
PyxSetup Overclocked() {
  PyxSetup record;
  record.overclock = record.trfc_control = record.cad_timing_control = record.vddp_control =
      record.vddg_control = kManual;
  record.trc_control = 2;
  record.tcl = 16;
  record.cke_setup = kAuto;
  record.rtt_nom = 3;
  record.fabric_clock = 54;
  record.soc_voltage = 1100;
  record.soc_oc_mode = kAuto;
  return record;
}

TEST_F(OcForms, TheItemDriverGivesWhatIsManualInOrder) {
  OcFormsItemEntry(nullptr, gST);
  Route(0, uefi::BytesOf(Overclocked()));
  // The order counts, and the commit has to come last. The 72 for item 27 stems from the 1100 mV
  // of the SoC: (1550 - 1100) / 6.25 = 72.
  EXPECT_THAT(Calls(),
              ElementsAre("item 22/1 = 1", "item 13/1 = 16", "item 34/1 = 2", "item 50/1 = 1",
                          "item 51/2 = 312", "item 81/1 = 1", "item 82/1 = 0", "item 83/1 = 0",
                          "item 84/1 = 255", "item 27/1 = 72", "item 28/1 = 255", "item 74/1 = 1",
                          "item 75/4 = 700", "commit"));
}

TEST_F(OcForms, TheTokenDriverLeavesOutTimingsOnAutoAndAnImpossibleVoltage) {
  OcFormsTokenEntry(nullptr, gST);
  PyxSetup record = Overclocked();
  // With the main switch on automatic, the tcl of 16 must not appear below, although the record
  // still holds it.
  record.overclock = kAuto;
  record.cad_timing_control = 0;
  // Just above 1550, the voltage at which the step count of the previous test reaches 0, so no
  // step stands for it.
  record.soc_voltage = 1551;
  Route(0, uefi::BytesOf(record));
  EXPECT_THAT(Calls(),
              ElementsAre("open", "mode 2", "u8 2 264B7625 = 0", "u8 2 F1823F38 = 54",
                          "u16 2 AB4BABF4 = 700", "u16 2 EE9F031C = 700", "commit", "close"));
}

TEST_F(OcForms, NothingIsAppliedAfterAFailedWriteOrOpen) {
  OcFormsTokenEntry(nullptr, gST);
  // Makes the next write of a variable fail. The save must report that and not go on to the board.
  sandbox::variable_write_fault.FailNth(1);
  EXPECT_EQ(Route(0, uefi::BytesOf(Overclocked())), EFI_DEVICE_ERROR);
  uefi::Locate<platform::OlmOverclockingProtocol>()->Open = [](auto*) { return EFI_ACCESS_DENIED; };
  // This time the variable is written, so the save counts as a success even though the board's
  // protocol refuses to open.
  EXPECT_EQ(Route(0, uefi::BytesOf(Overclocked())), EFI_SUCCESS);
  // Covers both saves, as the log was not emptied in between.
  EXPECT_THAT(Calls(), IsEmpty());
}

class OcFormsInSetup : public test::SetupFixture, public testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    // The signature has to be in place before any driver starts, because the choice of items
    // depends on the processor.
    sandbox::SetProcessorSignature(GetParam());
    StartDrivers();
    ASSERT_EQ(OcFormsItemEntry(nullptr, gST), EFI_SUCCESS);
    EnterSetup();
    OpenTab(u"Advanced");
    Open(u"OLM Overclocking");
    SaveScreenshot("overclocking_warning");
    // The warning stands in front of the settings, so each test begins on the page behind it.
    Open(u"Accept");
  }
};

TEST_P(OcFormsInSetup, SettingsAreSavedAndDefaultsGiveTheFirstVariableBack) {
  // Taken before anything is changed, as the state to which loading the defaults must lead back.
  const uefi::Bytes first = *PyxSetup::kVariable.Read();
  const bool has_eco_mode = GetParam() == kModel71;
  EXPECT_EQ(Shows(u"ECO Mode"), has_eco_mode);
  EXPECT_EQ(Shows(u"Manual iGPU Overclocking"), !has_eco_mode);
  if (has_eco_mode) {
    Open(u"ECO Mode");
    Choose(u"ECO Mode", u"Eco-Mode (65W)");
    Press(SCAN_ESC);
    Open(u"Climbrate Overdrive");
    // Nobody has typed this limit: it has to follow from the 65 W mode chosen on the other page.
    EXPECT_EQ(Row(u"PPT Limit [W]"), u"PPT Limit [W]|87");
    SaveScreenshot("overclocking_overdrive");
    Press(SCAN_ESC);
  }
  Open(u"SoC Voltage");
  Enter(u"SoC Voltage", u"1100");
  ASSERT_EQ(post::SaveAllSetupVariables(), EFI_SUCCESS);
  // Only the voltage leads to calls: (1550 - 1100) / 6.25 = 72 steps. The choice of ECO Mode adds
  // none to the list.
  EXPECT_THAT(Calls(), ElementsAre("item 27/1 = 72", "item 28/1 = 0", "commit"));
  EXPECT_EQ(uint32_t{Stored().edc_limit}, has_eco_mode ? 90u : 0u);

  engine::LoadDefaultsIntoPages(engine::StandardDefaults, nullptr);
  ASSERT_EQ(post::SaveAllSetupVariables(), EFI_SUCCESS);
  // Compares every byte, so the visibility bytes and the limits set along the way must be back as
  // well.
  EXPECT_EQ(*PyxSetup::kVariable.Read(), first);
}

// One processor whose pages offer ECO Mode and one that offers graphics overclocking instead, so
// both branches of the test run.
INSTANTIATE_TEST_SUITE_P(Processors, OcFormsInSetup, testing::Values(kModel71, kModel18));

}  // namespace
}  // namespace ocforms
