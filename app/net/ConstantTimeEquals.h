#pragma once
// Comparing secrets a peer sends (tokens, states) without telling where they first differ.

#include <QString>

namespace nolvex {

// Equality whose time depends on the lengths only, not on where the texts first differ.
bool constantTimeEquals(const QString& a, const QString& b);

}  // namespace nolvex
