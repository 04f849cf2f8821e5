// Kept texts are cut exactly where the toolkit's eliding cuts them, at every width, look as the
// shortened text laid out afresh, and a zoom that changes the width shapes almost nothing.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include "theme/AppTheme.h"
#include "theme/BundledFonts.h"
#include "widgets/timeline/TextStamps.h"

namespace nolvex {
namespace {

class TextStampsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerBundledFonts(); }

  static std::vector<QFont> fonts() {
    std::vector<QFont> fonts;
    for (const int size : {10, 11, 12}) {
      QFont title(AppTheme::displayFamily());
      title.setPixelSize(size);
      title.setWeight(QFont::DemiBold);
      title.setLetterSpacing(QFont::AbsoluteSpacing, -0.1);
      fonts.push_back(title);
      QFont small;
      small.setPixelSize(size);
      small.setWeight(QFont::Medium);
      fonts.push_back(small);
    }
    return fonts;
  }
};

TEST_F(TextStampsTest, CutsWhereTheToolkitCutsAtEveryWidth) {
  const QStringList texts{
      QStringLiteral("Write the quarterly letter"),
      QStringLiteral("AVA Wolf kerning Ty"),
      QString::fromUtf8("Crème brûlée à la façon"),
      QString::fromUtf8("→ Outline the chapter"),
      QString::fromUtf8("09:00 – 09:45"),
      QString::fromUtf8("Plan 🎉 party 🎂 cake"),
      QString::fromUtf8("日本語のタスク名です"),
      QString::fromUtf8("e\u0301e\u0301e\u0301 combining"),
      QString::fromUtf8("שלום עולם hello"),                // right to left: the toolkit cuts it
      QString::fromUtf8("👩\u200d💻 coding with a joiner"),  // a joined emoji: likewise
      QStringLiteral("x"),
  };
  TextStamps stamps;
  for (const QFont& font : fonts()) {
    const QFontMetricsF metrics(font);
    for (const QString& text : texts) {
      const int full = static_cast<int>(metrics.horizontalAdvance(text)) + 2;
      for (int width = 0; width <= full; ++width) {
        ASSERT_EQ(stamps.stamp(text, font, width + 0.7).text(),
                  metrics.elidedText(text, Qt::ElideRight, width))
            << text.toStdString() << " at " << width << " px, " << font.pixelSize() << " px font";
      }
    }
  }
}

// A cut drawn from the whole text's glyphs has the pixels of the shortened text laid out afresh:
// kerning and ligatures at the cut, fallback fonts and combining marks included.
TEST_F(TextStampsTest, ACutLooksAsTheShortenedTextLaidOutAfresh) {
  const QStringList texts{
      QStringLiteral("Write the quarterly letter"),
      QStringLiteral("AVA Wolf kerning Ty. To Yo"),
      QStringLiteral("office affine fjord ffl waffle"),
      QString::fromUtf8("Crème brûlée à la façon"),
      QString::fromUtf8("→ Outline the chapter"),
      QString::fromUtf8("Plan 🎉 party 🎂 cake"),
      QString::fromUtf8("日本語のタスク名です"),
      QString::fromUtf8("e\u0301e\u0301e\u0301 combining"),
  };
  TextStamps stamps;
  QImage drawn(260, 24, QImage::Format_ARGB32_Premultiplied);
  QImage expected(drawn.size(), drawn.format());
  for (const QFont& font : fonts()) {
    const QFontMetricsF metrics(font);
    for (const QString& text : texts) {
      const int full = static_cast<int>(metrics.horizontalAdvance(text)) + 2;
      for (int width = 0; width <= full; ++width) {
        const TextStamp& stamp = stamps.stamp(text, font, width + 0.3);
        drawn.fill(Qt::white);
        expected.fill(Qt::white);
        {
          QPainter p(&drawn);
          p.setPen(QColor(20, 30, 90));
          p.setFont(font);
          stamp.draw(p, QPointF(3.5, 4));
        }
        {
          QPainter p(&expected);
          p.setPen(QColor(20, 30, 90));
          p.setFont(font);
          QStaticText laid(stamp.text());
          laid.setTextFormat(Qt::PlainText);
          p.drawStaticText(QPointF(3.5, 4), laid);
        }
        ASSERT_EQ(drawn, expected) << stamp.text().toStdString() << " at " << width << " px, "
                                   << font.pixelSize() << " px font";
      }
    }
  }
}

TEST_F(TextStampsTest, AZoomLaysOutEachCutOnce) {
  TextStamps stamps;
  const QFont font = fonts().front();
  const QString title = QStringLiteral("Write the quarterly letter");
  for (double width = 20; width < 300; width *= 1.02) stamps.stamp(title, font, width);
  const int layouts = stamps.layouts();
  // The whole text, and one cut for each grapheme it may be cut after, at most.
  EXPECT_LE(layouts, title.size() + 2);
  for (double width = 300; width > 20; width /= 1.02) stamps.stamp(title, font, width);
  EXPECT_EQ(stamps.layouts(), layouts);
}

}  // namespace
}  // namespace nolvex
