/*
 * Draws a line from its static text when that is set, otherwise from its glyph runs.
 */
#include "widgets/timeline/TextStamp.h"

#include <QPainter>
#include <utility>

namespace nolvex {

// Members initialise in declaration order: text_ reads laid before it is moved from, width_ reads
// laid_ afterwards.
TextStamp::TextStamp(QStaticText laid)
    : text_(laid.text()), laid_(std::move(laid)), width_(laid_->size().width()) {}

TextStamp::TextStamp(QString text, QList<QGlyphRun> glyphs, double width)
    : text_(std::move(text)), glyphs_(std::move(glyphs)), width_(width) {}

void TextStamp::draw(QPainter& painter, QPointF topLeft) const {
  if (laid_) {
    painter.drawStaticText(topLeft, *laid_);
    return;
  }
  for (const QGlyphRun& run : glyphs_) painter.drawGlyphRun(topLeft, run);
}

}  // namespace nolvex
