// Renders the user's scene backdrop to a PNG, for people to look at: a photo, or a video played
// through the real media player (no sound) until its picture shows.
//
//   backdrop_harness --out backdrop.png --photo picture.jpg [--size 680x400]
//   backdrop_harness --out backdrop.png --video clip.mp4 [--size 680x400] [--wait 1500]

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <cstdio>

#include "BenchSupport.h"
#include "audio/MpvMediaPlayer.h"
#include "platform/PlatformCells.h"
#include "widgets/hero/AmbientBackdrop.h"

namespace nolvex {
namespace {

// Turns the command line into one AmbientBackground, lays an AmbientBackdrop over a plain panel
// and saves a grab of that panel. main chooses the Qt platform and creates the application, then
// runBackdropHarness checks the arguments before it builds anything. The media player must be in
// the planner's container before the backdrop is made from it. A photo is grabbed straight after
// show, while a video first gets a stretch of running event loop. The exit code is 0 for a written
// PNG, 1 for a failed save and 2 for unusable arguments.
std::optional<QSize> parseBackdropSize(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('x'));
  if (parts.size() != 2) return std::nullopt;
  bool okW = false;
  bool okH = false;
  const QSize size(parts[0].toInt(&okW), parts[1].toInt(&okH));
  // isEmpty holds when either side is zero or less, so 0x400 and -5x400 are refused here along
  // with 680xabc.
  if (!okW || !okH || size.isEmpty()) return std::nullopt;
  return size;
}

int runBackdropHarness(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("out"), QStringLiteral("The PNG to write."), QStringLiteral("path")});
  parser.addOption({QStringLiteral("photo"), QStringLiteral("A photo scene."), QStringLiteral("path")});
  parser.addOption({QStringLiteral("video"), QStringLiteral("A video scene."), QStringLiteral("path")});
  parser.addOption({QStringLiteral("size"), QStringLiteral("Width x height."), QStringLiteral("size"),
                    QStringLiteral("680x400")});
  parser.addOption({QStringLiteral("wait"), QStringLiteral("Milliseconds of video before the shot."),
                    QStringLiteral("ms"), QStringLiteral("1500")});
  parser.process(arguments);
  const std::optional<QSize> size = parseBackdropSize(parser.value(QStringLiteral("size")));
  // The two isSet results are equal when both or neither are given, so this comparison demands
  // exactly one scene.
  if (!parser.isSet(QStringLiteral("out")) || !size ||
      parser.isSet(QStringLiteral("photo")) == parser.isSet(QStringLiteral("video"))) {
    std::fputs("backdrop_harness: give --out and one of --photo or --video\n", stderr);
    return 2;
  }
  bench::BenchPlanner planner;
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                           std::make_shared<plugins::MpvMediaPlayer>(QStringLiteral("null")));
  planner.container().overrideWith(platformRegistryProvider,
                                    std::shared_ptr<const PlatformRegistry>(registry));
  const bool video = parser.isSet(QStringLiteral("video"));
  const AmbientBackground background{
      QFileInfo(parser.value(video ? QStringLiteral("video") : QStringLiteral("photo")))
          .absoluteFilePath(),
      video ? AmbientScene::Kind::video : AmbientScene::Kind::image, std::nullopt, true};

  QWidget panel;
  panel.setAutoFillBackground(true);
  QPalette palette = panel.palette();
  palette.setColor(QPalette::Window, QColor(0x20, 0x24, 0x30));
  panel.setPalette(palette);
  panel.resize(*size);
  // The panel owns the backdrop, and the planner is declared earlier, so both widgets are gone
  // before the container they use.
  auto* backdrop = new AmbientBackdrop(planner.container(), background, &panel);
  backdrop->setGeometry(panel.rect());
  panel.show();
  if (video) {
    QEventLoop loop;
    // The wait starts now, not at the first video frame; text that is no number becomes 0.
    QTimer::singleShot(parser.value(QStringLiteral("wait")).toInt(), &loop, &QEventLoop::quit);
    loop.exec();
  }
  const QImage shot = panel.grab().toImage();
  if (!shot.save(parser.value(QStringLiteral("out")))) {
    std::fputs("backdrop_harness: could not write the PNG\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  // QApplication reads this variable while it is constructed, so it must be set first. A value
  // from the caller wins.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return nolvex::runBackdropHarness(QCoreApplication::arguments());
}
