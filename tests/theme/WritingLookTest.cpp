/*
 * Checks the look used for markup, which is worked out from a colour set and the stored companion
 * settings. Colours come from the set alone, while the font family and size come from the
 * settings, with the app font filling in when no known writing font is chosen. Settings are mostly
 * decoded from short JSON texts, so the limits applied on reading are tested too. The app font is
 * shared by the whole process, so the test that changes it also clears it.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDateTime>

#include "core/Json.h"
#include "models/companion/CompanionSettings.h"
#include "theme/AppTheme.h"
#include "theme/TarpinColors.h"
#include "theme/WritingLook.h"

namespace nolvex {
namespace {

// Passes a fixed time, so decoding the same JSON twice gives equal settings; the recolouring test
// relies on that.
CompanionSettings storedWriting(const char* json) {
  return CompanionSettings::decode(QString::fromUtf8(json),
                                   QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
}

TEST(WritingLook, TakesColoursFromTheColourSet) {
  const TarpinColors& colors = TarpinColors::darkDefault();
  const MarkupLook look = writingLook(colors, CompanionSettings{});
  EXPECT_EQ(look.text, colors.text);
  EXPECT_EQ(look.muted, colors.textMuted);
  EXPECT_EQ(look.accent, colors.accent);
  // rgb() ignores opacity, so the base colour is compared here and the alpha separately: 0.30 *
  // 255 = 76.5 becomes 77, and 0.14 * 255 = 35.7 becomes 36.
  EXPECT_EQ(QColor::fromRgba(look.highlight).rgb(), QColor::fromRgba(colors.accent2).rgb());
  EXPECT_EQ(qAlpha(look.highlight), 77);  // 30 %
  EXPECT_EQ(QColor::fromRgba(look.codeFill).rgb(), QColor::fromRgba(colors.textMuted).rgb());
  EXPECT_EQ(qAlpha(look.codeFill), 36);  // 14 %
  EXPECT_EQ(look.fontSize, 13);
}

TEST(WritingLook, AThemeChangeRecoloursWithoutTouchingTheSettings) {
  const CompanionSettings settings = storedWriting(R"({"writingFont":"lora"})");
  const TarpinColors dark = TarpinColors::darkDefault();
  // The second colour replaces accent2, the one the highlight is made from.
  const TarpinColors recoloured = dark.copyWith(qRgb(10, 200, 30), qRgb(200, 10, 90), std::nullopt);
  const MarkupLook before = writingLook(dark, settings);
  const MarkupLook after = writingLook(recoloured, settings);
  EXPECT_NE(before.highlight, after.highlight);
  EXPECT_EQ(QColor::fromRgba(after.highlight).rgb(), qRgb(200, 10, 90));
  EXPECT_EQ(after.fontFamily, before.fontFamily);
  EXPECT_EQ(settings, storedWriting(R"({"writingFont":"lora"})"));
}

TEST(WritingLook, FamilyFollowsTheStoredFontOrTheAppFont) {
  // Clears the shared app font first, so the result does not depend on what ran before.
  AppTheme::applyFont(std::nullopt);
  const TarpinColors& colors = TarpinColors::darkDefault();
  EXPECT_EQ(writingLook(colors, storedWriting(R"({"writingFont":"lora"})")).fontFamily, QStringLiteral("Lora"));
  EXPECT_EQ(writingLook(colors, storedWriting(R"({"writingFont":"mono"})")).fontFamily,
            QStringLiteral("JetBrainsMono"));
  // "match" and an unknown id both follow the app font: the platform default here ...
  EXPECT_TRUE(writingLook(colors, CompanionSettings{}).fontFamily.isEmpty());
  EXPECT_TRUE(writingLook(colors, storedWriting(R"({"writingFont":"gothic"})")).fontFamily.isEmpty());
  // ... and the chosen app font's family once one is set.
  AppTheme::applyFont(QStringLiteral("inter"));
  EXPECT_EQ(writingLook(colors, CompanionSettings{}).fontFamily, QStringLiteral("Inter"));
  EXPECT_EQ(writingLook(colors, storedWriting(R"({"writingFont":"gothic"})")).fontFamily,
            QStringLiteral("Inter"));
  // Put back so that later tests start without a chosen app font.
  AppTheme::applyFont(std::nullopt);
}

TEST(WritingLook, MarksOnlyKnownFontsAndOfferedSizes) {
  EXPECT_EQ(writingFontRow(QStringLiteral("match")), 0);
  EXPECT_EQ(writingFontRow(QStringLiteral("caveat")), 4);
  // An unknown id has no row at all; it is not mapped to row 0, although its text is drawn like
  // "match".
  EXPECT_EQ(writingFontRow(QStringLiteral("gothic")), std::nullopt);

  const CompanionSettings big = storedWriting(R"({"writingSize":30})");
  const CompanionSettings small = storedWriting(R"({"writingSize":9})");
  // Decoding pulls sizes into range: 30 becomes 22 and 9 becomes 11.
  EXPECT_EQ(big.writingSize, 22);
  EXPECT_EQ(small.writingSize, 11);
  EXPECT_EQ(writingLook(TarpinColors::darkDefault(), big).fontSize, 22);
  // Neither limit is an offered size, so a value pulled to a limit is used for drawing but marks
  // no choice.
  for (int size : kWritingSizes) {
    EXPECT_FALSE(writingSizeMarked(size, big.writingSize)) << size;
    EXPECT_FALSE(writingSizeMarked(size, small.writingSize)) << size;
  }
  EXPECT_TRUE(writingSizeMarked(15, storedWriting(R"({"writingSize":15})").writingSize));
}

TEST(WritingLook, DefaultChoicesAreLeftOutOfTheStoredJson) {
  // Starts from stored non-default values, so the keys must disappear because the defaults were
  // chosen again, not because they were never set.
  CompanionSettings settings = storedWriting(R"({"writingFont":"caveat","writingSize":17})");
  settings.writingFont = QStringLiteral("match");
  settings.writingSize = 13;
  const std::string json = settings.toJson().dump();
  EXPECT_EQ(json.find("writingFont"), std::string::npos);
  EXPECT_EQ(json.find("writingSize"), std::string::npos);
}

}  // namespace
}  // namespace nolvex
