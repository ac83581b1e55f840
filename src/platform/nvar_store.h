#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "uefi/base.h"
#include "uefi/bytes.h"

namespace platform {

/// Finds values in an image of NVAR records (platform/nvar.h), which must outlive it. Damaged
/// records are passed over.
class NvarStore {
 public:
  explicit NvarStore(uefi::ByteView image);

  /// The variable's newest value that is not damaged.
  std::optional<uefi::ByteView> NvarGetVariable(std::u16string_view name,
                                                const EFI_GUID& guid) const;

 private:
  struct Record {
    size_t offset;
    size_t size;
    uint32_t next;
    uint8_t attributes;
    /// What lies between the header and the extended header.
    uefi::ByteView body;
  };

  struct NamedRecord {
    Record record;
    EFI_GUID guid;
    std::u16string name;
    uefi::ByteView value;
  };

  std::optional<Record> ValidRecordAt(size_t offset) const;
  std::optional<NamedRecord> ReadName(const Record& record) const;
  uefi::ByteView NewestValue(const NamedRecord& first) const;

  uefi::ByteView image_;
  std::vector<NamedRecord> variables_;
};

}  // namespace platform
