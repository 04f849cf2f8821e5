#pragma once
// Reads files of the application's asset bundle (its compiled-in resources) by path.

#include <QByteArray>
#include <QString>
#include <optional>

namespace nolvex {

// The bytes of the bundled file at `path`, relative to the bundle's root (for example
// "assets/companion/music/east_town.mid"); none when the bundle has no such file. Safe on any
// thread.
std::optional<QByteArray> readAsset(const QString& path);

}  // namespace nolvex
