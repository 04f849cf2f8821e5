/*
 * Shows one saved selection and turns clicks into either a signal or a write to the marker store.
 * The constructor decodes the stored rule and lens once, and whether a rule came out decides the
 * icon, its colour and the subtitle. These texts are not recomputed later, so changed data needs a
 * new row. Clicks on the row itself end in opened, which leaves the opening to the receiver, while
 * the two buttons write directly and report failures as diagnostics.
 */
#include "widgets/filters/SelectionRow.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/filter/SelectionIds.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/ViewLensState.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/ThemedIcon.h"

namespace nolvex {
namespace {

constexpr int kLensIconPx = 15;
constexpr int kSubtitleLines = 2;

}  // namespace

SelectionRow::SelectionRow(Container& container, const SavedSelection& selection,
                           const TarpinColors& colors, QWidget* parent)
    : QWidget(parent),
      selection_(selection),
      rule_(FilterRule::decode(selection.ruleJson)),
      lens_(ViewLens::decode(selection.lensJson)),
      colors_(colors) {
  setObjectName(QStringLiteral("SelectionRow"));
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 8, 0, 8);
  row->setSpacing(12);
  // Aligned to the top so that the icon stays beside the title when the subtitle runs to two
  // lines.
  row->addWidget(
      new ThemedIcon(
          container, isSmart() ? QStringLiteral("filter_list") : QStringLiteral("bookmark_border"),
          DialogMetrics::kRowIconPx, isSmart() ? colors.accent2 : colors.textMuted, this),
      0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  QLabel* title = dialogText(selection.name, DialogMetrics::kRowTitlePx, colors.text, this);
  title->setObjectName(QStringLiteral("SelectionTitle"));
  // The ignored width hint keeps a long name from widening the row: the title takes whatever width
  // the layout leaves it.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  texts->addWidget(title);
  // Both subtitle methods read rule_ or lens_, which the initializer list has already filled. They
  // must not move ahead of that decoding.
  subtitle_ = new ElidedLabel(isSmart() ? smartSubtitle(container) : frozenSubtitle(),
                              kSubtitleLines, this);
  subtitle_->setObjectName(QStringLiteral("SelectionSubtitle"));
  QFont small = subtitle_->font();
  small.setPixelSize(DialogMetrics::kRowSubtitlePx);
  subtitle_->setFont(small);
  subtitle_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(colors.textMuted)));
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);

  // The accent colour and the "Update" wording mark a row that already had a lens when it was
  // built.
  lensButton_ = new GlyphButton(QStringLiteral("photo_camera"), kLensIconPx,
                                lens_ ? colors.accent2 : colors.textMuted,
                                lens_ ? QStringLiteral("Update the layout this opens with")
                                      : QStringLiteral("Also remember how this is laid out now"),
                                this);
  lensButton_->setObjectName(QStringLiteral("SelectionLens"));
  Tooltips::setWait(lensButton_, DialogMetrics::kTooltipDelayMs);
  // The container is captured by reference and therefore has to outlive the row. The layout is
  // captured at the click, so what is stored is the arrangement in use at that moment.
  connect(lensButton_, &QAbstractButton::clicked, this, [this, &container] {
    const Status stored = container.read(taskRepositoryProvider)
                              ->markers()
                              .setSelectionLens(selection_, captureViewLens(container));
    if (!stored) printDiagnostic(QStringLiteral("could not store the layout"), stored.error());
  });
  row->addWidget(lensButton_);
  // The layout already puts its own spacing between the two buttons, so only the difference is
  // added and the whole gap equals kTrailingGap. With a spacing of 12, a gap of 20 would add 8
  // here.
  row->addSpacing(DialogMetrics::kTrailingGap - row->spacing());

  deleteButton_ = new GlyphButton(QStringLiteral("delete_outline"), DialogMetrics::kRowIconPx,
                                  colors.textMuted, QString(), this);
  deleteButton_->setObjectName(QStringLiteral("SelectionDelete"));
  deleteButton_->setAccessibleName(QStringLiteral("Delete"));
  connect(deleteButton_, &QAbstractButton::clicked, this, [this, &container] {
    // The row does not remove itself after the delete; the dialog rebuilds its rows from what
    // savedSelectionsProvider reports.
    const Status deleted =
        container.read(taskRepositoryProvider)->markers().deleteSavedSelection(selection_.id);
    if (!deleted) {
      printDiagnostic(QStringLiteral("could not delete the saved selection"), deleted.error());
    }
  });
  row->addWidget(deleteButton_);
}

QString SelectionRow::subtitle() const {
  // Gives the whole text, including any part the label has cut from view.
  return subtitle_->fullText();
}

QString SelectionRow::frozenSubtitle() const {
  // A list that cannot be read names no task, and opening it selects nothing.
  const qsizetype count =
      decodeSelectionIds(selection_.blockIdsJson).value_or(QStringList()).size();
  // Three stored ids read "3 blocks", and an unreadable list reads "0 blocks".
  return withLens(QString::number(count) + QStringLiteral(" blocks"));
}

QString SelectionRow::smartSubtitle(Container& container) const {
  // Needs rule_ to hold a value, since dereferencing an empty optional is undefined; the
  // constructor calls this only when isSmart() is true.
  QString text = rule_->describe();
  // Runs the rule once, while the row is being built. When that fails, the count is left out and
  // the rule's description still shows.
  const auto found = container.read(taskRepositoryProvider)->markers().resolveSelection(selection_);
  if (found)
    text += QStringLiteral(" · ") + QString::number(found->size()) + QStringLiteral(" now");
  return withLens(text);
}

QString SelectionRow::withLens(const QString& text) const {
  // A lens holding only the sort direction describes as nothing: no dangling separator then.
  const QString layout = lens_ ? lens_->describe() : QString();
  // A missing lens and a lens without a description both leave text as it is; otherwise "3 blocks"
  // is followed by the separator and the layout.
  return layout.isEmpty() ? text : text + QStringLiteral(" · ") + layout;
}

void SelectionRow::mousePressEvent(QMouseEvent* event) {
  // Taking the press makes the release come here too.
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void SelectionRow::mouseReleaseEvent(QMouseEvent* event) {
  // The accepted press keeps the mouse with this row even outside its bounds, so the position is
  // checked here: pressing, dragging off and letting go opens nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // Nothing of the row is touched after the signal, because the receiver may close the dialog
    // the row belongs to.
    emit opened();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void SelectionRow::paintEvent(QPaintEvent*) {
  if (!hovered_) return;
  QPainter painter(this);
  QColor wash = QColor::fromRgba(colors_.focus);
  // The focus colour at 8 % opacity. Qt paints a parent before its children, so the wash lies
  // beneath the icon, texts and buttons.
  wash.setAlphaF(0.08);
  painter.fillRect(rect(), wash);
}

void SelectionRow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

// Moving onto a child button does not send the row a leave event, so the wash stays while the
// pointer is over the lens or delete button.
void SelectionRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace nolvex
