// The stored images that the engine takes apart: default stores, user defaults and the setup-data
// section.

#include "engine/built_in_data.h"
#include "engine/defaults.h"
#include "platform/nvar_store.h"
#include "tests/support/engine_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool started = (test::StartEngine(), true);
  const uefi::ByteView image(data, size);

  // A name that mutation finds at once, so that chains of newer values are followed.
  const platform::NvarStore store(image);
  if (const auto value = store.NvarGetVariable(u"", EFI_GUID{})) uefi::ToBytes(*value);

  engine::CurrentValues[engine::var::kUserDefaults] = uefi::ToBytes(image);
  engine::RestoreUserDefaults();

  static_cast<void>(engine::DecodeSetupSection(image));
  return 0;
}
