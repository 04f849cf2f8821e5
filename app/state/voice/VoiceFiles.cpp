/*
 * Builds the recording settings and the paths for new recordings. Both path functions compose a
 * name and pass it through pathInVoiceFolder, which gets the folder from voiceFolder first and
 * then refuses a name that would leave it.
 */
#include "state/voice/VoiceFiles.h"

#include <QDir>
#include <QFileInfo>

#include "platform/AppFolders.h"

namespace nolvex {

namespace {

Result<QString> pathInVoiceFolder(const AppFolders& folders, const QString& name) {
  const Result<QString> folder = voiceFolder(folders);
  if (!folder) return folder;
  // canonicalFilePath resolves symbolic links and is empty for a path that does not exist, hence
  // the isEmpty test below.
  const QString canonicalFolder = QFileInfo(*folder).canonicalFilePath();
  const QString path = QDir(canonicalFolder).filePath(name);
  const QFileInfo placed(path);
  // A name with a separator fails here: for "a/b.m4a" fileName() is "b.m4a", not the whole name.
  if (canonicalFolder.isEmpty() || placed.fileName() != name ||
      QFileInfo(placed.absolutePath()).canonicalFilePath() != canonicalFolder) {
    return Result<QString>::failure(QStringLiteral("the file would lie outside the voice folder"));
  }
  return Result<QString>::success(path);
}

}  // namespace

RecordingSettings voiceRecordingSettings() {
  RecordingSettings settings;
  settings.encoding = AudioEncoding::aacLc;
  settings.bitRate = 128'000;
  settings.sampleRate = 44'100;
  settings.channels = 2;
  settings.autoGain = false;
  settings.echoCancellation = false;
  settings.noiseSuppression = false;
  return settings;
}

Result<QString> voiceFolder(const AppFolders& folders) {
  const Result<QString> support = folders.applicationSupport();
  if (!support) return support;
  return ensurePrivateFolder(QDir(*support).filePath(QStringLiteral("voice")));
}

QString fileSafeOwnerId(const QString& ownerId) {
  QString safe = ownerId;
  // Replaces one character for one: "a/b.1" becomes "a_b_1", and so does "a.b/1", so distinct ids
  // can share a result.
  for (QChar& c : safe) {
    const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                      (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
    if (!kept) c = u'_';
  }
  return safe;
}

Result<QString> newVoiceNotePath(const AppFolders& folders, const QString& ownerId,
                                 const QDateTime& at) {
  // The cleaned id holds no "%", so the second arg cannot hit a place marker inside it.
  return pathInVoiceFolder(
      folders,
      QStringLiteral("%1_%2.m4a").arg(fileSafeOwnerId(ownerId)).arg(at.toMSecsSinceEpoch()));
}

Result<QString> newVoiceCapturePath(const AppFolders& folders, const QDateTime& at) {
  return pathInVoiceFolder(folders, QStringLiteral("capture_%1.m4a").arg(at.toMSecsSinceEpoch()));
}

}  // namespace nolvex
