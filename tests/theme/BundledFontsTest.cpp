// The bundled display family resolves to its own files, in its regular and bold weights.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "models/shell/QuoteRotation.h"
#include "theme/BundledFonts.h"

namespace nolvex {
namespace {

// Registration comes first because families() lists a font file loaded by the application only
// once it has been added to the font database.
TEST(BundledFontsTest, SpaceGroteskResolvesToTheBundledFamilyInBothWeights) {
  registerBundledFonts();
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Space Grotesk")));
  // Asked for without the space, yet QFontInfo must report the spaced name. QFontInfo describes
  // the font actually matched, so a fallback to some other family would show up here.
  QFont regular(QStringLiteral("SpaceGrotesk"));
  EXPECT_EQ(QFontInfo(regular).family(), QStringLiteral("Space Grotesk"));
  QFont bold(QStringLiteral("SpaceGrotesk"));
  bold.setBold(true);
  const QFontInfo boldInfo(bold);
  EXPECT_EQ(boldInfo.family(), QStringLiteral("Space Grotesk"));
  EXPECT_GE(boldInfo.weight(), QFont::Bold);
}

TEST(BundledFontsTest, TheQuoteFacesResolveToTheirFilesAndHoldTheDashboardsLines) {
  registerBundledFonts();
  struct Case {
    const char* asked;
    const char* family;
    QString text;
  };
  // Each text joins the seed quote with a few extra characters, so a font file cut down too far
  // fails on the exact character. seedQuote().ja is dereferenced unchecked, so the seed quote must
  // keep its ja text.
  const Case cases[] = {
      {"Cinzel", "Cinzel", seedQuote().text + QStringLiteral("@vantor")},
      {"ZenOldMincho", "Zen Old Mincho", *seedQuote().ja + QStringLiteral("格言")},
  };
  for (const Case& c : cases) {
    QFont font(QString::fromUtf8(c.asked));
    EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.family)) << c.asked;
    const QFontMetrics metrics(font);
    for (const QChar ch : c.text) {
      // Whitespace draws nothing, so a missing glyph there would not matter.
      if (ch.isSpace()) continue;
      EXPECT_TRUE(metrics.inFont(ch)) << c.asked << " U+" << std::hex << static_cast<int>(ch.unicode());
    }
  }
}

}  // namespace
}  // namespace nolvex
