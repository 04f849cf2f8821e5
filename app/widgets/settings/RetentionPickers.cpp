/*
 * Fills rows of chips and buttons from stored values and carries out what a tap asks for. A tap on
 * a chip goes to _pick(), which counts what the choice would take away, then either stores the
 * choice at once or asks first and acts on a yes. _pick() leaves the chips alone: rebuild()
 * replaces them when the listened provider reports a change, so what shows as chosen comes from
 * the stored row and not from the tap. The constructors install their FlowLayout before the first
 * rebuild(), which reaches it through layout().
 */
#include "widgets/settings/RetentionPickers.h"

#include <QPointer>
#include <array>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/ImportedSourcesCell.h"
#include "state/repository/MaintenanceStore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/settings/AppStatsCells.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/imports/ImportFlows.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;

namespace {

struct RetentionChoice {
  const char* label;
  int days;
};

// The chips appear in this order. 0 is the value behind "Forever" and also what rebuild() falls
// back to when there is no row.
constexpr std::array<RetentionChoice, 4> kRetentionChoices{
    {{"Forever", 0}, {"After 3 months", 90}, {"After a year", 365}, {"After 3 years", 1095}}};

struct AttachmentChoice {
  const char* label;
  ClearAttachmentsPolicy policy;
};

constexpr std::array<AttachmentChoice, 3> kAttachmentChoices{
    {{"Never", ClearAttachmentsPolicy::Never},
     {"24 hours after finished", ClearAttachmentsPolicy::After24h},
     {"1 week after finished", ClearAttachmentsPolicy::Weekly}}};

// Starts with a space because it is joined straight onto the last sentence of a dialog's text.
const QString kUndoPromise = QStringLiteral(
    " Undo (Ctrl+Z) reverses it right after, but not once you've done something else.");

// 1 gives "1 finished task"; other counts take the plural, so 12 gives "12 finished tasks".
QString finishedTasks(qsizetype count) {
  return QString::number(count) +
         (count == 1 ? QStringLiteral(" finished task") : QStringLiteral(" finished tasks"));
}

// Empties the flow of its widgets (deleted later, as one may be the sender of the tap).
void clearFlow(QLayout* flow) {
  // takeAt() hands the item over and returns null once the flow is empty, which ends the loop.
  // Index 0 stays right because the remaining items move up.
  while (QLayoutItem* item = flow->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // deleteLater() waits for the event loop, so the old widget would stay on screen beside its
      // replacement if it were not hidden now.
      widget->hide();
      widget->deleteLater();
    }
    // Deleting a layout item does not delete its widget, so the two are released separately.
    delete item;
  }
}

// There are two empty answers: a null pointer when no value can be read, and a pointer to an empty
// optional when there is a value but no row. Callers test both, in that order.
const std::optional<AppStat>* storedStats(Container& container) {
  return container.read(appStatsProvider).valueOrNull();
}

}  // namespace

// ---- _RetentionPicker ----

_RetentionPicker::_RetentionPicker(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("retentionPicker"));
  new FlowLayout(S::kButtonGap, this);
  container.listen(appStatsProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
}

QList<_PolicyChip*> _RetentionPicker::chips() const {
  QList<_PolicyChip*> out;
  for (int i = 0; i < layout()->count(); ++i) {
    // Items that are not chips cast to null and are passed over. Chips that were cleared but still
    // await deletion have left the layout, so they are not listed.
    if (auto* chip = qobject_cast<_PolicyChip*>(layout()->itemAt(i)->widget())) out << chip;
  }
  return out;
}

void _RetentionPicker::rebuild() {
  // Read first: the first read may announce the row at once, which rebuilds in the middle.
  // While the row has not loaded, "Forever" shows; a stored value no chip has selects none.
  const auto* stats = storedStats(container_);
  const int stored = stats && *stats ? (*stats)->retentionDays : 0;
  clearFlow(layout());
  for (const RetentionChoice& choice : kRetentionChoices) {
    const int days = choice.days;
    // With 365 stored, only "After a year" compares equal and is drawn selected.
    layout()->addWidget(new _PolicyChip(
        container_, QString::fromUtf8(choice.label), days == stored, [this, days] { _pick(days); },
        this));
  }
}

void _RetentionPicker::_pick(int days) {
  auto repository = container_.read(taskRepositoryProvider);
  const auto candidates = repository->maintenance().retentionCandidates(days);
  // A failed count is not the same as an empty one: it stops here, so a choice is not stored while
  // its effect is unknown.
  if (!candidates) {
    printDiagnostic(QStringLiteral("could not count the tasks to trim"), candidates.error());
    return;
  }
  // Nothing would be lost by this choice, so it is stored without a question.
  if (candidates->empty()) {
    if (const Status stored = repository->settings().setRetentionDays(days); !stored) {
      printDiagnostic(QStringLiteral("could not store how long tasks are kept"), stored.error());
    }
    return;
  }
  // A hidden picker opens no dialog, and the choice is dropped without being stored.
  if (!isVisible()) return;
  const qsizetype count = qsizetype(candidates->size());
  ConfirmRequest request;
  request.title = QStringLiteral("Trim old tasks now?");
  request.body = QStringLiteral("This immediately reduces ") + finishedTasks(count) +
                 QStringLiteral(
                     " to a title, times and state — descriptions, checklists, "
                     "drawings, extra pages and attachments come off.") +
                 kUndoPromise;
  request.confirmLabel = QStringLiteral("Trim %1").arg(count);
  request.danger = true;
  // The answer comes later, when this picker may be gone, so the callback captures the container
  // and the days but not this. The container has to outlive the dialog.
  Container* container = &container_;
  askToConfirm(container_, this, request, [container, days](bool yes) {
    if (!yes) return;
    // Only the days are passed on, not the list counted above, so the number in the dialog dates
    // from when it was opened.
    const Status trimmed = container->read(taskRepositoryProvider)->maintenance().trimNow(days);
    if (!trimmed) printDiagnostic(QStringLiteral("could not trim old tasks"), trimmed.error());
  });
}

// ---- _AttachmentPolicyPicker ----

_AttachmentPolicyPicker::_AttachmentPolicyPicker(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("attachmentPolicyPicker"));
  new FlowLayout(S::kButtonGap, this);
  container.listen(appStatsProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
}

QList<_PolicyChip*> _AttachmentPolicyPicker::chips() const {
  QList<_PolicyChip*> out;
  for (int i = 0; i < layout()->count(); ++i) {
    if (auto* chip = qobject_cast<_PolicyChip*>(layout()->itemAt(i)->widget())) out << chip;
  }
  return out;
}

void _AttachmentPolicyPicker::rebuild() {
  // A missing row, a missing name and an unknown name all read as "never".
  const auto* stats = storedStats(container_);
  // The pointer is tested before the optional behind it. The stored name becomes an enum value
  // here, so the chips below compare values and not text.
  const ClearAttachmentsPolicy stored =
      stats && *stats ? kClearAttachmentsPolicyNames.fromName((*stats)->clearAttachmentsPolicy)
                      : ClearAttachmentsPolicy::Never;
  clearFlow(layout());
  for (const AttachmentChoice& choice : kAttachmentChoices) {
    const ClearAttachmentsPolicy policy = choice.policy;
    layout()->addWidget(new _PolicyChip(
        container_, QString::fromUtf8(choice.label), policy == stored,
        [this, policy] { _pick(policy); }, this));
  }
}

void _AttachmentPolicyPicker::_pick(ClearAttachmentsPolicy policy) {
  auto repository = container_.read(taskRepositoryProvider);
  // Follows the same course as _RetentionPicker::_pick(): an error stops, an empty list stores the
  // policy, anything else asks first.
  const auto candidates = repository->maintenance().attachmentClearCandidates(policy);
  if (!candidates) {
    printDiagnostic(QStringLiteral("could not count the attachments to clear"), candidates.error());
    return;
  }
  if (candidates->empty()) {
    if (const Status stored = repository->settings().setClearAttachmentsPolicy(policy); !stored) {
      printDiagnostic(QStringLiteral("could not store when attachments are cleared"),
                      stored.error());
    }
    return;
  }
  if (!isVisible()) return;
  const qsizetype count = qsizetype(candidates->size());
  ConfirmRequest request;
  request.title = QStringLiteral("Clear attachments now?");
  request.body = QStringLiteral("This immediately strips files and voice notes off ") +
                 finishedTasks(count) + QStringLiteral(" — the text stays.") + kUndoPromise;
  // Three candidates give "Clear 3", and the text above speaks of "3 finished tasks": the number
  // is worded as tasks, not as files.
  request.confirmLabel = QStringLiteral("Clear %1").arg(count);
  request.danger = true;
  Container* container = &container_;
  // Captures no this, for the same reason as the trim callback: the row may be deleted before the
  // answer arrives.
  askToConfirm(container_, this, request, [container, policy](bool yes) {
    if (!yes) return;
    const Status cleared =
        container->read(taskRepositoryProvider)->maintenance().clearAttachmentsNow(policy);
    if (!cleared)
      printDiagnostic(QStringLiteral("could not clear old attachments"), cleared.error());
  });
}

// ---- _ForgetCalendarRow ----

_ForgetCalendarRow::_ForgetCalendarRow(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("forgetCalendarRow"));
  new FlowLayout(S::kButtonGap, this);
  container.listen(importedSourcesProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
}

QList<_Btn*> _ForgetCalendarRow::buttons() const {
  QList<_Btn*> out;
  for (int i = 0; i < layout()->count(); ++i) {
    if (auto* button = qobject_cast<_Btn*>(layout()->itemAt(i)->widget())) out << button;
  }
  return out;
}

void _ForgetCalendarRow::rebuild() {
  const QStringList* found = container_.read(importedSourcesProvider).valueOrNull();
  // A null pointer becomes an empty list, so a value that is not there yet hides the row just as
  // having no sources does.
  const QStringList sources = found ? *found : QStringList();
  // Cleared before the early return below, so the last button also goes when the list becomes
  // empty.
  clearFlow(layout());
  const bool any = !sources.isEmpty();
  setVisible(any);
  if (!any) return;
  for (const QString& source : sources) {
    // The action holds its own copy of the name. A source called Work is labelled "Forget Work",
    // while forgetCalendar() gets the bare "Work".
    layout()->addWidget(new _Btn(
        container_, QStringLiteral("event_busy"), QStringLiteral("Forget ") + source,
        [this, source] { forgetCalendar(container_, this, source); }, false, this));
  }
}

}  // namespace nolvex
