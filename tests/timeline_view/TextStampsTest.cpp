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

// A title cut as in the frame before is handed back without a look-up; every change of what was
// asked for (the text, its font, the width) must still give the cut a fresh stamps would give.
TEST_F(TextStampsTest, ACutFoundFromTheLastAskNeverShowsAnEarlierOne) {
  const std::vector<QFont> all = fonts();
  const QFont title = all[0];
  const QFont small = all[1];
  const QFont larger = all[4];
  const QString letter = QStringLiteral("Write the quarterly letter");
  const QString edited = QStringLiteral("Write the quarterly report");
  const QString rtl = QString::fromUtf8("שלום עולם hello");
  struct Ask {
    QString text;
    QFont font;
    double width;
  };
  struct Case {
    const char* name;
    std::vector<Ask> asks;
  };
  const std::vector<Case> cases{
      {"same cut twice", {{letter, title, 60}, {letter, title, 60.6}}},
      {"width grows a grapheme", {{letter, title, 60}, {letter, title, 70}, {letter, title, 60}}},
      {"title edited past the cut", {{letter, title, 150}, {edited, title, 150}}},
      {"title edited at the same width", {{letter, title, 60}, {edited, title, 60}}},
      {"font changed", {{letter, title, 60}, {letter, larger, 60}, {letter, small, 60}}},
      {"cut, then whole, then cut", {{letter, title, 60}, {letter, title, 400}, {letter, title, 61}}},
      {"no room for the ellipsis, then the first grapheme",
       {{letter, title, 2}, {letter, title, 16}, {letter, title, 2}, {edited, title, 2}}},
      {"cut by the toolkit at changing widths", {{rtl, title, 50}, {rtl, title, 40}, {rtl, title, 50}}},
  };
  for (const Case& c : cases) {
    TextStamps stamps;
    for (size_t i = 0; i < c.asks.size(); ++i) {
      const Ask& ask = c.asks[i];
      const TextStamp& kept = stamps.stamp(ask.text, ask.font, ask.width);
      TextStamps fresh;
      const TextStamp& expected = fresh.stamp(ask.text, ask.font, ask.width);
      EXPECT_EQ(kept.text(), expected.text()) << c.name << ", ask " << i;
      EXPECT_EQ(kept.width(), expected.width()) << c.name << ", ask " << i;
      QImage drawn(420, 24, QImage::Format_ARGB32_Premultiplied);
      QImage wanted(drawn.size(), drawn.format());
      for (auto [image, stamp] : {std::pair{&drawn, &kept}, std::pair{&wanted, &expected}}) {
        image->fill(Qt::white);
        QPainter p(image);
        p.setPen(QColor(20, 30, 90));
        p.setFont(ask.font);
        stamp->draw(p, QPointF(3, 4));
      }
      EXPECT_EQ(drawn, wanted) << c.name << ", ask " << i;
    }
  }
}

}  // namespace
}  // namespace nolvex
