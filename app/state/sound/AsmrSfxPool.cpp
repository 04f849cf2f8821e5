/*
 * Plays short effects from local files: a request turns a name into an asset path, the asset into
 * a copy on disk, and the copy into the source of the next player in a small ring. Players are
 * made on demand until the ring is full and then reused in turn. The switch and the level are
 * tested before a file or player is touched. Both bindings at the end read the same cell, so task
 * cues and tap effects share one ring, one level and one set of copies.
 */
#include "state/sound/AsmrSfxPool.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "core/Diagnostics.h"
#include "platform/AudioPlayers.h"
#include "platform/PlatformCells.h"
#include "utils/AssetBundle.h"
#include "utils/sound/RenderCache.h"

namespace nolvex {
namespace {

const QString kSfxCopyFolder = QStringLiteral("sfx");
const QString kSfxCopyPrefix = QStringLiteral("asmr2-");

// NaN fails the comparison and lands on 0.0 together with negative values; 1.7 becomes 1.0.
double sfxLevelIn(double value) {
  return value > 0.0 ? std::min(value, 1.0) : 0.0;
}

}  // namespace

AsmrSfxPool::AsmrSfxPool(MakePlayer makePlayer, SupportFolder supportFolder, ReadAsset readAsset)
    : makePlayer_(std::move(makePlayer)),
      supportFolder_(std::move(supportFolder)),
      readAsset_(std::move(readAsset)) {}

// Defined here because the header merely forward-declares AudioPlayer, and deleting the players
// needs the complete type.
AsmrSfxPool::~AsmrSfxPool() = default;

void AsmrSfxPool::setLevel(double level) {
  level_ = sfxLevelIn(level);
}

void AsmrSfxPool::taskDone() {
  ++taskDoneCount_;
  emit taskDoneChanged(taskDoneCount_);
  play(QStringLiteral("done"), kDoneVolume);
}

void AsmrSfxPool::play(const QString& name, double volume) {
  if (!enabled_ || level_ <= 0.0) return;
  try {
    // The file is looked up before a player is taken, so a missing asset uses up no turn of the
    // ring.
    const std::optional<QString> file =
        fileFor(QStringLiteral("sfx/") + name + QStringLiteral(".wav"));
    if (!file) return;
    AudioPlayer* player = nextPlayer();
    if (!player) return;
    // The done cue at the starting level plays at 0.55 × 0.5 = 0.275.
    player->setVolume(sfxLevelIn(level_ * volume));
    if (!player->setSource(AudioSource{AudioSourceKind::File, *file, {}})) return;
    player->play();
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not play a sound effect"),
                    QString::fromUtf8(error.what()));
  } catch (...) {
    printDiagnostic(QStringLiteral("could not play a sound effect"),
                    QStringLiteral("unknown error"));
  }
}

AudioPlayer* AsmrSfxPool::nextPlayer() {
  if (players_.size() < static_cast<size_t>(kPoolSize)) {
    std::unique_ptr<AudioPlayer> made = makePlayer_ ? makePlayer_() : nullptr;
    // No audio here: the effect stays silent.
    if (!made) return nullptr;
    made->setLooping(false);
    players_.push_back(std::move(made));
  }
  // While the ring fills, its size and next_ grow together: the first call takes index 0 and the
  // fourth index 3. The fifth has next_ = 4 and wraps to 0. A failed make returns before next_
  // moves, which keeps the two in step.
  AudioPlayer* taken = players_[next_ % players_.size()].get();
  ++next_;
  return taken;
}

std::optional<QString> AsmrSfxPool::fileFor(const QString& assetName) {
  // A remembered path is answered without reading the bundle or the disk again.
  if (const auto known = files_.constFind(assetName); known != files_.constEnd()) return *known;
  const std::optional<QByteArray> bytes =
      readAsset_ ? readAsset_(QStringLiteral("assets/") + assetName) : std::nullopt;
  if (!bytes) return std::nullopt;
  const Result<QString> support =
      supportFolder_ ? supportFolder_() : Result<QString>::failure(QStringLiteral("no folder"));
  if (!support) return std::nullopt;
  const QString folder = QDir(*support).filePath(kSfxCopyFolder);
  const QString path =
      QDir(folder).filePath(kSfxCopyPrefix + assetName.section(QLatin1Char('/'), -1));
  // A copy cut short (or left over from other bytes) is made again.
  const QFileInfo existing(path);
  if (!existing.isFile() || existing.size() != bytes->size()) {
    if (!QDir().mkpath(folder)) return std::nullopt;
    if (const Status written = writeThroughPart(path, *bytes); !written) {
      printDiagnostic(QStringLiteral("could not copy a sound effect"), written.error());
      return std::nullopt;
    }
  }
  // Stored after the copy is in place, so a failed attempt is tried again on the next play.
  files_.insert(assetName, path);
  return path;
}

const Cell<std::shared_ptr<AsmrSfxPool>> asmrSfxPoolProvider{
    "asmrSfxPoolProvider", [](Ref& ref) -> std::shared_ptr<AsmrSfxPool> {
      std::shared_ptr<const AppFolders> folders = ref.read(appFoldersProvider);
      std::shared_ptr<AudioPlayers> players = platformPlugin<AudioPlayers>(ref.container());
      return std::make_shared<AsmrSfxPool>([players] { return players->createPlayer(); },
                                           [folders] { return folders->applicationSupport(); },
                                           readAsset);
    }};

void bindAsmrSfx(Container& container) {
  container.overrideFactory(asmrSfxProvider, [](Ref& ref) -> std::shared_ptr<AsmrSfx> {
    return ref.read(asmrSfxPoolProvider);
  });
  container.overrideFactory(completionCueProvider,
                            [](Ref& ref) -> std::shared_ptr<CompletionCue> {
                              return ref.read(asmrSfxPoolProvider);
                            });
}

}  // namespace nolvex
