// The input is a device path that another driver installed, as boot options and driver health
// name it.

#include <cstdlib>

#include "engine/health/short_path_text.h"
#include "sandbox/machine.h"
#include "uefi/device_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool started = (sandbox::PowerOn(), true);
  const auto path = uefi::DevicePath::Parse({data, size});
  if (!path) return 0;
  static_cast<void>(engine::DevicePathToShortText(*path));
  for (const uefi::NodeKind kind : {uefi::NodeKind::HardDrive, uefi::NodeKind::Bbs})
    static_cast<void>(path->Find(kind));
  const uefi::DevicePath rest = path->WithoutFirstNode();
  if (!path->WithoutLastNode().StartsWith(path->WithoutLastNode()) || rest.bytes().size() > size)
    std::abort();
  return 0;
}
