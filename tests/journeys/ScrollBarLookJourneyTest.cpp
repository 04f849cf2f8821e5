#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <functional>

#include "journeys/Journey.h"

namespace nolvex::testing {
namespace {

// The theme's bar is a thin line with no arrow boxes; the platform's is a wide trough with them.
constexpr int kThinnestBare = 7;

// A page of the window with areas that scroll, and how a user brings it up.
struct ScrollingPage {
  const char* name;
  std::function<void(Journey&)> open;
};

void openATask(Journey& j) { j.capture(QStringLiteral("Water the plants 11am")); }

const ScrollingPage kPages[] = {
    {"Home", [](Journey&) {}},
    {"Inspector", openATask},
    {"Settings", [](Journey& j) { j.click(QStringLiteral("Settings")); }},
    {"Shortcuts", [](Journey& j) { j.press(QKeySequence(Qt::Key_F1)); }},
    {"Files", [](Journey& j) { j.click(QStringLiteral("Files")); }},
    {"DayPlan", [](Journey& j) { j.click(QStringLiteral("Day Plan")); }},
    {"Quotes", [](Journey& j) { j.click(QStringLiteral("Quotes")); }},
    {"Rewards", [](Journey& j) { j.runCommand(QStringLiteral("Rewards")); }},
    {"Trash", [](Journey& j) { j.runCommand(QStringLiteral("Trash")); }},
    {"Collection", [](Journey& j) { j.runCommand(QStringLiteral("New collection…")); }},
    {"VisualBoard",
     [](Journey& j) {
       openATask(j);
       j.click(QStringLiteral("Visual board"));
     }},
    {"Board", [](Journey& j) { j.switchView(QStringLiteral("Board")); }},
    {"Month", [](Journey& j) { j.switchView(QStringLiteral("Month")); }},
    {"Table", [](Journey& j) { j.switchView(QStringLiteral("Table")); }},
};

// The scroll bars a shown area may show once its content overflows: the thickness each would
// have, named by the area that holds it.
std::vector<std::pair<QString, int>> barsThatMayShow(QWidget& window) {
  std::vector<QWidget*> roots{&window};
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top != &window && top->isVisible() && top->windowType() != Qt::ToolTip) roots.push_back(top);
  }
  std::vector<std::pair<QString, int>> bars;
  for (QWidget* root : roots) {
    for (QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>()) {
      if (!area->isVisible()) continue;
      QString name = QString::fromLatin1(area->metaObject()->className());
      for (QWidget* up = area->parentWidget(); up; up = up->parentWidget()) {
        name += QLatin1String(" in ") + QString::fromLatin1(up->metaObject()->className());
        if (!up->objectName().isEmpty()) {
          name += QLatin1Char(' ') + up->objectName();
          break;
        }
      }
      if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        bars.emplace_back(name + QLatin1String(" (vertical)"),
                          area->verticalScrollBar()->sizeHint().width());
      }
      if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        bars.emplace_back(name + QLatin1String(" (horizontal)"),
                          area->horizontalScrollBar()->sizeHint().height());
      }
    }
  }
  return bars;
}

class ScrollBarLookJourney : public Journey, public ::testing::WithParamInterface<ScrollingPage> {};

// Every scroll bar the page shows, or would show once its content overflows, is the theme's thin
// one, never the bare platform bar with its two arrow boxes.
TEST_P(ScrollBarLookJourney, NoScrollBarOfThePageIsTheBarePlatformOne) {
  GetParam().open(*this);
  for (const auto& [name, thickness] : barsThatMayShow(window())) {
    EXPECT_LT(thickness, kThinnestBare) << name.toStdString();
  }
  for (const ScreenControl& control : onScreen()) {
    const auto* bar = qobject_cast<const QScrollBar*>(control.object.data());
    if (!bar) continue;
    const int thickness = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
    EXPECT_LT(thickness, kThinnestBare) << control.describe().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScrollingPage, ScrollBarLookJourney, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nolvex::testing
