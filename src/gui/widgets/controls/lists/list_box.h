#pragma once

#include <optional>
#include <vector>

#include "gui/widgets/control.h"
#include "gui/widgets/controls/lists/list_row.h"
#include "gui/widgets/scroll_view.h"

namespace gui {

/// A scrolling list of the options in its `OptionList`; its value is the chosen index. It reports
/// `Activate` with a row's index, and `Cancel`; while a `ModalChoice` is running, a row's index
/// goes there instead.
class CListBox final : public CControl {
 public:
  static constexpr int kMaxVisibleRows = 10;

  explicit CListBox(CView* parent);

  /// Null without a list of the `Options` format.
  const OptionList* GetOptions() const;
  int GetHighlightedIndex() const { return highlighted_; }
  /// Empty until the list is first shown.
  const std::vector<Ref<CListRow>>& GetRows() const { return rows_; }
  /// Brings the rows up to date, and the highlight back to the chosen one and into sight.
  void ShowChosenRow();

  void ApplyProperties(PropertyList properties) override;
  void SetListData(ListData data) override;
  void SetState(ControlState state) override;
  CView* GetContentView() override { return content_; }
  void OnDrop(const PointerEvent& event) override;
  void OnClick(const PointerEvent&) override {}
  bool OnEvent(ActionCode action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void ShowValue() override;
  void ApplyListColour(const PropertyNode& node);

  int RowCount() const;
  bool EndsInMarker() const;
  /// At most `kMaxVisibleRows`; the page keys move by one less.
  int VisibleRows() const;
  bool IsChoosable(int index) const;
  /// The nearest choosable row from `index` on, in the direction of `step`; nothing when none is.
  std::optional<int> FindChoosable(int index, int step) const;
  void UpdateRows();
  void AddRow();
  void FillRow(CListRow& row, const OptionRow& option) const;
  void FitHeightToRows();

  void LightRow(bool lit);
  void Highlight(int index);
  /// Highlights the nearest choosable row from `index` on, in the direction of `step` first.
  void HighlightChoosable(int index, int step);
  void ScrollToHighlight();
  bool IsAboveViewport(int index) const;
  bool IsBelowViewport(int index) const;
  bool Navigate(ActionCode action);
  /// Lights the chosen row, leaving the highlighted index where it is.
  void ShowChosenLook();
  void PageUp();
  void PageDown();
  void StepChoice(int step);
  void OnRowActivated(int index);
  /// Activates a row as a click does, but also in a list that takes no focus, as the closed popup
  /// of a drop-down is when '+' and '-' step its value.
  void Choose(int index);
  void ReportChoice(int index);
  void ReportCancel();

  const Ref<CScrollView> scroll_view_;
  const Ref<CView> content_;
  std::vector<Ref<CListRow>> rows_;
  /// Most lists belong to drop-downs that are never opened, so hidden lists put off their rows.
  bool rows_outdated_ = false;
  int chosen_ = 0;
  int highlighted_ = 0;
  /// The row that shows the highlight, which after Esc is the chosen one.
  int lit_ = -1;

  /// A colour of 0 stands for the list's own colour of that look.
  PerLook<Color> row_text_colours_;
  PerLook<Color> row_backgrounds_;
  bool follows_rows_ = true;
  int styled_height_ = 0;
  bool cancel_on_outside_click_ = false;
};

}  // namespace gui
