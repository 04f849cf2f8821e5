#pragma once
// The folder of installed theme packs: reading it, installing a pack from a folder, removing one.

#include <QString>
#include <vector>

#include "core/Result.h"
#include "platform/AppFolders.h"
#include "theme/ThemePack.h"

namespace nolvex::ThemePackInstaller {

// An install copies at most this many files, adding up to at most this many bytes.
inline constexpr int kMaxFiles = 200;
inline constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;

// An id that may name a folder of the themes folder: 1 to 64 of a-z, 0-9, "_" and "-", starting
// with a letter or digit, and not the id of a built-in pack.
bool isInstallableId(const QString& id);

// The folder "themes" in the application-support folder, created when missing.
Result<QString> themesDir(const AppFolders& folders);

// Every pack folder directly in the themes folder whose "theme.json" reads and parses, in name
// order; broken packs are passed over.
std::vector<ThemePack> loadInstalled(const QString& themesFolder);

// Copies the plain files lying directly in source into the themes folder under the pack's id and
// gives the installed pack. A reinstall replaces the old copy only once the new one has parsed.
Result<ThemePack> installFrom(const QString& source, const QString& themesFolder);

// Deletes the installed pack's folder; a missing folder is no error.
Status uninstall(const QString& id, const QString& themesFolder);

}  // namespace nolvex::ThemePackInstaller
