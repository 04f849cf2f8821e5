// The timeline frames harness: paints runs of pan and zoom frames (every block style, 50, 500 and
// 5,000 tasks in view, at pixel ratios 1 and 2) and prints a checksum of each frame's pixels, so
// that two builds of the frame painter can be compared frame by frame:
//   timeline_frames_harness > frames.txt
//   timeline_frames_harness DIR [PREFIX] > frames.txt   only the frames whose names begin with
//                                                      PREFIX, also written as PNGs into DIR

#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/LocalTimeZone.h"
#include "models/timeline/CanvasLayout.h"
#include "models/timeline/ViewportFraming.h"
#include "theme/BundledFonts.h"
#include "theme/TarpinColors.h"
#include "theme/ThemePack.h"
#include "theme/UiMetrics.h"
#include "widgets/timeline/TimelineFramePainter.h"

namespace nolvex {
namespace {

constexpr int kLanes = 8;
constexpr int kFrames = 20;
constexpr QSize kCanvas(1920, 600);

// The order here sets the order of the output, while the frame names carry each style's enum value
// and not its place in this list.
const BlockVisualStyle kStyles[] = {BlockVisualStyle::classic,     BlockVisualStyle::frostedGlass,
                                    BlockVisualStyle::neonCyber,   BlockVisualStyle::kawaiiCandy,
                                    BlockVisualStyle::cozyPaper,   BlockVisualStyle::retroArcade,
                                    BlockVisualStyle::brushedMetal};

// The benchmark's scene (tasks spread evenly over the view, round-robin over lanes and colours),
// with titles of several lengths, a few badges, steps and progress, and past tasks.
struct Scene {
  // A fixed UTC moment, so two runs paint the same scene. It must stay above viewport, which is
  // initialised from it in order of declaration.
  Instant now = instantFrom(QDateTime(QDate(2026, 3, 4), QTime(13, 17, 23), Qt::UTC));
  TimelineViewport viewport = framingOfNow(true, 1898, false, now);
  std::vector<Track> lanes;
  std::vector<TaskBlock> tasks;
  // Runs parallel to tasks: the face at index i belongs to the task at index i.
  std::vector<BlockFace> faces;

  explicit Scene(int count) {
    for (int i = 0; i < kLanes; ++i) {
      Track track;
      track.id = QStringLiteral("lane-%1").arg(i);
      track.position = i;
      lanes.push_back(track);
    }
    const auto span = viewport.viewEnd() - viewport.viewStart;
    const TarpinColors& colors = TarpinColors::darkDefault();
    const char* titles[] = {"Task number %1", "Call %1", "Write the quarterly letter, part %1",
                            "Run %1", "Plan the garden beds for spring %1"};
    for (int i = 0; i < count; ++i) {
      // Starts divide the view evenly: with 50 tasks, number 25 begins at its middle and number 49
      // at 49/50, still inside. Multiplying before dividing keeps rounding from adding up along
      // the row.
      const Instant start = viewport.viewStart + span * i / count;
      TaskBlock task;
      task.id = QStringLiteral("task-%1").arg(i);
      task.start = QDateTime::fromMSecsSinceEpoch(floorMillisOf(start), Qt::UTC);
      // Lengths repeat as 45, 65 and 85 minutes.
      task.end = QDateTime::fromMSecsSinceEpoch(
          floorMillisOf(start + std::chrono::minutes(45 + 20 * (i % 3))), Qt::UTC);
      task.trackId = QStringLiteral("lane-%1").arg(i % kLanes);
      // Tasks 3, 14, 25 and so on are completed.
      task.state = QString::fromLatin1(i % 11 == 3 ? "completed" : "upcoming");
      task.title = QString::fromLatin1(titles[i % 5]).arg(i);
      task.colorValue = colors.taskColors[i % colors.taskColors.size()];
      tasks.push_back(task);
      // Made once the task is complete, because the face is derived from it. The remainders below
      // then mark some faces by index alone, such as 5 and 18 for priority, so the choice never
      // varies between runs.
      BlockFace face = blockFaceOf(task);
      if (i % 13 == 5) face.priorityColor = 0xFFEF4A6E;
      if (i % 17 == 2) face.highFocus = true;
      if (i % 7 == 1) face.nextStep = QStringLiteral("Outline the next part");
      faces.push_back(face);
    }
  }
};

void printFrame(const QImage& image, const QString& name, const QString& directory,
                const QString& prefix) {
  if (!name.startsWith(prefix)) return;
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (int y = 0; y < image.height(); ++y) {
    // Rows are hashed one by one over width * 4 bytes, the size of their pixels, so padding at the
    // end of a row cannot change the checksum.
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                image.width() * 4));
  }
  std::printf("%s %s\n", qPrintable(name), hash.result().toHex().constData());
  if (!directory.isEmpty()) image.save(QDir(directory).filePath(name + QStringLiteral(".png")));
}

// Paints one run of 21 frames with its own scene and painter, so nothing carries over from another
// run, while the frames within it share the painter as they would on screen.
void paintRun(int count, BlockVisualStyle style, bool zooming, qreal ratio,
              const QString& directory, const QString& prefix) {
  // For example 500-s2-zoom-r2: 500 tasks, style value 2, zooming, pixel ratio 2.
  const QString run = QStringLiteral("%1-s%2-%3-r%4")
                          .arg(count)
                          .arg(static_cast<int>(style))
                          .arg(zooming ? "zoom" : "pan")
                          .arg(ratio);
  // Skips the run before the costly scene is built. Both directions are needed: the prefix may be
  // shorter than the run's name, or longer and name a single frame, as in a run's name followed by
  // -f03. A prefix of "50" also lets 500 and 5000 through; "50-" does not.
  if (!run.startsWith(prefix) && !prefix.startsWith(run)) return;
  Scene scene(count);
  ThemePack pack;
  pack.blockStyle = style;
  TimelineFramePainter painter;
  // At ratio 2 the image has 3840 by 1200 pixels, but the device pixel ratio keeps the drawing
  // coordinates at 1920 by 600.
  QImage raster(kCanvas * ratio, QImage::Format_ARGB32_Premultiplied);
  raster.setDevicePixelRatio(ratio);
  // Zoom is worked out from this value each time, not from the previous frame. It peaks at
  // 1.02^10, about 1.22 times, and frame 20 returns to the scale of frame 0.
  const double basePps = scene.viewport.pixelsPerSecond;
  for (int step = 0; step <= kFrames; ++step) {
    if (zooming) {
      // In for ten steps, then back out.
      scene.viewport.pixelsPerSecond = basePps * std::pow(1.02, step <= 10 ? step : 20 - step);
    } else {
      // Moves before painting, so frame 0 is already shifted by 1.7 s and frame 20 by 35.7 s.
      scene.viewport.viewStart += std::chrono::milliseconds(1700);
    }
    const CanvasLayout layout = layoutCanvas({QSizeF(kCanvas),
                                              UiMetrics::desktop().timeline(),
                                              true,
                                              scene.viewport,
                                              &scene.lanes,
                                              &scene.tasks,
                                              scene.now,
                                              {QStringLiteral("task-%1").arg(count / 2)},
                                              {},
                                              {},
                                              0});
    // The frame holds pointers to the layout, faces and pack, which must stay alive until paint()
    // returns.
    TimelineFrame frame;
    frame.layout = &layout;
    frame.viewport = scene.viewport;
    frame.faces = &scene.faces;
    frame.colors = &TarpinColors::darkDefault();
    frame.pack = &pack;
    frame.now = scene.now;
    // Clears the previous frame, which would otherwise show through wherever the painter blends.
    raster.fill(Qt::black);
    {
      // The braces end the QPainter before the pixels are read; it must be finished with the image
      // by then.
      QPainter p(&raster);
      painter.paint(p, QSizeF(kCanvas), frame, ratio);
    }
    printFrame(raster, run + QStringLiteral("-f%1").arg(step, 2, 10, QLatin1Char('0')), directory,
               prefix);
  }
}

}  // namespace
}  // namespace nolvex

// Runs 70 combinations, 1,470 frames in all, when no prefix is given.
int main(int argc, char** argv) {
  nolvex::LocalTimeZone::pin();
  // Has to be set before the application object is made. A platform already chosen in the
  // environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  nolvex::registerBundledFonts();
  const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  const QString prefix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  for (const qreal ratio : {1.0, 2.0}) {
    for (const int count : {50, 500, 5000}) {
      // The 5,000-task runs are painted at ratio 1 only.
      if (ratio != 1.0 && count == 5000) continue;
      for (const nolvex::BlockVisualStyle style : nolvex::kStyles) {
        for (const bool zooming : {false, true}) {
          nolvex::paintRun(count, style, zooming, ratio, directory, prefix);
        }
      }
    }
  }
  return 0;
}
