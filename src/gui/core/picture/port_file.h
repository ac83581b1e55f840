#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "gui/core/picture/device_stream.h"
#include "uefi/pool.h"

namespace gui {

/// An open font or picture, read the way the graphics libraries read files.
struct PortFile {
  enum class Kind : int32_t { Memory = 0, Volume = 1 };
  /// Bits of the open flags.
  static constexpr uint16_t kRead = 1;
  static constexpr uint16_t kWrite = 2;

  /// The bytes of a built-in file; null for a volume file.
  const uint8_t* data = nullptr;
  /// Of a built-in file.
  uint32_t position = 0;
  uint16_t open_flags = 0;
  uint32_t size = 0;
  Kind kind = Kind::Memory;
  /// Of a volume file.
  DeviceStream* stream = nullptr;
};

/// A plain name is one of the driver's built-in files, compared exactly. "file://path" (the
/// scheme in any case) is looked for on the driver's own volume and then on all others;
/// "file://fs2:\path" asks volume 2 before the others. Null when nothing opens.
PortFile* PortFileOpen(std::string_view name, uint16_t flags);
PortFile* PortFileOpenRead(std::string_view name);
/// All or nothing: `count`, or 0 when the read would pass the end or fails.
size_t PortFileRead(PortFile* file, void* buffer, size_t count);
/// From the end, a built-in file ignores the offset. A position beyond the end is refused and
/// leaves the position.
EFI_STATUS PortFileSeek(PortFile* file, int64_t offset, SeekFrom whence);
void PortFileClose(PortFile* file);

struct PortFileCloser {
  void operator()(PortFile* file) const { PortFileClose(file); }
};
using PortFileRef = std::unique_ptr<PortFile, PortFileCloser>;

/// The whole content of what `PortFileOpenRead` opens.
uefi::Result<uefi::PoolBuffer> ReadPortFile(std::string_view name);

}  // namespace gui
