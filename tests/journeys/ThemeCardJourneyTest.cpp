#include <gtest/gtest.h>

#include <QWidget>

#include "journeys/Journey.h"
#include "support/PaintedText.h"
#include "widgets/settings/ThemeCard.h"

namespace nolvex::testing {
namespace {

class ThemeCardJourney : public Journey {
 protected:
  // Every theme card of the open settings must paint its whole tagline, no word of it cut.
  void expectWholeTaglines(const char* size) {
    const QList<ThemeCard*> cards = window().findChildren<ThemeCard*>();
    ASSERT_FALSE(cards.isEmpty()) << size;
    for (ThemeCard* card : cards) {
      const QString painted = paintedTexts(*card).join(QLatin1Char(' ')).simplified();
      EXPECT_FALSE(painted.contains(QChar(0x2026))) << size << ": " << painted.toStdString();
      EXPECT_TRUE(painted.contains(card->pack().tagline.simplified()))
          << size << ": " << card->pack().name.toStdString() << " shows \""
          << painted.toStdString() << "\"";
    }
  }
};

// Settings → Appearance shows each theme's whole description, at the window's first size and in
// the narrow preset.
TEST_F(ThemeCardJourney, EveryThemeCardShowsItsWholeDescription) {
  click(QStringLiteral("Settings"));
  expectWholeTaglines("first size");
  window().resize(620, window().height());
  settle();
  expectWholeTaglines("narrow");
}

}  // namespace
}  // namespace nolvex::testing
