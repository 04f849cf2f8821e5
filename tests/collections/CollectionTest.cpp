/*
 * Checks how collection settings are read from JSON text, written back, compared and turned into
 * column names. Text that is not a JSON object gives no collection, while a bad part inside an
 * object is dropped and the rest is kept. Most tests go through the decoded helper, and the
 * encoding test sends its text back through it to prove the round trip. Equality is looser than a
 * full comparison, which matters when a test compares two collections.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "models/collection/Collection.h"

namespace nolvex {
namespace {

// A failed decode is recorded as a test failure, and an empty collection is returned so that the
// caller can go on without reading an empty optional.
Collection decoded(const QString& text) {
  const auto collection = Collection::decode(text);
  EXPECT_TRUE(collection.has_value()) << text.toStdString();
  return collection.value_or(Collection{});
}

// The cases are no text, empty text, an array, an object cut short and a bare string.
TEST(Collection, UnreadableTextGivesNoCollection) {
  for (const auto& text :
       {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("[1]"),
        std::optional<QString>("{\"f\":"), std::optional<QString>("\"x\"")}) {
    EXPECT_FALSE(Collection::decode(text).has_value()) << text.value_or("<none>").toStdString();
  }
}

TEST(Collection, EmptyObjectIsTheEmptyCollectionAndEncodesBack) {
  const Collection empty = decoded("{}");
  EXPECT_TRUE(empty.lens.isEmpty());
  EXPECT_TRUE(empty.fields.isEmpty());
  EXPECT_TRUE(empty.computed.isEmpty());
  EXPECT_EQ(empty.encode(), "{}");
}

// Names are trimmed but keep their case here, so "qty" and "Qty" both stay. Folding happens later,
// in collectionColumns.
TEST(Collection, SkipsBlankAndNonTextFieldsOneByOne) {
  const Collection collection = decoded(R"({"f":["  Price ","",5,"qty","Qty"]})");
  EXPECT_EQ(collection.fields, QStringList({"Price", "qty", "Qty"}));
}

// The limit applies to the entries as listed, before bad ones are dropped. With entries 1, 2 and 3
// broken, only 0, 4 and 5 remain, and entries 6 and 7 do not move up.
TEST(Collection, ReadsOnlyTheFirstSixComputedColumns) {
  Json columns = Json::array();
  for (int i = 0; i < 8; ++i) columns.push_back({{"n", std::string("c").append(std::to_string(i))}, {"e", "a + 1"}});
  const Collection eight = decoded(dumpJson({{"c", columns}}));
  ASSERT_EQ(eight.computed.size(), 6);
  EXPECT_EQ(eight.computed.last().name, "c5");

  // Dropped entries among the first six are not made up from later ones.
  columns[1] = {{"n", "bad"}, {"e", "a +"}};
  columns[2] = {{"n", " "}, {"e", "a"}};
  columns[3] = 7;
  EXPECT_EQ(decoded(dumpJson({{"c", columns}})).computed.size(), 3);
}

// Both texts are trimmed, and the formula must parse: "days(3)" fails because days takes a field,
// not a number.
TEST(Collection, ComputedColumnNeedsTextsThatReadAndKeepsThemTrimmed) {
  const auto column = ComputedColumn::fromJson({{"n", " Total "}, {"e", " price * qty "}});
  ASSERT_TRUE(column.has_value());
  EXPECT_EQ(*column, (ComputedColumn{"Total", "price * qty"}));
  EXPECT_EQ(dumpJson(column->toJson()), R"({"n":"Total","e":"price * qty"})");
  EXPECT_FALSE(ComputedColumn::fromJson({{"n", 1}, {"e", "a"}}).has_value());
  EXPECT_FALSE(ComputedColumn::fromJson({{"n", "x"}, {"e", "days(3)"}}).has_value());
  EXPECT_FALSE(ComputedColumn::fromJson(Json::array()).has_value());
}

// A lens of the wrong type, or one whose view is a number, ends up empty without making the whole
// collection unreadable.
TEST(Collection, LensReadsOrFallsBackToEmpty) {
  EXPECT_EQ(decoded(R"({"l":{"v":"table","d":true}})").lens,
            (ViewLens{"table", std::nullopt, std::nullopt, true}));
  EXPECT_TRUE(decoded(R"({"l":{}})").lens.isEmpty());
  EXPECT_TRUE(decoded(R"({"l":"table"})").lens.isEmpty());
  EXPECT_TRUE(decoded(R"({"l":{"v":3},"f":["a"]})").lens.isEmpty());
}

TEST(Collection, ListKeysOfAnotherTypeCountAsEmpty) {
  const Collection collection = decoded(R"({"f":"a","c":{"n":"x"},"l":{"s":"due"}})");
  EXPECT_TRUE(collection.fields.isEmpty());
  EXPECT_TRUE(collection.computed.isEmpty());
  EXPECT_EQ(collection.lens.sort, "due");
}

// Unset lens keys are left out of the text, and the order l, f, c is part of what is checked.
TEST(Collection, EncodesKeysInOrderOnlyWhenSet) {
  const Collection collection{ViewLens{"board", "tag", std::nullopt, std::nullopt},
                              {"Price", "qty"},
                              {ComputedColumn{"total", "price * qty"}}};
  const QString text = collection.encode();
  EXPECT_EQ(
      text,
      R"({"l":{"v":"board","g":"tag"},"f":["Price","qty"],"c":[{"n":"total","e":"price * qty"}]})");
  const Collection back = decoded(text);
  EXPECT_EQ(back, collection);
  // Collection equality does not look inside computed columns, so their lists are compared
  // separately.
  EXPECT_EQ(back.computed, collection.computed);
  EXPECT_EQ(Collection{}.copyWith(QStringList{"a"}).encode(), R"({"f":["a"]})");
}

// Renaming a computed column and changing its formula keeps two collections equal with equal
// hashes, so a QSet holds just one of them. Removing the column, changing the case of a field or
// changing the lens makes them differ.
TEST(Collection, EqualityAndHashIgnoreWhatComputedColumnsHold) {
  const Collection a{ViewLens{}, {"x"}, {ComputedColumn{"one", "x + 1"}}};
  const Collection renamed = a.copyWith(std::nullopt, QList<ComputedColumn>{{"two", "x * 2"}});
  EXPECT_EQ(a, renamed);
  EXPECT_EQ(qHash(a), qHash(renamed));
  EXPECT_NE(a, a.copyWith(std::nullopt, QList<ComputedColumn>{}));
  EXPECT_NE(a, a.copyWith(QStringList{"X"}));
  EXPECT_NE(a, (Collection{ViewLens{"table", {}, {}, {}}, {"x"}, a.computed}));
  EXPECT_EQ(QSet<Collection>({a, renamed}).size(), 1);
}

// Declared names are folded and blanks dropped, but repeats stay, so "qty" and "QTY" give "qty"
// twice. Names from the second list are matched as they stand: "qty" is already present, while
// "Qty" is not and sorts before the lower-case names. The repeated "zeta" is added once.
TEST(Collection, ColumnsListDeclaredFieldsThenTheRestSorted) {
  EXPECT_EQ(collectionColumns({"  Unit   Price ", "", "qty", "QTY"},
                              {"zeta", "unit price", "alpha", "zeta", "Qty", "qty"}),
            QStringList({"unit price", "qty", "qty", "Qty", "alpha", "zeta"}));
  EXPECT_EQ(collectionColumns({}, {}), QStringList());
}

}  // namespace
}  // namespace nolvex
