#include "post/security/secure_boot_state.h"

#include <gtest/gtest.h>

#include "engine/hooks.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "platform/secure_boot.h"
#include "platform/setup_variable.h"
#include "sandbox/memory.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "uefi/byte_reader.h"
#include "uefi/signature_list.h"

namespace post {
namespace {

using platform::KeyDatabaseState;
using platform::SecureVarPresent;
using uefi::Bytes;

constexpr size_t kListSize = 16;
constexpr size_t kHeaderSize = 20;
constexpr size_t kSignatureSize = 24;

Bytes ListOf(uint8_t filler) {
  return uefi::MakeSignatureList(EFI_CERT_X509_GUID, {}, Bytes(40, filler));
}

Bytes operator+(Bytes first, const Bytes& second) {
  uefi::Append(first, second);
  return first;
}

Bytes With(Bytes list, size_t field, uint32_t value) {
  uefi::WriteAt(list, field, value);
  return list;
}

TEST(SignatureLists, StrayBytesAreIgnoredButWrongSizesAreAViolation) {
  const auto lists =
      uefi::ValidateSignatureList(ListOf(1) + With(ListOf(2), kSignatureSize, 28) + Bytes(10));
  ASSERT_EQ(lists->size(), 2u);
  EXPECT_EQ(lists->back().count, 2u);

  for (const Bytes& damaged :
       {Bytes(), With(ListOf(1), 0, 7), With(ListOf(1), kListSize, 0),
        With(ListOf(1), kListSize, 0xFFFFFFFF), With(ListOf(1), kSignatureSize, 0),
        With(ListOf(1), kSignatureSize, 8), With(ListOf(1), kSignatureSize, 0xFFFFFFF0),
        ListOf(1) + With(ListOf(1), kHeaderSize, 4)}) {
    EXPECT_EQ(uefi::ValidateSignatureList(damaged).status(), EFI_SECURITY_VIOLATION);
  }
}

TEST(SecureBootState, EachDatabaseIsComparedWithItsDefaultAndTheFactoryKeys) {
  test::StartEngine();
  const auto& [dbx, dbt, dbr, db, kek, pk] = platform::kKeyDatabases;
  dbx.variable.Write(ListOf(1));
  dbt.variable.Write(ListOf(1));
  dbt.defaults.Write(ListOf(1));
  dbr.variable.Write(ListOf(2) + ListOf(1));
  dbr.defaults.Write(ListOf(1));
  db.variable.Write(ListOf(3) + *db.defaults.Read());
  kek.variable.Write(ListOf(3));

  EXPECT_EQ(UpdateSecureVarPresent(), EFI_SUCCESS);
  EXPECT_EQ(*SecureVarPresent::kVariable.Read(), (Bytes{1, 2, 3, 4, 1, 0}));

  pk.variable.Write(Bytes(50));
  dbx.variable.Delete();
  EXPECT_EQ(UpdateSecureVarPresent(), EFI_SECURITY_VIOLATION);
  EXPECT_EQ(*SecureVarPresent::kVariable.Read(), (Bytes{1, 2, 3, 4, 1, 0}));
}

TEST(SecureBootState, WhicheverBufferCannotBeHadTheStateStaysAsItWas) {
  test::StartEngine();
  const auto& [dbx, dbt, dbr, db, kek, pk] = platform::kKeyDatabases;
  dbt.variable.Write(ListOf(1));
  dbt.defaults.Write(ListOf(1));
  dbr.variable.Write(ListOf(3) + ListOf(2) + ListOf(1));
  dbr.defaults.Write(ListOf(1));
  const Bytes before(6, 0xEE);
  size_t failed = 0;
  for (size_t call = 1;; ++call) {
    SecureVarPresent::kVariable.Write(before);
    sandbox::pool_fault.FailNth(call);
    const EFI_STATUS status = UpdateSecureVarPresent();
    const bool struck = sandbox::pool_fault.struck();
    sandbox::pool_fault.Clear();
    if (!struck) {
      EXPECT_EQ(status, EFI_SUCCESS);
      EXPECT_EQ(*SecureVarPresent::kVariable.Read(), (Bytes{0, 2, 3, 0, 0, 0}));
      break;
    }
    EXPECT_EQ(status, EFI_OUT_OF_RESOURCES) << call;
    EXPECT_EQ(*SecureVarPresent::kVariable.Read(), before) << call;
    ++failed;
  }
  // Each database and default copy that is there, and the lists of each database as they grow.
  EXPECT_EQ(failed, 8u);
}

TEST(SecureBootState, TheStateIsHandedToTheFormsUnsavedValues) {
  test::StartEngine();
  test::FormDriver driver;
  driver.Publish([](auto& forms) {
    const auto present =
        forms.template BufferStore<uint8_t[6]>(9, SecureVarPresent::kGuid, "SecureVarPresent");
    forms.Form(1, 1, [&] { forms.Numeric(present[5], 1); });
  });
  test::BeginSetupRun();
  const engine::VariableIndex index =
      *engine::FindVariable(SecureVarPresent::kName, SecureVarPresent::kGuid);
  engine::CurrentValues[index] = Bytes(6, 0xEE);
  uefi::Variable{u"PK", EFI_GLOBAL_VARIABLE}.Write(ListOf(1));

  engine::InvokeHook(engine::HOOK_PREVIOUS_VALUES_LOADED);
  EXPECT_EQ(engine::CurrentValues[index], (Bytes{0, 0, 0, 0, 0, 1}));
}

TEST(SecureBootState, LoadingTheDefaultsKeepsTheTpmsState) {
  test::StartEngine();
  test::BeginSetupRun();
  engine::InvokeHook(engine::HOOK_SETUP_DATA_READY_LATE);
  engine::LoadDefaultsHook(engine::StandardDefaults, nullptr);

  const auto setup =
      uefi::ReadAt<platform::SetupVariable>(engine::CachedVariable(engine::var::kSetup));
  EXPECT_EQ(setup->tpm_version, 2);
  EXPECT_EQ(uefi::ToBytes(setup->pcr_bank_supported), (Bytes{1, 2, 0, 0, 0}));
  EXPECT_EQ(uefi::ToBytes(setup->pcr_bank_active), (Bytes{0, 2, 0, 0, 0}));
}

}  // namespace
}  // namespace post
