/*
 * Reads the theme packs listed in a folder's index and answers lookups by id. Each listed id leads
 * to one manifest, which is parsed and checked; a failure is printed and skipped, so one bad pack
 * does not cost the others. The first call of builtInThemePacks fills a list that stays for the
 * whole process, and the default pack, the id test and the lookup all draw on it.
 */
#include "theme/BuiltInThemePacks.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/Json.h"
#include "theme/ThemePackManifest.h"

namespace nolvex {
namespace {

Result<QString> readText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return Result<QString>::failure(file.errorString());
  }
  return Result<QString>::success(QString::fromUtf8(file.readAll()));
}

// The ids of "index.json", a list of texts, in picker order.
Result<QStringList> readIndex(const QString& folder) {
  auto text = readText(QDir(folder).filePath(QStringLiteral("index.json")));
  if (!text) return Result<QStringList>::failure(text.error());
  const Json index = parseJson(*text);
  // Checked before the loop below because get_ref needs each element to be a string. An empty list
  // passes and ends in the plain fallback pack.
  const bool listOfTexts =
      index.is_array() &&
      std::all_of(index.begin(), index.end(), [](const Json& v) { return v.is_string(); });
  if (!listOfTexts) {
    return Result<QStringList>::failure(QStringLiteral("index.json must be a list of pack ids."));
  }
  QStringList ids;
  for (const Json& id : index) ids.append(fromUtf8(id.get_ref<const std::string&>()));
  return Result<QStringList>::success(ids);
}

// Errors in opening or parsing are handed on as they are, for the caller to print with the id.
Result<ThemePack> readPack(const QString& folder, const QString& id) {
  auto text = readText(QDir(folder).filePath(id + QStringLiteral("/theme.json")));
  if (!text) return Result<ThemePack>::failure(text.error());
  auto pack = ThemePackManifest::parseBuiltIn(*text);
  // Lookups compare the manifest's own id, so it must equal the folder name from the index; a
  // folder "a" whose manifest says "b" is refused.
  if (pack && pack->id != id) {
    return Result<ThemePack>::failure(
        QStringLiteral("its theme.json names the pack \"%1\".").arg(pack->id));
  }
  return pack;
}

}  // namespace

std::vector<ThemePack> readBuiltInThemePacks(const QString& folder) {
  std::vector<ThemePack> packs;
  const auto ids = readIndex(folder);
  if (!ids) {
    printDiagnostic(QStringLiteral("could not read the list of built-in theme packs"), ids.error());
  }
  // Without a readable index the loop runs over an empty list, and the fallback below supplies the
  // only pack.
  for (const QString& id : ids ? *ids : QStringList()) {
    auto pack = readPack(folder, id);
    if (pack) {
      packs.push_back(std::move(*pack));
    } else {
      printDiagnostic(QStringLiteral("could not read the built-in theme pack \"%1\"").arg(id),
                      pack.error());
    }
  }
  // Lookups fall back to the first pack, so the list is never empty.
  if (packs.empty()) {
    // Only the id and name are set; the other fields keep the defaults of ThemePack.
    ThemePack plain;
    plain.id = QStringLiteral("default");
    plain.name = QStringLiteral("Nolvex");
    packs.push_back(plain);
  }
  return packs;
}

const std::vector<ThemePack>& builtInThemePacks() {
  // Initialised on the first call, so a fallback list from a failed read also stays until the
  // process ends. References into it remain valid because it is const.
  static const std::vector<ThemePack> packs = readBuiltInThemePacks(kBuiltInThemePacksFolder);
  return packs;
}

const ThemePack& defaultThemePack() {
  // front() relies on readBuiltInThemePacks putting at least one pack in the list.
  return builtInThemePacks().front();
}

bool isBuiltInThemePackId(const QString& id) {
  const auto& packs = builtInThemePacks();
  return std::any_of(packs.begin(), packs.end(), [&](const ThemePack& p) { return p.id == id; });
}

// Returns a copy, so the result outlives a temporary installed list such as the default argument.
ThemePack themePackById(const std::optional<QString>& id, const std::vector<ThemePack>& installed) {
  if (!id) return defaultThemePack();
  const auto matches = [&](const ThemePack& p) { return p.id == *id; };
  const auto& builtIn = builtInThemePacks();
  // Searching the built-in packs first means an installed pack that reuses a built-in id is not
  // found by it.
  if (auto it = std::find_if(builtIn.begin(), builtIn.end(), matches); it != builtIn.end()) {
    return *it;
  }
  if (auto it = std::find_if(installed.begin(), installed.end(), matches); it != installed.end()) {
    return *it;
  }
  return defaultThemePack();
}

}  // namespace nolvex
