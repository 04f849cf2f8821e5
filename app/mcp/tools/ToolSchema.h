#pragma once
// Builders of the JSON schemas that describe a tool's arguments, with keys in the order agents
// are shown: "type", then "enum" or "items" when there is one, then "description".

#include <initializer_list>
#include <utility>

#include "core/Json.h"

namespace nolvex::ToolSchema {

Json property(const char* type, const char* description);
Json property(const char* type, std::initializer_list<const char*> choices,
              const char* description);
// {"type": type, "enum": [...]} with no description, for a property whose name says enough.
Json choices(const char* type, std::initializer_list<const char*> values);
// {"type": type} alone, for the items of an array.
Json ofType(const char* type);
// {"type": "array", "items": items}, with "description" when one is given.
Json array(Json items, const char* description = nullptr);
// {"type": "object", "properties": {...}} with "required" only when something is.
Json object(std::initializer_list<std::pair<const char*, Json>> properties,
            std::initializer_list<const char*> required = {});

}  // namespace nolvex::ToolSchema
