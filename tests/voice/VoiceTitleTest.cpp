// Task titles made from a transcript, and the numbered title when nothing usable was heard.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "utils/voice/VoiceTranscriber.h"

namespace nolvex {
namespace {

const QString kEllipsis = QString(QChar(0x2026));

// A line of `length` letters with blanks exactly at the given positions.
QString lettersWithBlanksAt(qsizetype length, std::initializer_list<qsizetype> blanks) {
  QString text(length, u'a');
  for (const qsizetype at : blanks) text[at] = u' ';
  return text;
}

bool hasLoneSurrogate(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i).isHighSurrogate()) {
      if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()) return true;
      ++i;
    } else if (text.at(i).isLowSurrogate()) {
      return true;
    }
  }
  return false;
}

TEST(VoiceTitle, ShortTextsBecomeTitles) {
  struct Case {
    QString text;
    QString title;
  };
  const Case cases[] = {
      {QStringLiteral(" buy milk. "), QStringLiteral("Buy milk")},
      {QStringLiteral(". . ."), QString()},
      {QStringLiteral("call mum\nand dad"), QStringLiteral("Call mum")},
      {QStringLiteral("call mum  \r\nand dad"), QStringLiteral("Call mum")},
      {QStringLiteral("water the plants..."), QStringLiteral("Water the plants")},
      // Only the first character changes; the rest keeps its case.
      {QStringLiteral("email the CEO about Q3"), QStringLiteral("Email the CEO about Q3")},
      {QStringLiteral("\u00e9t\u00e9 plans"), QStringLiteral("\u00c9t\u00e9 plans")},
      // A capital for a letter outside the basic plane too (Deseret small long I).
      {QString::fromUtf8("\xf0\x90\x90\xa8 words"), QString::fromUtf8("\xf0\x90\x90\x80 words")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VoiceTranscriber::asTitle(c.text.trimmed()), c.title) << c.text.toStdString();
  }
}

TEST(VoiceTitle, LongLinesAreCutAtALateBlankOrAtSixtyUnits) {
  const QString blankAt52 = lettersWithBlanksAt(100, {10, 52, 70});
  EXPECT_EQ(VoiceTranscriber::asTitle(blankAt52), QStringLiteral("A") + blankAt52.mid(1, 51) + kEllipsis);

  const QString blankAt20 = lettersWithBlanksAt(100, {20});
  EXPECT_EQ(VoiceTranscriber::asTitle(blankAt20),
            QStringLiteral("A") + blankAt20.mid(1, 59) + kEllipsis);

  // A blank at 30 is not beyond 30: the cut stays at sixty.
  const QString blankAt30 = lettersWithBlanksAt(100, {30});
  EXPECT_EQ(VoiceTranscriber::asTitle(blankAt30).size(), 61);

  // Sixty exactly is not long.
  const QString sixty = lettersWithBlanksAt(60, {45});
  EXPECT_EQ(VoiceTranscriber::asTitle(sixty), QStringLiteral("A") + sixty.mid(1));
}

TEST(VoiceTitle, ACutNeverSplitsAnEmoji) {
  const QString emoji = QString::fromUtf8("\xf0\x9f\x8d\x93");  // two UTF-16 code units
  ASSERT_EQ(emoji.size(), 2);
  const QString text = QString(59, u'b') + emoji + QStringLiteral(" and more words here");
  const QString title = VoiceTranscriber::asTitle(text);
  EXPECT_EQ(title, QStringLiteral("B") + QString(58, u'b') + kEllipsis);
  EXPECT_FALSE(hasLoneSurrogate(title));

  // An emoji that fits whole in the sixty stays.
  const QString fits = QString(58, u'b') + emoji + QStringLiteral("tail");
  EXPECT_EQ(VoiceTranscriber::asTitle(fits), QStringLiteral("B") + QString(57, u'b') + emoji + kEllipsis);

  // After stepping back before the pair, a late blank still wins.
  const QString withBlank = lettersWithBlanksAt(59, {40}) + emoji + QStringLiteral("x");
  const QString cut = VoiceTranscriber::asTitle(withBlank);
  EXPECT_EQ(cut, QStringLiteral("A") + withBlank.mid(1, 39) + kEllipsis);
  EXPECT_FALSE(hasLoneSurrogate(cut));
}

TEST(VoiceTitle, TitleForUsesTheTranscriptOrNumbersTheTask) {
  const QStringList existing{QStringLiteral("voice task 2"), QStringLiteral(" VOICE TASK 7 "),
                             QStringLiteral("voice task 3b"), QStringLiteral("Groceries")};
  EXPECT_EQ(VoiceTranscriber::titleFor(existing, QStringLiteral("  buy milk. ")),
            QStringLiteral("Buy milk"));
  EXPECT_EQ(VoiceTranscriber::titleFor(existing, QString()), QStringLiteral("Voice task 8"));
  EXPECT_EQ(VoiceTranscriber::titleFor(existing, QStringLiteral(" \n ")),
            QStringLiteral("Voice task 8"));
  EXPECT_EQ(VoiceTranscriber::titleFor({QStringLiteral("Groceries"), QStringLiteral("voice task")},
                                       QString()),
            QStringLiteral("Voice task 1"));
  EXPECT_EQ(VoiceTranscriber::titleFor({}, QString()), QStringLiteral("Voice task 1"));
}

TEST(VoiceTitle, SpeechWithoutWordsIsNumberedRatherThanLeftUntitled) {
  EXPECT_EQ(VoiceTranscriber::titleFor({QStringLiteral("Voice task 4")}, QStringLiteral(". . .")),
            QStringLiteral("Voice task 5"));
}

TEST(VoiceTitle, NumbersOfAnyLengthCountWithoutOverflow) {
  struct Case {
    QStringList existing;
    QString title;
  };
  const Case cases[] = {
      {{QStringLiteral("voice task 009"), QStringLiteral("voice task 10")},
       QStringLiteral("Voice task 11")},
      {{QStringLiteral("voice task 0")}, QStringLiteral("Voice task 1")},
      {{QStringLiteral("voice task 9223372036854775807")},
       QStringLiteral("Voice task 9223372036854775808")},
      {{QStringLiteral("voice task 99999999999999999999999"), QStringLiteral("voice task 5")},
       QStringLiteral("Voice task 100000000000000000000000")},
      // Digits of other scripts are not a number here.
      {{QStringLiteral("voice task \u0663")}, QStringLiteral("Voice task 1")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VoiceTranscriber::titleFor(c.existing, QString()), c.title)
        << c.existing.join(u'|').toStdString();
  }
}

}  // namespace
}  // namespace nolvex
