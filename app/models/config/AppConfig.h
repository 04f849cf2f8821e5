#pragma once
// The remote app configuration: which builds are current and which are no longer allowed.

#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct AppConfig {
  std::optional<qint64> latestBuild;
  std::optional<qint64> minBuild;
  bool forceUpdate = false;

  // The configuration used before, and without, a remote one.
  static AppConfig builtIn() { return {}; }

  // Reads the document's fields; null gives the built-in configuration, a field of the wrong
  // type reads as absent (or false), other keys are ignored.
  static AppConfig decode(const Json* fields);

  // Integers as they are, other numbers truncated toward zero, texts parsed; else absent.
  static std::optional<qint64> asInt(const Json& value);

  bool isOutdated(std::optional<qint64> build) const;

  friend bool operator==(const AppConfig&, const AppConfig&) = default;
};

namespace InstallFacts {

// The installed version text, e.g. "1.3.0+13".
QString versionText();

// The build number after the last "+", when there is one and it is a decimal integer.
std::optional<qint64> numberIn(const QString& versionText);

}  // namespace InstallFacts

}  // namespace nolvex
