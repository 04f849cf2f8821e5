/*
 * Checks the markup code against real Qt documents. The highlighter colours the markers in place
 * and leaves the text as it is, while the preview fills a document with marker-free text. Colours
 * are judged from pixels: a document is painted into an image, and inkBetween counts red and blue
 * pixels within a range of characters. The painting has to come first, because it also lays out
 * the lines whose positions are then read.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "widgets/common/LiveMarkupHighlighter.h"
#include "widgets/common/MarkupPreview.h"

namespace nolvex {
namespace {

// Text in pure blue, muted in pure red, so every inked pixel tells which colour drew it.
MarkupLook adapterLook() {
  MarkupLook look;
  look.text = 0xFF0000FF;
  look.muted = 0xFFFF0000;
  look.accent = 0xFF00A000;
  // Fully transparent fills keep backgrounds from adding red or blue of their own to the pixel
  // counts.
  look.codeFill = 0x00000000;
  look.highlight = 0x00000000;
  look.fontSize = 24;
  return look;
}

QImage render(QTextDocument& document) {
  QImage image(800, 200, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  document.drawContents(&painter);
  return image;
}

struct Ink {
  int red = 0;   // pixels drawn mostly in the muted colour
  int blue = 0;  // pixels drawn mostly in the text colour
};

// Counts inked pixels between the x positions of two characters of the first line.
Ink inkBetween(const QImage& image, const QTextDocument& document, int from, int to) {
  // Only the first line is measured, so the character positions must lie within it.
  const QTextLine line = document.firstBlock().layout()->lineAt(0);
  const QPointF origin = document.firstBlock().layout()->position();
  const int left = qRound(origin.x() + line.cursorToX(from));
  const int right = qRound(origin.x() + line.cursorToX(to));
  Ink ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = left; x < right; ++x) {
      const QColor c = image.pixelColor(x, y);
      // White and grey have equal red and blue and count as neither. The margin of 60 still admits
      // soft glyph edges: half-covered blue on white is about (128, 128, 255), a difference of
      // 127.
      if (c.red() - c.blue() > 60) ++ink.red;
      if (c.blue() - c.red() > 60) ++ink.blue;
    }
  }
  return ink;
}

TEST(LiveMarkupHighlighter, DimsMarkersAndKeepsTheText) {
  QTextDocument document;
  document.setPlainText(QStringLiteral("**bold** text"));
  LiveMarkupHighlighter highlighter(&document);
  highlighter.setLook(adapterLook());
  const QImage image = render(document);
  // Characters 0 to 2 are the opening "**" and 2 to 6 are "bold".
  const Ink marker = inkBetween(image, document, 0, 2);
  const Ink body = inkBetween(image, document, 2, 6);
  EXPECT_GT(marker.red, 0);
  EXPECT_EQ(marker.blue, 0);
  EXPECT_GT(body.blue, 0);
  EXPECT_EQ(body.red, 0);
  EXPECT_EQ(document.toPlainText(), "**bold** text");
}

TEST(LiveMarkupHighlighter, LeavesTheTextPlainWithoutALook) {
  QTextDocument document;
  document.setPlainText(QStringLiteral("**bold**"));
  LiveMarkupHighlighter highlighter(&document);
  highlighter.setLook(adapterLook());
  // Taking the look away must also clear the formats that the first call put on the layout.
  highlighter.setLook(std::nullopt);
  EXPECT_TRUE(document.firstBlock().layout()->formats().isEmpty());
}

TEST(MarkupPreview, ShowsNoMarkersAndNeverReadsHtml) {
  QTextDocument document;
  buildMarkupPreview(document,
                     QStringLiteral("**bold** ~~gone~~ `code` *it*\n## <b>Plan</b>\n- [ ] a"),
                     adapterLook());
  EXPECT_EQ(document.toPlainText(), QStringLiteral("bold gone code it\n<b>Plan</b>\n\u2610 a"));
  const QImage image = render(document);
  // The first line, "bold gone code it", is 17 characters long, so this covers all of it.
  const Ink all = inkBetween(image, document, 0, 17);
  EXPECT_GT(all.blue, 0);
  EXPECT_EQ(all.red, 0);  // nothing drawn in the muted marker colour

  QTextCursor cursor(&document);
  cursor.setPosition(2);
  // QTextCursor reports the format of the character before its position, so 2 reads inside "bold"
  // and 7 inside "gone".
  EXPECT_EQ(cursor.charFormat().fontWeight(), 700);
  cursor.setPosition(7);
  EXPECT_TRUE(cursor.charFormat().fontStrikeOut());
  EXPECT_EQ(document.blockCount(), 3);
  // Blocks count from 0, so this is the heading; Qt gives proportional line heights in percent,
  // making 130 a factor of 1.3.
  EXPECT_DOUBLE_EQ(document.findBlockByNumber(1).blockFormat().lineHeight(), 130);
}

}  // namespace
}  // namespace nolvex
