#pragma once
// Checks of what the user types into the sign-in forms before anything is sent.

#include <QString>

namespace nolvex::AuthInput {

// Trimmed: no space, at least 3 characters, exactly one at sign, neither first nor last.
bool looksLikeEmail(const QString& text);

}  // namespace nolvex::AuthInput
