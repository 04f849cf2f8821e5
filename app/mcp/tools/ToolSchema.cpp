/*
 * Assembles JSON schema fragments that nest: the result of one builder serves as a property or as
 * array items in another. Each call returns a fresh value, with no state shared between calls.
 */
#include "mcp/tools/ToolSchema.h"

namespace nolvex::ToolSchema {

Json property(const char* type, const char* description) {
  Json out = Json::object();
  out["type"] = type;
  out["description"] = description;
  return out;
}

Json choices(const char* type, std::initializer_list<const char*> values) {
  Json out = Json::object();
  out["type"] = type;
  // Created before the loop, so an empty list still gives an array.
  out["enum"] = Json::array();
  for (const char* value : values) out["enum"].push_back(value);
  return out;
}

Json property(const char* type, std::initializer_list<const char*> values,
              const char* description) {
  Json out = choices(type, values);
  out["description"] = description;
  return out;
}

Json ofType(const char* type) {
  Json out = Json::object();
  out["type"] = type;
  return out;
}

Json array(Json items, const char* description) {
  Json out = Json::object();
  out["type"] = "array";
  out["items"] = std::move(items);
  // A null description leaves the key out instead of writing an empty one.
  if (description) out["description"] = description;
  return out;
}

Json object(std::initializer_list<std::pair<const char*, Json>> properties,
            std::initializer_list<const char*> required) {
  Json out = Json::object();
  out["type"] = "object";
  // Set even when there are no properties, so a tool without arguments still shows an empty object
  // here.
  out["properties"] = Json::object();
  for (const auto& [name, schema] : properties) out["properties"][name] = schema;
  if (required.size() > 0) {
    out["required"] = Json::array();
    for (const char* name : required) out["required"].push_back(name);
  }
  return out;
}

}  // namespace nolvex::ToolSchema
