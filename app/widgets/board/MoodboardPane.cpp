/*
 * Shows the open board on a canvas that fills the pane, with a title and a close button laid over
 * it. The pane follows the open board's id, that task's block and the theme colours. A change in
 * any of them ends in refresh(), which rewrites texts and colours and then calls placeChrome(),
 * because a new text changes the size of the label and the button. When the open id changes,
 * watchTask() also moves the block subscription to the new task.
 */
#include "widgets/board/MoodboardPane.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "core/cells/Container.h"
#include "state/board/OpenBoard.h"
#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "theme/ThemeColors.h"
#include "widgets/board/MoodboardCanvas.h"

namespace nolvex {

namespace {

struct MoodboardPaneMetrics {
  static constexpr int kTitleLeft = 14;
  static constexpr int kTitleTop = 10;
  static constexpr int kTitleMaxWidth = 260;
  static constexpr int kTitlePx = 12;
  static constexpr double kTitleSpacing = 0.1;
  static constexpr int kButtonTop = 6;
  static constexpr int kButtonRight = 10;
  static constexpr int kButtonPx = 13;
};
using PM = MoodboardPaneMetrics;

QFont paneFont(int px, const QString& family = {}) {
  QFont font;
  if (!family.isEmpty()) font.setFamily(family);
  font.setPixelSize(px);
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

MoodboardPane::MoodboardPane(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      canvas_(new MoodboardCanvas(container, this)),
      titleLabel_(new QLabel(this)),
      close_(new QPushButton(this)) {
  QFont titleFont = paneFont(PM::kTitlePx, QStringLiteral("SpaceGrotesk"));
  titleFont.setLetterSpacing(QFont::AbsoluteSpacing, PM::kTitleSpacing);
  titleLabel_->setFont(titleFont);
  // Plain text keeps a task title that contains tags from being rendered as rich text.
  titleLabel_->setTextFormat(Qt::PlainText);
  // Mouse events over the title go to the canvas beneath it, so the label leaves no dead spot on
  // the board.
  titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  close_->setFont(paneFont(PM::kButtonPx));
  close_->setFlat(true);
  close_->setCursor(Qt::PointingHandCursor);
  connect(close_, &QPushButton::clicked, this, [this] { closeMoodboard(); });
  container_.listen(openBoardBlockProvider, this, [this](const auto&) {
    watchTask();
    refresh();
  });
  container_.listen(themeColorsProvider, this, [this](const auto&) { refresh(); });
  watchTask();
  refresh();
}

void MoodboardPane::watchTask() {
  const std::optional<QString> taskId = container_.read(openBoardBlockProvider);
  // taskWatch_ holds one watch at a time; with no task open an empty Subscription takes its place.
  taskWatch_ = taskId ? container_.subscribe(blockStreamProvider(*taskId),
                                             [this](const auto&) { refresh(); })
                      : Subscription();
}

void MoodboardPane::refresh() {
  const std::optional<QString> taskId = container_.read(openBoardBlockProvider);
  title_ = QStringLiteral("Visual Board");
  if (taskId) {
    const auto& row = container_.read(blockStreamProvider(*taskId));
    // While the block has no value, or its value is empty, the title stays "Visual Board" even
    // though a task is open. A title of blanks only becomes "Task Board".
    if (row.hasValue() && row.value()) {
      const QString name = row.value()->title.trimmed();
      title_ = name.isEmpty() ? QStringLiteral("Task Board") : name + QStringLiteral(" · Board");
    }
  }
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // Only the label gets the shortened text; title_ keeps the full one for titleText().
  titleLabel_->setText(
      QFontMetrics(titleLabel_->font()).elidedText(title_, Qt::ElideRight, PM::kTitleMaxWidth));
  QPalette titlePalette = titleLabel_->palette();
  titlePalette.setColor(QPalette::WindowText, QColor::fromRgba(colors.textMuted));
  titleLabel_->setPalette(titlePalette);
  close_->setText(taskId ? QStringLiteral("Done") : QStringLiteral("Close"));
  close_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; }")
                            .arg(QColor::fromRgba(colors.accent).name()));
  placeChrome();
}

void MoodboardPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChrome();
}

void MoodboardPane::placeChrome() {
  canvas_->setGeometry(rect());
  titleLabel_->adjustSize();
  titleLabel_->move(PM::kTitleLeft, PM::kTitleTop);
  close_->adjustSize();
  // Measured from the right edge, so adjustSize() has to come first: in a pane 800 wide, a button
  // 60 wide starts at 800 - 10 - 60 = 730.
  close_->move(width() - PM::kButtonRight - close_->width(), PM::kButtonTop);
  // The canvas is a sibling that covers the whole pane, so both widgets must be stacked above it
  // to be seen.
  titleLabel_->raise();
  close_->raise();
}

void MoodboardPane::closeMoodboard() {
  // Closing the board takes this pane off the screen at once: only locals are used after it.
  Container& container = container_;
  // The id is taken before closeBoard(), since the provider need not give it afterwards. Without
  // an id the selection is left as it is.
  const std::optional<QString> taskId = container.read(openBoardBlockProvider);
  closeBoard(container);
  if (taskId) container.read(selectionProvider).selectOnly(*taskId);
}

}  // namespace nolvex
