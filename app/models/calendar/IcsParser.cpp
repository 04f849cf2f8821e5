#include "models/calendar/IcsParser.h"

#include <libical/ical.h>

#include <QHash>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <variant>

namespace nolvex {

namespace {

constexpr qint64 kAllDaySeconds = 86400;
constexpr qint64 kTimedSeconds = 3600;
constexpr qint64 kShortestSeconds = 1800;

// One content line: the name and parameter names and values upper-cased, the value as written.
struct Property {
  QString name;
  QHash<QString, QString> parameters;
  QString value;

  static std::optional<Property> parse(const QString& line) {
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0) return std::nullopt;
    const QStringList pieces = line.left(colon).split(u';');
    Property property;
    property.name = pieces.first().toUpper();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
      const qsizetype equals = pieces[i].indexOf(u'=', 1);
      if (equals < 0) continue;
      property.parameters.insert(pieces[i].left(equals).toUpper(),
                                 pieces[i].mid(equals + 1).toUpper());
    }
    property.value = line.mid(colon + 1);
    return property;
  }
};

using Properties = QHash<QString, Property>;

// Hands the text to the line reader a piece at a time, as a file would.
struct LineSource {
  const char* position;
};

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

std::optional<QString> unescapedValue(const Properties& properties, const char* name) {
  const auto found = properties.constFind(QString::fromLatin1(name));
  if (found == properties.constEnd()) return std::nullopt;
  return IcsText::unescape(found->value);
}

// The event, or the text that says why it cannot be read.
std::variant<IcsEvent, QString> buildEvent(const Properties& properties) {
  const QString title = unescapedValue(properties, "SUMMARY").value_or(QString()).trimmed();
  const auto start = properties.constFind(QStringLiteral("DTSTART"));
  if (start == properties.constEnd())
    return titleOrEvent(title) + QStringLiteral(": no start time");
  const auto startTime = IcsText::parseDateTime(start->value);
  if (!startTime) return titleOrEvent(title) + QStringLiteral(": unreadable start time");
  const bool allDay = start->parameters.value(QStringLiteral("VALUE")) == QLatin1String("DATE");
  std::optional<QDateTime> endTime;
  if (const auto end = properties.constFind(QStringLiteral("DTEND"));
      end != properties.constEnd()) {
    endTime = IcsText::parseDateTime(end->value);
  }
  if (!endTime) endTime = startTime->addSecs(allDay ? kAllDaySeconds : kTimedSeconds);
  if (*endTime <= *startTime) endTime = startTime->addSecs(kShortestSeconds);

  IcsEvent event;
  const auto uid = properties.constFind(QStringLiteral("UID"));
  event.uid = uid != properties.constEnd() ? uid->value.trimmed() : QString();
  if (event.uid.isEmpty()) {
    event.uid = QStringLiteral("tarpin-") + startTime->toString(Qt::ISODate) + u'-' + title;
  }
  event.title = title.isEmpty() ? QStringLiteral("Untitled event") : title;
  event.start = *startTime;
  event.end = *endTime;
  event.description = unescapedValue(properties, "DESCRIPTION");
  event.location = unescapedValue(properties, "LOCATION");
  return event;
}

bool readsNumber(const QString& text, int low, int high, int* value) {
  bool ok = false;
  const int number = text.toInt(&ok);
  if (!ok || number < low || number > high) return false;
  *value = number;
  return true;
}

bool allDigits(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

namespace IcsText {

QStringList unfold(const QString& text) {
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  const QByteArray bytes = normalised.toUtf8();
  LineSource source{bytes.constData()};
  icalparser* parser = icalparser_new();
  icalparser_set_gen_data(parser, &source);
  QStringList lines;
  while (char* line = icalparser_get_line(parser, nextPiece)) {
    QString read = QString::fromUtf8(line);
    icalmemory_free_buffer(line);
    while (read.endsWith(u'\n')) read.chop(1);
    if (!read.isEmpty()) lines << read;
  }
  icalparser_free(parser);
  return lines;
}

QString unescape(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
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

std::optional<QDateTime> parseDateTime(const QString& value) {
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
  if (!date.isValid()) return std::nullopt;
  if (v.size() <= 14 || v[8].toUpper() != u'T') return date.startOfDay();
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (!allDigits(QStringView(v).mid(9, 6)) || !readsNumber(v.mid(9, 2), 0, 23, &hour) ||
      !readsNumber(v.mid(11, 2), 0, 59, &minute) || !readsNumber(v.mid(13, 2), 0, 59, &second)) {
    return std::nullopt;
  }
  const QTime time(hour, minute, second);
  if (v.endsWith(u'Z', Qt::CaseInsensitive)) return QDateTime(date, time, Qt::UTC).toLocalTime();
  return QDateTime(date, time);
}

}  // namespace IcsText

IcsParseResult parseIcs(const QString& text) {
  IcsParseResult result;
  std::optional<Properties> event;
  int depth = 0;
  for (const QString& line : IcsText::unfold(text)) {
    const QString upper = line.toUpper();
    if (!event) {
      if (upper == QLatin1String("BEGIN:VEVENT")) {
        event.emplace();
        depth = 0;
      }
      continue;
    }
    if (upper == QLatin1String("END:VEVENT") && depth == 0) {
      auto built = buildEvent(*event);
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
      if (auto property = Property::parse(line)) event->insert(property->name, *property);
    }
  }
  return result;
}

}  // namespace nolvex
