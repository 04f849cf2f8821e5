// Shows the toolbar's dashboard tile row and share popover at the bottom of a planner window, to
// look at them as a person would.
//
//   share_tools_harness --tile media --video clip.mp4   the media tile's row, the clip playing
//   share_tools_harness --tile dayLoad                  another tile's row
//   share_tools_harness --share                         the share popover of a finished task,
//                                                       with link publishing on (five entries)

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "BenchSupport.h"
#include "audio/MpvMediaPlayer.h"
#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "state/dashboard/HeroCells.h"
#include "state/media/MediaCells.h"
#include "state/share/CloudflareShareHost.h"
#include "state/share/ShareHostCells.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/toolbar/FlexSlotButton.h"
#include "widgets/toolbar/WidgetTools.h"

// The planner's container gets its platform and share overrides first, then one of two views is
// built in the same window and the event loop runs until it closes. --share is tested before
// --tile, so it wins when both are given. A tile name that does not parse ends the run with status
// 2 before the window is shown.
int main(int argc, char** argv) {
  using namespace nolvex;
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOption(
      {QStringLiteral("tile"), QStringLiteral("media or a tile's name."), QStringLiteral("name")});
  parser.addOption({QStringLiteral("video"), QStringLiteral("The clip the media tile plays."),
                    QStringLiteral("path")});
  parser.addOption({QStringLiteral("share"), QStringLiteral("Open the share popover.")});
  // process() ends the program itself on an unknown option, so nothing below runs with half-read
  // arguments.
  parser.process(app);
  registerBundledFonts();
  bench::BenchPlanner planner;
  Container& container = planner.container();
  // Filled while it is still mutable; the container then receives it as a pointer to const.
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                           std::make_shared<plugins::MpvMediaPlayer>(QStringLiteral("null")));
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(registry));
  // A live host that is never asked here: it only says that links can be published.
  container.overrideWith(shareHostProvider,
                         std::shared_ptr<ShareHost>(std::make_shared<CloudflareShareHost>(
                             QUrl(QStringLiteral("https://share.nolvex.app")), nullptr, nullptr,
                             [] { return QDateTime::currentDateTime(); })));

  // Declared after the planner and so destroyed before it, because the widgets inside are given a
  // reference to its container.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Nolvex tile row and share popover"));
  window.resize(1100, 480);
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window,
                   QColor::fromRgba(container.read(themeColorsProvider).state().surface));
  window.setPalette(palette);
  auto* column = new QVBoxLayout(&window);
  // The stretch takes the spare height, so whatever is added later sits at the bottom edge with
  // room above it.
  column->addStretch(1);
  new TooltipFilter(container, &window);

  if (parser.isSet(QStringLiteral("share"))) {
    auto* slot = new FlexSlotButton(container);
    column->addWidget(slot, 0, Qt::AlignLeft);
    TaskBlock task = bench::scheduledTask(QDateTime::currentDateTime().addSecs(-3600), 1800);
    task.title = QStringLiteral("Morning run");
    task.state = QStringLiteral("completed");
    window.show();
    // The 300 ms let the event loop lay out and show the slot before the popover opens from it.
    // The task is copied into the lambda; the container is captured by reference and outlives
    // exec().
    QTimer::singleShot(300, &window,
                       [&container, slot, task] { _openShare(container, slot, task); });
    return QApplication::exec();
  }

  const QString name = parser.value(QStringLiteral("tile"));
  // "media" is mapped here by hand; other text, including the empty value of an omitted --tile,
  // goes to the parser.
  const std::optional<HeroTile> tile = name == QLatin1String("media")
                                           ? std::optional<HeroTile>(HeroTile::ambientVideo)
                                           : HeroTileX::parse(name);
  if (!tile) {
    std::fputs("share_tools_harness: give --share, or --tile media|<tile name>\n", stderr);
    return 2;
  }
  // --video has an effect for the media tile alone.
  if (*tile == HeroTile::ambientVideo && parser.isSet(QStringLiteral("video"))) {
    auto& media = container.read(mediaPlayerControllerProvider);
    media.openFiles({QFileInfo(parser.value(QStringLiteral("video"))).absoluteFilePath(),
                     QFileInfo(parser.value(QStringLiteral("video"))).absoluteFilePath()});
    media.playPause();
  }
  // Set before the row is built, so WidgetTools starts with the tile already chosen.
  container.set(heroSelectedTileProvider, tile);
  column->addWidget(new WidgetTools(container), 0, Qt::AlignLeft);
  window.show();
  return QApplication::exec();
}
