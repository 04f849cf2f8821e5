// Opens the ambient scene dialog over a coloured window. The file picker answers two generated
// photos, so "Add a photo" behaves as for a user who picks two pictures.
//
//   ambient_dialog_harness [--out OUT.png] [--add-photos] [--sound] [--particles] [--scroll Y]
//   --add-photos presses "Add a photo" once the dialog is open; --sound turns the theme sound
//   on with rain chosen; --particles turns the live wallpaper and its particles on; --scroll
//   scrolls the dialog's content down by Y pixels. Without --out the window stays open.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "HarnessSettle.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "state/ambience/AmbienceCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/AmbientTuning.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeCells.h"
#include "widgets/hero/AmbientBackgroundDialog.h"
#include "widgets/hero/AmbientSceneTiles.h"

namespace {

using namespace nolvex;

class AmbientHarnessBackdrop final : public QWidget {
 protected:
  // The gradient is built from the current size at each paint, so it still runs from corner to
  // corner after a resize.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient wash(0, 0, width(), height());
    wash.setColorAt(0, QColor(0x1B, 0x4D, 0x6B));
    wash.setColorAt(1, QColor(0x5B, 0x2A, 0x86));
    painter.fillRect(rect(), wash);
  }
};

// Answers every open dialog with the given files.
class AmbientHarnessPicker final : public FilePicker {
 public:
  explicit AmbientHarnessPicker(QStringList files) : files_(std::move(files)) {}
  bool isAvailable() const override { return true; }
  // The kind of file and the request for one or several are ignored. The callback runs before this
  // method returns, so the caller gets its answer within the same call.
  void pickFiles(FileKind, bool, std::function<void(const QStringList&)> done) override {
    done(files_);
  }
  void openFiles(const OpenDialogRequest&, std::function<void(const QStringList&)> done) override {
    done(files_);
  }
  // Saving and choosing a folder answer at once with an empty path, so neither leaves its caller
  // waiting.
  void saveFile(const SaveDialogRequest&, std::function<void(const QString&)> done) override {
    done({});
  }
  void pickFolder(std::function<void(const QString&)> done) override { done({}); }

 private:
  QStringList files_;
};

// Adds a half-transparent white disc to the gradient, and both are painted before the picture is
// saved. The path is returned for the picker to hand out, so the file must stay in place while the
// dialog uses it.
QString ambientHarnessPhoto(const QString& folder, const QString& name, QColor from, QColor to) {
  QImage image(320, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient wash(0, 0, 320, 200);
  wash.setColorAt(0, from);
  wash.setColorAt(1, to);
  painter.fillRect(image.rect(), wash);
  painter.setBrush(QColor(255, 255, 255, 180));
  painter.drawEllipse(QPointF(220, 70), 36, 36);
  painter.end();
  const QString path = QDir(folder).filePath(name);
  image.save(path, "PNG");
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Comes after the application object, which Qt needs before fonts can be registered, and before
  // any widget is built.
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"out", "Render the window to this PNG instead of keeping it open.", "png"},
                   {"add-photos", "Press \"Add a photo\" (two photos are picked)."},
                   {"sound", "Turn the theme sound on."},
                   {"particles", "Turn the live wallpaper and its particles on."},
                   {"scroll", "Scroll the dialog's content down by this many pixels.", "y"}});
  args.process(app);
  // Holds the app's folders and both photos, and is deleted when main returns. It is declared
  // before the container, so it is destroyed after it.
  QTemporaryDir support;
  Container container;
  // The overrides are set before the container is first read below, so that what is read is built
  // on the temporary folder and not on the user's own.
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  // The fetch calls back at once with an empty result, so the run does not depend on a network.
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  const QStringList photos{ambientHarnessPhoto(support.path(), QStringLiteral("dunes.png"),
                                               QColor(0xE0, 0x8A, 0x3C), QColor(0x6B, 0x2A, 0x5E)),
                           ambientHarnessPhoto(support.path(), QStringLiteral("lagoon.png"),
                                               QColor(0x2A, 0x9D, 0x8F), QColor(0x1D, 0x35, 0x57))};
  auto registry = std::make_shared<PlatformRegistry>();
  // The picker is registered while the registry is still held as a mutable object; the container
  // then receives it as const.
  registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel),
                           std::make_shared<AmbientHarnessPicker>(photos));
  container.overrideWith(platformRegistryProvider,
                         std::shared_ptr<const PlatformRegistry>(registry));
  SettingsStore& settings = container.read(taskRepositoryProvider)->settings();
  if (args.isSet("sound") || args.isSet("particles")) {
    // Just the fields named by the switches are filled in, and copyWith lays them over the current
    // tuning. They are stored before the dialog opens, so it starts from them; a failed write ends
    // the run with code 1.
    AmbientTuningChanges changes;
    if (args.isSet("sound")) {
      changes.useThemeSound = true;
      changes.soundOverride = QStringLiteral("rain");
    }
    if (args.isSet("particles")) {
      changes.staticWallpaper = false;
      changes.useThemeParticles = true;
    }
    if (!settings.setAmbientTuning(container.read(ambientTuningProvider).copyWith(changes)))
      return 1;
  }

  // Declared after the container, so the window and its children are destroyed while the container
  // still exists.
  AmbientHarnessBackdrop window;
  window.setWindowTitle(QStringLiteral("Ambient scene"));
  window.resize(960, 760);
  window.show();
  settleHarness(150);
  showAmbientBackgroundDialog(container, &window);
  settleHarness(200);
  // The dialog is looked up among the window's children, and without one there is nothing to press
  // or capture.
  auto* dialog = window.findChild<AmbientBackgroundDialog*>();
  if (!dialog) return 1;
  if (args.isSet("add-photos")) {
    // A real click takes the dialog's own route to the file picker, which the registry above
    // answers with both photos.
    dialog->addPhotoTile()->click();
    settleHarness(600);
  }
  if (args.isSet("scroll")) {
    if (auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("AmbientDialogScroll"))) {
      // Y counts from the top of the content. The scroll bar clamps it to its range, so a large
      // number goes to the end, and text that is no number counts as 0.
      scroll->verticalScrollBar()->setValue(args.value("scroll").toInt());
    }
    settleHarness(150);
  }
  // The capture includes the window's child widgets, and the exit code tells whether the PNG was
  // written. Without --out the event loop keeps the window open.
  if (args.isSet("out")) return window.grab().save(args.value("out")) ? 0 : 1;
  return QApplication::exec();
}
