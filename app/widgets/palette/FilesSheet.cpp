/*
 * Builds a sheet with a search field, kind and lane chips, a tray and a list of stored files.
 * Search text, kind and lane all land in filter_, and refillList redraws everything from filter_,
 * files_ and reading_, so a filter change needs no new read. reload fetches the entries on the
 * main thread, measures them in a worker and refills when the result arrives. refillLaneChips must
 * run before refillList when the tracks change, because it sets the allowed lanes the list is
 * filtered by. Widgets taken out of a fill are hidden at once and deleted later.
 */
#include "widgets/palette/FilesSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/StoredFile.h"
#include "models/timeline/Instant.h"
#include "state/repository/LaneCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "theme/ThemeColors.h"
#include "widgets/common/FileReveal.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/palette/FileRow.h"
#include "widgets/palette/FilesSheetStyle.h"
#include "widgets/palette/PaletteColumn.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/PaletteOverlay.h"
#include "widgets/palette/SheetToggleChip.h"
#include "widgets/palette/UnscheduledSection.h"

namespace nolvex {
namespace {

const QString kFilesFooter =
    QString::fromUtf8("Click a file to look at it \u00B7 the folder icon shows it on disk");
const QString kNoFilesYet = QStringLiteral(
    "No files yet.\n\nAnything you attach to a task, and every voice note, shows up here.");
const QString kNothingMatches = QStringLiteral("Nothing matches that.");

// Keeps the alpha: fromRgba reads it and HexArgb writes it first, so 0x80FF0000 becomes
// "#80ff0000", a form style sheets accept.
QString filesInk(QRgb rgb) {
  return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QFrame* filesHairline(const TarpinColors& colors, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(
      QStringLiteral("background: %1; border: none;").arg(filesInk(colors.hairline)));
  return line;
}

// A row of chips that scrolls sideways when it is wider than the sheet.
QScrollArea* sidewaysChipRow(QWidget* chips, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  // The chips widget stretches to the viewport when there is room and scrolls only once its
  // minimum width no longer fits.
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  chips->setStyleSheet(QStringLiteral("background: transparent;"));
  scroll->setWidget(chips);
  // Fixed to one line of chips with its padding, 24 + 2 * 8 = 40 pixels; chipLine sets the same
  // padding as margins, so the two must change together.
  scroll->setFixedHeight(FilesSheetStyle::kChipHeight + 2 * FilesSheetStyle::kChipRowPadY);
  return scroll;
}

QHBoxLayout* chipLine(QWidget* chips) {
  auto* line = new QHBoxLayout(chips);
  line->setContentsMargins(PaletteMetrics::kSheetPadX, FilesSheetStyle::kChipRowPadY,
                           PaletteMetrics::kSheetPadX, FilesSheetStyle::kChipRowPadY);
  line->setSpacing(FilesSheetStyle::kChipGap);
  return line;
}

}  // namespace

// The container is held by reference and must outlive the sheet; the colours are a copy taken
// here.
FilesSheet::FilesSheet(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), colors_(container.read(themeColorsProvider).state()) {
  setObjectName(QStringLiteral("FilesSheet"));
  field_ = new PaletteField(QStringLiteral("folder"), QString::fromUtf8("Search your files\u2026"),
                            colors_, this);
  connect(field_, &PaletteField::changed, this, [this](const QString& text) { setQuery(text); });
  // Giving focus to the sheet puts the cursor in the search field.
  setFocusProxy(field_->edit());

  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  unscheduled_ = new UnscheduledSection(container_, colors_, body);
  // footer_ is created further down. That works because the lambda reads the member when the
  // signal fires, so the tray must not emit failed before the footer exists.
  connect(unscheduled_, &UnscheduledSection::failed, this,
          [this](const QString& sentence) { footer_->showProblem(sentence); });
  column->addWidget(unscheduled_);

  // Made without a parent: setWidget in sidewaysChipRow hands it to the scroll area, which then
  // owns it.
  kindChips_ = new QWidget;
  QHBoxLayout* kinds = chipLine(kindChips_);
  for (const StoredFileKindChip& kind : storedFileKindChips()) {
    auto* chip =
        new SheetToggleChip(kind.label, SheetToggleChip::Look::filter, colors_, kindChips_);
    chip->setObjectName(QStringLiteral("FilesKindChip"));
    // The kind is copied into the closure, since the click comes long after the loop variable is
    // gone.
    connect(chip, &QAbstractButton::clicked, this, [this, kind = kind.kind] { chooseKind(kind); });
    kinds->addWidget(chip);
  }
  kinds->addStretch(1);
  auto* kindRow = sidewaysChipRow(kindChips_, body);
  themeScrollBars(container, *kindRow);
  column->addWidget(kindRow);

  laneChips_ = new QWidget;
  // The line is kept as a member because refillLaneChips empties and refills it; the kind chips
  // are built just once.
  laneLine_ = chipLine(laneChips_);
  laneRow_ = sidewaysChipRow(laneChips_, body);
  themeScrollBars(container, *laneRow_);
  laneRow_->setObjectName(QStringLiteral("FilesLaneRow"));
  column->addWidget(laneRow_);
  column->addWidget(filesHairline(colors_, body));

  listScroll_ = new QScrollArea(body);
  listScroll_->setFrameShape(QFrame::NoFrame);
  listScroll_->setWidgetResizable(true);
  listScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listScroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  themeScrollBars(container, *listScroll_);
  list_ = new QWidget(listScroll_);
  list_->setStyleSheet(QStringLiteral("background: transparent;"));
  listColumn_ = new QVBoxLayout(list_);
  listColumn_->setContentsMargins(0, 0, 0, 0);
  listColumn_->setSpacing(0);
  listScroll_->setWidget(list_);
  column->addWidget(listScroll_, 1);
  message_ = new QLabel(body);
  message_->setObjectName(QStringLiteral("FilesMessage"));
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  QFont face = message_->font();
  face.setPixelSize(FilesSheetStyle::kMessagePx);
  message_->setFont(face);
  message_->setContentsMargins(PaletteMetrics::kSheetPadX, 24, PaletteMetrics::kSheetPadX, 24);
  message_->setStyleSheet(QStringLiteral("color: %1;").arg(filesInk(colors_.textMuted)));
  // Takes the same stretch as the list; refillList shows one of the two and hides the other, so
  // the visible one fills the space.
  column->addWidget(message_, 1);

  footer_ = new PaletteFooter(kFilesFooter, colors_, this);
  layOutPaletteColumn(this, field_, body, footer_, colors_);

  // The chips go first, as their refill updates filter_.allowedLanes, which the list then filters
  // by.
  container_.listen(tracksProvider, this, [this](const auto&) {
    refillLaneChips();
    refillList();
  });
  // Sets the allowed lanes before the first list is filtered.
  refillLaneChips();
  reload();
}

FilesSheet::~FilesSheet() = default;

QSize FilesSheet::sizeHint() const {
  return QSize(PaletteMetrics::kCardMaxWidth, PaletteMetrics::kCardMaxHeight);
}

QList<FileRow*> FilesSheet::rows() const {
  return rows_;
}

QString FilesSheet::message() const {
  // refillList shows or hides the label explicitly, so isHidden gives the right answer even while
  // the sheet itself is not on screen, where isVisible would be false.
  return message_->isHidden() ? QString() : message_->text();
}

QStringList FilesSheet::kindChipLabels() const {
  QStringList labels;
  for (auto* chip : kindChips_->findChildren<SheetToggleChip*>()) labels.append(chip->text());
  return labels;
}

QStringList FilesSheet::laneChipLabels() const {
  QStringList labels;
  if (laneRow_->isHidden()) return labels;
  for (auto* chip : laneChips_->findChildren<SheetToggleChip*>()) {
    // Chips of an earlier fill remain children until the event loop deletes them; being hidden is
    // what tells them apart.
    if (!chip->isHidden()) labels.append(chip->text());
  }
  return labels;
}

// Searches the whole sheet and returns the first match, so a label shared by a kind and a lane
// finds only one of them.
SheetToggleChip* FilesSheet::chip(const QString& label) const {
  for (auto* chip : findChildren<SheetToggleChip*>()) {
    // Chips of an earlier fill are hidden until they are deleted.
    if (chip->text() == label && !chip->isHidden()) return chip;
  }
  return nullptr;
}

// Filters the entries already in memory. During a read the blank stays, and the new query applies
// when the sizes arrive.
void FilesSheet::setQuery(const QString& query) {
  filter_.query = query;
  refillList();
}

void FilesSheet::chooseKind(std::optional<PreviewKind> kind) {
  filter_.kind = kind;
  refillList();
}

void FilesSheet::chooseLane(std::optional<QString> lane) {
  filter_.lane = std::move(lane);
  // The lane chips are rebuilt to move the lit state to the chosen one; the clicked chip is among
  // those replaced.
  refillLaneChips();
  refillList();
}

void FilesSheet::reload() {
  // Each read gets its own number, so a result from an earlier read can be told from the current
  // one.
  const int generation = ++generation_;
  reading_ = true;
  auto entries = container_.read(taskRepositoryProvider)->fields().storedFileEntries();
  if (!entries) {
    printDiagnostic(QStringLiteral("could not read the kept files"), entries.error());
    // An empty list, not an unset one, together with reading_ = false ends the blank and leads
    // refillList to the no-files message.
    files_ = QList<StoredFile>();
    reading_ = false;
    refillList();
    return;
  }
  // reading_ is already true, so this swaps the old rows for the blank.
  refillList();
  // Deleting the old watcher ends its finished signal, but not its worker, which runs on with its
  // own list. On the first read this deletes null, which does nothing.
  delete watcher_;
  watcher_ = new QFutureWatcher<QList<StoredFile>>(this);
  // Connected before setFuture, so that a worker that finishes quickly is still noticed.
  connect(watcher_, &QFutureWatcherBase::finished, this, [this, generation] {
    // The failure path above returns without deleting the earlier watcher; the number keeps that
    // watcher's late result from replacing the newer state.
    if (generation != generation_ || !watcher_) return;
    files_ = watcher_->result();
    reading_ = false;
    refillList();
  });
  // Every file is stat'ed: off the main thread, on a copy of its own.
  watcher_->setFuture(QtConcurrent::run([files = std::move(entries).value()]() mutable {
    // The closure owns its list and does not capture the sheet, so the worker can outlive it.
    measureStoredFiles(files);
    return files;
  }));
}

void FilesSheet::refillLaneChips() {
  const auto& tracks = container_.read(tracksProvider);
  const Tracks* known = tracks.hasValue() ? &tracks.value() : nullptr;
  // Updated even when the chip row ends up hidden, since the list filter uses it either way.
  filter_.allowedLanes = allowedLanesOf(known);
  while (QLayoutItem* item = laneLine_->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      // Deletion waits for the event loop because this can run inside the click of one of these
      // chips, through chooseLane.
      old->deleteLater();
    }
    // Deleting a layout item does not delete its widget, hence the separate step above; the
    // stretch item has no widget.
    delete item;
  }
  // With a single allowed lane there is nothing to choose between, so the row shows from two lanes
  // on. The loop below dereferences known, which relies on allowedLanesOf giving fewer than two
  // lanes for a null list.
  const bool shown = filter_.allowedLanes && filter_.allowedLanes->size() >= 2;
  laneRow_->setVisible(shown);
  if (!shown) return;
  const auto addChip = [this](const QString& label, bool on, std::optional<QString> lane) {
    auto* chip = new SheetToggleChip(label, SheetToggleChip::Look::filter, colors_, laneChips_);
    chip->setObjectName(QStringLiteral("FilesLaneChip"));
    chip->setOn(on);
    connect(chip, &QAbstractButton::clicked, this,
            [this, lane = std::move(lane)] { chooseLane(lane); });
    laneLine_->addWidget(chip);
  };
  addChip(QStringLiteral("All lanes"), !filter_.lane, std::nullopt);
  for (const Track& track : *known) {
    if (!filter_.allowedLanes->contains(track.id)) continue;
    // An unset lane equals no track id, so without a choice only "All lanes" is lit.
    addChip(track.name, filter_.lane == track.id, track.id);
  }
  laneLine_->addStretch(1);
}

// Rebuilds the list from the present state, with one of four outcomes: the blank during a read,
// the no-files message, the no-match message or the rows.
void FilesSheet::refillList() {
  for (auto* chip : kindChips_->findChildren<SheetToggleChip*>()) {
    const auto& chips = storedFileKindChips();
    // Chips carry no kind of their own, so the kind is looked up by label; the labels must
    // therefore be distinct.
    const auto found = std::find_if(chips.cbegin(), chips.cend(), [&](const auto& kind) {
      return kind.label == chip->text();
    });
    chip->setOn(found != chips.cend() && found->kind == filter_.kind);
  }
  // Cleared along with the widgets, so rows() does not hand out rows that wait for deletion.
  rows_.clear();
  while (QLayoutItem* item = listColumn_->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      // A row's remove action leads back here through reload, so the row may still be running its
      // handler and cannot be deleted on the spot.
      old->deleteLater();
    }
    delete item;
  }
  const auto showMessage = [this](const QString& text) {
    message_->setText(text);
    message_->show();
    listScroll_->hide();
  };
  // reading_ is tested first because files_ still holds the previous list during a later read.
  if (reading_ || !files_) {
    // A quiet blank while the sizes are read.
    message_->hide();
    listScroll_->show();
    auto* blank = new QWidget(list_);
    blank->setFixedHeight(FilesSheetStyle::kLoadingHeight);
    listColumn_->addWidget(blank);
    listColumn_->addStretch(1);
    return;
  }
  // Tested before the filter, to tell "nothing kept" from "nothing matches".
  if (files_->isEmpty()) {
    showMessage(kNoFilesYet);
    return;
  }
  const QList<StoredFile> shown = storedFilesShown(*files_, filter_);
  if (shown.isEmpty()) {
    showMessage(kNothingMatches);
    return;
  }
  message_->hide();
  listScroll_->show();
  const FileRowActions actions{
      .open =
          [this](const StoredFile& file) { showFileViewer(container_, window(), file.path); },
      .reveal =
          [this](const StoredFile& file) {
            const FileRevealer reveal = container_.read(fileRevealerProvider);
            if (!reveal(file.path)) {
              printDiagnostic(QStringLiteral("could not show the file in the file manager"),
                              file.path);
            }
          },
      .goToTask = [this](const StoredFile& file) { goToTask(file); },
      .remove = [this](const StoredFile& file) { remove(file); },
  };
  for (qsizetype i = 0; i < shown.size(); ++i) {
    // Lines go between rows only: three rows get two.
    if (i > 0) listColumn_->addWidget(filesHairline(colors_, list_));
    auto* row = new FileRow(container_, shown[i], colors_, actions, list_);
    rows_.append(row);
    listColumn_->addWidget(row);
  }
  // Takes up the spare height, so that a few rows stay at the top.
  listColumn_->addStretch(1);
}

void FilesSheet::goToTask(const StoredFile& file) {
  // Two layers to check: the result fails when the read fails, and a successful result can still
  // hold no task.
  const auto task = container_.read(taskRepositoryProvider)->tasks().getBlock(file.blockId);
  if (!task) {
    printDiagnostic(QStringLiteral("could not read the file's task"), task.error());
    return;
  }
  // A task moved to the trash after the list was read is as good as gone.
  if (!*task || (*task)->deleted || !openOverlayOf(this)) return;
  container_.read(selectionProvider).selectOnly((*task)->id);
  container_.read(timelineViewportProvider).centerOn(instantFrom((*task)->start));
  // Looked up again, since the selection and viewport changes above may already have closed the
  // overlay.
  if (PaletteOverlay* overlay = openOverlayOf(this)) overlay->dismiss();
}

void FilesSheet::remove(const StoredFile& file) {
  // Detaching may set off listeners that close the sheet; the guarded pointer shows whether it
  // still exists before a member is touched.
  QPointer<FilesSheet> self(this);
  const Status removed = container_.read(taskRepositoryProvider)->fields().detachFile(file);
  if (!self || !openOverlayOf(this)) return;
  if (!removed) {
    printDiagnostic(QStringLiteral("could not remove the file from its task"), removed.error());
    footer_->showProblem(QStringLiteral("Could not remove that file from its task."));
  }
  // Runs after a failure too, so the list shows what is stored now.
  reload();
}

}  // namespace nolvex
