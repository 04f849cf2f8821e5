/*
 * Reads a preview that needs only a url and a title; a missing description or site becomes empty
 * text.
 */
#include "models/webapi/LinkPreview.h"

#include "models/webapi/ApiJsonText.h"

namespace nolvex {

std::optional<LinkPreview> LinkPreview::fromJson(const Json& json, const QString& apiBase) {
  const auto url = apiJsonText(json, "url");
  const auto title = apiJsonText(json, "title");
  if (!url || !title) return std::nullopt;
  LinkPreview preview{*url, *title, apiJsonText(json, "description").value_or(QString()),
                      apiJsonText(json, "site").value_or(QString()), std::nullopt};
  const auto image = apiJsonText(json, "image");
  // The added slash keeps out an address that merely begins with the same characters as the base.
  // With an empty base the test would shrink to a leading slash, so no picture is taken then.
  if (image && !apiBase.isEmpty() && image->startsWith(apiBase + QLatin1Char('/'))) preview.image = *image;
  return preview;
}

}  // namespace nolvex
