/*
 * Paints strokes first, then images, then texts, so each later group lies over the earlier ones.
 * All of them use the drawing's own coordinates, because the painter is shifted to bring the
 * bounds' top-left corner to its origin.
 */
#include "widgets/inspector/canvas/CanvasSurface.h"

#include <QFont>
#include <QPainter>

#include "widgets/inspector/canvas/CanvasPaintStyle.h"
#include "widgets/inspector/canvas/CanvasPicture.h"
#include "widgets/inspector/canvas/StrokePainting.h"

namespace nolvex {

void CanvasSurface::paint(QPainter& painter, const CanvasContent& content, const QRectF& bounds,
                          const TarpinColors& colors) {
  painter.save();
  painter.translate(-bounds.topLeft());
  paintStrokes(painter, content.strokes, ShapeFill::outlineOnly);
  for (const CanvasImageItem& image : content.images) {
    pictures_.at(image.path)
        .paint(painter, QRectF(image.position, image.size), colors.surface, colors.hairline,
               colors.textMuted);
  }
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const CanvasTextItem& text : content.texts) {
    if (text.text.trimmed().isEmpty()) continue;
    QFont font = painter.font();
    // Qt rejects a pixel size of zero, so a font size of 0.3, which rounds to 0, is raised to 1.
    font.setPixelSize(std::max(1, qRound(text.fontSize)));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(text.color));
    // The box is 1e6 high so that only its width limits the text: long notes wrap and run on
    // downwards.
    const QRectF box(text.position, QSizeF(CanvasPaintStyle::kMiniatureTextWrap, 1e6));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text.text);
  }
  painter.restore();
}

}  // namespace nolvex
