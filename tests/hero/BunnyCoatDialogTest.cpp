/*
 * Opens the coat dialog over a shown window and checks its texts, its live preview, the timing of
 * its writes and its captions. A colour pick goes to a preview cell at once and to the saved
 * settings after a delay or on closing, while a tone or chattiness tap is saved at once.
 * BunnyCoatDialogs works against the stored settings and counts changes of the stats cell as row
 * writes. BunnyCoatCaptions replaces the settings cell instead, so that it can feed in values of
 * its own choosing. Queued events have to be drained before a saved value, a caption or a closed
 * dialog is checked.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include "core/cells/Container.h"
#include "state/ambience/BunnyCoatCells.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "widgets/common/ColorWheel.h"
#include "widgets/common/ModalLayer.h"
#include "widgets/companion/CompanionView.h"
#include "widgets/hero/BunnyCoatControls.h"
#include "widgets/hero/BunnyCoatDialog.h"

namespace nolvex {
namespace {

// The colour a new fixture has saved: the first preset is marked on opening, and this value is
// read back after a close that changed nothing.
constexpr QRgb kIvory = 0xFFF6ECD4;
constexpr QRgb kSnow = 0xFFFFFFFF;

// Delivers the event synchronously, so the widget has handled it when this returns. `held` is the
// button state after the event, which is why a release passes Qt::NoButton.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

void clickAt(QWidget* widget, QPointF at) {
  sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

class BunnyCoatDialogs : public testing::AppFixture {
 protected:
  // Both cells are read and the events drained before the listener is added, so that the first
  // loading is not counted as a write.
  BunnyCoatDialogs() {
    window_.resize(900, 760);
    window_.show();
    container().read(appStatsProvider);
    container().read(companionSettingsProvider);
    testing::drainEvents();
    container().listen(appStatsProvider, &window_, [this](const auto&) { ++rowWrites_; });
  }
  // The layers are dismissed and their deferred deletions run here, while the window, the counters
  // and the container still exist. The closing callback given in open() uses this fixture, so it
  // must not run later.
  ~BunnyCoatDialogs() override {
    for (auto* layer : window_.findChildren<ModalLayer*>()) layer->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Sets the write count back to zero after the dialog is up, so a test counts from there. The
  // reference is good until a close has been drained; after that the window no longer has the
  // dialog.
  BunnyCoatDialog& open() {
    showBunnyCoatDialog(container(), &window_, [this] { ++closed_; });
    testing::drainEvents();
    rowWrites_ = 0;
    return *window_.findChild<BunnyCoatDialog*>();
  }
  const CompanionSettings& saved() { return container().read(companionSettingsProvider); }
  std::optional<QRgb> preview() { return container().read(bunnyCoatPreviewProvider); }
  // Changes a copy of the present settings, so the fields that `change` leaves alone keep their
  // values. A failed ASSERT here leaves this helper but not the test that called it.
  void store(const std::function<void(CompanionSettings&)>& change) {
    CompanionSettings next = saved();
    change(next);
    ASSERT_TRUE(
        container().read(taskRepositoryProvider)->settings().setCompanionSettings(next).ok());
    testing::drainEvents();
  }
  // Drags across the wheel's disc in a few steps, as a user picking a hue would.
  void dragOnWheel(ColorWheel* wheel) {
    // The pointer goes from (20, 0) to (20, 40) off the centre, so the angle turns from 0 to about
    // 63 degrees and the distance grows from 20 to about 45 px. The release repeats the last point
    // and so brings no new position.
    const QRectF disc = wheel->discRect();
    sendMouse(wheel, QEvent::MouseButtonPress, disc.center() + QPointF(20, 0), Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
      sendMouse(wheel, QEvent::MouseMove, disc.center() + QPointF(20, 10.0 * step), Qt::LeftButton);
    }
    sendMouse(wheel, QEvent::MouseButtonRelease, disc.center() + QPointF(20, 40), Qt::NoButton);
  }
  QStringList texts(QWidget& dialog) {
    QStringList shown;
    for (QLabel* label : dialog.findChildren<QLabel*>()) shown.append(label->text());
    return shown;
  }

  QWidget window_;
  // Changes of the stats cell since the last open().
  int rowWrites_ = 0;
  // Adds up over every dialog a test opens, as open() does not reset it.
  int closed_ = 0;
};

TEST_F(BunnyCoatDialogs, ShowsItsTextsWheelPresetsAndRowsOnA310PixelCard) {
  BunnyCoatDialog& dialog = open();
  EXPECT_EQ(dialog.width(), 310);
  const QStringList shown = texts(dialog);
  for (const char* text :
       {"dress the overlord", "the scene shifts toward its colour", "how evil?", "how chatty?",
        "scheming and sassy. no swearing.", "speaks up every minute or two."}) {
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
  }
  EXPECT_EQ(dialog.doneButton()->text(), QStringLiteral("done"));
  EXPECT_EQ(dialog.wheel()->side(), 168);
  EXPECT_EQ(dialog.sprite()->config().animation, QStringLiteral("happy"));
  EXPECT_EQ(dialog.sprite()->config().returnTo, QStringLiteral("idle"));
  QStringList names;
  for (_CoatSwatch* swatch : dialog.presets()) names.append(swatch->toolTip());
  EXPECT_EQ(names, (QStringList{"ivory", "snow", "ash", "sand", "clay", "rose", "sage", "sky",
                                "lilac", "cocoa"}));
  EXPECT_TRUE(dialog.presets().front()->isMarked());
  // Ten 22-px swatches and nine 7-px gaps need 283 px, which leaves 27 of the card's 310 px for
  // both sides together.
  EXPECT_EQ(dialog.presets().front()->y(), dialog.presets().back()->y());  // one row
  EXPECT_EQ(dialog.tones()->labels(), (QStringList{"Gentle", "Spicy", "Unfiltered", "Unhinged"}));
  EXPECT_EQ(dialog.tones()->current(), 1);
  EXPECT_EQ(dialog.chattiness()->labels(), (QStringList{"Quiet", "Normal", "Chatty"}));
  EXPECT_EQ(dialog.chattiness()->current(), 1);
}

TEST_F(BunnyCoatDialogs, PresetsWrapIntoCentredRowsWhenTheWidthIsShort) {
  _CoatSwatchRow row;
  for (int i = 0; i < 10; ++i) row.addSwatch(new _CoatSwatch(QString::number(i), kSnow));
  // Qt holds back the resize event of a hidden widget until it is shown, so the row is shown
  // before the loop resizes it.
  row.show();
  struct Case {
    int width;
    int height;
    QPoint sixth;  // where the sixth swatch stands
  };
  // 22-px swatches 7 px apart: 29 px a swatch, less one gap a row.
  for (const Case c :
       {Case{283, 22, {145, 0}}, Case{150, 51, {6, 29}}, Case{60, 22 * 5 + 7 * 4, {33, 58}}}) {
    // At 150 px five swatches fit, since 5 * 22 + 4 * 7 = 138. Two rows are 51 px high, and the
    // sixth swatch opens the second one at (150 - 138) / 2 = 6. At 60 px two fit in 51 px, so the
    // sixth is the second of row three: 4.5 cut to 4, plus 29, gives x 33, and y is 2 * 29 = 58.
    EXPECT_EQ(row.heightForWidth(c.width), c.height) << c.width;
    row.resize(c.width, c.height);
    EXPECT_EQ(row.swatches()[5]->pos(), c.sixth) << c.width;
  }
}

TEST_F(BunnyCoatDialogs, DraggingOnTheWheelPreviewsAtOnceAndWritesOnce350MsAfterTheLastChange) {
  BunnyCoatDialog& dialog = open();
  dragOnWheel(dialog.wheel());
  const QRgb picked = dialog.colour();
  EXPECT_NE(picked, kIvory);
  // Nothing has been drained since the drag, so the preview has to be set inside the mouse
  // handling itself.
  EXPECT_EQ(preview(), picked);
  EXPECT_EQ(container().read(bunnyCoatProvider), picked);
  EXPECT_EQ(dialog.sprite()->config().coat, picked);
  EXPECT_TRUE(dialog.savePending());
  testing::drainEvents();
  // Handling the queued events does not bring the save forward; it waits for its delay.
  EXPECT_EQ(rowWrites_, 0);

  ASSERT_TRUE(testing::pumpUntil([&] { return rowWrites_ > 0; }, 2000));
  // The condition is never true, so this just runs the event loop for 400 ms. That is longer than
  // the 350 ms delay, so a second save from the same drag would show up in the count below.
  testing::pumpUntil([] { return false; }, 400);
  EXPECT_EQ(rowWrites_, 1);
  EXPECT_EQ(saved().colour, picked);
  EXPECT_EQ(preview(), picked);  // the preview stays while the dialog is open
}

TEST_F(BunnyCoatDialogs, ClosingCommitsAtOnceThenClearsThePreviewAfterTheFrame) {
  struct Case {
    const char* name;
    std::function<void(BunnyCoatDialog&)> close;
  };
  const Case closes[] = {
      {"done", [](BunnyCoatDialog& d) { d.doneButton()->click(); }},
      {"barrier",
       [this](BunnyCoatDialog&) {
         // A point near the layer's corner, well away from the card.
         clickAt(window_.findChild<ModalLayer*>(), {4, 4});
       }},
  };
  for (const Case& c : closes) {
    // The first pass leaves rose saved. Without going back to ivory, the second pass would pick
    // the saved colour and there would be nothing to write. This write is not counted, because
    // open() resets the count afterwards.
    store([](CompanionSettings& s) { s.colour = kIvory; });
    BunnyCoatDialog& dialog = open();
    dialog.presets()[5]->click();  // rose
    EXPECT_TRUE(dialog.savePending()) << c.name;
    c.close(dialog);
    // The save has already happened when the close returns. The dialog may still be asked here
    // because its deletion waits for the drain below.
    EXPECT_FALSE(dialog.savePending()) << c.name;
    EXPECT_EQ(preview(), 0xFFF2C4CBu) << c.name;  // until the frame after
    testing::drainEvents();
    EXPECT_FALSE(preview()) << c.name;
    EXPECT_EQ(rowWrites_, 1) << c.name;
    EXPECT_EQ(saved().colour, 0xFFF2C4CBu) << c.name;
    EXPECT_FALSE(window_.findChild<BunnyCoatDialog*>()) << c.name;
  }
  EXPECT_EQ(closed_, 2);
}

TEST_F(BunnyCoatDialogs, PickingTheSavedColourOrClosingUnchangedWritesNothing) {
  BunnyCoatDialog& dialog = open();
  dialog.presets()[1]->click();  // snow
  // The colour has changed twice, but at the close it equals the saved one, and that comparison
  // decides whether a row is written.
  dialog.presets()[0]->click();  // back to the saved ivory
  dialog.doneButton()->click();
  testing::drainEvents();
  EXPECT_EQ(rowWrites_, 0);
  EXPECT_FALSE(preview());
  // With the preview cleared, the coat cell gives the saved colour again.
  EXPECT_EQ(container().read(bunnyCoatProvider), kIvory);

  open().doneButton()->click();
  testing::drainEvents();
  EXPECT_EQ(rowWrites_, 0);
  EXPECT_EQ(closed_, 2);
}

TEST_F(BunnyCoatDialogs, MarksOnlyThePresetOfTheColourShown) {
  BunnyCoatDialog& dialog = open();
  struct Case {
    QRgb colour;
    int marked;  // -1: none
  };
  for (const Case c : {Case{kSnow, 1}, Case{0xFFBE9A82, 9}, Case{0xFFFFFFFE, -1},
                       Case{0x00FFFFFF, -1}, Case{kIvory, 0}}) {
    // A mark needs all 32 bits to match: 0xFFFFFFFE is one step of blue away from snow, and
    // 0x00FFFFFF differs from it in alpha alone. Neither marks a preset. Ivory comes last to show
    // that a mark returns after none was set.
    dialog.setColour(c.colour);
    for (int i = 0; i < dialog.presets().size(); ++i) {
      EXPECT_EQ(dialog.presets()[i]->isMarked(), i == c.marked) << std::hex << c.colour << " " << i;
    }
  }
}

TEST_F(BunnyCoatDialogs, ToneAndChattinessTapsWriteAtOnceAndTheRowsFollowTheSavedSettings) {
  BunnyCoatDialog& dialog = open();
  // Option 3 is "Unhinged", the last of the four labels.
  clickAt(dialog.tones(), dialog.tones()->optionRect(3).center());
  testing::drainEvents();
  EXPECT_EQ(rowWrites_, 1);
  EXPECT_EQ(saved().edge, CompanionEdge::unhinged);
  EXPECT_EQ(dialog.tones()->current(), 3);
  EXPECT_EQ(dialog.toneCaption()->text(),
            QStringLiteral("chaotic gremlin. R+. you asked for this."));

  clickAt(dialog.chattiness(), dialog.chattiness()->optionRect(0).center());
  testing::drainEvents();
  // The count runs on from the tone tap, so this tap added one write.
  EXPECT_EQ(rowWrites_, 2);
  EXPECT_EQ(saved().bunnyChat, 0);
  EXPECT_EQ(dialog.chatCaption()->text(), QStringLiteral("only speaks when poked or praised."));
  // Taps are saved directly and do not start the delayed save that colours use.
  EXPECT_FALSE(dialog.savePending());
}

// The settings as the cells deliver them, set by the test without the stored row's reading.
const StateCell<CompanionSettings> shownCoatSettings{"shownCoatSettings",
                                                     [](Ref&) { return CompanionSettings{}; }};

// Feeds the dialog from a cell that the test sets itself, so chat values outside 0 to 2 reach it
// directly.
class BunnyCoatCaptions : public testing::AppFixture {
 protected:
  BunnyCoatCaptions() {
    // Because the factory watches the cell, each set() on it makes the settings cell compute
    // again. The override is in place before the dialog opens.
    container().overrideFactory(companionSettingsProvider,
                                [](Ref& ref) { return ref.watch(shownCoatSettings); });
    window_.resize(900, 760);
    window_.show();
  }
  ~BunnyCoatCaptions() override {
    for (auto* layer : window_.findChildren<ModalLayer*>()) layer->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWidget window_;
};

TEST_F(BunnyCoatCaptions, FollowEveryToneAndChattinessAndReadOddValuesAsNormal) {
  showBunnyCoatDialog(container(), &window_);
  testing::drainEvents();
  BunnyCoatDialog& dialog = *window_.findChild<BunnyCoatDialog*>();
  struct Case {
    CompanionEdge edge;
    std::int64_t chat;
    const char* toneCaption;
    const char* chatCaption;
    int chatShown;
  };
  // Chat values 5 and -1 name no option: the caption falls back to the one for Normal, while the
  // row reports -1, no option chosen.
  const Case cases[] = {
      {CompanionEdge::gentle, 2, "tiny evil. mostly adorable.",
       "says something every half a minute or so.", 2},
      {CompanionEdge::unfiltered, 5, "swears at you, lovingly. 17+ vibes.",
       "speaks up every minute or two.", -1},
      {CompanionEdge::spicy, -1, "scheming and sassy. no swearing.",
       "speaks up every minute or two.", -1},
      {CompanionEdge::unhinged, 0, "chaotic gremlin. R+. you asked for this.",
       "only speaks when poked or praised.", 0},
  };
  for (const Case& c : cases) {
    CompanionSettings settings;
    settings.edge = c.edge;
    settings.bunnyChat = c.chat;
    // One dialog stays open through the cases, so its texts have to follow the change and not just
    // be right on opening.
    container().set(shownCoatSettings, settings);
    testing::drainEvents();
    EXPECT_EQ(dialog.toneCaption()->text(), QString::fromUtf8(c.toneCaption));
    EXPECT_EQ(dialog.chatCaption()->text(), QString::fromUtf8(c.chatCaption)) << c.chat;
    EXPECT_EQ(dialog.chattiness()->current(), c.chatShown) << c.chat;
  }
}

}  // namespace
}  // namespace nolvex
