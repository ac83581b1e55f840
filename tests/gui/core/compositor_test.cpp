/*
 * Tests the path from a view's painting to the pixels on the display, from the bottom up. The
 * first tests call the dirty region, the blending, the box blur and the surfaces directly, and
 * compare them with slow, plain arithmetic. The Compositing tests build views on the fixture's
 * desktop, change them, call Settle to have the changes composited, and then read colours or count
 * the pixels written. The last tests render a Canvas into a bitmap without any view. Where there
 * is a fast path and a general one, a test runs both and demands identical bits.
 */
#include <algorithm>
#include <random>

#include "gui/core/compositing/dirty_region.h"
#include "gui/core/compositing/surface.h"
#include "gui/core/raster/blend.h"
#include "gui/core/raster/box_blur.h"
#include "gui/core/screen.h"
#include "gui/core/screen_snapshot.h"
#include "gui/core/separator_line.h"
#include "sandbox/display.h"
#include "sandbox/text_console.h"
#include "tests/gui/core/probe.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/test_scene.h"
#include "uefi/handle.h"
#include "uefi/protocol/simple_text_output.h"
#include "uefi/system_table.h"

namespace gui {
namespace {

using Compositing = test::GuiFixture;

constexpr Color kRed = 0xFFFF0000;
constexpr Color kBlue = 0xFF0000FF;
constexpr Rect kScreen = {0, 0, 1024, 768};
// Four rows, one for each output channel in the order red, green, blue, alpha, with five factors
// each. The first row takes red from the input's blue and the third takes blue from its red; green
// and alpha pass through.
constexpr ColorMatrix kSwapRedAndBlue = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                         1, 0, 0, 0, 0, 0, 0, 0, 1, 0};

size_t PixelsWrittenBy(const std::function<void()>& action) {
  // The display's counter keeps running, so only the difference belongs to the action. Changes to
  // views are composited later, which is why most callers put Settle() inside the action; work
  // left over from before would be counted too.
  const size_t before = sandbox::Display().pixels_written();
  action();
  return sandbox::Display().pixels_written() - before;
}

TEST(DirtyRegion, MergesUntilNothingOverlaps) {
  DirtyRegion region;
  region.Add({0, 50, 10, 60}, kScreen);
  region.Add({20, 0, 30, 55}, kScreen);
  region.Add({200, 200, 210, 210}, kScreen);
  // This meets only the second; their union then meets the first.
  region.Add({-5, 0, 25, 10}, kScreen);
  // Lies wholly beyond the right edge of the screen, so it must leave no rectangle behind, not
  // even an empty one.
  region.Add({2000, 0, 2010, 10}, kScreen);
  // The fourth rectangle is cut to {0, 0, 25, 10} by the screen. With the second it becomes {0, 0,
  // 30, 55}, which now overlaps the first from y = 50 to 55 and grows to {0, 0, 30, 60}. The
  // merged rectangle stands last, so the untouched one moves to the front.
  EXPECT_EQ(std::vector(region.GetRects().begin(), region.GetRects().end()),
            (std::vector<Rect>{{200, 200, 210, 210}, {0, 0, 30, 60}}));
}

TEST(DirtyRegion, BecomesTheWholeScreenAtTheFortyFirstRectangle) {
  DirtyRegion region;
  // Neighbours share an edge, such as x = 10, but no pixel, since right and bottom are exclusive.
  // They must therefore stay apart and fill all 40 places.
  for (int i = 0; i < 40; ++i) region.Add(Rect::FromSize(10 * i, 0, 10, 10), kScreen);
  EXPECT_EQ(region.GetRects().size(), 40u);
  // Overlaps none of the forty, so merging cannot make room for it and the region has to fall back
  // to the whole screen.
  region.Add({0, 100, 5, 105}, kScreen);
  ASSERT_EQ(region.GetRects().size(), 1u);
  EXPECT_EQ(region.GetRects()[0], kScreen);
}

TEST(Blending, MatchesExactArithmeticForEveryAlpha) {
  // 259 is 16 blocks of 16 pixels and 3 more, so the row also has a remainder that does not fill a
  // block.
  constexpr int kWidth = 259;
  constexpr Color kLower = 0xFF10C0FF;
  const Ref<Bitmap> source = Bitmap::Create(kWidth, 2);
  // The first row has every alpha; the second is transparent but for its last pixel.
  for (int x = 0; x < kWidth; ++x) source->Row(0)[x] = Premultiply(WithAlpha(0xFF4000, x));
  // The last pixel lies in that remainder, behind a long stretch of transparent pixels. Code that
  // skips such stretches must still get to it.
  source->Row(1)[kWidth - 1] = Premultiply(0xFF00FF00);
  const auto expected = [&](int x, int y) {
    const Pixel upper = source->Row(y)[x];
    // Source-over for premultiplied pixels: the lower colour is weighted with 255 minus the upper
    // alpha and added. A premultiplied channel is at most its alpha, so at alpha 128 the two parts
    // are at most 128 and 127, and the sum does not carry into the next channel.
    return upper + Premultiply(WithAlpha(kLower, kOpaque - AlphaOf(upper)));
  };
  for (const bool onto_ground : {false, true}) {
    const Ref<Bitmap> target = Bitmap::Create(kWidth, 2);
    if (onto_ground) {
      // The target is not filled first on this route: BlendAreaOnto gets the ground as a colour
      // and has to write each pixel itself, even where the source is transparent.
      BlendAreaOnto(*target, target->Bounds(), *source, {}, kOpaque, kLower);
    } else {
      FillArea(*target, target->Bounds(), kLower);
      BlendArea(*target, target->Bounds(), *source, {}, kOpaque);
    }
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(target->Row(y)[x], expected(x, y)) << x << "," << y << " onto " << onto_ground;
      }
    }
  }
}

TEST(Blending, RunsOfOneColourMatchTheirPixels) {
  // 12 blocks of 16 pixels and 8 more. The changes at 24, 40 and 56 fall inside a block, while
  // those at 64, 80, 96 and 144 fall on an edge. From 64 to 79 a run of one colour lies above
  // pixels that all differ.
  constexpr int kWidth = 200;
  constexpr Color kVeil = 0x80FF4000;
  const Ref<Bitmap> source = Bitmap::Create(kWidth, 1);
  const Ref<Bitmap> target = Bitmap::Create(kWidth, 1);
  // Keeps the colours from before the blending, which overwrites the target, because the expected
  // values are computed from them afterwards.
  Color lower[kWidth];
  for (int x = 0; x < kWidth; ++x) {
    // Runs that change within a block and at its edge, above and beneath, runs of several blocks
    // that reach the end of the row or not, and a last block beneath that has no run.
    const Color tint = WithAlpha(0x1CECFE, x < 56 ? 0x40 : x < 120 ? 0xC0 : 0x30);
    source->Row(0)[x] = Premultiply(x < 40 || (x >= 64 && x < 96) ? kVeil : tint);
    lower[x] = x < 24               ? 0xFF202428
               : x < 64 || x >= 144 ? 0xFFFFFFFF
               : x < 80             ? 0xFF000000 + x
                                    : 0xFF102030;
    target->Row(0)[x] = Premultiply(lower[x]);
  }
  BlendArea(*target, target->Bounds(), *source, {}, kOpaque);
  for (int x = 0; x < kWidth; ++x) {
    const Pixel upper = source->Row(0)[x];
    ASSERT_EQ(target->Row(0)[x], upper + Premultiply(WithAlpha(lower[x], kOpaque - AlphaOf(upper))))
        << x;
  }
}

TEST(Blending, OntoTheGroundEqualsFillingFirst) {
  constexpr int kWidth = 85;
  constexpr Color kGround = 0xFF202428;
  const Ref<Bitmap> source = Bitmap::Create(kWidth, 1);
  for (int x = 0; x < kWidth; ++x) {
    // A run of three blocks of one colour, a transparent block, then a different colour at each.
    const Color gradient = WithAlpha(0x1CECFE, (x - 64) * 7);
    // The gradient's alpha rises by 7 a pixel, from 0 at x = 64 to 140 at x = 84. The negative
    // values computed for smaller x are never chosen here. The row ends 5 pixels into a block.
    source->Row(0)[x] = Premultiply(x < 48 ? 0x80FF4000 : x < 64 ? kTransparent : gradient);
  }
  // The extra alpha scales the whole source, so shortcuts for runs and for transparent blocks have
  // to hold for faint, strong and full layers alike.
  for (const uint8_t alpha : {uint8_t{0x40}, uint8_t{0xC0}, kOpaque}) {
    const Ref<Bitmap> filled = Bitmap::Create(kWidth, 1);
    const Ref<Bitmap> onto = Bitmap::Create(kWidth, 1);
    FillArea(*filled, filled->Bounds(), kGround);
    BlendArea(*filled, filled->Bounds(), *source, {}, alpha);
    BlendAreaOnto(*onto, onto->Bounds(), *source, {}, alpha, kGround);
    EXPECT_TRUE(
        std::equal(filled->Pixels().begin(), filled->Pixels().end(), onto->Pixels().begin()))
        << int{alpha};
  }
}

TEST(BoxBlur, AveragesWithRepeatedEdgesAndMakesOpaque) {
  struct Probe {
    Point at;
    Pixel expected;
  };
  // In the last case the top row is 0x2A = 42 and the bottom row black. Seen from y = 0, the
  // window of 21 rows takes the top row 11 times, 42 * 11 / 21 = 22 = 0x16. From y = 1 it takes it
  // 10 times, 42 * 10 / 21 = 20 = 0x14. In the case before it, the edge gives 210 * 11 / 21 = 110
  // = 0x6E.
  const struct {
    const char* name;
    int width, height;
    Color ground;
    Rect painted;
    Color paint;
    std::vector<Probe> probes;
  } cases[] = {
      {"one pixel", 1, 1, 0x80306090, {}, 0, {{{0, 0}, 0xFF306090}}},
      {"uniform", 30, 25, 0x40A1B2C3, {}, 0, {{{0, 0}, 0xFFA1B2C3}, {{29, 24}, 0xFFA1B2C3}}},
      // 255 / 21 is 12 in the first pass, and 12 / 21 is 0 in the second.
      {"lone white pixel", 50, 50, kBlack, {25, 25, 26, 26}, kWhite, {{{25, 25}, kBlack}}},
      // The edge column counts 11 times at the edge, and once ten pixels in.
      {"narrow and low",
       40,
       3,
       kBlack,
       {0, 0, 1, 3},
       0xFFD2D2D2,
       {{{0, 1}, 0xFF6E6E6E}, {{10, 1}, 0xFF0A0A0A}, {{11, 1}, kBlack}}},
      {"lower than the window",
       5,
       2,
       kBlack,
       {0, 0, 5, 1},
       0xFF2A2A2A,
       {{{2, 0}, 0xFF161616}, {{2, 1}, 0xFF141414}}},
  };
  for (const auto& [name, width, height, ground, painted, paint, probes] : cases) {
    const Ref<Bitmap> bitmap = Bitmap::Create(width, height);
    FillArea(*bitmap, bitmap->Bounds(), ground);
    if (!painted.IsEmpty()) FillArea(*bitmap, painted, paint);
    if (AlphaOf(ground) != kOpaque) {
      // Alpha is ignored: the channels are taken as they are stored.
      for (Pixel& pixel : bitmap->Pixels()) pixel = ground;
    }
    BoxBlur(bitmap->Pixels(), width, height);
    for (const auto& [at, expected] : probes) {
      EXPECT_EQ(bitmap->Row(at.y)[at.x], expected) << name << " at " << at.x << "," << at.y;
    }
  }
}

/// Across and then down, each pass rounding its means down.
std::vector<Pixel> BoxBlurOneByOne(const std::vector<Pixel>& pixels, int width, int height) {
  const auto mean = [](auto&& pixel_at, int count, int at) {
    uint32_t sums[3] = {};
    for (int i = at - kBoxBlurRadius; i <= at + kBoxBlurRadius; ++i) {
      // Positions beyond an edge repeat the edge pixel, so the divisor stays the same everywhere,
      // even when the picture is smaller than the window.
      const Pixel pixel = pixel_at(std::clamp(i, 0, count - 1));
      sums[0] += RedOf(pixel), sums[1] += GreenOf(pixel), sums[2] += BlueOf(pixel);
    }
    constexpr uint32_t kTaps = 2 * kBoxBlurRadius + 1;
    return Argb(kOpaque, sums[0] / kTaps, sums[1] / kTaps, sums[2] / kTaps);
  };
  std::vector<Pixel> across(pixels.size());
  std::vector<Pixel> both(pixels.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      across[y * width + x] = mean([&](int i) { return pixels[y * width + i]; }, width, x);
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Reads the rounded result of the first pass, not the source. The order and the rounding in
      // between are part of the expected result: one division by 21 * 21 at the end would give
      // other values.
      both[y * width + x] = mean([&](int i) { return across[i * width + x]; }, height, y);
    }
  }
  return both;
}

TEST(BoxBlur, EqualsBlurringPixelByPixel) {
  // Sides on both sides of where the windows first reach past both edges, where rows get a middle
  // that reads the row itself, and where the blocks of rows run out; then sizes drawn at random.
  std::vector<std::pair<int, int>> sizes;
  for (const int width : {1, 2, 3, 5, 11, 12, 13, 20, 21, 22, 23, 24, 25, 26, 29, 33, 64}) {
    for (const int height : {1, 2, 10, 11, 12, 14, 21, 22, 23, 24, 25, 33}) {
      sizes.emplace_back(width, height);
    }
  }
  // A fixed seed, so that a failing size turns up again on the next run.
  std::mt19937 random(21);
  for (int draw = 0; draw < 30; ++draw) {
    sizes.emplace_back(std::uniform_int_distribution(1, 300)(random),
                       std::uniform_int_distribution(1, 60)(random));
  }
  sizes.emplace_back(1024, 40);
  for (const auto& [width, height] : sizes) {
    // Noise, and every channel at one of its extremes.
    for (const bool extremes : {false, true}) {
      std::vector<Pixel> pixels(width * height);
      for (Pixel& pixel : pixels) {
        pixel = random();
        // Keeps the lowest bit of each byte and stretches it to 0 or 255, for example 0x01000100
        // to 0xFF00FF00. Windows full of 255 give the largest sums that can occur, 21 * 255 = 5355
        // a channel.
        if (extremes) pixel = (pixel & 0x01010101) * 0xFF;
      }
      const std::vector<Pixel> expected = BoxBlurOneByOne(pixels, width, height);
      BoxBlur(pixels, width, height);
      ASSERT_EQ(pixels, expected) << width << " by " << height << (extremes ? ", extremes" : "");
    }
  }
}

TEST(BoxBlur, LeavesThePixelsAloneWithoutASizeOrEnoughOfThem) {
  std::vector<Pixel> pixels(64, 0x12345678);
  const std::vector<Pixel> before = pixels;
  const struct {
    int width, height;
    // The pair -8, -8 multiplies to 64, which is just the number of pixels given, so comparing the
    // product with the count would not catch it; the sign of each side matters. The last case is
    // one pixel short.
    size_t count;
  } cases[] = {{0, 8, 64}, {8, 0, 64}, {-8, -8, 64}, {8, 8, 63}};
  for (const auto& [width, height, count] : cases) {
    BoxBlur(std::span(pixels).first(count), width, height);
    EXPECT_EQ(pixels, before) << width << "x" << height << " in " << count;
  }
}

TEST(Surface, StartsTransparentAndHasNoPixelsWithoutASize) {
  struct Case {
    int width, height;
    bool has_pixels;
  };
  // Two of these sizes defeat a check of the product alone: -5 by -10 gives a positive 50, and
  // 2^20 by 2^20 gives 2^40, which does not fit into 32 bits.
  for (const Case& c : {Case{1, 1, true}, Case{40, 30, true}, Case{0, 10, false},
                        Case{-5, 10, false}, Case{-5, -10, false}, Case{1 << 20, 1 << 20, false}}) {
    std::unique_ptr<CSurface> surface = CreateSurface(c.width, c.height);
    // A surface comes back even for a size that can have no pixels; the failure shows only when
    // the pixels are asked for.
    ASSERT_TRUE(surface) << c.width << "x" << c.height;
    EXPECT_EQ(surface->GetSolidColor(), kTransparent);
    // Has to come before GetWritableBitmap(), which is the call that creates the pixels. Until
    // then a surface is just its solid colour.
    EXPECT_FALSE(surface->GetBitmap());
    Bitmap* bitmap = surface->GetWritableBitmap();
    EXPECT_EQ(bitmap != nullptr, c.has_pixels) << c.width << "x" << c.height;
    if (bitmap) {
      EXPECT_EQ(bitmap->Width(), c.width);
      EXPECT_EQ(bitmap->Height(), c.height);
      for (Pixel pixel : bitmap->Pixels()) ASSERT_EQ(pixel, 0u);
    }
    DestroySurface(surface);
    EXPECT_FALSE(surface);
    // The first call has already emptied the pointer, so this one checks that destroying nothing
    // does no harm.
    DestroySurface(surface);
  }
}

TEST_F(Compositing, AnySeriesOfChangesLooksLikeAFullRepaint) {
  // A small screen keeps the many comparisons quick.
  const Ref<CView> root = AddView(nullptr, {0, 0, 160, 120});
  CScreen::Instance().SetMainView(root);
  std::mt19937 random(1);
  const auto below = [&](size_t limit) { return static_cast<int>(random() % limit); };
  std::vector<WeakRef<CView>> views;

  for (int step = 0; step < 1500; ++step) {
    // The list holds weak references, so views that died with a removal, their own or an
    // ancestor's, have become null. They are dropped here and replaced below, which keeps twelve
    // live views to choose from.
    std::erase(views, nullptr);
    while (views.size() < 12) {
      CView* parent =
          views.empty() || below(3) == 0 ? root.get() : views[below(views.size())].get();
      const auto probe = Make<Probe>(parent, "", Rect::FromSize(below(90), below(60), 40, 30));
      // Setting bit 30 gives the shape an alpha of at least 0x40, so it is never invisible, while
      // many shapes remain translucent and show what is composited beneath them.
      const Brush brush = {.color = static_cast<Color>(random()) | 0x40000000, .anti_alias = true};
      if (below(2)) probe->GetView()->SetBackgroundColour(brush.color | (below(2) ? kBlack : 0));
      if (below(2)) probe->paint = [=](Canvas& c) { c.FillRoundRect({2, 2, 38, 28}, 9, brush); };
      views.push_back(probe->GetView());
    }
    // A plain pointer does not keep the view alive, and the removal in case 3 may end its life.
    // Nothing after the switch may use it.
    CView* view = views[below(views.size())];
    const int change = below(17);
    switch (change) {
      case 0: view->SetVisible(below(3) != 0); break;
      case 1: view->Raise(); break;
      case 2: view->Lower(); break;
      case 3: view->RemoveFromParent(); break;
      // Gives full alpha in half of the draws, a random value in a third and zero in a sixth, so
      // that the special cases at both ends come up often.
      case 4: view->SetAlpha(below(2) ? kOpaque : below(3) ? below(256) : 0); break;
      case 5: view->SetSize(below(6) ? below(70) : 0, below(70)); break;
      case 6: view->SetClipChildren(below(2)); break;
      case 7: view->SetCacheSubtree(below(2)); break;
      case 8: view->SetRotation(below(2) ? 0 : below(360)); break;
      case 9: view->SetPivot({below(40), below(40)}); break;
      case 10: view->SetBackgroundColour(below(4) ? random() : 0); break;
      case 11: view->SetFrosted(below(8) == 0); break;
      case 12: root->AddChild(view); break;
      case 13:
        view->SetColorMatrix(kSwapRedAndBlue);
        view->SetColorMatrixOn(below(2));
        break;
      case 14:
        view->SetOutset(below(2));
        view->SetOutsetSize(below(10));
        break;
      // Takes 15 and 16, so a move is twice as likely as another change. The offsets reach from
      // -60 to 159 and from -50 to 109, which puts views partly or wholly off the small screen.
      default: view->SetPosition(below(220) - 60, below(160) - 50);
    }
    // Skips the comparison in about a third of the steps, so that several changes pile up before
    // one composition has to handle them together.
    if (below(3) == 0) continue;

    Settle();
    const auto pixels = CScreen::Instance().GetBackBuffer()->Pixels();
    // A copy is needed because the span looks into the back buffer, which the full repaint below
    // overwrites.
    const std::vector<Pixel> incremental(pixels.begin(), pixels.end());
    // Drops the cached pictures and marks the whole root as dirty, so that the second Settle()
    // cannot reuse what the incremental one left behind. Without that, a stale cache would agree
    // with itself.
    root->ReleaseSurfaces();
    root->Invalidate();
    CScreen::Instance().AddDirtyRect(root->GetRect());
    Settle();
    ASSERT_EQ(memcmp(incremental.data(), pixels.data(), pixels.size_bytes()), 0)
        << "step " << step << ", change " << change;
  }
}

TEST_F(Compositing, AppliesEachAlphaOnceWithOrWithoutACache) {
  const auto parent = AddView(Desktop(), {0, 0, 50, 50});
  const auto child = AddView(parent, {10, 10, 40, 40}, kWhite);
  parent->SetAlpha(128);
  child->SetAlpha(128);
  // 128 * 128 / 255 is 64 after rounding. White at alpha 64 on black shows as 0x40 in each
  // channel, with or without a cache; a parent's alpha applied both inside the cache and on
  // drawing it would give about 0x20.
  EXPECT_EQ(child->GetEffectiveAlpha(), 64);
  for (const bool cached : {false, true}) {
    parent->SetCacheSubtree(cached);
    Settle();
    EXPECT_EQ(ColorAt(20, 20), 0xFF404040u) << cached;
  }
}

TEST_F(Compositing, AViewCompositesItsSubtreeOverTheRectanglesGiven) {
  constexpr Pixel kUntouched = 0x12345678;
  const auto parent = AddView(Desktop(), {0, 0, 50, 50});
  const auto view = AddView(parent, {10, 10, 40, 40}, kWhite);
  AddView(view, {20, 20, 30, 30}, kRed);
  parent->SetAlpha(128);
  view->SetAlpha(128);
  Settle();
  const Bitmap& screen = *CScreen::Instance().GetBackBuffer();

  // The target shows the screen from (5, 5); only what lies in a rectangle and the clip changes.
  const auto target = Bitmap::Create(40, 40);
  // Rectangles and clip are in screen coordinates. In the second case {30, 0, 40, 12} loses its
  // top to the target, which starts at y = 5, and its right part to the clip at 35, which leaves
  // {30, 5, 35, 12}. The third case has a rectangle without width and one beyond the target, so
  // nothing may change.
  const struct {
    std::vector<Rect> rects;
    Rect clip;
    std::vector<Rect> changed;  // on the screen
  } cases[] = {
      {{{0, 0, 1024, 768}}, kScreen, {{5, 5, 45, 45}}},
      {{{8, 8, 22, 22}, {30, 0, 40, 12}}, {0, 0, 35, 768}, {{8, 8, 22, 22}, {30, 5, 35, 12}}},
      {{{12, 12, 12, 40}, {500, 500, 600, 600}}, kScreen, {}},
      {{{0, 0, 1024, 768}}, {25, 25, 28, 60}, {{25, 25, 28, 45}}},
  };
  for (const auto& c : cases) {
    for (Pixel& pixel : target->Pixels()) pixel = kUntouched;
    // Ordinary views answer false and the frosted one below answers true. The expected pixels come
    // from the screen, so a view composited on its own must still take in the alpha of its parent.
    EXPECT_FALSE(view->Composite(*target, c.rects, c.clip, {5, 5}, kBlack));
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool changed = std::ranges::any_of(
            c.changed, [&](const Rect& rect) { return rect.Contains(x + 5, y + 5); });
        // Over a black ground, the subtree looks as it does on the black desktop.
        const Pixel expected = !changed ? kUntouched
                               : Rect{10, 10, 40, 40}.Contains(x + 5, y + 5)
                                   ? screen.Row(y + 5)[x + 5]
                                   : kBlack;
        ASSERT_EQ(target->Row(y)[x], expected) << x << "," << y << " of " << c.clip.right;
      }
    }
  }

  // A frosted view blurs all of the target, and then replaces all of it inside the clip.
  view->SetFrosted(true);
  for (Pixel& pixel : target->Pixels()) pixel = kUntouched;
  EXPECT_TRUE(view->Composite(*target, std::vector<Rect>{{12, 12, 14, 14}}, {0, 0, 35, 768}, {5, 5},
                              kBlack));
  EXPECT_NE(target->Row(0)[0], kUntouched);
  EXPECT_NE(target->Row(39)[29], kUntouched);
  // Column 30 of the target is x = 35 on the screen, the first one outside the clip. The untouched
  // value has an alpha of only 0x12, so an opaque pixel here shows that the blur went over it, and
  // a colour other than black that the ground did not replace it.
  for (const Pixel outside : {target->Row(0)[30], target->Row(39)[39]}) {
    EXPECT_EQ(AlphaOf(outside), kOpaque) << "blurred, not replaced";
    EXPECT_NE(outside & 0x00FFFFFF, 0u);
  }
}

TEST_F(Compositing, ClipsTurnsFiltersAndFrosts) {
  const auto clip = AddView(Desktop(), {0, 0, 20, 20});
  AddView(clip, {10, 10, 40, 40}, kRed);
  clip->SetClipChildren(true);
  AddView(Desktop(), {100, 100, 160, 110}, kRed)->SetRotation(90);
  const auto filtered = AddView(Desktop(), {200, 0, 220, 20}, kRed);
  filtered->SetColorMatrix(kSwapRedAndBlue);
  Settle();
  // Setting a matrix has no effect until it is switched on, so the view is still red here and
  // turns blue only after the next Settle().
  EXPECT_EQ(ColorAt(210, 10), kRed);
  filtered->SetColorMatrixOn(true);
  Settle();
  EXPECT_EQ(ColorAt(19, 19), kRed);
  EXPECT_EQ(ColorAt(20, 19), kBlack);
  // The 60 by 10 bar turns by 90 degrees about its top left corner (100, 100) and then covers {90,
  // 100, 100, 160}. So (95, 150) is red, and (150, 105), which the unturned bar would cover, is
  // black.
  EXPECT_EQ(ColorAt(95, 150), kRed);
  EXPECT_EQ(ColorAt(150, 105), kBlack);
  EXPECT_EQ(ColorAt(210, 10), kBlue);

  const auto pane = AddView(Desktop(), {500, 500, 520, 520}, kWhite);
  pane->SetFrosted(true);
  Settle();
  // This point is far from the pane, right beside the clipped red square. It is no longer black
  // because frosting blurs the whole screen beneath the pane, not just the part behind it. Hiding
  // the pane must bring the black back.
  EXPECT_NE(ColorAt(20, 19), kBlack);
  EXPECT_EQ(ColorAt(500, 500), kWhite);
  // Any change, however small, is composited and copied over the whole screen.
  EXPECT_EQ(PixelsWrittenBy([&] { filtered->SetBackgroundColour(kBlue), Settle(); }), 1024u * 768);
  pane->SetVisible(false);
  Settle();
  EXPECT_EQ(ColorAt(20, 19), kBlack);
}

/// Fills its view with a rectangle with round corners; `plain` adds commands that draw nothing, so
/// that its surface holds all of its pixels.
class RoundPlate : public CWidget {
 public:
  RoundPlate(CView* parent, int radius, Brush brush, bool plain)
      : CWidget(parent), radius_(radius), brush_(brush), plain_(plain) {}

  void Paint(Canvas& canvas) override {
    canvas.FillRoundRect(GetView()->GetBounds(), radius_, brush_);
    if (!plain_) return;
    // This pair changes no pixel, but the painting is then no longer a single fill, and the
    // surface has to keep a full bitmap. The test below checks that by expecting GetCorners() to
    // be null.
    canvas.Save();
    canvas.Restore();
  }

 private:
  int radius_;
  Brush brush_;
  bool plain_;
};

TEST_F(Compositing, APanelLooksTheSameFromItsCorners) {
  // Such a panel keeps the pixels of its corners only; the colour fills the rest.
  AddView(Desktop(), {0, 0, 300, 100}, 0x80FF8000);
  // The frames include tight fits: 20 by 20 with radius 10 has nothing between its corners, 40 by
  // 10 with radius 5 has no straight side, and 27 by 85 with radius 13 leaves a middle one pixel
  // wide.
  const struct {
    Rect frame;
    int radius;
    bool anti_alias;
    uint8_t alpha;
    bool filtered;
  } cases[] = {
      {{10, 10, 110, 70}, 8, true, kOpaque, false}, {{13, 5, 40, 90}, 13, true, 128, false},
      {{20, 20, 60, 30}, 5, false, kOpaque, true},  {{7, 9, 207, 97}, 1, true, 77, true},
      {{30, 30, 50, 50}, 10, true, kOpaque, false},
  };
  for (const auto& [frame, radius, anti_alias, alpha, filtered] : cases) {
    std::vector<Color> pictures[2];
    for (const bool plain : {false, true}) {
      const Ref<RoundPlate> plate = Make<RoundPlate>(
          Desktop(), radius, Brush{.color = 0xFF3070C0, .anti_alias = anti_alias}, plain);
      CView* view = plate->GetView();
      view->SetPosition(frame.left, frame.top);
      view->SetSize(frame.Width(), frame.Height());
      view->SetAlpha(alpha);
      view->SetColorMatrix(kSwapRedAndBlue);
      view->SetColorMatrixOn(filtered);
      Settle();
      // Makes sure that the two rounds really take different routes; otherwise the comparison of
      // the pictures would prove nothing.
      EXPECT_EQ(view->GetSurface()->GetCorners() != nullptr, !plain) << radius;
      for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 300; ++x) pictures[plain].push_back(ColorAt(x, y));
      }
      // Hides the plate before the next one appears at the same place, since a translucent one
      // would otherwise be blended over its predecessor.
      view->SetVisible(false);
      Settle();
    }
    EXPECT_EQ(pictures[0], pictures[1]) << radius << " " << int{alpha};
  }
}

TEST_F(Compositing, CopiesOnlyWhatChanged) {
  AddView(Desktop(), kScreen, kBlue);
  const auto view = AddView(Desktop(), {10, 10, 30, 20}, kRed);
  PointAt({500, 400});
  EXPECT_TRUE(view->AlwaysRepaints());
  // Invalidate() on a view that looks the same afterwards sends nothing to the display, whereas
  // InvalidateRect() copies its area in any case: 20 * 10 = 200 pixels.
  EXPECT_EQ(PixelsWrittenBy([&] { view->Invalidate(), Settle(); }), 0u);
  EXPECT_EQ(PixelsWrittenBy([&] { view->InvalidateRect(), Settle(); }), 200u);
  EXPECT_EQ(PixelsWrittenBy([&] { view->SetBackgroundColour(kWhite), Settle(); }), 200u);
  view->SetOutsetSize(8);
  Settle();
  // The size of the outset alone does not enlarge the area; it counts only once the outset is
  // switched on. Then 8 pixels are added on each side, which makes (20 + 16) * (10 + 16) = 936.
  // The Settle() calls in between keep the cost of switching out of the counts.
  EXPECT_EQ(PixelsWrittenBy([&] { view->SetAlpha(99), Settle(); }), 200u);
  view->SetOutset(true);
  Settle();
  EXPECT_EQ(PixelsWrittenBy([&] { view->SetAlpha(9), Settle(); }), 36u * 26);

  // The pointer was put at (500, 400), so its picture covers this point. Moving it away must
  // restore the blue beneath it and may write less than a hundredth of the screen.
  EXPECT_NE(ColorAt(504, 410), kBlue);
  EXPECT_LT(PixelsWrittenBy([&] { PointAt({100, 100}); }), 1024u * 768 / 100);
  EXPECT_EQ(ColorAt(504, 410), kBlue);
}

TEST_F(Compositing, ServesARequestRaisedWhilePaintingInTheNextPass) {
  const auto earlier = Make<Probe>(Desktop(), "", Rect{0, 0, 10, 10});
  const auto later = Make<Probe>(Desktop(), "");
  // Runs in the middle of a pass, after the earlier view has had its turn. If the pass cleared all
  // requests at its end, this one would be lost and the corner would stay black.
  later->paint = [&](Canvas&) {
    earlier->paint = [](Canvas& canvas) { canvas.Fill(kRed); };
    earlier->GetView()->Invalidate();
  };
  Settle();
  EXPECT_EQ(ColorAt(5, 5), kRed);
}

TEST_F(Compositing, ViewsOffTheScreenHoldNoSurface) {
  const auto view = AddView(Desktop(), {-10, 0, 10, 10}, kRed);
  Settle();
  EXPECT_TRUE(view->GetSurface());
  // The view now spans x = -30 to -10 and lies wholly outside, whereas before half of it still
  // showed. Its surface is given up, so moving it back has to paint it anew.
  view->SetX(-30);
  view->Invalidate();
  Settle();
  EXPECT_FALSE(view->GetSurface());
  view->SetX(0);
  Settle();
  EXPECT_EQ(ColorAt(5, 5), kRed);
}

TEST_F(Compositing, ATransparentViewIsPaintedOnlyOnceItShows) {
  const auto probe = Make<Probe>(Desktop(), "", Rect{0, 0, 10, 10});
  int paints = 0;
  Color colour = kRed;
  probe->paint = [&](Canvas& canvas) {
    ++paints;
    canvas.Fill(colour);
  };
  probe->GetView()->SetAlpha(0);
  Settle();
  colour = kBlue;
  // This request cannot be served while the alpha is 0, but it must not be forgotten. One painting
  // is expected once the view shows, and it uses the colour of that moment, blue.
  probe->GetView()->Invalidate();
  Settle();
  EXPECT_EQ(paints, 0);
  probe->GetView()->SetAlpha(kOpaque);
  Settle();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(ColorAt(5, 5), kBlue);
}

TEST_F(Compositing, PaintsScaledAndCopiesOpaqueSurfaces) {
  AddView(Desktop(), {0, 0, 100, 100}, kBlue);
  const auto probe = Make<Probe>(Desktop(), "", Rect{10, 10, 50, 50});
  probe->paint = [](Canvas& canvas) { canvas.FillRect({0, 0, 10, 10}, {kRed}); };
  // The scale acts on what is painted, not on the frame. At scale 2 the 10-pixel square reaches
  // from 10 to 30 and covers (25, 25). At 0.5 it ends at 15, yet the opaque surface still replaces
  // the blue at (45, 45).
  const struct {
    float scale;
    bool opaque;
    Pixel at_12, at_25, at_45;
  } cases[] = {
      {1, false, kRed, kBlue, kBlue},
      {2, false, kRed, kRed, kBlue},
      // An opaque surface is copied as it is, transparent pixels and all.
      {1, true, kRed, kBlack, kBlack},
      {0.5f, true, kRed, kBlack, kBlack},
  };
  for (const auto& [scale, opaque, at_12, at_25, at_45] : cases) {
    probe->GetView()->SetScale(scale);
    probe->GetView()->SetOpaque(opaque);
    Settle();
    EXPECT_EQ(ColorAt(12, 12), at_12) << scale << " " << opaque;
    EXPECT_EQ(ColorAt(25, 25), at_25) << scale << " " << opaque;
    EXPECT_EQ(ColorAt(45, 45), at_45) << scale << " " << opaque;
  }
}

TEST_F(Compositing, KeptContentsShowUnderTheNextPainting) {
  const auto probe = Make<Probe>(Desktop(), "", Rect{0, 0, 10, 10});
  probe->GetView()->SetKeepContents(true);
  // Written straight into the surface before the first painting. The painting covers only the
  // lower right quarter, so the blue survives only if the surface is not cleared beforehand.
  probe->GetView()->GetPixels()[0] = kBlue;
  probe->paint = [](Canvas& canvas) { canvas.FillRect({5, 5, 10, 10}, {kRed}); };
  Settle();
  EXPECT_EQ(ColorAt(0, 0), kBlue);
  EXPECT_EQ(ColorAt(5, 5), kRed);
}

TEST_F(Compositing, ViewsThatPaintTheSameShapesShareOnePicture) {
  const std::function<void(Canvas&)> shape = [](Canvas& canvas) {
    canvas.FillRoundRect({1, 1, 19, 9}, 4, {.color = kRed, .anti_alias = true});
  };
  const std::function<void(Canvas&)> text = [](Canvas& canvas) {
    canvas.DrawText(u"A", {2, 8}, {}, {.color = kWhite});
  };
  std::vector<Ref<CView>> views;
  // The list holds copies of the functions, so two views can share a picture only because they
  // paint the same thing. Text is left out of the sharing: the last two views look alike but keep
  // separate bitmaps.
  for (const auto& paint : {shape, shape, text, text}) {
    const auto probe = Make<Probe>(Desktop(), "", Rect::FromSize(0, 10 * views.size(), 20, 10));
    probe->paint = paint;
    views.push_back(probe->GetView());
  }
  Settle();
  const auto picture = [&](size_t index) { return views[index]->GetSurface()->GetBitmap(); };
  EXPECT_EQ(picture(0), picture(1));
  EXPECT_NE(picture(2), picture(3));
  const Color edge = ColorAt(1, 11);

  // Writing into a shared picture leaves the other view as it was.
  views[0]->GetPixels()[21] = kBlue;
  views[0]->InvalidateRect();
  Settle();
  EXPECT_NE(picture(0), picture(1));
  EXPECT_EQ(ColorAt(1, 1), kBlue);
  EXPECT_EQ(ColorAt(1, 11), edge);
  EXPECT_NE(edge, kBlue);
}

TEST_F(Compositing, TheSnapshotRestoresTheDisplay) {
  const auto view = AddView(Desktop(), {0, 0, 10, 10}, kRed);
  Settle();
  CScreenSnapshot::Instance().Save();
  view->SetBackgroundColour(kBlue);
  Settle();
  CScreenSnapshot::Instance().Restore();
  // No Settle() comes before this check, so Restore() has to bring back the saved picture by
  // itself.
  EXPECT_EQ(ColorAt(5, 5), kRed);

  // The pages' tables start out empty for each run of setup.
  CScreenSnapshot::Instance().page_tables[1][255] = 7;
  ASSERT_EQ(CDesktop::Instance().Open(uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>()), EFI_SUCCESS);
  for (const auto& table : CScreenSnapshot::Instance().page_tables) {
    EXPECT_TRUE(std::ranges::all_of(table, [](int32_t entry) { return entry == -1; }));
  }
}

TEST_F(Compositing, EveryEntryIntoSetupGetsAFreshDesktop) {
  for (int entry = 0; entry < 12; ++entry) {
    const WeakRef<CView> leftover = AddView(Desktop(), {0, 0, 10, 10});
    ASSERT_EQ(CDesktop::Instance().Open(uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>()), EFI_SUCCESS);
    // The weak reference has become null, so opening again let go of the old desktop with its
    // views. Something that still held them would pile up with each entry.
    EXPECT_FALSE(leftover);
  }
  AddView(Desktop(), {0, 0, 10, 10}, kRed);
  Settle();
  EXPECT_EQ(ColorAt(5, 5), kRed);
  // After a dozen entries a new subscriber must still get a valid index. It is removed again
  // because the input manager is a single instance that outlives this test.
  const int index = CInputManager::Instance().AddEventSubscriber(LoopEvent::Draw, [] {});
  EXPECT_GE(index, 0);
  CInputManager::Instance().RemoveEventSubscriber(index);
}

TEST_F(Compositing, PaintsOverWhatTheConsoleDrewAndThenGivesItsServicesBack) {
  sandbox::TextScreen().Connect();
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console = *gST->ConOut;
  // Copied by value before Open(), so that the function pointers after Close() can be compared
  // with those the console had at the start.
  const EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL own = console;
  auto* display = uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  ASSERT_EQ(CDesktop::Instance().Open(display), EFI_SUCCESS);
  AddView(Desktop(), kScreen, kRed);
  Settle();

  // Another driver's message box, which the console draws onto the display.
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL blue = {.Blue = 0xAA};
  // Fills 420 by 56 pixels from (300, 340) directly on the display, so the point (400, 360)
  // checked below lies inside. No view is invalidated here; the GUI has to notice by itself that
  // its picture was drawn over.
  display->Blt(display, &blue, EfiBltVideoFill, 0, 0, 300, 340, 420, 56, 0);
  console.SetCursorPosition(&console, 38, 18);
  console.OutputString(&console, u"Error");
  EXPECT_EQ(ColorAt(400, 360), 0xFF0000AAu);
  Settle();
  EXPECT_EQ(ColorAt(400, 360), kRed);
  // The text must still have reached the console's own screen, although the GUI has painted over
  // its area on the display.
  EXPECT_TRUE(sandbox::TextScreen().Shows(u"Error"));

  CDesktop::Instance().Close();
  EXPECT_EQ(console.OutputString, own.OutputString);
  EXPECT_EQ(console.ClearScreen, own.ClearScreen);
  EXPECT_EQ(console.EnableCursor, own.EnableCursor);
}

TEST_F(Compositing, TheTestSceneMoves) {
  Make<test::TestScene>(Desktop());
  SaveScreenshot("core_scene");
  const size_t written = PixelsWrittenBy([] { RunFor(50); });
  // Something has to move, but a total of less than one full screen shows that the frames were
  // updated in parts.
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, 1024u * 768);
}

TEST_F(Compositing, SeparatorsDrawTheirStyles) {
  using enum CSeparatorLine::Style;
  const auto line = Make<CSeparatorLine>(Desktop());
  line->GetView()->SetSize(100, 3);
  // The view is 100 by 3. A horizontal hairline lies on its bottom row and a vertical one on its
  // right column. The bar fills the view, so its dark point (0, 3) is the first row below it. The
  // fading styles are checked where they are strongest and where they run out.
  const struct {
    CSeparatorLine::Style style;
    bool vertical;
    Point bright;
    Point dark;
  } cases[] = {
      {Hairline, false, {99, 2}, {50, 1}},   {Hairline, true, {99, 0}, {98, 2}},
      {Bar, false, {0, 0}, {0, 3}},          {FadeToLeft, false, {99, 1}, {0, 1}},
      {FadeToRight, false, {0, 1}, {99, 1}}, {FadeToEnds, false, {50, 1}, {99, 1}},
  };
  for (const auto& [style, vertical, bright, dark] : cases) {
    line->style = style;
    line->vertical = vertical;
    line->GetView()->SetTextColour(kRed);
    Settle();
    // The limits of 240 and 15 leave room for fades that come close to full red or black at these
    // points without quite reaching them.
    EXPECT_GT(RedOf(ColorAt(bright.x, bright.y)), 240) << static_cast<int>(style);
    EXPECT_LT(RedOf(ColorAt(dark.x, dark.y)), 15) << static_cast<int>(style);
  }
}

/// Draws on 8 by 4 pixels, and returns them as '#' (opaque), '+' (partly) and '.' (transparent).
std::string Sketch(const std::function<void(Canvas&)>& draw) {
  Canvas canvas;
  draw(canvas);
  const Ref<Bitmap> bitmap = Bitmap::Create(8, 4);
  // The calls above only go into the canvas; the bitmap gets its pixels here. It starts out
  // transparent, so a dot means that nothing was drawn there.
  canvas.RenderTo(*bitmap);
  std::string rows;
  for (int y = 0; y < 4; ++y) {
    if (y > 0) rows += ' ';
    for (int x = 0; x < 8; ++x) {
      const uint8_t alpha = AlphaOf(bitmap->Row(y)[x]);
      rows += alpha == kOpaque ? '#' : alpha ? '+' : '.';
    }
  }
  return rows;
}

TEST(Canvas, DrawsAPictureAtItsOwnSizeTheSameWithAndWithoutAClip) {
  // Such a picture goes onto the bitmap without the raster library, which must not change a bit.
  const Ref<Bitmap> picture = Bitmap::Create(13, 7);
  for (int y = 0; y < picture->Height(); ++y) {
    for (int x = 0; x < picture->Width(); ++x) {
      picture->Row(y)[x] = Premultiply(Argb(x * 21, 255 - y * 30, x * 19, 90));
    }
  }
  // Each place is exactly 13 by 7, so nothing is scaled. After the shift by (1, 2), the first lies
  // inside the bitmap, the second sticks out on the left, and the third at the top and on the
  // right.
  const Rect places[] = {{3, 2, 16, 9}, {-5, 10, 8, 17}, {25, -3, 38, 4}};
  for (const uint8_t alpha : {uint8_t{kOpaque}, uint8_t{100}, uint8_t{1}}) {
    for (const Rect& place : places) {
      const auto render = [&](bool clipped) {
        Canvas canvas;
        canvas.Fill(Argb(96, 40, 80, 120));
        // The clip is as large as the bitmap and so cuts nothing off; it only forces the other
        // route. It has to come before Translate(), or it would be shifted too.
        if (clipped) canvas.ClipRect({0, 0, 30, 20});
        canvas.Translate(1, 2);
        canvas.DrawImage(picture, place, alpha);
        const Ref<Bitmap> bitmap = Bitmap::Create(30, 20);
        canvas.RenderTo(*bitmap);
        return std::vector<Pixel>(bitmap->Pixels().begin(), bitmap->Pixels().end());
      };
      EXPECT_EQ(render(false), render(true)) << int{alpha} << " " << place.left;
    }
  }
}

TEST(Canvas, FillsARoundRectangleTheSameWithAndWithoutAClip) {
  // Without a clip only the corners' coverage comes from the raster library, and the colour is
  // laid on by our own blending, which must not change a bit. Its fills in an opaque colour round
  // otherwise than its blending, as 0xFF2B2C2D on nothing shows.
  const struct {
    Rect rect;
    int radius;
  } shapes[] = {{{3, 2, 27, 18}, 8},
                {{-5, 4, 12, 21}, 4},
                {{20, -3, 36, 13}, 8},
                {{1, 1, 29, 4}, 1},
                {{2, 3, 28, 19}, 13}};
  const Color colors[] = {0xFF2B2C2D, 0xFF3070C0, 0x80FF8000, 0x10FFFFFF};
  for (const Color ground : {kTransparent, Argb(96, 40, 80, 120)}) {
    for (const Color color : colors) {
      for (const bool anti_alias : {true, false}) {
        for (const auto& shape : shapes) {
          const auto render = [&](bool clipped) {
            Canvas canvas;
            canvas.Fill(ground);
            if (clipped) canvas.ClipRect({0, 0, 30, 20});
            canvas.Translate(1, 2);
            canvas.FillRoundRect(shape.rect, shape.radius,
                                 {.color = color, .anti_alias = anti_alias});
            const Ref<Bitmap> bitmap = Bitmap::Create(30, 20);
            canvas.RenderTo(*bitmap);
            return std::vector<Pixel>(bitmap->Pixels().begin(), bitmap->Pixels().end());
          };
          EXPECT_EQ(render(false), render(true)) << std::hex << ground << " " << color << std::dec
                                                 << " " << anti_alias << " " << shape.radius;
        }
      }
    }
  }
}

TEST(Canvas, DrawsCrisply) {
  constexpr Brush kSmooth = {.anti_alias = true};
  // Even with anti-aliasing, lines on whole coordinates give no partly covered pixels. The end
  // point is exclusive, so a line from 1 to 6 covers columns 1 to 5. A width of 2 at x = 2 takes
  // columns 1 and 2, and the outline stays inside its rectangle.
  EXPECT_EQ(Sketch([&](Canvas& c) {
              c.DrawLine({1, 1}, {6, 1}, kSmooth);
            }),
            "........ .#####.. ........ ........");
  EXPECT_EQ(Sketch([&](Canvas& c) {
              c.DrawLine({2, 0}, {2, 3}, {.stroke_width = 2});
            }),
            ".##..... .##..... .##..... ........");
  EXPECT_EQ(Sketch([&](Canvas& c) {
              c.StrokeRoundRect({1, 0, 7, 4}, 0, kSmooth);
            }),
            ".######. .#....#. .#....#. .######.");
  // An outer blur leaves the rectangle itself empty, here columns 3 and 4, and reaches two pixels
  // out on either side.
  EXPECT_EQ(Sketch([](Canvas& c) {
              c.FillRect({3, 0, 5, 4}, {.blur = {2, BlurStyle::Outer}});
            }),
            ".++..++. .++..++. .++..++. .++..++.");

  const Ref<Bitmap> dot = Bitmap::Create(1, 1);
  dot->Row(0)[0] = kRed;
  // One pixel stretched to 6 by 2 has to stay opaque up to its edges, without fading into the
  // transparent surroundings.
  EXPECT_EQ(Sketch([&](Canvas& c) {
              c.DrawImage(dot, {1, 1, 7, 3});
            }),
            "........ .######. .######. ........");
}

TEST(Canvas, RecoversFromAScaleOfZeroAndASpareRestore) {
  EXPECT_EQ(Sketch([](Canvas& c) {
              c.Save();
              c.Scale(0);
              c.FillRect({0, 0, 8, 4}, {});
              c.Restore();
              // One Restore() more than there were Save() calls. It must be ignored, and the last
              // rectangle must come out at its normal size, so the scale of zero has not outlived
              // the first Restore().
              c.Restore();
              c.FillRect({0, 0, 2, 1}, {});
            }),
            "##...... ........ ........ ........");
}

}  // namespace
}  // namespace gui
