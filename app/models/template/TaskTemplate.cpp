/*
 * Writes a task template as JSON and reads one back from text that may come from elsewhere. The
 * path inward is parse, which limits the size and rejects invalid JSON, then fromJson, which
 * requires a name and replaces other unusable values with defaults. The small readers above them
 * report a missing member and one of the wrong type alike, as no value, so fromJson handles both
 * in one place.
 */
#include "models/template/TaskTemplate.h"

#include "core/JsonRead.h"
#include "models/template/Templates.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

namespace {

Json textList(const QStringList& texts) {
  Json list = Json::array();
  for (const QString& text : texts) list.push_back(toUtf8(text));
  return list;
}

// The trimmed, non-blank text entries of a JSON list; anything else gives none.
QStringList trimmedTexts(const Json* value) {
  QStringList texts;
  for (const QString& text : textEntries(value)) {
    if (!text.trimmed().isEmpty()) texts.append(text.trimmed());
  }
  return texts;
}

std::optional<QString> textAt(const Json& object, const char* key) {
  const Json* value = jsonMember(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return fromUtf8(value->get_ref<const std::string&>());
}

std::optional<qint64> integerAt(const Json& object, const char* key) {
  const Json* value = jsonMember(object, key);
  // Only numbers written as integers pass: 1800 is accepted, while 1800.0 and "1800" give none.
  if (!value || !value->is_number_integer()) return std::nullopt;
  if (value->is_number_unsigned()) {
    const auto unsignedValue = value->get<quint64>();
    // An unsigned value above the signed maximum is refused, as the cast below would turn it into
    // a negative number.
    if (unsignedValue > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
      return std::nullopt;
    }
    return static_cast<qint64>(unsignedValue);
  }
  return value->get<qint64>();
}

}  // namespace

Json TaskTemplate::toJson() const {
  Json json = Json::object();
  json["v"] = kVersion;
  json["name"] = toUtf8(name);
  if (blurb) json["blurb"] = toUtf8(*blurb);
  if (by) json["by"] = toUtf8(*by);
  json["description"] = toUtf8(description);
  json["checklist"] = textList(checklist);
  json["color"] = color;
  json["seconds"] = seconds;
  // Empty tags and a zero file count are left out, and fromJson reads their absence as the same
  // empty list and zero.
  if (!tags.isEmpty()) json["tags"] = textList(tags);
  if (pages) json["pages"] = toUtf8(*pages);
  if (pageBlocks) json["pageBlocks"] = toUtf8(*pageBlocks);
  if (missingFiles > 0) json["missingFiles"] = missingFiles;
  json["at"] = toUtf8(writeIsoDateTime(at));
  return json;
}

std::optional<TaskTemplate> TaskTemplate::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const std::optional<QString> name = textAt(value, "name");
  if (!name || name->trimmed().isEmpty()) return std::nullopt;
  TaskTemplate read;
  read.name = Templates::tidyName(*name).value_or(QString());
  const Json* blurb = jsonMember(value, "blurb");
  // A missing blurb is passed on as a JSON null, so tidyBlurb receives a value in either case.
  read.blurb = Templates::tidyBlurb(blurb ? *blurb : Json());
  read.by = textAt(value, "by");
  read.description = textAt(value, "description").value_or(QString());
  read.checklist = trimmedTexts(jsonMember(value, "checklist"));
  read.color = integerArgb(jsonMember(value, "color")).value_or(kDefaultColor);
  const std::optional<qint64> seconds = integerAt(value, "seconds");
  // A length out of range is replaced, not clamped: 0 and 86401 both become 1800, while 86400 is
  // kept.
  read.seconds = seconds && *seconds >= 1 && *seconds <= kMaxSeconds ? *seconds : kDefaultSeconds;
  read.tags = trimmedTexts(jsonMember(value, "tags"));
  read.pages = textAt(value, "pages");
  read.pageBlocks = textAt(value, "pageBlocks");
  const std::optional<qint64> missing = integerAt(value, "missingFiles");
  // The count is limited before the cast because a 64-bit value may not fit an int; zero and
  // negative counts become 0.
  read.missingFiles =
      missing && *missing >= 1 ? static_cast<int>(std::min<qint64>(*missing, INT_MAX)) : 0;
  const std::optional<QString> at = textAt(value, "at");
  // A missing or unreadable time becomes the start of 1970 in UTC, so it does not cost the reader
  // the whole template.
  read.at = (at ? readIsoDateTime(*at) : std::nullopt)
                .value_or(QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
  return read;
}

std::optional<TaskTemplate> TaskTemplate::parse(std::string_view text) {
  // The limit counts bytes, not characters, and is checked first so that oversized text never
  // reaches the parser.
  if (text.size() > kMaxJsonBytes) return std::nullopt;
  const Json value = parseJson(text);
  if (value.is_discarded()) return std::nullopt;
  return fromJson(value);
}

}  // namespace nolvex
