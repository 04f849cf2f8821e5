// Writes the WAV file of one bundled sound: write_sound_asset <asset path> <output file>, for
// example write_sound_asset audio/rain.v2.mp3 rain.wav (an MP3 asset gets the WAV it is
// encoded from). The build runs it once per sound; the same arguments always write the same
// bytes.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cstdio>

#include "utils/sound/bundled/BundledSounds.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_sound_asset <asset path> <output file>\n");
    return 2;
  }
  const QString asset = QString::fromUtf8(argv[1]);
  const QString output = QString::fromUtf8(argv[2]);
  const nolvex::BundledSound* sound = nolvex::findBundledSound(asset);
  if (sound == nullptr) {
    std::fprintf(stderr, "write_sound_asset: no bundled sound %s\n", argv[1]);
    return 2;
  }
  QDir().mkpath(QFileInfo(output).absolutePath());
  const QByteArray bytes = sound->wav();
  QSaveFile file(output);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    std::fprintf(stderr, "write_sound_asset: could not write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
