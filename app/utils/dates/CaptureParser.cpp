/*
 * Turns a line of typed text into a title, a start and a duration, relative to a given moment.
 * parseCapture() lowers the text and lets the duration, offset, clock and day steps each claim at
 * most one phrase from it, in that order; words claimed by one step are closed to the later ones.
 * The claimed spans are then cut from the text as typed to leave the title, and the start is put
 * together from what was found. This rests on the lowered copy having the same character positions
 * as the original.
 */
#include "utils/dates/CaptureParser.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "utils/dates/LocalDays.h"

namespace nolvex {
namespace {

// The text has to be lower case, since the patterns match case-sensitively against the lowered
// input.
struct Word {
  const char* text;
  int number;
};

// Order matters: it is the order in which the alternatives are tried.
constexpr std::array<Word, 16> kWeekdayWords{{{"monday", 1},
                                              {"mon", 1},
                                              {"tuesday", 2},
                                              {"tue", 2},
                                              {"tues", 2},
                                              {"wednesday", 3},
                                              {"wed", 3},
                                              {"thursday", 4},
                                              {"thu", 4},
                                              {"thurs", 4},
                                              {"friday", 5},
                                              {"fri", 5},
                                              {"saturday", 6},
                                              {"sat", 6},
                                              {"sunday", 7},
                                              {"sun", 7}}};

constexpr std::array<Word, 24> kMonthWords{
    {{"january", 1},   {"jan", 1},   {"february", 2},  {"feb", 2},      {"march", 3},
     {"mar", 3},       {"april", 4}, {"apr", 4},       {"may", 5},      {"june", 6},
     {"jun", 6},       {"july", 7},  {"jul", 7},       {"august", 8},   {"aug", 8},
     {"september", 9}, {"sep", 9},   {"sept", 9},      {"october", 10}, {"oct", 10},
     {"november", 11}, {"nov", 11},  {"december", 12}, {"dec", 12}}};

// Offsets and durations beyond this many minutes (about 2,700 years) are not a phrase: every
// date-time they could produce stays representable.
constexpr qint64 kMaxMinutes = 1'000'000LL * 24 * 60;

// The words go into the pattern unescaped, so the tables may hold plain letters only.
template <std::size_t N>
QString alternation(const std::array<Word, N>& words) {
  QStringList texts;
  for (const Word& word : words) texts << QString::fromLatin1(word.text);
  return texts.join(QLatin1Char('|'));
}

// Returns 0 for a word outside the table. The callers pass text matched by a pattern built from
// the same table, so they get a real number.
template <std::size_t N>
int numberOf(const std::array<Word, N>& words, QStringView text) {
  for (const Word& word : words) {
    if (text == QLatin1String(word.text)) return word.number;
  }
  return 0;
}

// The groups do not capture, which keeps the numbers at captures 1 and 2 in the patterns built
// from them.
const QString kHourWords = QStringLiteral("(?:hours|hour|hrs|hr|h)");
const QString kMinuteWords = QStringLiteral("(?:minutes|minute|mins|min|m)");

// Half-open character offsets: start is the first character, end the one after the last.
struct Span {
  qsizetype start;
  qsizetype end;
};

// The phrases claimed so far; a later pattern may only take words nobody has claimed.
class Claims {
 public:
  explicit Claims(const QString& lower) : lower_(lower) {}

  // Claims the first match of the pattern that overlaps no claimed span and that read() accepts
  // (answers with a value); a match read() rejects counts as no phrase.
  template <class Read>
  auto take(const QRegularExpression& re, Read read) -> decltype(read(QRegularExpressionMatch())) {
    auto matches = re.globalMatch(lower_);
    while (matches.hasNext()) {
      const QRegularExpressionMatch match = matches.next();
      const Span span{match.capturedStart(), match.capturedEnd()};
      // The search goes on behind a match that is taken or rejected, so a later phrase of the same
      // kind can still be found.
      if (overlaps(span)) continue;
      auto value = read(match);
      if (!value) continue;
      spans_.push_back(span);
      return value;
    }
    return std::nullopt;
  }

  const std::vector<Span>& spans() const { return spans_; }

 private:
  // Spans that only touch, such as 0 to 5 and 5 to 9, do not overlap.
  bool overlaps(const Span& span) const {
    return std::any_of(spans_.begin(), spans_.end(), [&](const Span& claimed) {
      return span.start < claimed.end && claimed.start < span.end;
    });
  }

  // A reference, so the lowered string has to outlive this object.
  const QString& lower_;
  std::vector<Span> spans_;
};

// Gives nothing when the digits do not fit a qint64, so an overlong number is treated as no
// phrase.
std::optional<qint64> wholeNumber(QStringView digits) {
  bool ok = false;
  const qint64 value = digits.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<std::chrono::minutes> boundedMinutes(std::optional<qint64> minutes) {
  if (!minutes || *minutes > kMaxMinutes) return std::nullopt;
  return std::chrono::minutes(*minutes);
}

// The combined form goes first: "for 1h 30m" is 1 x 60 + 30 = 90 minutes, whereas the hours
// pattern would claim just "for 1h" and leave "30m" in the title. The minute word may be missing,
// so "for 1h 30" is 90 as well.
std::optional<std::chrono::minutes> takeDuration(Claims& claims) {
  using Minutes = std::optional<std::chrono::minutes>;
  static const QRegularExpression hoursAndMinutes = QRegularExpression(
      QStringLiteral("\\bfor\\s+(\\d+)\\s*%1\\s*(\\d+)\\s*%2?\\b").arg(kHourWords, kMinuteWords));
  static const QRegularExpression decimalHours =
      QRegularExpression(QStringLiteral("\\bfor\\s+(\\d+(?:\\.\\d+)?)\\s*%1\\b").arg(kHourWords));
  static const QRegularExpression minutesOnly =
      QRegularExpression(QStringLiteral("\\bfor\\s+(\\d+)\\s*%1\\b").arg(kMinuteWords));

  if (Minutes found = claims.take(hoursAndMinutes, [](const QRegularExpressionMatch& m) -> Minutes {
        const auto hours = wholeNumber(m.capturedView(1));
        const auto minutes = wholeNumber(m.capturedView(2));
        // Both parts are bounded before the multiplication, so it cannot overflow; boundedMinutes
        // then checks the sum.
        if (!hours || !minutes || *hours > kMaxMinutes / 60 || *minutes > kMaxMinutes) return {};
        return boundedMinutes(*hours * 60 + *minutes);
      })) {
    return found;
  }
  if (Minutes found = claims.take(decimalHours, [](const QRegularExpressionMatch& m) -> Minutes {
        bool ok = false;
        // Fractions are rounded to whole minutes: 1.33 hours are 79.8, so 80. The limit is checked
        // first because llround needs a value that fits its result.
        const double minutes = m.capturedView(1).toDouble(&ok) * 60;
        if (!ok || !(minutes <= static_cast<double>(kMaxMinutes))) return {};
        return std::chrono::minutes(std::llround(minutes));
      })) {
    return found;
  }
  return claims.take(minutesOnly, [](const QRegularExpressionMatch& m) {
    return boundedMinutes(wholeNumber(m.capturedView(1)));
  });
}

// The moment "in N unit" names: N days count as N x 24 hours here, unlike every other day step.
std::optional<QDateTime> takeRelative(Claims& claims, const QDateTime& now) {
  static const QRegularExpression relative = QRegularExpression(
      QStringLiteral("\\bin\\s+(\\d+)\\s*(minutes|minute|mins|min|m|hours|hour|hrs|hr|h|days|day|d)"
                     "\\b"));
  return claims.take(relative, [&](const QRegularExpressionMatch& m) -> std::optional<QDateTime> {
    const QStringView unit = m.capturedView(2);
    // The first letter is enough to tell the units apart: d is 1440 minutes, h is 60, and what
    // remains starts with m.
    const qint64 perUnit = unit.startsWith(u'd') ? 24 * 60 : unit.startsWith(u'h') ? 60 : 1;
    const auto count = wholeNumber(m.capturedView(1));
    // Dividing the limit avoids an overflow in the product: for days the largest count accepted is
    // 1,000,000.
    if (!count || *count > kMaxMinutes / perUnit) return std::nullopt;
    const QDateTime moment = now.addSecs(*count * perUnit * 60);
    if (!moment.isValid()) return std::nullopt;
    return moment;
  });
}

struct ClockTime {
  int hour = 0;
  int minute = 0;
  bool meridiem = false;  // "am" or "pm" was written
  bool valid = true;
};

// Goes from the most specific form to the least: "3:30 pm" has to be read with its "pm" before the
// plain hour and minute pattern could take it as 3:30, and a bare hour counts only after "at".
std::optional<ClockTime> takeClock(Claims& claims) {
  static const QRegularExpression twelveHour =
      QRegularExpression(QStringLiteral("\\b(?:at\\s+)?(\\d{1,2})(?::(\\d{2}))?\\s*(am|pm)\\b"));
  static const QRegularExpression hourAndMinute =
      QRegularExpression(QStringLiteral("\\b(\\d{1,2}):(\\d{2})\\b"));
  static const QRegularExpression atHour =
      QRegularExpression(QStringLiteral("\\bat\\s+(\\d{1,2})\\b"));

  // A time out of range, such as 25:00, is marked invalid but still returned. Its words are
  // therefore claimed and leave the title, while startOf() ignores it.
  const auto checked = [](ClockTime time) {
    time.valid = time.hour <= 23 && time.minute <= 59;
    return std::optional<ClockTime>(time);
  };
  if (auto found = claims.take(twelveHour, [&](const QRegularExpressionMatch& m) {
        // The remainder turns 12 into 0 before "pm" adds 12: 12am is 0, 12pm is 12 and 3pm is 15.
        // Minutes left out read as 0.
        const int hour = m.capturedView(1).toInt() % 12 + (m.capturedView(3) == u"pm" ? 12 : 0);
        return checked({hour, m.capturedView(2).toInt(), true});
      })) {
    return found;
  }
  if (auto found = claims.take(hourAndMinute, [&](const QRegularExpressionMatch& m) {
        return checked({m.capturedView(1).toInt(), m.capturedView(2).toInt()});
      })) {
    return found;
  }
  return claims.take(atHour, [&](const QRegularExpressionMatch& m) {
    return checked({m.capturedView(1).toInt(), 0});
  });
}

struct DayPhrase {
  QDate day;
  bool tonight = false;
};

// Qt counts Monday as 1 and Sunday as 7. From a Wednesday (3), "mon" gives -2, which wraps to 5
// days ahead; today's own weekday gives 0 and is moved a full week on.
QDate nextWeekday(QDate today, int weekday) {
  int days = ((weekday - today.dayOfWeek()) % 7 + 7) % 7;
  if (days == 0) days = 7;
  return today.addDays(days);
}

// The month and day in today's year, or in the next year once it has passed; an excess day
// carries into later months before that choice is made.
QDate resolveMonthDay(QDate today, int month, int day) {
  // Counting from the first of the month lets any day number work: "feb 30" is February 1 plus 29
  // days, March 2 in a common year.
  const auto carried = [&](int year) { return QDate(year, month, 1).addDays(day - 1); };
  const QDate thisYear = carried(today.year());
  // The comparison is strict, so today's own date stays in this year.
  return thisYear < today ? carried(today.year() + 1) : thisYear;
}

// The patterns are tried in a fixed order and the first that matches wins, wherever it stands in
// the text: in "friday report tomorrow" the day is tomorrow and "friday" stays in the title.
std::optional<DayPhrase> takeDay(Claims& claims, QDate today) {
  static const QRegularExpression tomorrow = QRegularExpression(QStringLiteral("\\btomorrow\\b"));
  static const QRegularExpression tonight = QRegularExpression(QStringLiteral("\\btonight\\b"));
  static const QRegularExpression todayWord = QRegularExpression(QStringLiteral("\\btoday\\b"));
  static const QRegularExpression yesterday = QRegularExpression(QStringLiteral("\\byesterday\\b"));
  static const QRegularExpression nextWeek =
      QRegularExpression(QStringLiteral("\\bnext\\s+week\\b"));
  // "next" and "this" are claimed with the weekday so that they leave the title, but they do not
  // change the day chosen.
  static const QRegularExpression weekday = QRegularExpression(
      QStringLiteral("\\b(?:(?:next|this)\\s+)?(%1)\\b").arg(alternation(kWeekdayWords)));
  // Tried before the day-first form, so "3 may 10" is read as May 10. The optional dot allows
  // "jan. 5".
  static const QRegularExpression monthThenDay = QRegularExpression(
      QStringLiteral("\\b(%1)\\b\\.?\\s+(\\d{1,2})\\b").arg(alternation(kMonthWords)));
  static const QRegularExpression dayThenMonth =
      QRegularExpression(QStringLiteral("\\b(\\d{1,2})\\s+(%1)\\b").arg(alternation(kMonthWords)));

  // Claims a word whose day is a fixed number of days from today.
  const auto fixed = [&](const QRegularExpression& re, int days, bool isTonight = false) {
    return claims.take(re, [&](const QRegularExpressionMatch&) {
      return std::optional<DayPhrase>(DayPhrase{today.addDays(days), isTonight});
    });
  };
  if (auto found = fixed(tomorrow, 1)) return found;
  if (auto found = fixed(tonight, 0, true)) return found;
  if (auto found = fixed(todayWord, 0)) return found;
  if (auto found = fixed(yesterday, -1)) return found;
  if (auto found = fixed(nextWeek, 7)) return found;
  if (auto found = claims.take(weekday, [&](const QRegularExpressionMatch& m) {
        return std::optional<DayPhrase>(
            DayPhrase{nextWeekday(today, numberOf(kWeekdayWords, m.capturedView(1)))});
      })) {
    return found;
  }
  if (auto found = claims.take(monthThenDay, [&](const QRegularExpressionMatch& m) {
        return std::optional<DayPhrase>(DayPhrase{resolveMonthDay(
            today, numberOf(kMonthWords, m.capturedView(1)), m.capturedView(2).toInt())});
      })) {
    return found;
  }
  return claims.take(dayThenMonth, [&](const QRegularExpressionMatch& m) {
    return std::optional<DayPhrase>(DayPhrase{resolveMonthDay(
        today, numberOf(kMonthWords, m.capturedView(2)), m.capturedView(1).toInt())});
  });
}

// Gives a moment after now, at most half an hour ahead: 14:10 becomes 14:30, while 14:30 and 14:45
// become 15:00. Seconds and milliseconds are taken off too, so the result falls on the exact
// minute.
QDateTime nextHalfHour(const QDateTime& now) {
  const QTime time = now.time();
  const QDateTime hourStart =
      now.addMSecs(-(qint64(time.minute()) * 60'000 + time.second() * 1000 + time.msec()));
  return hourStart.addSecs(time.minute() < 30 ? 30 * 60 : 60 * 60);
}

// A day phrase outranks an offset, which is then ignored. With neither a day, a usable clock time
// nor an offset, the start is the next half hour.
QDateTime startOf(const std::optional<DayPhrase>& day, const std::optional<ClockTime>& clock,
                  const std::optional<QDateTime>& relative, const QDateTime& now) {
  const bool hasClock = clock && clock->valid;
  if (day) {
    // With no usable clock time a day starts at hour 9, and tonight at 20.
    if (!hasClock) return localAt(day->day, day->tonight ? 20 : 9);
    // "tonight at 9" means the evening: an hour without am/pm below noon moves past it.
    const bool evening = day->tonight && !clock->meridiem && clock->hour >= 1 && clock->hour <= 11;
    // The shifted hours are 1 to 11, so the result is at most 23; 0 and 12 are kept as written.
    return localAt(day->day, clock->hour + (evening ? 12 : 0), clock->minute);
  }
  if (hasClock) {
    // A clock time lands on the relative day when an offset names one, else on the next time
    // that clock time comes round.
    if (relative) return localAt(relative->date(), clock->hour, clock->minute);
    const QDateTime today = localAt(now.date(), clock->hour, clock->minute);
    // A time equal to now still counts as today. Stepping the date instead of adding 24 hours
    // keeps the clock time as written.
    return today < now ? localAt(now.date().addDays(1), clock->hour, clock->minute) : today;
  }
  return relative ? *relative : nextHalfHour(now);
}

// The input as typed with every claimed span replaced by one space, a trailing joining word
// dropped and white space tidied.
QString strip(const QString& text, std::vector<Span> spans) {
  // With nothing claimed, inner spaces and a closing "at" or "on" stay as typed.
  if (spans.empty()) return text.trimmed();
  // Spans arrive in the order they were claimed, but the copying below runs from left to right.
  // The vector is a copy, so sorting it leaves the claims alone.
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.start < b.start; });
  QString out;
  qsizetype cursor = 0;
  for (const Span& span : spans) {
    if (cursor < span.start) out += text.mid(cursor, span.start - cursor);
    // The space keeps neighbours apart: "Call tomorrow Bob" becomes "Call Bob" once simplified()
    // has merged the run of spaces.
    out += QLatin1Char(' ');
    cursor = std::max(cursor, span.end);
  }
  out += text.mid(cursor);
  // "Meeting on friday" leaves "Meeting on", which becomes "Meeting". White space is required
  // before the word, so a text that is nothing but "at" keeps it.
  static const QRegularExpression trailingJoin(QStringLiteral("\\s+(?:on|at|from)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch join = trailingJoin.match(out);
  if (join.hasMatch()) out.truncate(join.capturedStart());
  return out.simplified();
}

QString lowerCharByChar(const QString& text) {
  QString lower = text;
  for (QChar& c : lower) c = c.toLower();
  return lower;
}

}  // namespace

// "Lunch tomorrow at 1pm for 45 min" yields a duration of 45 minutes, the clock time 13:00 and the
// next day, and leaves "Lunch" as the title.
ParsedCapture parseCapture(const QString& text, const QDateTime& now) {
  const QString lower = lowerCharByChar(text);
  Claims claims(lower);
  const auto duration = takeDuration(claims);
  const auto relative = takeRelative(claims, now);
  // Clock times are claimed before days, so "at 5 may" gives the hour 5 and takeDay() can no
  // longer use that 5 for a date.
  const auto clock = takeClock(claims);
  const auto day = takeDay(claims, now.date());

  ParsedCapture result;
  result.title = strip(text, claims.spans());
  result.start = startOf(day, clock, relative, now);
  if (duration) result.duration = *duration;
  // An offset counts as a date even when it is given in minutes, and it does not set hasTime: "in
  // 20 min" has a date but no time.
  result.hasDate = day || relative;
  result.hasTime = clock && clock->valid;
  result.hasDuration = duration.has_value();
  return result;
}

}  // namespace nolvex
