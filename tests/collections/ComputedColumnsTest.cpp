/*
 * Checks which formulas parse, which fields they name, and what text they give for a row of
 * values. The cell helper evaluates a formula as a one-off column against a row and a time, and an
 * empty optional means there is no value to show. Field names are folded on both sides before they
 * are matched. Day counts go by calendar days in local time, so one test switches the time zone of
 * the process.
 */
#include <gtest/gtest.h>

#include <QTimeZone>
#include <ctime>

#include "models/collection/ComputedColumns.h"
#include "models/collection/Formula.h"

namespace nolvex {
namespace {

// The time of day is mid-morning, so dates earlier or later on the same day show whether hours
// leak into the day count.
const QDateTime kNow(QDate(2025, 6, 10), QTime(10, 15), Qt::LocalTime);

std::optional<QString> cell(const QString& formula, const FieldValues& values = {},
                            const QDateTime& now = kNow) {
  return ComputedColumns::valueFor(ComputedColumn{QStringLiteral("c"), formula}, values, now);
}

// A bare "days" is a field name, since it becomes a call only when a parenthesis follows. The call
// takes exactly one field, so a number, nothing at all or an unclosed parenthesis is refused.
// Minus signs may stack, as in "--1".
TEST(ComputedColumns, WhichFormulasRead) {
  for (const char* formula :
       {"price * qty", "[Unit Price] * 2", "days(due)", "DAYS([Due])", "[days](due)", "days",
        "-a*b", "2*-3", "((1))", ".5 + 5. + 12", "a_1 / _b", "[]", "--1"}) {
    EXPECT_TRUE(ComputedColumns::parses(formula)) << formula;
  }
  for (const char* formula : {"", "   ", "days(3)", "days(due", "days()", "a, b", "2 3", "a b",
                              "(1", "1)", "1.2.3", ".", "a +", "[open", "a # b", "é", "*1"}) {
    EXPECT_FALSE(ComputedColumns::parses(formula)) << formula;
  }
}

// Names come back folded, in order of first use, so the second b adds nothing. An unreadable
// formula gives an empty list, just like one without fields.
TEST(ComputedColumns, FieldsUsedAreFoldedOnceInOrder) {
  EXPECT_EQ(ComputedColumns::fieldsUsed("b + a * days(b)"), QStringList({"b", "a"}));
  EXPECT_EQ(ComputedColumns::fieldsUsed("[ Unit Price ] * days * Days([DUE])"),
            QStringList({"unit price", "days", "due"}));
  EXPECT_TRUE(ComputedColumns::fieldsUsed("2 * 3").isEmpty());
  EXPECT_TRUE(ComputedColumns::fieldsUsed("a b").isEmpty());
}

// A formula may parse and still not be valid: "2 * 3" uses no field, and "price * qty" names one
// that is not known.
TEST(ComputedColumns, ValidNeedsAKnownFieldAndNoUnknownOne) {
  EXPECT_TRUE(ComputedColumns::valid("Price * 2", {"price"}));
  EXPECT_TRUE(ComputedColumns::valid("[unit price] + days(due)", {" Unit Price", "DUE", "x"}));
  EXPECT_FALSE(ComputedColumns::valid("2 * 3", {"price"}));
  EXPECT_FALSE(ComputedColumns::valid("price * qty", {"price"}));
  EXPECT_FALSE(ComputedColumns::valid("price *", {"price"}));
}

// Operators of equal rank group from the left, so 2 - 3 - 4 is -5 and 8 / 4 / 2 is 1. Results
// round to two decimals without trailing zeros, and -0.001 becomes "0" with no minus sign.
// Dividing by zero gives no value.
TEST(ComputedColumns, ArithmeticAndItsNumberText) {
  struct Case {
    const char* formula;
    std::optional<QString> text;
  };
  const Case cases[] = {
      {"1/0", std::nullopt}, {"1/-0", std::nullopt},
      {"0 - 1/3", "-0.33"},  {"2*-3", "-6"},
      {"-2*3", "-6"},        {"2 - 3 - 4", "-5"},
      {"8 / 4 / 2", "1"},    {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},  {"5 / 2", "2.5"},
      {"2.999", "3"},        {"1000000000000000", "1000000000000000"},
      {"0 * -1", "0"},       {"0 - 0.001", "0"},
      {"42", "42"},          {"123456789 * 1000", "123456789000"},
  };
  for (const Case& c : cases) EXPECT_EQ(cell(c.formula), c.text) << c.formula;
}

// The keys "count" and " COUNT" fold to the same name and the later one wins, so 1200 / 4 gives
// 300. Without the second key it is 1200 / 3 = 400.
TEST(ComputedColumns, FieldsReadTheirDigitsAndLaterFoldedKeysWin) {
  const FieldValues row{{"Total", "$1,200"}, {"count", "3"},  {"weight", "12 kg"},
                        {"range", "1-2"},    {"blank", "  "}, {" COUNT", "4"}};
  EXPECT_EQ(cell("total / count", row), "300");
  EXPECT_EQ(cell("total / [Count]", FieldValues{{"total", "$1,200"}, {"count", "3"}}), "400");
  EXPECT_EQ(cell("weight * 2", row), "24");
  // A minus sign between digits does not read as a number, so the whole cell has no value.
  EXPECT_EQ(cell("range + 1", row), std::nullopt);
  EXPECT_EQ(cell("blank + 1", row), std::nullopt);
  EXPECT_EQ(cell("missing + 1", row), std::nullopt);
  EXPECT_EQ(cell("[a b] * 2", FieldValues{{"A B", "-1.25"}}), "-2.5");
  // Exponents are not understood: the letter is dropped and the digits close up to 1308.
  EXPECT_EQ(cell("x", FieldValues{{"x", "1e308"}}), "1308");
  // The field is 1 followed by 200 zeros, and its square goes past the range of a double, so there
  // is no value.
  EXPECT_EQ(cell("x * x", FieldValues{{"x", "1" + QString(200, u'0')}}), std::nullopt);
}

// Only the date counts, not the hours between: 23:00 on the day before is less than twelve hours
// away and still gives -1.
TEST(ComputedColumns, DaysCountsCalendarDaysFromToday) {
  struct Case {
    const char* due;
    std::optional<QString> days;
  };
  const Case cases[] = {
      {"2025-06-10", "0"},           {"2025-06-10T23:59:00", "0"}, {"2025-06-13", "3"},
      {"2025-06-09T23:00:00", "-1"}, {"2024-06-10", "-365"},       {"not a date", std::nullopt},
      {"2025-06-12T01:00:00Z", "2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cell("days(due)", FieldValues{{"Due", c.due}}), c.days) << c.due;
  }
  EXPECT_EQ(cell("days(due)"), std::nullopt);
}

// Switches the time zone of the whole process while the object lives, so code running in other
// threads would see it too. The tzset call makes the C library pick up the changed variable.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) : saved_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~ScopedTimeZone() {
    qputenv("TZ", saved_);
    tzset();
  }

 private:
  QByteArray saved_;
};

TEST(ComputedColumns, DaysAcrossSpringForwardCountsEveryCalendarDay) {
  // This must come before the local times below, which have to be built in this zone.
  const ScopedTimeZone zone("America/New_York");
  // 2025-03-09 has 23 hours there: midnight to midnight over it is 47 hours, still two days.
  const QDateTime now(QDate(2025, 3, 8), QTime(12, 0), Qt::LocalTime);
  EXPECT_EQ(cell("days(due)", FieldValues{{"due", "2025-03-10"}}, now), "2");
  // Counting backwards over the short day spans nine dates but one hour less than nine times 24,
  // so dividing by 24 hours and cutting the fraction would give -8.
  EXPECT_EQ(cell("days(due)", FieldValues{{"due", "2025-03-01"}},
                 QDateTime(QDate(2025, 3, 10), QTime(0, 30), Qt::LocalTime)),
            "-9");
}

// Parentheses are accepted up to kMaxFormulaNesting, and one more pair is refused. Stacked minus
// signs run into a limit too. A flat chain of additions does not nest, so the first a plus 100000
// more give 100001.
TEST(ComputedColumns, DeepNestingDoesNotReadButLongChainsDo) {
  const QString nested = QString(100000, u'(') + u'1' + QString(100000, u')');
  EXPECT_FALSE(ComputedColumns::parses(nested));
  EXPECT_FALSE(ComputedColumns::parses(QString(100000, u'-') + u'1'));
  const QString allowed =
      QString(kMaxFormulaNesting, u'(') + u'1' + QString(kMaxFormulaNesting, u')');
  EXPECT_EQ(cell(allowed), "1");
  const QString tooDeep = u'(' + allowed + u')';
  EXPECT_FALSE(ComputedColumns::parses(tooDeep));

  QString chain = QStringLiteral("a");
  for (int i = 0; i < 100000; ++i) chain += QStringLiteral(" + a");
  EXPECT_EQ(cell(chain, FieldValues{{"a", "1"}}), "100001");
}

}  // namespace
}  // namespace nolvex
