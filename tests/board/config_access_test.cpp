#include "board/forms/driver/config_access.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/forms/variables.h"
#include "platform/board_forms.h"
#include "tests/support/engine_fixture.h"
#include "uefi/config_string.h"
#include "uefi/device_path.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_config_routing.h"

namespace board {
namespace {

/// The board's answers are built by the driver itself, and must read as the routing's conversion
/// of the same request and store would.
class BoardConfigAccess : public testing::Test {
 protected:
  void SetUp() override {
    test::StartEngine();
    routing_ = uefi::Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
    ASSERT_NE(routing_, nullptr);
    const auto path = uefi::DevicePath().Append(uefi::NodeKind::HardwareVendor,
                                                uefi::BytesOf(platform::kBoardFormSetGuid));
    header_ = uefi::ConfigHeader(kStore.variable.vendor, kStore.variable.name, path.bytes());
    const auto value = kStore.variable.Read();
    ASSERT_TRUE(value);
    value_ = *value;
    ASSERT_EQ(value_.size(), kStore.size);
  }

  uefi::Result<std::u16string> Extract(const std::u16string& request) {
    const char16_t* progress = nullptr;
    uefi::PoolPtr<char16_t> answer;
    const EFI_STATUS status =
        routing_->ExtractConfig(routing_, request.c_str(), &progress, answer.out());
    if (EFI_ERROR(status)) return uefi::Error{status};
    EXPECT_EQ(progress, request.c_str() + request.size());
    return std::u16string(answer.get());
  }

  uefi::Result<std::u16string> Converted(const std::u16string& request) {
    const char16_t* progress = nullptr;
    uefi::PoolPtr<char16_t> answer;
    const EFI_STATUS status = routing_->BlockToConfig(routing_, request.c_str(), value_.data(),
                                                      value_.size(), answer.out(), &progress);
    if (EFI_ERROR(status)) return uefi::Error{status};
    return std::u16string(answer.get());
  }

  static constexpr const BuiltInVariable& kStore =
      *std::ranges::find(kBuiltInVariables, var::kTuningSettings, &BuiltInVariable::index);
  EFI_HII_CONFIG_ROUTING_PROTOCOL* routing_ = nullptr;
  std::u16string header_;
  uefi::Bytes value_;
};

TEST_F(BoardConfigAccess, AnswersEveryFormOfRequestAsTheRoutingsConversion) {
  ASSERT_GE(kStore.size, 8u);
  std::u16string whole = header_;
  uefi::AppendOffsetWidth(whole, 0, kStore.size);
  const std::u16string blocks[] = {
      whole.substr(header_.size()),
      u"&OFFSET=2&WIDTH=3&OFFSET=0&WIDTH=1",
      u"&OFFSET=0004&WIDTH=0002",
      uefi::Format(u"&OFFSET=%X&WIDTH=1", kStore.size - 1),
  };
  for (const std::u16string& block : blocks) {
    SCOPED_TRACE(testing::PrintToString(block));
    const auto answer = Extract(header_ + block);
    ASSERT_TRUE(answer) << answer.status();
    EXPECT_EQ(*answer, *Converted(header_ + block));
  }
  const auto bare = Extract(header_);
  ASSERT_TRUE(bare);
  EXPECT_EQ(*bare, *Converted(whole));
}

TEST_F(BoardConfigAccess, RefusesWhatTheConversionRefuses) {
  const std::u16string blocks[] = {
      uefi::Format(u"&OFFSET=%x&WIDTH=2", kStore.size - 1),
      u"&OFFSET=0",
      u"&OFFSET=0&WIDTH=1&VALUE=00",
  };
  for (const std::u16string& block : blocks) {
    SCOPED_TRACE(testing::PrintToString(block));
    const auto converted = Converted(header_ + block);
    ASSERT_FALSE(converted);
    EXPECT_EQ(Extract(header_ + block).status(), converted.status());
  }
}

}  // namespace
}  // namespace board
