#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/driver/callbacks.h"
#include "engine/ifr/accessors.h"
#include "engine/question_value.h"
#include "platform/post_manager.h"
#include "tests/support/form_driver.h"
#include "uefi/format.h"
#include "uefi/text.h"

namespace test {

/// A setup run without a screen, over the board's forms and those of a test driver. Message boxes
/// are written down and answered at once.
class FormRunFixture : public testing::Test {
 protected:
  void SetUp() override;

  /// Begins the run with whatever has been published, and clears the driver's logs.
  void Open();
  /// The same after publishing one form with the rows of `body`.
  void Open(const FormDriver::Body& body);

  /// A question of the test driver.
  engine::ControlInfo& Control(size_t question_id);
  /// The unsaved contents of the test driver's buffer store.
  Settings Cached();

  /// Changes a question as a page does, callback included.
  EFI_STATUS Edit(uint16_t question_id, uefi::ByteView value);
  EFI_STATUS Edit(uint16_t question_id, uint64_t number);

  FormDriver driver;
  /// "Title: text" for each message box so far.
  static inline std::vector<std::string> messages;
  static inline uint8_t answer = platform::kAnswerOk;
};

}  // namespace test
