/*
 * Shows a task's sub-tasks as a live list and turns clicks on it into repository writes. The
 * section keeps the last list the sub-task cell delivered and draws its rows from that; a row
 * takes what it needs from its sub-task once and is replaced, not updated. Ticking, removing and
 * adding go through writeSubtask and leave the list alone: the change comes back through the
 * cell's listener, which remakes the rows. A change of inputs remakes the whole body, a change of
 * the list just the lines and the count.
 */
#include "widgets/inspector/SubtasksSection.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "state/inspector/SubtaskCells.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/SmallSectionParts.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {

namespace {

// Runs a sub-task write without waiting on it; a refusal shows nothing, the list keeps showing
// what the database holds.
template <class Write>
void writeSubtask(Container& container, const QString& what, Write write) {
  // The write runs to its end inside this call, which is why callers may pass lambdas that capture
  // their locals by reference. Making it asynchronous would leave those references dangling.
  const auto written = write(*container.read(taskRepositoryProvider));
  if (!written) printDiagnostic(what, written.error());
}

// Empties a layout from the front: takeAt(0) removes an item and moves the rest up, until it
// returns null.
void clearSubtaskLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    // A line may be the one whose control is being handled right now.
    retireWidget(item->widget());
    // takeAt hands the item over to the caller. Deleting it frees the layout entry, not a widget.
    // When the item is a nested layout, the layout itself goes here and its widgets stay behind as
    // children of the body, where rebuild() picks them up.
    delete item;
  }
}

}  // namespace

// done_ is fixed here and decides the tick, the strike-out, the text colour and which write a
// click makes. A later change of the sub-task reaches the screen as a new row built by
// rebuildRows().
SubtaskRow::SubtaskRow(Container& container, const TaskBlock& subtask, bool editable,
                       QWidget* parent)
    : QWidget(parent),
      container_(container),
      id_(subtask.id),
      done_(TaskBlockX::blockState(subtask) == BlockState::completed) {
  setObjectName(QStringLiteral("subtaskRow"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new SmallSectionCard(container_, this);
  outer->addWidget(card);
  auto* line = new QHBoxLayout(card);
  line->setContentsMargins(SmallSectionStyle::kCardPaddingH, SmallSectionStyle::kCardPaddingV,
                           SmallSectionStyle::kCardPaddingH, SmallSectionStyle::kCardPaddingV);
  line->setSpacing(SmallSectionStyle::kSubtaskRowSpacing);

  tick_ = new ChecklistTickBox(container_, done_, SmallSectionStyle::kSubtaskTickSize, card);
  tick_->setObjectName(QStringLiteral("subtaskTick"));
  // The direction comes from done_, the state this row was built with, and not from how the tick
  // box looks after the click: a done row reopens, an open one completes. Neither branch changes
  // done_ or the font.
  connect(tick_, &QAbstractButton::clicked, this, [this] {
    const QString id = id_;
    if (done_) {
      writeSubtask(container_, QStringLiteral("could not reopen the sub-task"),
                   [&](TaskRepository& repository) { return repository.completion().reopen(id); });
    } else {
      writeSubtask(
          container_, QStringLiteral("could not complete the sub-task"),
          [&](TaskRepository& repository) { return repository.completion().complete(id); });
    }
  });
  line->addWidget(tick_);
  line->addWidget(new TaskColorBar(TaskBlockX::color(subtask).rgba(),
                                   SmallSectionStyle::kSubtaskBarWidth,
                                   SmallSectionStyle::kSubtaskBarHeight, card));

  // Trimming affects the display alone: "  Buy milk " shows as "Buy milk", and a title of nothing
  // but spaces shows as "Untitled". The stored title is not written back.
  const QString trimmed = subtask.title.trimmed();
  auto* title = new ElidedLabel(trimmed.isEmpty() ? QStringLiteral("Untitled") : trimmed, 1, card);
  title_ = title;
  title_->setObjectName(QStringLiteral("subtaskTitle"));
  title_->setCursor(Qt::PointingHandCursor);
  QFont font = title_->font();
  font.setPixelSize(SmallSectionStyle::kSubtaskTitlePx);
  font.setStrikeOut(done_);
  title_->setFont(font);
  QPalette palette = title_->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(done_ ? colors.textMuted : colors.text));
  title_->setPalette(palette);
  // With the Ignored policy the label's own width hint does not count, so a long title cannot
  // widen the panel. The stretch of 1 below then gives it the width the tick, the bar and the
  // cross leave over.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The label's mouse events are watched from here, so the title opens the task while clicks
  // elsewhere on the row do not.
  title_->installEventFilter(this);
  line->addWidget(title_, 1);

  if (editable) {
    remove_ = new MiniAction(
        container_, QStringLiteral("close"),
        QStringLiteral("Remove from this task — keeps the task itself"),
        [this] {
          const QString id = id_;
          writeSubtask(container_, QStringLiteral("could not take the sub-task out"),
                       [&](TaskRepository& repository) {
                         // A parent of nullopt detaches the sub-task from this task. The row
                         // itself disappears when the cell delivers a list without it.
                         return repository.pages().setParent(id, std::nullopt);
                       });
        },
        card);
    remove_->setObjectName(QStringLiteral("subtaskRemove"));
    line->addWidget(remove_);
  }
}

// Acts on the release of the left button over the title and consumes that event; everything else
// goes on to the base class.
bool SubtaskRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == title_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // Selecting takes this line away with the panel, so it runs once this click is over.
    Container* container = &container_;
    // The queued lambda holds the container and its own copy of the id, never the row, because the
    // row may be gone when it runs. The container is also the context object, so the call is
    // dropped if the container dies first.
    QMetaObject::invokeMethod(
        container, [container, id = id_] { container->read(selectionProvider).selectOnly(id); },
        Qt::QueuedConnection);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

AddSubtaskRow::AddSubtaskRow(Container& container, QString taskId, QWidget* parent)
    : QWidget(parent),
      container_(container),
      taskId_(std::move(taskId)),
      field_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("addSubtaskRow"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(SmallSectionStyle::kCardPaddingH, 0, 0, 0);
  line->setSpacing(SmallSectionStyle::kSubtaskRowSpacing);
  line->addWidget(new ThemedIcon(container_, QStringLiteral("add"),
                                 SmallSectionStyle::kAddLineIconPx, colors.textMuted, this));
  field_->setObjectName(QStringLiteral("addSubtaskField"));
  field_->setFrame(false);
  field_->setPlaceholderText(QStringLiteral("Add sub-task"));
  QFont font = field_->font();
  font.setPixelSize(SmallSectionStyle::kSubtaskTitlePx);
  field_->setFont(font);
  QPalette palette = field_->palette();
  // The transparent base and the missing frame let the field blend into the panel, so it reads as
  // one more line of the list.
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, QColor::fromRgba(colors.text));
  palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors.textMuted));
  field_->setPalette(palette);
  connect(field_, &QLineEdit::returnPressed, this, [this] { _add(); });
  line->addWidget(field_, 1);
}

void AddSubtaskRow::_add() {
  const QString title = field_->text().trimmed();
  if (title.isEmpty()) return;
  // The title already sits in its own string, so emptying the field does not touch what is written
  // below, and the field is ready for the next one.
  field_->clear();
  writeSubtask(
      container_, QStringLiteral("could not add the sub-task"),
      [&](TaskRepository& repository) { return repository.pages().addSubtask(taskId_, title); });
}

// Listens first and then reads the current value, so a list that is already loaded shows without
// waiting for a change. A listener call before the first rebuild() would be harmless: rows_ is
// still null and rebuildRows() returns at once.
SubtasksSection::SubtasksSection(Container& container, QString taskId,
                                 std::optional<QString> parentId, bool editable,
                                 std::function<void()> close, QWidget* parent)
    : QWidget(parent),
      container_(container),
      taskId_(std::move(taskId)),
      parentId_(std::move(parentId)),
      editable_(editable),
      onClose_(std::move(close)),
      body_(new QWidget(this)) {
  setObjectName(QStringLiteral("SubtasksSection"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(body_);
  container_.listen(subtasksProvider(taskId_), this, [this](const auto&) {
    // A cell without a value, for example while it loads or after it failed, empties the list here
    // instead of leaving the previous lines standing.
    const auto& stream = container_.read(subtasksProvider(taskId_));
    subtasks_ = stream.hasValue() ? stream.value() : TaskBlocks();
    rebuildRows();
  });
  const auto& stream = container_.read(subtasksProvider(taskId_));
  if (stream.hasValue()) subtasks_ = stream.value();
  rebuild();
}

void SubtasksSection::setInputs(const std::optional<QString>& parentId, bool editable) {
  // Equal inputs must not reach rebuild(), which replaces the add line and would lose the text
  // being typed in it.
  if (parentId == parentId_ && editable == editable_) return;
  parentId_ = parentId;
  editable_ = editable;
  rebuild();
}

// Tears down the body and builds it again for the current parentId_ and editable_. The old layout
// has to go first, since a widget takes a new layout only when it has none.
void SubtasksSection::rebuild() {
  if (QLayout* old = body_->layout()) {
    clearSubtaskLayout(old);
    delete old;
  }
  // This reaches the widgets of the nested layouts, which clearing the outer layout missed. They
  // are hidden now because deleteLater() waits for the event loop, and that delay also keeps the
  // list of children unchanged during this loop.
  for (QObject* child : body_->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child)) {
      widget->hide();
      widget->deleteLater();
    }
  }
  // Cleared before the early return below, so the accessors and rebuildRows() never meet a pointer
  // to a retired widget.
  count_ = nullptr;
  close_ = nullptr;
  rows_ = nullptr;
  add_ = nullptr;
  // A sub-task has no sub-tasks of its own: the section takes no room.
  setVisible(!parentId_);
  if (parentId_) return;

  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(SmallSectionStyle::kSectionSpacing);
  auto* header = new QHBoxLayout;
  header->setSpacing(SmallSectionStyle::kHeaderSpacing);
  header->addWidget(smallSectionCaption(container_, QStringLiteral("SUB-TASKS"), body_));
  count_ = smallSectionLabel(QString(), SmallSectionStyle::kCountPx, colors.textMuted, body_);
  count_->setObjectName(QStringLiteral("subtasksCount"));
  header->addWidget(count_);
  header->addStretch(1);
  close_ = new MiniAction(
      container_, QStringLiteral("close"), QString(),
      [this] {
        // onClose_ is looked up at click time, so a callback given later through setClose() takes
        // effect without a rebuild.
        if (onClose_) onClose_();
      },
      body_);
  close_->setObjectName(QStringLiteral("subtasksClose"));
  close_->setAccessibleName(QStringLiteral("Hide sub-tasks"));
  header->addWidget(close_);
  column->addLayout(header);
  // The rows get a layout of their own so that rebuildRows() can empty it without touching the
  // header or the add line.
  rows_ = new QVBoxLayout;
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(SmallSectionStyle::kAttachmentListSpacing);
  column->addLayout(rows_);
  if (editable_) {
    add_ = new AddSubtaskRow(container_, taskId_, body_);
    column->addWidget(add_);
  }
  rebuildRows();
}

// Replaces the lines and refreshes the count from subtasks_. Without rows_, as for a task that has
// a parent, there is nothing to fill and count_ is null too, so the guard covers both.
void SubtasksSection::rebuildRows() {
  if (!rows_) return;
  clearSubtaskLayout(rows_);
  for (const TaskBlock& subtask : subtasks_) {
    rows_->addWidget(new SubtaskRow(container_, subtask, editable_, body_));
  }
  count_->setText(countText());
  count_->setVisible(!subtasks_.empty());
}

// Counts the completed entries of subtasks_, not the rows on screen: with five sub-tasks of which
// two are completed it gives "2/5".
QString SubtasksSection::countText() const {
  if (subtasks_.empty()) return QString();
  int done = 0;
  for (const TaskBlock& subtask : subtasks_) {
    if (TaskBlockX::blockState(subtask) == BlockState::completed) ++done;
  }
  return QStringLiteral("%1/%2").arg(done).arg(subtasks_.size());
}

// Reads the rows back from the layout, so they come in display order and rows already retired are
// left out.
QList<SubtaskRow*> SubtasksSection::rows() const {
  QList<SubtaskRow*> shown;
  if (!rows_) return shown;
  for (int index = 0; index < rows_->count(); ++index) {
    if (auto* row = qobject_cast<SubtaskRow*>(rows_->itemAt(index)->widget())) shown.append(row);
  }
  return shown;
}

}  // namespace nolvex
