/*
 * Resolves an ambient sound to a file path, first from the paths held in memory, then by a render
 * through the cache or a copy out of the asset bundle. Both of the latter end in one callback,
 * which records a found path before passing it on. Rendered files carry a seed and a version in
 * their names, and the cache is given the rule that tells which names are stale.
 */
#include "state/focus/FocusSounds.h"

#include <QDir>
#include <QFileInfo>
#include <array>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "platform/PlatformCells.h"
#include "utils/AssetBundle.h"
#include "utils/sound/CalmComposer.h"
#include "utils/sound/CalmRender.h"

namespace nolvex {
namespace {

constexpr qint64 kFocusReusableFrom = 1025;
constexpr qint64 kFocusMillisPerDay = 86400000;

// Sounds once rendered here and now shipped as recordings: every WAV file of theirs is stale.
constexpr std::array<const char*, 13> kFocusRecordedNowPrefixes{
    "rain.",          "ocean.",        "fireplace.",    "forest.",       "nightCrickets.",
    "cityRain.",      "spaceHum.",     "crystalChimes.", "summerCicadas.", "springStream.",
    "winterWind.",    "thunderstorm.", "cafeMurmur."};

}  // namespace

// cache_ is built from sources_, so sources_ must stay declared before it in the class. The
// support folder gets no default below; the caller has to supply it.
FocusSounds::FocusSounds(Sources sources)
    : sources_(std::move(sources)),
      cache_(QStringLiteral("focus"), sources_.supportFolder, isStaleRender) {
  if (!sources_.clock) sources_.clock = std::make_shared<SystemClock>();
  if (!sources_.readAsset) sources_.readAsset = readAsset;
  if (!sources_.renderCalm) {
    sources_.renderCalm = [](int seed) { return renderCalm(composeCalm(seed)); };
  }
  if (!sources_.renderMeditation) {
    sources_.renderMeditation = [](int seed) { return renderMeditation(seed); };
  }
}

void FocusSounds::fileFor(AmbientSound sound, RenderCache::Done done) {
  fileFor(sound, sources_.clock->now(), std::move(done));
}

void FocusSounds::fileFor(AmbientSound sound, const QDateTime& now, RenderCache::Done done) {
  // A remembered file that has since been deleted fails the exists test and is resolved again. A
  // remembered render keeps its seed, so the sound does not change at midnight while its file
  // exists.
  if (auto known = ready_.find(sound); known != ready_.end() && QFileInfo::exists(known->second)) {
    done(known->second);
    return;
  }
  const Result<QString> folder = cache_.folder();
  if (!folder) {
    printDiagnostic(QStringLiteral("could not open the focus sounds folder"), folder.error());
    done(std::nullopt);
    return;
  }
  // Only a found path is remembered, so after a failure the next call tries again.
  auto remember = [this, sound, done = std::move(done)](std::optional<QString> path) {
    if (path) ready_[sound] = *path;
    done(std::move(path));
  };
  const int seed = seedFor(now);
  if (sound == AmbientSound::calm) {
    // The version in this name must match the one isStaleRender accepts; raised here alone, it
    // would make every new render count as stale. The render lambda holds copies of the function
    // and the seed, because it runs in a worker and should not reach into this object.
    cache_.fetch(QStringLiteral("calm.%1.v3.wav").arg(seed), kFocusReusableFrom,
                 [render = sources_.renderCalm, seed] { return render(seed); },
                 std::move(remember));
  } else if (sound == AmbientSound::meditation) {
    cache_.fetch(QStringLiteral("meditation.%1.v1.wav").arg(seed), kFocusReusableFrom,
                 [render = sources_.renderMeditation, seed] { return render(seed); },
                 std::move(remember));
  } else {
    remember(unpacked(*folder, assetPath(sound)));
  }
}

std::optional<QString> FocusSounds::unpacked(const QString& folder, const QString& asset) {
  // Only the last part of the asset path is kept: "a/b.mp3" is stored as "b.mp3", so assets need
  // distinct last parts.
  const QString target = QDir(folder).filePath(asset.section(QLatin1Char('/'), -1));
  const std::optional<QByteArray> bytes = sources_.readAsset(QStringLiteral("assets/") + asset);
  if (!bytes) {
    printDiagnostic(QStringLiteral("missing sound asset"), asset);
    return std::nullopt;
  }
  // A copy cut short (by a crash in the middle of writing it) differs in size from its asset.
  const QFileInfo existing(target);
  if (existing.isFile() && existing.size() == bytes->size()) return target;
  if (const Status written = writeThroughPart(target, *bytes); !written) {
    printDiagnostic(QStringLiteral("could not copy a sound asset"), written.error());
    return std::nullopt;
  }
  return target;
}

int FocusSounds::seedFor(const QDateTime& moment) {
  const QDateTime local = moment.toLocalTime();
  const QDateTime newYear(QDate(local.date().year(), 1, 1), QTime(0, 0));
  // Noon on January 11 is 10.5 days after newYear; the division drops the half, and 10 & 7 gives
  // seed 2. Where clocks have gone forward an hour since January, the day turns at 1:00 instead of
  // midnight.
  const qint64 days = newYear.msecsTo(local) / kFocusMillisPerDay;
  return static_cast<int>(days & 7);
}

QString FocusSounds::mimeFor(const QString& path) {
  return path.endsWith(QStringLiteral(".mp3")) ? QStringLiteral("audio/mpeg")
                                               : QStringLiteral("audio/wav");
}

bool FocusSounds::isStaleRender(const QString& fileName) {
  // Only WAV files can be stale, so an MP3 recording that shares one of the prefixes below is
  // kept.
  if (!fileName.endsWith(QStringLiteral(".wav"))) return false;
  if (fileName.startsWith(QStringLiteral("calm."))) {
    return !fileName.contains(QStringLiteral(".v3."));
  }
  if (fileName.startsWith(QStringLiteral("meditation."))) {
    return !fileName.contains(QStringLiteral(".v1."));
  }
  for (const char* prefix : kFocusRecordedNowPrefixes) {
    if (fileName.startsWith(QLatin1String(prefix))) return true;
  }
  return false;
}

const Cell<std::shared_ptr<FocusSounds>> focusSoundsProvider{
    "focusSoundsProvider", [](Ref& ref) -> std::shared_ptr<FocusSounds> {
      std::shared_ptr<const AppFolders> folders = ref.watch(appFoldersProvider);
      // The asset reader and both renders stay empty here, and the constructor fills them in.
      FocusSounds::Sources sources;
      sources.supportFolder = [folders] { return folders->applicationSupport(); };
      sources.clock = ref.watch(clockProvider);
      return std::make_shared<FocusSounds>(std::move(sources));
    }};

}  // namespace nolvex
