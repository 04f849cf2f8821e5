#pragma once
// The sizes, alphas and durations of the toolbar's controls, in one place; those of the controls
// the kit builds rows from are in their own header, included here.

#include "widgets/common/toolbar/ToolControlStyle.h"

namespace nolvex::ToolbarStyle {

// The stepper's number.
inline constexpr int kStepperNumberPx = 13;
inline constexpr int kStepperNumberPad = 6;
inline constexpr int kLongPressMs = 500;

// The full-width text action of popovers.
inline constexpr int kActionHeight = 32;
inline constexpr double kActionRadius = 8;
inline constexpr int kActionTextPx = 13;
inline constexpr int kActionPadX = 12;
inline constexpr double kActionHoverAlpha = 0.06;

// The strip: the gaps between the trailing buttons and the inset of the row from its ends.
inline constexpr int kClusterGap = 2;
inline constexpr int kFlexSlotGap = 6;
inline constexpr int kStripInset = 6;

// The task rows: the pill, the muted note, the countdown and the bordered menu buttons.
inline constexpr int kPillHeight = 26;
inline constexpr int kPillPadX = 10;
inline constexpr int kPillIconPx = 15;
inline constexpr int kPillGap = 5;
inline constexpr double kPillRadius = 13;
inline constexpr double kPillFillAlpha = 0.14;
inline constexpr int kPillTextPx = 12;
inline constexpr int kNoteIconPx = 17;
inline constexpr int kNoteTextPx = 12;
inline constexpr int kNoteGap = 5;
inline constexpr int kNotePadX = 4;
inline constexpr int kCountdownTextPx = 12;
inline constexpr int kCountdownPadX = 6;
inline constexpr double kBorderedIconShare = 0.6;
inline constexpr double kBorderedDisabledTop = 0.35;
inline constexpr double kBorderedDisabledBottom = 0.10;
inline constexpr double kBorderedDisabledBorder = 0.20;
inline constexpr double kBorderedDisabledIcon = 0.35;
inline constexpr double kBorderedNeutralTop = 0.90;
inline constexpr double kBorderedNeutralBottom = 0.25;
inline constexpr double kBorderedNeutralBorder = 0.50;
inline constexpr double kBorderedColouredTop = 0.40;
inline constexpr double kBorderedColouredBottom = 0.14;
inline constexpr double kBorderedColouredBorder = 0.55;
// The priority chip of the recipe builder.
inline constexpr int kChipHeight = 26;
inline constexpr int kChipPadX = 10;
inline constexpr double kChipRadius = 8;
inline constexpr double kChipFillAlpha = 0.14;
inline constexpr int kChipTextPx = 12;
// The label between a repeat stepper's buttons: at most this wide, cut with an ellipsis.
inline constexpr int kStepLabelPx = 12;
inline constexpr int kStepLabelMaxWidth = 72;
inline constexpr int kStepLabelPadX = 4;
inline constexpr double kStepLabelFadedAlpha = 0.45;
// The weekday popover: its estimated height, its padding and the gaps between its chips.
inline constexpr int kWeekdayPopoverHeight = 290;
inline constexpr int kWeekdayPopoverWidth = 300;
inline constexpr int kWeekdayPopoverPad = 14;
inline constexpr int kWeekdayChipGap = 6;
// The theme popover: its estimated height, width and padding.
inline constexpr int kThemePopoverHeight = 190;
inline constexpr int kThemePopoverWidth = 280;
inline constexpr int kThemePopoverPad = 14;
// The small spaced caption of popovers and their body text.
inline constexpr int kCaptionTextPx = 11;
inline constexpr double kCaptionLetterSpacing = 0.8;
inline constexpr int kPopoverBodyPx = 12;
inline constexpr int kPopoverSmallPx = 11;
inline constexpr int kFieldTextPx = 13;
// The seal popover: its estimated height, width and padding.
inline constexpr int kSealPopoverHeight = 380;
inline constexpr int kSealPopoverWidth = 300;
inline constexpr int kSealPopoverPad = 14;
inline constexpr int kSealLockPx = 22;
// The page-layout popover: its estimated height, width, padding and row size.
inline constexpr int kPageLayoutPopoverHeight = 320;
inline constexpr int kPageLayoutPopoverWidth = 280;
inline constexpr int kPageLayoutPopoverPad = 12;
inline constexpr int kCheckRowHeight = 24;
inline constexpr int kCheckRowIconPx = 18;
inline constexpr int kCheckRowGap = 8;
inline constexpr int kCheckRowTextPx = 13;
// The multi-selection row's count and its routine popover.
inline constexpr int kMultiCountTextPx = 12;
inline constexpr int kMultiCountPadX = 6;
inline constexpr int kRoutinePopoverHeight = 230;
inline constexpr int kRoutinePopoverWidth = 300;
inline constexpr int kRoutinePopoverPad = 14;
// The recipes popover and the recipe builder.
inline constexpr int kRecipesPopoverHeight = 320;
inline constexpr int kRecipesPopoverWidth = 300;
inline constexpr int kRecipesListMaxHeight = 220;
inline constexpr int kRecipeBuilderHeight = 460;
inline constexpr int kRecipeBuilderWidth = 320;
inline constexpr int kRecipeStepsMaxHeight = 260;
inline constexpr int kRecipesPopoverPad = 12;
inline constexpr int kRecipeRowPadY = 6;
inline constexpr int kRecipeRowCrossPx = 16;
inline constexpr int kStepControlIndent = 26;
// The menus' entries and their icons.
inline constexpr int kMenuIconPx = 18;

// The page-block row: the kind's icon and label, the popovers of the group, table, question and
// chart tools and their rows.
inline constexpr int kKindIconPx = 16;
inline constexpr int kKindTextPx = 12;
inline constexpr int kKindGap = 5;
inline constexpr int kKindPadX = 6;
inline constexpr int kChoiceRowHeight = 28;
inline constexpr int kChoicePopoverWidth = 230;
inline constexpr int kChoicePopoverPad = 12;
inline constexpr int kSortRowHeight = 34;
inline constexpr int kSortNameMaxWidth = 150;
inline constexpr int kWheelSide = 168;
inline constexpr int kWheelGapAbove = 12;
inline constexpr int kWheelGapBelow = 10;
inline constexpr int kFrameFillPopoverHeight = 300;
inline constexpr int kQuestionPopoverHeight = 294;
// The sort popover: 34 for each column and 70 beside; the chart source popover: 34 a table and 60.
inline constexpr int kSortPopoverBase = 70;
inline constexpr int kChartPopoverBase = 60;
// The group fill swatch.
inline constexpr int kFillSwatchPx = 18;
inline constexpr double kFillSwatchRadius = 4;

// The canvas row: the ink colour button and popover, the brush size slider and the idle fade.
inline constexpr int kInkDotPx = 18;
inline constexpr int kInkPopoverHeight = 264;
inline constexpr int kInkPopoverWidth = 200;
inline constexpr int kInkSwatchPx = 22;
inline constexpr int kInkSwatchGap = 6;
inline constexpr double kInkRingWidth = 2;
inline constexpr int kSizeSliderHeight = 196;
inline constexpr int kSizeSliderWidth = 52;
inline constexpr int kSizePreviewPx = 16;
inline constexpr int kSizePreviewGap = 4;
inline constexpr int kIdleFadeMs = 200;
inline constexpr int kArtboardCountPx = 12;

// The share popover: one entry per 56 pixels, its rows and the link lifetime dialog.
inline constexpr int kShareEntryHeight = 56;
inline constexpr int kShareRowIconPx = 20;
inline constexpr int kShareRowGap = 12;
inline constexpr int kShareRowPadX = 10;
inline constexpr int kShareTitlePx = 13;
inline constexpr int kShareSubtitlePx = 11;
inline constexpr int kShareSubtitleGap = 2;
inline constexpr int kSharePopoverWidth = 400;
inline constexpr int kExpiryRowHeight = 44;
inline constexpr int kExpiryDialogWidth = 380;
inline constexpr int kExpiryDialogHeight = 420;
inline constexpr int kLinkCopiedMs = 6000;
inline constexpr int kShareMessageMs = 4000;

}  // namespace nolvex::ToolbarStyle
