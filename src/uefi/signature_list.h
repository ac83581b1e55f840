#pragma once

// The format of the secure-boot key databases: a sequence of `EFI_SIGNATURE_LIST`.

#include <cstddef>
#include <vector>

#include "uefi/base.h"
#include "uefi/bytes.h"
#include "uefi/result.h"

inline constexpr EFI_GUID EFI_CERT_X509_GUID = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
inline constexpr EFI_GUID EFI_CERT_RSA2048_GUID = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;

namespace uefi {

/// A view of one list.
struct SignatureList {
  EFI_GUID type;
  size_t offset;  ///< In the database.
  size_t count;
  /// Without its owner's GUID.
  ByteView first_signature;
};

/// The lists of a database, or `EFI_SECURITY_VIOLATION` when it has none or a malformed one. Bytes
/// at the end that are too few for the list that they begin are ignored.
Result<std::vector<SignatureList>> ValidateSignatureList(ByteView database);

/// A list of one signature.
Bytes MakeSignatureList(const EFI_GUID& type, const EFI_GUID& owner, ByteView signature);

}  // namespace uefi
