#include "gui/widgets/pointer_widget.h"

#include "gui/core/desktop.h"

namespace gui {
namespace {

constexpr int kBorder = 2;
constexpr int kPictureHeightsPerBand = 5;
constexpr Color kFrameColour = 0xFFF08040;
constexpr Color kPictureGround = 0xFFEFEFEF;

}  // namespace

PointerPicture* CreatePointerWidget(CView* parent) { return Make<CPointerWidget>(parent).get(); }

CPointerWidget::CPointerWidget(CView* parent)
    : CControl(parent), image_view_(Make<CView>(GetHostView())) {
  GetView()->SetBackgroundColour(kFrameColour);
  GetView()->SetFocusable(true);
  image_view_->SetBackgroundColour(kPictureGround);
  image_view_->SetFocusable(true);
  image_view_->SetAcceptsPointer(true);
}

void CPointerWidget::UpdateImage(bool fetch, std::span<const Pixel> pixels) {
  platform::MousePointerProtocol* driver = GetMousePointer();
  if (!driver) return;
  const Rect picture = GetMousePointerRect();
  if (picture.Height() != 0) band_height_ = picture.Height() / kPictureHeightsPerBand;

  const Rect frame = {picture.left - kBorder, picture.top - band_height_, picture.right + kBorder,
                      picture.bottom + kBorder};
  CView& view = *GetView();
  // During a drag the driver still reports the place where the drag began.
  if (!GetMoveTracker().IsDragging()) {
    kHorizontalAxis.SetPosition(view, frame.left);
    kVerticalAxis.SetPosition(view, frame.top);
  }
  if (view.GetWidth() != frame.Width()) view.SetWidth(frame.Width());
  if (view.GetHeight() != frame.Height()) view.SetHeight(frame.Height());

  const Ref<Bitmap> fetched = fetch ? Bitmap::Create(picture.Width(), picture.Height()) : nullptr;
  if (fetched && driver->CopyPicture(driver, fetched->Pixels().data()) == EFI_SUCCESS) {
    pixels = fetched->Pixels();
  }
  if (!pixels.empty())
    image_view_->SetImageFromPixels(pixels, platform::MousePointerProtocol::kGuid);
  image_view_->SetShowImage(true);
}

void CPointerWidget::OnWidthChanged() {
  CFramedWidget::OnWidthChanged();
  image_view_->SetX(kBorder);
  image_view_->SetWidth(host_->GetWidth() - 2 * kBorder);
}

void CPointerWidget::OnHeightChanged() {
  CFramedWidget::OnHeightChanged();
  image_view_->SetY(band_height_);
  image_view_->SetHeight(host_->GetHeight() - band_height_ - kBorder);
}

void CPointerWidget::OnLeftDown(const PointerEvent& event) {
  move_by_drag = event.target == GetView();
  CControl::OnLeftDown(event);
  dragging_ = true;
}

void CPointerWidget::OnLeftUp(const PointerEvent& event) {
  CFramedWidget::OnLeftUp(event);
  dragging_ = move_by_drag = false;
  KeepOnScreen();
  if (platform::MousePointerProtocol* driver = GetMousePointer()) {
    driver->SetPosition(driver, static_cast<uint32_t>(image_view_->GetAbsX()),
                        static_cast<uint32_t>(image_view_->GetAbsY()));
  }
}

void CPointerWidget::KeepOnScreen() {
  const CDesktop& desktop = CDesktop::Instance();
  if (desktop.GetWidth() == 0 || desktop.GetHeight() == 0) return;
  CView& view = *GetView();
  view.SetPosition(std::max(0, std::min(view.GetX(), desktop.GetWidth() - view.GetWidth())),
                   std::max(0, std::min(view.GetY(), desktop.GetHeight() - view.GetHeight())));
}

}  // namespace gui
