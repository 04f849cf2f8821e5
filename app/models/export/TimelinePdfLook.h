#pragma once
// The sizes, spaces and colours of the timeline PDF and of the footer every flowing PDF shares,
// in PDF points and RGB 0-255.

#include "utils/export/pdf/layout/PdfStyle.h"

namespace nolvex {

struct TimelinePdfLook {
  static constexpr PdfInsets kMargins{40, 44, 40, 44};
  static constexpr PdfRgb kSecondaryText{97, 97, 97};
  static constexpr PdfRgb kFooterText{117, 117, 117};

  static constexpr double kTitleSize = 22;
  static constexpr double kSpaceAfterTitle = 4;
  static constexpr double kCountLineSize = 10;
  static constexpr double kSpaceAfterCountLine = 18;
  static constexpr double kEmptyNoteSize = 11;

  static constexpr double kHeadingSize = 12;
  static constexpr double kSpaceAboveHeading = 8.5;   // 3 mm
  static constexpr double kSpaceBelowHeading = 14.2;  // 5 mm
  static constexpr double kHeadingRule = 0.2;
  static constexpr double kSpaceAfterDay = 12;

  static constexpr double kTimeColumn = 78;
  static constexpr double kOutcomeColumn = 72;
  static constexpr double kCellSpaceAboveBelow = 3;
  static constexpr double kTimeSize = 9;
  static constexpr double kTitleCellSize = 10;
  static constexpr double kOutcomeSize = 9;

  static constexpr double kBulletTextSize = 10;
  static constexpr double kSpaceBeforeNotice = 16;
  static constexpr double kNoticeSize = 9;
  static constexpr double kFooterSize = 8;

  // The most stars a rating prints: a damaged row must not ask for a billion of them.
  static constexpr int kMostRatingStars = 10;
};

}  // namespace nolvex
