// Renders a timeline fixture scene at a given canvas size, time zone and "now" to a PNG, and
// writes the canvas layout as JSON, so geometry and pixels can be checked without a screen.
//
//   timeline_harness --out scene.png [--json scene.json] [--size 1200x400] [--tz UTC]
//                    [--now 2025-03-05T10:00:00] [--scene reference|details|many:N] [--gutter
//                    collapsed|open] [--live]
// With --live the canvas stays open in a window, to be driven by hand or by xdotool.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <ctime>

#include "TimelineScenes.h"
#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/Json.h"
#include "data/DatabaseProvider.h"
#include "platform/PlatformCells.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/BundledFonts.h"
#include "theme/EmojiFont.h"
#include "theme/ThemeCells.h"
#include "widgets/timeline/TimelineCanvas.h"

namespace nolvex {
namespace {

// Edges become left, top, width and height, not right and bottom, so a rectangle from (10, 20) to
// (110, 50) is written as [10, 20, 100, 30].
Json rectJson(const QRectF& r) {
  return Json::array({r.left(), r.top(), r.width(), r.height()});
}

// Describes the canvas's most recent frame, so a render has to come first. The layout measures
// from the corner of the lane area; adding the gutter width to x and the ruler height to y turns
// that into canvas coordinates, the same ones the PNG uses. With a gutter of 40, a tick at x 100
// is written as 140.
Json layoutJson(const TimelineCanvas& canvas, const QString& scene, const QDateTime& now) {
  const CanvasLayout& layout = canvas.lastLayout();
  const double left = layout.gutterWidth;
  const double top = layout.rulerHeight;
  Json json;
  json["scene"] = toUtf8(scene);
  json["canvas"] = Json::array({canvas.width(), canvas.height()});
  json["now"] = toUtf8(now.toString(Qt::ISODate));
  json["timeZone"] = qgetenv("TZ").toStdString();
  json["gutterWidth"] = layout.gutterWidth;
  json["rulerHeight"] = layout.rulerHeight;
  json["laneHeight"] = layout.laneHeight;
  json["laneAreaWidth"] = layout.laneAreaWidth;
  json["laneAreaHeight"] = layout.laneAreaHeight;
  json["playheadX"] = left + layout.playhead.x;
  json["pastShade"] = rectJson(QRectF(left, top, layout.pastShadeWidth, layout.laneAreaHeight));
  Json ticks = Json::array();
  for (const RulerTick& tick : layout.ruler.majors) {
    ticks.push_back({{"x", left + tick.x}, {"label", toUtf8(tick.label)}});
  }
  json["ruler"] = {{"stepSeconds", layout.ruler.step.seconds},
                   {"stepCount", layout.ruler.step.count},
                   {"ticks", ticks}};
  Json bands = Json::array();
  for (const TrackBand& band : layout.bands.bands) {
    bands.push_back(
        {{"lane", toUtf8(band.track.id)}, {"top", top + band.top}, {"height", band.height}});
  }
  json["bands"] = bands;
  Json blocks = Json::array();
  for (const PlacedBlock& placed : layout.blocks.blocks) {
    // taskIndex points into lastBlocks(), so the layout and the block list must come from the same
    // frame; nothing may repaint the canvas between reading the two.
    blocks.push_back({{"id", toUtf8(canvas.lastBlocks()[placed.taskIndex].id)},
                      {"rect", rectJson(placed.rect.translated(left, top))}});
  }
  json["blocks"] = blocks;
  json["densityShown"] = layout.densityShown;
  return json;
}

// Works on a widget that was never shown, because QWidget::render needs no window. Only the last
// pass is returned.
QImage renderSettled(TimelineCanvas& canvas) {
  QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  // The first frame is drawn at the viewport's previous width; the canvas then reports its own
  // width and the next frame settles.
  for (int pass = 0; pass < 3; ++pass) {
    // DrawChildren without DrawWindowBackground leaves the widget's background out, and a new
    // QImage holds undefined pixels. Without this fill, each pass would also draw over the one
    // before.
    image.fill(QColor::fromRgba(TarpinColors::darkDefault().background));
    canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Delivers what the frame just drawn has posted. The repeated rounds also catch events that
    // those handlers post in turn.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  return image;
}

// Returns 2 for bad arguments, 1 when seeding or writing fails, and otherwise 0 or the event
// loop's own code.
int run(const QCommandLineParser& args) {
  const QString scene = args.value("scene");
  const QStringList size = args.value("size").split(QLatin1Char('x'));
  const QDateTime now = QDateTime::fromString(args.value("now"), Qt::ISODate);
  // toInt() gives 0 for text that is no number, so "1200", "0x400" and "axb" are all refused. A
  // missing --out is accepted only together with --live.
  if (size.size() != 2 || size[0].toInt() <= 0 || size[1].toInt() <= 0 || !now.isValid() ||
      (args.value("out").isEmpty() && !args.isSet("live"))) {
    printDiagnostic(QStringLiteral("bad arguments"),
                    QStringLiteral("need --out, --size WxH and --now as an ISO local time"));
    return 2;
  }
  // Declared before the container so that it is destroyed after it: the folder is removed only
  // once the container using it is gone.
  QTemporaryDir root;
  Container container;
  // The overrides come before the first read below, so the scene and the canvas are built on the
  // fixed clock and the temporary folder.
  container.overrideWith(clockProvider,
                         std::shared_ptr<const Clock>(std::make_shared<FixedClock>(now)));
  container.overrideWith(appFoldersProvider, std::shared_ptr<const AppFolders>(
                                                 std::make_shared<RootedAppFolders>(root.path())));
  // Answers at once with an empty result, so no theme is fetched over the network.
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  container.set(trackGutterCollapsedProvider, args.value("gutter") != QLatin1String("open"));
  if (Status seeded = harness::seedScene(*container.read(databaseProvider), scene, now); !seeded) {
    printDiagnostic(QStringLiteral("could not seed the scene"), seeded.error());
    return 1;
  }
  TimelineCanvas canvas(container);
  canvas.resize(size[0].toInt(), size[1].toInt());
  // Run for its effect on the viewport, which learns the canvas width here; the zoom below then
  // acts on settled values. The image is dropped.
  renderSettled(canvas);
  // A missing or non-numeric value converts to 0 and leaves the zoom alone.
  if (const double zoom = args.value("pps").toDouble(); zoom > 0) {
    container.read(timelineViewportProvider).zoomToPps(zoom);
  }
  // Returns from the event loop directly, so a live run writes neither the picture nor the JSON.
  if (args.isSet("live")) {
    canvas.setWindowTitle(QStringLiteral("timeline"));
    canvas.move(0, 0);
    canvas.show();
    return QCoreApplication::exec();
  }
  const QImage image = renderSettled(canvas);
  if (!image.save(args.value("out"))) {
    printDiagnostic(QStringLiteral("could not write the picture"), args.value("out"));
    return 1;
  }
  // Written after the last render, so the JSON describes the very frame that was saved.
  if (const QString path = args.value("json"); !path.isEmpty()) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      printDiagnostic(QStringLiteral("could not write the layout"), path);
      return 1;
    }
    file.write(toUtf8(dumpJson(layoutJson(canvas, scene, now))).c_str());
  }
  return 0;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  // The zone must be set before the first local-time conversion.
  bool live = false;
  // Read by hand because the parser runs only once the application exists, which is too late for
  // the zone and the platform. Both options are still declared below, or process() would reject
  // them as unknown.
  for (int i = 1; i < argc; ++i) {
    if (QByteArray(argv[i]) == "--live") live = true;
    if (QByteArray(argv[i]) == "--tz" && i + 1 < argc) {
      qputenv("TZ", argv[i + 1]);
      tzset();
    }
  }
  // QApplication picks its platform plugin when constructed, so this has to come first. A value
  // already set by the caller wins.
  if (!live && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  nolvex::registerBundledFonts();
  nolvex::installEmojiFallback();
  QCommandLineParser args;
  args.addHelpOption();
  args.addOptions({{"out", "PNG file to write.", "file"},
                   {"json", "JSON file for the layout.", "file"},
                   {"size", "Canvas size.", "WxH", "1200x400"},
                   {"tz", "Time zone (TZ).", "zone", "UTC"},
                   {"now", "The present, local ISO time.", "time", "2025-03-05T10:00:00"},
                   {"scene", "reference, details or many:N.", "scene", "reference"},
                   {"gutter", "collapsed or open.", "state", "collapsed"},
                   {"pps", "Zoom to this many pixels per second, keeping now in place.", "zoom"},
                   {"live", "Keep the canvas open in a window."}});
  args.process(app);
  return nolvex::run(args);
}
