#pragma once
// The sound files the planner ships in its asset bundle, each made reproducibly from fixed seeds.

#include <QByteArray>
#include <QString>
#include <span>

namespace nolvex {

// A looped recording at the shared loudness, a render of the calm synthesis kept as it is, or a
// short interface sound.
enum class BundledSoundKind { recording, render, effect };

struct BundledSound {
  // The file's path below the bundle's "assets/" folder ("audio/rain.v2.mp3", "sfx/pop_0.wav").
  const char* assetPath;
  BundledSoundKind kind;
  // The WAV bytes; for a file bundled as MP3, the WAV it is encoded from.
  QByteArray (*wav)();
};

// Every bundled sound: the 28 ambient sounds in their order, then the 17 interface sounds.
std::span<const BundledSound> bundledSounds();
// The sound bundled at `assetPath`, or none.
const BundledSound* findBundledSound(const QString& assetPath);
// Whether the sound ships as an MP3 file encoded from its WAV.
bool bundledAsMp3(const BundledSound& sound);

}  // namespace nolvex
