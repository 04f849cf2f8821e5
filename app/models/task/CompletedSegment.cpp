#include "models/task/CompletedSegment.h"


#include "models/task/JsonLists.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

Json CompletedSegment::toJson() const {
  Json json = Json::object();
  json["start"] = toUtf8(writeIsoDateTime(start));
  json["end"] = toUtf8(writeIsoDateTime(end));
  return json;
}

std::optional<CompletedSegment> CompletedSegment::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  auto start = readIsoDateTime(jsonText(json, "start"));
  auto end = readIsoDateTime(jsonText(json, "end"));
  if (!start || !end) return std::nullopt;
  return CompletedSegment{*start, *end};
}

QString encodeCompletedSegments(const QList<CompletedSegment>& segments) {
  return encodeJsonList(segments);
}

QList<CompletedSegment> decodeCompletedSegments(const QString& text) {
  return decodeJsonList<CompletedSegment>(text, &CompletedSegment::fromJson);
}

namespace {

constexpr qint64 kSegmentEpochJulianDay = 2440588;
constexpr qint64 kSegmentMsecsPerDay = 86400000;
// One segment as this app writes it: {"start":"yyyy-MM-ddTHH:mm:ss.zzz","end":"…"}, local times.
constexpr qsizetype kSegmentTextLength = 67;
constexpr qsizetype kSegmentStartAt = 10;
constexpr qsizetype kSegmentEndAt = 42;
constexpr QLatin1StringView kSegmentStartKey{R"({"start":")"};
constexpr QLatin1StringView kSegmentEndKey{R"(","end":")"};
constexpr QLatin1StringView kSegmentClose{R"("})"};

int segmentDigits(QStringView text, qsizetype at, qsizetype count, bool& ok) {
  int value = 0;
  for (qsizetype i = at; i < at + count; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') ok = false;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// The local wall time written at `at` ("yyyy-MM-ddTHH:mm:ss.zzz"); false when the characters are
// of another shape. The date and time may still be invalid, as the reader of the text finds.
bool segmentWallTime(QStringView text, qsizetype at, QDate& date, QTime& time) {
  bool ok = text[at + 4] == u'-' && text[at + 7] == u'-' && text[at + 10] == u'T' &&
            text[at + 13] == u':' && text[at + 16] == u':' && text[at + 19] == u'.';
  const int year = segmentDigits(text, at, 4, ok);
  const int month = segmentDigits(text, at + 5, 2, ok);
  const int day = segmentDigits(text, at + 8, 2, ok);
  const int hour = segmentDigits(text, at + 11, 2, ok);
  const int minute = segmentDigits(text, at + 14, 2, ok);
  const int second = segmentDigits(text, at + 17, 2, ok);
  const int millisecond = segmentDigits(text, at + 20, 3, ok);
  date = QDate(year, month, day);
  time = QTime(hour, minute, second, millisecond);
  return ok;
}

// Instants of local wall times as QDateTime reads them, sparing its time-zone lookup on days
// whose offset from UTC holds from the first to the last millisecond.
class SegmentInstants {
 public:
  explicit SegmentInstants(QHash<qint64, std::optional<int>>& steadyOffsets)
      : steadyOffsets_(steadyOffsets) {}

  // None when the local time does not exist.
  std::optional<qint64> msecsOf(QDate date, QTime time) {
    if (const std::optional<int>& offset = steadyOffset(date)) {
      return (date.toJulianDay() - kSegmentEpochJulianDay) * kSegmentMsecsPerDay +
             time.msecsSinceStartOfDay() - qint64(*offset) * 1000;
    }
    const QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid()) return std::nullopt;
    return local.toMSecsSinceEpoch();
  }
  // Whether the day's offset from UTC holds all day.
  bool steady(QDate date) { return steadyOffset(date).has_value(); }

 private:
  const std::optional<int>& steadyOffset(QDate date) {
    const qint64 julianDay = date.toJulianDay();
    auto found = steadyOffsets_.find(julianDay);
    if (found == steadyOffsets_.end()) found = steadyOffsets_.insert(julianDay, offsetHeldOn(date));
    return *found;
  }
  static std::optional<int> offsetHeldOn(QDate date) {
    const QDateTime first(date, QTime(0, 0), Qt::LocalTime);
    const QDateTime last(date, QTime(23, 59, 59, 999), Qt::LocalTime);
    if (!first.isValid() || !last.isValid()) return std::nullopt;
    if (first.offsetFromUtc() != last.offsetFromUtc()) return std::nullopt;
    return first.offsetFromUtc();
  }

  QHash<qint64, std::optional<int>>& steadyOffsets_;
};

// Calls fn with each segment of a text in the form this app writes; false, calling nothing, when
// the text is in any other form.
template <class Fn>
bool forEachStoredSpan(QStringView text, SegmentInstants& instants, Fn&& fn) {
  if (text.size() < 2 || text.front() != u'[' || text.back() != u']') return false;
  const QStringView list = text.mid(1, text.size() - 2);
  if ((list.size() + 1) % (kSegmentTextLength + 1) != 0 && !list.isEmpty()) return false;
  std::vector<WorkedSpan> spans;
  for (qsizetype at = 0; at < list.size(); at += kSegmentTextLength + 1) {
    const QStringView segment = list.mid(at, kSegmentTextLength);
    if (segment.size() != kSegmentTextLength || !segment.startsWith(kSegmentStartKey) ||
        segment.mid(kSegmentStartAt + 23, kSegmentEndKey.size()) != kSegmentEndKey ||
        !segment.endsWith(kSegmentClose) ||
        (at + kSegmentTextLength < list.size() && list[at + kSegmentTextLength] != u',')) {
      return false;
    }
    QDate startDate;
    QTime startTime;
    QDate endDate;
    QTime endTime;
    if (!segmentWallTime(segment, kSegmentStartAt, startDate, startTime) ||
        !segmentWallTime(segment, kSegmentEndAt, endDate, endTime)) {
      return false;
    }
    // A segment whose times do not read is skipped, as the decoder skips it.
    if (!startDate.isValid() || !startTime.isValid() || !endDate.isValid() || !endTime.isValid()) {
      continue;
    }
    const auto start = instants.msecsOf(startDate, startTime);
    const auto end = instants.msecsOf(endDate, endTime);
    if (!start || !end) continue;
    // On a day whose offset changes, the time read may move to another day.
    const QDate startDay =
        instants.steady(startDate)
            ? startDate
            : QDateTime(startDate, startTime, Qt::LocalTime).toLocalTime().date();
    spans.push_back({startDay, *start, *end});
  }
  for (const WorkedSpan& span : spans) fn(span);
  return true;
}

template <class Fn>
void visitWorkedSpans(const QString& text, SegmentInstants& instants, Fn&& fn) {
  if (forEachStoredSpan(text, instants, fn)) return;
  for (const CompletedSegment& segment : decodeCompletedSegments(text)) {
    fn(WorkedSpan{segment.start.toLocalTime().date(), segment.start.toMSecsSinceEpoch(),
                  segment.end.toMSecsSinceEpoch()});
  }
}

}  // namespace

void WorkedSpanReader::forEach(const QString& text,
                               const std::function<void(const WorkedSpan&)>& fn) {
  SegmentInstants instants(steadyOffsets_);
  visitWorkedSpans(text, instants, fn);
}

std::chrono::microseconds workedTimeOf(const QStringList& texts) {
  QHash<qint64, std::optional<int>> steadyOffsets;
  SegmentInstants instants(steadyOffsets);
  qint64 total = 0;
  for (const QString& text : texts) {
    visitWorkedSpans(text, instants, [&](const WorkedSpan& span) {
      total += span.endMs - span.startMs;
    });
  }
  return std::chrono::milliseconds(total);
}

}  // namespace nolvex
