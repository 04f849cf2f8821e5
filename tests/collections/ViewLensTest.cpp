/*
 * Pins how a ViewLens becomes short JSON text and comes back, how it reads in words, and how it
 * compares and hashes. An empty lens has no text, and a text that yields no part decodes to none,
 * so "nothing chosen" looks the same on both sides.
 */
#include <gtest/gtest.h>

#include "models/lens/ViewLens.h"

namespace nolvex {
namespace {

TEST(ViewLens, EmptyLensHasNoTextAndTheEmptyObjectReadsAsNone) {
  EXPECT_FALSE(ViewLens{}.encode().has_value());
  EXPECT_EQ(dumpJson(ViewLens{}.toJson()), "{}");
  // Null members count as absent and unknown ones such as x are skipped, so even the last text
  // holds no part.
  for (const auto& text :
       {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("{}"),
        std::optional<QString>("[1]"), std::optional<QString>("{\"v\":"),
        std::optional<QString>(R"({"v":null,"g":null,"s":null,"d":null,"x":1})")}) {
    EXPECT_FALSE(ViewLens::decode(text).has_value()) << text.value_or("<none>").toStdString();
  }
}

TEST(ViewLens, RoundTripsKeysInOrderAndKeepsUnknownNames) {
  const ViewLens lens{QStringLiteral("gallery"), QStringLiteral("property"),
                      QStringLiteral("prop:effort"), false};
  EXPECT_EQ(lens.encode(), R"({"v":"gallery","g":"property","s":"prop:effort","d":false})");
  EXPECT_EQ(ViewLens::decode(lens.encode()), lens);
  // A lone d is enough to make a lens, but a direction is worded only beside a sort, so the
  // summary stays empty.
  const auto onlyDescending = ViewLens::decode(QStringLiteral(R"({"d":true})"));
  ASSERT_TRUE(onlyDescending.has_value());
  EXPECT_EQ(onlyDescending->describe(), "");
}

TEST(ViewLens, WrongTypedPartReadsAsNone) {
  EXPECT_FALSE(ViewLens::decode(QStringLiteral(R"({"v":3})")).has_value());
  // One wrong part rejects the whole text; the valid board is not kept.
  EXPECT_FALSE(ViewLens::decode(QStringLiteral(R"({"v":"board","d":"yes"})")).has_value());
}

TEST(ViewLens, DescribesViewGroupingAndSort) {
  struct Case {
    ViewLens lens;
    const char* summary;
  };
  // A view name without a label, such as gallery, is shown as stored, while state is worded as
  // status.
  const Case cases[] = {
      {{"timeline", "day", "start", false}, "Timeline, by day, by start"},
      {{std::nullopt, std::nullopt, "due", true}, "by due, descending"},
      {{"gallery", std::nullopt, std::nullopt, true}, "gallery"},
      {{"board", "property", std::nullopt, std::nullopt}, "Board, by property"},
      {{"month", "state", std::nullopt, std::nullopt}, "Month, by status"},
      {{"table", "tag", "prop:effort", std::nullopt}, "Table, by tag, by prop:effort"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lens.describe(), c.summary);
}

TEST(ViewLens, AbsentAndFalseDescendingDiffer) {
  const ViewLens absent{std::nullopt, std::nullopt, QStringLiteral("due"), std::nullopt};
  const ViewLens ascending{std::nullopt, std::nullopt, QStringLiteral("due"), false};
  EXPECT_NE(absent, ascending);
  // The hash has to take in whether the flag is present, not only its value.
  EXPECT_NE(qHash(absent), qHash(ascending));
  EXPECT_EQ(qHash(ascending), qHash(ViewLens(ascending)));
}

}  // namespace
}  // namespace nolvex
