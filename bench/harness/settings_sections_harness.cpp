// Shows the settings panel's appearance card, or its focus and sound card with a music library
// of three tracks (one playing), in a window or rendered to a PNG.
//
//   settings_sections_harness [--focus] [--out OUT.png] [--width W] [--height H]
//   Without --out the card opens in a scrolling window.

#include <QApplication>
#include <QCommandLineParser>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "HarnessSettle.h"
#include "core/cells/Container.h"
#include "models/sound/GeneratedTrack.h"
#include "platform/AppFolders.h"
#include "platform/PlatformCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "state/settings/SettingsBindings.h"
#include "theme/AmbientSound.h"
#include "theme/BundledFonts.h"
#include "theme/ThemeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/settings/AppearanceSection.h"
#include "widgets/settings/FocusSoundSection.h"
#include "widgets/settings/MusicLibraryPort.h"
#include "widgets/settings/SettingsControls.h"

namespace {

using namespace nolvex;

// Three composed tracks, the second one playing on a loop.
class SampleMusicPort final : public MusicLibraryPort {
 public:
  // Fills the library first and then copies its second entry into the state, so the card opens
  // with a current track that is also in its list. The order matters because tracks_[1] needs the
  // list to be filled.
  SampleMusicPort() {
    const auto track = [](const char* id, const char* name, double seconds, bool major) {
      GeneratedTrack made;
      made.id = QString::fromLatin1(id);
      made.name = QString::fromUtf8(name);
      made.seconds = seconds;
      made.major = major;
      made.createdAt = QDateTime::currentDateTime();
      return made;
    };
    tracks_ = {track("a", "Lantern Harbour", 125.2, true), track("b", "Velvet Drift", 94.0, false),
               track("c", "Morning Orchard", 181.6, true)};
    state_.mode = MusicPlaybackMode::single;
    state_.current = tracks_[1];
    state_.volume = 0.42;
  }
  QList<GeneratedTrack> library() const override { return tracks_; }
  MusicPlayerState state() const override { return state_; }
  // These actions, like stop, togglePause and remove further down, change no state and emit
  // nothing, so pressing their controls leaves the sample as it was.
  void discover() override {}
  void startShuffle() override {}
  void stop() override {}
  void togglePause() override {}
  // The state is updated before the signal goes out, so a listener that calls state() in response
  // reads the new volume.
  void setVolume(double volume) override {
    state_.volume = volume;
    emit changed();
  }
  // Replaces just the current track; the playback mode and the volume stay as they were.
  void playTrack(const GeneratedTrack& track) override {
    state_.current = track;
    emit changed();
  }
  void remove(const GeneratedTrack&) override {}

 private:
  QList<GeneratedTrack> tracks_;
  MusicPlayerState state_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  QCommandLineParser args;
  args.addOptions({{"out", "Render the card to this PNG instead of keeping it open.", "png"},
                   {"focus", "Show the focus and sound card instead of the appearance card."},
                   {"width", "The window's width.", "px", "592"},
                   {"height", "The window's height.", "px", "900"}});
  args.process(app);
  // Declared before the container so that it is destroyed after it: the folder is still on disk
  // while the container and what it holds are torn down.
  QTemporaryDir support;
  Container container;
  // Both overrides are set before the first read from the container, so they apply from the start
  // and the app folders are rooted in the temporary folder.
  container.overrideWith(
      appFoldersProvider,
      std::shared_ptr<const AppFolders>(std::make_shared<RootedAppFolders>(support.path())));
  // Answers at once with an empty result, in place of a real fetch.
  container.overrideWith(remoteThemesFetchProvider, RemoteThemesFetch([](auto done) { done({}); }));
  bindStoredSettings(container);
  container.read(appStatsProvider);
  SettingsStore& settings = container.read(taskRepositoryProvider)->settings();
  // The sample sound and the 25 and 5 pomodoro values are stored before the card is built, so it
  // is constructed with them already in the settings.
  if (args.isSet("focus")) {
    (void)settings.setAmbientSound(AmbientSound::rain);
    (void)settings.setPomodoro(true, 25, 5);
  }
  settleHarness(50);

  const bool focus = args.isSet("focus");
  // The cast gives both branches a common type; two unrelated widget pointers can't meet in one
  // conditional expression.
  QWidget* body = focus ? static_cast<QWidget*>(new FocusSoundSection(
                              container, std::make_unique<SampleMusicPort>()))
                        : new AppearanceSection(container);
  auto* card = new SettingsSectionCard(container, focus ? QStringLiteral("Focus & Sound")
                                                         : QStringLiteral("Appearance"),
                                       body);
  // Created after the container, so it is destroyed first and takes its child widgets, which were
  // given that container, along with it.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Settings sections"));
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(settingsColors(container).background));
  window.setPalette(palette);
  // It has no parent yet; adding it to the window's layout below hands it over, just as setWidget
  // hands over the content.
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->addWidget(card);
  // The stretch takes up spare height, so a short card stays at the top instead of being spread
  // over the window.
  column->addStretch(1);
  scroll->setWidget(content);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  window.resize(args.value("width").toInt(), args.value("height").toInt());
  window.show();
  settleHarness(600);
  if (!args.isSet("out")) return app.exec();
  // The picture is taken from the content widget and not from the window, so it is first given its
  // full preferred height; a card taller than the viewport is then captured whole.
  content->resize(content->width(), content->sizeHint().height());
  // Twice the logical size for a sharper picture: content of 592 by 1500 gives 1184 by 3000
  // pixels, and the ratio set next keeps the drawing in logical units.
  QImage image(content->size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  // Rendering with DrawChildren alone leaves out the content's own background, so the image is
  // filled with the panel colour first.
  image.fill(QColor::fromRgba(settingsColors(container).background));
  content->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image.save(args.value("out")) ? 0 : 1;
}
