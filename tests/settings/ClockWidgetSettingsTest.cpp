// The top-panel clock's settings: what they show for the stored tuning, the custom delay field,
// and what each control stores.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/cells/Container.h"
#include "state/ambience/AmbienceCells.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "state/shell/HomeSurfaceCells.h"
#include "state/shell/IdleClock.h"
#include "support/AppFixture.h"
#include "theme/AmbientTuning.h"
#include "widgets/settings/ClockWidgetSettings.h"
#include "widgets/settings/CloudBackupToggle.h"
#include "widgets/settings/SettingsControls.h"

namespace nolvex {
namespace {

using testing::AppFixture;
using testing::drainEvents;

// Drives the clock settings widget through its controls and checks two sides: what the controls
// show, and which tuning ends up in the stored app stats row. A test builds a ClockWidgetSettings
// on the fixture's container, clicks or types, and calls drainEvents so that the write and the
// refresh that follows are delivered before it reads back. storedTuning reads through the
// repository's settings store and not through the view, so a control that changed only its own
// look would fail. storeTuning seeds a starting state other than the defaults.
class ClockWidgetSettingsTest : public AppFixture {
 protected:
  ClockWidgetSettingsTest() { container().read(appStatsProvider); }

  SettingsStore& settings() { return container().read(taskRepositoryProvider)->settings(); }
  // A failed read, a missing row and a row without tuning text all give nullopt. Only the failed
  // read also marks the test as failed here.
  std::optional<AmbientTuning> storedTuning() {
    const auto row = settings().appStats();
    EXPECT_TRUE(row);
    if (!row || !row.value() || !row.value()->ambientTuningJson) return std::nullopt;
    return decodeAmbientTuning(row.value()->ambientTuningJson);
  }
  // The changes are laid over the defaults, not over what is stored, so a field left out goes back
  // to its default.
  void storeTuning(const AmbientTuningChanges& changes) {
    ASSERT_TRUE(settings().setAmbientTuning(AmbientTuning::defaults().copyWith(changes)));
    drainEvents();
  }
  // Comparing this list with a single label proves both that the chip is selected and that no
  // other one is.
  static QStringList selected(const QList<PolicyChip*>& chips) {
    QStringList out;
    for (const PolicyChip* chip : chips) {
      if (chip->selected()) out << chip->text();
    }
    return out;
  }
  // The old text is removed first: typing 5 into a field that shows 60 must give 5 and not 605.
  // Return then commits the text.
  static void typeAndEnter(QLineEdit& field, const QString& text) {
    field.setFocus();
    field.selectAll();
    field.del();
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, Qt::Key_Return);
    drainEvents();
  }
};

TEST_F(ClockWidgetSettingsTest, WithNothingStoredTheDefaultsShow) {
  ClockWidgetSettings view(container());
  EXPECT_TRUE(view.clockSwitch().isChecked());
  EXPECT_TRUE(view.autoShowSwitch().isChecked());
  EXPECT_TRUE(view.detailsShown());
  EXPECT_TRUE(view.delayShown());
  // One minute and 60 seconds are the same delay, so the preset is selected and the custom field
  // stays unaccented.
  EXPECT_EQ(selected(view.presetChips()), QStringList({"1m"}));
  EXPECT_EQ(view.customSeconds().text(), "60");
  EXPECT_FALSE(view.customAccented());
  EXPECT_EQ(selected(view.styleChips()), QStringList({"Glass flip"}));
  EXPECT_EQ(view.hourChip().text(), "12-hour");
  EXPECT_FALSE(view.hourChip().selected());
  EXPECT_FALSE(view.secondsChip().selected());
  EXPECT_TRUE(view.subtitle().startsWith("Shows a compact clock in the top bar"));
}

TEST_F(ClockWidgetSettingsTest, TheCustomFieldCommitsAClampedWholeNumber) {
  struct Case {
    const char* typed;
    int stored;
    const char* shows;
    bool accented;
  };
  // 5 is raised to the lower bound 10 and 9999 is cut to the upper bound 3600. 0042 is read as a
  // number, so the field shows 42 afterwards.
  const Case cases[] = {
      {"5", 10, "10", false},
      {"9999", 3600, "3600", true},
      {"0042", 42, "42", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The container outlives each view, so the second view opens with the 10 that the first case
    // stored.
    ClockWidgetSettings view(container());
    typeAndEnter(view.customSeconds(), QString::fromLatin1(c.typed));
    ASSERT_TRUE(storedTuning());
    EXPECT_EQ(storedTuning()->idleClockTimeoutSeconds, c.stored);
    EXPECT_EQ(view.customSeconds().text(), c.shows);
    EXPECT_EQ(view.customAccented(), c.accented);
    if (c.accented) {
      EXPECT_TRUE(selected(view.presetChips()).isEmpty());
    }
  }
}

TEST_F(ClockWidgetSettingsTest, AnEmptyFieldOrTheStoredDelayWritesNothing) {
  storeTuning({.idleClockTimeoutSeconds = 90});
  ClockWidgetSettings view(container());
  view.show();
  // A widget has the keyboard focus only in the active window. Without this the focus check below
  // would pass for the wrong reason.
  QApplication::setActiveWindow(&view);
  QWidget elsewhere;
  elsewhere.resize(40, 40);
  elsewhere.show();
  QObject probe;
  int writes = 0;
  // Listening starts after the tuning was seeded, so that write is not counted.
  container().listen(appStatsProvider, &probe, [&writes](const auto&) { ++writes; });

  view.customSeconds().setFocus();
  view.customSeconds().clear();
  // A click outside the view must end the edit: the emptied field gives up the focus and shows the
  // stored 90 again.
  QTest::mouseClick(&elsewhere, Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(view.customSeconds().text(), "90");
  EXPECT_FALSE(view.customSeconds().hasFocus());

  typeAndEnter(view.customSeconds(), QStringLiteral("90"));
  EXPECT_EQ(view.customSeconds().text(), "90");
  EXPECT_EQ(writes, 0);
}

TEST_F(ClockWidgetSettingsTest, APresetReplacesTheFieldAndTypingIsLeftAlone) {
  ClockWidgetSettings view(container());
  // setText commits nothing, so 77 is a draft. Storing a style refreshes the view with the delay
  // unchanged, and the draft must survive that. A preset does change the delay and replaces it
  // with 300.
  view.customSeconds().setText(QStringLiteral("77"));
  view.styleChips()[0]->click();
  drainEvents();
  EXPECT_EQ(view.customSeconds().text(), "77");
  view.presetChips()[4]->click();
  drainEvents();
  EXPECT_EQ(storedTuning()->idleClockTimeoutSeconds, 300);
  EXPECT_EQ(view.customSeconds().text(), "300");
  EXPECT_EQ(selected(view.presetChips()), QStringList({"5m"}));
}

TEST_F(ClockWidgetSettingsTest, SwitchesHideTheirRows) {
  ClockWidgetSettings view(container());
  view.autoShowSwitch().click();
  drainEvents();
  EXPECT_FALSE(storedTuning()->idleClockAutoFullscreen);
  EXPECT_FALSE(view.delayShown());
  EXPECT_TRUE(view.detailsShown());
  // Switching the automatic display off hides the delay but keeps its value for later.
  EXPECT_EQ(storedTuning()->idleClockTimeoutSeconds, 60);

  // Both cells are set so that their clearing can be seen. They are read before drainEvents, so
  // the click itself must clear them.
  container().set(idleClockActiveProvider, true);
  container().set(idleClockPinnedProvider, true);
  view.clockSwitch().click();
  EXPECT_FALSE(container().read(idleClockActiveProvider));
  EXPECT_FALSE(container().read(idleClockPinnedProvider));
  drainEvents();
  EXPECT_FALSE(storedTuning()->clockWidgetEnabled);
  EXPECT_FALSE(view.detailsShown());
  EXPECT_EQ(view.subtitle(), "Top-panel aesthetic clock is turned off.");
}

TEST_F(ClockWidgetSettingsTest, ChipsStoreTheLookAndTheButtonPinsTheClock) {
  ClockWidgetSettings view(container());
  // The label and the stored name differ: the chip shown as Studio stores "bold".
  view.styleChips()[3]->click();
  drainEvents();
  view.hourChip().click();
  drainEvents();
  EXPECT_EQ(storedTuning()->clockStyle, "bold");
  EXPECT_TRUE(storedTuning()->clock24h);
  EXPECT_EQ(view.hourChip().text(), "24-hour");
  EXPECT_TRUE(view.hourChip().selected());
  EXPECT_EQ(selected(view.styleChips()), QStringList({"Studio"}));

  container().set(settingsOpenProvider, true);
  view.showButton().click();
  EXPECT_FALSE(container().read(settingsOpenProvider));
  EXPECT_TRUE(container().read(idleClockPinnedProvider));
  EXPECT_TRUE(container().read(idleClockActiveProvider));
}

// Two taps before the first write comes back to the view: each is made on the stored tuning.
TEST_F(ClockWidgetSettingsTest, APresetThenSecondsInOneTurnStoresBoth) {
  ClockWidgetSettings view(container());
  // With no drainEvents between the clicks, a second write built on the view's old copy would put
  // 60 back over the 30.
  view.presetChips()[1]->click();
  view.secondsChip().click();
  drainEvents();
  EXPECT_EQ(storedTuning()->idleClockTimeoutSeconds, 30);
  EXPECT_TRUE(storedTuning()->clockShowSeconds);
}

}  // namespace
}  // namespace nolvex
