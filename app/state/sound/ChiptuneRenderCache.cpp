/*
 * Turns a chiptune track into a WAV file by giving the general render cache a file name, the
 * smallest size worth reusing and a job. The job reads the track's MIDI asset and renders it; the
 * cache decides whether it has to run.
 */
#include "state/sound/ChiptuneRenderCache.h"

#include "models/sound/ChipTrack.h"
#include "utils/AssetBundle.h"
#include "utils/sound/ChiptuneRender.h"

namespace nolvex {
namespace {

const QString kChiptuneRenderTag = QStringLiteral(".v3.s2.wav");
constexpr qint64 kChiptuneReusableFrom = 45;  // more than a bare WAV header

}  // namespace

ChiptuneRenderCache::ChiptuneRenderCache(RenderCache::SupportFolder supportFolder)
    : ChiptuneRenderCache(std::move(supportFolder), readAsset, renderMidiSoft) {}

ChiptuneRenderCache::ChiptuneRenderCache(RenderCache::SupportFolder supportFolder,
                                         ReadAsset readAsset, RenderMidi renderMidi)
    : cache_(QStringLiteral("chiptune"), std::move(supportFolder), isStaleRender),
      readAsset_(std::move(readAsset)),
      renderMidi_(std::move(renderMidi)) {}

QString ChiptuneRenderCache::fileNameFor(const ChipTrack& track) {
  return track.id + kChiptuneRenderTag;
}

bool ChiptuneRenderCache::isStaleRender(const QString& fileName) {
  // With the current tag, "a.v2.s2.wav" is stale, while "a.v3.s2.wav" and "a.v2.s2.wav.part" are
  // not.
  return fileName.endsWith(QStringLiteral(".wav")) && !fileName.endsWith(kChiptuneRenderTag);
}

void ChiptuneRenderCache::wavFor(const ChipTrack& track, RenderCache::Done done) {
  cache_.fetch(fileNameFor(track), kChiptuneReusableFrom,
               [asset = track.asset(), read = readAsset_, render = renderMidi_]() -> QByteArray {
                 const std::optional<QByteArray> midi = read(asset);
                 if (!midi) return {};
                 return render(*midi);
               },
               std::move(done));
}

}  // namespace nolvex
