// Shows bunny views side by side to look at them as a person would: a blue coat playing "idle"
// beside its mirrored copy, then cream bunnies in a few other animations, on a light backdrop.
//
//   companion_harness [--out OUT.png] [--at MILLISECONDS]
//   Without --out the row animates in a window; with it the row is rendered after the given
//   time (300 ms by default) on a clock moved by hand.

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QImage>
#include <QPalette>
#include <memory>

#include "core/cells/Container.h"
#include "core/motion/FrameSource.h"
#include "core/motion/MotionCells.h"
#include "widgets/companion/CompanionAssets.h"
#include "widgets/companion/CompanionView.h"

namespace {

struct HarnessBunny {
  const char* animation;
  QRgb coat;
  bool mirror;
};

constexpr HarnessBunny kHarnessBunnies[] = {
    {"idle", 0xFF4C8BF5, false}, {"idle", 0xFF4C8BF5, true},     {"happy", 0xFFF6ECD4, false},
    {"walk", 0xFFF6ECD4, false}, {"jump", 0xFFE46A8C, false},    {"sleepy", 0xFF6BBF59, false},
    {"cheer", 0xFFB5532E, true}, {"curious", 0xFF9C7BD8, false},
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser args;
  args.addOptions({{"out", "Render the row to this PNG instead of keeping it open.", "png"},
                   {"at", "Milliseconds of animation before the render.", "ms", "300"}});
  args.process(app);
  const bool offline = args.isSet("out");

  nolvex::Container container;
  nolvex::ManualFrameSource* frames = nullptr;
  if (offline) {
    auto source = std::make_unique<nolvex::ManualFrameSource>();
    frames = source.get();
    container.overrideWith(nolvex::frameTickerProvider,
                           std::make_shared<nolvex::FrameTicker>(std::move(source)));
  }
  container.overrideWith(nolvex::motionEnabledProvider, true);

  nolvex::CompanionAssets& assets = nolvex::CompanionAssets::instance();
  assets.load();
  while (!assets.settled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

  QWidget row;
  QPalette palette = row.palette();
  palette.setColor(QPalette::Window, QColor(0xF3, 0xEF, 0xE6));
  row.setPalette(palette);
  row.setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(&row);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(12);
  for (const HarnessBunny& bunny : kHarnessBunnies) {
    layout->addWidget(new nolvex::CompanionView(
        container, {bunny.animation, "idle", 72, bunny.coat, 0, bunny.mirror}, &row));
  }
  row.show();
  if (!offline) return app.exec();

  frames->run(std::chrono::milliseconds(args.value("at").toInt()));
  row.grab().toImage().save(args.value("out"));
  return 0;
}
