/*
 * Turns stored ISO 8601 text into local times and back, giving none for text that does not parse.
 */
#include "models/companion/CompanionTime.h"

namespace nolvex {

std::optional<QDateTime> companionTimeFrom(const QString& text) {
  const QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
  if (!time.isValid()) return std::nullopt;
  // A text ending in "Z" is shifted to the local zone here.
  return time.toLocalTime();
}

std::optional<QDateTime> companionTimeFrom(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return companionTimeFrom(fromUtf8(value.get_ref<const std::string&>()));
}

Json companionTimeJson(const QDateTime& time) {
  return toUtf8(time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
}

}  // namespace nolvex
