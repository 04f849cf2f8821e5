/*
 * Builds the graph sheet and keeps it in step with the task list. The task list, the query, the
 * unlinked choice and the hovered id are the inputs; rebuild() turns them into view_, from which
 * the count, pill, footer, empty text and canvas are filled. Typing, the pill and task changes all
 * go through rebuild(), while hovering only updates the trace in the existing view. Clicking a
 * node goes to reveal(), which acts on the selection and the timeline and then asks to be closed.
 */
#include "widgets/palette/LinkGraphSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "models/timeline/Instant.h"
#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ThemeColors.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/GraphSheetStyle.h"
#include "widgets/palette/LinkGraphCanvas.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/SheetIconButton.h"
#include "widgets/palette/SheetToggleChip.h"

namespace nolvex {

LinkGraphSheet::LinkGraphSheet(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("LinkGraphSheet"));
  using namespace GraphSheetStyle;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(this);
  auto* headerLine = new QHBoxLayout(header);
  headerLine->setContentsMargins(PaletteMetrics::kSheetPadX, 12, 10, 8);
  headerLine->setSpacing(10);
  headerLine->addWidget(
      new ThemedIcon(container_, QStringLiteral("hub"), kHeaderIconPx, colors_.accent, header));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(1);
  titles->addWidget(
      dialogText(QStringLiteral("Knowledge graph"), kTitlePx, colors_.text, header, QFont::Bold));
  count_ = dialogText({}, kCountPx, colors_.textMuted, header, QFont::Normal);
  count_->setObjectName(QStringLiteral("LinkGraphCount"));
  titles->addWidget(count_);
  headerLine->addLayout(titles, 1);
  pill_ = new SheetToggleChip(QStringLiteral("Show unlinked"), SheetToggleChip::Look::pill,
                              colors_, header);
  pill_->setObjectName(QStringLiteral("LinkGraphUnlinkedPill"));
  // The click only flips the choice; the chip's on state is written back by rebuild() from the
  // view.
  connect(pill_, &QAbstractButton::clicked, this, [this] { toggleUnlinked(); });
  headerLine->addWidget(pill_);
  auto* close = new SheetIconButton(QStringLiteral("close"), colors_.textSecondary, 18,
                                    QStringLiteral("Close"), header);
  close->setObjectName(QStringLiteral("LinkGraphClose"));
  connect(close, &QAbstractButton::clicked, this, [this] { emit closeRequested(); });
  headerLine->addWidget(close);
  column->addWidget(header);

  auto* filterRow = new QWidget(this);
  filterRow->setFixedHeight(kFilterHeight);
  auto* filterLine = new QHBoxLayout(filterRow);
  filterLine->setContentsMargins(PaletteMetrics::kSheetPadX, 0, 10, 0);
  filterLine->setSpacing(8);
  filterLine->addWidget(
      new ThemedIcon(container_, QStringLiteral("search"), 16, colors_.textMuted, filterRow));
  filter_ = new QLineEdit(filterRow);
  filter_->setObjectName(QStringLiteral("LinkGraphFilter"));
  filter_->setPlaceholderText(QString::fromUtf8("Filter by title or #tag\u2026"));
  filter_->setFrame(false);
  QFont filterFont = filter_->font();
  filterFont.setPixelSize(kFilterTextPx);
  filter_->setFont(filterFont);
  filter_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                             .arg(cssColor(colors_.text)));
  // textEdited fires for the user's edits but not for setText(), so setQuery() can write to the
  // field without calling itself again.
  connect(filter_, &QLineEdit::textEdited, this, [this](const QString& text) { setQuery(text); });
  filterLine->addWidget(filter_, 1);
  clear_ = new SheetIconButton(QStringLiteral("close"), colors_.textMuted, 14,
                               QStringLiteral("Clear"), filterRow);
  clear_->setObjectName(QStringLiteral("LinkGraphClear"));
  clear_->hide();
  // clear() does not emit textEdited either, so the empty query has to be passed on by hand.
  connect(clear_, &QAbstractButton::clicked, this, [this] {
    filter_->clear();
    setQuery(QString());
  });
  filterLine->addWidget(clear_);
  column->addWidget(filterRow);

  auto* hairline = new QFrame(this);
  hairline->setFixedHeight(1);
  hairline->setStyleSheet(
      QStringLiteral("background: %1; border: none;").arg(cssColor(colors_.hairline)));
  column->addWidget(hairline);

  stack_ = new QStackedWidget(this);
  // The fixed height applies to both pages, so switching between the canvas and the empty text
  // does not resize the sheet.
  stack_->setFixedHeight(kAreaHeight);
  canvas_ = new LinkGraphCanvas(container_, colors_, stack_);
  connect(canvas_, &LinkGraphCanvas::hoverChanged, this,
          [this](const QString& id) { setHovered(id); });
  connect(canvas_, &LinkGraphCanvas::nodeClicked, this, [this](const QString& id) { reveal(id); });
  empty_ = dialogText({}, kEmptyTextPx, colors_.textMuted, stack_, QFont::Normal);
  empty_->setObjectName(QStringLiteral("LinkGraphEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  empty_->setContentsMargins(40, 0, 40, 0);
  stack_->addWidget(canvas_);
  stack_->addWidget(empty_);
  column->addWidget(stack_);

  footer_ = new PaletteFooter(graphFooterText(std::nullopt), colors_, this);
  column->addWidget(footer_);

  // While the provider has no value, tasks_ keeps the last list it received, so the graph stays
  // drawn instead of going blank.
  const auto readTasks = [this] {
    const auto& tasks = container_.read(allBlocksProvider);
    if (tasks.hasValue()) tasks_ = tasks.value();
    rebuild();
  };
  container_.listen(allBlocksProvider, this, [readTasks](const auto&) { readTasks(); });
  // The first fill, done without waiting for a change. It must stay below the widget creation,
  // because rebuild() writes to the count, pill, footer, stack and canvas.
  readTasks();
}

QString LinkGraphSheet::countLine() const {
  return count_->text();
}

QString LinkGraphSheet::footerText() const {
  return footer_->text();
}

// The label keeps its last sentence after notes come back, so the visible page decides whether
// that text counts.
QString LinkGraphSheet::emptyText() const {
  return stack_->currentWidget() == empty_ ? empty_->text() : QString();
}

void LinkGraphSheet::setQuery(const QString& query) {
  query_ = query;
  clear_->setVisible(!query_.isEmpty());
  // When the call comes from typing, the texts already match and the field is left alone;
  // setText() would move the caret to the end in the middle of an edit. Only a query set from code
  // is written into the field.
  if (filter_->text() != query_) filter_->setText(query_);
  rebuild();
}

void LinkGraphSheet::toggleUnlinked() {
  // Flips what is on screen, not choice_: before the first tap choice_ is notChosen, and only the
  // view knows whether unlinked notes are being shown.
  choice_ = toggledUnlinked(view_.showUnlinked);
  rebuild();
}

void LinkGraphSheet::setHovered(const QString& id) {
  // Repeated reports of the same id stop here and cost no redraw.
  if (hoveredId_ == id) return;
  hoveredId_ = id;
  // Only the traced note changes: the graph of the last rebuild stands, so the pointer stays
  // quick over thousands of notes.
  hoverGraphSheetView(view_, hoveredId_);
  footer_->setHints(graphFooterText(view_.hovered));
  canvas_->setView(view_);
}

// Recomputes the view from all four inputs and pushes it to every widget that depends on it. The
// hovered id is passed in again because view_ is replaced as a whole, which would otherwise lose
// the trace.
void LinkGraphSheet::rebuild() {
  QList<GraphTask> graphTasks;
  graphTasks.reserve(static_cast<qsizetype>(tasks_.size()));
  for (const TaskBlock& task : tasks_) graphTasks.append(graphTaskOf(task));
  view_ = buildGraphSheetView(graphTasks, choice_, query_, hoveredId_);
  count_->setText(graphCountLine(view_.graph));
  pill_->setOn(view_.showUnlinked);
  footer_->setHints(graphFooterText(view_.hovered));
  if (view_.graph.isEmpty()) {
    empty_->setText(graphEmptyText(query_));
    stack_->setCurrentWidget(empty_);
  } else {
    stack_->setCurrentWidget(canvas_);
  }
  // Also done while the empty text is showing, so the hidden canvas does not hold on to the
  // previous graph.
  canvas_->setView(view_);
}

void LinkGraphSheet::reveal(const QString& id) {
  const auto found = std::find_if(tasks_.begin(), tasks_.end(),
                                  [&](const TaskBlock& task) { return task.id == id; });
  if (found == tasks_.end()) return;
  // A copy, not a reference: if the calls below cause a new task list to arrive, readTasks()
  // replaces tasks_ and the iterator would no longer be valid.
  const TaskBlock task = *found;
  container_.read(selectionProvider).selectOnly(task.id);
  if (!task.unscheduled) container_.read(timelineViewportProvider).centerOn(instantFrom(task.start));
  // Emitted last, after the selection and the viewport have been set, since the overlay answers it
  // by dismissing the layer.
  emit closeRequested();
}

}  // namespace nolvex
