/*
 * Reads, extends and writes the stored list of opening days, in the order decode, record, encode.
 * Decoding sorts but keeps repeats and any length; record is the step that removes repeats and
 * applies the limit. Encoding writes the list exactly as given.
 */
#include "models/schedule/ShowUpDays.h"

#include <QDateTime>
#include <algorithm>

#include "core/Json.h"
#include "core/LenientJson.h"

namespace nolvex {

QList<QDate> ShowUpDays::decode(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return {};
  const Json list = parseLenientJson(*text);
  if (!list.is_array()) return {};
  QList<QDate> days;
  for (const Json& entry : list) {
    if (!entry.is_string()) continue;
    const QString text = fromUtf8(entry.get<std::string>());
    QDate day = QDate::fromString(text, Qt::ISODate);
    // A full date-time counts for the local day it names.
    if (!day.isValid()) day = QDateTime::fromString(text, Qt::ISODateWithMs).date();
    if (day.isValid()) days.append(day);
  }
  std::sort(days.begin(), days.end());
  return days;
}

QList<QDate> ShowUpDays::record(QList<QDate> days, const QDate& day) {
  days.append(day);
  // unique only drops equal neighbours, so the sort has to come first.
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  // The oldest days are at the front: 551 days lose the first one.
  if (days.size() > kMaxDays) days.erase(days.begin(), days.end() - kMaxDays);
  return days;
}

QString ShowUpDays::encode(const QList<QDate>& days) {
  Json list = Json::array();
  for (const QDate& day : days) list.push_back(toUtf8(day.toString(Qt::ISODate)));
  return dumpJson(list);
}

}  // namespace nolvex
