#pragma once
// A hosted public form as the web API describes it: its link, the task its answers feed, its
// questions and whether the link takes answers.

#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "models/webapi/FormFieldSpec.h"

namespace nolvex {

struct ApiForm {
  QString id;
  QString title;
  QString url;
  QString target;
  QList<FormFieldSpec> fields;
  bool open = true;

  // Needs text "id", "title", "url" and "target"; "fields" members that are no field are
  // dropped; closed only when "open" is exactly false.
  static std::optional<ApiForm> fromJson(const Json& json);

  bool operator==(const ApiForm&) const = default;
};

}  // namespace nolvex
