// A user profile (*.CMO) from a drive, loaded into setup's unsaved values. Whatever is loaded must
// be saved again as it came.
// A first byte of 1 gives the rest the header and the checksum of a profile of this board and the
// size of one, so that what is loaded is the fuzzer's; any other makes the rest the file as it is.

#include <algorithm>
#include <cstdlib>

#include "board/profiles/profile_driver.h"
#include "engine/driver/variable_buffer.h"
#include "engine/variable_cache.h"
#include "sandbox/variables.h"
#include "tests/fuzz/lasting_state.h"
#include "tests/support/engine_fixture.h"
#include "uefi/bytes.h"
#include "uefi/system_table.h"

namespace {

constexpr size_t kHeaderSize = 28;

struct Machine {
  std::vector<sandbox::StoredVariable> store;
  engine::VariableCache values;
  uefi::Bytes profile;
};

Machine StartMachine() {
  test::StartEngine();
  test::BeginSetupRun();
  engine::InstallVariableBufferProtocol();
  uint64_t size = 0;
  void* data = nullptr;
  board::CodeProfile(platform::ProfileOperation::Save, &size, &data);
  if (size == 0) std::abort();
  return {sandbox::Variables(), engine::CurrentValues,
          uefi::ToBytes({static_cast<const uint8_t*>(data), size})};
}

/// The board's own header in front of the input, cut or padded to a profile's size, and sealed.
uefi::Bytes Repaired(const uefi::Bytes& own, uefi::ByteView input) {
  uefi::Bytes profile(own.begin(), own.begin() + kHeaderSize);
  uefi::Append(profile, input.first(std::min(input.size(), own.size() - kHeaderSize - 4)));
  profile.resize(own.size() - 4);
  uint32_t crc = 0;
  gBS->CalculateCrc32(profile.data(), profile.size(), &crc);
  uefi::AppendValue(profile, crc);
  return profile;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::CheckLeaksAtTheEndOnly(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Machine kFresh = StartMachine();
  if (size == 0) return 0;
  sandbox::Variables() = kFresh.store;
  engine::CurrentValues = kFresh.values;

  const uefi::ByteView input(data + 1, size - 1);
  uefi::Bytes file = data[0] == 1 ? Repaired(kFresh.profile, input) : uefi::ToBytes(input);
  uint64_t file_size = file.size();
  void* file_data = file.data();
  const auto result = board::CodeProfile(platform::ProfileOperation::Load, &file_size, &file_data);
  if (result != platform::ProfileResult::Done) return 0;
  uint64_t saved_size = 0;
  void* saved = nullptr;
  board::CodeProfile(platform::ProfileOperation::Save, &saved_size, &saved);
  if (!std::ranges::equal(uefi::ByteView(static_cast<const uint8_t*>(saved), saved_size), file))
    std::abort();
  return 0;
}
