// Another driver of the firmware: it calls each service of the POST manager when the POST wait
// begins, and logs what it gets.

#include <vector>

#include "board/log.h"
#include "platform/post_manager.h"
#include "platform/post_signals.h"
#include "strings/driver.h"
#include "tests/machine/images/main.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/protocol/hii_string.h"
#include "uefi/protocol/simple_text_input.h"

namespace test {
namespace {

using board::Log;
using platform::MessageBoxType;
using platform::ProgressAction;

// UseEveryService sets this before it calls any of the functions below, which use it without a
// check.
platform::PostManagerProtocol* post;
// The package list that holds both the built-in strings and those AddString makes at run time.
// RegisterStrings has to run before any menu or edit field is shown.
EFI_HII_HANDLE strings;

void RegisterStrings() {
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  const uefi::Bytes list =
      uefi::MakePackageList("6F0C2B7A-91D4-4E58-A3B6-2C8E5D17F904"_guid, {str::Packages()});
  // The list is published without a driver handle, as it only supplies strings and has no form
  // that would need a callback.
  database->NewPackageList(database, uefi::AsPackageList(list), nullptr, &strings);
}

// Adds the text to the registered list as a US English string and returns its new id. The id stays
// 0 if the string could not be added.
uint16_t AddString(const std::u16string& text) {
  auto* protocol = uefi::Locate<EFI_HII_STRING_PROTOCOL>();
  uint16_t id = 0;
  protocol->NewString(protocol, strings, &id, "en-US", nullptr, text.c_str(), nullptr);
  return id;
}

/// Lets the test look at the screen.
void Pause(const char* name) {
  Log("services: %a", name);
  // Waiting on the key event does not take the key out of the input queue.
  static_cast<void>(uefi::WaitForAny({gST->ConIn->WaitForKey}));
  // Drops the key that ended the wait, which the next box or menu would otherwise receive as its
  // first input.
  gST->ConIn->Reset(gST->ConIn, false);
}

void UseLogoScreen() {
  post->PostDrawGraphicText(u"Checking memory", 0, 190, platform::Placement::LowerCenter,
                            {0xFE, 0xEC, 0x1C, 0}, {});
  post->PostInitProgressBar(312, 590, 400, 12, 4);
  post->PostAdvanceProgressBar();
  Pause("logo");
}

void UseMessageArea() {
  Log("services: left quiet boot: %r", post->LeaveQuietBoot());
  post->PostShowMessage(u"A message with \x1B[1;32;40mcolour\x1B[m in it");
  post->PostSetAttribute(0x0E);
  post->PostSetCursor(60, 20);
  post->PostShowMessageWithAttribute(u"At the cursor", post->kAtCursor);
  // Position and attribute are read back after the calls above have set them and printed at the
  // cursor, so the log shows what the printing did to both.
  size_t column = 0, row = 0;
  uint8_t attribute = 0;
  post->PostGetCursor(&column, &row);
  post->PostGetAttribute(&attribute);
  Log("services: cursor %d,%d attribute %x state %d", column, row, attribute, post->PostGetState());
  Pause("messages");
}

void UseMessageBoxes() {
  uint8_t answer = 0;
  EFI_STATUS status = post->PostMessageBox(u"Fan Warning", u"The CPU fan does not turn.\r\nGo on?",
                                           MessageBoxType::YesNo, &answer);
  Log("services: message box: %r, %d", status, answer);

  // The ids come from the driver's own string package. The count of 3 in the call must match this
  // array.
  const uint16_t choices[] = {str::Yes, str::No, str::Cancel};
  const platform::PostHotKey hot_key = {SCAN_F1, 0, 0};
  platform::PostHotKey key{};
  status =
      post->PostMessageBoxWithKeys(u"Overheated", u"Lower the clock? F1 tells more.", nullptr,
                                   static_cast<uint32_t>(platform::MessageBoxStyle::Alarm),
                                   MessageBoxType::Choices, choices, 3, &hot_key, 1, &answer, &key);
  Log("services: box with keys: %r, %d", status, key.ScanCode);
}

void UseMenu() {
  // More entries than a short menu needs. Every one gets a string first, then two are altered:
  // index 2, which reads "Memory profile 3", is disabled, and index 5 loses its text to a
  // separator.
  std::vector<platform::PostMenuItem> items(30);
  for (size_t index = 0; index < items.size(); ++index) {
    items[index].string_id = AddString(uefi::Format(u"Memory profile %d", index + 1));
  }
  items[2].kind = platform::MenuItemKind::Disabled;
  items[5].string_id = platform::PostMenuItem::kSeparatorId;
  uint16_t selection = 0;
  const EFI_STATUS status =
      post->PostShowMenu(strings, AddString(u"Choose a profile"),
                         AddString(u"Enter selects\r\nEsc leaves"), items.data(), 30, &selection);
  Log("services: menu: %r, %d", status, selection);
}

void UseEditFields() {
  // Each buffer has one character more than the length its field allows, for the terminator: 12 +
  // 1 and 6 + 1. The fields point at these arrays, so what is entered can be logged afterwards.
  char16_t name[13] = u"admin", pin[7] = u"";
  platform::PostEditField fields[] = {
      {AddString(u"User name"), 12, platform::EditFilter::None, false, name},
      {AddString(u"PIN"), 6, platform::EditFilter::Digits, true, pin}};
  const EFI_STATUS status =
      post->PostEditFields(strings, AddString(u"Sign In"), fields, 2, nullptr);
  // The unary plus turns each array into a pointer, the form in which %s takes a string.
  Log("services: fields: %r, %s, %s", status, +name, +pin);
}

void UseModelessBoxes() {
  // The same variable goes to Open, Update and Close, and so ties the three calls to one box.
  void* box = nullptr;
  platform::PostHotKey key{};
  post->PostProgressBox(ProgressAction::Open, u"Training", u"Training the memory, please wait",
                        u"Esc stops", 0, &box, &key);
  // The key starts out zeroed, and the loop ends only once an update has put Esc into it.
  while (key.ScanCode != SCAN_ESC) {
    post->PostProgressBox(ProgressAction::Update, nullptr, nullptr, nullptr, 60, &box, &key);
  }
  post->PostProgressBox(ProgressAction::Close, nullptr, nullptr, nullptr, 0, &box, &key);

  EFI_EVENT timer = nullptr;
  post->PostInfoBox(u"Done",
                    u"The memory has been trained and is ready for use.\r\n\r\nIt is stable.", 1,
                    &timer);
  Pause("info box");
}

void UseEveryService(EFI_EVENT, void*) {
  // Waiting for an event is allowed only at application level, while an event's notification runs
  // above it. The object has to live until the end of the function, because Pause waits in
  // between.
  const uefi::ApplicationTpl level;
  // The services run inside the notification, so the firmware's POST wait stands still until the
  // last of them has returned.
  post = uefi::Locate<platform::PostManagerProtocol>();
  RegisterStrings();
  UseLogoScreen();
  UseMenu();  // Once the text screen has been drawn, the menu counts as not ready.
  UseMessageArea();
  UseMessageBoxes();
  UseEditFields();
  UseModelessBoxes();
  // The POST manager is already in its wait at this point, so the call asks for a second POST
  // within the first. Its answer is logged.
  Log("services: nested POST: %r", post->RunPostAndBoot());
}

}  // namespace

EFI_STATUS Main(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  auto event = uefi::Event::OnProtocol(platform::PostWaitStartSignal, UseEveryService);
  // Gives up ownership, so that the event outlives this function and can still call
  // UseEveryService when the wait starts.
  if (event) event->release();
  return event.status();
}

}  // namespace test
