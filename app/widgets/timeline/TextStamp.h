#pragma once
// One laid-out line of text, drawn from its top-left corner: a whole text, or the start of a
// longer text and an ellipsis drawn from glyphs already shaped, so a cut needs no shaping.

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QStaticText>
#include <QString>
#include <optional>

class QPainter;

namespace nolvex {

class TextStamp {
 public:
  TextStamp() = default;
  explicit TextStamp(QStaticText laid);
  // Glyph runs placed from the line's origin, their y on the baseline.
  TextStamp(QString text, QList<QGlyphRun> glyphs, double width);

  const QString& text() const { return text_; }
  double width() const { return width_; }
  void draw(QPainter& painter, QPointF topLeft) const;

 private:
  QString text_;
  std::optional<QStaticText> laid_;
  QList<QGlyphRun> glyphs_;
  double width_ = 0;
};

}  // namespace nolvex
