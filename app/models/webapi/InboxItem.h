#pragma once
// One raw delivery waiting in the web API's inbox: a form answer ("form:…") or a task sent with
// a token ("api:…").

#include <QMap>
#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct InboxItem {
  QString id;
  QString source;
  // Members of "payload" under their text keys; empty when "payload" is not an object.
  QMap<QString, Json> payload;

  static std::optional<InboxItem> fromJson(const Json& json);
};

}  // namespace nolvex
