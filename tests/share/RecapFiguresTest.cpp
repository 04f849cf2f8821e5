/*
 * Feeds small recaps to recapCardFigures and looks at the figures that come back. The table cases
 * start from an empty Recap and set just the fields in question, so a figure that appears comes
 * from those fields. Further tests cover highlights, which take the place of the general figures,
 * and the wrap-around of the templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "models/recap/Recap.h"
#include "models/share/RecapFigures.h"

namespace nolvex {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// The pointer leads into the vector passed in, so it is valid as long as that vector lives
// unchanged; null means no such label.
const RecapFigure* figureLabelled(const std::vector<RecapFigure>& figures, const QString& label) {
  const auto found = std::find_if(figures.begin(), figures.end(),
                                  [&](const RecapFigure& f) { return f.label == label; });
  return found == figures.end() ? nullptr : &*found;
}

TEST(RecapFiguresTest, GeneralFiguresByCase) {
  struct Case {
    const char* name;
    std::function<void(Recap&)> setUp;
    const char* label;
    // Empty when no figure of that label may show.
    const char* value;
  };
  // 0.666 rounds to 67%. A range without tasks gives no share, which would divide by zero, and 59
  // minutes give no hours figure rather than 0h.
  const Case cases[] = {
      {"ratio", [](Recap& r) { r.ratio = 0.666; r.days = 12; }, "CONSISTENCY · 12 DAYS", "67%"},
      {"ratio without days", [](Recap& r) { r.ratio = 0.5; }, "CONSISTENCY", "50%"},
      {"week share",
       [](Recap& r) {
         r.period = RecapPeriod::week;
         r.inRange = 4;
         r.finished = 1;
       },
       "THIS WEEK FINISHED", "25%"},
      {"nothing in range", [](Recap& r) { r.period = RecapPeriod::week; }, "THIS WEEK FINISHED", ""},
      {"59 minutes", [](Recap& r) { r.focused = minutes(59); }, "HOURS ON TASKS", ""},
      {"125 hours", [](Recap& r) { r.focused = hours(125); }, "HOURS ON TASKS", "125h"},
      {"12,000 hours", [](Recap& r) { r.focused = hours(12000); }, "HOURS ON TASKS", "12,000h"},
      {"short repeat gives the streak",
       [](Recap& r) {
         // Forty seconds are too short for a repeat figure, so the streak takes its place.
         r.topRepeat = RecapRepeat{QStringLiteral("Run"), seconds(40)};
         r.bestStreak = 5;
       },
       "CURRENT STREAK", "5 DAYS"},
      {"short repeat is skipped",
       [](Recap& r) { r.topRepeat = RecapRepeat{QStringLiteral("Run"), seconds(40)}; }, "RUN", ""},
      {"repeat", [](Recap& r) { r.topRepeat = RecapRepeat{QStringLiteral("Run"), hours(2)}; },
       "RUN", "2h"},
      {"repeat ends the list",
       [](Recap& r) {
         // Two hours are enough: the repeat is shown and the streak, although 5, is left out.
         r.topRepeat = RecapRepeat{QStringLiteral("Run"), hours(2)};
         r.bestStreak = 5;
       },
       "CURRENT STREAK", ""},
      {"finished total", [](Recap& r) { r.allFinished = 1234; }, "TASKS FINISHED", "1,234"},
  };
  for (const Case& c : cases) {
    // A new Recap for each case keeps one case's fields out of the next.
    Recap recap;
    c.setUp(recap);
    const std::vector<RecapFigure> figures = recapCardFigures(recap);
    const RecapFigure* figure = figureLabelled(figures, QString::fromUtf8(c.label));
    if (*c.value == '\0') {
      EXPECT_EQ(figure, nullptr) << c.name;
    } else {
      ASSERT_NE(figure, nullptr) << c.name;
      EXPECT_EQ(figure->value, QString::fromUtf8(c.value)) << c.name;
    }
  }
}

TEST(RecapFiguresTest, HighlightsReplaceTheGeneralFigures) {
  Recap recap;
  // Both values give figures of their own in the table above, so the count of 2 below proves that
  // highlights push them out.
  recap.ratio = 0.9;
  recap.allFinished = 30;
  TaskBlock named;
  named.title = QStringLiteral(" Deep work ");
  TaskBlock blank;
  blank.title = QStringLiteral("   ");
  recap.highlights = {named, blank};
  const std::vector<RecapFigure> figures = recapCardFigures(recap);
  ASSERT_EQ(figures.size(), 2u);
  // Titles are trimmed and put in capitals; one of blanks alone becomes UNTITLED and keeps its
  // place.
  EXPECT_EQ(figures[0].label, "DEEP WORK");
  EXPECT_EQ(figures[1].label, "UNTITLED");
}

TEST(RecapFiguresTest, TemplateArrowsWrapAround) {
  EXPECT_EQ(RecapTemplateX::next(RecapTemplate::stack), RecapTemplate::poster);
  EXPECT_EQ(RecapTemplateX::previous(RecapTemplate::poster), RecapTemplate::stack);
  EXPECT_EQ(RecapTemplateX::label(RecapTemplate::stack), "Stacked");
}

}  // namespace
}  // namespace nolvex
