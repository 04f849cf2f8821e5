#include <gtest/gtest.h>

#include "models/export/PdfExport.h"
#include "utils/export/pdf/layout/PdfLatinText.h"

namespace nolvex {
namespace {

TEST(PdfLatinText, FoldsTheTypographicCharactersToPlainOnes) {
  const struct {
    const char16_t* text;
    const char* folded;
  } cases[] = {
      {u"a\u2013b", "a-b"},
      {u"a\u2014b", "a-b"},
      {u"\u2018x\u2019", "'x'"},
      {u"\u201Cx\u201D", "\"x\""},
      {u"wait\u2026", "wait..."},
      {u"a \u00B7 b", "a - b"},
      {u"\u2605\u2606", "**"},
      {u"\u201Cx\u201D\u2014\u2026", "\"x\"-..."},
      {u"A\u00E9\u00DF\u00FF", "Aéßÿ"},
  };
  for (const auto& testCase : cases) {
    const QString text = QString::fromUtf16(testCase.text);
    EXPECT_EQ(latinFolded(text), QString::fromUtf8(testCase.folded)) << text.toStdString();
    EXPECT_EQ(PdfExport::latin(text), latinFolded(text));
  }
}

TEST(PdfLatinText, CollectsCharactersAboveLatin1OnceInOrder) {
  EXPECT_TRUE(charactersAboveLatin1(QStringLiteral("plain ÿ é ß")).isEmpty());
  EXPECT_EQ(charactersAboveLatin1(QStringLiteral("Ā and ÿ")), QStringList{QStringLiteral("Ā")});
  // The emoji's surrogate pair is one character; a repeat is not collected again.
  EXPECT_EQ(charactersAboveLatin1(QStringLiteral("😀 Ω 😀 Ω ✓")),
            (QStringList{QStringLiteral("😀"), QStringLiteral("Ω"), QStringLiteral("✓")}));
  EXPECT_EQ(charactersAboveLatin1(QStringLiteral("😀")).front().size(), 2);
  // An unpaired surrogate stands for itself.
  const QString lone = QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b");
  EXPECT_EQ(charactersAboveLatin1(lone), QStringList{QString(QChar(0xD83D))});
  const QString lowFirst = QString(QChar(0xDE00)) + QChar(0xD83D);
  EXPECT_EQ(charactersAboveLatin1(lowFirst),
            (QStringList{QString(QChar(0xDE00)), QString(QChar(0xD83D))}));
}

TEST(PdfLatinText, TheGlyphCheckNamesOnlyWhatNoFontDraws) {
  const struct {
    QString text;
    QStringList undrawable;
  } cases[] = {
      // Dashes, quotes and stars fold to Latin-1 and are drawn.
      {QStringLiteral("“x” — … ★"), {}},
      // Other scripts and symbols print in installed fonts; joiners and variation selectors
      // draw nothing by their nature.
      {QStringLiteral("Tea ☕ – Чай, τσάι, 茶, شاي 👩\u200D👩 ❤\uFE0F"), {}},
      // No font has a glyph for an unassigned code point or a lone surrogate.
      {QStringLiteral("gap \u0378 and ") + QChar(0xDC00), {QStringLiteral("\u0378"), QString(QChar(0xDC00))}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PdfExport::undrawableCharacters(c.text), c.undrawable) << c.text.toStdString();
  }
}

TEST(PdfLatinText, DrawableTextBlanksWhatTheFontsLackAndDropsControls) {
  EXPECT_EQ(drawableLatin1(QStringLiteral("Aéß")), QStringLiteral("Aéß"));
  EXPECT_EQ(drawableLatin1(QStringLiteral("a😀b")), QStringLiteral("a b"));
  EXPECT_EQ(drawableLatin1(QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b")),
            QStringLiteral("a b"));
  EXPECT_EQ(drawableLatin1(QStringLiteral("a") + QChar(0x85) + QStringLiteral("b")),
            QStringLiteral("ab"));
  EXPECT_EQ(drawableLatin1(QStringLiteral("a\tb\rc") + QChar(0x7F) + QChar(0x9F)),
            QStringLiteral("abc"));
  EXPECT_EQ(drawableLatin1(QStringLiteral("nbsp\u00A0and\u00ADsoft")),
            QStringLiteral("nbsp\u00A0and\u00ADsoft"));
}

}  // namespace
}  // namespace nolvex
