#pragma once

#include <optional>

#include "gui/widgets/controls/buttons/button.h"
#include "gui/widgets/controls/lists/list_box.h"

namespace gui {

/// Shows the chosen option of an `OptionList` and opens a popup list of all of them. Its value is
/// the chosen index; it reports `Activate` with a new one.
class CDropDown final : public CResponsiveControl {
 public:
  explicit CDropDown(CView* parent);

  void Open();
  void Close();
  bool IsOpen() const { return open_; }
  CListBox& GetPopup() const { return *popup_; }
  CText& GetCaption() const { return *caption_; }

  void ApplyProperties(PropertyList properties) override;
  void SetStyleCode(WidgetStyleCode style) override;
  void SetFormatCode(WidgetFormatCode format) override;
  /// The popup list keeps the options.
  void SetListData(ListData data) override { popup_->SetListData(std::move(data)); }
  void SetState(ControlState state) override;
  CView* GetContentView() override { return caption_->GetView(); }
  void UpdateVisualState() override;
  void OnDrop(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  bool OnEvent(ActionCode action) override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(WidgetCommand) override {}

 private:
  struct Colours {
    PerLook<Color> text;
    PerLook<Color> fills;
  };

  ~CDropDown() override;

  void ShowValue() override;
  void ApplyProperty(const PropertyNode& node);
  void LayOut();
  std::u16string_view DecodeMarkers(const OptionList& list, std::u16string_view option);
  void RestoreStyledColours();
  void UpdateFrameAndArrow();
  void PlacePopup();
  void ShowPopup(bool shown);
  void OnArrowEvent(const ControlEvent& event);
  void OnPopupEvent(const ControlEvent& event);

  const Ref<CText> caption_;
  const Ref<CButton> arrow_;
  const Ref<CListBox> popup_;
  bool open_ = false;
  bool may_open_upwards_ = true;
  /// A marker has replaced the option's text, the frame and the arrow.
  bool fixed_text_ = false;
  bool styled_shadow_ = true;
  /// The style's colours, while those of a marker are in use.
  std::optional<Colours> styled_colours_;
};

}  // namespace gui
