/*
 * Turns calendar bytes or text into events in stages. Bytes are unfolded by libical, checked for
 * length and decoded; the text is then walked line by line, and the properties between one
 * BEGIN:VEVENT and its END are gathered into a hash. At the END the hash becomes either an event
 * or a text saying why it could not be read. Times pass through one zone lookup shared by the
 * whole parse and come out as local time.
 */
#include "models/calendar/IcsParser.h"

#include <libical/ical.h>

#include <QHash>
#include <QRegularExpression>
#include <QStringView>
#include <QTimeZone>
#include <algorithm>
#include <cstring>
#include <variant>

#include "utils/import/ImportFileText.h"

namespace nolvex {

namespace {

constexpr qint64 kAllDaySeconds = 86400;
constexpr qint64 kTimedSeconds = 3600;
// Used when the end read is not after the start, which keeps the rule that an event's end lies
// after its start.
constexpr qint64 kShortestSeconds = 1800;

// One content line: the name and parameter names and values upper-cased, the value as written.
// A double-quoted parameter value may hold ":", ";" and ","; its quotes are not part of it.
struct Property {
  // Upper-cased because properties are looked up by fixed upper-case names such as "DTSTART".
  QString name;
  QHash<QString, QString> parameters;
  // The parameter values as written (quotes removed), for the ones whose case matters.
  QHash<QString, QString> writtenParameters;
  QString value;

  // Splits at ";" up to the first ":" outside quotes; the rest of the line is the value,
  // untouched. DTSTART;TZID="A:B":20240105T090000 gives the name DTSTART, the parameter TZID with
  // A:B, and the value 20240105T090000.
  static std::optional<Property> parse(const QString& line) {
    QStringList pieces;
    QString piece;
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
      const QChar c = line[i];
      if (c == u'"') {
        quoted = !quoted;
        piece += c;
      } else if (!quoted && c == u':') {
        colon = i;
        break;
      } else if (!quoted && c == u';') {
        pieces << piece;
        piece.clear();
      } else {
        piece += c;
      }
    }
    // No colon outside quotes, or nothing before it: not a property.
    if (colon <= 0) return std::nullopt;
    pieces << piece;
    Property property;
    property.name = pieces.first().toUpper();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
      // The search starts at the second character, so a parameter without a name is skipped.
      const qsizetype equals = pieces[i].indexOf(u'=', 1);
      if (equals < 0) continue;
      const QString key = pieces[i].left(equals).toUpper();
      QString written = pieces[i].mid(equals + 1);
      if (written.size() >= 2 && written.startsWith(u'"') && written.endsWith(u'"')) {
        written = written.mid(1, written.size() - 2);
      }
      property.parameters.insert(key, written.toUpper());
      property.writtenParameters.insert(key, written);
    }
    property.value = line.mid(colon + 1);
    return property;
  }

  QString timeZoneId() const { return writtenParameters.value(QStringLiteral("TZID")).trimmed(); }
};

using Properties = QHash<QString, Property>;

// Hands the text to the line reader a piece at a time, as a file would.
struct LineSource {
  // Points into bytes owned by the caller, which must stay alive and end in a zero byte while
  // lines are read.
  const char* position;
};

// Works like fgets: at most size - 1 bytes and a closing zero, with the line feed kept. A longer
// line comes in several pieces: with size 5, "abcdef" and its line feed arrive as "abcd", then
// "ef" and the line feed. A null return tells the reader that the text is over.
char* nextPiece(char* out, size_t size, void* data) {
  auto* source = static_cast<LineSource*>(data);
  if (*source->position == '\0') return nullptr;
  const char* newline = std::strchr(source->position, '\n');
  size_t length =
      newline ? static_cast<size_t>(newline - source->position) + 1 : std::strlen(source->position);
  length = std::min(length, size - 1);
  std::memcpy(out, source->position, length);
  out[length] = '\0';
  source->position += length;
  return out;
}

QString titleOrEvent(const QString& title) {
  return title.isEmpty() ? QStringLiteral("An event") : title;
}

// None means the property is absent; a property present with no value gives an empty string.
std::optional<QString> unescapedValue(const Properties& properties, const char* name) {
  const auto found = properties.constFind(QString::fromLatin1(name));
  if (found == properties.constEnd()) return std::nullopt;
  return IcsText::unescape(found->value);
}

// The zones the calendar's TZID parameters name, each looked up once per file.
class ZoneLookup {
 public:
  // Tries the id as it stands, then as a Windows zone name mapped to its IANA id. A failed lookup
  // is stored as well, so an unknown id is not searched for again at each event.
  std::optional<QTimeZone> find(const QString& id) {
    if (id.isEmpty()) return std::nullopt;
    const auto known = zones_.constFind(id);
    if (known != zones_.constEnd()) return *known;
    std::optional<QTimeZone> zone;
    const QByteArray named = id.toUtf8();
    if (QTimeZone::isTimeZoneIdAvailable(named)) {
      zone = QTimeZone(named);
    } else if (const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(named);
               !iana.isEmpty() && QTimeZone::isTimeZoneIdAvailable(iana)) {
      zone = QTimeZone(iana);
    }
    if (zone && !zone->isValid()) zone.reset();
    zones_.insert(id, zone);
    return zone;
  }

 private:
  QHash<QString, std::optional<QTimeZone>> zones_;
};

// An unknown zone is passed on as none, so the time is then taken as local wall-clock time rather
// than refused.
std::optional<QDateTime> propertyTime(const Property& property, ZoneLookup& zones) {
  const QString zoneId = property.timeZoneId();
  return IcsText::parseDateTime(property.value,
                                zoneId.isEmpty() ? std::nullopt : zones.find(zoneId));
}

// The event, or the text that says why it cannot be read.
std::variant<IcsEvent, QString> buildEvent(const Properties& properties, ZoneLookup& zones) {
  const QString title = unescapedValue(properties, "SUMMARY").value_or(QString()).trimmed();
  const auto start = properties.constFind(QStringLiteral("DTSTART"));
  if (start == properties.constEnd())
    return titleOrEvent(title) + QStringLiteral(": no start time");
  const auto startTime = propertyTime(*start, zones);
  if (!startTime) return titleOrEvent(title) + QStringLiteral(": unreadable start time");
  // Taken from the VALUE parameter, not from the form of the value; it only chooses the default
  // length below.
  const bool allDay = start->parameters.value(QStringLiteral("VALUE")) == QLatin1String("DATE");
  std::optional<QDateTime> endTime;
  // DTEND takes precedence over DURATION. If the one chosen does not read, the default length
  // applies: a DTEND that cannot be read does not fall back to DURATION.
  if (const auto end = properties.constFind(QStringLiteral("DTEND"));
      end != properties.constEnd()) {
    endTime = propertyTime(*end, zones);
  } else if (const auto length = properties.constFind(QStringLiteral("DURATION"));
             length != properties.constEnd()) {
    endTime = IcsText::endAfter(*startTime, length->value);
  }
  if (!endTime) endTime = startTime->addSecs(allDay ? kAllDaySeconds : kTimedSeconds);
  // Covers equal times and negative durations: a start and end both at 09:00 give an end at 09:30.
  if (*endTime <= *startTime) endTime = startTime->addSecs(kShortestSeconds);

  IcsEvent event;
  const auto uid = properties.constFind(QStringLiteral("UID"));
  event.uid = uid != properties.constEnd() ? uid->value.trimmed() : QString();
  if (event.uid.isEmpty()) {
    // A stand-alone id made from the start and the title alone, so two events without a UID that
    // share both get the same one. It uses the title as read, before "Untitled event" replaces an
    // empty one.
    event.uid = QStringLiteral("tarpin-") + startTime->toString(Qt::ISODate) + u'-' + title;
  }
  event.title = title.isEmpty() ? QStringLiteral("Untitled event") : title;
  event.start = *startTime;
  event.end = *endTime;
  event.description = unescapedValue(properties, "DESCRIPTION");
  event.location = unescapedValue(properties, "LOCATION");
  event.repeats = properties.contains(QStringLiteral("RRULE")) ||
                  properties.contains(QStringLiteral("RDATE")) ||
                  properties.contains(QStringLiteral("EXDATE"));
  return event;
}

// Writes to value only on success. The bounds are inclusive.
bool readsNumber(const QString& text, int low, int high, int* value) {
  bool ok = false;
  const int number = text.toInt(&ok);
  if (!ok || number < low || number > high) return false;
  *value = number;
  return true;
}

// Needed beside readsNumber because toInt also accepts a sign, as in "+5". Empty text passes, so
// callers check the length first.
bool allDigits(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

namespace IcsText {

// Joins folded lines on bytes, before any decoding, through libical's line reader.
QList<QByteArray> unfoldBytes(const QByteArray& bytes) {
  QByteArray normalised = bytes;
  // The pair must go first; replacing single carriage returns first would turn each CR LF into two
  // line ends.
  normalised.replace("\r\n", "\n").replace('\r', '\n');
  // The source points into normalised, which therefore has to outlive the loop.
  LineSource source{normalised.constData()};
  icalparser* parser = icalparser_new();
  icalparser_set_gen_data(parser, &source);
  QList<QByteArray> lines;
  while (char* line = icalparser_get_line(parser, nextPiece)) {
    // Copied first, because the buffer libical returned is ours to free and is gone after the next
    // call.
    QByteArray read(line);
    icalmemory_free_buffer(line);
    while (read.endsWith('\n')) read.chop(1);
    if (!read.isEmpty()) lines << read;
  }
  icalparser_free(parser);
  return lines;
}

QStringList unfold(const QString& text) {
  QStringList lines;
  for (const QByteArray& line : unfoldBytes(text.toUtf8())) lines << QString::fromUtf8(line);
  return lines;
}

// Adds days and clock time separately: "P1DT2H" is 1 day and 7200 seconds, "-PT5M" is 0 days and
// 300 seconds back. Weeks stand alone in the pattern and cannot be combined with days or times.
std::optional<QDateTime> endAfter(const QDateTime& start, const QString& duration) {
  static const QRegularExpression pattern(
      QStringLiteral(
          "^([+-])?P(?:(\\d+)W|(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)S)?)?)$"),
      QRegularExpression::CaseInsensitiveOption);
  const QString written = duration.trimmed();
  const QRegularExpressionMatch match = pattern.match(written);
  // The time part is optional in the pattern even after "T", so "PT" and "P1DT" match it and are
  // refused here.
  if (!match.hasMatch() || written.endsWith(u'T', Qt::CaseInsensitive)) return std::nullopt;
  bool any = false;
  const auto part = [&](int group) -> qint64 {
    // A group that took no part has length 0. A written zero still counts as a part, so "PT0S" is
    // readable and gives the start itself.
    if (match.capturedLength(group) == 0) return 0;
    any = true;
    return match.captured(group).toLongLong();
  };
  const qint64 sign = match.captured(1) == QLatin1String("-") ? -1 : 1;
  const qint64 days = part(2) * 7 + part(3);
  const qint64 seconds = part(4) * 3600 + part(5) * 60 + part(6);
  // Refuses a bare "P". The check has to come after the calls to part, which set the flag.
  if (!any) return std::nullopt;
  return start.addDays(sign * days).addSecs(sign * seconds);
}

// Consumes both characters of an escape in one left-to-right pass, so an escaped backslash
// followed by n stays a backslash and an n instead of becoming a line feed.
QString unescape(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    // The null character matches no escape, so a backslash at the very end is kept.
    const QChar next = i + 1 < value.size() ? value[i + 1] : QChar();
    if (c == u'\\' && (next == u'n' || next == u'N')) {
      out += u'\n';
      ++i;
    } else if (c == u'\\' && (next == u',' || next == u';' || next == u'\\')) {
      out += next;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<QDateTime> parseDateTime(const QString& value, const std::optional<QTimeZone>& zone) {
  const QString v = value.trimmed();
  if (v.size() < 8 || !allDigits(QStringView(v).left(8))) return std::nullopt;
  int year = 0;
  int month = 0;
  int day = 0;
  if (!readsNumber(v.left(4), 0, 9999, &year) || !readsNumber(v.mid(4, 2), 1, 12, &month) ||
      !readsNumber(v.mid(6, 2), 1, 31, &day)) {
    return std::nullopt;
  }
  const QDate date(year, month, day);
  // Catches days that pass the range checks but do not exist, such as 20230229.
  if (!date.isValid()) return std::nullopt;
  // A full time needs 15 characters: eight digits, "T" and six digits. Anything shorter, or
  // without the "T", counts as a date alone, so "20240105T0900" gives midnight.
  if (v.size() <= 14 || v[8].toUpper() != u'T') return date.startOfDay();
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (!allDigits(QStringView(v).mid(9, 6)) || !readsNumber(v.mid(9, 2), 0, 23, &hour) ||
      !readsNumber(v.mid(11, 2), 0, 59, &minute) || !readsNumber(v.mid(13, 2), 0, 59, &second)) {
    return std::nullopt;
  }
  const QTime time(hour, minute, second);
  // Checked before the zone, so a closing Z wins over a TZID.
  if (v.endsWith(u'Z', Qt::CaseInsensitive)) return QDateTime(date, time, Qt::UTC).toLocalTime();
  if (zone) return QDateTime(date, time, *zone).toLocalTime();
  return QDateTime(date, time);
}

}  // namespace IcsText

// The optional hash is set only while inside an event, and depth counts the components nested in
// it. Lines outside events are passed over.
IcsParseResult parseIcs(const QString& text, const WorkWatch& watch, qsizetype mostEvents) {
  IcsParseResult result;
  std::optional<Properties> event;
  ZoneLookup zones;
  int depth = 0;
  qsizetype events = 0;
  const QStringList lines = IcsText::unfold(text);
  for (qsizetype at = 0; at < lines.size(); ++at) {
    const QString& line = lines[at];
    const QString upper = line.toUpper();
    if (!event) {
      if (upper == QLatin1String("BEGIN:VEVENT")) {
        // Counted at the BEGIN, so with a limit of 2 the third event stops the reading and the
        // first two stay in the result.
        if (++events > mostEvents) {
          result.tooManyEvents = true;
          break;
        }
        // Looked at once per event, between events, so those already gathered are whole.
        if (watch.cancelled()) break;
        watch.progress(at, lines.size());
        event.emplace();
        depth = 0;
      }
      continue;
    }
    if (upper == QLatin1String("END:VEVENT") && depth == 0) {
      auto built = buildEvent(*event, zones);
      if (auto* usable = std::get_if<IcsEvent>(&built)) {
        result.events << *usable;
      } else {
        result.unreadable << std::get<QString>(built);
      }
      event.reset();
    } else if (upper.startsWith(QLatin1String("BEGIN:"))) {
      ++depth;
    } else if (upper.startsWith(QLatin1String("END:"))) {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      // Only the event's own lines count: the DESCRIPTION of a nested VALARM sits at depth 1 and
      // cannot replace the event's. When a name occurs twice, the later line wins.
      if (auto property = Property::parse(line)) event->insert(property->name, *property);
    }
  }
  return result;
}

// overLong is written only when a line is too long, so the caller must set it to false beforehand
// to tell that case from text that is not UTF-8.
std::optional<QString> readIcsBytes(const QByteArray& bytes, qsizetype longestLine,
                                    bool* overLong) {
  QByteArray unfolded;
  unfolded.reserve(bytes.size());
  for (const QByteArray& line : IcsText::unfoldBytes(withoutByteOrderMark(bytes))) {
    // Measured in bytes after joining, so folding does not hide a long line.
    if (line.size() > longestLine) {
      if (overLong) *overLong = true;
      return std::nullopt;
    }
    unfolded += line;
    unfolded += "\r\n";
  }
  // Decoding has to wait for the joining: a fold between the two bytes of "é" is invalid UTF-8
  // until the halves meet again.
  return decodeStrictUtf8(unfolded);
}

}  // namespace nolvex
