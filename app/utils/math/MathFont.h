#pragma once
// The bundled math font and its text faces: glyphs, outlines, and the layout constants and
// size variants of the font's MATH table, all measured in ems.

#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

#include "utils/math/MathNode.h"

namespace nolvex::math {

// The MathConstants of an OpenType math font that the layout uses, in ems.
struct MathConstants {
  double axisHeight = 0.25;
  double accentBaseHeight = 0.45;
  double subscriptShiftDown = 0.15;
  double subscriptTopMax = 0.34;
  double subscriptBaselineDropMin = 0.2;
  double superscriptShiftUp = 0.36;
  double superscriptShiftUpCramped = 0.29;
  double superscriptBottomMin = 0.11;
  double superscriptBaselineDropMax = 0.25;
  double subSuperscriptGapMin = 0.16;
  double superscriptBottomMaxWithSubscript = 0.34;
  double spaceAfterScript = 0.056;
  double upperLimitGapMin = 0.2;
  double upperLimitBaselineRiseMin = 0.11;
  double lowerLimitGapMin = 0.17;
  double lowerLimitBaselineDropMin = 0.6;
  double fractionNumeratorShiftUp = 0.39;
  double fractionNumeratorDisplayStyleShiftUp = 0.68;
  double fractionDenominatorShiftDown = 0.34;
  double fractionDenominatorDisplayStyleShiftDown = 0.69;
  double fractionNumeratorGapMin = 0.04;
  double fractionNumDisplayStyleGapMin = 0.12;
  double fractionRuleThickness = 0.04;
  double fractionDenominatorGapMin = 0.04;
  double fractionDenomDisplayStyleGapMin = 0.12;
  double overbarVerticalGap = 0.12;
  double overbarRuleThickness = 0.04;
  double overbarExtraAscender = 0.04;
  double radicalVerticalGap = 0.05;
  double radicalDisplayStyleVerticalGap = 0.15;
  double radicalRuleThickness = 0.04;
  double radicalExtraAscender = 0.04;
  double radicalKernBeforeDegree = 0.28;
  double radicalKernAfterDegree = -0.56;
  double radicalDegreeBottomRaisePercent = 0.6;
  double delimitedSubFormulaMinHeight = 1.3;
  double displayOperatorMinHeight = 1.3;
};

struct MathGlyph {
  quint32 index = 0;
  double advance = 0;  // ems
  QRectF bounds;       // ems, y downwards from the baseline
  double italicCorrection = 0;
  double topAccent = 0;  // where an accent over the glyph centres, from its origin
};

class MathFont {
 public:
  // The one instance, loaded on first use from the bundled resources. Used on the main thread.
  static const MathFont& instance();

  bool valid() const { return valid_; }
  const MathConstants& constants() const { return constants_; }

  // The glyphs of `text` in `face`, one per code point the font maps.
  std::vector<MathGlyph> glyphs(const QString& text, MathFace face) const;
  MathGlyph glyph(quint32 index, MathFace face) const;
  // The outline of a glyph at a size of one em.
  QPainterPath outline(quint32 index, MathFace face) const;
  // The smallest size variant at least `minimum` ems tall (or wide), else the largest.
  quint32 verticalVariant(quint32 index, double minimum) const;
  quint32 horizontalVariant(quint32 index, double minimum) const;

 private:
  MathFont();
  const QRawFont& rawFont(MathFace face) const;
  void readMathTable(const QByteArray& table);

  bool valid_ = false;
  QRawFont math_;
  QRawFont text_;
  QRawFont textBold_;
  double unitsPerEm_ = 1000;
  MathConstants constants_;
  QHash<quint32, std::vector<std::pair<quint32, double>>> verticalVariants_;
  QHash<quint32, std::vector<std::pair<quint32, double>>> horizontalVariants_;
  QHash<quint32, double> italicCorrections_;
  QHash<quint32, double> topAccents_;
  mutable QHash<quint64, QPainterPath> outlines_;
  mutable QHash<quint64, MathGlyph> measured_;
  mutable QHash<QString, std::vector<quint32>> mapped_[5];
};

}  // namespace nolvex::math
