// A BIOS update from a file while one write or allocation after another fails.

#include "platform/boot_flow.h"
#include "sandbox/drive.h"
#include "sandbox/machine.h"
#include "sandbox/memory.h"
#include "sandbox/run.h"
#include "sandbox/variables.h"
#include "tests/support/fail_in_turn.h"
#include "tests/support/setup_fixture.h"
#include "tests/support/update_image.h"

namespace {

class FlashFailures : public test::SetupFixture {
 protected:
  test::FakeFlashDriver driver;
  sandbox::Drive& stick = sandbox::Drive::AddUsbStick();
};

TEST_F(FlashFailures, AnUpdateFromAFileFlashesOrSaysThatItFailed) {
  // Unpacking the driver takes buffers as large as the file says.
  stick.Put(u"\\NEW.CAP", driver.PackedUpdateFile());
  const test::FailureScenario update = {
      .prepare =
          [&] {
            test::PublishLzmaExtractor();
            platform::kEnterQivUpdate.WriteAs(uint8_t{1});
            StartPost();
            ASSERT_TRUE(sandbox::RunUntil(IsInSetup));
            Settle();
            Press(SCAN_ESC);
          },
      .act =
          [] {
            Press(u'\r');
            if (!Shows(u"Do you want to read this file?")) return Shows(u"Reading failed!");
            Press(u'\r');
            if (test::ShowsAnyOf({u"Reading failed!", u"not a UEFI BIOS", u"not a proper BIOS"}))
              return true;
            sandbox::QueueKey(u'\r');
            sandbox::RunUntil([] {
              return test::ShowsAnyOf({u"Update successfully!", u"BIOS update failed!"});
            });
            if (Shows(u"BIOS update failed!")) return true;
            // The new firmware starts a few seconds after the message.
            sandbox::RunToEnd();
            return false;
          },
      .completed = [&] { return driver.flash_calls == 1 && sandbox::RequestedReset().has_value(); },
  };
  EXPECT_GT(test::FailEachCallInTurn(sandbox::pool_fault, update).runs, 0u);
  // The update writes neither variables nor files, but one that comes to is failed in turn too.
  for (sandbox::Fault* fault : {&sandbox::variable_write_fault, &sandbox::file_write_fault})
    test::FailEachCallInTurn(*fault, update);
}

}  // namespace
