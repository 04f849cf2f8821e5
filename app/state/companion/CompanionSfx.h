#pragma once
// The companion's blip player: one soft blip for typing and a two-note chime for alerts, at a
// shared level, played from a local copy of the bundled blip.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/Result.h"
#include "core/cells/Cells.h"

namespace nolvex {

class AlertTimers;
class AudioPlayer;
class PendingTimer;

class CompanionSfx {
 public:
  // An audio player, or null where none can be made.
  using MakePlayer = std::function<std::unique_ptr<AudioPlayer>()>;
  // The application-support folder, or why there is none.
  using SupportFolder = std::function<Result<QString>()>;
  // A file of the asset bundle by its path from the bundle's root; none when it has no such file.
  using ReadAsset = std::function<std::optional<QByteArray>(const QString& path)>;

  static constexpr double kStartLevel = 0.55;
  static constexpr double kTypingFactor = 0.12;
  static constexpr double kChimeFirstFactor = 0.28;
  static constexpr double kChimeSecondFactor = 0.224;
  static constexpr std::chrono::milliseconds kChimeGap{110};

  CompanionSfx(MakePlayer makePlayer, SupportFolder supportFolder, ReadAsset readAsset,
               std::shared_ptr<AlertTimers> timers);
  ~CompanionSfx();
  CompanionSfx(const CompanionSfx&) = delete;
  CompanionSfx& operator=(const CompanionSfx&) = delete;

  // Plays the blip once at level × factor, clamped to 0 … 1, cutting off a blip still sounding.
  // Nothing at a level of 0 or less; a missing file or a failing player stays silent.
  void play(double factor);
  // One blip for a key that changed text, while the typing switch is on.
  void typing();
  // The alert chime, while the notify switch is on: a note, and a softer one 110 ms later.
  void notify();

  bool typingEnabled() const { return typingEnabled_; }
  void setTypingEnabled(bool on) { typingEnabled_ = on; }
  bool notifyEnabled() const { return notifyEnabled_; }
  void setNotifyEnabled(bool on) { notifyEnabled_ = on; }
  double level() const { return level_; }
  // Kept as given; every play clamps its own volume.
  void setLevel(double level) { level_ = level; }

  // The local copy of the blip ("<support>/sfx/v3-blip.wav"), remembered once found. A file
  // already there is used as it is; a missing one is written whole or not at all, so a copy cut
  // short never silences the blip for good. None, and nothing remembered, when the copy fails.
  std::optional<QString> blipFile();

 private:
  MakePlayer makePlayer_;
  SupportFolder supportFolder_;
  ReadAsset readAsset_;
  std::shared_ptr<AlertTimers> timers_;
  bool typingEnabled_ = true;
  bool notifyEnabled_ = true;
  double level_ = kStartLevel;
  std::unique_ptr<AudioPlayer> player_;
  std::optional<QString> blipPath_;
  // The chimes' second notes still to come, by a running number.
  std::map<quint64, std::unique_ptr<PendingTimer>> secondNotes_;
  quint64 nextNote_ = 0;
};

// The one blip player of the process, on the platform's audio players and the bundled blip.
extern const Cell<std::shared_ptr<CompanionSfx>> companionSfxProvider;

}  // namespace nolvex
