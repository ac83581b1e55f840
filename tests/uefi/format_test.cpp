#include "uefi/format.h"

#include <gtest/gtest.h>

#include "uefi/hob.h"

namespace uefi {
namespace {

TEST(Format, EachDirectiveConvertsItsArgument) {
  constexpr EFI_GUID kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;
  EXPECT_EQ(Format("%s|%a|%S|%c|%%", u"wide", "narrow", std::string("owned"), u'x'),
            "wide|narrow|owned|x|%");
  EXPECT_EQ(Format("%d %i %ld %d", -12, 0, INT64_MIN, UINT64_MAX),
            "-12 0 -9223372036854775808 18446744073709551615");
  EXPECT_EQ(Format("%x %X %lx %x", 0xAB, 0xAB, uint64_t{1} << 40, -1),
            "ab AB 10000000000 ffffffff");
  EXPECT_EQ(Format("[%4d|%04d|%*s|%04X|%2d]", 7, -7, 3, u"a", 0xB, 123),
            "[   7|-007|  a|000B|123]");
  EXPECT_EQ(Format("%g %G", kGuid, kGuid),
            "0adfb62d-ff74-484c-8944-f85c4bea87a8 0ADFB62D-FF74-484C-8944-F85C4BEA87A8");
  EXPECT_EQ(
      Format("%r %r %r %r", EFI_SUCCESS, EFI_SECURITY_VIOLATION, kErrorBit | 30, kErrorBit | 31),
      "EFI_SUCCESS EFI_SECURITY_VIOLATION EFI_UNDEFINED_30 Status Code(800000000000001F)");
}

TEST(Format, AFormatThatDoesNotFitItsArgumentsDoesNoHarm) {
  EXPECT_EQ(Format(u"%s %d %d %q %", 5, u"text"), u"? ? ? %q ");
  EXPECT_EQ(Format(u"%99999999999999999999d", 1).size(), 1024u);
}

TEST(HobList, CapsulesAreFoundUpToTheEnd) {
  const struct {
    EFI_HOB_HANDOFF_INFO_TABLE first{{EFI_HOB_TYPE_HANDOFF, sizeof(first), 0}, 0, 0};
    EFI_HOB_UEFI_CAPSULE capsule{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(capsule), 0}, 0x1000, 16};
    EFI_HOB_GENERIC_HEADER end{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(end), 0};
  } list;
  EXPECT_EQ(NextCapsuleHob(&list.first.Header), &list.capsule);
  EXPECT_EQ(NextCapsuleHob(&list.capsule.Header), nullptr);
}

}  // namespace
}  // namespace uefi
