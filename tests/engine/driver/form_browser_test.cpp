#include "engine/engine_state.h"
#include "engine/post_context.h"
#include "engine/setup_data.h"
#include "engine/setup_run.h"
#include "tests/support/form_run_fixture.h"
#include "uefi/browser_data.h"
#include "uefi/handle.h"
#include "uefi/protocol/form_browser2.h"
#include "uefi/scope.h"

namespace engine {
namespace {

using test::FormDriver;
using test::Settings;

class FormBrowserTest : public test::FormRunFixture {
 protected:
  enum : uint16_t { kInBuffer = 1, kInVariable, kNamed };

  void SetUp() override {
    FormRunFixture::SetUp();
    driver.settings.speed = 0x1234;
    driver.elements[u"Level"] = u"01";
    Open([&](auto& forms) {
      forms.Numeric(driver.buffer[&Settings::speed], 1).Id(kInBuffer).Interactive();
      forms.Numeric(driver.efi[&Settings::speed], 1).Id(kInVariable).Interactive();
      forms.Numeric(driver.named.Element<uint8_t>(driver.AddString(u"Level")), 1)
          .Id(kNamed)
          .Interactive();
    });
    browser = uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  }

  /// The status of `body`, run as the driver's callback for a question.
  EFI_STATUS InCallback(uint16_t question, const std::function<EFI_STATUS()>& body) {
    driver.on_callback = [&](auto&&...) { return body(); };
    return CallControlCallback(Control(question), CallbackAction::Retrieve);
  }

  EFI_STATUS Update(std::u16string text, const EFI_GUID* guid = nullptr,
                    const char16_t* name = nullptr) {
    size_t size = 0;
    return browser->BrowserCallback(browser, &size, text.data(), false, guid, name);
  }

  EFI_STATUS Send(std::vector<EFI_HII_HANDLE> handles) {
    return browser->SendForm(browser, handles.data(), handles.size(), nullptr, 0, nullptr, nullptr);
  }

  EFI_FORM_BROWSER2_PROTOCOL* browser = nullptr;
};

TEST_F(FormBrowserTest, ADriverReadsItsUnsavedValues) {
  WriteQuestionNumber(Control(kInBuffer), 0xBEEF);
  size_t size = 0;
  std::u16string text;
  const auto retrieve = [&] {
    text.resize(size / sizeof(char16_t));
    return browser->BrowserCallback(browser, &size, text.data(), true, nullptr, nullptr);
  };
  EXPECT_EQ(InCallback(kInBuffer, retrieve), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(InCallback(kInBuffer, retrieve), EFI_SUCCESS);
  EXPECT_TRUE(text.starts_with(u"OFFSET=0&WIDTH=48&VALUE="));
  EXPECT_TRUE(uefi::ToUpperAscii(text).ends_with(std::u16string(u"00BEEF") + u'\0'));

  // A value that changes between the question for the size and the reading is read as it is then.
  size = 0;
  EXPECT_EQ(InCallback(kInBuffer, retrieve), EFI_BUFFER_TOO_SMALL);
  WriteQuestionNumber(Control(kInBuffer), 0xCAFE);
  EXPECT_EQ(InCallback(kInBuffer, retrieve), EFI_SUCCESS);
  EXPECT_TRUE(uefi::ToUpperAscii(text).ends_with(std::u16string(u"00CAFE") + u'\0'));
}

TEST_F(FormBrowserTest, ADriverThatIsReadOrWrittenIsAnsweredFromThatStore) {
  const VariableIndex store = Control(kInBuffer).variable;
  WriteQuestionNumber(Control(kInBuffer), 0xBEEF);
  std::vector<std::u16string> seen;
  const auto ask = [&] {
    std::u16string text(256, u'\0');
    size_t size = text.size() * sizeof(char16_t);
    browser->BrowserCallback(browser, &size, text.data(), true, nullptr, nullptr);
    seen.push_back(uefi::ToUpperAscii(text.c_str()));
  };
  driver.on_answer = [&](std::u16string&) { ask(); };
  driver.on_route = ask;

  const struct {
    const char* call;
    std::function<void()> run;
  } calls[] = {
      {"ExtractConfig", [&] { VarGetValue(store); }},
      {"RouteConfig", [&] { VarSetValue(store, CachedVariable(store)); }},
  };
  for (const auto& call : calls) {
    SCOPED_TRACE(call.call);
    seen.clear();
    call.run();
    ASSERT_FALSE(seen.empty());
    for (const std::u16string& text : seen) {
      EXPECT_TRUE(text.starts_with(u"OFFSET=0&WIDTH=48&VALUE=")) << uefi::Narrow(text);
      EXPECT_TRUE(text.ends_with(u"00BEEF")) << uefi::Narrow(text);
    }
  }
}

TEST_F(FormBrowserTest, AnUpdateOfOneByteChangesThatByteAlone) {
  VariableCache expected = CurrentValues;
  expected[Control(kInBuffer).variable][1] = 0x56;
  EXPECT_EQ(InCallback(kInBuffer, [&] { return Update(u"OFFSET=1&WIDTH=1&VALUE=56"); }),
            EFI_SUCCESS);
  EXPECT_EQ(CurrentValues, expected);
}

TEST_F(FormBrowserTest, ADriverReplacesAStoreThatItNames) {
  const Settings preset{.speed = 1, .big = 2};
  InCallback(kInVariable, [&] {
    return uefi::SetBrowserData(uefi::BytesOf(preset), driver.guid(), FormDriver::kBufferName);
  });
  EXPECT_EQ(Cached().speed, 1);
  EXPECT_EQ(Cached().big, 2u);
}

TEST_F(FormBrowserTest, RefusedUpdatesChangeNothing) {
  const VariableCache before = CurrentValues;
  const std::u16string good = u"OFFSET=0&WIDTH=1&VALUE=77";
  const auto update = [&] { return Update(good); };
  EXPECT_EQ(update(), EFI_UNSUPPORTED);
  EXPECT_EQ(InCallback(kInVariable, update), EFI_INVALID_PARAMETER);
  EXPECT_EQ(InCallback(kNamed, update), EFI_UNSUPPORTED);
  EXPECT_EQ(InCallback(kInBuffer, [&] { return Update(good, &driver.guid(), u"Other"); }),
            EFI_NOT_FOUND);
  EXPECT_EQ(InCallback(kInBuffer, [&] { return Update(good + u"&OFFSET=48&WIDTH=1&VALUE=00"); }),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(CurrentValues, before);
}

TEST_F(FormBrowserTest, SendFormRefusesNestedCallsAndHandlesWithoutForms) {
  {
    const uefi::ScopedValue in_setup(post_context.InSetupFromPost, true);
    EXPECT_EQ(Send({driver.hii_handle()}), EFI_UNSUPPORTED);
  }
  EXPECT_THAT(messages, testing::ElementsAre("SendForm Unsupported: SendForm Not suppored "
                                             "Nestedly or from Valid Setup Context!"));
  EXPECT_EQ(Send({}), EFI_INVALID_PARAMETER);
  EXPECT_EQ(Send({OwnHiiHandle}), EFI_NOT_FOUND);
}

TEST_F(FormBrowserTest, SendFormReturnsTheStatusOfSetupAtTheApplicationLevel) {
  EndSetupRun();
  gBS->RaiseTPL(TPL_CALLBACK);
  EXPECT_EQ(Send({OwnHiiHandle, driver.hii_handle()}), EFI_NOT_FOUND) << "there is no display";
  EXPECT_EQ(gBS->RaiseTPL(TPL_HIGH_LEVEL), TPL_APPLICATION);
  gBS->RestoreTPL(TPL_APPLICATION);
  EXPECT_FALSE(ActiveSendForm);
}

TEST_F(FormBrowserTest, OfTwoStoresWithOneNameTheCallersOwnIsMeant) {
  EndSetupRun();
  FormDriver twin(2);
  twin.Publish([&](auto& forms) {
    const auto store = forms.template BufferStore<Settings>(9, driver.guid(), "TestBuffer");
    forms.Form(1, 1, [&] { forms.Numeric(store[&Settings::speed], 1).Id(1); });
  });
  Open();
  const ControlInfo& twins_speed = *FindQuestion(twin.hii_handle(), 1);

  InCallback(kInVariable, [&] {
    return Update(u"OFFSET=0&WIDTH=2&VALUE=0007", &driver.guid(), FormDriver::kBufferName);
  });
  EXPECT_EQ(ReadQuestionNumber(Control(kInBuffer)), 7u);
  EXPECT_EQ(ReadQuestionNumber(twins_speed), 0u);
}

}  // namespace
}  // namespace engine
