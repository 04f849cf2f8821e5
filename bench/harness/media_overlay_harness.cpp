// Shows the media overlay's looks over a dashboard-like backdrop, to look at them: a video
// played through the real media player (no sound), either one look in a window or all eight
// looks of the same moment on one sheet.
//
//   media_overlay_harness --video clip.mp4 [--look crt] [--size 1200x600]
//   media_overlay_harness --video clip.mp4 --out sheet.png [--wait 1500]
//   Without --out one look opens in a window (normal unless --look names another).

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <cstdio>

#include "BenchSupport.h"
#include "audio/MpvMediaPlayer.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "state/media/MediaCells.h"
#include "theme/BundledFonts.h"
#include "widgets/hero/MediaOverlay.h"

namespace nolvex {
namespace {

constexpr MediaDisplayMode kHarnessLooks[] = {
    MediaDisplayMode::normal,    MediaDisplayMode::imax,      MediaDisplayMode::blur,
    MediaDisplayMode::pixelated, MediaDisplayMode::crt,       MediaDisplayMode::blackAndWhite,
    MediaDisplayMode::sepia,     MediaDisplayMode::audioOnly,
};

std::optional<MediaDisplayMode> harnessLookNamed(const QString& name) {
  for (const MediaDisplayMode look : kHarnessLooks) {
    if (debugText(look) == QStringLiteral("MediaDisplayMode.") + name) return look;
  }
  return std::nullopt;
}

std::optional<QSize> parseOverlaySize(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('x'));
  if (parts.size() != 2) return std::nullopt;
  bool okW = false;
  bool okH = false;
  const QSize size(parts[0].toInt(&okW), parts[1].toInt(&okH));
  if (!okW || !okH || size.isEmpty()) return std::nullopt;
  return size;
}

// A dashboard stand-in: a coloured backdrop with two tiles, under the overlay; the overlay's
// look is this panel's own, so each panel of the sheet can show another.
class HarnessDashboard final : public QWidget {
 public:
  HarnessDashboard(Container& container, QSize size, QWidget* parent = nullptr) : QWidget(parent) {
    setFixedSize(size);
    overlay_ = new MediaOverlay(container, this);
    overlay_->setGeometry(rect());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient backdrop(0, 0, width(), height());
    backdrop.setColorAt(0, QColor(62, 92, 170));
    backdrop.setColorAt(1, QColor(196, 108, 150));
    painter.fillRect(rect(), backdrop);
  }

 private:
  MediaOverlay* overlay_;
};

// Tiles over the overlay, as the dashboard lays them: the dim keeps their text readable.
void addHarnessTiles(QWidget* panel) {
  const QStringList texts = {QStringLiteral("09:40  Focus"), QStringLiteral("3 tasks left today")};
  for (int i = 0; i < texts.size(); ++i) {
    auto* tile = new QLabel(texts[i], panel);
    tile->setStyleSheet(QStringLiteral(
        "color: white; background: rgba(255,255,255,40); border-radius: 12px; padding: 10px;"
        "font-size: 15px;"));
    tile->setTextFormat(Qt::PlainText);
    tile->adjustSize();
    tile->move(24, 24 + i * (tile->height() + 12));
  }
}

void waitHarnessMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

int runMediaOverlayHarness(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.addOption(
      {QStringLiteral("video"), QStringLiteral("The clip to play."), QStringLiteral("path")});
  parser.addOption({QStringLiteral("look"), QStringLiteral("The look in a window."),
                    QStringLiteral("name"), QStringLiteral("normal")});
  parser.addOption({QStringLiteral("out"), QStringLiteral("The sheet of all looks to write."),
                    QStringLiteral("path")});
  parser.addOption({QStringLiteral("size"), QStringLiteral("Width x height of one look."),
                    QStringLiteral("size"), QStringLiteral("1200x600")});
  parser.addOption({QStringLiteral("wait"),
                    QStringLiteral("Milliseconds of video before the sheet."), QStringLiteral("ms"),
                    QStringLiteral("1500")});
  parser.process(arguments);
  const std::optional<QSize> size = parseOverlaySize(parser.value(QStringLiteral("size")));
  const std::optional<MediaDisplayMode> look =
      harnessLookNamed(parser.value(QStringLiteral("look")));
  if (!parser.isSet(QStringLiteral("video")) || !size || !look) {
    std::fputs("media_overlay_harness: give --video, a known --look and a WxH --size\n", stderr);
    return 2;
  }
  registerBundledFonts();
  bench::BenchPlanner planner;
  Container& container = planner.container();
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                           std::make_shared<plugins::MpvMediaPlayer>(QStringLiteral("null")));
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(registry));
  container.read(mediaPlayerControllerProvider)
      .openFiles({QFileInfo(parser.value(QStringLiteral("video"))).absoluteFilePath()});

  if (!parser.isSet(QStringLiteral("out"))) {
    container.set(mediaDisplayModeProvider, *look);
    HarnessDashboard window(container, *size);
    addHarnessTiles(&window);
    window.setWindowTitle(QStringLiteral("Media overlay — ") +
                          parser.value(QStringLiteral("look")));
    window.show();
    return QApplication::exec();
  }

  // One look at a time over the same moment: the player is paused once it has shown a frame.
  waitHarnessMs(parser.value(QStringLiteral("wait")).toInt());
  container.read(mediaPlayerControllerProvider).playPause();
  waitHarnessMs(300);
  const QSize cell = *size / 2;
  QImage sheet(cell.width() * 4, (cell.height() + 24) * 2, QImage::Format_RGB32);
  sheet.fill(QColor(24, 24, 28));
  QPainter painter(&sheet);
  painter.setPen(Qt::white);
  for (int i = 0; i < 8; ++i) {
    container.set(mediaDisplayModeProvider, kHarnessLooks[i]);
    HarnessDashboard panel(container, cell);
    addHarnessTiles(&panel);
    const QPoint at((i % 4) * cell.width(), (i / 4) * (cell.height() + 24));
    painter.drawImage(at + QPoint(0, 24), panel.grab().toImage());
    painter.drawText(QRect(at, QSize(cell.width(), 24)), Qt::AlignCenter,
                     debugText(kHarnessLooks[i]).section(QLatin1Char('.'), 1));
  }
  painter.end();
  if (!sheet.save(parser.value(QStringLiteral("out")))) {
    std::fputs("media_overlay_harness: could not write the PNG\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace nolvex

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return nolvex::runMediaOverlayHarness(QCoreApplication::arguments());
}
