// Picking media for the dashboard: the picker's extensions, copies kept as attachments, the
// queue, the video tile brought out of the dock and selected, and callers that go away.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QObject>

#include "platform/PlatformCells.h"
#include "state/dashboard/HeroCells.h"
#include "state/media/MediaCells.h"
#include "state/media/PickAndOpenMedia.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "support/FakeMedia.h"

namespace nolvex {
namespace {

// Follows one pick from the file dialog to the dashboard, with a fake picker and a fake player but
// real settings and real files. Picked files are copied into the attachments, the copies become
// the queue, and the video tile is then shown if it was hidden and selected. The work finishes
// after pickAndOpenMedia returns, so the tests run the event loop before checking anything. The
// caller object decides whether a late result still counts.
class PickAndOpenMediaTest : public testing::AppFixture {
 protected:
  PickAndOpenMediaTest()
      : picker(std::make_shared<testing::FakeFilePicker>()),
        media(std::make_shared<testing::FakeMediaPlayer>()) {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(FilePicker::kChannel), picker);
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel), media);
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }

  // The file really exists on disk because the pick copies it. EXPECT is used since ASSERT cannot
  // stand in a function that returns a value.
  QString sourceFile(const QString& name) {
    const QString path = QDir(root()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("media bytes");
    return path;
  }
  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  // Resolved from the stored JSON on each call, so it shows what was saved and not a layout held
  // in memory.
  HeroLayout storedLayout() {
    return HeroLayout::resolve(settings().appStats().value()->heroLayoutJson);
  }
  MediaPlayerController& controller() { return container().read(mediaPlayerControllerProvider); }

  std::shared_ptr<testing::FakeFilePicker> picker;
  std::shared_ptr<testing::FakeMediaPlayer> media;
};

TEST_F(PickAndOpenMediaTest, KeptCopiesPlayAndTheHiddenVideoTileIsPlacedAndSelected) {
  ASSERT_TRUE(settings().resetHeroLayout());
  // Makes sure of the starting point: without a hidden tile the check for a full one below would
  // prove little.
  ASSERT_EQ(storedLayout().stateOf(HeroTile::ambientVideo), HeroTileState::hidden);
  picker->openAnswer = {sourceFile("holiday.mov"), sourceFile("tune.ogg")};
  QObject caller;
  pickAndOpenMedia(container(), &caller);
  ASSERT_TRUE(testing::pumpUntil([&] { return controller().state().size() == 2; }));

  ASSERT_EQ(picker->openRequests.size(), 1u);
  EXPECT_TRUE(picker->openRequests[0].multiple);
  EXPECT_EQ(picker->openRequests[0].extensions,
            (QStringList{"mp4", "mov", "mkv", "avi", "webm", "m4v", "mp3", "wav", "m4a", "aac",
                         "ogg", "flac", "wma"}));
  const QList<MediaQueueItem> queue = controller().state();
  for (const MediaQueueItem& item : queue) {
    // The queue holds the copies, not the paths the picker gave.
    EXPECT_TRUE(item.path.contains(QStringLiteral("/attachments/"))) << item.path.toStdString();
    EXPECT_TRUE(QFile::exists(item.path));
  }
  // The copy must keep its extension, because audio and video are told apart by it alone.
  EXPECT_TRUE(queue[0].path.endsWith(QStringLiteral(".mov")));
  EXPECT_FALSE(queue[0].isAudio);
  EXPECT_TRUE(queue[1].isAudio);
  EXPECT_EQ(media->last().opened, (QStringList{queue[0].path, queue[1].path}));

  const HeroLayout layout = storedLayout();
  EXPECT_EQ(layout.stateOf(HeroTile::ambientVideo), HeroTileState::full);
  const QList<HeroTilePlacement> shown = layout.placed();
  // The reset layout places no tile of its own, so the video tile is the only one here.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].isPlaced());
  EXPECT_EQ(container().read(heroSelectedTileProvider), HeroTile::ambientVideo);
}

TEST_F(PickAndOpenMediaTest, AVisibleVideoTileKeepsItsPlaceAndIsSelected) {
  // The tile is visible as an icon. The whole layout has to come back equal, so it is neither
  // enlarged to full nor moved.
  const HeroLayout placed = HeroLayout::allDocked()
                                .setState(HeroTile::ambientVideo, HeroTileState::icon)
                                .autoPlace({}, 1200);
  ASSERT_TRUE(settings().setHeroLayout(placed));
  picker->openAnswer = {sourceFile("a.mp4")};
  QObject caller;
  pickAndOpenMedia(container(), &caller);
  ASSERT_TRUE(testing::pumpUntil([&] { return !controller().state().isEmpty(); }));
  EXPECT_EQ(storedLayout(), placed);
  EXPECT_EQ(container().read(heroSelectedTileProvider), HeroTile::ambientVideo);
}

TEST_F(PickAndOpenMediaTest, ACancelledPickerOrAGoneCallerChangesNothing) {
  ASSERT_TRUE(settings().resetHeroLayout());
  const HeroLayout before = storedLayout();
  // A queue that is not empty lets a wrong replacement or clearing show.
  controller().openFiles({"/m/old.mp4"});
  const QList<MediaQueueItem> queue = controller().state();

  QObject caller;
  picker->openAnswer = {};
  pickAndOpenMedia(container(), &caller);
  // A blank path counts as no file, like the empty answer before it.
  picker->openAnswer = {QStringLiteral("  ")};
  pickAndOpenMedia(container(), &caller);
  {
    // This caller is destroyed at the end of the block, before the event loop has run, so the
    // valid file it picked must not reach the queue.
    QObject leaving;
    picker->openAnswer = {sourceFile("late.mp4")};
    pickAndOpenMedia(container(), &leaving);
  }
  // The condition never holds, so the loop runs for its full limit and gives late work the chance
  // to do harm before the checks.
  testing::pumpUntil([] { return false; }, 300);
  EXPECT_EQ(controller().state(), queue);
  EXPECT_EQ(storedLayout(), before);
  EXPECT_EQ(container().read(heroSelectedTileProvider), std::nullopt);
}

}  // namespace
}  // namespace nolvex
