/*
 * Lays out and paints a two-line mark whose measures all derive from one size. The size query and
 * the painting both go through cardMarkLines, so the box reported is the box painted. Nothing is
 * kept between calls: placing the mark in a box lays the text out twice, once to measure it and
 * once to paint it.
 */
#include "widgets/share/CardMark.h"

#include <QPainter>
#include <QRectF>
#include <algorithm>

#include "widgets/share/CardText.h"

namespace nolvex {

namespace {

constexpr const char* kCardMarkWord = "nolvex";
constexpr const char* kCardMarkKatakana = "ノルベックス";
constexpr double kCardMarkWordLineHeight = 1.05;
constexpr double kCardMarkWordOpacity = 0.95;
// The kana values are fractions of the mark's size: at 34 the face is 11.22, and spacing and
// indent are 2.04 each.
constexpr double kCardMarkKanaScale = 0.33;
constexpr double kCardMarkKanaSpacing = 0.06;
constexpr double kCardMarkKanaIndent = 0.06;
constexpr double kCardMarkKanaOpacity = 0.62;
constexpr CardShadow kCardMarkShadow{0.30, QPointF(0, 3), 16};

CardTextStyle cardMarkWordStyle(double size) {
  CardTextStyle style;
  style.families = {QStringLiteral("Segoe Script")};
  style.italic = true;
  style.size = size;
  style.lineHeight = kCardMarkWordLineHeight;
  style.opacity = kCardMarkWordOpacity;
  return style;
}

CardTextStyle cardMarkKanaStyle(double size) {
  CardTextStyle style;
  // Where none of the named faces is installed, the system's Japanese-capable face stands in.
  style.families = {QStringLiteral("YujiSyuku"), QStringLiteral("Yu Gothic UI"),
                    QStringLiteral("Yu Gothic"), QStringLiteral("MS Gothic"),
                    QStringLiteral("IPAGothic")};
  style.size = kCardMarkKanaScale * size;
  style.letterSpacing = kCardMarkKanaSpacing * size;
  style.lineHeight = 1.0;
  style.opacity = kCardMarkKanaOpacity;
  return style;
}

struct CardMarkLines {
  CardText word;
  CardText kana;
  double indent;
  double width;
};

CardMarkLines cardMarkLines(double size) {
  // The huge layout width keeps both lines from being elided, so naturalWidth gives their true
  // extent.
  CardText word(QString::fromUtf8(kCardMarkWord), cardMarkWordStyle(size), 1.0e6);
  CardText kana(QString::fromUtf8(kCardMarkKatakana), cardMarkKanaStyle(size), 1.0e6);
  const double indent = kCardMarkKanaIndent * size;
  const double width = std::max(word.naturalWidth(), indent + kana.naturalWidth());
  return {std::move(word), std::move(kana), indent, width};
}

}  // namespace

QSizeF cardMarkSize(double size) {
  const CardMarkLines lines = cardMarkLines(size);
  return {lines.width, lines.word.size().height() + lines.kana.size().height()};
}

void paintCardMark(QPainter& painter, QPointF topLeft, double size) {
  const CardMarkLines lines = cardMarkLines(size);
  // The column is centred; each line starts at its left as a column's children do.
  const double wordLeft = topLeft.x() + (lines.width - lines.word.naturalWidth()) / 2;
  // Indent and kana are centred as one block. With a width of 100, an indent of 2 and kana 60
  // wide, the kana starts at 19 + 2 = 21, half the indent right of its own centred place.
  const double kanaLeft =
      topLeft.x() + (lines.width - lines.indent - lines.kana.naturalWidth()) / 2 + lines.indent;
  const QPointF wordAt(wordLeft, topLeft.y());
  const QPointF kanaAt(kanaLeft, topLeft.y() + lines.word.size().height());
  lines.word.paint(painter, wordAt, lines.word.naturalWidth(), Qt::AlignLeft, kCardMarkShadow);
  lines.kana.paint(painter, kanaAt, lines.kana.naturalWidth(), Qt::AlignLeft, kCardMarkShadow);
}

void paintCardMarkIn(QPainter& painter, const QRectF& box, double size, double alignmentY) {
  const QSizeF mark = cardMarkSize(size);
  const double left = box.left() + (box.width() - mark.width()) / 2;
  // Maps -1..1 onto the free height: with 600 to spare, 0 gives 300 and 0.5 gives 450.
  const double top = box.top() + (box.height() - mark.height()) * (alignmentY + 1) / 2;
  paintCardMark(painter, QPointF(left, top), size);
}

}  // namespace nolvex
