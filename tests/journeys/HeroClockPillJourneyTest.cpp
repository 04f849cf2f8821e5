// The idle clock opened from the dashboard, and its pill of controls: each control changes what
// it says it does, stored with the ambient settings or shown at once, and the grid leads back.

#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "journeys/Journey.h"
#include "theme/AmbientTuning.h"

namespace nolvex::testing {
namespace {

class HeroClockPillJourney : public Journey {
 protected:
  // The clock's settings as the database holds them.
  AmbientTuning stored() {
    auto stats = container().read(databaseProvider)->getAppStats();
    if (!stats) {
      ADD_FAILURE() << stats.error().toStdString();
      return {};
    }
    return decodeAmbientTuning(*stats ? (*stats)->ambientTuningJson : std::nullopt);
  }
  // What the control that answers to this shows (its label, or its tooltip for an icon).
  QString shown(const QString& control) {
    const auto found = find(control);
    return found ? found->name : QString();
  }
};

TEST_F(HeroClockPillJourney, EachControlOfThePillDoesWhatItSaysAndTheGridLeadsBack) {
  hoverTheDashboardCorner();
  click(QStringLiteral("Show aesthetic clock in top panel"));
  ASSERT_TRUE(sees(QStringLiteral("Switch clock typeface"))) << "the clock did not open";
  EXPECT_EQ(shown(QStringLiteral("Switch clock typeface")), QStringLiteral("Glass"));

  click(QStringLiteral("Switch clock typeface"));
  EXPECT_EQ(stored().clockStyle, QStringLiteral("bold"));
  EXPECT_EQ(shown(QStringLiteral("Switch clock typeface")), QStringLiteral("Studio"));

  const bool was24 = stored().clock24h;
  click(QStringLiteral("Toggle 12-hour / 24-hour"));
  EXPECT_EQ(stored().clock24h, !was24);
  EXPECT_EQ(shown(QStringLiteral("Toggle 12-hour / 24-hour")),
            was24 ? QStringLiteral("12H") : QStringLiteral("24H"));

  click(QStringLiteral("Play ambient sound"));
  EXPECT_TRUE(stored().useThemeSound);
  EXPECT_TRUE(sees(QStringLiteral("Mute ambient sound")));
  click(QStringLiteral("Mute ambient sound"));
  EXPECT_FALSE(stored().useThemeSound);

  click(QStringLiteral("Show hero widgets"));
  EXPECT_FALSE(sees(QStringLiteral("Switch clock typeface"))) << "the clock stayed";
  EXPECT_TRUE(sees(QStringLiteral("Timer"))) << "the dashboard's tiles did not come back";
  EXPECT_EQ(stored().clockStyle, QStringLiteral("bold")) << "leaving the clock lost its face";

  // Opened from the dashboard the clock is pinned; the pin lets it go (and the next touch of the
  // mouse then ends it, as an idle clock).
  hoverTheDashboardCorner();
  click(QStringLiteral("Show aesthetic clock in top panel"));
  EXPECT_EQ(shown(QStringLiteral("Switch clock typeface")), QStringLiteral("Studio"));
  click(QStringLiteral("Pinned on top panel (click to unpin)"));
  EXPECT_TRUE(sees(QStringLiteral("Pin clock while working on timeline")));
}

}  // namespace
}  // namespace nolvex::testing
