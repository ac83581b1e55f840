/*
 * Lays out a fixed scene once, in the constructor: a card of text samples, three overlapping
 * translucent cards and a gallery of pictures. The helpers place their views by hand-computed
 * frames, so a change to one size or step may need the others moved. After that only the animation
 * changes anything, by turning the one picture that the scene keeps a reference to.
 */
#include "tests/support/test_scene.h"

#include "gui/core/desktop.h"
#include "gui/core/image_cache.h"
#include "gui/core/separator_line.h"
#include "gui/core/text.h"

namespace test {
namespace {

using namespace gui;

constexpr Color kGround = 0xFF18191A;
constexpr Color kPanel = 0xFF2B2C2D;
constexpr Color kAccent = 0xFF1CECFE;

class Card : public CWidget {
 public:
  Card(CView* parent, const Rect& frame, Color color) : CWidget(parent), color_(color) {
    GetView()->SetPosition(frame.left, frame.top);
    GetView()->SetSize(frame.Width(), frame.Height());
  }

  void Paint(Canvas& canvas) override {
    constexpr int kMargin = 12;
    constexpr int kRadius = 8;
    // The panel lies 12 inside its view to leave room for the shadow, so a view of 240 by 200
    // shows a panel of 216 by 176.
    const Rect frame = GetView()->GetBounds().Grown(-kMargin);
    // The order matters, as each call paints over the one before: shadow, panel, then outline.
    canvas.FillRoundRect(frame, kRadius, {.blur = {kMargin, BlurStyle::Outer}});
    canvas.FillRoundRect(frame, kRadius, {.color = color_, .anti_alias = true});
    canvas.StrokeRoundRect(frame, kRadius, {.color = WithAlpha(kWhite, 0x40), .anti_alias = true});
  }

 private:
  Color color_;
};

Ref<CText> AddText(CView* parent, const Rect& frame, int size, std::u16string_view text) {
  Ref<CText> element = Make<CText>(parent);
  element->font_size = size;
  element->GetView()->SetPosition(frame.left, frame.top);
  element->GetView()->SetSize(frame.Width(), frame.Height());
  element->SetText(text);
  return element;
}

void AddTextSamples(CView* scene) {
  CView* card = Make<Card>(scene, Rect::FromSize(24, 80, 560, 660), kPanel)->GetView();
  card->SetTextColour(kWhite);
  int y = 28;
  // `y` runs on through the whole function. Six sizes take it from 28 to 220, the five lines below
  // to 380, and the last wrapped text ends at 612, within the card's 660.
  for (const int size : {12, 14, 16, 18, 20, 24}) {
    AddText(card, Rect::FromSize(32, y, 496, 32), size, u"Minimum fan limit: 1,200 RPM at 45 °C");
    y += 32;
  }
  // In the last line three colour sequences begin with a real escape character, while the one
  // before "cyan" spells it out as a backslash and "x1b".
  for (const std::u16string_view line :
       {u"Français, Español, Größe ändern", u"Русский: сохранить изменения и выйти",
        u"简体中文 繁體中文 日本語 設定を保存", u"변경 사항 저장 후 종료",
        u"Plain, \x1B[0;31;40mred, \x1B[;33;myellow, \\x1b[;36;mcyan\x1B[;45;m and white"}) {
    AddText(card, Rect::FromSize(32, y, 496, 32), 16, line);
    y += 32;
  }
  const auto line = Make<CSeparatorLine>(card);
  line->style = CSeparatorLine::Style::FadeToEnds;
  line->GetView()->SetTextColour(kAccent);
  line->GetView()->SetPosition(32, y + 8);
  line->GetView()->SetSize(496, 2);
  for (const Align align : {Align::Start, Align::Center, Align::End}) {
    y += 72;
    const auto text = AddText(card, Rect::FromSize(32, y - 48, 496, 64), 14,
                              u"A long text is cut between words when it reaches the edge of its "
                              u"view, and each of its lines is aligned on its own.");
    // One value serves both axes, so the three samples also differ in height within their views.
    text->horizontal_alignment = text->vertical_alignment = align;
    text->GetView()->SetBackgroundColour(WithAlpha(kWhite, 0x10));
  }
}

void AddTranslucentCards(CView* scene) {
  int step = 0;
  // The top byte is the opacity, which falls from 0xC0 to 0x90.
  for (const Color color : {0xC0E0483CU, 0xA0209E58U, 0x903C78E0U}) {
    // The steps of 80 and 72 are smaller than a card, so neighbours overlap and their colours
    // blend.
    const Rect frame = Rect::FromSize(600 + 80 * step, 80 + 72 * step, 240, 200);
    CView* card = Make<Card>(scene, frame, color)->GetView();
    const auto caption = AddText(card, Rect::FromSize(24, 20, 192, 40), 20, u"Translucent");
    caption->GetView()->SetTextColour(kWhite);
    caption->GetView()->SetGlow(true);
    ++step;
  }
}

Ref<CView> AddPicture(CView* parent, Point position, int side, PointerShape shape) {
  Ref<CView> view = Make<CView>(parent);
  view->SetPosition(position.x, position.y);
  view->SetSize(side, side);
  view->SetImageById(GuiImagePackageGuid, static_cast<uint16_t>(shape));
  view->SetShowImage(true);
  return view;
}

}  // namespace

TestScene::TestScene(CView* parent) : CWidget(parent) {
  CView* scene = GetView();
  scene->SetSize(parent->GetWidth(), parent->GetHeight());
  scene->SetBackgroundColour(kGround);
  scene->SetTextColour(kWhite);
  AddText(scene, Rect::FromSize(36, 24, 600, 48), 32, u"Graphics test");
  AddTextSamples(scene);
  AddTranslucentCards(scene);

  CView* gallery = Make<Card>(scene, Rect::FromSize(600, 500, 400, 240), kPanel)->GetView();
  AddPicture(gallery, {40, 104}, 32, PointerShape::Hand);
  AddPicture(gallery, {96, 72}, 96, PointerShape::Hand)->SetAlpha(kOpaque / 2);
  spinner_ = AddPicture(gallery, {256, 88}, 64, PointerShape::Arrow);
  // The middle of the 64 by 64 picture, so that it turns in place.
  spinner_->SetPivot({32, 32});

  animation_.duration_ms = 2000;
  animation_.repeat = true;
  // `OnAnimationStep` uses `spinner_`, which must therefore be set before the animation starts.
  animation_.client = this;
  animation_.Start();
}

// `value` is a share of a whole turn: 0.25 gives 90 degrees.
void TestScene::OnAnimationStep(uint32_t, double value) {
  spinner_->SetRotation(static_cast<int>(value * 360));
}

}  // namespace test
