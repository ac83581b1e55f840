#pragma once

#include "gui/core/geometry.h"
#include "gui/pages/tree/page_node.h"

namespace gui {

/// A card with a title in the middle of a dimmed screen, with room for content and a row of buttons
/// below it. Esc closes it. A `Dialog` is a handle: once shown, the page lives until it is closed.
///
///     Dialog dialog(engine::OwnText(str::Title), Dialog::kWidth, 200);
///     dialog.Add(WidgetTypeCode::ListBox, look::kList, {0, 0, Dialog::kWidth, 200});
///     dialog.AddButtons({{str::Ok, Apply}, {str::Cancel}});
///     dialog.Show();
class Dialog {
 public:
  /// The usual width of the content.
  static constexpr int kWidth = 512;

  struct Button {
    uint16_t caption;
    /// Runs after the dialog has closed.
    std::function<void()> handler = nullptr;
    /// Leaves the dialog on the screen; the handler closes it if it wants to.
    bool keeps_open = false;
  };

  /// The size is that of the content. Without `has_buttons` no room is left for them.
  Dialog(std::u16string title, int width, int height, bool has_buttons = true);

  /// The height that `text` takes in a label of that width, for sizing a dialog to its text.
  static int MeasureText(std::u16string_view text, int width = kWidth);

  PageNode& root() const { return *root_; }
  /// The label of the title; null for a dialog without one.
  PageNode* title() const { return title_; }

  /// Adds a control; `place` counts from the content's top left corner.
  PageNode& Add(WidgetTypeCode type, PropertyList style, Rect place);
  /// Adds a paragraph across the whole width.
  PageNode& AddText(std::u16string text, int top, int height);
  /// Adds a list box of fixed size, in which Esc closes the dialog.
  PageNode& AddList(Rect place, std::vector<std::u16string> rows);
  PageNode& AddList(Rect place, std::vector<OptionRow> rows);
  /// Adds the buttons, from left to right against the right edge, and returns the first.
  PageNode& AddButtons(std::initializer_list<Button> buttons);

  /// Shows the dialog and returns.
  void Show(const PageNode* focus = nullptr) const;
  /// Shows the dialog and returns when it has been closed, or closes it once `done` is true.
  void Run(const PageNode* focus = nullptr, const std::function<bool()>& done = nullptr) const;
  /// A function that closes the dialog, and that is safe to keep in its own handlers.
  std::function<void()> Closer() const;

 private:
  Ref<PageNode> root_;
  PageNode* title_ = nullptr;
  Rect content_;
};

}  // namespace gui
