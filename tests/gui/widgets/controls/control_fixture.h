/*
 * Control tests build on a fixture that puts a focused control on the page, gathers its reports in
 * events_ and reads back what was reported or shown. The Take methods empty events_, so a call
 * returns just what arrived since the one before. The static helpers turn positions, pictures and
 * captions into values that a test can compare.
 */
#pragma once

#include "tests/gui/widgets/container_fixture.h"
#include "tests/gui/widgets/controls/control_builder.h"

namespace test {

class ControlFixture : public ContainerFixture {
 protected:
  /// A focused control on the page, whose reports are collected.
  template <typename T>
  T* AddFocused(Style style) {
    // The caller's style comes after the default place and width, so a test can pass its own Y or
    // Width through it.
    T* control = Add<T>(page_, {{gui::Property::X, 100},
                                {gui::Property::Y, 100},
                                {gui::Property::Width, 200},
                                {gui::Property::Focusable, true},
                                {gui::Property::Include, {style.begin(), style.size()}}});
    Focus(control);
    Listen(control);
    Settle();
    return control;
  }

  /// The values of the `Activate` reports since the last call.
  std::vector<gui::WidgetValue> TakeValues() {
    std::vector<gui::WidgetValue> values;
    // The exchange empties the whole list, so reports with other codes are lost here too.
    for (const gui::ControlEvent& event : std::exchange(events_, {})) {
      if (event.code == gui::ControlEventCode::Activate) values.push_back(event.value);
    }
    return values;
  }
  std::vector<int64_t> TakeNumbers() {
    std::vector<int64_t> numbers;
    for (const gui::WidgetValue& value : TakeValues()) numbers.push_back(value.Number());
    return numbers;
  }

  static gui::Point Inside(const gui::CControl* control, int x, int y) {
    return {control->GetView()->GetAbsX() + x, control->GetView()->GetAbsY() + y};
  }
  static bool Shows(const gui::CView* view, uint16_t id) {
    // Compares the cached picture object, not pixels; an id without a picture gives false.
    const gui::Image picture = gui::CImageCache::Instance().GetImage(gui::GuiImagePackageGuid, id);
    return picture && view->ShowsImage() && view->GetImage().get() == picture.get();
  }
  /// The texts of the visible captions in and below `view`.
  static std::vector<std::u16string> Texts(const gui::CView* view) {
    std::vector<std::u16string> texts;
    if (!view->IsVisible()) return texts;
    // An owner that is not a control is taken to be a CText, and its text ends the descent on this
    // branch.
    if (view->GetOwner() && !gui::ControlOf(view)) {
      return {static_cast<gui::CText*>(view->GetOwner())->GetText()};
    }
    for (const gui::CView* child : view->GetChildren()) {
      for (std::u16string& text : Texts(child)) texts.push_back(std::move(text));
    }
    return texts;
  }
};

}  // namespace test
