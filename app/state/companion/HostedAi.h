#pragma once
// The sign-in token for the product's hosted AI services, which this planner never holds.

#include <QString>
#include <functional>
#include <optional>

namespace nolvex::HostedAi {

// Whether idToken can ever answer a token; clients that depend on it count as not live.
inline constexpr bool kGivesIdToken = false;

// Always answers none, at once.
inline void idToken(const std::function<void(std::optional<QString>)>& done) {
  done(std::nullopt);
}

}  // namespace nolvex::HostedAi
