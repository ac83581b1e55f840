/*
 * Works the date and time dialog and the clock rows of the main page against the clock of the
 * runtime services. `SetUp` sets that clock to 31 January 2024, 8:00, before it opens the dialog,
 * so the fields start from known values. The tests then edit by keyboard and compare `Clock()`.
 */
#include <gmock/gmock.h>

#include "gui/pages/dialogs/date_time_page.h"
#include "tests/support/setup_fixture.h"
#include "uefi/format.h"
#include "uefi/system_table.h"

namespace {

class DateTimePage : public test::SetupFixture {
 protected:
  void SetUp() override {
    EnterSetup();
    EFI_TIME time{};
    time.Year = 2024, time.Month = 1, time.Day = 31, time.Hour = 8;
    gRT->SetTime(&time);
    gui::OpenDateTimePage();
    Settle();
  }

  static std::u16string Clock() {
    EFI_TIME now{};
    gRT->GetTime(&now, nullptr);
    return uefi::Format(u"%d-%d-%d %d:%d", now.Year, now.Month, now.Day, now.Hour, now.Minute);
  }

  // The seconds are found by position, as the third text from the end of the page.
  static std::u16string Seconds() { return Texts().end()[-3]; }
};

TEST_F(DateTimePage, MonthAndYearClampTheDayAndSaveSetsTheClock) {
  // February 2024 has 29 days, so 31 becomes 29. The year 1990 is then raised to 1998, where the
  // day drops to 28.
  Type(u"2\t");
  EXPECT_EQ(Focused(), u"29");
  Type(u"\t1990\t23\t45");
  SaveScreenshot("date_time");
  ClickOn(u"Save");
  EXPECT_EQ(Clock(), u"1998-2-28 23:45");
}

TEST_F(DateTimePage, TheFieldsRunUntilTheFirstEditAndCancelChangesNothing) {
  RunFor(3500);
  const std::u16string seconds = Seconds();
  EXPECT_NE(seconds, u"0");
  Type(u"+");
  RunFor(3000);
  EXPECT_EQ(Seconds(), seconds);
  EXPECT_EQ(Focused(), u"2");
  ClickOn(u"Cancel");
  EXPECT_EQ(Clock(), u"2024-1-31 8:0");
}

TEST_F(DateTimePage, TheRowsOfTheMainPageSetTheClockInPlace) {
  ClickOn(u"Cancel");
  // The rows read the clock once a second.
  RunFor(1100);
  GoTo(u"System Date");
  Type(u"\r");
  // Up wraps the day from 31 to 1 and leaves the month alone.
  Press(SCAN_UP);
  EXPECT_TRUE(Shows(u"Set the date of the real-time clock."));
  SaveScreenshot("date_picker");
  Type(u"\r");
  EXPECT_EQ(Row(u"System Date"), u"System Date|01/01/2024");
  GoTo(u"System Time");
  Type(u"\r");
  Press(SCAN_DOWN);
  Press(SCAN_ESC);
  EXPECT_EQ(Clock(), u"2024-1-1 8:0");
  Type(u"\r");
  Press(SCAN_DOWN);
  Type(u"\r");
  EXPECT_EQ(Clock(), u"2024-1-1 7:0");
}

}  // namespace
