/*
 * Lists the voice folder afresh on each call and adds up sizes and count, keeping nothing between
 * calls.
 */
#include "state/repository/VoiceStorageUsage.h"

#include <QDir>
#include <QFileInfo>

namespace nolvex {

Result<VoiceStorage> voiceStorageUsage(const AppFolders& folders) {
  auto support = folders.applicationSupport();
  if (!support) return Result<VoiceStorage>::failure(support.error());
  const QDir voice(QDir(*support).filePath(QStringLiteral("voice")));
  VoiceStorage usage;
  if (!voice.exists()) return Result<VoiceStorage>::success(usage);
  // Qt lists broken links only under System; isFile() follows links, so those are dropped again
  // below.
  for (const QFileInfo& entry : voice.entryInfoList(QDir::Files | QDir::System | QDir::Hidden)) {
    if (!entry.isFile()) continue;
    usage.bytes += entry.size();
    ++usage.files;
  }
  return Result<VoiceStorage>::success(usage);
}

}  // namespace nolvex
