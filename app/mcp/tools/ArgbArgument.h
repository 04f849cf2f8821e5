#pragma once
// Reading a colour argument: one JSON number taken as 32-bit ARGB by the low bits of its integer
// part.

#include <optional>

#include <QtGlobal>

#include "core/Json.h"

namespace nolvex::ArgbArgument {

// The low 32 bits of the number's integer part (the fraction dropped toward zero); nothing for a
// value that is not a JSON number, is not finite, or whose integer part does not fit 64 bits, so
// no conversion is ever undefined.
std::optional<quint32> argbOfNumber(const Json& value);

}  // namespace nolvex::ArgbArgument
