/*
 * Builds small NVAR images byte by byte and checks how the store and the walker read them. Record
 * and Checksummed make single records; the tests string them together and add the vendor GUID at
 * the very end, where records refer to it by index. The first test asks the store for one variable
 * in many images, including damaged ones. The others step through an image with the walker, which
 * NvarStoreInit must have set up before any other call.
 */
#include "platform/nvar_store.h"

#include <gtest/gtest.h>

#include <numeric>

#include "platform/nvar.h"

namespace platform {
namespace {

using namespace nvar;
using namespace std::string_literals;
using uefi::Bytes;

constexpr EFI_GUID kVendor = "11223344-5566-7788-99AA-BBCCDDEEFF00"_guid;

/// A record; when `chained`, the variable's next record follows it directly.
Bytes Record(uint8_t attributes, const std::string& body, bool chained = false) {
  // The size counts header and body together and is stored in 16 bits.
  const uint32_t size = kHeaderSize + body.size();
  Bytes record = uefi::ToBytes(uefi::BytesOf(kSignature));
  uefi::AppendValue(record, static_cast<uint16_t>(size));
  // Offset and attributes share one 32-bit word, with the attributes in the top byte. The offset
  // counts from the start of this record, so a record's own size leads to the one right behind it.
  uefi::AppendValue(record, (chained ? size : kNoNextRecord) | uint32_t{attributes} << 24);
  uefi::Append(record, uefi::ElementBytes(body));
  return record;
}

/// A newer value with an extended header whose checksum is off by `error`.
Bytes Checksummed(const std::string& value, uint8_t error) {
  // The value is followed by a four-byte extended header: a flag byte, the checksum, still 0, and
  // the header's own size, 4, in two bytes.
  Bytes record = Record(kValid | kDataOnly | kExtendedHeader, value + "\1\0\4\0"s);
  // The sum covers the two size bytes, the attributes at offset 9 and the rest of the record. The
  // signature and the offset to the next record stay out of it.
  const int sum = std::accumulate(record.begin() + 9, record.end(), record[4] + record[5]);
  // Third from the end is the checksum byte. With error 0 the bytes add up to 0 modulo 256, and
  // with error 1 they add up to 1.
  record[record.size() - 3] = static_cast<uint8_t>(error - sum);
  return record;
}

TEST(NvarStore, FindsTheNewestUndamagedValue) {
  constexpr uint8_t kNamed = kValid | kAsciiName;
  const std::string own_guid(reinterpret_cast<const char*>(&kVendor), sizeof kVendor);
  // The first byte is the GUID index and the name ends with a zero. The `s` suffix is needed, as a
  // plain literal would end at the first zero. Being chained, this record must be followed
  // directly by its newer value.
  const Bytes old_value = Record(kNamed, "\0Va\0old"s, true);
  const Bytes other = Record(kNamed, "\0Other\0x"s);
  const struct {
    const char* what;
    std::vector<Bytes> records;
    std::optional<std::string> value;
  } kCases[] = {
      {"listed GUID", {other, Record(kNamed, "\0Va\0one"s)}, "one"},
      {"own GUID, wide name", {Record(kValid | kOwnGuid, own_guid + "V\0a\0\0\0two"s)}, "two"},
      {"newer value", {old_value, Record(kValid | kDataOnly, "new")}, "new"},
      {"good checksum", {old_value, Checksummed("new", 0)}, "new"},
      {"bad checksum", {old_value, Checksummed("new", 1)}, "old"},
      {"behind a damaged record", {other, Checksummed("x", 1), Record(kNamed, "\0Va\0z"s)}, "z"},
      {"deleted", {other, Record(kAsciiName, "\0Va\0one"s)}, {}},
      {"longer name", {Record(kNamed, "\0Var\0one"s)}, {}},
      {"GUID index beyond the image", {Record(kNamed, "\x7FVa\0one"s)}, {}},
      {"name without end", {Record(kNamed, "\0Va"s)}, {}},
      {"extended header too large", {Record(kNamed | kExtendedHeader, "\0Va\0one\0\xFF\0"s)}, {}},
  };
  for (const auto& [what, records, expected] : kCases) {
    Bytes image;
    for (const Bytes& record : records) uefi::Append(image, record);
    // GUIDs are counted from the end of the image, so index 0 is the last 16 bytes. Index 0x7F
    // would need 128 * 16 = 2048 bytes, far more than these images have.
    uefi::AppendValue(image, kVendor);

    const auto value = NvarStore(image).NvarGetVariable(u"Va", kVendor);
    EXPECT_EQ(value ? std::optional(std::string(value->begin(), value->end())) : std::nullopt,
              expected)
        << what;
    // The name alone must not be enough for a match.
    EXPECT_FALSE(NvarStore(image).NvarGetVariable(u"Va", EFI_GUID{})) << what;
  }
}

TEST(NvarWalker, StepsFromVariableToVariableAndGivesAValueWithItsSize) {
  constexpr uint8_t kNamed = kValid | kAsciiName;
  // The first record is data without a variable it belongs to, and the third lacks the valid bit,
  // so only the second and fourth count as variables.
  const std::vector<Bytes> records = {
      Record(kValid | kDataOnly, "lost"), Record(kNamed, "\0Other\0x"s),
      Record(kAsciiName, "\0Va\0old"s), Record(kNamed, "\0Va\0value"s)};
  Bytes image;
  std::vector<size_t> offsets;
  for (const Bytes& record : records) {
    offsets.push_back(image.size());
    uefi::Append(image, record);
  }
  uefi::AppendValue(image, kVendor);

  NvarWalker walker;
  NvarStoreInit(walker, image);
  EXPECT_EQ(walker.first, offsets[1]);
  // A deleted record still counts as a record here. One byte further on there is none.
  EXPECT_TRUE(NvarIsValidRecord(offsets[2], walker));
  EXPECT_FALSE(NvarIsValidRecord(offsets[2] + 1, walker));
  EXPECT_EQ(NvarFirstVariable(walker), offsets[1]);
  EXPECT_EQ(NvarNextVariable(offsets[1], walker), offsets[3]) << "a deleted value is passed over";
  EXPECT_EQ(NvarNextVariable(offsets[3], walker), std::nullopt);
  size_t name_length = 0;
  EXPECT_EQ(NvarFindVariable(u"Va", kVendor, &name_length, walker), offsets[3]);
  // Two letters and the terminating zero.
  EXPECT_EQ(name_length, 3u);

  char value[8] = {};
  size_t size = 0;
  // A size of 0 with no buffer is the way to ask how much room is needed. The answer, 5, is then
  // used for the real read.
  EXPECT_EQ(NvarGetVariable(u"Va", &kVendor, nullptr, &size, nullptr, walker),
            EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(NvarGetVariable(u"Va", &kVendor, nullptr, &size, value, walker), EFI_SUCCESS);
  // The stored value has no terminator. The string ends after five characters because the buffer
  // was zeroed.
  EXPECT_EQ(std::string(value), "value");
  EXPECT_EQ(NvarGetVariable(u"Vb", &kVendor, nullptr, &size, value, walker), EFI_NOT_FOUND);
  EXPECT_EQ(NvarGetVariable(nullptr, &kVendor, nullptr, &size, value, walker),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(NvarGetVariable(u"Va", nullptr, nullptr, &size, value, walker), EFI_INVALID_PARAMETER);
  EXPECT_EQ(NvarGetVariable(u"Va", &kVendor, nullptr, nullptr, value, walker),
            EFI_INVALID_PARAMETER);
  // Unlike in the first query, size is no longer 0, so the missing buffer is now an error.
  EXPECT_EQ(NvarGetVariable(u"Va", &kVendor, nullptr, &size, nullptr, walker),
            EFI_INVALID_PARAMETER);
}

TEST(NvarWalker, AnImageThatStartsWithoutARecordIsEmpty) {
  // No signature can be found in a run of equal bytes 0x5A, so the walker takes the image to end
  // at 0 and every search comes back empty.
  const Bytes image(64, 0x5A);
  NvarWalker walker;
  NvarStoreInit(walker, image);
  EXPECT_EQ(walker.end, 0u);
  EXPECT_EQ(NvarFirstVariable(walker), std::nullopt);
  size_t size = 0;
  EXPECT_EQ(NvarGetVariable(u"Va", &kVendor, nullptr, &size, nullptr, walker), EFI_NOT_FOUND);
}

}  // namespace
}  // namespace platform
