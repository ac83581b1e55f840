/*
 * Builds a small form set, walks its package opcode by opcode and checks which prompt and title
 * identifiers the accessors report. Where an opcode has nothing to report, the answer is 0, and an
 * empty Opcode gives 0 as well.
 */
#include <gmock/gmock.h>

#include "engine/ifr/accessors.h"
#include "uefi/forms/form_set_builder.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;

TEST(IfrAccessors, PromptsAndTitlesComeFromTheOpcodesThatHaveThem) {
  uefi::forms::FormSetBuilder forms(
      {.guid = "3D0A5C41-6F1E-4B7A-8C52-0E9B7D61A2F4"_guid, .title = 3, .help = 4});
  forms.Form(1, 7, [&] {
    forms.Subtitle(8);
    forms.Text(9, 10);
    forms.Numeric(uefi::forms::Unstored(), 11, 12);
    forms.ResetButton(13, 14);
  });
  const Bytes package = forms.Build();

  std::map<Op, std::pair<uint16_t, uint16_t>> found;
  for (Opcode opcode = Opcode::InPackage(package); opcode; opcode = opcode.Next()) {
    // try_emplace keeps the first opcode of a kind, so a later one of the same kind cannot replace
    // its identifiers.
    found.try_emplace(opcode.op(), IfrGetPromptId(opcode), IfrGetTitleId(opcode));
  }
  EXPECT_EQ(found[Op::FormSet], std::pair(uint16_t{0}, uint16_t{3}));
  EXPECT_EQ(found[Op::Form], std::pair(uint16_t{0}, uint16_t{7}));
  EXPECT_EQ(found[Op::Subtitle], std::pair(uint16_t{0}, uint16_t{8}));
  // The text row was built with 9 and 10, yet both accessors give 0 for it.
  EXPECT_EQ(found[Op::Text], std::pair(uint16_t{0}, uint16_t{0}));
  EXPECT_EQ(found[Op::Numeric], std::pair(uint16_t{11}, uint16_t{0}));
  EXPECT_EQ(found[Op::ResetButton], std::pair(uint16_t{13}, uint16_t{0}));
  EXPECT_EQ(IfrGetPromptId(Opcode()), 0);
  EXPECT_EQ(IfrGetTitleId(Opcode()), 0);
}

}  // namespace
}  // namespace engine
