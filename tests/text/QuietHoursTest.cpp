#include <gtest/gtest.h>

#include "ScopedTimeZone.h"
#include "models/schedule/QuietHours.h"

namespace nolvex {
namespace {

QDateTime at(int h, int mi) {
  return QDateTime(QDate(2025, 6, 10), QTime(h, mi));
}

TEST(QuietHours, CoversItsWindowOnlyWhenOn) {
  testing::ScopedTimeZone zone("UTC");
  const QuietHours night{1320, 480, true};
  EXPECT_TRUE(night.covers(at(23, 0)));
  EXPECT_TRUE(night.covers(at(7, 59)));
  EXPECT_TRUE(night.covers(at(22, 0)));
  EXPECT_FALSE(night.covers(at(8, 0)));
  EXPECT_FALSE(night.covers(at(21, 59)));
  EXPECT_FALSE((QuietHours{1320, 480, false}).covers(at(23, 0)));
  EXPECT_FALSE((QuietHours{600, 600, true}).covers(at(10, 0)));
  const QuietHours lunch{720, 780, true};
  EXPECT_TRUE(lunch.covers(at(12, 30)));
  EXPECT_FALSE(lunch.covers(at(13, 0)));
  EXPECT_FALSE(lunch.covers(at(11, 59)));
}

TEST(QuietHours, JsonRoundTripAndFallbacks) {
  EXPECT_EQ(dumpJson(QuietHours{}.toJson()), R"({"from":1320,"to":480,"on":false})");
  const QuietHours stored{60, 120, true};
  EXPECT_EQ(QuietHours::fromJson(stored.toJson()), stored);
  EXPECT_EQ(QuietHours::fromJson(parseJson(std::string_view(R"({"from":60,"to":120})"))),
            (QuietHours{60, 120, false}));
  EXPECT_EQ(QuietHours::fromJson(parseJson(std::string_view(R"({"from":60,"to":120,"on":1})"))),
            (QuietHours{60, 120, false}));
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
