/*
 * Fetches two answers from the recipe store, a suggested order for today and a list of lapsed
 * tasks, and shows them as one body. load() numbers a request and defers it; answer() runs it,
 * stores both results and calls fillBody(), which draws whichever state loading_, loadFailed_,
 * plan_ and capsule_ describe. The buttons lead to applyOrder(), bringBack() and letGo(), which
 * write through the same store and call load() again on success. A failed action leaves the rows
 * as they are and reports the error.
 */
#include "widgets/palette/EnergyReview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/palette/EnergyPlan.h"
#include "models/timeline/Instant.h"
#include "state/repository/TaskRecipeStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ThemeColors.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/palette/EnergyReviewParts.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/SheetBody.h"
#include "widgets/palette/SheetText.h"
#include "widgets/palette/SheetTintedButton.h"

namespace nolvex {
namespace {

const QString kEnergyFooter =
    QStringLiteral("Experimental · everything here is local, and reversible with Ctrl+Z");
const QString kEnergyEmpty = QStringLiteral(
    "Nothing to suggest right now. This gets more useful once there's a bit more history to "
    "read — it only ever looks at when you've actually finished things.");
const QString kEnergyLoadFailed = QStringLiteral("Could not load suggestions.");
// The cap on lapsed tasks kept from one answer; those beyond it are dropped, not counted on
// screen.
constexpr int kEnergyCapsuleRows = 3;

// The hour of day with the most finished tasks, the earliest of equals.
int energyBestHour(const std::array<int, 24>& counts) {
  // The distance from the start of the array is the hour itself. With 3 finished tasks at both 9
  // and 14 the result is 9, and an array of zeros gives 0.
  return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

}  // namespace

EnergyReview::EnergyReview(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("EnergyReview"));
  setFocusPolicy(Qt::StrongFocus);
  using namespace PaletteMetrics;

  auto* header = new QWidget(this);
  auto* headerLine = new QHBoxLayout(header);
  headerLine->setContentsMargins(kSheetPadX, 14, kSheetPadX, 12);
  headerLine->setSpacing(12);
  headerLine->addWidget(new ThemedIcon(container_, QStringLiteral("science"), kSheetHeaderIconPx,
                                       colors_.accent, header));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(new SheetLine(QStringLiteral("Suggestions"), kSheetTitlePx, QFont::DemiBold,
                                  colors_.text, header));
  titles->addWidget(new SheetLine(QStringLiteral("Nothing here happens unless you say so"),
                                  kSheetCaptionPx, QFont::Normal, colors_.textMuted, header));
  headerLine->addLayout(titles, 1);

  const SheetBody body = makeSheetBody(this, QStringLiteral("EnergyBody"), 6);
  rows_ = body.rows;
  rowsColumn_ = body.column;

  layOutPaletteColumn(this, header, body.scroll, new PaletteFooter(kEnergyFooter, colors_, this),
                      colors_);
  // loading_ starts true, so this first fill shows the loading indicator. The answer arrives in a
  // later turn of the event loop, which also leaves time for the sheet to be put in its overlay;
  // answer() gives up without one.
  fillBody();
  load();
}

QSize EnergyReview::sizeHint() const {
  return QSize(PaletteMetrics::kCardMaxWidth, PaletteMetrics::kCardMaxHeight);
}

void EnergyReview::load() {
  // Two loads asked for in one turn might get numbers 4 and 5. When the timer for 4 fires,
  // generation_ is already 5, so that answer returns before reading the store and 5 alone fills
  // the sheet. loading_ is not set again, so a reload keeps the current rows until its answer is
  // in.
  const int generation = ++generation_;
  QPointer<EnergyReview> self(this);
  QTimer::singleShot(0, this, [self, generation] {
    if (self) self->answer(generation);
  });
}

void EnergyReview::answer(int generation) {
  // A newer load is on its way, or the sheet has closed: this answer is not shown.
  if (generation != generation_ || !openOverlayOf(this)) return;
  TaskRecipeStore& recipes = container_.read(taskRepositoryProvider)->recipes();
  const Result<EnergyPlan> plan = recipes.suggestEnergyOrder();
  if (!plan) {
    printDiagnostic(QStringLiteral("could not load the suggestions"), plan.error());
    showLoadFailure();
    return;
  }
  const Result<TaskBlocks> capsule = recipes.timeCapsuleCandidates();
  if (!capsule) {
    printDiagnostic(QStringLiteral("could not load the suggestions"), capsule.error());
    showLoadFailure();
    return;
  }
  // Both results have succeeded by this point. Storing neither before then keeps a failure of the
  // second from pairing a new plan with old lapsed tasks.
  plan_ = *plan;
  // Five candidates give three rows, two give two, and none clears the list. Both sides of the min
  // are ptrdiff_t because it needs one type and the result is an iterator offset.
  capsule_.assign(
      capsule->begin(),
      capsule->begin() + std::min<std::ptrdiff_t>(kEnergyCapsuleRows,
                                                  static_cast<std::ptrdiff_t>(capsule->size())));
  loading_ = false;
  loadFailed_ = false;
  fillBody();
}

void EnergyReview::showLoadFailure() {
  // loading_ is true until the first answer is shown, so a failure then has no content to protect
  // and takes over the body. Later failures, even after a failed first load, go to the snack bar.
  if (loading_) {
    loading_ = false;
    loadFailed_ = true;
    fillBody();
    return;
  }
  // What is on screen stays; the sentence says it may be out of date.
  showSnackBar(container_, this, kEnergyLoadFailed);
}

void EnergyReview::fillBody() {
  using namespace PaletteMetrics;
  while (QLayoutItem* item = rowsColumn_->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      // deleteLater() acts once control is back in the event loop; hiding keeps the old widgets
      // from showing among the new ones until then.
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  auto note = [this](const QString& text) {
    QWidget* label = paletteNote(text, kEmptyTextPx, colors_.textMuted, rows_);
    label->setObjectName(QStringLiteral("EnergyNote"));
    label->setContentsMargins(kSheetPadX, 18, kSheetPadX, 18);
    rowsColumn_->addWidget(label);
  };
  // Loading is tested first, then failure, and both return early, so neither is mixed with
  // suggestions left from an earlier answer.
  if (loading_) {
    rowsColumn_->addSpacing(kLoadingSpace);
    rowsColumn_->addWidget(new EnergyLoadingIndicator(colors_.accent, rows_), 0, Qt::AlignHCenter);
    rowsColumn_->addSpacing(kLoadingSpace);
    rowsColumn_->addStretch(1);
    return;
  }
  if (loadFailed_) {
    note(kEnergyLoadFailed);
    rowsColumn_->addStretch(1);
    return;
  }
  const bool suggests = plan_ && plan_->hasSuggestions();
  if (suggests) {
    // The hour is padded to two digits with a zero: 9 reads "09:00" and 14 reads "14:00".
    rowsColumn_->addWidget(
        energyHeading(QStringLiteral("Reorder the rest of today"),
                      QStringLiteral("You finish most around %1:00")
                          .arg(energyBestHour(plan_->hourCounts), 2, 10, QLatin1Char('0')),
                      colors_, rows_));
    for (const EnergyMove& move : plan_->moves) {
      // Moves that change nothing are left out of the list, though applyOrder() still passes on
      // the whole plan.
      if (move.isChange()) rowsColumn_->addWidget(energyMoveLine(container_, move, colors_, rows_));
    }
    auto* apply = new SheetTintedButton(QStringLiteral("Apply this order"), colors_.accent,
                                        kActionTintAlpha, kActionBorderAlpha, rows_);
    apply->setObjectName(QStringLiteral("EnergyApply"));
    connect(apply, &QAbstractButton::clicked, this, [this] { applyOrder(); });
    auto* applyRow = new QWidget(rows_);
    auto* applyLine = new QHBoxLayout(applyRow);
    applyLine->setContentsMargins(kSheetPadX, 8, kSheetPadX, 12);
    // The layout makes the button a child of applyRow, so clearing that one row from the column
    // also removes the button.
    applyLine->addWidget(apply);
    rowsColumn_->addWidget(applyRow);
  }
  if (!capsule_.empty()) {
    rowsColumn_->addWidget(energyHeading(
        QStringLiteral("From a while back"),
        QStringLiteral("Lapsed over a month ago — still want these?"), colors_, rows_));
    for (const TaskBlock& task : capsule_) {
      // The handlers keep a copy of the id because capsule_ is refilled by the next answer.
      const QString id = task.id;
      rowsColumn_->addWidget(energyCapsuleRow(
          task, colors_, [this, id] { bringBack(id); }, [this, id] { letGo(id); }, rows_));
    }
    rowsColumn_->addSpacing(kCapsuleEndGap);
  }
  if (!suggests && capsule_.empty()) note(kEnergyEmpty);
  rowsColumn_->addStretch(1);
}

void EnergyReview::applyOrder() {
  // There is no plan to apply until a load has succeeded.
  if (!plan_) return;
  const Status applied = container_.read(taskRepositoryProvider)->recipes().applyEnergyPlan(*plan_);
  if (!applied) {
    reportFailure(QStringLiteral("Could not apply this order."),
                  QStringLiteral("could not apply the energy order"), applied.error());
    return;
  }
  load();
}

void EnergyReview::bringBack(const QString& id) {
  const Result<TaskBlock> revived =
      container_.read(taskRepositoryProvider)->recipes().reviveFromCapsule(id);
  if (!revived) {
    reportFailure(QStringLiteral("Could not bring that task back."),
                  QStringLiteral("could not bring the task back"), revived.error());
    return;
  }
  // Uses the block the store returned, for both its id and its start. The sheet stays open and
  // reloads, so the user can go on to the next lapsed task.
  container_.read(selectionProvider).selectOnly(revived->id);
  container_.read(timelineViewportProvider).centerOn(instantFrom(revived->start));
  load();
}

void EnergyReview::letGo(const QString& id) {
  // The task is marked as resurfaced, not cancelled as the day plan does; the reload then asks for
  // the candidates afresh.
  const auto marked = container_.read(taskRepositoryProvider)->recipes().markResurfaced(id);
  if (!marked) {
    reportFailure(QStringLiteral("Could not let that task go."),
                  QStringLiteral("could not mark the task resurfaced"), marked.error());
    return;
  }
  load();
}

void EnergyReview::reportFailure(const QString& sentence, const QString& phrase,
                                 const QString& error) {
  // The error text goes to the diagnostic line, while the user sees the plain sentence alone.
  printDiagnostic(phrase, error);
  showSnackBar(container_, this, sentence);
}

}  // namespace nolvex
