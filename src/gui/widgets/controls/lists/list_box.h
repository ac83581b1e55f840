#pragma once

#include <vector>

#include "gui/widgets/control.h"
#include "gui/widgets/controls/lists/list_row.h"
#include "gui/widgets/scroll_view.h"

namespace gui {

/// A scrolling list of the options in its `OptionList`; its value is the chosen index. It reports
/// `Activate` with a row's index, and `Cancel`.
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
  void UpdateRows();
  void AddRow();
  void FillRow(CListRow& row, const OptionRow& option) const;
  void FitHeightToRows();

  void LightRow(bool lit);
  void Highlight(int index);
  void ScrollToHighlight();
  bool IsAboveViewport(int index) const;
  bool IsBelowViewport(int index) const;
  bool Navigate(ActionCode action);
  void PageUp();
  void PageDown();
  void StepChoice(int step);
  void OnRowActivated(int index);
  void ReportChoice(int index);
  void ReportCancel();

  const Ref<CScrollView> scroll_view_;
  const Ref<CView> content_;
  std::vector<Ref<CListRow>> rows_;
  /// Most lists belong to drop-downs that are never opened, so hidden lists put off their rows.
  bool rows_outdated_ = false;
  int chosen_ = 0;
  int highlighted_ = 0;

  /// A colour of 0 stands for the list's own colour of that look.
  PerLook<Color> row_text_colours_;
  PerLook<Color> row_backgrounds_;
  bool follows_rows_ = true;
  int styled_height_ = 0;
  bool cancel_on_outside_click_ = false;
};

}  // namespace gui
