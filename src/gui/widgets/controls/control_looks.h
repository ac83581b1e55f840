#pragma once

#include "generated/pictures.h"
#include "gui/widgets/controls/buttons/switch.h"
#include "gui/widgets/looks.h"

/// The theme's looks for the controls, beside those of gui/widgets/looks.h. A look whose pictures
/// have a fixed size includes that size.
namespace gui::look {

inline constexpr int kFieldTextX = theme::Grid(1) + theme::Grid(1) / 2;

inline constexpr PropertyNode kEditBox[] = {
    Include(kField),
    {Property::TextX, kFieldTextX},
};

inline constexpr PropertyNode kListRows[] = {
    {Property::ListTextColour, theme::kText},
    {Property::ListFocusedTextColour, theme::kAccent},
    {Property::ListHoverTextColour, theme::kText},
    {Property::RowFocusedBackground, theme::kFocusWash},
    {Property::RowHoverBackground, theme::kHoverWash},
    {Property::RowHoverFocusedTextColour, theme::kAccentHover},
    {Property::RowHoverFocusedBackground, theme::kHoverFocusWash},
};

inline constexpr PropertyNode kListBox[] = {Include(kField), Include(kListRows)};

inline constexpr PropertyNode kDropDown[] = {
    Include(kField),
    Include(kListRows),
    {Property::MarginX, theme::Grid(1) / 2},
    {Property::TextX, theme::Grid(1)},
    {Property::TextAlign, Align::Start},
    {Property::ArrowWidth, theme::kIconSize},
    {Property::ArrowHeight, theme::kIconSize},
    {Property::ImagePath, picture::DropDownArrow},
    {Property::FocusedImagePath, picture::DropDownArrowFocused},
    {Property::HoverImagePath, picture::DropDownArrowHover},
};

inline constexpr PropertyNode kSwitch[] = {
    Include(kLabel),
    {Property::Width, theme::Grid(14)},
    {Property::Height, theme::kControlHeight},
    {Property::OnImage, picture::SwitchOn},
    {Property::OffImage, picture::SwitchOff},
    {Property::FocusedOnImage, picture::SwitchFocusedOn},
    {Property::FocusedOffImage, picture::SwitchFocusedOff},
    {Property::DisabledOnImage, picture::SwitchDisabledOn},
    {Property::DisabledOffImage, picture::SwitchDisabledOff},
    {Property::HoverOnImage, picture::SwitchHoverOn},
    {Property::HoverOffImage, picture::SwitchHoverOff},
    {Property::HoverFocusedOnImage, picture::SwitchHoverFocusedOn},
    {Property::HoverFocusedOffImage, picture::SwitchHoverFocusedOff},
};

/// "PWM" or "DC". Neither means off, so both light up.
inline constexpr PropertyNode kFanModeSwitch[] = {
    Include(kSwitch),
    {Property::SwitchKind, SwitchKind::FanMode},
    {Property::OffImage, picture::SwitchRight},
    {Property::FocusedOffImage, picture::SwitchFocusedRight},
    {Property::HoverOffImage, picture::SwitchHoverRight},
    {Property::HoverFocusedOffImage, picture::SwitchHoverFocusedRight},
};

inline constexpr PropertyNode kCheckBox[] = {
    {Property::Width, theme::Grid(3)},
    {Property::Height, theme::Grid(3)},
    {Property::Image, picture::CheckBox},
    {Property::FocusedImage, picture::CheckBoxFocused},
    {Property::HoverImage, picture::CheckBoxTicked},
    {Property::HoverFocusedImage, picture::CheckBoxTickedHover},
};

inline constexpr PropertyNode kActionItem[] = {
    Include(kLabel),
    Include(kRow),
    {Property::Height, theme::kControlHeight},
    {Property::TextX, theme::Grid(1)},
    {Property::TextVAlign, Align::Center},
    {Property::ActionIcon, picture::RemoveEntry},
    {Property::ActionIconPointed, picture::RemoveEntryPointed},
};

inline constexpr PropertyNode kMultiLineLabel[] = {
    Include(kLabel),
    Include(kRow),
    {Property::MarginX, theme::Grid(1)},
    {Property::TextVAlign, Align::Center},
    {Property::FocusedTextColour, theme::kAccent},
    {Property::HoverFocusedTextColour, theme::kAccentHover},
};

inline constexpr PropertyNode kClock[] = {
    Include(kFocusRing),
    {Property::Width, 170},
    {Property::Height, theme::Grid(6)},
    {Property::TextColour, theme::kText},
    {Property::FocusedTextColour, theme::kAccent},
    {Property::HoverTextColour, theme::kAccentHover},
    {Property::Icon, picture::ClockSettings},
};

inline constexpr PropertyNode kPicker[] = {
    Include(kLabel),
    {Property::FocusedTextColour, theme::kAccent},
    {Property::Width, 176},
    {Property::AutoHeight, true},
    {Property::PickerFieldWidth, 56},
    {Property::PickerFieldHeight, 28},
    {Property::HorizontalGap, 4},
    {Property::VerticalGap, 4},
    {Property::UpImage, picture::StepUp},
    {Property::UpHoverImage, picture::StepUpHover},
    {Property::DownImage, picture::StepDown},
    {Property::DownHoverImage, picture::StepDownHover},
    {Property::SetImage, picture::PickerButton},
    {Property::SetHoverImage, picture::PickerButtonHover},
    {Property::SetFocusedImage, picture::PickerButtonFocused},
    {Property::CancelImage, picture::PickerButton},
    {Property::CancelHoverImage, picture::PickerButtonHover},
    {Property::CancelFocusedImage, picture::PickerButtonFocused},
};

inline constexpr PropertyNode kSeparator[] = {
    {Property::Height, 1},
    {Property::TextColour, theme::kDivider},
};

inline constexpr PropertyNode kSlider[] = {
    {Property::Height, theme::Grid(1)},
    {Property::Background, theme::kWell},
    {Property::HighlightColour, theme::kAccent},
    {Property::DisabledBackground, theme::kDisabled},
};

inline constexpr PropertyNode kDial[] = {
    {Property::Width, 200},
    {Property::Height, 200},
    {Property::TextColour, theme::kSecondaryText},
    {Property::HighlightColour, theme::kAccent},
    {Property::DialFacePath, picture::DialFace},
    {Property::DialLayerAPath, picture::DialGlow},
    {Property::DialLayerBPath, picture::DialNeedle},
    {Property::DialStartAngle, 135},
    {Property::DialEndAngle, 405},
};

inline constexpr PropertyNode kGraph[] = {
    {Property::Background, theme::kWell},
    {Property::CurveColour, theme::kAccent},
};

inline constexpr PropertyNode kFanChart[] = {
    {Property::Width, 515},
    {Property::Height, 266},
    {Property::CurveOffsetX, 10},
    {Property::CurveOffsetY, 10},
    {Property::CurveColour, theme::kAccent},
    {Property::DisabledTextColour, theme::kDisabled},  // The Manual curve as last saved.
};

inline constexpr PropertyNode kCurvePoint[] = {
    {Property::Width, 21},
    {Property::Height, 21},
    {Property::Image, picture::CurvePoint},
    {Property::HoverImage, picture::CurvePointHover},
    {Property::FocusedImage, picture::CurvePointFocused},
};

}  // namespace gui::look
