// The properties that every control understands.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "gui/core/screen_scale.h"
#include "gui/widgets/control.h"

namespace gui {
namespace {

/// Ids that set the same thing for each look.
using LookIds = PerLook<std::optional<Property>>;

constexpr LookIds kTextColours = {Property::TextColour, Property::FocusedTextColour,
                                  Property::DisabledTextColour, Property::HoverTextColour,
                                  Property::HoverFocusedTextColour};
constexpr LookIds kBackgrounds = {Property::Background, Property::FocusedBackground,
                                  Property::DisabledBackground, Property::HoverBackground,
                                  Property::HoverFocusedBackground};
constexpr LookIds kBorders = {Property::Border, Property::FocusedBorder, Property::DisabledBorder,
                              Property::HoverBorder, Property::HoverFocusedBorder};
constexpr LookIds kFills = {Property::Fill, Property::FocusedFill, Property::DisabledFill,
                            Property::HoverFill, Property::HoverFocusedFill};
constexpr LookIds kImagePaths = {Property::ImagePath,
                                 Property::FocusedImagePath,
                                 {},
                                 Property::HoverImagePath,
                                 Property::HoverFocusedImagePath};
constexpr LookIds kImagePackages = {Property::ImagePackage,
                                    Property::FocusedImagePackage,
                                    {},
                                    Property::HoverImagePackage,
                                    Property::HoverFocusedImagePackage};
constexpr LookIds kImageIds = {
    Property::Image, Property::FocusedImage, {}, Property::HoverImage, Property::HoverFocusedImage};
constexpr LookIds kIconPackages = {Property::IconPackage, Property::FocusedIconPackage,
                                   Property::DisabledIconPackage, Property::HoverIconPackage,
                                   Property::HoverFocusedIconPackage};
constexpr LookIds kIconIds = {Property::Icon, Property::FocusedIcon, Property::DisabledIcon,
                              Property::HoverIcon, Property::HoverFocusedIcon};

constexpr VisualState kLooks[] = {VisualState::Normal, VisualState::Focused, VisualState::Disabled,
                                  VisualState::Hover, VisualState::HoverFocused};

/// Ids marked in a table, which tells at once whether a group of them applies to a property. An id
/// beyond the table counts as marked, so that it is always looked at closely.
class PropertySet {
 public:
  constexpr PropertySet(std::initializer_list<LookIds> tables,
                        std::initializer_list<Property> more = {}) {
    for (const LookIds& ids : tables) {
      for (const VisualState look : kLooks) {
        if (ids[look]) Add(*ids[look]);
      }
    }
    for (const Property id : more) Add(id);
  }

  constexpr bool Contains(Property id) const {
    const auto index = static_cast<size_t>(id);
    return index >= kSize || (words_[index / kBits] >> (index % kBits) & 1) != 0;
  }

 private:
  static constexpr size_t kBits = 64;
  static constexpr size_t kSize = 2048;

  constexpr void Add(Property id) {
    const auto index = static_cast<size_t>(id);
    if (index < kSize) words_[index / kBits] |= uint64_t{1} << (index % kBits);
  }

  std::array<uint64_t, kSize / kBits> words_{};
};

constexpr PropertySet kColourIds({kTextColours, kBackgrounds, kBorders, kFills},
                                 {Property::MarkedTextColour});
constexpr PropertySet kPictureIds({kImagePaths, kImagePackages, kImageIds, kIconPackages,
                                   kIconIds});

}  // namespace

void CControl::ApplyProperties(PropertyList properties) {
  appearance.secondary_text.clear();
  appearance.font.reset();
  for (const VisualState look : kLooks) {
    if (kImagePaths[look]) appearance.images[look].path.clear();
  }

  CView& view = *GetView();
  for (const PropertyNode& node : properties) {
    switch (node.id) {
      case Property::SecondaryText: appearance.secondary_text = node.value.Path(); break;
      case Property::Font: appearance.font = node.value.Guid(); break;
      case Property::FontSize: appearance.font_size = node.value.Int(); break;
      case Property::Opacity: view.SetAlpha(node.value.As<uint8_t>()); break;
      case Property::Focusable: view.SetFocusable(node.value.Flag()); break;
      case Property::MarkTracking: view.SetMarkingEnabled(node.value.Flag()); break;
      case Property::DrawFill: view.SetFill(node.value.Flag()); break;
      case Property::DrawBorder: view.SetOutline(node.value.Flag()); break;
      case Property::DrawShadow: view.SetGlow(node.value.Flag()); break;
      case Property::CompositeFlag: view.SetCompositeFlag(node.value.Flag()); break;
      default:
        ApplyGeometry(node);
        ApplyColour(node);
        ApplyPicture(node);
        ApplyLayoutWord(node);
    }
  }
}

void CControl::ApplyGeometry(const PropertyNode& node) {
  CView& view = *GetView();
  const int number = node.value.Int();
  switch (node.id) {
    case Property::X: view.SetX(number); break;
    case Property::Y: view.SetY(number); break;
    case Property::Width: view.SetWidth(number); break;
    case Property::Height: view.SetHeight(number); break;
    case Property::MarginX:
      view.SetHMargin(number);
      host_->SetHMargin(number);
      host_->SetX(number);
      break;
    case Property::MarginY:
      view.SetVMargin(number);
      host_->SetVMargin(number);
      host_->SetY(number);
      break;
    case Property::AutoHeight: view.SetAutoHeight(node.value.Flag()); break;
    case Property::AutoWidth: view.SetAutoWidth(node.value.Flag()); break;
    case Property::AutoSize: view.SetAutoSize(node.value.Flag()); break;
    case Property::CornerRadius: corner_radius_ = number; break;
    case Property::FrameMargin: frame_margin_ = number; break;
    default: break;
  }
}

void CControl::ApplyColour(const PropertyNode& node) {
  if (!kColourIds.Contains(node.id)) return;
  const Color colour = node.value.Colour();
  for (const VisualState look : kLooks) {
    if (node.id == kTextColours[look]) appearance.text_colours[look] = colour;
    if (node.id == kBackgrounds[look]) appearance.backgrounds[look] = colour;
    if (node.id == kBorders[look]) appearance.borders[look] = colour;
    if (node.id == kFills[look]) appearance.fills[look] = colour;
  }
  // The normal look shows at once, for the controls that never change their look.
  switch (node.id) {
    case Property::TextColour: GetView()->SetTextColour(colour); break;
    case Property::Background: GetView()->SetBackgroundColour(colour); break;
    case Property::Border: border_colour_ = colour != 0 ? colour : border_colour_; break;
    case Property::Fill: fill_colour_ = colour != 0 ? colour : fill_colour_; break;
    case Property::MarkedTextColour: appearance.marked_text_colour = colour; break;
    default: break;
  }
}

void CControl::ApplyPicture(const PropertyNode& node) {
  if (!kPictureIds.Contains(node.id)) return;
  for (const VisualState look : kLooks) {
    LookPicture& image = appearance.images[look];
    if (node.id == kImagePaths[look]) {
      image.path = node.value.Path();
      GetView()->SetImageFromPath(image.path);
    } else if (node.id == kImagePackages[look] || node.id == kImageIds[look]) {
      if (node.id == kImagePackages[look]) image.package = node.value.Guid();
      if (node.id == kImageIds[look]) image.id = node.value.ImageId();
      if (image.id != 0) GetView()->SetImageById(image.package, image.id);
    }
    if (node.id == kIconPackages[look]) appearance.icons[look].package = node.value.Guid();
    if (node.id == kIconIds[look]) appearance.icons[look].id = node.value.ImageId();
  }
}

void CControl::ApplyLayoutWord(const PropertyNode& node) {
  const int number = node.value.Int();
  switch (node.id) {
    case Property::Orientation: layout_words_.orientation = node.value.As<Orientation>(); break;
    case Property::ExtraBreadth: layout_words_.extra_breadth = number; break;
    case Property::LeftMargin: layout_words_.left_margin = number; break;
    case Property::TopMargin: layout_words_.top_margin = number; break;
    case Property::HorizontalGap: layout_words_.horizontal_gap = number; break;
    case Property::VerticalGap: layout_words_.vertical_gap = number; break;
    case Property::ListStart: layout_words_.start = number; break;
    case Property::ListGap: layout_words_.gap = number; break;
    default: break;
  }
}

Spacing CControl::ScaledSpacing() const {
  return {ScaleX(layout_words_.left_margin), ScaleY(layout_words_.top_margin),
          ScaleX(layout_words_.horizontal_gap), ScaleY(layout_words_.vertical_gap)};
}

}  // namespace gui
