/*
 * Covers the caches that hold variables during a setup run: the current values, the standard and
 * manufacturing defaults, and the saved user defaults. A run builds them from stored variables,
 * driver stores and the defaults in the forms, and questions then read and write through them.
 * Variables are prepared before the run or the rebuild that is to see them. Several tests make
 * pool allocations or variable writes fail, to check that a failure leaves earlier values alone.
 * Restoring user defaults has its own limits on passwords, access and damaged records.
 */
#include "engine/variable_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/defaults.h"
#include "engine/engine_state.h"
#include "engine/languages.h"
#include "engine/parser/form_sets.h"
#include "engine/post_context.h"
#include "engine/post_seam.h"
#include "engine/question_value.h"
#include "engine/setup_run.h"
#include "platform/boot_manager.h"
#include "platform/engine_variables.h"
#include "platform/passwords.h"
#include "sandbox/memory.h"
#include "sandbox/variables.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "uefi/byte_reader.h"
#include "uefi/global_variables.h"
#include "uefi/scope.h"
#include "uefi/text.h"

namespace engine {
namespace {

using platform::ZebKwoSetup;
using test::Settings;
using testing::ElementsAre;

// Publishes three questions: speed with both defaults, mode without one, and a third whose EFI
// variable is deleted so that only its default of 7 can supply a value. The stored speed of 1
// differs from both of its defaults, so a check can tell the sources apart.
class Caches : public testing::Test {
 protected:
  Caches() {
    test::StartEngine();
    driver.PublishForm([&](auto& forms) {
      forms.Numeric(driver.buffer[&Settings::speed], kSpeed).Default(100).ManufacturingDefault(50);
      forms.Numeric(driver.buffer[&Settings::mode], kMode);
      forms.Numeric(driver.efi[&Settings::speed], kUnsaved).Default(7);
    });
    driver.efi_variable().Delete();
    driver.settings.speed = 1;
    driver.settings.mode = 2;
  }

  ControlInfo& Row(uint16_t prompt) { return test::ControlWithPrompt(prompt, driver.hii_handle()); }

  static constexpr uint16_t kSpeed = 10, kMode = 11, kUnsaved = 12;
  test::FormDriver driver;
};

TEST_F(Caches, PadSlicesWithZerosAndGrowEntriesToFit) {
  // The cache is sized to the variable table, because its entries are indexed by variable number.
  VariableCache cache(Variables().size());
  // The slice starts out as 0xFF, so zeros in it after the read must have been written by the
  // read.
  Bytes slice(4, 0xFF);
  EXPECT_EQ(CacheRead(cache, var::kDeleteBootOption, 0, slice), EFI_INVALID_PARAMETER);
  EXPECT_EQ(CacheWrite(cache, kNoVariable, 0, slice), EFI_INVALID_PARAMETER);

  EXPECT_EQ(CacheWrite(cache, var::kPostTimeout, 3, Bytes{1, 2}), EFI_SUCCESS);
  // Writing two bytes at offset 3 of an empty entry makes it five bytes long, with zeros in the
  // gap. Reading four bytes from there yields the two and two zeros.
  EXPECT_THAT(cache[var::kPostTimeout], ElementsAre(0, 0, 0, 1, 2));
  EXPECT_EQ(CacheRead(cache, var::kPostTimeout, 3, slice), EFI_SUCCESS);
  EXPECT_THAT(slice, ElementsAre(1, 2, 0, 0));
}

TEST_F(Caches, WriteALanguageToNvramAtOnceAndNothingElse) {
  // The log of writes is emptied, so whatever it holds later comes from this test.
  sandbox::VariableWrites().clear();
  // The number of languages is one past the last valid index and has to be refused.
  EXPECT_EQ(WriteControlNumber<uint16_t>(var::kLanguage, 0, Languages().size()),
            EFI_INVALID_PARAMETER);
  // Not every variable counts as a changed setting: this write leaves ValuesChanged alone, while
  // the timeout below sets it.
  WriteControlNumber<uint16_t>(var::kBootManager, 0, 3);
  EXPECT_FALSE(ValuesChanged);
  WriteControlNumber<uint16_t>(var::kPostTimeout, 0, 9);
  EXPECT_TRUE(ValuesChanged);
  EXPECT_TRUE(sandbox::VariableWrites().empty());

  const uint16_t chinese = *FindLanguage("chs");
  // The control deals in an index, the variable in a code. The write turns one into the other and
  // stores it immediately, and the read turns it back.
  EXPECT_EQ(WriteControlNumber(var::kLanguage, 0, chinese), EFI_SUCCESS);
  EXPECT_THAT(*uefi::kPlatformLang.Read(), ElementsAre('c', 'h', 's', 0));
  EXPECT_EQ(ReadControlNumber<uint16_t>(var::kLanguage), chinese);
}

TEST_F(Caches, AQuietWriteConvertsButNeitherStoresNorAnnounces) {
  sandbox::VariableWrites().clear();
  const uint16_t chinese = *FindLanguage("chs");
  const size_t entry = CachedVariable(var::kLanguage).size();
  EXPECT_EQ(WriteControlValueQuiet(var::kLanguage, 0, uefi::BytesOf(chinese)), EFI_SUCCESS);
  EXPECT_EQ(ReadControlNumber<uint16_t>(var::kLanguage), chinese);
  const uint16_t beyond = static_cast<uint16_t>(Languages().size());
  // A quiet write skips the storing and the announcing but still checks the range of the index.
  EXPECT_EQ(WriteControlValueQuiet(var::kLanguage, 0, uefi::BytesOf(beyond)),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(WriteControlValueQuiet(var::kPostTimeout, 0, Bytes{9, 0}), EFI_SUCCESS);
  EXPECT_EQ(ReadControlNumber<uint16_t>(var::kPostTimeout), 9);
  EXPECT_FALSE(ValuesChanged);
  EXPECT_TRUE(sandbox::VariableWrites().empty());

  EXPECT_THAT(CopyCachedVariable(var::kLanguage, 4), ElementsAre('c', 'h', 's', 0));
  // The size is an upper limit: asking for one byte more than the entry has returns the entry as
  // it is, without padding.
  EXPECT_EQ(CopyCachedVariable(var::kLanguage, entry + 1).size(), entry);
  EXPECT_EQ(CopyCachedVariable(var::kLanguage).size(), entry);
}

TEST_F(Caches, BuildACacheFromTheControlsOwnDefaults) {
  test::BeginSetupRun();
  driver.efi_variable().WriteAs(Settings{.speed = 3});
  // The variable was written after the run began, so the cache has to be rebuilt to hold the 3.
  BuildVariableCache();
  const VariableCache before = CurrentValues;
  const VariableIndex buffer = Row(kSpeed).variable;
  const VariableIndex efi = Row(kUnsaved).variable;
  const auto speed_in = [](const VariableCache& cache, VariableIndex index) {
    return uefi::ReadAt<uint16_t>(cache[index]).value_or(0);
  };

  VariableCache standard, manufacturing;
  EXPECT_EQ(BuildDefaultsFromControls(standard, 0), EFI_SUCCESS);
  EXPECT_EQ(BuildDefaultsFromControls(manufacturing, kManufacturingDefaultsFlag), EFI_SUCCESS);
  EXPECT_EQ(speed_in(standard, buffer), 100);
  EXPECT_EQ(speed_in(manufacturing, buffer), 50);
  EXPECT_EQ(speed_in(standard, efi), 3) << "a store that the engine writes itself keeps its value";
  EXPECT_EQ(uefi::ReadAt<Settings>(standard[buffer])->mode, 2) << "a question without a default";
  // The defaults are built into caches of the caller, and the current values must not move with
  // them.
  EXPECT_EQ(CurrentValues, before);
}

TEST_F(Caches, MarkDisabledLegacyDevicesUpToAGroupThatDoesNotFit) {
  // The first group is 2, 0 followed by a length of 6 bytes, which covers the 6 itself, 1 and
  // 0xFF02. It fits, so 0xFF02 turns into the disabled cell. The second group claims 8 bytes where
  // 4 are left, so 0xFF04 stays as stored.
  const uint16_t stored[] = {2, 0, 6, 1, 0xFF02, 3, 0, 8, 0xFF04};
  platform::kLegacyDevOrder.WriteAs(stored);
  BuildVariableCache();
  EXPECT_THAT(uefi::ReadArray<uint16_t>(CachedVariable(var::kLegacyDevOrder)),
              ElementsAre(2, 0, 6, 1, post_seam::DisabledBootCell(), 3, 0, 8, 0xFF04));
}

TEST_F(Caches, LayDefaultsOverTheStoredValues) {
  ZebKwoSetup stored{};
  stored.user_password.fill(1);
  stored.administrator_password.fill(2);
  stored.quiet_boot = 2;
  ZebKwoSetup::kVariable.WriteAs(stored);
  uefi::kBootOrder.WriteAs(uint16_t{1});
  // The stored order is 1 and the default order 5, so the 5 among the standard defaults can only
  // come from this variable.
  platform::kDefaultBootOrder.WriteAs(uint16_t{5});
  test::BeginSetupRun();

  const VariableIndex buffer = Row(kSpeed).variable;
  EXPECT_EQ(ReadQuestionNumber(Row(kSpeed)), 1u);
  EXPECT_EQ(ReadQuestionNumber(Row(kSpeed), ValueSource::StandardDefault), 100u);
  EXPECT_EQ(ManufacturingDefaults[buffer][0], 50);
  EXPECT_EQ(ReadQuestionNumber(Row(kMode), ValueSource::StandardDefault), 2u) << "has no default";

  EXPECT_EQ(ReadQuestionNumber(Row(kUnsaved)), 7u);
  // The deleted variable gets an entry of the store's full size, not just the two bytes of the
  // question.
  EXPECT_EQ(CachedVariable(Row(kUnsaved).variable).size(), sizeof(Settings));
  EXPECT_THAT(StandardDefaults[var::kBootOrder], ElementsAre(5, 0));

  // The default stores cover the whole of this variable, but never take the passwords away.
  stored.quiet_boot = 1;
  EXPECT_EQ(StandardDefaults[var::kPasswords], uefi::ToBytes(uefi::BytesOf(stored)));
  // Only quiet_boot differs between the two sets, 1 and 0 over a stored 2, while both passwords
  // are carried over from the stored variable.
  stored.quiet_boot = 0;
  EXPECT_EQ(ManufacturingDefaults[var::kPasswords], uefi::ToBytes(uefi::BytesOf(stored)));
}

TEST_F(Caches, BuildTheDefaultsAndTheValuesFromOneReadingOfADriversStoresAtEachEntry) {
  const uefi::ScopedValue in_setup(post_context.PostState, platform::PostState::InSetup);
  for (const uint16_t speed : {1, 4}) {
    SCOPED_TRACE(speed);
    driver.settings.speed = speed;
    // Earlier requests are dropped, so the count covers this entry alone.
    driver.requests.clear();
    test::BeginSetupRun();
    std::vector<std::u16string> requests = driver.requests;
    std::ranges::sort(requests);
    EXPECT_EQ(requests.size(), 2u) << "the buffer and the name/value store";
    // Sorting puts equal requests side by side, so finding no equal neighbours proves that no
    // store was asked twice.
    EXPECT_EQ(std::ranges::adjacent_find(requests), requests.end());
    EXPECT_EQ(ReadQuestionNumber(Row(kSpeed)), speed) << "as stored since the last entry";
    EXPECT_EQ(ReadQuestionNumber(Row(kSpeed), ValueSource::StandardDefault), 100u);
    EXPECT_EQ(ReadQuestionNumber(Row(kMode), ValueSource::StandardDefault), 2u);
    // If the variable were missing, the fallback of all ones would keep an empty entry from
    // passing as equal.
    EXPECT_EQ(uefi::ReadAt<uint64_t>(CachedVariable(var::kDynamicPageCount)),
              platform::kDynamicPageCount.ReadAs<uint64_t>().value_or(~0ULL));
    // The run is ended so that the second pass enters setup afresh and has to read the new speed.
    EndSetupRun(EFI_SUCCESS);
  }
}

TEST_F(Caches, AStoreThatCannotBeReadFailsOnlyABuildThatWouldGiveItADefault) {
  test::BeginSetupRun();
  WriteQuestionNumber(Row(kSpeed), 5);
  // The first store read is the board's, and the pool has no room for it.
  sandbox::pool_fault.FailNth(1);
  // The build needs this store to complete the defaults, so it gives up. The unsaved 5 must still
  // be there, which means that the new cache may replace the old one only after success.
  EXPECT_EQ(BuildVariableCache(&StandardDefaults), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(ReadQuestionNumber(Row(kSpeed)), 5u) << "the cache stays as it was";

  // With an empty cache of defaults the store that cannot be read gets no default, so the same
  // failure is passed over. The speed is then 1 again, as the driver stores it.
  const VariableCache none;
  sandbox::pool_fault.FailNth(1);
  EXPECT_EQ(BuildVariableCache(&none), EFI_SUCCESS);
  sandbox::pool_fault.Clear();
  EXPECT_EQ(ReadQuestionNumber(Row(kSpeed)), 1u);
}

TEST_F(Caches, UpgradeThePasswordVariableWithoutLosingIt) {
  ZebKwoSetup::kVariable.Write(Bytes(80, 7));
  EXPECT_EQ(UpgradeEngineSetupVariable(), EFI_SUCCESS);
  Bytes expected(80, 7);
  // The 80 bytes of the shorter layout are kept and one zero byte is added at the end.
  expected.push_back(0);
  EXPECT_EQ(*ZebKwoSetup::kVariable.Read(), expected);
  EXPECT_EQ(StandardDefaults[var::kPasswords], expected);

  ZebKwoSetup::kVariable.Delete();
  sandbox::LockVariable(ZebKwoSetup::kName);
  // A missing variable has to be created, so a locked one makes the upgrade fail with the status
  // of the write. Once unlocked, it is created with quiet_boot at 1.
  EXPECT_EQ(UpgradeEngineSetupVariable(), EFI_WRITE_PROTECTED);
  sandbox::UnlockVariable(ZebKwoSetup::kName);
  EXPECT_EQ(UpgradeEngineSetupVariable(), EFI_SUCCESS);
  EXPECT_EQ(ZebKwoSetup::kVariable.ReadAs<ZebKwoSetup>()->quiet_boot, 1);

  // A later layout, longer still, whose reading at the end finds no room is not taken for short.
  const Bytes later(90, 7);
  ZebKwoSetup::kVariable.Write(later);
  sandbox::pool_fault.Clear();
  EXPECT_EQ(UpgradeEngineSetupVariable(), EFI_SUCCESS);
  // The successful upgrade just before counted its allocations. Failing the one with that number
  // hits the last of an identical upgrade, its closing read.
  sandbox::pool_fault.FailNth(sandbox::pool_fault.calls());
  EXPECT_EQ(UpgradeEngineSetupVariable(), EFI_OUT_OF_RESOURCES);
  sandbox::pool_fault.Clear();
  EXPECT_EQ(*ZebKwoSetup::kVariable.Read(), later);
}

TEST_F(Caches, RestoreUserDefaultsEvenToAVariableThatHasMoved) {
  test::FormDriver later(2);
  later.PublishForm([&](auto& forms) { forms.Numeric(later.buffer[&Settings::speed], kSpeed); });
  // Looks the control up at each use, because the second run parses the forms again and a
  // reference from the first would be stale.
  const auto speed = [&]() -> auto& { return test::ControlWithPrompt(kSpeed, later.hii_handle()); };
  uefi::kBootOrder.WriteAs(uint16_t{1});
  test::BeginSetupRun();
  WriteQuestionNumber(speed(), 333);
  WriteControlNumber<uint16_t>(var::kPostTimeout, 0, 8);
  ASSERT_EQ(SaveUserDefaults(), EFI_SUCCESS);

  // Without the first driver the stores of the second get other indices, so the saved value has to
  // find its variable by something other than its number.
  driver.Remove();
  uefi::kBootOrder.WriteAs(uint16_t{2});
  test::BeginSetupRun();
  EXPECT_EQ(RestoreUserDefaults(), EFI_SUCCESS);
  EXPECT_EQ(ReadQuestionNumber(speed()), 333u);
  EXPECT_EQ(ReadControlNumber<uint16_t>(var::kPostTimeout), 8);
  // The boot order is not part of what is restored: it keeps the 2 written after the saving. The
  // page count likewise shows the one form set that is left.
  EXPECT_EQ(ReadControlNumber<uint16_t>(var::kBootOrder), 2);
  EXPECT_EQ(ReadControlNumber<uint16_t>(var::kDynamicPageCount), 1);
  EXPECT_TRUE(ResetOnExit);
}

TEST_F(Caches, RestoreUserDefaultsWithoutThePasswordsOfThen) {
  ZebKwoSetup stored{};
  stored.quiet_boot = 2;
  ZebKwoSetup::kVariable.WriteAs(stored);
  test::BeginSetupRun();
  ASSERT_EQ(SaveUserDefaults(), EFI_SUCCESS);

  stored.administrator_password.fill(3);
  stored.quiet_boot = 0;
  // The password is changed after the saving, and only in the cache. The restore must bring back
  // quiet_boot at 2 and leave this newer password in place.
  CurrentValues[var::kPasswords] = uefi::ToBytes(uefi::BytesOf(stored));
  EXPECT_EQ(RestoreUserDefaults(), EFI_SUCCESS);
  stored.quiet_boot = 2;
  EXPECT_EQ(CurrentValues[var::kPasswords], uefi::ToBytes(uefi::BytesOf(stored)));
}

TEST_F(Caches, RestoreUserDefaultsWithoutTheRowsKeptFromAUser) {
  test::BeginSetupRun();
  WriteQuestionNumber(Row(kSpeed), 30);
  WriteQuestionNumber(Row(kMode), 40);
  ASSERT_EQ(SaveUserDefaults(), EFI_SUCCESS);
  WriteQuestionNumber(Row(kSpeed), 31);
  WriteQuestionNumber(Row(kMode), 41);

  // Both questions lie in the same store, so the restore has to decide by row and not by variable.
  // For a user the grayed speed keeps its 31, and the mode goes back from 41 to 40.
  Row(kSpeed).access = ControlAccess::GrayedForUser;
  const uefi::ScopedValue user(post_context.AccessLevel, AccessLevel::User);
  EXPECT_EQ(RestoreUserDefaults(), EFI_SUCCESS);
  EXPECT_EQ(ReadQuestionNumber(Row(kSpeed)), 31u);
  EXPECT_EQ(ReadQuestionNumber(Row(kMode)), 40u);
}

TEST_F(Caches, RestoreNothingOfDamagedUserDefaults) {
  test::BeginSetupRun();
  SaveUserDefaults();
  const Bytes good = CopyCachedVariable(var::kUserDefaults);
  WriteControlNumber<uint16_t>(var::kPostTimeout, 0, 8);

  // Offsets into the saved record. The first two are the high bytes of little-endian numbers,
  // where 0xFF makes a count or a size far larger than the record itself.
  constexpr size_t kCountHigh = 3, kFirstSizeHigh = 9, kFirstName = 26;
  std::vector<Bytes> damaged(4, good);
  // A record that is short by a single byte has to be refused as well.
  damaged[0].pop_back();
  damaged[1][kCountHigh] = 0xFF;
  damaged[2][kFirstSizeHigh] = 0xFF;
  std::fill_n(&damaged[3][kFirstName], 80, 'x');
  for (const Bytes& record : damaged) {
    CurrentValues[var::kUserDefaults] = record;
    EXPECT_EQ(RestoreUserDefaults(), EFI_VOLUME_CORRUPTED);
  }
  // The 8 was written after the saving, so it would be gone if a damaged record had been applied
  // even in part.
  EXPECT_EQ(ReadControlNumber<uint16_t>(var::kPostTimeout), 8);
  EXPECT_FALSE(ResetOnExit);
}

}  // namespace
}  // namespace engine
