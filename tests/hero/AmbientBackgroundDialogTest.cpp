/*
 * Drives the ambient background dialog through its own widgets and compares what is stored
 * afterwards with what the tiles, pills, sliders and texts show. The fixture hosts the dialog in a
 * plain window and installs a fake file picker whose answers the tests set. A click writes to the
 * settings, the container's cells carry the change, and the dialog follows them; tests therefore
 * drain events between acting and checking. Work with files takes longer and is waited for by
 * condition. Tests without the fixture cover the web picture widget and the subtitle and value
 * texts.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QSlider>

#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeFilePicker.h"
#include "theme/AmbientTuning.h"
#include "theme/LiveSceneKind.h"
#include "theme/ThemeCells.h"
#include "theme/ThemePack.h"
#include "widgets/common/ModalLayer.h"
#include "widgets/common/SnackBar.h"
#include "widgets/hero/AmbientBackgroundDialog.h"
#include "widgets/hero/AmbientLayerTexts.h"
#include "widgets/hero/AmbientLayersSection.h"
#include "widgets/hero/AmbientSceneTiles.h"
#include "widgets/hero/WebSceneView.h"

namespace nolvex {
namespace {

using Kind = AmbientScene::Kind;

// Holds one window for the whole test, in which a dialog can be opened, closed and opened again.
// The closing callback counts in closed_, so a test can tell that a dialog closed without touching
// the dialog itself.
class AmbientBackgroundDialogTest : public testing::AppFixture {
 protected:
  AmbientBackgroundDialogTest() : picker_(testing::installFakeFilePicker(container())) {
    window_.resize(900, 800);
    window_.show();
  }
  ~AmbientBackgroundDialogTest() override {
    // Layers still open are dismissed and then deleted at once, while the window and the base
    // fixture still exist. Deferred deletes normally wait for the event loop, so they are asked
    // for by type.
    for (auto* layer : window_.findChildren<ModalLayer*>()) layer->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  AmbientBackgroundDialog* open(AmbientSceneThumbnailer thumbnailer = {}) {
    showAmbientBackgroundDialog(
        container(), &window_, [this] { ++closed_; }, std::move(thumbnailer));
    testing::drainEvents();
    // Finds a dialog by type and gives null when there is none. A closed dialog that still waits
    // for its deletion could be found as well, so a test that opens a second one must have the
    // first deleted before.
    return window_.findChild<AmbientBackgroundDialog*>();
  }
  void close(AmbientBackgroundDialog& dialog) { dialog.closeButton()->click(); }
  const QList<AmbientScene>& scenes() { return container().read(ambientScenesProvider); }
  const AmbientTuning& tuning() { return container().read(ambientTuningProvider); }
  // A small picture file outside the support folder, as a user would pick it.
  QString photo(const QString& name) {
    const QString path = QDir(root()).filePath(name);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The format is given outright and not taken from the name, so the same helper can write a
    // file whose name ends in .mp4.
    image.save(path, "PNG");
    return path;
  }
  void store(const AmbientTuningChanges& changes) {
    // The changes are laid over the current tuning, so fields left unset keep their value from
    // earlier steps. A failed write ends only this helper, because ASSERT returns from the
    // function it stands in.
    ASSERT_TRUE(settings().setAmbientTuning(tuning().copyWith(changes)));
    testing::drainEvents();
  }
  bool waitIdle(AmbientBackgroundDialog& dialog) {
    // Keeps events running until the dialog's file work is over; the result must be checked, since
    // false means it was still busy.
    return testing::pumpUntil([&] { return !dialog.isBusy(); });
  }

  QWidget window_;
  std::shared_ptr<testing::FakeFilePicker> picker_;
  int closed_ = 0;
};

TEST_F(AmbientBackgroundDialogTest, PickedPhotosAreCopiedAddedInPickerOrderAndTheFirstActivated) {
  // This scene is there before and isn't active, so the new ones must come after it and the active
  // one must be one of them.
  ASSERT_TRUE(
      settings().addAmbientScene(QStringLiteral("image"), QStringLiteral("/old.png"), false));
  auto* dialog = open();
  ASSERT_NE(dialog, nullptr);
  const QString same = photo(QStringLiteral("b.png"));
  // Four answers make three new scenes: the empty path is skipped, while the file listed twice
  // counts twice.
  picker_->openAnswer = {photo(QStringLiteral("a.png")), QString(), same, same};
  dialog->addPhotoTile()->click();
  ASSERT_TRUE(waitIdle(*dialog));
  testing::drainEvents();

  ASSERT_EQ(scenes().size(), 4);
  EXPECT_EQ(scenes()[0].path, QStringLiteral("/old.png"));
  QStringList kept;
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(scenes()[i].kind, Kind::image);
    EXPECT_TRUE(scenes()[i].path.contains(QStringLiteral("/attachments/")))
        << scenes()[i].path.toStdString();
    EXPECT_TRUE(QFile::exists(scenes()[i].path));
    kept << scenes()[i].path;
  }
  // A copy's name starts with the name of its source, which is how the order of the picker can
  // still be seen after copying.
  EXPECT_TRUE(QFileInfo(kept[0]).fileName().startsWith(QStringLiteral("a-")));
  EXPECT_TRUE(QFileInfo(kept[1]).fileName().startsWith(QStringLiteral("b-")));
  EXPECT_NE(kept[1], kept[2]) << "the same file picked twice gets two copies";
  ASSERT_TRUE(container().read(ambientBackgroundProvider));
  EXPECT_EQ(container().read(ambientBackgroundProvider)->path, kept[0]);
  EXPECT_FALSE(dialog->isBusy());
  EXPECT_TRUE(dialog->body()->isVisible());

  const auto tiles = dialog->sceneTiles();
  ASSERT_EQ(tiles.size(), 4);
  // Index 0 is the older scene, so the first picked photo is at index 1.
  EXPECT_TRUE(tiles[1]->isSelected());
  EXPECT_FALSE(tiles[1]->picture().isNull());
  EXPECT_TRUE(tiles[0]->picture().isNull()) << "a missing file leaves the tile empty";
}

TEST_F(AmbientBackgroundDialogTest, CancelledPickerChangesNothingAndShowsNoSpinner) {
  auto* dialog = open();
  // An empty list is what a cancelled picker answers. No run may start, so one drain is enough and
  // there is nothing to wait for.
  picker_->openAnswer = {};
  dialog->addPhotoTile()->click();
  testing::drainEvents();
  EXPECT_FALSE(dialog->isBusy());
  EXPECT_FALSE(dialog->spinner()->isVisible());
  EXPECT_TRUE(scenes().isEmpty());
}

TEST_F(AmbientBackgroundDialogTest, VideosGetTheirThumbnailAndClosingStopsTheRun) {
  int grabs = 0;
  AmbientBackgroundDialog* dialog = nullptr;
  // The callback is built before open() returns, so it holds the address of the variable and reads
  // the dialog through it later. That works because the first grab comes only after the click on
  // the video tile.
  auto* dialogRef = &dialog;
  dialog = open([&grabs, dialogRef](const QString& video, QObject*, auto done) {
    ++grabs;
    // Closes the dialog in the middle of the second grab and still reports a thumbnail, as a slow
    // grab would that finishes too late. That answer must be dropped and the third video not
    // started.
    if (grabs == 2) (*dialogRef)->closeButton()->click();
    done(video + QStringLiteral(".thumb.png"));
  });
  picker_->openAnswer = {photo(QStringLiteral("v1.mp4")), photo(QStringLiteral("v2.mp4")),
                         photo(QStringLiteral("v3.mp4"))};
  dialog->addVideoTile()->click();
  // Waits on the fixture's counter instead of isBusy(), since the dialog may be deleted once it
  // has closed.
  ASSERT_TRUE(testing::pumpUntil([&] { return closed_ == 1; }));
  testing::drainEvents();
  ASSERT_EQ(scenes().size(), 1) << "the scene grabbed while closing is not added";
  EXPECT_EQ(scenes()[0].kind, Kind::video);
  // The thumbnailer is given the same path that is stored with the scene, so its answer is that
  // path with the ending added.
  EXPECT_EQ(scenes()[0].thumbPath, scenes()[0].path + QStringLiteral(".thumb.png"));
  EXPECT_EQ(grabs, 2);
}

TEST_F(AmbientBackgroundDialogTest, OwnSceneActiveDeselectsTheWallpaperTilesAndTheyClearIt) {
  ASSERT_TRUE(settings().addAmbientScene(QStringLiteral("video"), QStringLiteral("/v.mp4"), true));
  auto* dialog = open();
  EXPECT_FALSE(dialog->themeTile()->isSelected());
  EXPECT_FALSE(dialog->liquidTile()->isSelected());
  EXPECT_FALSE(dialog->pills()->isVisible());
  ASSERT_TRUE(dialog->videoSoundToggle()->isVisible());
  // A newly added scene starts muted, so the first click turns its sound on.
  EXPECT_EQ(dialog->videoSoundToggle()->text(), QStringLiteral("Video audio muted"));
  dialog->videoSoundToggle()->click();
  testing::drainEvents();
  EXPECT_FALSE(container().read(ambientBackgroundProvider)->muted);
  EXPECT_EQ(dialog->videoSoundToggle()->text(), QStringLiteral("Video audio playing"));

  // A wallpaper tile does two things: it clears the active scene and stores which wallpaper shows.
  // Without the first, the own scene would go on covering the choice.
  dialog->liquidTile()->click();
  testing::drainEvents();
  EXPECT_FALSE(container().read(ambientBackgroundProvider));
  EXPECT_FALSE(tuning().useThemeBackground);
  EXPECT_TRUE(dialog->liquidTile()->isSelected());
  EXPECT_TRUE(dialog->pills()->isVisible());
  EXPECT_FALSE(dialog->videoSoundToggle()->isVisible());

  // The scene was only made inactive and is still in the list, so its tile can activate it again
  // for the same check with the other wallpaper tile.
  dialog->sceneTiles()[0]->click();
  testing::drainEvents();
  dialog->themeTile()->click();
  testing::drainEvents();
  EXPECT_FALSE(container().read(ambientBackgroundProvider));
  EXPECT_TRUE(tuning().useThemeBackground);
  EXPECT_TRUE(dialog->themeTile()->isSelected());
}

TEST_F(AmbientBackgroundDialogTest, RemovingTheActiveSceneFallsBackByThemeBackground) {
  for (bool themeBackground : {true, false}) {
    AmbientTuningChanges changes;
    changes.useThemeBackground = themeBackground;
    store(changes);
    ASSERT_TRUE(
        settings().addAmbientScene(QStringLiteral("image"), QStringLiteral("/p.png"), true));
    auto* dialog = open();
    // Removing the active scene must clear the active choice as well as the list entry. The
    // useThemeBackground value stored beforehand then decides which wallpaper tile is selected.
    dialog->sceneTiles()[0]->removeButton()->click();
    testing::drainEvents();
    EXPECT_TRUE(scenes().isEmpty());
    EXPECT_FALSE(container().read(ambientBackgroundProvider));
    EXPECT_EQ(dialog->themeTile()->isSelected(), themeBackground);
    EXPECT_EQ(dialog->liquidTile()->isSelected(), !themeBackground);
    close(*dialog);
    // Has the closed dialog deleted before the next pass, whose open() might otherwise find the
    // old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(AmbientBackgroundDialogTest, ActivePathMissingFromTheListCountsAsNoOwnScene) {
  // Only the active path is stored, with no scene in the list to match it. The dialog must then
  // select a wallpaper tile and show the pills as if no scene were active.
  ASSERT_TRUE(settings().setActiveAmbientScene(QStringLiteral("/gone.png")));
  auto* dialog = open();
  EXPECT_TRUE(dialog->themeTile()->isSelected());
  EXPECT_TRUE(dialog->pills()->isVisible());
}

TEST_F(AmbientBackgroundDialogTest, LiveWallpaperTurnsParticlesOnOnlyWhenLeavingStatic) {
  AmbientTuningChanges still;
  still.staticWallpaper = true;
  still.useThemeParticles = false;
  store(still);
  auto* dialog = open();
  EXPECT_TRUE(dialog->staticPill()->isSelected());
  // Going from static to live also turns the particles on, although they were stored as off.
  dialog->livePill()->click();
  testing::drainEvents();
  EXPECT_FALSE(tuning().staticWallpaper);
  EXPECT_TRUE(tuning().useThemeParticles);

  // Particles go off again while the wallpaper stays live, so the next click has no static state
  // to leave.
  AmbientTuningChanges particlesOff;
  particlesOff.useThemeParticles = false;
  store(particlesOff);
  const AmbientTuning before = tuning();
  dialog->livePill()->click();
  testing::drainEvents();
  // The whole tuning is compared, so a change to some other field would show too.
  EXPECT_EQ(tuning(), before);
}

TEST_F(AmbientBackgroundDialogTest, WebScenesShowNoPictureAndForgetTheirBytesWhenRemoved) {
  ASSERT_TRUE(
      settings().addAmbientScene(QStringLiteral("image"), QStringLiteral("web:one"), false));
  ASSERT_TRUE(
      settings().addAmbientScene(QStringLiteral("video"), QStringLiteral("web:two"), false));
  // These bytes exist but don't decode: the picture stays empty, and there is still an entry that
  // removal has to clear.
  _sceneBytes().insert(QStringLiteral("web:one"), QByteArray("not a picture"));
  auto* dialog = open();
  const auto tiles = dialog->sceneTiles();
  ASSERT_EQ(tiles.size(), 2);
  auto* web = qobject_cast<WebSceneImage*>(tiles[0]->webImage());
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(web->picture().isNull());
  EXPECT_FALSE(tiles[0]->showsFilmIcon());
  // Only the image scene gets a web picture; the video scene shows the film icon instead.
  EXPECT_EQ(tiles[1]->webImage(), nullptr);
  EXPECT_TRUE(tiles[1]->showsFilmIcon());

  tiles[0]->removeButton()->click();
  testing::drainEvents();
  // The bytes are kept apart from the scene list, so removing the scene has to drop them
  // separately.
  EXPECT_FALSE(_sceneBytes().contains(QStringLiteral("web:one")));
  ASSERT_EQ(scenes().size(), 1);
  EXPECT_EQ(scenes()[0].path, QStringLiteral("web:two"));
}

TEST(WebSceneImageTest, KeepsTheOldPictureUntilTheNewKeyDecodes) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  // The byte store holds encoded pictures, so the image is first written as PNG into memory.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  _sceneBytes().insert(QStringLiteral("web:blue"), png);
  WebSceneImage view(QStringLiteral("web:blue"), Qt::KeepAspectRatioByExpanding);
  testing::drainEvents();
  ASSERT_FALSE(view.picture().isNull());
  view.setKey(QStringLiteral("web:unknown"));
  testing::drainEvents();
  EXPECT_FALSE(view.picture().isNull()) << "a key with no picture keeps the old one";
  view.setFit(Qt::KeepAspectRatio);
  // One read for the first key and one for the unknown key make two.
  EXPECT_EQ(view.reads(), 2) << "a change of fit alone reads nothing";
  // The byte store is not tied to a fixture and outlasts the test, so the entry is taken out by
  // hand.
  forgetWebSceneBytes(QStringLiteral("web:blue"));
}

ThemePack packNamed(const QString& name, std::optional<LiveSceneKind> scene,
                    AmbientSound sound = AmbientSound::rain) {
  ThemePack pack;
  pack.name = name;
  pack.backdrop.liveScene = scene;
  pack.ambientSound = sound;
  return pack;
}

TEST(AmbientLayerTextsTest, SubtitlesFollowTheSettingsTheyDescribe) {
  const ThemePack sakura = packNamed(QStringLiteral("Sakura"), LiveSceneKind::sakuraWind);
  const ThemePack plain = packNamed(QStringLiteral("Plain"), std::nullopt, AmbientSound::ocean);
  const AmbientBackground video{QStringLiteral("/v.mp4"), Kind::video, std::nullopt, true};
  const AmbientBackground photo{QStringLiteral("/p.png"), Kind::image, std::nullopt, true};
  // The defaults have the theme background on and the theme sound off; the texts expected below
  // for this tuning depend on both.
  AmbientTuning on;
  AmbientTuning liquid = on.copyWith({.useThemeBackground = false});
  // An own scene is named first, even with the theme background on; without one, the setting
  // chooses between the pack's backdrop and the marble.
  EXPECT_EQ(themeBackgroundSubtitle(on, sakura, video),
            QStringLiteral("Replaced by your custom video"));
  EXPECT_EQ(themeBackgroundSubtitle(on, sakura, photo),
            QStringLiteral("Replaced by your custom photo"));
  EXPECT_EQ(themeBackgroundSubtitle(on, sakura, std::nullopt),
            QStringLiteral("Using Sakura backdrop"));
  EXPECT_EQ(themeBackgroundSubtitle(liquid, sakura, std::nullopt),
            QStringLiteral("Using classic liquid marble"));

  struct ParticleCase {
    bool particles;
    std::optional<QString> override;
    const ThemePack* pack;
    QString expected;
  };
  // The rows follow the order of the decision: hidden particles win over an override, a known
  // override wins over the pack, an unknown one counts as none, and a pack without a live scene
  // leaves only the hint to pick one.
  const QList<ParticleCase> particleCases{
      {false, QStringLiteral("koiPond"), &sakura, QStringLiteral("Particles hidden")},
      {true, QStringLiteral("koiPond"), &sakura, QStringLiteral("Overlay: Koi pond")},
      {true, std::nullopt, &sakura, QStringLiteral("Matching Sakura (Sakura petals)")},
      {true, QStringLiteral("nothingKnown"), &sakura,
       QStringLiteral("Matching Sakura (Sakura petals)")},
      {true, std::nullopt, &plain, QStringLiteral("Pick any live particle overlay below")},
  };
  for (const ParticleCase& c : particleCases) {
    AmbientTuning tuning = on.copyWith({.useThemeParticles = c.particles});
    tuning.particleOverride = c.override;
    EXPECT_EQ(themeParticlesSubtitle(tuning, *c.pack), c.expected) << c.expected.toStdString();
  }

  EXPECT_EQ(bunnySubtitle(true),
            QStringLiteral("The evil little overlord is in the scene · hold it to dress it"));
  EXPECT_EQ(bunnySubtitle(false), QStringLiteral("Off · put the bunny in this scene"));

  AmbientTuning sound =
      on.copyWith({.useThemeSound = true, .soundOverride = QStringLiteral("rain")});
  EXPECT_EQ(themeSoundSubtitle(sound, plain), QStringLiteral("Playing Rain"));
  // An unknown sound falls back to the pack's own, here the ocean.
  sound.soundOverride = QStringLiteral("nothingKnown");
  EXPECT_EQ(themeSoundSubtitle(sound, plain), QStringLiteral("Playing Ocean"));
  EXPECT_EQ(themeSoundSubtitle(on, plain), QStringLiteral("Off · Plain pairs with Ocean"));
}

TEST(AmbientLayerTextsTest, ValueTextsRoundHalvesAwayFromZero) {
  struct ValueCase {
    QString shown;
    QString expected;
  };
  // 0.125 and 0.25 are exact in binary, so they are true halves: 12.5 becomes 13 and 0.25 becomes
  // 0.3, where rounding to even would give 12 and 0.2. A hue of 359.6 shows 360 and doesn't wrap
  // to 0. Only a speed of zero reads as still; 0.04 keeps its number.
  const QList<ValueCase> cases{
      {ambientPercentText(0.5), QStringLiteral("50%")},
      {ambientHueText(359.6), QStringLiteral("360°")},
      {ambientPercentText(0.125), QStringLiteral("13%")},
      {ambientSpeedText(0.04), QStringLiteral("0.0×")},
      {ambientSpeedText(0), QStringLiteral("Still")},
      {ambientSpeedText(1), QStringLiteral("1.0×")},
      {ambientSpeedText(0.25), QStringLiteral("0.3×")},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(c.shown, c.expected);
}

TEST_F(AmbientBackgroundDialogTest, UnknownOverridesSelectNoChipAndSoundOffKeepsTheChoice) {
  AmbientTuningChanges changes;
  changes.useThemeSound = true;
  changes.particleOverride = QStringLiteral("nothingKnown");
  changes.soundOverride = QStringLiteral("nothingKnown");
  store(changes);
  auto* dialog = open();
  AmbientLayersSection* layers = dialog->layers();
  ASSERT_EQ(layers->particleChips().size(), 24);
  EXPECT_EQ(layers->particleChips()[1]->text(), QStringLiteral("Starlight"));
  EXPECT_EQ(layers->particleChips()[23]->text(), QStringLiteral("Koi pond"));
  ASSERT_EQ(layers->soundChips().size(), 29);
  EXPECT_EQ(layers->soundHeadings()[2]->text(), QStringLiteral("NATURE & PLACES"));
  // An unknown override isn't the same as none: even the first sound chip, which stands for no
  // override, must stay unselected.
  for (auto* chip : layers->particleChips() + layers->soundChips()) {
    EXPECT_FALSE(chip->isSelected()) << chip->text().toStdString();
  }

  MiniChoiceChip* rain = nullptr;
  for (auto* chip : layers->soundChips()) {
    // Looks the chip up by its value, so the test doesn't depend on its place in the list.
    if (chip->value() == QStringLiteral("rain")) rain = chip;
  }
  ASSERT_NE(rain, nullptr);
  rain->click();
  testing::drainEvents();
  // Switching the sound off hides the chips but keeps the stored override. The same chip pointer
  // is used after switching back on, so the chips must not be built anew in between.
  layers->soundRow()->toggle()->click();
  testing::drainEvents();
  EXPECT_FALSE(tuning().useThemeSound);
  EXPECT_EQ(tuning().soundOverride, QStringLiteral("rain"));
  EXPECT_FALSE(layers->soundChipsArea()->isVisible());
  layers->soundRow()->toggle()->click();
  testing::drainEvents();
  EXPECT_TRUE(rain->isSelected());
  EXPECT_EQ(layers->soundRow()->subtitle(), QStringLiteral("Playing Rain"));

  // The first chip clears the override instead of storing a value of its own, and is selected
  // whenever there is none.
  layers->soundChips()[0]->click();
  testing::drainEvents();
  EXPECT_FALSE(tuning().soundOverride);
  EXPECT_TRUE(layers->soundChips()[0]->isSelected());
}

TEST_F(AmbientBackgroundDialogTest, ThemeBackgroundOnWhileAnOwnSceneShowsClearsTheScene) {
  AmbientTuningChanges liquid;
  liquid.useThemeBackground = false;
  store(liquid);
  ASSERT_TRUE(settings().addAmbientScene(QStringLiteral("video"), QStringLiteral("/v.mp4"), true));
  auto* dialog = open();
  LayerSwitchRow* background = dialog->layers()->backgroundRow();
  // The text names the own scene although the tuning asks for the marble, because the scene covers
  // either wallpaper.
  EXPECT_FALSE(background->toggle()->isChecked());
  EXPECT_EQ(background->subtitle(), QStringLiteral("Replaced by your custom video"));
  // Turning the switch on has to clear the scene too; storing the setting alone would leave the
  // video in front.
  background->toggle()->click();
  testing::drainEvents();
  EXPECT_FALSE(container().read(ambientBackgroundProvider));
  EXPECT_TRUE(tuning().useThemeBackground);
  EXPECT_TRUE(background->toggle()->isChecked());
}

TEST_F(AmbientBackgroundDialogTest, SlidersStoreOnEveryMovementAndHueTurnsMonoOff) {
  auto* dialog = open();
  ASSERT_TRUE(tuning().mono);
  int writes = 0;
  QObject watcher;
  // Counts reported changes. One movement to 10 and three more make four, so turning mono off and
  // setting the hue must arrive together as a single change.
  container().listen(ambientTuningProvider, &watcher, [&writes](const auto&) { ++writes; });
  TuningSlider* hue = dialog->layers()->hueSlider();
  hue->drag(10);
  testing::drainEvents();
  EXPECT_FALSE(tuning().mono) << "the first movement turns mono off";
  for (double degrees : {20.0, 30.0, 40.0}) {
    hue->drag(degrees);
    // Draining after each movement lets each change be reported by itself before the next one
    // comes.
    testing::drainEvents();
  }
  EXPECT_EQ(writes, 4);
  EXPECT_NEAR(tuning().hue, 40, 0.2);
  EXPECT_EQ(hue->valueText(), QStringLiteral("40°"));

  dialog->layers()->volumeSlider()->drag(0.25);
  testing::drainEvents();
  // The volume is read from the app statistics row, not from the tuning like the hue.
  const auto& row = container().read(appStatsProvider);
  ASSERT_TRUE(row.hasValue() && row.value());
  EXPECT_NEAR(row.value()->ambientVolume, 0.25, 0.001);
}

TEST_F(AmbientBackgroundDialogTest, MotionAndMarbleShowByTheirRules) {
  struct VisibilityCase {
    bool ownScene;
    bool particles;
    bool staticWallpaper;
    bool themeBackground;
    bool speedShown;
    bool marbleShown;
  };
  // The marble row shows only where there is neither an own scene nor the theme background, as in
  // the third and fifth rows. The speed slider is hidden in both static rows and for an own scene
  // without particles, and shown in the three rows that are live with particles.
  const QList<VisibilityCase> cases{
      {true, false, false, true, false, false}, {true, true, false, true, true, false},
      {false, false, true, false, false, true}, {true, true, true, false, false, false},
      {false, true, false, false, true, true},  {false, true, false, true, true, false},
  };
  // One dialog stays open through all the cases, so the rows must follow changes made from outside
  // and not just the state at opening.
  auto* dialog = open();
  AmbientLayersSection* layers = dialog->layers();
  for (const VisibilityCase& c : cases) {
    AmbientTuningChanges changes;
    changes.useThemeParticles = c.particles;
    changes.staticWallpaper = c.staticWallpaper;
    changes.useThemeBackground = c.themeBackground;
    store(changes);
    // Clears the scene left active by an earlier case, so that ownScene alone decides.
    ASSERT_TRUE(settings().setActiveAmbientScene(std::nullopt));
    if (c.ownScene) {
      ASSERT_TRUE(
          settings().addAmbientScene(QStringLiteral("image"), QStringLiteral("/p.png"), true));
    }
    testing::drainEvents();
    EXPECT_EQ(layers->speedSlider()->isVisible(), c.speedShown)
        << c.ownScene << c.particles << c.staticWallpaper << c.themeBackground;
    EXPECT_EQ(layers->marbleRow()->isVisible(), c.marbleShown)
        << c.ownScene << c.particles << c.staticWallpaper << c.themeBackground;
  }
}

TEST_F(AmbientBackgroundDialogTest, ResetShowsForAnyDifferenceAndRestoresEveryDefault) {
  auto* dialog = open();
  store({});
  AmbientTuning stored = AmbientTuning::defaults();
  // The defaults are written outright, so the first check doesn't depend on what the store held
  // before.
  ASSERT_TRUE(settings().setAmbientTuning(stored));
  testing::drainEvents();
  EXPECT_FALSE(dialog->layers()->resetLink()->isVisible());
  // A field the other tests here don't touch: the link must compare the whole tuning, not just the
  // values behind the sliders and switches.
  stored.clockStyle = QStringLiteral("bold");
  ASSERT_TRUE(settings().setAmbientTuning(stored));
  testing::drainEvents();
  ASSERT_TRUE(dialog->layers()->resetLink()->isVisible());
  dialog->layers()->resetLink()->click();
  testing::drainEvents();
  EXPECT_EQ(tuning(), AmbientTuning::defaults());
  EXPECT_EQ(tuning().clockStyle, QStringLiteral("glass"));
  EXPECT_FALSE(dialog->layers()->resetLink()->isVisible());
}

TEST_F(AmbientBackgroundDialogTest, SavingTheTemplateOffersTheDatedNameAndReportsThePath) {
  const QString target = QDir(root()).filePath(QStringLiteral("template.png"));
  // The cancelled save comes first. The message of a successful one could still be in the window
  // and would fail the check that nothing is shown.
  for (const QString& answer : {QString(), target}) {
    picker_->saveAnswer = answer;
    picker_->saveRequests.clear();
    auto* dialog = open();
    dialog->layers()->templateLink()->click();
    // Checked before events are drained, so the dialog must be busy as soon as the click returns.
    EXPECT_TRUE(dialog->isBusy());
    ASSERT_TRUE(waitIdle(*dialog));
    ASSERT_EQ(picker_->saveRequests.size(), 1u);
    EXPECT_EQ(picker_->saveRequests[0].title, QStringLiteral("Save the size template"));
    // The name contains the current day, so this text relies on the day staying fixed under the
    // fixture.
    EXPECT_EQ(picker_->saveRequests[0].suggestedName,
              QStringLiteral("nolvex-ambient-template-2025-06-10.png"));
    auto* snack = window_.findChild<SnackBar*>();
    if (answer.isEmpty()) {
      // A snack bar may exist with no message, so a missing one and an empty one both count as
      // nothing shown.
      EXPECT_TRUE(!snack || snack->message().isEmpty());
    } else {
      ASSERT_NE(snack, nullptr);
      EXPECT_EQ(snack->message(), QStringLiteral("Saved to ") + target);
      // Reads the file back from disk, which proves it was written as a picture of the right size.
      EXPECT_EQ(QImage(target).size(), QSize(1920, 1080));
    }
    close(*dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace nolvex
