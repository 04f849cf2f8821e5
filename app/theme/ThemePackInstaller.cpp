/*
 * Keeps theme packs as subfolders of one themes folder: lists them, installs one from a picked
 * folder and deletes one by id. An install parses the source, copies its files into a scratch
 * folder beside the packs, parses that copy as well and only then renames it into place, so a copy
 * that doesn't parse leaves the installed pack alone. No list of packs is kept between calls; the
 * disk is read afresh. Installing and deleting both get the pack's path from packFolder, which
 * checks the id first.
 */
#include "theme/ThemePackInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/Diagnostics.h"
#include "core/Ids.h"
#include "theme/BuiltInThemePacks.h"
#include "theme/ThemePackManifest.h"

namespace nolvex::ThemePackInstaller {
namespace {

const QString kManifest = QStringLiteral("theme.json");

QString quoted(const QString& text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

Result<QString> readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Result<QString>::failure(file.errorString());
  return Result<QString>::success(QString::fromUtf8(file.readAll()));
}

// The folder is also the base for image references, so the file paths in the parsed pack point
// into this same folder.
Result<ThemePack> parseFolder(const QString& folder) {
  auto text = readText(QDir(folder).filePath(kManifest));
  if (!text) return Result<ThemePack>::failure(text.error());
  return ThemePackManifest::parse(*text, folder);
}

// The plain files directly in source (no links, no folders), within the install limits.
Result<QFileInfoList> filesToCopy(const QString& source) {
  const QFileInfoList entries =
      QDir(source).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  QFileInfoList files;
  qint64 total = 0;
  for (const QFileInfo& entry : entries) {
    // The listing also gives links to files, so they are dropped here and a linked picture or
    // manifest doesn't reach the copy.
    if (entry.isSymLink() || !entry.isFile()) continue;
    files.append(entry);
    total += entry.size();
  }
  // Both limits are inclusive: 200 files pass and 201 fail. Skipped links and subfolders don't
  // count towards either.
  if (files.size() > kMaxFiles) {
    return Result<QFileInfoList>::failure(
        QStringLiteral("That folder holds more than %1 files; a theme pack keeps only theme.json "
                       "and its pictures.")
            .arg(kMaxFiles));
  }
  if (total > kMaxBytes) {
    return Result<QFileInfoList>::failure(
        QStringLiteral("That folder's files add up to more than %1 MB; a theme pack keeps only "
                       "theme.json and its pictures.")
            .arg(kMaxBytes / (1024 * 1024)));
  }
  return Result<QFileInfoList>::success(files);
}

Status copyFiles(const QFileInfoList& files, const QString& destination) {
  for (const QFileInfo& file : files) {
    QFile source(file.absoluteFilePath());
    // QFile::copy refuses to overwrite, so destination must not hold these names yet. The first
    // failure ends the loop and leaves the earlier copies for the caller to delete.
    if (!source.copy(QDir(destination).filePath(file.fileName()))) {
      return Status::failure("Couldn't copy " + quoted(file.fileName()) + ": " +
                             source.errorString());
    }
  }
  return Status::success();
}

// Removes a pack folder; a link is removed itself, never what it points at.
bool removeFolder(const QString& path) {
  const QFileInfo info(path);
  // The link test comes first because exists follows links: a dangling link would count as missing
  // and stay behind.
  if (info.isSymLink()) return QFile::remove(path);
  if (!info.exists()) return true;
  return QDir(path).removeRecursively();
}

// The pack's folder in the themes folder, once it is certain to lie directly inside it.
Result<QString> packFolder(const QString& id, const QString& themesFolder) {
  const QString canonicalThemes = QFileInfo(themesFolder).canonicalFilePath();
  const QString folder = QDir(themesFolder).filePath(id);
  // A missing themes folder has an empty canonical path, which must fail by itself, or it could
  // match an equally empty parent path.
  if (!isInstallableId(id) || canonicalThemes.isEmpty() ||
      QFileInfo(folder).dir().canonicalPath() != canonicalThemes) {
    return Result<QString>::failure(quoted(id) + " can't name a theme pack folder.");
  }
  return Result<QString>::success(folder);
}

// A fresh hidden folder beside the packs; hidden folders are never read as packs.
Result<QString> scratchFolder(const QString& themesFolder, const QString& purpose) {
  // Lying in the themes folder, the scratch folder can later be renamed into place instead of
  // copied again. The random part keeps separate installs from sharing a folder.
  const QString path = QDir(themesFolder).filePath("." + purpose + "-" + secureHexToken(8));
  if (!QDir().mkpath(path)) {
    return Result<QString>::failure(QStringLiteral("Couldn't make a folder in the themes folder."));
  }
  return Result<QString>::success(path);
}

// Puts the staged copy in place of the pack's folder; the old copy comes back on failure.
Status swapIn(const QString& staged, const QString& destination, const QString& themesFolder) {
  QString parked;
  // exists is false for a dangling link, yet the link still occupies the name, so it is tested
  // separately.
  if (QFileInfo(destination).exists() || QFileInfo(destination).isSymLink()) {
    // QDir::rename doesn't replace an existing folder, so the old copy has to move aside before
    // the new one can take its name.
    parked = QDir(themesFolder).filePath(".replaced-" + secureHexToken(8));
    if (!QDir().rename(destination, parked)) {
      return Status::failure(QStringLiteral("Couldn't replace the installed copy of this pack."));
    }
  }
  if (!QDir().rename(staged, destination)) {
    if (!parked.isEmpty()) QDir().rename(parked, destination);
    return Status::failure(QStringLiteral("Couldn't move the pack into the themes folder."));
  }
  // The new pack is already in place here, so a leftover old copy is reported but doesn't fail the
  // install.
  if (!parked.isEmpty() && !removeFolder(parked)) {
    printDiagnostic(QStringLiteral("could not delete a replaced theme pack"), parked);
  }
  return Status::success();
}

}  // namespace

// The first character can't be a dot, so a pack id never clashes with the ".staging-" and
// ".replaced-" folders. Upper case is refused, so no two ids differ by case alone.
bool isInstallableId(const QString& id) {
  static const QRegularExpression pattern(QStringLiteral("^[a-z0-9][a-z0-9_-]{0,63}$"));
  return pattern.match(id).hasMatch() && !isBuiltInThemePackId(id);
}

Result<QString> themesDir(const AppFolders& folders) {
  auto support = folders.applicationSupport();
  if (!support) return support;
  const QString path = QDir(*support).filePath(QStringLiteral("themes"));
  if (!QDir().mkpath(path)) {
    return Result<QString>::failure("could not create the themes folder " + path);
  }
  return Result<QString>::success(path);
}

std::vector<ThemePack> loadInstalled(const QString& themesFolder) {
  std::vector<ThemePack> packs;
  const QFileInfoList entries =
      QDir(themesFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (entry.isSymLink()) continue;
    const QFileInfo manifest(QDir(entry.absoluteFilePath()).filePath(kManifest));
    // A folder without a manifest is passed over silently; one whose manifest doesn't parse is
    // reported below.
    if (!manifest.isFile()) continue;
    auto pack = parseFolder(entry.absoluteFilePath());
    if (!pack) {
      printDiagnostic(QStringLiteral("skipped the theme pack in ") + entry.fileName(),
                      pack.error());
      continue;
    }
    packs.push_back(*pack);
  }
  return packs;
}

Result<ThemePack> installFrom(const QString& source, const QString& themesFolder) {
  const QFileInfo manifest(QDir(source).filePath(kManifest));
  if (!QFileInfo(source).isDir() || !manifest.isFile()) {
    return Result<ThemePack>::failure(
        QStringLiteral("That folder doesn't have a theme.json in it."));
  }
  auto picked = parseFolder(source);
  if (!picked) return picked;
  const QString id = picked->id;
  // packFolder would refuse this id too, but only with its general message about folder names.
  if (isBuiltInThemePackId(id)) {
    return Result<ThemePack>::failure(
        quoted(id) + " is a built-in pack id and can't be replaced by an install.");
  }
  auto destination = packFolder(id, themesFolder);
  if (!destination) return Result<ThemePack>::failure(destination.error());
  auto files = filesToCopy(source);
  if (!files) return Result<ThemePack>::failure(files.error());

  auto staged = scratchFolder(themesFolder, QStringLiteral("staging"));
  if (!staged) return Result<ThemePack>::failure(staged.error());
  // From here on the scratch folder exists, so each failure goes through discard to delete it.
  const auto discard = [&](const QString& message) {
    removeFolder(*staged);
    return Result<ThemePack>::failure(message);
  };
  if (auto copied = copyFiles(*files, *staged); !copied) return discard(copied.error());
  // The first check follows links, so a theme.json that is a link passes it but is then left out
  // of the copy.
  if (!QFileInfo(QDir(*staged).filePath(kManifest)).isFile()) {
    return discard(QStringLiteral("That folder doesn't have a theme.json in it."));
  }
  // A manifest naming "art/bg.png" can parse in source but fails here, because subfolders aren't
  // copied.
  if (auto check = parseFolder(*staged); !check) return discard(check.error());
  if (auto swapped = swapIn(*staged, *destination, themesFolder); !swapped) {
    return discard(swapped.error());
  }
  // Parsed once more because the pack holds absolute image paths, and those from the check point
  // into the scratch folder that has just been renamed.
  return parseFolder(*destination);
}

Status uninstall(const QString& id, const QString& themesFolder) {
  auto folder = packFolder(id, themesFolder);
  // A built-in id or one holding a path separator stops here, before anything is deleted.
  if (!folder) return Status::failure(folder.error());
  if (!removeFolder(*folder)) {
    return Status::failure("Couldn't delete the folder of " + quoted(id) + ".");
  }
  return Status::success();
}

}  // namespace nolvex::ThemePackInstaller
