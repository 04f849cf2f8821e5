// Shows the dashboard bunny at the bottom of a coloured dashboard-sized window, greeting with a
// line in its bubble, and optionally its coat dialog over it.
//
//   bunny_harness [--out OUT.png] [--size WxH] [--coat] [--at MILLISECONDS]
//   --coat opens the coat dialog as a held press on the bunny would. Without --out the window
//   stays open and the bunny lives on; with it the window is rendered after the given time
//   (2000 ms by default, past the greeting).

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include "HeroSheetBackdrop.h"
#include "core/cells/Container.h"
#include "core/motion/MotionCells.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "theme/BundledFonts.h"
#include "widgets/companion/CompanionAssets.h"
#include "widgets/hero/BunnyCoatDialog.h"
#include "widgets/hero/HeroBunny.h"

namespace {

void settleBunny(int milliseconds) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  nolvex::registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"out", "Render the window to this PNG instead of keeping it open.", "png"},
                   {"size", "The dashboard area, WxH.", "size", "1000x300"},
                   {"coat", "Open the coat dialog over the bunny."},
                   {"at", "Milliseconds before the render.", "ms", "2000"}});
  args.process(app);
  const QStringList size = args.value("size").split(QLatin1Char('x'));
  const QSize area(size.value(0).toInt(), size.value(1).toInt());

  QTemporaryDir support;
  nolvex::Container container;
  container.overrideWith(nolvex::appFoldersProvider,
                         std::shared_ptr<const nolvex::AppFolders>(
                             std::make_shared<nolvex::RootedAppFolders>(support.path())));
  container.overrideWith(nolvex::motionEnabledProvider, true);
  nolvex::CompanionAssets& assets = nolvex::CompanionAssets::instance();
  assets.load();
  while (!assets.settled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

  nolvex::HeroSheetBackdrop window({});
  window.setWindowTitle(QStringLiteral("bunny harness"));
  window.resize(area);
  auto* bunny = new nolvex::HeroBunny(container, true, &window);
  bunny->setGeometry(QRect(QPoint(), area));
  window.show();
  if (args.isSet("coat")) nolvex::showBunnyCoatDialog(container, &window);
  if (!args.isSet("out")) return QApplication::exec();

  settleBunny(args.value("at").toInt());
  QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
  window.render(&image);
  return image.save(args.value("out")) ? 0 : 1;
}
