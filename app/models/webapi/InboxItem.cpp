/*
 * Reads one delivery, requiring only its id and source; the payload is carried along
 * uninterpreted.
 */
#include "models/webapi/InboxItem.h"

#include "models/webapi/ApiJsonText.h"

namespace nolvex {

std::optional<InboxItem> InboxItem::fromJson(const Json& json) {
  const auto id = apiJsonText(json, "id");
  const auto source = apiJsonText(json, "source");
  if (!id || !source) return std::nullopt;
  InboxItem item{*id, *source, {}};
  const auto payload = json.find("payload");
  if (payload != json.end() && payload->is_object()) {
    // Values stay JSON of whatever type they arrived as, so whoever reads the payload must check
    // types.
    for (auto member = payload->begin(); member != payload->end(); ++member) {
      item.payload.insert(fromUtf8(member.key()), member.value());
    }
  }
  return item;
}

}  // namespace nolvex
