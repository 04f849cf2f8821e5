/*
 * Writes a share link as JSON, reads one back and decides whether its task may be brought in.
 * Reading is strict about the id and the template, without which there is no link, and lenient
 * about most trouble with the times. The size limits are not part of reading: importRefusal must
 * be asked separately after fromJson.
 */
#include "models/share/ShareLink.h"

#include "core/JsonRead.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

QString ShareLink::urlOn(const QString& host) const {
  // The two-argument form fills both markers in one pass, so a "%2" inside the host would stay as
  // it is.
  return QStringLiteral("https://%1/s/%2").arg(host, id);
}

QString shareLinkTime(const QDateTime& time) {
  // QDateTime holds milliseconds, so the microsecond digits are always zero and left out.
  QDateTime local = time.toLocalTime();
  return writeIsoDateTime(local);
}

Json ShareLink::toJson() const {
  Json json = Json::object();
  json["id"] = toUtf8(id);
  json["template"] = templ.toJson();
  json["at"] = toUtf8(shareLinkTime(at));
  // A link without an end has no "until" member at all, and fromJson reads its absence the same
  // way.
  if (until) json["until"] = toUtf8(shareLinkTime(*until));
  return json;
}

std::optional<ShareLink> ShareLink::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const Json* id = jsonMember(value, "id");
  if (!id || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;
  const Json* templateValue = jsonMember(value, "template");
  std::optional<TaskTemplate> templ =
      templateValue ? TaskTemplate::fromJson(*templateValue) : std::nullopt;
  if (!templ) return std::nullopt;

  ShareLink link{fromUtf8(id->get_ref<const std::string&>()), std::move(*templ), {}, {}};
  // The epoch is set first and stays when "at" is missing, null or text that can't be read.
  link.at = QDateTime::fromSecsSinceEpoch(0).toLocalTime();
  if (const Json* at = jsonMember(value, "at"); at && !at->is_null()) {
    if (!at->is_string()) return std::nullopt;
    if (auto read = readIsoDateTime(fromUtf8(at->get_ref<const std::string&>()))) link.at = *read;
  }
  if (const Json* until = jsonMember(value, "until"); until && until->is_string()) {
    link.until = readIsoDateTime(fromUtf8(until->get_ref<const std::string&>()));
  }
  return link;
}

std::optional<QString> ShareLink::importRefusal() const {
  const auto refused = [](qsizetype count, const char* things, qsizetype most) {
    return QStringLiteral(
               "That shared task can't be brought in — it has %1 %2, and a task takes "
               "at most %3.")
        .arg(count)
        .arg(QLatin1String(things))
        .arg(most);
  };
  // Exactly 1000 steps still pass. Steps are checked before tags, so a task over both limits is
  // refused for its steps only.
  if (templ.checklist.size() > kMostSteps)
    return refused(templ.checklist.size(), "steps", kMostSteps);
  if (templ.tags.size() > kMostTags) return refused(templ.tags.size(), "tags", kMostTags);
  return std::nullopt;
}

}  // namespace nolvex
