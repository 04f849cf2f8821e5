#pragma once
// How long a share link stays readable on the share host, with its label and time-to-live.

#include <QString>
#include <array>
#include <chrono>
#include <optional>

namespace nolvex {

// noEnd is the link that stays until it is removed ("Forever"; the word itself is a Qt macro).
enum class Expiry { hour, day, week, month, noEnd };

inline constexpr std::array<Expiry, 5> kExpiries{Expiry::hour, Expiry::day, Expiry::week,
                                                 Expiry::month, Expiry::noEnd};

// "An hour", "A day", "A week", "A month", "Forever".
QString expiryLabel(Expiry expiry);
// The lifetime; none for a link that never ends.
std::optional<std::chrono::seconds> expiryDuration(Expiry expiry);

}  // namespace nolvex
