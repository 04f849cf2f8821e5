/*
 * Edits one page's checklist by sending whole new lists to the owner and redrawing when a list
 * comes back through setSteps. Two lists matter: passed_ is what the owner last gave and what the
 * rows show, while pending_ is an edit already sent but not yet returned. Each step edit starts
 * from base(), which prefers the pending list, and ends in commit. The header, the snippet areas
 * and the add field share mode_ and addFocus_, and the refresh methods bring the widgets in line
 * after a change. Rows and chips are rebuilt rather than updated, with deletion deferred because
 * one of them may be handling the click that caused it.
 */
#include "widgets/inspector/ChecklistEditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Ids.h"
#include "core/cells/Container.h"
#include "models/inspector/ChecklistEdits.h"
#include "state/shell/EditorFocusCells.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/common/pickers/Pickers.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/ChecklistRow.h"
#include "widgets/inspector/ChecklistStyle.h"

namespace nolvex {

namespace {

// Writes the colour as #AARRGGBB, a form Qt style sheets accept, so its alpha is kept.
QString checklistCss(QRgb color) {
  return QColor::fromRgba(color).name(QColor::HexArgb);
}

// The foot of the list: a "+" icon and the field, outlined in the accent while the field has
// focus.
class ChecklistAddRow final : public QWidget {
 public:
  // Keeps a reference to the editor's focus flag, not a copy. The flag must outlive the painting,
  // and whoever changes it has to call update() on this row.
  ChecklistAddRow(Container& container, const bool& focused, QWidget* parent)
      : QWidget(parent), container_(container), focused_(focused) {
    setObjectName(QStringLiteral("ChecklistAddRow"));
    setFixedHeight(ChecklistStyle::kAddRowHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TarpinColors& colors = container_.read(themeColorsProvider).state();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRgb edge = focused_ ? colors.accent : colors.border;
    painter.setPen(QPen(QColor::fromRgba(edge), focused_ ? ChecklistStyle::kAddRowFocusedBorder
                                                         : ChecklistStyle::kAddRowBorder));
    painter.setBrush(Qt::NoBrush);
    // The inset of 0.75 leaves room for the outer half of a stroke up to 1.5 wide, which would
    // otherwise be cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75),
                            ChecklistStyle::kAddRowRadius, ChecklistStyle::kAddRowRadius);
    // The icon is painted, not laid out, so the constructor's left margin for the add field
    // repeats this offset and tick size. Change both together or the text runs into the icon.
    const QRectF icon(ChecklistStyle::kRowPaddingH + 2, 0, ChecklistStyle::kTickSize, height());
    ThemedIcon::paintGlyph(painter, icon, QStringLiteral("add"), ChecklistStyle::kAddIconPx,
                           QColor::fromRgba(focused_ ? colors.accent : colors.textMuted));
  }

 private:
  Container& container_;
  const bool& focused_;
};

QLineEdit* checklistField(const QString& hint, int px, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setPlaceholderText(hint);
  field->setFrame(false);
  QFont font = field->font();
  font.setPixelSize(px);
  field->setFont(font);
  return field;
}

}  // namespace

// Builds the widgets first and registers the listeners afterwards, because the listeners' handlers
// reach into the labels, fields and areas. No rows are made here: they come with the first
// setSteps.
ChecklistEditor::ChecklistEditor(Container& container, QString taskId, int page,
                                 ChecklistEditorActions actions, QWidget* parent)
    : QWidget(parent),
      container_(container),
      remembered_(&container),
      taskId_(std::move(taskId)),
      page_(page),
      actions_(std::move(actions)),
      column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("ChecklistEditor"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(ChecklistStyle::kColumnSpacing);

  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("ChecklistHeader"));
  header->setFixedHeight(ChecklistStyle::kHeaderHeight);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(ChecklistStyle::kRowPaddingH, 0, 0, 0);
  headerRow->setSpacing(ChecklistStyle::kHeaderSpacing);
  bar_ = new ChecklistProgressBar(container, header);
  headerRow->addWidget(bar_, 1);
  count_ = new QLabel(header);
  count_->setObjectName(QStringLiteral("ChecklistCount"));
  count_->setTextFormat(Qt::PlainText);
  QFont countFont = count_->font();
  countFont.setPixelSize(ChecklistStyle::kCountPx);
  count_->setFont(countFont);
  headerRow->addWidget(count_);
  // While the progress bar is hidden this takes the free width and keeps the two buttons at the
  // right.
  headerRow->addStretch(0);
  save_ = new SnippetIconButton(container, QStringLiteral("bookmark_border"),
                                QStringLiteral("Save as a reusable checklist"), header);
  save_->setObjectName(QStringLiteral("ChecklistSaveSnippet"));
  insert_ = new SnippetIconButton(container, QStringLiteral("playlist_add"),
                                  QStringLiteral("Insert a saved checklist"), header);
  insert_->setObjectName(QStringLiteral("ChecklistInsertSnippet"));
  headerRow->addWidget(save_);
  headerRow->addWidget(insert_);
  column_->addWidget(header);

  savingArea_ = new QWidget(this);
  auto* savingRow = new QHBoxLayout(savingArea_);
  savingRow->setContentsMargins(ChecklistStyle::kRowPaddingH, 0, ChecklistStyle::kRowPaddingH, 0);
  nameField_ = checklistField(QStringLiteral("Name this checklist…"), ChecklistStyle::kNameFieldPx,
                              savingArea_);
  nameField_->setObjectName(QStringLiteral("ChecklistSnippetName"));
  nameField_->setFrame(true);
  connect(nameField_, &QLineEdit::returnPressed, this, &ChecklistEditor::commitSaveSnippet);
  savingRow->addWidget(nameField_);
  savingArea_->hide();
  column_->addWidget(savingArea_);

  insertingArea_ = new QWidget(this);
  insertingArea_->setObjectName(QStringLiteral("ChecklistSnippets"));
  // The layout attaches itself to the area given as its parent, which is why it is reached through
  // layout() below.
  new FlowLayout(ChecklistStyle::kSnippetChipSpacing, insertingArea_);
  insertingArea_->layout()->setContentsMargins(ChecklistStyle::kRowPaddingH, 0,
                                               ChecklistStyle::kRowPaddingH, 0);
  noSnippets_ = new QLabel(
      QStringLiteral("No saved checklists yet — save one with the bookmark icon."), insertingArea_);
  noSnippets_->setTextFormat(Qt::PlainText);
  noSnippets_->setWordWrap(true);
  QFont noneFont = noSnippets_->font();
  noneFont.setPixelSize(ChecklistStyle::kNoSnippetsPx);
  noSnippets_->setFont(noneFont);
  insertingArea_->layout()->addWidget(noSnippets_);
  insertingArea_->hide();
  column_->addWidget(insertingArea_);

  rowsBox_ = new QWidget(this);
  rowsLayout_ = new QVBoxLayout(rowsBox_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  column_->addWidget(rowsBox_);

  addRow_ = new ChecklistAddRow(container, addFocus_, this);
  auto* addLayout = new QHBoxLayout(addRow_);
  // Starts the field to the right of the "+" that ChecklistAddRow paints.
  addLayout->setContentsMargins(
      ChecklistStyle::kRowPaddingH + 2 + ChecklistStyle::kTickSize + ChecklistStyle::kRowSpacing, 0,
      ChecklistStyle::kRowPaddingH, 0);
  addField_ = checklistField(QStringLiteral("Add step"), ChecklistStyle::kTextPx, addRow_);
  addField_->setObjectName(QStringLiteral("ChecklistAddField"));
  addLayout->addWidget(addField_);
  connect(addField_, &QLineEdit::returnPressed, this, &ChecklistEditor::addItem);
  // Focus changes of the field reach the editor only through this filter, which drives the outline
  // of the add row.
  addField_->installEventFilter(this);
  column_->addWidget(addRow_);

  // Rows and chips get their colours when they are made, so a theme change rebuilds them, while
  // the labels and fields only need new style sheets.
  container_.listen(themeColorsProvider, this, [this](const auto&) {
    applyColors();
    rebuildRows();
    refreshSnippetArea();
  });
  container_.listen(contentScaleProvider, this, [this](const auto&) {
    applyTextSize();
    rebuildRows();
  });
  applyTextSize();
  applyColors();
  refreshHeader();
}

ChecklistEditor::~ChecklistEditor() {
  // The cell keeps where the user last typed only while that is this editor's checklist.
  if (remembered_) releaseChecklistFocus(*remembered_, ChecklistTarget{taskId_, page_});
}

void ChecklistEditor::setSteps(const QList<ChecklistItem>& steps, const QDateTime& start,
                               const QDateTime& end) {
  // Stored before the early return, because the times can change while the steps stay equal and
  // pickTarget reads them later.
  start_ = start;
  end_ = end;
  // An equal list leaves the rows and any pending edit alone. stepsReceived_ lets the first call
  // through even when its list is empty and so equals the initial passed_.
  if (stepsReceived_ && sameChecklist(steps, passed_)) return;
  stepsReceived_ = true;
  passed_ = steps;
  // The owner's new list replaces the edit that was waiting, so the next change starts from what
  // was passed.
  pending_.reset();
  rebuildRows();
  refreshHeader();
}

void ChecklistEditor::setSnippets(const ChecklistSnippets& snippets) {
  snippets_ = snippets;
  // Chips exist only while the insert area is open, and opening it builds them from the stored
  // list.
  if (mode_ == ChecklistSnippetMode::inserting) refreshSnippetArea();
}

// Lets quick edits build on each other: if a step is ticked and another deleted before the owner
// passes the first result back, the deletion starts from the ticked list and keeps the tick. The
// reference is good only until the next commit or setSteps.
const QList<ChecklistItem>& ChecklistEditor::base() const {
  return pending_ ? *pending_ : passed_;
}

void ChecklistEditor::commit(const QList<ChecklistItem>& next) {
  const QList<ChecklistItem> tidy = tidiedChecklist(next);
  // Set before the owner is called, because the owner may answer with setSteps during the call,
  // and that reset must come last. For the same reason the local copy is handed over and not
  // *pending_, which could vanish under the callee.
  pending_ = tidy;
  // A list that could not be stored is no base for the next change.
  if (!actions_.change || !actions_.change(tidy)) pending_.reset();
}

void ChecklistEditor::addItem() {
  const std::optional<QList<ChecklistItem>> next =
      withStepAdded(base(), addField_->text(), newId());
  // With no resulting list there is nothing to store, and the typed text stays in the field.
  if (!next) return;
  commit(*next);
  addField_->clear();
}

// Like the step edits that follow, this derives a new list from base() and commits it. The rows
// are not touched here and change when the owner passes a list back.
void ChecklistEditor::replace(const ChecklistItem& step) {
  commit(withStepReplaced(base(), step));
}

void ChecklistEditor::deleteStep(const QString& id) {
  commit(withStepDeleted(base(), id));
}

void ChecklistEditor::makeSubStep(const QString& id) {
  commit(withStepIndented(base(), id));
}

void ChecklistEditor::moveOut(const QString& id) {
  commit(withStepMovedOut(base(), id));
}

void ChecklistEditor::pickTarget(const QString& id) {
  const auto found = std::find_if(base().begin(), base().end(),
                                  [&](const ChecklistItem& item) { return item.id == id; });
  if (found == base().end()) return;
  // The picker opens at the step's own checkpoint, or at the task's start when it has none. It is
  // shown in local time, and seconds are dropped.
  const QDateTime from = found->targetAt ? *found->targetAt : start_;
  const QTime local = from.toLocalTime().time();
  TimePickRequest request;
  request.title = QStringLiteral("Checkpoint for \"%1\"").arg(found->text);
  request.initial = QTime(local.hour(), local.minute());
  request.use24Hour = true;
  QPointer<ChecklistEditor> alive(this);
  container_.read(pickersProvider)
      ->pickTime(this, request, [alive, id](std::optional<QTime> picked) {
        // The answer may come after the editor is gone, or without a time when nothing was picked.
        if (!alive || !picked) return;
        // The step is looked up again by id, since the list may have changed while the picker was
        // open. This keeps edits made meanwhile and drops the answer if the step was deleted.
        const auto step = std::find_if(alive->base().begin(), alive->base().end(),
                                       [&](const ChecklistItem& item) { return item.id == id; });
        if (step == alive->base().end()) return;
        alive->replace(
            step->copyWith({.targetAt = checkpointFor(*picked, alive->start_, alive->end_)}));
      });
}

// Asking for the mode already open closes it, and asking for the other one switches: saving then
// saving ends in none, inserting then saving ends in saving.
void ChecklistEditor::toggleSnippetMode(ChecklistSnippetMode mode) {
  mode_ = mode_ == mode ? ChecklistSnippetMode::none : mode;
  refreshSnippetArea();
  refreshHeader();
  // Comes after the refresh, which is what makes the name field visible.
  if (mode_ == ChecklistSnippetMode::saving) nameField_->setFocus(Qt::OtherFocusReason);
}

void ChecklistEditor::commitSaveSnippet() {
  const QString name = nameField_->text().trimmed();
  // A blank name leaves the area open so that the user can go on typing.
  if (name.isEmpty()) return;
  // Saves passed_, the same list the rows show and the one that decides whether the save button
  // has an action.
  if (actions_.saveSnippet) actions_.saveSnippet(name, passed_);
  nameField_->clear();
  mode_ = ChecklistSnippetMode::none;
  refreshSnippetArea();
  refreshHeader();
}

// Only observes the focus events and passes them on, so the field still handles them itself.
bool ChecklistEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == addField_ &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    onAddFocusChange(event->type() == QEvent::FocusIn);
  }
  return QWidget::eventFilter(watched, event);
}

void ChecklistEditor::onAddFocusChange(bool focused) {
  addFocus_ = focused;
  addRow_->update();
  // Only gaining focus is recorded. Losing it leaves the cell alone, so the last checklist typed
  // in stays known while focus is elsewhere.
  if (focused) {
    container_.set(lastChecklistFocusProvider,
                   std::optional<ChecklistFocus>(ChecklistFocus{ChecklistTarget{taskId_, page_}}));
  }
}

void ChecklistEditor::rebuildRows() {
  // A row's action can lead here through commit and the owner's setSteps while that row is still
  // handling its click. Hiding takes the row off the screen at once, and deleteLater keeps it
  // alive until control is back in the event loop.
  for (ChecklistRow* row : rows_) {
    rowsLayout_->removeWidget(row);
    row->hide();
    row->deleteLater();
  }
  rows_.clear();
  for (const ChecklistItem& step : passed_) {
    // The actions capture the id and not the step, because by the time of a click the step may
    // differ from the one this row was built from.
    const QString id = step.id;
    const bool canIndent = indentTargetFor(passed_, id).has_value();
    ChecklistRowActions actions;
    actions.tick = [this, id] {
      // Searches base() at the time of the click, so a pending edit to the same step is built on.
      // The return must leave the loop right after replace, which can swap out the list being
      // iterated. An id no longer in the list does nothing.
      for (const ChecklistItem& item : base()) {
        if (item.id == id) return replace(withDoneToggled(item));
      }
    };
    actions.remove = [this, id] { deleteStep(id); };
    actions.nextEffort = [this, id] {
      for (const ChecklistItem& item : base()) {
        if (item.id == id) return replace(withNextEffort(item));
      }
    };
    actions.makeSubStep = [this, id] { makeSubStep(id); };
    actions.moveOut = [this, id] { moveOut(id); };
    actions.pickCheckpoint = [this, id] { pickTarget(id); };
    actions.clearCheckpoint = [this, id] {
      for (const ChecklistItem& item : base()) {
        if (item.id == id) return replace(item.copyWith({.clearTarget = true}));
      }
    };
    auto* row = new ChecklistRow(container_, step, canIndent, std::move(actions), rowsBox_);
    rowsLayout_->addWidget(row);
    rows_.append(row);
  }
  // An empty box would still take the column's spacing, while a hidden one is skipped by the
  // layout.
  rowsBox_->setVisible(!rows_.isEmpty());
}

// Depends on both passed_ and mode_, so it has to run after a change to either one.
void ChecklistEditor::refreshHeader() {
  const ChecklistProgress progress = checklistProgress(passed_);
  bar_->setVisible(!progress.isEmpty());
  count_->setVisible(!progress.isEmpty());
  bar_->setProgress(progress.share(), progress.isComplete());
  count_->setText(progress.countText());
  // With no steps the save button is given an empty action, as there is nothing to save. Inserting
  // stays possible on an empty list.
  save_->setState(
      mode_ == ChecklistSnippetMode::saving, passed_.isEmpty() ? std::function<void()>() : [this] {
        toggleSnippetMode(ChecklistSnippetMode::saving);
      });
  insert_->setState(mode_ == ChecklistSnippetMode::inserting,
                    [this] { toggleSnippetMode(ChecklistSnippetMode::inserting); });
}

void ChecklistEditor::refreshSnippetArea() {
  savingArea_->setVisible(mode_ == ChecklistSnippetMode::saving);
  // Old chips are removed whatever the mode, so closing the area drops them too. A chip's own
  // click can lead here, hence the deferred deletion.
  for (MiniAction* chip : chips_) {
    insertingArea_->layout()->removeWidget(chip);
    chip->hide();
    chip->deleteLater();
  }
  chips_.clear();
  if (mode_ == ChecklistSnippetMode::inserting) {
    const QRgb chipColor = container_.read(themeColorsProvider).state().accent2;
    for (const ChecklistSnippet& snippet : snippets_) {
      // A copy, because the owner may replace snippets_ through setSnippets while the insert
      // action is still running.
      const ChecklistSnippet chosen = snippet;
      auto* chip = MiniAction::chip(
          container_, snippet.name, chipColor, QString(),
          [this, chosen] {
            if (actions_.insertSnippet) actions_.insertSnippet(chosen);
            // Inserting closes the area, so a second insertion means opening it again. The refresh
            // below retires the chip whose handler this is.
            mode_ = ChecklistSnippetMode::none;
            refreshSnippetArea();
            refreshHeader();
          },
          insertingArea_);
      chip->setObjectName(QStringLiteral("ChecklistSnippetChip"));
      insertingArea_->layout()->addWidget(chip);
      chips_.append(chip);
    }
  }
  // The hint sits inside the inserting area, so it shows only when that area is open and there are
  // no snippets.
  noSnippets_->setVisible(snippets_.empty());
  insertingArea_->setVisible(mode_ == ChecklistSnippetMode::inserting);
}

void ChecklistEditor::applyTextSize() {
  QFont font = addField_->font();
  // QFont accepts only pixel sizes above zero, so a very small scale is held at 1 instead of
  // rounding to 0.
  font.setPixelSize(
      std::max(1, qRound(ChecklistStyle::kTextPx * container_.read(contentScaleProvider))));
  addField_->setFont(font);
}

void ChecklistEditor::applyColors() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  count_->setStyleSheet(QStringLiteral("color: %1;").arg(checklistCss(colors.textMuted)));
  noSnippets_->setStyleSheet(QStringLiteral("color: %1;").arg(checklistCss(colors.textMuted)));
  // The transparent background lets the outline and the icon area painted by the add row show
  // around the text.
  const QString field = QStringLiteral("QLineEdit { color: %1; background: transparent; }")
                            .arg(checklistCss(colors.text));
  addField_->setStyleSheet(field);
  nameField_->setStyleSheet(
      QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid %3; "
                     "border-radius: 6px; padding: 3px 6px; }")
          .arg(checklistCss(colors.text), checklistCss(colors.raised),
               checklistCss(colors.border)));
  // The add row reads its colours while painting, so it needs a repaint and not a style sheet.
  addRow_->update();
}

// Expands sideways at a fixed height, so the header's stretch decides how long the bar is.
ChecklistProgressBar::ChecklistProgressBar(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("ChecklistProgressBar"));
  setFixedHeight(ChecklistStyle::kBarHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ChecklistProgressBar::setProgress(double share, bool complete) {
  // A share outside 0 to 1 would paint a negative width or run past the track.
  share_ = std::clamp(share, 0.0, 1.0);
  complete_ = complete;
  update();
}

// The colour follows the complete flag, not the share, so the two values given to setProgress must
// agree.
QRgb ChecklistProgressBar::fillColor() const {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  return complete_ ? colors.success : colors.accent;
}

QSize ChecklistProgressBar::sizeHint() const {
  return {120, ChecklistStyle::kBarHeight};
}

void ChecklistProgressBar::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double radius = height() / 2.0;
  painter.setBrush(withAlphaF(colors.textMuted, ChecklistStyle::kBarTrackAlpha));
  painter.drawRoundedRect(QRectF(rect()), radius, radius);
  // At zero only the track is shown, without an empty fill drawn over it.
  if (share_ <= 0) return;
  painter.setBrush(QColor::fromRgba(fillColor()));
  painter.drawRoundedRect(QRectF(0, 0, width() * share_, height()), radius, radius);
}

}  // namespace nolvex
