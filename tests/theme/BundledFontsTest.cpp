// The bundled display family resolves to its own files, in its regular and bold weights.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include "theme/BundledFonts.h"

namespace nolvex {
namespace {

TEST(BundledFontsTest, SpaceGroteskResolvesToTheBundledFamilyInBothWeights) {
  registerBundledFonts();
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Space Grotesk")));
  QFont regular(QStringLiteral("SpaceGrotesk"));
  EXPECT_EQ(QFontInfo(regular).family(), QStringLiteral("Space Grotesk"));
  QFont bold(QStringLiteral("SpaceGrotesk"));
  bold.setBold(true);
  const QFontInfo boldInfo(bold);
  EXPECT_EQ(boldInfo.family(), QStringLiteral("Space Grotesk"));
  EXPECT_GE(boldInfo.weight(), QFont::Bold);
}

}  // namespace
}  // namespace nolvex
