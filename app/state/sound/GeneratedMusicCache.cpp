/*
 * Supplies WAV files for generated tracks, keyed by track id, and removes them again. A request
 * passes the id check and then goes to the general render cache with a job that composes the song
 * anew from its seed and length. Deletion works on the same folder by file name.
 */
#include "state/sound/GeneratedMusicCache.h"

#include <QDir>
#include <QFile>

#include "models/sound/GeneratedTrack.h"
#include "utils/sound/SoftRender.h"
#include "utils/sound/TrackComposer.h"

namespace nolvex {
namespace {

const QString kGeneratedMusicFolder = QStringLiteral("generated_music");
const QString kGeneratedMusicTag = QStringLiteral(".c1.v2.s2.wav");
constexpr qint64 kGeneratedMusicReusableFrom = 45;  // more than a bare WAV header

}  // namespace

GeneratedMusicCache::GeneratedMusicCache(RenderCache::SupportFolder supportFolder)
    : GeneratedMusicCache(std::move(supportFolder), composeAndRenderSoft) {}

GeneratedMusicCache::GeneratedMusicCache(RenderCache::SupportFolder supportFolder,
                                         RenderJob render)
    : cache_(kGeneratedMusicFolder, std::move(supportFolder), isStaleRender),
      render_(std::move(render)) {}

QString GeneratedMusicCache::fileNameFor(const QString& id) {
  return id + kGeneratedMusicTag;
}

bool GeneratedMusicCache::isStaleRender(const QString& fileName) {
  return fileName.endsWith(QStringLiteral(".wav")) && !fileName.endsWith(kGeneratedMusicTag);
}

// The id becomes the start of a file name; a separator, as in "../x", would make it a path out of
// the folder.
bool GeneratedMusicCache::isSafeTrackId(const QString& id) {
  return !id.isEmpty() && id != QStringLiteral(".") && id != QStringLiteral("..") &&
         !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\')) &&
         !id.contains(QChar(u'\0'));
}

void GeneratedMusicCache::wavFor(const GeneratedTrack& track, RenderCache::Done done) {
  if (!isSafeTrackId(track.id)) {
    // A refused id is answered at once, before wavFor returns, so callers must be ready for a
    // direct call.
    done(std::nullopt);
    return;
  }
  cache_.fetch(fileNameFor(track.id), kGeneratedMusicReusableFrom,
               [seed = track.seed, seconds = track.seconds, render = render_]() -> QByteArray {
                 return render ? render(seed, seconds) : QByteArray();
               },
               std::move(done));
}

void GeneratedMusicCache::deleteCache(const QString& id) {
  if (!isSafeTrackId(id)) return;
  const Result<QString> folder = cache_.folder();
  if (!folder) return;
  const QDir dir(*folder);
  // The dot keeps id "ab" from matching the files of "abc".
  const QString prefix = id + QLatin1Char('.');
  // Hidden files are listed too, because an id that begins with a dot gives a hidden file on Unix,
  // which a plain listing leaves out.
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (name.startsWith(prefix) && !QFile::remove(dir.filePath(name))) return;
  }
}

QByteArray composeAndRenderSoft(qint64 seed, double seconds) {
  const ComposedTrack composed = composeTrack(seed, seconds);
  if (composed.song.notes.empty()) return {};
  return renderSoft(composed.song);
}

}  // namespace nolvex
