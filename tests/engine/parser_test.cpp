/*
 * Publishes form sets through test drivers, starts a setup run and checks the pages, controls,
 * variables and links that parsing leaves behind. Form content and stored settings have to be in
 * place before the run begins, because the controls are built from them then. Rows are looked up
 * by prompt number, so the rows of a form set carry distinct prompts. Where two form sets must
 * meet, a second driver, made with the number 2, supplies the other one. The tests of links and
 * damaged packages also fix what happens when a target or a form set cannot be used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/hii_protocols.h"
#include "engine/ifr/accessors.h"
#include "engine/parser/form_sets.h"
#include "engine/question_value.h"
#include "platform/engine_variables.h"
#include "platform/post_manager.h"
#include "post/post_manager.h"
#include "strings/driver.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/device_path_to_text.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using test::FormDriver;
using test::Settings;
using testing::ElementsAre;
using uefi::forms::FormSetBuilder;
using uefi::forms::RawOpcode;
using uefi::forms::This;
using Type = EngineControlType;

// Fixture with one form driver and a started engine. The driver is a member, so it is constructed
// before the constructor's body starts the engine.
class Parser : public testing::Test {
 protected:
  Parser() { test::StartEngine(); }

  // Puts the rows into the driver's first form and begins a run, which parses them. Row, Page and
  // Types look at the result and are of use only afterwards.
  void ParseRows(const FormDriver::Body& rows) {
    driver.PublishForm(rows);
    test::BeginSetupRun();
  }
  ControlInfo& Row(uint16_t prompt) { return test::ControlWithPrompt(prompt, driver.hii_handle()); }
  // The lookup is dereferenced unchecked, so the form must have been parsed. Tests that expect no
  // page call FindPageByFormSet themselves.
  PageInfo& Page(uint16_t form = FormDriver::kFirstForm) {
    return *FindPageByFormSet(driver.guid(), form);
  }
  std::vector<Type> Types() {
    std::vector<Type> types;
    for (const ControlInfo* control : Page().controls) types.push_back(control->type);
    return types;
  }

  FormDriver driver;
  // These addresses of single settings in the buffer store are static constants, so the lambdas
  // that build forms can use them without a capture.
  static constexpr auto kSpeed = FormDriver::buffer.At<uint16_t>(offsetof(Settings, speed));
  static constexpr auto kEnabled = FormDriver::buffer.At<uint8_t>(offsetof(Settings, enabled));
  static constexpr auto kMode = FormDriver::buffer.At<uint8_t>(offsetof(Settings, mode));
};

TEST_F(Parser, GivesEveryKindOfRowItsTypeWidthAndFlags) {
  ParseRows([&](FormSetBuilder& forms) {
    forms.Subtitle(10, [&] { forms.Text(11, 12); });
    forms.Numeric(kSpeed, 13, 14).Id(77).Range(5, 500, 5).ResetRequired().RefreshEvery(60);
    forms.CheckBox(kEnabled, 15)
        .Interactive()
        .Raw(RawOpcode(ifr::Op::Guid).Guid("7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid));
    forms.Password(driver.buffer[&Settings::name], 16).Range(0, 10);
    forms.OrderedList(driver.buffer[&Settings::order], 17).Option(1, 1).ReadOnly();
    forms.SystemTime(18);
    // Locked becomes a control of its own, of type None. The action after it is expected to be
    // read-only although it has no such flag itself, while the password before it is not.
    forms.Locked();
    forms.Action(19);
  });

  EXPECT_THAT(Types(),
              ElementsAre(Type::Subtitle, Type::Text, Type::Numeric, Type::ExtendedCheckbox,
                          Type::Password, Type::OrderedList, Type::Time, Type::None, Type::Action));
  const ControlInfo& speed = Row(13);
  EXPECT_EQ(FindQuestion(driver.hii_handle(), 77), &speed);
  EXPECT_EQ(std::tuple(speed.control_key, speed.second_key, speed.help), std::tuple(77, 13, 14));
  EXPECT_EQ(std::tuple(IfrGetMinimum(speed.opcode), IfrGetMaximum(speed.opcode)),
            std::tuple(5u, 500u));
  EXPECT_TRUE(speed.reset_required);
  // The interval of 60 given to the opcode is not kept as it is: the control is expected to hold
  // 255.
  EXPECT_EQ(speed.refresh_interval, 255);
  EXPECT_TRUE(Row(15).interactive);
  // The password allows 10 characters of two bytes, which makes 20. The ordered list is 16 wide
  // although it has a single option, and the time takes one byte each for hour, minute and second.
  EXPECT_EQ(std::tuple(Row(16).width, Row(17).width, Row(18).width), std::tuple(20, 16, 3));
  EXPECT_EQ(Row(18).refresh_interval, 5);
  EXPECT_EQ(std::vector<bool>({Row(16).read_only, Row(17).read_only, Row(19).read_only}),
            std::vector({false, true, true}));
}

TEST_F(Parser, ReadsDefaultsAtTheWidthOfTheirQuestion) {
  const uint16_t text = driver.AddString(u"Hi");
  ParseRows([&](FormSetBuilder& forms) {
    forms.Numeric(kSpeed, 10).Default(0x1234).ManufacturingDefault(7);
    // No default is given here, and a checkbox then gets a single zero byte, whereas the password
    // at the end is left with no default at all.
    forms.CheckBox(kEnabled, 11);
    forms.Numeric(kMode, 12).DefaultFor(1, 9);
    forms.Numeric(kSpeed, 13).ComputedDefault(7);
    // The sum depends on a stored question, so it cannot become bytes while parsing. The control
    // is only marked as having an expression, and its default width stays 0. The constant 7 of the
    // row before is worked out at once.
    forms.Numeric(kSpeed, 14).ComputedDefault(uefi::forms::Expression(1) + kMode);
    forms.Numeric(kMode, 15).Raw(
        RawOpcode(ifr::Op::Default).U16(0).Type(ifr::ValueType::Uint32).U32(0x11223344));
    forms.String(driver.buffer[&Settings::name], 16).Range(0, 3).Default(text);
    forms.Password(driver.buffer[&Settings::name], 17);
  });

  // The bytes are little-endian at the question's width of two, so 0x1234 is kept as 0x34, 0x12.
  EXPECT_THAT(Row(10).standard_default, ElementsAre(0x34, 0x12));
  EXPECT_THAT(Row(10).manufacturing_default, ElementsAre(7, 0));
  EXPECT_THAT(Row(11).standard_default, ElementsAre(0));
  EXPECT_EQ(Row(12).DefaultWidth(), 0);
  // A default given through DefaultFor goes to store_defaults and leaves the standard default
  // empty.
  ASSERT_EQ(Row(12).store_defaults.size(), 1u);
  EXPECT_THAT(Row(12).store_defaults[0].value, ElementsAre(9));
  EXPECT_THAT(Row(13).standard_default, ElementsAre(7, 0));
  EXPECT_TRUE(Row(14).default_is_expression);
  EXPECT_EQ(Row(14).DefaultWidth(), 0);
  // The default is 32 bits wide and the question one byte, so only the lowest byte of 0x11223344
  // is kept.
  EXPECT_THAT(Row(15).standard_default, ElementsAre(0x44));
  // The limit of 3 characters makes the default 6 bytes, and the two letters of the text are
  // filled up with zeros.
  EXPECT_THAT(Row(16).standard_default, ElementsAre('H', 0, 'i', 0, 0, 0));
  EXPECT_EQ(Row(17).DefaultWidth(), 0);
}

TEST_F(Parser, PointsRowsAtTheirOutermostConditionAndMakesControlsOfChecks) {
  ParseRows([&](FormSetBuilder& forms) {
    forms.GrayOutIf(kMode == 1, [&] {
      forms.SuppressIf(kMode == 11, [&] { forms.Action(10); });
      forms.Action(11);
    });
    forms.Numeric(kMode, 12).InconsistentIf(This() == 3, 1).NoSubmitIf(This() == 4, 1);
  });

  EXPECT_THAT(Types(), ElementsAre(Type::Action, Type::Action, Type::Numeric, Type::InconsistentIf,
                                   Type::NoSubmitIf));
  // The action lies in a SuppressIf within a GrayOutIf, and its condition points at the outer one.
  // That opcode's scope holds the inner condition, which would be missed the other way round.
  EXPECT_EQ(Row(10).condition.op(), ifr::Op::GrayOutIf);
  EXPECT_EQ(Row(11).condition, Row(10).condition);
  // The checks lie inside the question's scope and become controls after it, but they are no
  // condition of the question itself. As a control, NoSubmitIf has its own opcode as condition.
  EXPECT_FALSE(Row(12).condition);
  EXPECT_EQ(Page().controls.back()->condition.op(), ifr::Op::NoSubmitIf);
  // The row under the nested SuppressIf gets an interval of 1, the one under GrayOutIf alone gets
  // 0.
  EXPECT_EQ(std::tuple(Row(10).refresh_interval, Row(11).refresh_interval), std::tuple(1, 0));
}

TEST_F(Parser, ListsTheOptionsThatAreNotSuppressed) {
  // With mode at 1 the option suppressed by mode == 1 disappears, and the one suppressed by mode
  // == 0 stays.
  driver.settings.mode = 1;
  ParseRows([&](FormSetBuilder& forms) {
    forms.CheckBox(kMode, 10);
    forms.OneOf(kSpeed, 11)
        .Option(1, 0x100)
        .OptionUnless(kMode == 1, 2, 2)
        .OptionUnless(kMode == 0, 3, 3);
  });
  const auto listed = [&](uint16_t prompt) {
    std::vector<std::pair<uint16_t, uint64_t>> pairs;
    for (auto [text, value] : GetControlOptions(Row(prompt)).options)
      pairs.push_back({text, value});
    return pairs;
  };
  using testing::Pair;
  // The form gives no options for a checkbox, so the list is made of the engine's own two strings
  // with the values 0 and 1.
  EXPECT_THAT(listed(10), ElementsAre(Pair(str::Disabled, 0), Pair(str::Enabled, 1)));
  // The value 0x100 does not fit into a byte, so this also shows that options are read wider than
  // that.
  EXPECT_THAT(listed(11), ElementsAre(Pair(1, 0x100), Pair(3, 3)));
}

TEST_F(Parser, KeepsAQuestionWithoutStorageAwayFromEveryVariable) {
  ParseRows([&](FormSetBuilder& forms) {
    forms.Numeric(uefi::forms::Unstored<uint16_t>(), 10).Default(500);
  });
  // The snapshot is taken before the write. The value 600 has to be kept somewhere outside this
  // cache, or the comparison below fails.
  const VariableCache before = CurrentValues;

  EXPECT_EQ(ReadQuestionNumber(Row(10)), 500u);
  EXPECT_EQ(WriteQuestionNumber(Row(10), 600), EFI_SUCCESS);
  EXPECT_EQ(ReadQuestionNumber(Row(10)), 600u);
  EXPECT_EQ(CurrentValues, before);
  // An equal size shows that the default of 500 was not laid into this variable.
  EXPECT_EQ(StandardDefaults[var::kSetup].size(), before[var::kSetup].size());
}

TEST_F(Parser, MakesAVariableOfEachElementOfANameValueStoreAndOfNothingElse) {
  const uint16_t first = driver.AddString(u"First"), second = driver.AddString(u"Second");
  // The values are hexadecimal text: 01 reads as 1 at one byte, and 0203 as 0x203 at two.
  driver.elements = {{u"First", u"01"}, {u"Second", u"0203"}};
  driver.settings.mode = 9;
  // Another form set, with the same store identifiers.
  FormDriver other(2);
  other.PublishForm([&](FormSetBuilder& forms) { forms.Numeric({3, 1}, 10); });
  ParseRows([&](FormSetBuilder& forms) {
    // Both stores now share a GUID, so the GUID alone cannot tell their variables apart.
    forms.NameValueStore(9, driver.guid());  // the buffer store's GUID
    forms.Numeric(driver.named.Element<uint8_t>(first), 10);
    forms.Numeric(driver.named.Element<uint16_t>(second), 11);
    forms.Numeric(kMode, 12);
  });

  EXPECT_EQ(Variables()[Row(11).variable].name, u"Second");
  EXPECT_EQ(Variables()[Row(12).variable].name, FormDriver::kBufferName);
  // A name/value element is a variable of its own and starts at offset 0. The mode keeps its place
  // in the buffer store, after two bytes of speed and one of enabled.
  EXPECT_EQ(std::tuple(IfrGetVarOffset(Row(11)), IfrGetVarOffset(Row(12))), std::tuple(0, 3));
  EXPECT_EQ(ReadQuestionNumber(Row(10)), 1u);
  EXPECT_EQ(ReadQuestionNumber(Row(11)), 0x203u);
  EXPECT_EQ(ReadQuestionNumber(Row(12)), 9u);
  EXPECT_GE(Row(12).variable, 55u);
}

TEST_F(Parser, SharesTheEnginesVariablesAndWarnsOfTheThreeHundredth) {
  // The vector is static because the replacement below has to be a lambda without captures to
  // convert to a function pointer.
  static std::vector<std::u16string> warnings;
  post::PostManager.PostInfoBox = [](const char16_t*, const char16_t* text, size_t, EFI_EVENT*) {
    warnings.push_back(text);
    return EFI_SUCCESS;
  };
  driver.Publish([&](FormSetBuilder& forms) {
    // This store names a variable that the engine already has, so the row must get the engine's
    // index, and the table must not grow for it.
    forms.DeclareBufferStore(9, EFI_GLOBAL_VARIABLE, "Timeout", 2);
    // The form set has four variables before these.
    for (size_t count = Variables().size() + 4; count < 300; ++count) {
      // The running number serves as identifier and as the end of the name, so these stores are
      // all distinct. Counting from the present size plus four up to 299 fills the table to
      // exactly 300.
      forms.DeclareEfiStore(count, driver.guid(), std::string(50, 'V') + std::to_string(count), 1);
    }
    forms.Form(1, 1, [&] { forms.Numeric({9, 0, 2, 2}, 10); });
  });
  test::BeginSetupRun();

  EXPECT_EQ(Row(10).variable, var::kPostTimeout);
  EXPECT_EQ(Variables().size(), 300u);
  EXPECT_THAT(warnings, ElementsAre(u"Reached Kwo Maximum supported variables"));
}

TEST_F(Parser, HangsFormsUnderTheFormsThatLinkToThem) {
  FormDriver other(2);
  other.Publish([&](FormSetBuilder& forms) {
    forms.Form(1, 1, [] {});
    forms.Form(3, 1, [&] { forms.Link(1, 10).InFormSet(driver.guid()); });
  });
  driver.Publish([&](FormSetBuilder& forms) {
    // Form 99 does not exist, so the second link must end up with destination 0.
    forms.Form(1, 1, [&] { forms.Link(2, 10), forms.Link(99, 11); });
    forms.Form(2, 1, [&] {
      forms.Link(3, 12).InFormSet(other.guid());
      // The shortest link names no form; what follows it reads as 0x0229.
      forms.Raw(RawOpcode(ifr::Op::Ref).U16(13).U16(0).U16(1).U16(0).U16(0xFFFF).U8(0));
    });
    forms.Form(3, 1, [] {});
    // The End opcode after the short link consists of the bytes 0x29 and 0x02, which read together
    // as 0x0229. If the parser took them for a form identifier, this form would hang under form 2
    // and not under the first form.
    forms.Form(0x0229, 1, [] {});
    forms.Form(4, 1, [&] { forms.Link(5, 14); });
    forms.Form(5, 1, [&] { forms.Link(4, 15); });
  });
  test::BeginSetupRun();

  const PageNumber top = Page(1).number;
  const PageInfo& foreign = *FindPageByFormSet(other.guid(), 3);
  EXPECT_EQ(Row(10).destination, Page(2).number);
  EXPECT_EQ(Row(11).destination, 0);
  EXPECT_EQ(Row(12).destination, foreign.number);
  for (uint16_t form : {2, 3, 0x0229, 4}) EXPECT_EQ(Page(form).parent, top) << form;
  // Forms 4 and 5 link only to each other. Form 4, which comes first, is put under the top page,
  // and form 5 under form 4, which breaks the circle.
  EXPECT_EQ(Page(5).parent, Page(4).number);

  // The two form sets link to each other, and still every chain of parents ends.
  for (const PageInfo& page : Pages()) {
    size_t depth = 0;
    // The limit of 10 ends the walk even if the parents form a circle, so the test fails instead
    // of hanging.
    for (PageNumber at = page.number; at != 0 && depth < 10; at = Pages()[at].parent) ++depth;
    EXPECT_LT(depth, 10u);
  }
}

TEST_F(Parser, ResolvesLinksByTheirValueAndByDevicePath) {
  FormDriver other(2);
  other.PublishForm([&](FormSetBuilder& forms) { forms.Action(10).Id(5); });
  // Static, so that the lambda in the protocol below can compare with it without a capture.
  static const auto* other_path =
      uefi::ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(*GetPackageListDriver(other.hii_handle()));
  static constexpr EFI_DEVICE_PATH_TO_TEXT_PROTOCOL kToText = {
      nullptr, [](const EFI_DEVICE_PATH_PROTOCOL* path, bool, bool) {
        // The text is released from its owner, because this protocol hands out pool memory that
        // the caller has to free.
        return uefi::CopyTextToPool(path == other_path ? u"Other" : u"Any").release();
      }};
  uefi::Publish(&kToText);
  const uint16_t known = driver.AddString(u"Other"), unknown = driver.AddString(u"Nobody");

  ParseRows([&](FormSetBuilder& forms) {
    // Builds the shortest form of the link, which carries no target. The prompt doubles as
    // question identifier and keeps the links apart.
    const auto link = [](uint16_t prompt) {
      return RawOpcode(ifr::Op::Ref).U16(prompt).U16(0).U16(prompt).U16(0).U16(0xFFFF).U8(0);
    };
    // Gives the link its target through a nested default of type Ref: question, form 1, the other
    // form set's GUID and no device path.
    const auto by_value = [&](uint16_t prompt, uint16_t question) {
      RawOpcode value = RawOpcode(ifr::Op::Default).U16(0).Type(ifr::ValueType::Ref);
      forms.Scope(link(prompt),
                  [&] { forms.Raw(value.U16(question).U16(1).Guid(other.guid()).U16(0)); });
    };
    by_value(10, 5);
    // The other form has question 5 but no question 6, so this link falls back to the page it
    // stands on.
    by_value(11, 6);
    // This link reaches the other form through the device path text Other, which the protocol
    // above gives for that driver's path.
    forms.Raw(link(12).U16(1).U16(0).Guid({}).U16(known));
    // The GUID is right but no path reads as Nobody. The path has to match as well, so the link
    // stays on its own page.
    forms.Raw(link(13).U16(1).U16(0).Guid(other.guid()).U16(unknown));
  });

  const PageNumber there = FindPageByFormSet(other.guid(), 1)->number, here = Page().number;
  EXPECT_EQ(std::tuple(Row(10).destination, Row(10).destination_question), std::tuple(there, 5));
  EXPECT_EQ(std::tuple(Row(11).destination, Row(12).destination, Row(13).destination),
            std::tuple(here, there, here));
}

TEST_F(Parser, GivesOtherFormSetsATabOnlyForSendForm) {
  FormDriver other(2);
  other.PublishForm([](FormSetBuilder&) {});
  ParseRows([](FormSetBuilder&) {});
  // Without a SendForm request the form set is still parsed, but its page is hidden and marked
  // dynamic. Both drivers count towards the two dynamic pages.
  EXPECT_TRUE(Page().hidden && Page().dynamic);
  EXPECT_EQ(Page().title, GetFormSetStringsByHandle(driver.hii_handle())->title);
  EXPECT_EQ(*platform::kDynamicPageCount.ReadAs<uint64_t>(), 2u);

  // Both handles are passed, but the GUID selects one form set. Its page becomes visible and the
  // other one stays hidden.
  ActiveSendForm = {{driver.hii_handle(), other.hii_handle()}, driver.guid()};
  test::BeginSetupRun();
  EXPECT_FALSE(Page().hidden || Page().dynamic);
  EXPECT_TRUE(FindPageByFormSet(other.guid(), 1)->hidden);
  EXPECT_EQ(Pages()[1].handle, nullptr) << "the board's pages were not asked for";
}

TEST_F(Parser, PassesOverFormSetsThatAreMalformedOrOfAnotherClass) {
  FormSetBuilder forms({.guid = driver.guid()});
  forms.Form(1, 1, [&] { forms.Text(10); });
  const Bytes good = forms.Build();
  // The flags follow the opcode header of 2 bytes, the GUID of 16 and the title and help
  // identifiers of 2 each, which makes 22. The class GUID comes right after them.
  const size_t flags = ifr::kPackageHeaderSize + 22;
  // The second byte of an opcode holds its length in the low seven bits and the scope flag in the
  // top one. For the text opcode 0x88 is thus its true length of 8 with a scope opened, and 0x7F a
  // length of 127.
  const size_t text_length =
      Opcode::InPackage(good).FindInScope(ifr::Op::Text).data() - &good[0] + 1;

  const std::pair<size_t, uint8_t> kDamage[] = {
      {flags, 0},           // no class GUID
      {flags + 1, 0},       // another class
      {text_length, 0},     // an opcode without length
      {text_length, 4},     // too short for its fields
      {text_length, 0x7F},  // past the package
      {text_length, 0x88},  // a scope that is never closed
  };
  for (const auto& [offset, value] : kDamage) {
    // A fresh copy takes one changed byte, so a rejection can be put down to that byte alone.
    Bytes package = good;
    package[offset] = value;
    driver.PublishPackage(package);
    test::BeginSetupRun();
    EXPECT_EQ(FindPageByFormSet(driver.guid(), 1), nullptr) << offset << " " << int{value};
    EXPECT_EQ(ReadControlNumber<uint16_t>(var::kDynamicPageCount), 0);
  }
  // The undamaged package must be accepted after all the rejections, which shows that the damage
  // caused them and that they leave nothing behind.
  driver.PublishPackage(good);
  test::BeginSetupRun();
  EXPECT_NE(FindPageByFormSet(driver.guid(), 1), nullptr);
}

}  // namespace
}  // namespace engine
