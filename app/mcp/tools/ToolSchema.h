#pragma once
// Builders of the JSON schemas that describe a tool's arguments, with keys in the order agents
// are shown: "type", "enum" when there is one, "description".

#include <initializer_list>
#include <utility>

#include "core/Json.h"

namespace nolvex::ToolSchema {

Json property(const char* type, const char* description);
Json property(const char* type, std::initializer_list<const char*> choices,
              const char* description);
// {"type": "object", "properties": {...}} with "required" only when something is.
Json object(std::initializer_list<std::pair<const char*, Json>> properties,
            std::initializer_list<const char*> required = {});

}  // namespace nolvex::ToolSchema
