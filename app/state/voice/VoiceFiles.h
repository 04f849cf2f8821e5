#pragma once
// Where recordings go: the "voice" folder of the application-support folder, the names of new
// note and capture files, and the settings every recording uses.

#include <QDateTime>
#include <QString>

#include "core/Result.h"
#include "platform/AudioRecorder.h"

namespace nolvex {

class AppFolders;

// AAC-LC at 128,000 bit/s, 44,100 Hz, two channels, with no gain control, echo cancellation or
// noise suppression.
RecordingSettings voiceRecordingSettings();

// The "voice" folder, created (with its parents) when missing.
Result<QString> voiceFolder(const AppFolders& folders);

// An owner id as it may stand in a file name: letters, digits, "-" and "_" stay, every other
// character becomes "_". Ids written by other programs (page JSON, imports) reach file names only
// this way.
QString fileSafeOwnerId(const QString& ownerId);

// "<owner>_<ms since the epoch>.m4a" in the voice folder; fails when the path would not lie in it.
Result<QString> newVoiceNotePath(const AppFolders& folders, const QString& ownerId,
                                 const QDateTime& at);
// "capture_<ms since the epoch>.m4a" in the voice folder.
Result<QString> newVoiceCapturePath(const AppFolders& folders, const QDateTime& at);

}  // namespace nolvex
