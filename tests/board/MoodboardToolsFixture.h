/*
 * Ties each tool to its tooltip: plainMakers() uses the tooltip as the object name, which shown()
 * reads back to list the row. SetUp() needs the base fixture first, for the repository and the
 * controller, and then puts the rail into a visible window. The helpers that change something
 * drain the event queue, so that the rail can catch up before they return.
 */
#pragma once
// A window with the moodboard's tool rail built from plain buttons, over a fresh board and one
// task, with helpers to tap tools by tooltip and read the row's order.

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "BoardFixture.h"
#include "data/DatabaseProvider.h"
#include "models/board/BoardLayout.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/repository/TaskStore.h"
#include "widgets/board/MoodboardTools.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolbarBuilders.h"

namespace nolvex::testing {

// Plain push buttons and frames in place of the toolbar's own, named like them.
inline ToolbarBuilders plainMakers() {
  ToolbarBuilders makers;
  makers.button = [](ToolbarButtonRequest request) -> QWidget* {
    auto* button = new QPushButton(request.icon);
    button->setObjectName(request.tooltip);
    button->setToolTip(request.tooltip);
    // A tool without a handler is disabled, and click() on a disabled button does nothing.
    button->setEnabled(bool(request.onTap));
    button->setCheckable(true);
    button->setChecked(request.active);
    if (request.onTap) {
      // The handler is copied, as the request is gone after this call, and the button as context
      // ends the connection when it is destroyed.
      QObject::connect(button, &QPushButton::clicked, button, [tap = request.onTap] { tap(); });
    }
    return button;
  };
  makers.divider = []() -> QWidget* {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("divider"));
    return line;
  };
  return makers;
}

class MoodboardToolsFixture : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    auto task = repo().tasks().createUnscheduled(QStringLiteral("Trip"));
    ASSERT_TRUE(task);
    taskId = task.value().id;
    // This view size puts the centre at (400, 300), which the fit test relies on.
    controller().setViewSize({800, 600});
    controller().fitTo(std::nullopt);
    window.resize(1200, 800);
    auto* column = new QVBoxLayout(&window);
    column->addStretch(1);
    tools = new MoodboardTools(container(), plainMakers());
    column->addWidget(tools);
    window.show();
    drainEvents();
  }
  void TearDown() override {
    // The popover has to go while the board still exists, so the base fixture is torn down last.
    if (tools->layersPopover()) tools->layersPopover()->dismiss();
    drainEvents();
    BoardFixture::TearDown();
  }
  MoodboardController& controller() { return container().read(moodboardControllerProvider); }
  AppDatabase& db() { return *container().read(databaseProvider); }
  std::optional<TaskBlock> row() { return repo().tasks().getBlock(taskId).valueOr(std::nullopt); }
  // Returns a copy, so a caller can keep it to compare with the board after a change.
  BoardItems onBoard() {
    const BoardItems* items = currentBoardItems(container());
    return items ? *items : BoardItems();
  }
  QPushButton* button(const QString& tooltip) {
    return qobject_cast<QPushButton*>(tools->tool(tooltip));
  }
  // A failed ASSERT leaves just this helper; the calling test runs on.
  void tap(const QString& tooltip) {
    QPushButton* found = button(tooltip);
    ASSERT_TRUE(found) << tooltip.toStdString();
    found->click();
    drainEvents();
  }
  // The tools' tooltips in order, dividers as "|".
  QStringList shown() {
    QStringList names;
    QWidget* row = tools->findChild<QWidget*>(QStringLiteral("MoodboardToolsRow"));
    // children() keeps the order of insertion and also holds the layout, which the cast skips.
    for (QObject* child : row->children()) {
      if (auto* widget = qobject_cast<QWidget*>(child)) {
        names.append(widget->objectName() == QStringLiteral("divider") ? QStringLiteral("|")
                                                                       : widget->objectName());
      }
    }
    return names;
  }
  QString snack() { return windowSnackBar(container(), tools).message(); }
  void storePages(const QList<Artboard>& pages) {
    // Layout fields other than the pages go in at their defaults.
    BoardLayout layout;
    layout.artboards = pages;
    ASSERT_TRUE(boards().setBoardLayout(taskId, layout));
    drainEvents();
  }
  template <class Dialog>
  Dialog* openDialog() {
    // Gives null when no such dialog is in the window, which tests use to show that none opened.
    return window.findChild<Dialog*>();
  }

  QString taskId;
  QWidget window;
  MoodboardTools* tools = nullptr;
};

}  // namespace nolvex::testing
