// The media blocks' picture path: a 4000×3000 photograph decoded at the image box's doubled
// height (440) against a decode at full size, with the bytes each holds; and what one build of an
// image editor costs on the main thread once its picture is cached (the one file lookup and the
// cache hit), which has to stay far inside a 16 ms frame so typing never waits on pictures.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>

#include "BenchSupport.h"
#include "theme/ThemeCells.h"
#include "widgets/inspector/pageblocks/BlockPictures.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/ImageBlockEditor.h"

namespace nolvex::bench {
namespace {

// A photograph-like JPEG (noise over a gradient, so the encoder cannot shortcut it).
const QString& benchPhotoPath() {
  static QTemporaryDir folder;
  static const QString path = [] {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor(60, 120, 200));
    gradient.setColorAt(1, QColor(220, 160, 80));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    quint32 seed = 7;
    for (int y = 0; y < image.height(); y += 3) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        seed = seed * 1664525u + 1013904223u;
        line[x] ^= (seed >> 24) & 0x1F1F1F;
      }
    }
    const QString file = QDir(folder.path()).filePath(QStringLiteral("photo.jpg"));
    image.save(file, "JPEG", 90);
    return file;
  }();
  return path;
}

void BM_DecodePhotoAtBoxHeight(benchmark::State& state) {
  const QString& path = benchPhotoPath();
  qint64 bytes = 0;
  for (auto _ : state) {
    const QImage image = decodeBlockPicture(path, 440);
    bytes = image.sizeInBytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["held_KiB"] = double(bytes) / 1024;
}

void BM_DecodePhotoFullSize(benchmark::State& state) {
  const QString& path = benchPhotoPath();
  qint64 bytes = 0;
  for (auto _ : state) {
    QImageReader reader(path);
    reader.setAllocationLimit(0);
    const QImage image = reader.read();
    bytes = image.sizeInBytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["held_KiB"] = double(bytes) / 1024;
}

void BM_BuildImageEditorWithCachedPicture(benchmark::State& state) {
  BenchPlanner planner;
  Container& container = planner.container();
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  PageBlock block;
  block.id = QStringLiteral("b");
  block.kind = PageBlockKind::image;
  block.image.path = benchPhotoPath();
  block.title = QStringLiteral("A caption");
  BlockEditorInput input;
  input.block = block;
  QWidget host;
  {
    // The first build starts the one decode; later builds find the picture in the cache.
    std::unique_ptr<QWidget> first(editorForBlock(container, input, &host));
    QThreadPool::globalInstance()->waitForDone();
    QApplication::processEvents();
  }
  for (auto _ : state) {
    std::unique_ptr<QWidget> editor(editorForBlock(container, input, &host));
    benchmark::DoNotOptimize(editor.get());
  }
  state.counters["decodes"] = container.read(blockPicturesProvider)->decodesStarted();
}

BENCHMARK(BM_DecodePhotoAtBoxHeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePhotoFullSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildImageEditorWithCachedPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nolvex::bench

int main(int argc, char** argv) {
  return nolvex::bench::runWidgetBenchmarks(argc, argv);
}
