#include "uefi/variable.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "sandbox/memory.h"

namespace uefi {
namespace {

constexpr EFI_GUID kVendor = "5B7E2C91-0A4D-4E36-9F18-3C6D2B8A7E40"_guid;

/// A name longer than the list of names starts out with room for.
const std::u16string kLongName(150, u'N');

bool IsListed(const std::vector<VariableName>& names, std::u16string_view name) {
  return std::ranges::any_of(names, [&](const VariableName& listed) {
    return listed.name == name && listed.vendor == kVendor;
  });
}

TEST(Variable, AValueOrANameThatThePoolCannotHoldIsAnErrorAndNotAStop) {
  const Variable variable{kLongName.c_str(), kVendor};
  ASSERT_EQ(variable.Write(Bytes(3000, 0x5A)), EFI_SUCCESS);
  ASSERT_EQ(Variable({u"Short", kVendor}).WriteAs(uint8_t{1}), EFI_SUCCESS);

  sandbox::pool_fault.FailNth(1);
  EXPECT_EQ(variable.Read().status(), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(variable.Read().value_or({}), Bytes(3000, 0x5A));

  sandbox::pool_fault.FailFrom(1);
  EXPECT_EQ(ListVariables().status(), EFI_OUT_OF_RESOURCES);
  sandbox::pool_fault.Clear();
  const auto names = ListVariables();
  ASSERT_TRUE(names);
  EXPECT_TRUE(IsListed(*names, kLongName));
  EXPECT_TRUE(IsListed(*names, u"Short"));
}

}  // namespace
}  // namespace uefi
