/*
 * Lists the media extensions and tests a path against the audio ones by name alone, without
 * opening the file.
 */
#include "theme/MediaFileKinds.h"

namespace nolvex {

QStringList mediaVideoExtensions() {
  return {QStringLiteral("mp4"), QStringLiteral("mov"),  QStringLiteral("mkv"),
          QStringLiteral("avi"), QStringLiteral("webm"), QStringLiteral("m4v")};
}

QStringList mediaAudioExtensions() {
  return {QStringLiteral("mp3"), QStringLiteral("wav"),  QStringLiteral("m4a"),
          QStringLiteral("aac"), QStringLiteral("ogg"),  QStringLiteral("flac"),
          QStringLiteral("wma")};
}

bool isPlayableAudio(const QString& path) {
  // Cutting at the last slash first keeps "a.mp3/readme" from counting as audio. Without a slash,
  // -1 + 1 = 0 keeps the whole text.
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  return mediaAudioExtensions().contains(name.mid(dot + 1).toLower());
}

}  // namespace nolvex
