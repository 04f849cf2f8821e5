#pragma once
// The file extensions the planner plays as audio or video, and the test for an audio file.

#include <QString>
#include <QStringList>

namespace nolvex {

// Lower-case, without their dot, in the order the file picker offers them.
QStringList mediaVideoExtensions();
QStringList mediaAudioExtensions();

// True when the file name's extension, lower-cased, is one of the audio extensions; a name
// without one (a dot in a folder name does not count) is not audio.
bool isPlayableAudio(const QString& path);

}  // namespace nolvex
