#pragma once
// What one browser sign-in run ended with: the returned code, or why there is none.

#include <QString>
#include <optional>

namespace nolvex {

enum class BrowserSignInFailure {
  unreachable,  // the listener could not be opened or failed, or the browser could not start
  timedOut,     // no valid return within the limit
  cancelled,    // cancelled, by `cancel` or by a new run
  refused,      // the browser came back with the right state but without a usable code
};

// Exactly one of code and failure is present.
struct BrowserReturn {
  std::optional<QString> code;
  std::optional<BrowserSignInFailure> failure;

  static BrowserReturn of(QString returned) { return {std::move(returned), std::nullopt}; }
  static BrowserReturn failed(BrowserSignInFailure why) { return {std::nullopt, why}; }

  bool operator==(const BrowserReturn&) const = default;
};

}  // namespace nolvex
