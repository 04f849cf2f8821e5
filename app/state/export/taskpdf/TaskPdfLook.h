#pragma once
// The sizes, spaces and colours of the task document and of the blocks, charts, fields and
// figures it prints, in PDF points and RGB 0-255.

#include "utils/export/pdf/layout/PdfStyle.h"

namespace nolvex {

struct TaskPdfLook {
  static constexpr PdfInsets kMargins{44, 46, 44, 52};
  static constexpr double kContentWidth = kPdfA4Width - 88;
  // The width a block's parts are measured against (a row frame's share, a progress track).
  static constexpr double kBlockWidth = 460;

  static constexpr PdfRgb kSecondaryText{97, 97, 97};
  static constexpr PdfRgb kSmallCaption{117, 117, 117};
  static constexpr PdfRgb kHint{158, 158, 158};
  static constexpr PdfRgb kRule{189, 189, 189};
  static constexpr PdfRgb kHeaderRow{238, 238, 238};
  static constexpr PdfRgb kLinkBullet{21, 101, 192};
  static constexpr PdfRgb kEmbedLink{25, 118, 210};
  static constexpr PdfRgb kCodeBackground{245, 245, 245};
  static constexpr PdfRgb kCalloutAccent{84, 110, 122};
  static constexpr PdfRgb kButtonFill{209, 196, 233};
  static constexpr PdfRgb kButtonText{49, 27, 146};
  static constexpr PdfRgb kInlineCode{66, 66, 66};

  // Charts.
  static constexpr PdfRgb kSeries{139, 92, 246};
  static constexpr PdfRgb kTrack{238, 238, 238};
  static constexpr PdfRgb kGrid{224, 224, 224};
  static constexpr double kCaptionSize = 11;
  static constexpr double kSpaceAfterCaption = 5;
  static constexpr double kBarLabelWidth = 90;
  static constexpr double kBarTrackWidth = 330;
  static constexpr double kBarTrackHeight = 9;
  static constexpr double kBarValueWidth = 42;
  static constexpr double kChartDrawingHeight = 120;
  static constexpr double kPieSize = 120;
  static constexpr double kProgressTrackHeight = 7;

  // Fields and signatures.
  static constexpr PdfRgb kCheckBoxBorder{117, 117, 117};
  static constexpr double kSignatureWidth = 240;
  static constexpr double kSignatureDateWidth = 120;
  static constexpr double kSignatureInkHeight = 70;
  static constexpr double kSignatureLineHeight = 0.8;
  static constexpr double kSignatureFieldHeight = 20;

  // Figures and pages.
  static constexpr double kFigureWidth = 460;
  static constexpr double kCanvasFigureHeight = 380;
  static constexpr double kBoardFigureHeight = 640;
  static constexpr double kLeastFigureScale = 0.05;
  static constexpr double kLeastInkWidth = 0.4;
  static constexpr PdfRgb kConnection{158, 158, 158};
  static constexpr double kConnectionWidth = 0.7;
  static constexpr PdfRgb kUntintedCard{245, 245, 245};
  static constexpr double kCardBorder = 0.5;
  static constexpr double kCardTintOpacity = 0.85;
  // Red 0.42, green 0.36 and blue 0.72 in whole steps of 1/255.
  static constexpr PdfRgb kPageMark{107, 92, 184};
  static constexpr double kPageMarkOpacity = 0.3;
  static constexpr double kPageMarkSize = 7.5;
  static constexpr double kPageMarkLeft = 18;
  static constexpr double kPageMarkBottom = 14;

  // The task document.
  static constexpr double kTitleSize = 20;
  static constexpr double kTimeLineSize = 9;
  static constexpr double kPageLabelSize = 7.5;
  static constexpr double kPageLabelSpacing = 0.8;
};

}  // namespace nolvex
