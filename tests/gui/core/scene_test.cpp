/*
 * Runs the test scene for 200 ms, points at one spot and takes a screenshot.
 */
#include "tests/support/test_scene.h"
#include "sandbox/display.h"
#include "tests/support/gui_fixture.h"

namespace gui {
namespace {

using Scene = test::GuiFixture;

TEST_F(Scene, Draws) {
  Make<test::TestScene>(Desktop());
  RunFor(200);
  PointAt({900, 450});
  SaveScreenshot("core_scene");
}

}  // namespace
}  // namespace gui
