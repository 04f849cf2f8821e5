/*
 * Lets the user tick tasks in a list and hands the chosen ids back to the caller. A tap on a row
 * or its check box is queued, goes through tapRow into pick_, and on a change the rows are thrown
 * away and built again from pick_.order(), so the selection lives in pick_ and not in the widgets.
 * The dialog reports its outcome by signal and does not close itself; askForHighlights puts it in
 * a layer, answers the caller and dismisses the layer.
 */
#include "widgets/share/HighlightPickerDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "theme/ThemeColors.h"
#include "utils/format/DurationFormat.h"
#include "widgets/common/AnswerOnce.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/share/ShareCardStyle.h"

namespace nolvex {

namespace {

// A row of the picker: a tap anywhere on it counts, unless it is dimmed.
class HighlightRow final : public QWidget {
 public:
  HighlightRow(std::function<void()> onTap, QWidget* parent = nullptr)
      : QWidget(parent), onTap_(std::move(onTap)) {}

 protected:
  // The release must land inside the row, so a press dragged off it does not count. A dimmed row
  // is disabled, and Qt sends disabled widgets no mouse events.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onTap_) {
      onTap_();
    }
  }

 private:
  std::function<void()> onTap_;
};


}  // namespace

// The container is kept by reference and read again in rebuild(), so it must outlive the dialog.
// rows_ has to exist before the closing rebuild() fills it.
HighlightPickerDialog::HighlightPickerDialog(Container& container, std::vector<TaskBlock> choices,
                                             const QStringList& initial, QWidget* parent)
    : QWidget(parent), container_(container), pick_(std::move(choices), initial) {
  setObjectName(QStringLiteral("HighlightPickerDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(ShareCardStyle::kHighlightPadding, ShareCardStyle::kHighlightPadding, ShareCardStyle::kHighlightPadding,
                             ShareCardStyle::kHighlightPadding);
  column->setSpacing(8);
  column->addWidget(dialogText(QStringLiteral("Choose what to flex"), ShareCardStyle::kHighlightTitlePx,
                               colors.text, this, QFont::Bold));
  QLabel* hint = dialogText(
      QStringLiteral("Pick up to 4 — none picked falls back to whatever you spent the most time on."),
      ShareCardStyle::kHighlightHintPx, colors.textMuted, this);
  hint->setWordWrap(true);
  column->addWidget(hint);
  auto* list = new QWidget(this);
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(2);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the list follow the viewport's width instead of keeping a size of its own.
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                       "{ background: transparent; }"));
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* cancel = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  QPushButton* doneButton =
      dialogButton(QStringLiteral("Done"), DialogButtonKind::Accent, colors, this);
  buttons->addWidget(cancel);
  buttons->addWidget(doneButton);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, [this] { emit cancelled(); });
  connect(doneButton, &QPushButton::clicked, this, [this] { emit done(pick_.picked()); });
  rebuild();
}

void HighlightPickerDialog::tapRow(const QString& id) {
  if (pick_.toggle(id)) rebuild();
}

QStringList HighlightPickerDialog::rowIds() const {
  QStringList ids;
  for (const TaskBlock* task : pick_.order()) ids.push_back(task->id);
  return ids;
}

void HighlightPickerDialog::rebuild() {
  // takeAt() hands the item over and returns null once the layout is empty, so the first call
  // skips the loop. Item and widget are freed separately, and the closing stretch has no widget.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  for (const TaskBlock* task : pick_.order()) {
    const QString id = task->id;
    const bool enabled = pick_.canToggle(id);
    // Toggled once the tap has returned: the rows are rebuilt under it.
    const auto tapLater = [this, id] {
      // The dialog is the context of the queued call, so Qt drops the call if the dialog is gone
      // by then. The id is captured by value and does not depend on the row.
      QMetaObject::invokeMethod(this, [this, id] { tapRow(id); }, Qt::QueuedConnection);
    };
    auto* row = new HighlightRow(tapLater);
    row->setObjectName(QStringLiteral("HighlightRow"));
    row->setProperty("taskId", id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 4, 4, 4);
    auto* box = new QCheckBox(row);
    box->setChecked(pick_.isPicked(id));
    box->setEnabled(enabled);
    line->addWidget(box);
    const QString icon = task->icon.value_or(QString()).trimmed();
    const QString title = task->title.trimmed();
    QLabel* name = dialogText((icon.isEmpty() ? QString() : icon + QLatin1Char(' ')) +
                                  (title.isEmpty() ? QStringLiteral("Untitled") : title),
                              ShareCardStyle::kHighlightRowPx, enabled ? colors.text : colors.textMuted, row);
    // With its width hint ignored, a long title takes the space that is left instead of widening
    // the list.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(name, 1);
    const auto logged = TaskBlockX::actualDuration(*task);
    // A task with nothing logged gets no duration label rather than a zero.
    if (logged.count() > 0) {
      line->addWidget(dialogText(
          formatDuration(std::chrono::duration_cast<std::chrono::milliseconds>(logged)),
          ShareCardStyle::kHighlightRowPx, colors.textSecondary, row));
    }
    // The check box consumes its own clicks, so the row does not see them; this sends them down
    // the same path.
    connect(box, &QCheckBox::clicked, this, tapLater);
    row->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    row->setEnabled(enabled);
    rows_->addWidget(row);
  }
  // Keeps a short list at the top instead of spreading its rows over the height.
  rows_->addStretch(1);
}

void askForHighlights(Container& container, QWidget* over, std::vector<TaskBlock> choices,
                      const QStringList& initial,
                      std::function<void(std::optional<QStringList>)> answer) {
  const auto reply = answerOnce<std::optional<QStringList>>(std::move(answer));
  // Without a widget to cover, the caller still gets its answer: nullopt, at once.
  if (!over) {
    reply(std::nullopt);
    return;
  }
  auto* dialog = new HighlightPickerDialog(container, std::move(choices), initial);
  auto* layer = new DialogLayer(container, over, dialog, QSize(ShareCardStyle::kHighlightWidth, ShareCardStyle::kHighlightHeight),
                                ShareCardStyle::kHighlightHeightShare);
  // The ids are sent before dismiss(), because the finished handler below replies with nullopt and
  // must not get in first.
  QObject::connect(dialog, &HighlightPickerDialog::done, layer,
                   [reply, layer](const QStringList& picked) {
                     reply(picked);
                     layer->dismiss();
                   });
  // Cancel sends no reply itself; the finished handler answers nullopt once the layer is
  // dismissed.
  QObject::connect(dialog, &HighlightPickerDialog::cancelled, layer, [layer] { layer->dismiss(); });
  QObject::connect(layer, &ModalLayer::finished, layer, [reply] { reply(std::nullopt); });
}

}  // namespace nolvex
