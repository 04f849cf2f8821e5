/*
 * Shows commands and found records in one list and runs the action of the row chosen. An edit
 * ranks the commands immediately and starts two chained searches, whose answers reach
 * takeAnswers() together and are dropped if a newer edit has been made. rebuild() turns the
 * commands and the stored hits into shown_, pairing each row with its action, so a row number is
 * enough to run it. Actions either close the palette or, through closeThen(), close it first and
 * run their step later over the same window.
 */
#include "widgets/palette/CommandPalette.h"

#include <QTimer>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/links/SearchHit.h"
#include "models/task/TaskBlockX.h"
#include "state/palette/PaletteSearch.h"
#include "state/palette/RevealTask.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/SealedTasks.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteListBody.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/PaletteRank.h"

namespace nolvex {
namespace {

const QString kHints = QStringLiteral("↑↓ to move · Enter to run · Esc to close");
const QString kSep = QStringLiteral(" · ");

// Returns the title as it was written; the trimmed copy only tests for blankness.
QString untitled(const QString& title) {
  const QString trimmed = title.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Untitled block") : title;
}

struct HitLook {
  QString label;
  QString icon;
};

// The switch has no default, so a compiler that checks enum switches can point out a new kind. A
// task leaves the switch and takes the return at the end.
HitLook hitLook(SearchHitKind kind) {
  switch (kind) {
    case SearchHitKind::pin:
      return {QStringLiteral("Pin"), QStringLiteral("push_pin")};
    case SearchHitKind::dailyNote:
      return {QStringLiteral("Daily note"), QStringLiteral("wb_sunny")};
    case SearchHitKind::boardNote:
      return {QStringLiteral("Board"), QStringLiteral("dashboard_customize")};
    case SearchHitKind::attachment:
      return {QStringLiteral("File"), QStringLiteral("attach_file")};
    case SearchHitKind::task:
      break;
  }
  return {QStringLiteral("Task"), QStringLiteral("crop_16_9")};
}

}  // namespace

CommandPalette::CommandPalette(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      colors_(container.read(themeColorsProvider).state()),
      field_(new PaletteField(QStringLiteral("search"),
                              QStringLiteral("Search tasks, or run a command…"), colors_, this)),
      body_(new PaletteListBody(colors_, PaletteRowLook{}, this)),
      footer_(new PaletteFooter(kHints, colors_, this)) {
  setObjectName(QStringLiteral("CommandPalette"));
  setFocusProxy(field_);
  layOutPaletteColumn(this, field_, body_, footer_, colors_);
  connect(field_, &PaletteField::changed, this, &CommandPalette::queryChanged);
  connect(field_, &PaletteField::submitted, this, &CommandPalette::runHighlighted);
  body_->followArrowsOf(field_);
  connect(body_->list(), &PaletteRowList::activatedRow, this, [this](int row) {
    // The row number comes from the list widget, so it is checked against the entries before use.
    if (row < static_cast<int>(shown_.size())) shown_[static_cast<std::size_t>(row)].action();
  });
  rebuild();
}

QSize CommandPalette::sizeHint() const {
  return QSize(PaletteMetrics::kCardMaxWidth, PaletteMetrics::kCardMaxHeight);
}

QStringList CommandPalette::visibleLabels() const {
  QStringList labels;
  for (const Entry& entry : shown_) labels.append(entry.row.label);
  return labels;
}

int CommandPalette::highlight() const {
  return body_->list()->highlight();
}

// Commands come first, then tasks, then the other hits. Hits are not ranked here: they keep the
// order in which the searches returned them.
std::vector<CommandPalette::Entry> CommandPalette::visibleEntries() {
  std::vector<Entry> entries;
  const QString query = query_.trimmed().toLower();
  const auto ranked = PaletteRank::rank<PaletteCommandEntry>(
      paletteCommands(), query, [](const PaletteCommandEntry& e) { return e.label; });
  for (const PaletteCommandEntry& command : ranked) {
    PaletteRow row{command.label, command.hint, {}, command.icon, {}, {}, false};
    if (command.accent) row.iconColor = colors_.accent;
    // Copied out so that the action does not refer to an element of the local ranked list, which
    // is gone when the row is run.
    const PaletteCommand which = command.command;
    entries.push_back({row, [this, which] { runCommand(which); }});
  }
  for (const TaskBlock& task : taskHits_) entries.push_back(taskEntry(task));
  for (const SearchHit& hit : otherHits_) entries.push_back(hitEntry(hit));
  return entries;
}

CommandPalette::Entry CommandPalette::taskEntry(const TaskBlock& task) {
  const QString hint = formatDate(task.start) + kSep + formatTimeRange(task.start, task.end) +
                       kSep + BlockStateX::label(TaskBlockX::blockState(task));
  PaletteRow row{untitled(task.title),
                 hint,
                 {},
                 QStringLiteral("crop_16_9"),
                 static_cast<QRgb>(task.colorValue),
                 {},
                 false};
  // The action holds its own copy of the task, because taskHits_ may be replaced while the row is
  // still shown.
  return {row, [this, task] { revealBlock(task); }};
}

CommandPalette::Entry CommandPalette::hitEntry(const SearchHit& hit) {
  const HitLook look = hitLook(hit.kind);
  // A file hit with the text "page 2" reads "File · page 2"; without a text the hint is just
  // "File".
  const QString hint = hit.text ? look.label + kSep + *hit.text : look.label;
  PaletteRow row{hit.title, hint, {}, look.icon, {}, {}, false};
  return {row, [this, hit] { openHit(hit); }};
}

// Fills shown_ and the rows in one pass order, which keeps row numbers and actions in step.
// Anything that changes the query or the hits has to call this afterwards.
void CommandPalette::rebuild() {
  shown_ = visibleEntries();
  std::vector<PaletteRow> rows;
  rows.reserve(shown_.size());
  for (const Entry& entry : shown_) rows.push_back(entry.row);
  // Read before the rows are replaced and set again after, so search answers that arrive late do
  // not undo the user's arrow moves. It is a row number, not an entry: if the list changed, row 3
  // may hold something else.
  const int highlight = body_->list()->highlight();
  body_->show(std::move(rows), QStringLiteral("Nothing matches \"%1\"").arg(query_.trimmed()));
  body_->list()->setHighlight(highlight);
}

void CommandPalette::queryChanged(const QString& text) {
  const int generation = generation_.next();
  query_ = text;
  // New text starts from the top row. This must come before rebuild(), which carries the current
  // highlight over.
  body_->list()->setHighlight(0);
  // Shows the newly ranked commands without waiting for the searches; the hits of the previous
  // text stay below them until the answers arrive.
  rebuild();
  if (text.trimmed().isEmpty()) {
    // Blank text starts no search. The generation has already moved on, so an earlier search
    // cannot bring these hits back.
    taskHits_.clear();
    otherHits_.clear();
    rebuild();
    return;
  }
  const PaletteSearch search = container_.read(paletteSearchProvider);
  const QSet<QString> unsealed = container_.read(unsealedForSessionProvider);
  QPointer<CommandPalette> self(this);
  // The second search starts inside the first one's callback, so both results are at hand for a
  // single rebuild. Each callback checks that the palette still exists and is still in its
  // overlay, since it can be dismissed in between.
  search.tasks(text, unsealed, [self, search, text, generation](Result<TaskBlocks> tasks) {
    if (!self || !self->isOpen()) return;
    search.everything(text, [self, generation, tasks](Result<std::vector<SearchHit>> hits) {
      if (self && self->isOpen()) self->takeAnswers(generation, tasks, hits);
    });
  });
}

void CommandPalette::takeAnswers(int generation, const Result<TaskBlocks>& tasks,
                                 const Result<std::vector<SearchHit>>& hits) {
  if (!tasks) printDiagnostic(QStringLiteral("could not search the tasks"), tasks.error());
  if (!hits) printDiagnostic(QStringLiteral("could not search everything"), hits.error());
  // An answer that comes back after a newer edit is dropped; a failed search keeps the list.
  if (!generation_.isLatest(generation) || !tasks || !hits) return;
  taskHits_ = *tasks;
  otherHits_.clear();
  for (const SearchHit& hit : *hits) {
    // Tasks are already listed from the task search; keeping them here would show them twice.
    if (hit.kind != SearchHitKind::task) otherHits_.push_back(hit);
  }
  rebuild();
}

void CommandPalette::runHighlighted() {
  if (shown_.empty()) return;
  shown_[static_cast<std::size_t>(highlight())].action();
}

// A board note or file opens the task whose id the hit carries. If that read fails or finds no
// task, control falls through and the palette simply closes, as it does for a pin.
void CommandPalette::openHit(const SearchHit& hit) {
  if ((hit.kind == SearchHitKind::boardNote || hit.kind == SearchHitKind::attachment) && hit.id) {
    const auto found = container_.read(taskRepositoryProvider)->tasks().getBlock(*hit.id);
    if (!found) printDiagnostic(QStringLiteral("could not read the task"), found.error());
    if (found && *found) {
      revealBlock(**found);
      return;
    }
  }
  // The dashboard's daily note tile shows the hit's day.
  if (hit.kind == SearchHitKind::dailyNote && hit.date) {
    // Reduced to the start of the day, so the hit's time of day does not reach the provider.
    container_.set(dailyNoteDayProvider, hit.date->date().startOfDay());
  }
  close();
}

void CommandPalette::revealBlock(const TaskBlock& task) {
  revealTask(container_, task);
  close();
}

bool CommandPalette::isOpen() const {
  return openOverlayOf(this) != nullptr;
}

void CommandPalette::close() {
  // Without an open overlay there is nothing to dismiss, so a repeated call has no effect.
  if (PaletteOverlay* overlay = openOverlayOf(this)) overlay->dismiss();
}

void CommandPalette::closeThen(std::function<void(QWidget* window)> step) {
  // Taken before closing, while the palette is still known to sit in this window.
  QPointer<QWidget> window(this->window());
  close();
  // A zero timer fires once control is back in the event loop, after the current click or key
  // handler has returned. The window is the timer's context, not the palette, so the step outlives
  // the palette but is dropped if the window is destroyed.
  QTimer::singleShot(0, window, [window, step = std::move(step)] {
    if (window) step(window);
  });
}

}  // namespace nolvex
