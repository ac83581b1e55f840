#pragma once

// The firmware's NVAR record format. A store image is records back to back, and ends with a list
// of GUIDs that is indexed from the image's end. A record is:
//
//   "NVAR", u16 size, u24 offset of the variable's next record, u8 attributes,
//   a u8 GUID index or a GUID, a terminated name, the value, an optional extended header.
//
// The extended header starts with its flags and ends with its own u16 size.

#include <cstddef>
#include <cstdint>

namespace platform::nvar {

inline constexpr uint32_t kSignature = 0x5241564E;
inline constexpr size_t kHeaderSize = 10;
inline constexpr uint16_t kErasedSize = 0xFFFF;
inline constexpr uint32_t kNoNextRecord = 0xFFFFFF;

// Attributes
inline constexpr uint8_t kAsciiName = 0x02;
inline constexpr uint8_t kOwnGuid = 0x04;
/// A newer value of an earlier record: it has neither GUID nor name.
inline constexpr uint8_t kDataOnly = 0x08;
inline constexpr uint8_t kExtendedHeader = 0x10;
inline constexpr uint8_t kValid = 0x80;
inline constexpr uint8_t kErased = 0xFF;

/// In the extended flags: the attributes, the size and all bytes behind the header add up to 0.
inline constexpr uint8_t kHasChecksum = 0x01;

}  // namespace platform::nvar
