#pragma once
// Visual constants of the inspector's small sections: attachments, time log, comments, fields,
// sub-tasks and links.

namespace nolvex::SmallSectionStyle {

// The outlined full-width action under a list ("Add file", "Log time").
inline constexpr int kOutlinedButtonHeight = 32;
inline constexpr double kOutlinedButtonRadius = 8;
inline constexpr int kOutlinedButtonIconPx = 16;
inline constexpr int kOutlinedButtonTextPx = 13;
inline constexpr int kOutlinedButtonGap = 6;

// An attachment line.
inline constexpr int kAttachmentIconPx = 18;
inline constexpr int kAttachmentNamePx = 13;
inline constexpr int kAttachmentMissingPx = 11;
inline constexpr int kAttachmentRowSpacing = 8;
inline constexpr int kAttachmentRowPaddingV = 4;
inline constexpr int kAttachmentListSpacing = 4;
inline constexpr int kAttachmentPreferredWidth = 280;

// The log-time dialog and its pick rows.
inline constexpr int kPickRowHeight = 40;
inline constexpr int kPickRowPaddingH = 12;
inline constexpr int kPickRowLabelWidth = 48;
inline constexpr double kPickRowRadius = 8;
inline constexpr int kPickRowIconPx = 18;
inline constexpr int kPickRowTextPx = 13;
inline constexpr int kTimeLogDialogWidth = 320;
inline constexpr int kTimeLogDialogSpacing = 10;
inline constexpr int kTimeLogDefaultMinutes = 30;

// The time log's list.
inline constexpr int kTimeLogSummaryPx = 12;
inline constexpr int kTimeLogTimesPx = 13;
inline constexpr int kTimeLogLengthPx = 12;
inline constexpr int kTimeLogIconPx = 14;
inline constexpr int kTimeLogRowSpacing = 6;
inline constexpr int kTimeLogListSpacing = 4;

// Captions, cards and the header line of a list section.
inline constexpr int kCaptionPx = 10;
inline constexpr double kCaptionLetterSpacing = 0.6;
inline constexpr double kCardRadius = 8;
inline constexpr int kCardPaddingH = 8;
inline constexpr int kCardPaddingV = 6;
inline constexpr int kSectionSpacing = 6;
inline constexpr int kHeaderSpacing = 6;
inline constexpr int kCountPx = 11;

// A sub-task line and the add line.
inline constexpr int kSubtaskTickSize = 18;
inline constexpr int kSubtaskBarWidth = 3;
inline constexpr int kSubtaskBarHeight = 16;
inline constexpr int kSubtaskTitlePx = 13;
inline constexpr int kSubtaskRowSpacing = 8;
inline constexpr int kAddLineIconPx = 16;

// A comment card and the add field.
inline constexpr int kCommentTimePx = 11;
inline constexpr int kCommentTextPx = 13;
inline constexpr int kCommentSpacing = 4;
inline constexpr int kCommentAddMaxLines = 4;

// A field line.
inline constexpr int kPropertyNameWidth = 96;
inline constexpr int kPropertyPx = 13;
inline constexpr int kPropertySpacing = 8;
inline constexpr int kPropertyDividerHeight = 16;

// The links box.
inline constexpr double kLinkCaptionLetterSpacing = 0.7;
inline constexpr int kLinkBoxPadding = 10;
inline constexpr int kLinkGroupGap = 8;
inline constexpr int kLinkRowPaddingV = 3;
inline constexpr int kLinkRowSpacing = 6;
inline constexpr int kLinkBarWidth = 3;
inline constexpr int kLinkBarHeight = 14;
inline constexpr int kLinkArrowPx = 14;
inline constexpr int kLinkTitlePx = 12;
inline constexpr int kLinkDatePx = 11;
inline constexpr int kLinkChipPx = 12;

}  // namespace nolvex::SmallSectionStyle
