#pragma once
// The focus picker's visual constants, in one place.

namespace nolvex::FocusPickerStyle {

// The group labels: spaced bold capitals, and the gap before the second and third group.
inline constexpr int kGroupLabelPx = 10;
inline constexpr double kGroupLabelSpacing = 0.7;
inline constexpr int kGroupGap = 6;

// A template row: its name, total and description, padding and the space between the lines.
inline constexpr int kRowNamePx = 15;
inline constexpr int kRowCaptionPx = 11;
inline constexpr int kRowPadX = 16;
inline constexpr int kRowPadY = 8;
inline constexpr int kRowLineGap = 2;
inline constexpr int kRowNameTotalGap = 8;
inline constexpr double kRowHoverAlpha = 0.06;

// The session bar: its size, the corners of a segment, the room on each side of a break and
// the break's opacity.
inline constexpr int kBarWidth = 108;
inline constexpr int kBarHeight = 6;
inline constexpr double kBarSegmentRadius = 2;
inline constexpr double kBarBreakInset = 1.5;
inline constexpr double kBarBreakAlpha = 0.45;

// The custom row: its steppers' spacing and parts, the total line and the Start button.
inline constexpr int kStepperGap = 14;
inline constexpr int kStepperSpacing = 4;
inline constexpr int kStepperLabelPx = 11;
inline constexpr int kStepperValuePx = 13;
inline constexpr int kStepperValueWidth = 34;
inline constexpr int kStepTapSide = 22;
inline constexpr int kStepGlyphPx = 16;
inline constexpr double kInactiveTapAlpha = 0.35;
inline constexpr int kCustomLineGap = 8;
inline constexpr int kTotalTextPx = 12;
inline constexpr int kStartTextPx = 13;
inline constexpr int kStartPadX = 16;
inline constexpr int kStartPadY = 7;
inline constexpr double kStartRadius = 8;
inline constexpr double kStartTintAlpha = 0.18;
inline constexpr double kStartBorderAlpha = 0.50;

}  // namespace nolvex::FocusPickerStyle
