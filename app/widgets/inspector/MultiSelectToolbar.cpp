/*
 * Summarises a selection of several tasks: a count with a clear button, a hint, a chip that saves
 * the selection under a name, and one row per task. The list of ids is fixed at construction and
 * feeds the count, the rows and the save dialog alike. Each row listens to its own task and
 * refreshes itself, so a change to one task does not rebuild the rest. The dialog lives apart from
 * the panel, under the top-level window, and writes through the repository.
 */
#include "widgets/inspector/MultiSelectToolbar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/ColourDot.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/MultiSelectStyle.h"
#include "widgets/inspector/RoundIconButton.h"
#include "widgets/inspector/SmallSectionParts.h"

namespace nolvex {

_ActionChip::_ActionChip(Container& container, QString icon, const QString& label,
                         std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), container_(container), icon_(std::move(icon)) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  // Fixed in both directions, so the layout gives the chip exactly its sizeHint.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QFont font = this->font();
  font.setPixelSize(MultiSelectStyle::kChipTextPx);
  setFont(font);
  // The connection owns the moved callback, and an empty one is skipped because calling it would
  // throw.
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

// Adds up what paintEvent draws, with padding on both sides: 2 * 10 + 14 + 6 = 40 plus the label,
// so a label 90 px wide makes a chip of 130 by 30.
QSize _ActionChip::sizeHint() const {
  const int width = MultiSelectStyle::kChipPaddingH * 2 + MultiSelectStyle::kChipIconPx +
                    MultiSelectStyle::kChipGap + fontMetrics().horizontalAdvance(text());
  return {width, MultiSelectStyle::kChipHeight};
}

void _ActionChip::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  // Filled just while the pointer is over the chip; otherwise the background shows through.
  painter.setBrush(underMouse() ? QColor::fromRgba(colors.raised) : QColor(Qt::transparent));
  // The half pixel keeps the 1 px border sharp and inside the widget: at 130 by 30 the path runs
  // from 0.5 to 129.5 across and from 0.5 to 29.5 down.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                          MultiSelectStyle::kChipRadius, MultiSelectStyle::kChipRadius);
  const QColor ink = QColor::fromRgba(colors.textSecondary);
  // At the hinted height this is (30 - 14) / 2 = 8.
  const double iconTop = (height() - MultiSelectStyle::kChipIconPx) / 2.0;
  drawIconGlyph(painter, icon_, QPointF(MultiSelectStyle::kChipPaddingH, iconTop),
                MultiSelectStyle::kChipIconPx, ink);
  painter.setPen(ink);
  painter.setFont(font());
  // The label starts at 10 + 14 + 6 = 30, matching the share that sizeHint reserves for padding,
  // icon and gap.
  const int textLeft =
      MultiSelectStyle::kChipPaddingH + MultiSelectStyle::kChipIconPx + MultiSelectStyle::kChipGap;
  painter.drawText(QRect(textLeft, 0, width() - textLeft, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
}

_SelectedRow::_SelectedRow(Container& container, QString taskId, QWidget* parent)
    : QWidget(parent), container_(container), taskId_(std::move(taskId)) {
  setObjectName(QStringLiteral("selectedRow"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, MultiSelectStyle::kRowPaddingV, 0, MultiSelectStyle::kRowPaddingV);
  line->setSpacing(MultiSelectStyle::kRowSpacing);
  // Dot, title and time start out blank; refresh fills them from the task.
  dot_ = new ColourDot(QColor(), MultiSelectStyle::kDotSize, this);
  line->addWidget(dot_);
  auto* title = new ElidedLabel(QString(), 1, this);
  title->setObjectName(QStringLiteral("selectedTitle"));
  QFont titleFont = title->font();
  titleFont.setPixelSize(MultiSelectStyle::kRowTitlePx);
  title->setFont(titleFont);
  // The title's own width is ignored, so a long one is cut to the space left instead of pushing
  // the time and the group icon out.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, QColor::fromRgba(colors.text));
  title->setPalette(titlePalette);
  title_ = title;
  line->addWidget(title_, 1);
  time_ = smallSectionLabel(QString(), MultiSelectStyle::kRowTimePx, colors.textMuted, this);
  time_->setObjectName(QStringLiteral("selectedTime"));
  line->addWidget(time_);
  group_ = new ThemedIcon(container_, QStringLiteral("link"), MultiSelectStyle::kRowIconPx,
                          colors.textMuted, this);
  group_->setObjectName(QStringLiteral("selectedGroupIcon"));
  line->addWidget(group_);
  container_.listen(blockStreamProvider(taskId_), this, [this](const auto&) { refresh(); });
  // Fills the row from whatever the stream holds now; later changes come through the listener.
  refresh();
}

// Copies the task's current state into the row's widgets, at construction and again on each
// change.
void _SelectedRow::refresh() {
  const auto& stream = container_.read(blockStreamProvider(taskId_));
  const auto* row = stream.valueOrNull();
  // Two cases hide the row: the stream has no value yet, or its value says there is no such task.
  // The row itself stays and keeps listening, so it can come back.
  if (!row || !*row) {
    setVisible(false);
    return;
  }
  const TaskBlock& task = **row;
  dot_->setColour(TaskBlockX::color(task));
  // The cast holds because the constructor stores an ElidedLabel in title_.
  static_cast<ElidedLabel*>(title_)->setFullText(task.title.isEmpty() ? QStringLiteral("Untitled")
                                                                      : task.title);
  time_->setText(formatTimeRange(task.start, task.end, QStringLiteral(" – ")));
  group_->setVisible(task.groupId.has_value());
  // Undoes an earlier hide once the task is there again.
  setVisible(true);
}

// Gives the whole title, even where the label shows it shortened.
QString _SelectedRow::titleText() const {
  return static_cast<ElidedLabel*>(title_)->fullText();
}
QString _SelectedRow::timeText() const {
  return time_->text();
}
// Asks isHidden rather than isVisible, which would also be false while the row or a parent is not
// on screen.
bool _SelectedRow::showsGroupIcon() const {
  return !group_->isHidden();
}

MultiSelectToolbar::MultiSelectToolbar(Container& container, QStringList ids, QWidget* parent)
    : QScrollArea(parent), container_(container), ids_(std::move(ids)) {
  setObjectName(QStringLiteral("MultiSelectToolbar"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  setFrameShape(QFrame::NoFrame);
  // The content follows the width of the viewport, so with the horizontal bar switched off the
  // rows have to shorten their titles rather than scroll sideways.
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Created without a parent; setWidget at the end hands it to the scroll area, which then owns
  // it.
  auto* content = new QWidget;
  // Without this a plain QWidget child would not paint the Window colour set below.
  content->setAutoFillBackground(true);
  QPalette surface = content->palette();
  surface.setColor(QPalette::Window, QColor::fromRgba(colors.surface));
  content->setPalette(surface);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(MultiSelectStyle::kPadding, MultiSelectStyle::kPadding,
                             MultiSelectStyle::kPadding, MultiSelectStyle::kPadding);
  column->setSpacing(MultiSelectStyle::kSpacing);

  auto* top = new QHBoxLayout;
  header_ = smallSectionLabel(QString::number(ids_.size()) + QStringLiteral(" selected"),
                              MultiSelectStyle::kHeaderPx, colors.text, content);
  header_->setObjectName(QStringLiteral("multiSelectHeader"));
  QFont headerFont = header_->font();
  headerFont.setWeight(QFont::DemiBold);
  header_->setFont(headerFont);
  top->addWidget(header_, 1);
  close_ = new RoundIconButton({.icon = QStringLiteral("close"),
                                .tooltip = QStringLiteral("Clear selection"),
                                .colour = colors.textSecondary},
                               nullptr, content);
  close_->setObjectName(QStringLiteral("multiSelectClose"));
  // Emptying the selection replaces this summary while the click is still being handled; the
  // connection outlives the button, its own stored action would not.
  connect(close_, &QAbstractButton::clicked, this,
          [&container] { container.read(selectionProvider).clear(); });
  top->addWidget(close_);
  column->addLayout(top);

  hint_ = smallSectionLabel(
      QStringLiteral("Theme, priority, grouping and delete for all of these are on the toolbar "
                     "below."),
      MultiSelectStyle::kHintPx, colors.textMuted, content);
  hint_->setWordWrap(true);
  column->addWidget(hint_);

  // The prompt takes the ids by value, so the dialog works on its own copy of the list.
  save_ = new _ActionChip(
      container_, QStringLiteral("bookmark_add"), QStringLiteral("Save selection"),
      [this] { _promptSaveSelection(container_, this, ids_); }, content);
  save_->setObjectName(QStringLiteral("multiSelectSave"));
  column->addWidget(save_, 0, Qt::AlignLeft);

  column->addSpacing(MultiSelectStyle::kCaptionGap);
  column->addWidget(smallSectionCaption(container_, QStringLiteral("IN THIS SELECTION"), content));
  auto* rows = new QVBoxLayout;
  rows->setSpacing(0);
  for (const QString& id : ids_) rows->addWidget(new _SelectedRow(container_, id, content));
  column->addLayout(rows);
  // Takes up spare height, so the rows stay at the top of a tall panel.
  column->addStretch(1);
  // Comes after the layout is set on the content, as QScrollArea requires; a layout added later
  // would leave the content invisible.
  setWidget(content);
}

// Returns the rows in the order of the ids, including those hidden because their task is absent.
QList<_SelectedRow*> MultiSelectToolbar::rows() const {
  return widget()->findChildren<_SelectedRow*>();
}

// Opens the naming dialog and returns it at once, while it is still open. The dialog deletes
// itself on closing, so the pointer must not be used after that.
QDialog* _promptSaveSelection(Container& container, QWidget* over, QStringList ids) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  // The parent is the top-level window around the given widget, so the dialog does not go away
  // with a panel inside that window. Without a widget it has no parent.
  auto* dialog = new QDialog(over ? over->window() : nullptr);
  dialog->setObjectName(QStringLiteral("saveSelectionDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Save selection"));
  useRaisedDialogColors(container, dialog);
  auto* column = new QVBoxLayout(dialog);
  column->setSpacing(MultiSelectStyle::kSpacing);
  auto* title = smallSectionLabel(QStringLiteral("Save selection"), MultiSelectStyle::kHeaderPx,
                                  colors.text, dialog);
  column->addWidget(title);
  auto* field = new QLineEdit(dialog);
  field->setObjectName(QStringLiteral("saveSelectionName"));
  field->setPlaceholderText(QStringLiteral("e.g. Semester 1"));
  column->addWidget(field);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
  auto* save = new QPushButton(QStringLiteral("Save"), dialog);
  save->setObjectName(QStringLiteral("saveSelectionSave"));
  // Enter in the field must not save: no button is the dialog's default.
  for (QPushButton* button : {cancel, save}) {
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // press one of them.
    button->setAutoDefault(false);
    button->setDefault(false);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
  dialog->setFixedWidth(MultiSelectStyle::kDialogWidth);
  // Closes the dialog without touching the repository.
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  // The repository is held, and the ids are the ones of the tap: the panel may be gone by now.
  QObject::connect(
      save, &QPushButton::clicked, dialog,
      [dialog, field, ids = std::move(ids), repository = container.read(taskRepositoryProvider)] {
        const QString name = field->text().trimmed();
        // The name has been copied out of the field before this. Closing deletes the dialog
        // through the event loop, so the captured ids and repository last until this handler
        // returns.
        dialog->accept();
        // A name of nothing but spaces is trimmed to empty; the dialog then closes and nothing is
        // stored.
        if (name.isEmpty()) return;
        const auto saved = repository->markers().saveSelection(name, ids);
        if (!saved) {
          printDiagnostic(QStringLiteral("could not save the selection"), saved.error());
        }
      });
  // Window-modal and non-blocking: the result arrives through the button handlers, not as a return
  // value.
  dialog->open();
  field->setFocus();
  return dialog;
}

}  // namespace nolvex
