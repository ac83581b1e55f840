#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

#include "uefi/base.h"

namespace gui {

/// What a style can set on a control. A class ignores the properties that it does not read.
/// Lengths marked (x) or (y) are written for 1024 x 768 and scaled by BuildPropertyList; the
/// containers scale their spacings themselves. Colours are ARGB, and a look's colour of 0 keeps
/// the current one: use theme::kClear for "none".
enum class Property : uint16_t {
  /// Stands for all the rows of another list, such as a shared look of gui/widgets/looks.h.
  Include = 1,
  CornerRadius,     ///< Of the frame.
  FrameMargin,      ///< Between the frame and the edges of the view; the shadow lies there.
  HighlightColour,  ///< Of a slider's bar and a dial's major ticks.

  // Geometry.
  X = 301,        ///< (x)
  Y = 302,        ///< (y)
  Width = 303,    ///< (x)
  Height = 304,   ///< (y)
  MarginX = 322,  ///< (x) The host view's offset, and the margin of an alignment.
  MarginY = 323,  ///< (y)
  AutoHeight = 330,
  AutoWidth = 331,
  AutoSize = 332,

  // Behaviour and frame.
  Opacity = 329,
  Focusable = 335,
  MarkTracking = 366,  ///< Keeps the descendant that last had the focus marked.
  DrawFill = 393,
  DrawBorder = 394,
  DrawShadow = 395,
  CompositeFlag = 409,

  // Text.
  SecondaryText = 308,  ///< Never carried by a style table.
  Font = 309,           ///< The address of a font file's GUID.
  FontSize = 310,       ///< (y)
  TextAlign = 312,      ///< An Align.
  TextVAlign = 328,     ///< An Align.
  TextX = 333,          ///< (x)
  TextIndent = 334,     ///< (x)
  FixedHeight = 402,    ///< (x) The least height of a label that follows its text.

  // Colours of the five looks.
  TextColour = 305,
  FocusedTextColour = 314,
  DisabledTextColour = 315,
  HoverTextColour = 316,
  HoverFocusedTextColour = 317,
  MarkedTextColour = 1024,
  Background = 306,
  FocusedBackground = 336,
  HoverBackground = 337,
  HoverFocusedBackground = 338,
  DisabledBackground = 339,
  Border = 1000,
  FocusedBorder = 1001,
  DisabledBorder = 1002,
  HoverBorder = 1003,
  HoverFocusedBorder = 1004,
  Fill = 1005,
  FocusedFill = 1006,
  DisabledFill = 1007,
  HoverFill = 1008,
  HoverFocusedFill = 1009,

  // Pictures of the looks: a path, or an id in a package (by default the GUI image package).
  ImagePath = 313,
  FocusedImagePath = 324,
  HoverImagePath = 326,
  HoverFocusedImagePath = 327,
  ImagePackage = 367,
  FocusedImagePackage = 368,
  HoverImagePackage = 370,
  HoverFocusedImagePackage = 371,
  Image = 372,
  FocusedImage = 373,
  HoverImage = 375,
  HoverFocusedImage = 376,
  IconPackage = 377,
  FocusedIconPackage = 378,
  HoverIconPackage = 379,
  HoverFocusedIconPackage = 380,  ///< Never carried by a style table.
  DisabledIconPackage = 381,
  Icon = 382,
  FocusedIcon = 383,
  HoverIcon = 384,
  HoverFocusedIcon = 385,
  DisabledIcon = 386,

  // Containers.
  Orientation = 340,   ///< Slide-out and drag list: an Orientation.
  ExtraBreadth = 341,  ///< Drag list: room added across the list.
  LeftMargin = 342,    ///< Tree node, panel, stack, picker and chart, like the next three.
  TopMargin = 343,
  HorizontalGap = 344,
  VerticalGap = 345,
  ListStart = 346,       ///< Lists: room before the first child.
  ListGap = 347,         ///< Lists: room between children, and kept around one scrolled to.
  NavigationMode = 353,  ///< Page: a PageNavigationMode.
  TickInterval = 354,    ///< Page: ticks of 100 ms between its Tick events.
  ClipChildren = 405,    ///< Page.
  ActivateOnMove = 388,  ///< Horizontal list.
  NoWrap = 400,          ///< Horizontal list.
  PanelMode = 407,       ///< Panel: a PanelMode.

  // Tree node.
  Expandable = 348,
  ExpandedArrow = 599,
  CollapsedArrow = 600,
  SpareArrow = 601,
  NodeActionIcon = 602,
  NodeActionIconPointed = 603,

  // Button and action item.
  SizeToCaption = 349,
  IconSize = 350,      ///< (x)
  NominalWidth = 351,  ///< (x)
  ButtonLayout = 352,  ///< A ButtonLayoutKind.
  ActivateOnFocus = 392,
  CaptionBackground = 396,  ///< Never carried by a style table.
  FocusedCaptionBackground = 397,
  ActivateUnfocusable = 399,
  HoverEvents = 401,
  WrapCaption = 406,
  ActionIcon = 604,
  ActionIconPointed = 605,

  // Switch.
  SwitchKind = 398,
  OnPath = 501,
  OffPath = 502,
  DisabledOnPath = 503,
  DisabledOffPath = 504,
  HoverOnPath = 505,
  HoverOffPath = 506,
  FocusedOnPath = 507,
  FocusedOffPath = 508,
  HoverFocusedOnPath = 509,
  HoverFocusedOffPath = 510,
  OnPackage = 539,
  OffPackage = 540,
  DisabledOnPackage = 541,
  DisabledOffPackage = 542,
  HoverOnPackage = 543,
  HoverOffPackage = 544,
  HoverFocusedOnPackage = 545,
  HoverFocusedOffPackage = 546,
  FocusedOnPackage = 547,
  FocusedOffPackage = 548,
  OnImage = 549,
  OffImage = 550,
  DisabledOnImage = 551,
  DisabledOffImage = 552,
  HoverFocusedOnImage = 553,
  HoverFocusedOffImage = 554,
  HoverOnImage = 555,
  HoverOffImage = 556,
  FocusedOnImage = 557,
  FocusedOffImage = 558,

  // List box and drop-down.
  ListFollowsRows = 390,
  MayOpenUpwards = 391,
  CancelOnOutsideClick = 408,
  ArrowHeight = 512,  ///< (y)
  ArrowWidth = 513,   ///< (x)
  ListTextColour = 1010,
  ListBackground = 1011,
  ListFocusedTextColour = 1012,
  ListFocusedBackground = 1013,
  ListHoverTextColour = 1014,
  ListHoverBackground = 1015,
  RowTextColour = 1016,
  RowBackground = 1017,
  RowFocusedTextColour = 1018,
  RowFocusedBackground = 1019,
  RowHoverTextColour = 1020,
  RowHoverBackground = 1021,
  RowHoverFocusedTextColour = 1022,
  RowHoverFocusedBackground = 1023,

  // Edit box.
  AutoCommit = 355,

  // Separator.
  LineStyle = 311,  ///< A CSeparatorLine::Style.

  // Dial.
  DialFacePath = 514,
  DialLayerAPath = 515,
  DialLayerBPath = 516,
  DialStartAngle = 517,
  DialEndAngle = 518,

  // Captioned image.
  CaptionX = 403,  ///< (x)
  CaptionY = 404,  ///< (x)

  // Date and time pickers.
  PickerFieldWidth = 527,   ///< (x)
  PickerFieldHeight = 528,  ///< (y)
  UpPath = 519,
  UpHoverPath = 521,
  UpFocusedPath = 522,
  DownPath = 523,
  DownHoverPath = 525,
  DownFocusedPath = 526,
  SetPath = 529,
  SetHoverPath = 531,
  SetFocusedPath = 532,
  CancelPath = 533,
  CancelHoverPath = 535,
  CancelFocusedPath = 536,
  UpPackage = 565,
  UpHoverPackage = 567,
  UpFocusedPackage = 568,
  DownPackage = 569,
  DownHoverPackage = 571,
  DownFocusedPackage = 573,
  SetPackage = 574,
  SetHoverPackage = 576,
  SetFocusedPackage = 577,
  CancelPackage = 578,
  CancelHoverPackage = 580,
  CancelFocusedPackage = 581,
  UpImage = 582,
  UpHoverImage = 584,
  UpFocusedImage = 585,
  DownImage = 586,
  DownHoverImage = 588,
  DownFocusedImage = 589,
  SetImage = 590,
  SetHoverImage = 592,
  SetFocusedImage = 593,
  CancelImage = 594,
  CancelHoverImage = 596,
  CancelFocusedImage = 597,

  // Fan-curve chart and graph.
  CurveRecord = 361,    ///< The address of a FanCurveRecord.
  PlotWidth = 362,      ///< (x)
  PlotHeight = 363,     ///< (x)
  CurveOffsetX = 364,   ///< (x)
  CurveOffsetY = 365,   ///< (x)
  GraphSettings = 387,  ///< The address of the graph's settings record.
  CurveColour = 389,
};

struct PropertyNode;

/// Properties in the order they apply: of two rows with one id, the later wins.
using PropertyList = std::span<const PropertyNode>;

/// A number, flag, colour or enumerator; or the address of a path, GUID, record or list, which
/// must outlive the call that applies it. Reading it as another kind gives zero or null.
class PropertyValue {
 public:
  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
  constexpr PropertyValue(T number) : number_(static_cast<int64_t>(number)) {}
  template <typename T>
  constexpr PropertyValue(const T* record, size_t count = 1)
      : number_(static_cast<int64_t>(count)), record_(record), kind_(&kind_of<T>) {}

  constexpr int32_t Int() const { return As<int32_t>(); }
  constexpr uint32_t Colour() const { return As<uint32_t>(); }
  constexpr uint16_t ImageId() const { return As<uint16_t>(); }
  constexpr bool Flag() const { return As<int64_t>() != 0; }
  template <typename T>
  constexpr T As() const {
    return static_cast<T>(kind_ ? 0 : number_);
  }

  const char* Path() const { return Record<char>() ? Record<char>() : ""; }
  EFI_GUID Guid() const { return Record<EFI_GUID>() ? *Record<EFI_GUID>() : EFI_GUID{}; }
  PropertyList List() const;
  template <typename T>
  const T* Record() const {
    return kind_ == &kind_of<T> ? static_cast<const T*>(record_) : nullptr;
  }

 private:
  /// Its address tells one record type from another.
  template <typename T>
  static inline char kind_of = 0;

  int64_t number_ = 0;
  const void* record_ = nullptr;
  const char* kind_ = nullptr;
};

/// One property with its value: `{Property::Width, 120}`.
struct PropertyNode {
  Property id;
  PropertyValue value;
};

/// The row that stands for all of `rows`.
template <size_t N>
constexpr PropertyNode Include(const PropertyNode (&rows)[N]) {
  return {Property::Include, {rows, N}};
}

/// The style of one layout id in a page's style table:
///
///   constexpr StyleTableRow<Layout> kStyles[] = {
///       {Layout::Ok, {Include(look::kButton), {Property::X, 16}, {Property::Width, 120}}},
///   };
template <typename LayoutId>
struct StyleTableRow {
  LayoutId layout;
  std::initializer_list<PropertyNode> properties;
};

/// The list that a control gets from a style: includes expanded, lengths scaled to the screen,
/// and the ids that style tables never carry left out.
std::vector<PropertyNode> BuildPropertyList(PropertyList style);

}  // namespace gui
