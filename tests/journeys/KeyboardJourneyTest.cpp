#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QImage>
#include <QWidget>
#include <algorithm>

#include "core/cells/Container.h"
#include "journeys/Journey.h"
#include "theme/ThemeColors.h"

namespace nolvex::testing {
namespace {

class KeyboardJourney : public Journey {};

// What the user did before a quick capture and after it, before the arrow: the keyboard must not
// stay with whatever that was.
struct Meanwhile {
  const char* name;
  std::function<void(KeyboardJourney&)> before;
  std::function<void(KeyboardJourney&)> after = [](KeyboardJourney&) {};
};

class ArrowAfterCapture : public KeyboardJourney,
                          public ::testing::WithParamInterface<Meanwhile> {};

// The first → after a quick capture nudges the new task one step later.
TEST_P(ArrowAfterCapture, TheFirstArrowNudgesTheNewTask) {
  GetParam().before(*this);
  capture(QStringLiteral("Water the plants 11am"));
  const auto captured = taskTitled(QStringLiteral("Water the plants"));
  ASSERT_TRUE(captured);
  GetParam().after(*this);

  press(QKeySequence(Qt::Key_Right));
  const auto nudged = taskTitled(QStringLiteral("Water the plants"));
  ASSERT_TRUE(nudged);
  EXPECT_GT(nudged->start, captured->start) << "the arrow went to " << focusedName().toStdString();
  EXPECT_EQ(captured->start.secsTo(nudged->start), captured->end.secsTo(nudged->end));
}

const Meanwhile kMeanwhile[] = {
    {"Nothing", [](KeyboardJourney&) {}},
    {"ClickedAToolbarButton", [](KeyboardJourney& j) { j.click(QStringLiteral("Today")); }},
    {"ClosedASheetOpenedFromTheToolbar",
     [](KeyboardJourney& j) {
       j.click(QStringLiteral("Files"));
       j.press(QKeySequence(Qt::Key_Escape));
     }},
    {"ClosedTheSettingsWithItsButton",
     [](KeyboardJourney& j) {
       j.click(QStringLiteral("Settings"));
       j.click(QStringLiteral("Close"));
     }},
    {"ClosedTheSignInCard",
     [](KeyboardJourney& j) {
       j.click(QStringLiteral("Log in"));
       j.press(QKeySequence(Qt::Key_Escape));
     }},
    {"ThenClickedAToolbarButton", [](KeyboardJourney&) {},
     [](KeyboardJourney& j) { j.click(QStringLiteral("Today")); }},
    {"ThenTaggedItInAFieldThatCloses", [](KeyboardJourney&) {},
     [](KeyboardJourney& j) {
       j.click(QStringLiteral("Tag"));
       j.type(QStringLiteral("garden"));
       j.press(QKeySequence(Qt::Key_Return));
     }},
    {"ThenClosedASheetOpenedFromTheToolbar", [](KeyboardJourney&) {},
     [](KeyboardJourney& j) {
       j.click(QStringLiteral("Files"));
       j.press(QKeySequence(Qt::Key_Escape));
     }},
};

INSTANTIATE_TEST_SUITE_P(AfterWhatCameBefore, ArrowAfterCapture, ::testing::ValuesIn(kMeanwhile),
                         [](const auto& info) { return std::string(info.param.name); });

// Presses Tab until the control with that name has the keyboard; false when a whole round did not
// reach it.
bool tabRoundTo(KeyboardJourney& j, const QString& name, const char* key = "Tab") {
  const QKeySequence tab(QString::fromLatin1(key));
  for (int i = 0; i < 200; ++i) {
    j.press(tab);
    if (j.focusedName() == name) return true;
  }
  return false;
}

// The controls Tab reaches from where the focus is, one round.
std::vector<ScreenControl> tabRound(KeyboardJourney& j, const QKeySequence& key) {
  std::vector<ScreenControl> round;
  for (int i = 0; i < 300; ++i) {
    j.press(key);
    QWidget* widget = j.focused();
    if (!widget) break;
    if (!round.empty() && round.front().object == widget) break;
    ScreenControl control;
    control.object = widget;
    control.name = j.focusedName();
    control.rect = QRect(widget->mapToGlobal(QPoint()), widget->size());
    round.push_back(control);
  }
  return round;
}

QStringList namesOf(const std::vector<ScreenControl>& controls) {
  QStringList names;
  for (const ScreenControl& control : controls) names << control.name;
  return names;
}

// Where each of the home screen's parts begins, from the top: a control of a later part never
// comes before one of an earlier part, and within one line controls go from left to right.
bool readsInOrder(const ScreenControl& a, const ScreenControl& b) {
  const bool sameLine = b.rect.center().y() <= a.rect.bottom() && b.rect.center().y() >= a.rect.top();
  return sameLine ? b.rect.x() > a.rect.x() : b.rect.center().y() > a.rect.center().y();
}

class TabOrder : public KeyboardJourney {};

// Tab goes through the top bar, the dashboard's tiles, the toolbar row and the timeline, as they
// are read; Shift+Tab goes back the same way. Every stop is named.
TEST_F(TabOrder, TabWalksTheHomeScreenInReadingOrderAndShiftTabWalksItBack) {
  const std::vector<ScreenControl> forward = tabRound(*this, QKeySequence(Qt::Key_Tab));
  const QStringList names = namesOf(forward);
  ASSERT_GT(forward.size(), 10u) << names.join(u',').toStdString();
  EXPECT_EQ(names.front(), QStringLiteral("Log in"));
  for (const char* landmark : {"Settings", "Start", "Open the dock", "Voice", "Files",
                               "Search  ·  Ctrl+K", "Show lane names"}) {
    EXPECT_TRUE(names.contains(QString::fromUtf8(landmark))) << landmark;
  }
  const auto settings = names.indexOf(QStringLiteral("Settings"));
  const auto start = names.indexOf(QStringLiteral("Start"));
  const auto files = names.indexOf(QStringLiteral("Files"));
  EXPECT_LT(settings, start) << "the top bar before the tiles";
  EXPECT_LT(start, files) << "the tiles before the toolbar row";
  // Within the toolbar row, one line read from left to right.
  for (size_t i = static_cast<size_t>(files); i + 1 < forward.size(); ++i) {
    if (forward[i + 1].rect.top() != forward[i].rect.top()) break;
    EXPECT_TRUE(readsInOrder(forward[i], forward[i + 1]))
        << forward[i].name.toStdString() << " then " << forward[i + 1].name.toStdString();
  }
  for (const ScreenControl& stop : forward) EXPECT_FALSE(stop.name.isEmpty()) << stop.describe().toStdString();

  std::vector<ScreenControl> backward = tabRound(*this, QKeySequence(Qt::SHIFT | Qt::Key_Backtab));
  std::reverse(backward.begin(), backward.end());
  QStringList back = namesOf(backward);
  // Both rounds start one stop apart; the same ring of stops, in the same order.
  back.prepend(back.takeLast());
  while (back.front() != names.front() && back.size() == names.size()) back.append(back.takeFirst());
  EXPECT_EQ(back, names);
}

// With a task open, Tab reaches the inspector's header and title after the top bar and before
// the toolbar row.
TEST_F(TabOrder, TheInspectorComesBetweenTheTopBarAndTheToolbarRow) {
  capture(QStringLiteral("Water the plants 11am"));
  ASSERT_TRUE(tabRoundTo(*this, QStringLiteral("Settings")));
  QStringList next;
  for (int i = 0; i < 16; ++i) {
    press(QKeySequence(Qt::Key_Tab));
    next << focusedName();
  }
  const QStringList expected{QStringLiteral("Set an icon"), QStringLiteral("Tag"),
                             QStringLiteral("Log time worked")};
  EXPECT_EQ(next.mid(0, 3), expected) << next.join(u',').toStdString();
  EXPECT_LT(next.indexOf(QStringLiteral("Close")), next.indexOf(QStringLiteral("Title")));
  EXPECT_GE(next.indexOf(QStringLiteral("Title")), 0) << next.join(u',').toStdString();
}

// The accent's share of the control's edge as the window shows it.
double ringShare(KeyboardJourney& j, QWidget& control, QRgb accent) {
  const QImage shot = j.focused()->window()->grab().toImage();
  const QRect box(control.mapTo(control.window(), QPoint()), control.size());
  int edge = 0;
  int lit = 0;
  for (int x = box.left() + 2; x < box.right() - 2; ++x) {
    for (int y : {box.top(), box.top() + 1, box.bottom(), box.bottom() - 1}) {
      ++edge;
      const QColor c = shot.pixelColor(x, y);
      const QColor a = QColor::fromRgba(accent);
      if (std::abs(c.red() - a.red()) + std::abs(c.green() - a.green()) +
              std::abs(c.blue() - a.blue()) < 60) {
        ++lit;
      }
    }
  }
  return edge ? static_cast<double>(lit) / edge : 0;
}

class FocusRingShown : public KeyboardJourney, public ::testing::WithParamInterface<const char*> {};

// The control Tab reached is ringed in the theme's accent, painted controls too; once the mouse
// moves, the ring goes.
TEST_P(FocusRingShown, TheFocusedControlIsRingedInTheAccentWhileTheKeyboardIsUsed) {
  const QString name = QString::fromUtf8(GetParam());
  ASSERT_TRUE(tabRoundTo(*this, name));
  QWidget* control = focused();
  const QRgb accent = container().read(themeColorsProvider).state().accent;
  EXPECT_GT(ringShare(*this, *control, accent), 0.5);
  clickAt(QPoint(window().width() / 2, window().height() - 40));
  control = find(name) ? qobject_cast<QWidget*>(find(name)->object.data()) : nullptr;
  ASSERT_TRUE(control);
  EXPECT_LT(ringShare(*this, *control, accent), 0.2);
}

INSTANTIATE_TEST_SUITE_P(PaintedAndPlainControls, FocusRingShown,
                         ::testing::Values("Log in", "Settings", "Start", "Files", "Voice",
                                           "Show lane names"),
                         [](const auto& info) {
                           QString name = QString::fromUtf8(info.param);
                           name.remove(u' ');
                           return name.toStdString();
                         });

// A tile's control that shows only under the mouse shows itself while Tab has it, so the ring is
// around something a user can read.
TEST_F(KeyboardJourney, ATilesHoverControlReachedWithTabShowsItself) {
  restMouse();
  ASSERT_TRUE(tabRoundTo(*this, QStringLiteral("Back to the dock")));
  QWidget* control = focused();
  // Inside the ring: what the control itself shows.
  const QRect inside =
      QRect(control->mapTo(&window(), QPoint()), control->size()).adjusted(4, 4, -4, -4);
  const QImage focusedLook = window().grab(inside).toImage();
  press(QKeySequence(Qt::Key_Tab));
  ASSERT_NE(focused(), control);
  EXPECT_TRUE(focusedLook != window().grab(inside).toImage())
      << "the control stayed invisible inside its ring";
}

struct Activation {
  const char* control;
  Qt::Key key;
  const char* shows;
};

class KeyActivates : public KeyboardJourney, public ::testing::WithParamInterface<Activation> {};

// Enter and Space press the control that has the keyboard.
TEST_P(KeyActivates, TheKeyPressesTheFocusedControl) {
  const Activation& a = GetParam();
  ASSERT_TRUE(tabRoundTo(*this, QString::fromUtf8(a.control)));
  EXPECT_FALSE(sees(QString::fromUtf8(a.shows)));
  press(QKeySequence(a.key));
  EXPECT_TRUE(sees(QString::fromUtf8(a.shows)));
}

INSTANTIATE_TEST_SUITE_P(
    EnterAndSpace, KeyActivates,
    ::testing::Values(Activation{"Files", Qt::Key_Return, "Search your files…"},
                      Activation{"Quotes", Qt::Key_Space, "Shuffle every"},
                      Activation{"Log in", Qt::Key_Enter, "Continue with Google"},
                      Activation{"Open the dock", Qt::Key_Return, "Put Level back"}),
    [](const auto& info) {
      QString name = QString::fromUtf8(info.param.control);
      name.remove(u' ');
      return name.toStdString() + (info.param.key == Qt::Key_Space ? "BySpace" : "ByEnter");
    });

}  // namespace
}  // namespace nolvex::testing
