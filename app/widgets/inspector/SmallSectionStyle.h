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

}  // namespace nolvex::SmallSectionStyle
