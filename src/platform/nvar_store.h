#pragma once

#include <optional>
#include <string_view>

#include "uefi/base.h"
#include "uefi/bytes.h"

namespace platform {

/// A walk over an image of NVAR records (platform/nvar.h), which must outlive it. Records are
/// named by their offset in the image.
struct NvarWalker {
  uefi::ByteView image;
  /// Where the walk ends: the image's end, or its start for an empty store.
  size_t end = 0;
  /// The first record that holds a variable.
  size_t first = 0;
};

/// Sets the walker up over the image. An image that starts with no valid record and holds no
/// variable is an empty store.
void NvarStoreInit(NvarWalker& walker, uefi::ByteView image);

/// Whether a record lies at that offset: signature, size, next offset, attributes and, when the
/// record has one, its checksum and its extended header.
bool NvarIsValidRecord(size_t record, const NvarWalker& walker);

/// The first valid record that holds a variable's name (valid, not data-only); none for an image
/// that does not start with a valid record.
std::optional<size_t> NvarFirstVariable(const NvarWalker& walker);

/// The next such record after `record`. Damaged records are stepped over by their size while it
/// can be believed.
std::optional<size_t> NvarNextVariable(size_t record, const NvarWalker& walker);

/// The first such record of that name and GUID, with the bytes of its stored name, NUL included.
std::optional<size_t> NvarFindVariable(std::u16string_view name, const EFI_GUID& guid,
                                       size_t* name_length, const NvarWalker& walker);

/// Copies the newest undamaged value of the variable. EFI_INVALID_PARAMETER without a name, GUID or
/// size, or without a buffer for a size above 0; EFI_NOT_FOUND; EFI_BUFFER_TOO_SMALL with the size
/// needed. `attributes` is not used.
EFI_STATUS NvarGetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes,
                           size_t* size, void* buffer, const NvarWalker& walker);

/// The same value in place.
std::optional<uefi::ByteView> NvarValue(std::u16string_view name, const EFI_GUID& guid,
                                        const NvarWalker& walker);

/// A walker that is set up once.
class NvarStore {
 public:
  explicit NvarStore(uefi::ByteView image) { NvarStoreInit(walker_, image); }

  /// The variable's newest value that is not damaged.
  std::optional<uefi::ByteView> NvarGetVariable(std::u16string_view name,
                                                const EFI_GUID& guid) const {
    return NvarValue(name, guid, walker_);
  }

  const NvarWalker& walker() const { return walker_; }

 private:
  NvarWalker walker_;
};

}  // namespace platform
