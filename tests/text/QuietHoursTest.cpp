/*
 * Checks a daily quiet window and its stored JSON form. The window is held as two minutes of the
 * day and a switch, and covers tests a date and time against it. Reading must cope with damaged
 * data by falling back to defaults.
 */
#include <gtest/gtest.h>

#include "support/ScopedTimeZone.h"
#include "models/schedule/QuietHours.h"

namespace nolvex {
namespace {

QDateTime quietAt(int h, int mi) {
  return QDateTime(QDate(2025, 6, 10), QTime(h, mi));
}

TEST(QuietHours, CoversItsWindowOnlyWhenOn) {
  testing::ScopedTimeZone zone("UTC");
  // 1320 is 22:00 and 480 is 08:00, so the window runs over midnight. The start minute belongs to
  // it and the end minute does not.
  const QuietHours night{1320, 480, true};
  EXPECT_TRUE(night.covers(quietAt(23, 0)));
  EXPECT_TRUE(night.covers(quietAt(7, 59)));
  EXPECT_TRUE(night.covers(quietAt(22, 0)));
  EXPECT_FALSE(night.covers(quietAt(8, 0)));
  EXPECT_FALSE(night.covers(quietAt(21, 59)));
  EXPECT_FALSE((QuietHours{1320, 480, false}).covers(quietAt(23, 0)));
  // Equal ends make an empty window, not a whole day.
  EXPECT_FALSE((QuietHours{600, 600, true}).covers(quietAt(10, 0)));
  const QuietHours lunch{720, 780, true};
  EXPECT_TRUE(lunch.covers(quietAt(12, 30)));
  EXPECT_FALSE(lunch.covers(quietAt(13, 0)));
  EXPECT_FALSE(lunch.covers(quietAt(11, 59)));
}

TEST(QuietHours, JsonRoundTripAndFallbacks) {
  EXPECT_EQ(dumpJson(QuietHours{}.toJson()), R"({"from":1320,"to":480,"on":false})");
  const QuietHours stored{60, 120, true};
  EXPECT_EQ(QuietHours::fromJson(stored.toJson()), stored);
  EXPECT_EQ(QuietHours::fromJson(parseJson(std::string_view(R"({"from":60,"to":120})"))),
            (QuietHours{60, 120, false}));
  // A missing or non-boolean switch reads as off, while the times are kept.
  EXPECT_EQ(QuietHours::fromJson(parseJson(std::string_view(R"({"from":60,"to":120,"on":1})"))),
            (QuietHours{60, 120, false}));
  // A bad time discards the whole record, even a valid switch. Minutes end at 1439, and the huge
  // value is the largest unsigned 64-bit number, which must not wrap to -1.
  for (const char* text :
       {R"({"from":60.0,"to":120,"on":true})", R"({"from":-1,"to":120,"on":true})",
        R"({"from":60,"to":1440,"on":true})", R"({"from":"60","to":120,"on":true})",
        R"({"to":120,"on":true})", R"({"from":18446744073709551615,"to":120,"on":true})",
        R"([60,120,true])", "null", "7"}) {
    EXPECT_EQ(QuietHours::fromJson(parseJson(std::string_view(text))), QuietHours{}) << text;
  }
}

}  // namespace
}  // namespace nolvex
