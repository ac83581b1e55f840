#include "gui/core/compositing/surface.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/core/raster/blend.h"

namespace gui {
namespace {

/// The pictures of the last few paintings. Views that look alike paint alike: the row that takes
/// the focus as the one that had it, and the frames of the controls on those rows. A painting
/// that has been rendered lately is then not rendered again but shares its picture.
class SharedPictures {
 public:
  static SharedPictures& Instance() {
    static auto& pictures = *new SharedPictures;
    return pictures;
  }

  Ref<Bitmap> Find(const Canvas& painting, int width, int height) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
      return entry.bitmap->Width() == width && entry.bitmap->Height() == height &&
             entry.painting == painting;
    });
    if (found == entries_.end()) return nullptr;
    // The most recent comes last.
    std::rotate(found, found + 1, entries_.end());
    return entries_.back().bitmap;
  }

  /// Keeps the picture of a painting of shapes. Texts are left out: they are many, and the live
  /// ones change every second, which would soon push the looks of the rows out. False when the
  /// picture is not kept.
  bool Add(const Canvas& painting, const Ref<Bitmap>& bitmap) {
    const size_t bytes = bitmap->Pixels().size_bytes();
    if (bytes > kMaxPictureBytes || painting.DrawsText()) return false;
    while (!entries_.empty() && (entries_.size() == kMaxEntries || bytes_ + bytes > kMaxBytes)) {
      bytes_ -= entries_.front().bitmap->Pixels().size_bytes();
      entries_.erase(entries_.begin());
    }
    entries_.push_back({painting, bitmap});
    bytes_ += bytes;
    return true;
  }

  void Clear() {
    entries_.clear();
    bytes_ = 0;
  }

 private:
  /// Enough for the looks of a page's rows and controls, in and out of focus.
  static constexpr size_t kMaxEntries = 16;
  static constexpr size_t kMaxBytes = 1 << 20;
  /// A row across a page; no panels or screens.
  static constexpr size_t kMaxPictureBytes = 256 * 1024;

  struct Entry {
    Canvas painting;
    Ref<Bitmap> bitmap;
  };

  std::vector<Entry> entries_;
  size_t bytes_ = 0;
};

}  // namespace

std::unique_ptr<CSurface> CreateSurface(int width, int height) {
  return std::make_unique<CSurface>(width, height);
}

void DestroySurface(std::unique_ptr<CSurface>& surface) { surface.reset(); }

void ForgetSharedPictures() { SharedPictures::Instance().Clear(); }

Ref<Bitmap> CSurface::RenderCorners(const Canvas& painting, int width, int height) {
  // The corners of a plate look the same on a smaller one, which spares the pixels of a panel.
  constexpr int kLargestRadius = 64;
  const std::optional<Canvas::Plate> plate = painting.SolidPlate();
  if (!plate || plate->rect != Rect{0, 0, width, height}) return nullptr;
  const int radius = plate->radius;
  if (radius > kLargestRadius || 2 * radius > std::min(width, height)) return nullptr;
  Ref<Bitmap> corners = Bitmap::Create(2 * radius, 2 * radius);
  if (!corners) return nullptr;
  Canvas small;
  small.FillRoundRect(corners->Bounds(), radius, plate->brush);
  small.RenderTo(*corners);
  return corners;
}

bool CSurface::Replace(Canvas painting) {
  if (painting_ == painting) return false;
  filtered_ = nullptr;

  const std::optional<Color> solid_color = painting.SolidColor();
  solid_color_ = solid_color.value_or(kTransparent);
  corners_ = solid_color ? nullptr : RenderCorners(painting, width_, height_);
  if (corners_) solid_color_ = painting.SolidPlate()->brush.color;
  if (solid_color || corners_) {
    bitmap_ = nullptr;
    shared_ = false;
  } else if (Ref<Bitmap> shared = SharedPictures::Instance().Find(painting, width_, height_)) {
    bitmap_ = std::move(shared);
    shared_ = true;
  } else {
    if (bitmap_ && !shared_) {
      bitmap_->Clear();
    } else {
      bitmap_ = Bitmap::Create(width_, height_);
    }
    if (bitmap_) painting.RenderTo(*bitmap_);
    shared_ = bitmap_ && SharedPictures::Instance().Add(painting, bitmap_);
  }
  painting_ = std::move(painting);
  return true;
}

void CSurface::PaintOver(const Canvas& painting) {
  if (Bitmap* bitmap = GetWritableBitmap()) painting.RenderTo(*bitmap);
}

Bitmap* CSurface::GetWritableBitmap() {
  const std::optional<Canvas> painting = std::exchange(painting_, std::nullopt);
  filtered_ = nullptr;
  if (bitmap_ && !shared_) return bitmap_;
  Ref<Bitmap> own = Bitmap::Create(width_, height_);
  if (!own) return nullptr;
  if (bitmap_) {
    CopyArea(*own, own->Bounds(), *bitmap_, {});
  } else if (corners_ && painting) {
    painting->RenderTo(*own);
  } else {
    FillArea(*own, own->Bounds(), solid_color_);
  }
  bitmap_ = std::move(own);
  corners_ = nullptr;
  shared_ = false;
  return bitmap_;
}

Image CSurface::GetFiltered(const ColorMatrix& matrix) {
  const Ref<Bitmap>& pixels = bitmap_ ? bitmap_ : corners_;
  if (filtered_ || !pixels) return filtered_;
  filtered_ = Bitmap::Create(pixels->Width(), pixels->Height());
  if (!filtered_) return nullptr;
  CopyArea(*filtered_, filtered_->Bounds(), *pixels, {});
  ApplyColorMatrix(matrix, *filtered_);
  return filtered_;
}

}  // namespace gui
