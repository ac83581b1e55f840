#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "uefi/forms/form_set_builder.h"
#include "uefi/ifr_opcode.h"

namespace uefi::forms {
namespace {

using ifr::Op;
using ifr::Opcode;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr EFI_GUID kGuid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};

enum class Mode : uint8_t { Quiet = 1, Turbo = 3 };

struct Fan {
  Mode mode;
  uint16_t speed;
};

struct Settings {
  uint8_t enabled;
  Fan fans[2];
  char16_t name[8];
};

std::vector<Op> Ops(ifr::OpcodeRange range) {
  std::vector<Op> ops;
  for (Opcode opcode : range) ops.push_back(opcode.op());
  return ops;
}

class FormsTest : public testing::Test {
 protected:
  Opcode BuildForm(auto&& body) {
    forms.Form(1, 0, body);
    package = forms.Build();
    return Opcode::InPackage(package).FindInScope(Op::Form);
  }

  FormSetBuilder forms{{.guid = kGuid}};
  Field<Settings> settings = forms.BufferStore<Settings>(7, kGuid, "Settings");
  std::vector<uint8_t> package;
};

TEST_F(FormsTest, AQuestionIsLaidOutAsTheStandardSays) {
  const Opcode form = BuildForm([&] {
    forms.Numeric(settings[&Settings::fans][1][&Fan::speed], 0x11, 0x12)
        .Id(0x123)
        .Range(200, 0x1000, 50)
        .Interactive()
        .Default(600)
        .ManufacturingDefault(0x300);
  });

  EXPECT_TRUE(ifr::IsWellFormedPackage(package));
  const auto bytes = form.Next().Extent();
  EXPECT_THAT(std::vector(bytes.begin(), bytes.end()),
              ElementsAreArray<int>({
                  0x07, 0x94, 0x11, 0, 0x12, 0,    0x23, 1, 7, 0, 8, 0, 0x04,  // question
                  0x11, 200,  0,    0, 0x10, 50,   0,                          // limits
                  0x5B, 7,    0,    0, 1,    0x58, 2,                          // standard default
                  0x5B, 7,    0x20, 0, 1,    0,    3,                          // manufacturing
                  0x29, 2,
              }));
}

TEST_F(FormsTest, AConditionMayNameAQuestionThatComesLater) {
  const auto mode = settings[&Settings::fans][0][&Fan::mode];
  const Opcode form = BuildForm([&] {
    forms.SuppressIf(mode != Mode::Turbo, [&] { forms.String(settings[&Settings::name], 1); });
    forms.OneOf(mode, 2).Options({{3, Mode::Quiet}, {4, Mode::Turbo}}).Default(Mode::Turbo);
  });

  EXPECT_THAT(Ops(form.Children()), ElementsAre(Op::SuppressIf, Op::OneOf));
  EXPECT_THAT(Ops(form.Next().Scope()),
              ElementsAre(Op::EqIdVal, Op::Not, Op::End, Op::String, Op::End));
  const auto comparison = form.FindInScope(Op::EqIdVal).As<ifr::Comparison>();
  EXPECT_EQ(comparison->question, form.FindInScope(Op::OneOf).As<ifr::Question>()->id);
  EXPECT_EQ(comparison->value(0), 3);
  EXPECT_EQ(form.FindInScope(Op::String).As<ifr::TextField>()->max_size, 8);
  const Opcode quiet = form.FindInScope(Op::OneOfOption);
  EXPECT_EQ(quiet.As<ifr::Option>()->flags, 0);
  EXPECT_EQ(quiet.Next().As<ifr::Option>()->flags, ifr::kOptionDefault | ifr::kOptionDefaultMfg);
}

TEST_F(FormsTest, AConditionOnStorageWithoutAQuestionGivesNoPackage) {
  BuildForm([&] { forms.GrayOutIf(settings[&Settings::enabled] == 0, [] {}); });
  EXPECT_TRUE(package.empty());
}

TEST(OpcodeTest, MalformedOpcodesAreEmpty) {
  const std::vector<uint8_t> streams[] = {
      {0x46},                       // half a header
      {0x46, 0},                    // length 0
      {0x46, 3},                    // longer than the stream
      {0x12, 5, 1, 0, 1},           // too short for its fields
      {0x14, 8, 1, 0, 2, 0, 1, 0},  // a list longer than the opcode
      {0x5B, 8, 0, 0, 2, 1, 2, 3},  // a value narrower than its type
  };
  for (const auto& stream : streams) EXPECT_FALSE(Opcode::First(stream)) << int{stream[0]};
}

TEST(OpcodeTest, AScopeThatIsNeverClosedEndsWithTheStream) {
  const uint8_t package[] = {8, 0, 0, 2, 0x0A, 0x82, 0x46, 2};
  const Opcode condition = Opcode::InPackage(package);
  EXPECT_THAT(Ops(condition.Scope()), ElementsAre(Op::True));
  EXPECT_FALSE(condition.NextSibling());
  EXPECT_FALSE(ifr::IsWellFormedPackage(package));
}

}  // namespace
}  // namespace uefi::forms
