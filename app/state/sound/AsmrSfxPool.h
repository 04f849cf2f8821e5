#pragma once
// The one player of the interface's short sounds: a switch, a level, up to four players taken in
// turn, local copies of the bundled effect files, and the count of finished tasks.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "core/cells/Cells.h"
#include "state/sound/AsmrSfx.h"

namespace nolvex {

class AudioPlayer;

class AsmrSfxPool final : public QObject, public AsmrSfx {
  Q_OBJECT

 public:
  // An audio player, or null where none can be made.
  using MakePlayer = std::function<std::unique_ptr<AudioPlayer>()>;
  // The application-support folder, or why there is none.
  using SupportFolder = std::function<Result<QString>()>;
  // A file of the asset bundle by its path from the bundle's root; none when it has no such file.
  using ReadAsset = std::function<std::optional<QByteArray>(const QString& path)>;

  static constexpr int kPoolSize = 4;
  static constexpr double kStartLevel = 0.55;
  static constexpr double kDoneVolume = 0.5;

  AsmrSfxPool(MakePlayer makePlayer, SupportFolder supportFolder, ReadAsset readAsset);
  ~AsmrSfxPool() override;

  // Plays "sfx/<name>.wav" at level × volume (clamped to 0 … 1) on the next player of the pool,
  // cutting off what that player still sounds. Nothing while effects are off or the level is 0;
  // a missing file or a failing player leaves the effect silent.
  void play(const QString& name, double volume) override;
  // Counts one more finished task (listeners hear of it at once, also with effects off), then
  // plays "done".
  void taskDone() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  double level() const { return level_; }
  // Clamped to 0 … 1; a level that is not a number silences the effects.
  void setLevel(double level);
  // Finished tasks counted since start; never reset.
  qint64 taskDoneCount() const { return taskDoneCount_; }

  // The local copy of a bundled effect ("sfx/chime_0.wav" → "<support>/sfx/asmr2-chime_0.wav"),
  // remembered for the life of the pool. A copy whose size is not the asset's (cut short by a
  // crash) is made again, and each copy is written under a ".part" name and then moved into
  // place. None, and nothing remembered, when the asset is missing or the copy fails.
  std::optional<QString> fileFor(const QString& assetName);

 signals:
  void taskDoneChanged(qint64 count);

 private:
  AudioPlayer* nextPlayer();

  MakePlayer makePlayer_;
  SupportFolder supportFolder_;
  ReadAsset readAsset_;
  bool enabled_ = true;
  double level_ = kStartLevel;
  std::vector<std::unique_ptr<AudioPlayer>> players_;
  // Effects played so far; picks the player in turn.
  quint64 next_ = 0;
  QHash<QString, QString> files_;
  qint64 taskDoneCount_ = 0;
};

// The one pool of the process, on the platform's audio players and the bundled effect files.
extern const Cell<std::shared_ptr<AsmrSfxPool>> asmrSfxPoolProvider;

// Binds the one pool as the interface sounds and as the cue of finished tasks; at the root,
// before anything reads either.
void bindAsmrSfx(Container& container);

}  // namespace nolvex
