#pragma once
// Which stored paths may reach the media engine: regular local files only, as file:// URLs.

#include <QString>
#include <optional>

namespace nolvex::plugins {

// The file:// URL of path when it names an existing regular local file (after links are
// followed), else none: addresses, folders, devices and pipes never reach the engine.
std::optional<QString> playableFileUrl(const QString& path);

}  // namespace nolvex::plugins
