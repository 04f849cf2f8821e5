/*
 * Reads a form strictly where it matters and leniently elsewhere: one missing core text rejects
 * the whole form, while an unusable question costs only itself.
 */
#include "models/webapi/ApiForm.h"

#include "models/webapi/ApiJsonText.h"

namespace nolvex {

std::optional<ApiForm> ApiForm::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  ApiForm form;
  const auto id = apiJsonText(json, "id");
  const auto title = apiJsonText(json, "title");
  const auto url = apiJsonText(json, "url");
  const auto target = apiJsonText(json, "target");
  if (!id || !title || !url || !target) return std::nullopt;
  form.id = *id;
  form.title = *title;
  form.url = *url;
  form.target = *target;
  const auto fields = json.find("fields");
  if (fields != json.end() && fields->is_array()) {
    for (const Json& member : *fields) {
      // The remaining questions keep their order.
      if (auto field = FormFieldSpec::fromJson(member)) form.fields.append(std::move(*field));
    }
  }
  const auto open = json.find("open");
  // A missing member, 0 or the text "false" leaves the form open.
  form.open = !(open != json.end() && open->is_boolean() && !open->get<bool>());
  return form;
}

}  // namespace nolvex
