#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "utils/fuzzy/FuzzyMatch.h"

namespace nolvex {
namespace {

TEST(BoundedEditDistance, CountsEditsUpToTheLimit) {
  const struct {
    const char* a;
    const char* b;
    int limit;
    int distance;
  } cases[] = {
      {"kitten", "mitten", 2, 1}, {"flaw", "lawn", 2, 2},      {"a", "abcd", 2, 3},
      {"same", "same", 0, 0},     {"", "abc", 3, 3},           {"abc", "", 5, 3},
      {"abcdef", "ghijkl", 2, 3}, {"kitten", "sitting", 3, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(boundedEditDistance(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.limit),
              c.distance)
        << c.a << " / " << c.b;
  }
}

TEST(FuzzyContains, ToleratesTyposByQueryLength) {
  EXPECT_EQ(allowedTypos(3), 0);
  EXPECT_EQ(allowedTypos(4), 1);
  EXPECT_EQ(allowedTypos(6), 1);
  EXPECT_EQ(allowedTypos(7), 2);
  const struct {
    const char* text;
    const char* query;
    bool matches;
  } cases[] = {
      {"anything", "", true},
      {"concatenate", "cat", true},
      {"team meeting notes", "meting", true},
      {"xylophone", "xyz", false},
      {"meetings", "meetng", true},  // only through the prefix "meeting"
      {"quarterly report", "raport", true},
      {"quarterly report", "budget", false},
      {"quarterly report", "reprot", false},  // a swap costs two edits
      {"teamMeeting", "meting", true},        // upper case separates words: "team", "eeting"
      {"a-b c", "abcd", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fuzzyContains(QString::fromUtf8(c.text), QString::fromUtf8(c.query)), c.matches)
        << c.text << " / " << c.query;
  }
}

// The matcher read plainly off its rule: each word of the text (runs of a-z and 0-9), the whole
// word and each prefix close to the query's length, each measured on its own.
bool plainFuzzyContains(QStringView text, QStringView query) {
  if (query.isEmpty() || text.contains(query)) return true;
  const int typos = allowedTypos(query.size());
  if (typos == 0) return false;
  const auto wordMatches = [&](QStringView word) {
    if (boundedEditDistance(word, query, typos) <= typos) return true;
    for (qsizetype length = std::max<qsizetype>(1, query.size() - typos);
         length <= std::min<qsizetype>(word.size() - 1, query.size() + typos); ++length) {
      if (boundedEditDistance(word.left(length), query, typos) <= typos) return true;
    }
    return false;
  };
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const bool inWord = i < text.size() && ((text[i] >= u'a' && text[i] <= u'z') ||
                                            (text[i] >= u'0' && text[i] <= u'9'));
    if (inWord) continue;
    if (i > start && wordMatches(text.mid(start, i - start))) return true;
    start = i + 1;
  }
  return false;
}

TEST(FuzzyContains, AnswersAsEachWordAndPrefixMeasuredOnItsOwn) {
  const QStringList texts{
      QStringLiteral("team meeting notes · june 10 2025 upcoming"),
      QStringLiteral("café crème brûlée"),
      QStringLiteral("dentistry plan for the dentist"),
      QStringLiteral("a b c d"),
      QStringLiteral("x"),
      QStringLiteral(""),
      QStringLiteral("reviewreviewreviewreviewreviewreviewreviewreviewreviewreviewreviewreview"),
      QStringLiteral("report-2025 q3 quarterly_budget 4217"),
  };
  const QStringList queries{
      QStringLiteral(""),         QStringLiteral("d"),         QStringLiteral("de"),
      QStringLiteral("dent"),     QStringLiteral("dentsit"),   QStringLiteral("detnist"),
      QStringLiteral("meting"),   QStringLiteral("meetng"),    QStringLiteral("cafe"),
      QStringLiteral("crème"),    QStringLiteral("creme"),     QStringLiteral("brulee"),
      QStringLiteral("quartrly"), QStringLiteral("budgte"),    QStringLiteral("4218"),
      QStringLiteral("421"),      QStringLiteral("reviw"),     QStringLiteral("2025 q3"),
      QStringLiteral("abcd"),     QStringLiteral("xyzw"),
      QStringLiteral("reviewreviewreviewreviewreviewreviewreviewreviewreviewreviewreviex"),
  };
  for (const QString& text : texts) {
    for (const QString& query : queries) {
      EXPECT_EQ(fuzzyContains(text, query), plainFuzzyContains(text, query))
          << text.toStdString() << " / " << query.toStdString();
    }
  }
  // Texts and queries over a few letters, a digit and separators: every pair built from the
  // strings up to four long (queries doubled and ended in a letter, so that they reach the
  // lengths allowed one and two typos).
  const QString letters = QStringLiteral("ab1é -");
  QStringList small{QString()};
  for (int length = 1; length <= 4; ++length) {
    QStringList longer;
    for (const QString& shorter : small) {
      if (shorter.size() != length - 1) continue;
      for (const QChar letter : letters) longer << shorter + letter;
    }
    small << longer;
  }
  int compared = 0;
  for (const QString& text : small) {
    for (const QString& query : small) {
      const QString doubled = query + query + u'a';
      ASSERT_EQ(fuzzyContains(text + text, doubled), plainFuzzyContains(text + text, doubled))
          << text.toStdString() << " / " << doubled.toStdString();
      ++compared;
    }
  }
  EXPECT_EQ(compared, 1555 * 1555);
}

}  // namespace
}  // namespace nolvex
