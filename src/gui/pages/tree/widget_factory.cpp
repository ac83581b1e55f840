#include "gui/pages/tree/widget_factory.h"

#include "gui/core/desktop.h"
#include "gui/widgets/containers/dialog_container.h"
#include "gui/widgets/containers/drag_list.h"
#include "gui/widgets/containers/horizontal_list.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/panel.h"
#include "gui/widgets/containers/setup_page_container.h"
#include "gui/widgets/containers/slide_out.h"
#include "gui/widgets/containers/stack_container.h"
#include "gui/widgets/containers/tree_node.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/controls/buttons/action_item.h"
#include "gui/widgets/controls/buttons/button.h"
#include "gui/widgets/controls/buttons/check_box.h"
#include "gui/widgets/controls/buttons/clock_display.h"
#include "gui/widgets/controls/buttons/switch.h"
#include "gui/widgets/controls/entry/date_time_controls.h"
#include "gui/widgets/controls/entry/edit_box.h"
#include "gui/widgets/controls/gauges/fan_curve_chart.h"
#include "gui/widgets/controls/gauges/graph_control.h"
#include "gui/widgets/controls/gauges/scale.h"
#include "gui/widgets/controls/gauges/slider.h"
#include "gui/widgets/controls/lists/drop_down.h"
#include "gui/widgets/controls/lists/list_box.h"
#include "gui/widgets/controls/lists/multi_line_label.h"
#include "gui/widgets/controls/pictures/animated_image.h"
#include "gui/widgets/controls/pictures/captioned_image.h"
#include "gui/widgets/controls/pictures/icon_option.h"
#include "gui/widgets/controls/pictures/image_control.h"
#include "gui/widgets/controls/pictures/separator.h"
#include "gui/widgets/text_label.h"

namespace gui {
namespace {

template <typename Widget>
CView* Create(CView* parent) {
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the parent holds the widget.
  return Make<Widget>(parent)->GetView();
}

CView* CreatePlainView(CView* parent) {
  const Ref<CView> view = Make<CView>(parent);
  view->SetSize(CDesktop::Instance().GetWidth(), CDesktop::Instance().GetHeight());
  return view.get();
}

}  // namespace

CView* CreateWidgetForNode(const PageNode& node, CView* parent) {
  switch (node.widget_type) {
    using enum WidgetTypeCode;
    case PlainView: return CreatePlainView(parent);
    case TextLabel: return Create<CTextLabel>(parent);
    case Button: return Create<CButton>(parent);
    case Switch: return Create<CSwitch>(parent);
    case ListBox: return Create<CListBox>(parent);
    case Image: return Create<CImageControl>(parent);
    case EditBox: return Create<CEditBox>(parent);
    case DropDown: return Create<CDropDown>(parent);
    case Scale: return Create<CScale>(parent);
    case Date: return Create<CDateControl>(parent);
    case Time: return Create<CTimeControl>(parent);
    case Slider: return Create<CSlider>(parent);
    case MultiLineLabel: return Create<CMultiLineLabel>(parent);
    case Clock: return Create<CClockDisplay>(parent);
    case Graph: return Create<CGraphControl>(parent);
    case CaptionedImage: return Create<CCaptionedImage>(parent);
    case Separator: return Create<CSeparator>(parent);
    case AnimatedImage: return Create<CAnimatedImage>(parent);
    case IconOption: return Create<CIconOption>(parent);
    case CheckBox: return Create<CCheckBox>(parent);
    case ActionItem: return Create<CActionItem>(parent);
    case Page: return Create<CPageContainer>(parent);
    case VerticalList: return Create<CVerticalListContainer>(parent);
    case HorizontalList: return Create<CHorizontalListContainer>(parent);
    case Panel: return Create<CPanel>(parent);
    case SlideOut: return Create<CSlideOutContainer>(parent);
    case Stack: return Create<CStackContainer>(parent);
    case DragList: return Create<CDragListContainer>(parent);
    case TreeNode: return Create<CTreeNodeContainer>(parent);
    case FanCurveChart: return Create<CFanCurveChart>(parent);
    case Dialog: return Create<CDialogContainer>(parent);
    case SetupPage: return Create<CTarnSetupPageContainer>(parent);
    default: return nullptr;
  }
}

}  // namespace gui
