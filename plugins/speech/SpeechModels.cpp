/*
 * Finds a complete speech model for a locale among the folders directly under a root.
 * findSpeechModel() lists folder names with the best match first, and speechModelIn() turns down a
 * folder that lacks a part. Only the presence of the parts is checked, so a model found here may
 * still fail to load.
 */
#include "speech/SpeechModels.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace nolvex::plugins {

namespace {

// A model folder "<name>" holds the acoustic model "<name>/", the language model
// "<name>.lm.bin" and a pronouncing dictionary "*.dict".
std::optional<SpeechModel> speechModelIn(const QDir& folder) {
  const QString name = folder.dirName();
  SpeechModel model{folder.filePath(name), folder.filePath(name + QStringLiteral(".lm.bin")), {}};
  const QStringList dictionaries =
      folder.entryList({QStringLiteral("*.dict")}, QDir::Files | QDir::Readable, QDir::Name);
  if (dictionaries.isEmpty()) return std::nullopt;
  model.dictionary = folder.filePath(dictionaries.first());
  if (!QFileInfo(model.acousticModel).isDir() || !QFileInfo(model.languageModel).isFile()) {
    return std::nullopt;
  }
  return model;
}

}  // namespace

std::optional<SpeechModel> findSpeechModel(const QString& root, const QLocale& locale) {
  QString language = QStringLiteral("en");
  QString territory = QStringLiteral("us");
  if (locale.language() != QLocale::C) {
    language = QLocale::languageToCode(locale.language()).toLower();
    territory = QLocale::territoryToCode(locale.territory()).toLower();
  }
  const QDir rootDir(root);
  QStringList candidates{language + u'-' + territory};
  // For a British locale with "en-au" and "en-us" installed, the candidates are "en-gb", "en-au",
  // "en-us". The hyphen in the test keeps out longer codes that merely begin with the same
  // letters.
  for (const QString& name : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (name == language || name.startsWith(language + u'-')) candidates.append(name);
  }
  for (const QString& name : candidates) {
    const QDir folder(rootDir.filePath(name));
    // The first candidate is built from the locale, not from the listing, so it may not exist.
    if (!folder.exists()) continue;
    if (auto model = speechModelIn(folder)) return model;
  }
  return std::nullopt;
}

}  // namespace nolvex::plugins
