/*
 * Plays one short sound file at different volumes for typing and alerts. Both go through play(),
 * which gets the local file from blipFile(), makes the audio player on first use and keeps it for
 * later sounds. The second note of a chime waits as a timer held by the object. The cells at the
 * end supply the platform's players, folders and bundled assets, and offer the chime as a plain
 * function.
 */
#include "state/companion/CompanionSfx.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <exception>

#include "core/Diagnostics.h"
#include "platform/AudioPlayers.h"
#include "platform/PlatformCells.h"
#include "state/notifications/AlertChime.h"
#include "state/notifications/AlertTimers.h"
#include "utils/AssetBundle.h"

namespace nolvex {
namespace {

const QString kBlipAsset = QStringLiteral("assets/companion/sfx/blip.wav");
const QString kBlipCopyFolder = QStringLiteral("sfx");
// The copy's name carries the sound's version, so a new blip never meets an old copy.
const QString kBlipCopyName = QStringLiteral("v3-blip.wav");

// A volume the player accepts: 0 … 1, and 0 for anything that is not a number.
double blipVolumeIn(double value) {
  // The comparison is false for NaN, which std::min(value, 1.0) by itself would hand through.
  return value > 0.0 ? std::min(value, 1.0) : 0.0;
}

bool writeBlipWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The bytes are buffered: a disk that fills up shows only when they are flushed, and the
  // commit would not tell.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace

CompanionSfx::CompanionSfx(MakePlayer makePlayer, SupportFolder supportFolder,
                           ReadAsset readAsset, std::shared_ptr<AlertTimers> timers)
    : makePlayer_(std::move(makePlayer)),
      supportFolder_(std::move(supportFolder)),
      readAsset_(std::move(readAsset)),
      timers_(std::move(timers)) {}

// Defined here because the header only forward-declares the player and timer types, and unique_ptr
// needs them complete to destroy them.
CompanionSfx::~CompanionSfx() = default;

void CompanionSfx::play(double factor) {
  if (level_ <= 0.0) return;
  // An error ends here as a diagnostic, since play() also runs from a timer callback and a missing
  // sound should not disturb the caller.
  try {
    const std::optional<QString> file = blipFile();
    if (!file) return;
    if (!player_) {
      player_ = makePlayer_ ? makePlayer_() : nullptr;
      // No audio here: the blip stays silent, and the next one asks again.
      if (!player_) return;
      player_->setLooping(false);
    }
    // At the starting level of 0.55, typing plays at 0.066 and the chime's notes at 0.154 and
    // about 0.123.
    player_->setVolume(blipVolumeIn(level_ * factor));
    if (!player_->setSource(AudioSource{AudioSourceKind::File, *file, {}})) return;
    player_->play();
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not play the companion's blip"),
                    QString::fromUtf8(error.what()));
  } catch (...) {
    printDiagnostic(QStringLiteral("could not play the companion's blip"),
                    QStringLiteral("unknown error"));
  }
}

void CompanionSfx::typing() {
  if (typingEnabled_) play(kTypingFactor);
}

void CompanionSfx::notify() {
  if (!notifyEnabled_) return;
  play(kChimeFirstFactor);
  if (!timers_) return;
  // Each chime takes its own number, so one that starts within another's 110 ms gap does not
  // replace the waiting note.
  const quint64 note = nextNote_++;
  secondNotes_[note] = timers_->start(kChimeGap, [this, note] {
    secondNotes_.erase(note);
    // The notify switch is not asked again, but play() checks the level: a level set to 0 during
    // the gap silences this note.
    play(kChimeSecondFactor);
  });
}

std::optional<QString> CompanionSfx::blipFile() {
  if (blipPath_) return blipPath_;
  const Result<QString> support =
      supportFolder_ ? supportFolder_() : Result<QString>::failure(QStringLiteral("no folder"));
  if (!support) return std::nullopt;
  const QString folder = QDir(*support).filePath(kBlipCopyFolder);
  const QString path = QDir(folder).filePath(kBlipCopyName);
  if (!QFileInfo(path).isFile()) {
    const std::optional<QByteArray> bytes = readAsset_ ? readAsset_(kBlipAsset) : std::nullopt;
    // Returns before the path is remembered, so the next blip tries the copy again.
    if (!bytes || !QDir().mkpath(folder) || !writeBlipWhole(path, *bytes)) return std::nullopt;
  }
  blipPath_ = path;
  return blipPath_;
}

const Cell<std::shared_ptr<CompanionSfx>> companionSfxProvider{
    "companionSfxProvider", [](Ref& ref) -> std::shared_ptr<CompanionSfx> {
      std::shared_ptr<const AppFolders> folders = ref.read(appFoldersProvider);
      std::shared_ptr<AudioPlayers> players = platformPlugin<AudioPlayers>(ref.container());
      return std::make_shared<CompanionSfx>(
          [players] { return players ? players->createPlayer() : nullptr; },
          [folders] { return folders->applicationSupport(); }, readAsset,
          ref.read(alertTimersProvider));
    }};

const Cell<std::function<void()>> alertChimeProvider{
    "alertChimeProvider", [](Ref& ref) -> std::function<void()> {
      // The function shares ownership of the blip player and so keeps it alive for as long as the
      // function itself is held.
      return [sfx = ref.watch(companionSfxProvider)] {
        if (sfx) sfx->notify();
      };
    }};

}  // namespace nolvex
