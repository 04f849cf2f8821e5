// Text cut to a width and a number of lines: every kept line fits the width, the last cut one
// ending in an ellipsis, a word longer than the width included.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "widgets/common/ElidedLines.h"

namespace nolvex {
namespace {

TEST(ElidedLinesTest, EveryKeptLineFitsTheWidth) {
  QFont font;
  font.setPixelSize(13);
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(QStringLiteral("0123456789"));
  struct Case {
    const char* text;
    int maxLines;
    int lines;
    bool cut;
  };
  const Case cases[] = {
      {"0123", 1, 1, false},
      {"012345678901234567890123", 1, 1, true},
      {"0123 012345678901234567890123", 2, 2, true},
      {"0123 4567 0123 4567 0123 4567", 2, 2, true},
      {"0123 4567", 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QStringList lines =
        elidedLines(QString::fromLatin1(c.text), font, width, c.maxLines).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.cut);
    for (const QString& line : lines)
      EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
  }
}

}  // namespace
}  // namespace nolvex
