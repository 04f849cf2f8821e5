/*
 * Reads the build limits from a configuration document and judges whether a build is too old. The
 * build to judge can be taken from the installed version text with numberIn, and isOutdated
 * compares it with the limits that decode read. Unknown values never count against the user:
 * without a build number, or without limits, the answer is not outdated.
 */
#include "models/config/AppConfig.h"

#include <cmath>
#include <limits>

#include "BuildSettings.h"

namespace nolvex {

std::optional<qint64> AppConfig::asInt(const Json& value) {
  if (value.is_number_integer()) {
    // Converting such a value to a signed integer would make it negative, and a limit would then
    // stop applying, so it reads as absent.
    if (value.is_number_unsigned() &&
        value.get<quint64>() > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
      return std::nullopt;
    }
    return value.get<qint64>();
  }
  if (value.is_number_float()) {
    const double d = std::trunc(value.get<double>());
    // Outside the range of a 64-bit integer (or NaN) there is no build number to compare.
    if (!(d >= -9.2e18 && d <= 9.2e18)) return std::nullopt;
    return static_cast<qint64>(d);
  }
  if (value.is_string()) {
    bool ok = false;
    const qint64 parsed = fromUtf8(value.get_ref<const std::string&>()).trimmed().toLongLong(&ok);
    if (ok) return parsed;
  }
  return std::nullopt;
}

AppConfig AppConfig::decode(const Json* fields) {
  if (!fields || !fields->is_object()) return builtIn();
  AppConfig config;
  if (auto it = fields->find("latestBuild"); it != fields->end()) config.latestBuild = asInt(*it);
  if (auto it = fields->find("minBuild"); it != fields->end()) config.minBuild = asInt(*it);
  if (auto it = fields->find("forceUpdate"); it != fields->end()) {
    config.forceUpdate = it->is_boolean() && it->get<bool>();
  }
  return config;
}

bool AppConfig::isOutdated(std::optional<qint64> build) const {
  if (!build) return false;
  // The minimum applies whatever forceUpdate says; the latest build counts only with it. With a
  // minimum of 10 and a latest of 13, build 9 is outdated, 12 only when forceUpdate is set, and 13
  // is not.
  if (minBuild && *build < *minBuild) return true;
  if (!forceUpdate) return false;
  return latestBuild && *build < *latestBuild;
}

namespace InstallFacts {

QString versionText() {
  return QString::fromLatin1(build::kVersionText);
}

std::optional<qint64> numberIn(const QString& versionText) {
  const int plus = versionText.lastIndexOf(QLatin1Char('+'));
  // "1.3.0+13" goes on to give 13, while "1.3.0" and "1.3.0+" have no digits to read and give
  // none.
  if (plus < 0 || plus == versionText.size() - 1) return std::nullopt;
  const QString digits = versionText.mid(plus + 1);
  bool ok = false;
  const qint64 number = digits.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return number;
}

}  // namespace InstallFacts

}  // namespace nolvex
