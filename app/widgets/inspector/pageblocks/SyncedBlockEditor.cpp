/*
 * Shows a block that lives elsewhere, found by its id in the synced index, and edits it in place
 * with that block's own editor. refresh looks the source up and picks one of three faces; it runs
 * at construction, on new input, when the index changes and after a pick. Edits made in the nested
 * editor go through store to the page that holds the source, while choosing and unsyncing report a
 * change to this block itself. home_ holds the source last found and is empty on the other two
 * faces; the header, the nested editor and unsync work from it.
 */
#include "widgets/inspector/pageblocks/SyncedBlockEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "theme/TarpinColors.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/MathBlockStyle.h"
#include "widgets/inspector/pageblocks/SyncedPicker.h"

namespace nolvex {

namespace MathLook = MathBlockStyle;

namespace {

QPixmap syncGlyph(QRgb colour) {
  const int side = static_cast<int>(MathLook::kSyncedIcon);
  QPixmap glyph(side, side);
  // A new pixmap has undefined pixels, so it is cleared before the glyph is drawn.
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  drawIconGlyph(painter, QStringLiteral("sync"), QPointF(0, 0), MathLook::kSyncedIcon,
                QColor::fromRgba(colour));
  return glyph;
}

void paintLabelIn(QLabel* label, QRgb colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  palette.setColor(QPalette::ButtonText, QColor::fromRgba(colour));
  label->setPalette(palette);
}

}  // namespace

// The widgets of the three faces are built once and share one column; showFace decides which are
// visible. frame_ must be made before from_, unsync_ and frameColumn_, which take it as their
// parent.
SyncedBlockEditor::SyncedBlockEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      column_(new QVBoxLayout(this)),
      choose_(new GhostButton(container, QStringLiteral("sync"),
                              QStringLiteral("Choose a block to sync"), /*compact=*/false,
                              [this] { choose(); }, this)),
      missing_(new QLabel(QStringLiteral("The original of this synced block was deleted, or is "
                                         "somewhere it can no longer be shown from."),
                          this)),
      another_(new GhostButton(container, QStringLiteral("sync"), QStringLiteral("Choose another"),
                               /*compact=*/true, [this] { choose(); }, this)),
      frame_(new QWidget(this)),
      from_(new QLabel(frame_)),
      unsync_(new QPushButton(QStringLiteral("Unsync"), frame_)),
      frameColumn_(new QVBoxLayout(frame_)) {
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  column_->addWidget(choose_, 0, Qt::AlignLeft);
  missing_->setTextFormat(Qt::PlainText);
  missing_->setWordWrap(true);
  missing_->setFont(blockFont(MathLook::kSyncedMissingSize));
  column_->addWidget(missing_);
  column_->addSpacing(MathLook::kSyncedMissingGap);
  column_->addWidget(another_, 0, Qt::AlignLeft);
  column_->addWidget(frame_);

  frameColumn_->setContentsMargins(MathLook::kSyncedInset, 0, 0, 0);
  frameColumn_->setSpacing(MathLook::kSyncedHeaderGap);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(0, 0, 0, 0);
  header->setSpacing(MathLook::kSyncedHeaderGap);
  auto* icon = new QLabel(frame_);
  icon->setPixmap(syncGlyph(blockColors(container).accent));
  header->addWidget(icon);
  from_->setTextFormat(Qt::PlainText);
  from_->setFont(blockFont(MathLook::kSyncedHeaderSize));
  // Ignored lets the label become narrower than its text, so a long source name cannot widen the
  // editor. elideFrom then cuts the text to the width the label was given.
  from_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  header->addWidget(from_, 1);
  unsync_->setFlat(true);
  unsync_->setCursor(Qt::PointingHandCursor);
  unsync_->setFont(blockFont(MathLook::kSyncedHeaderSize));
  connect(unsync_, &QPushButton::clicked, this, [this] { unsync(); });
  header->addWidget(unsync_);
  frameColumn_->addLayout(header);

  // The value passed to the listener is not used, because refresh reads the index itself.
  container.listen(syncedIndexProvider, this, [this](const auto&) { refresh(); });
  refresh();
}

void SyncedBlockEditor::inputChanged() { refresh(); }

// Shows the face for the stored source: none chosen, not in the index, or found.
void SyncedBlockEditor::refresh() {
  // The text colours are set on each refresh, so they follow the theme as it is at that moment.
  const TarpinColors& colors = blockColors(container());
  paintLabelIn(missing_, colors.textMuted);
  paintLabelIn(from_, colors.textMuted);
  QPalette unsyncPalette = unsync_->palette();
  unsyncPalette.setColor(QPalette::ButtonText, QColor::fromRgba(colors.textSecondary));
  unsync_->setPalette(unsyncPalette);
  const QString sourceId = input().block.sourceId.trimmed();
  // An id of nothing but spaces counts as no source chosen.
  if (sourceId.isEmpty()) {
    home_.reset();
    showFace(Face::choose);
    return;
  }
  // The index is held by value for the whole method, so that found stays valid; home_ takes a copy
  // of the entry that outlives it.
  const SyncedIndex index = container().read(syncedIndexProvider);
  const auto found = index.constFind(input().block.sourceId);
  if (found == index.constEnd()) {
    home_.reset();
    showFace(Face::missing);
    return;
  }
  // Worked out before home_ is overwritten, since it compares the old source with the new one. If
  // id, kind, task and page all match, the existing editor is refreshed in place and keeps its
  // widget while the user types. A source whose text changed takes that path; one whose kind
  // changed gets a new editor.
  const bool sameView = sourceView_ && home_ && home_->block.id == found->block.id &&
                        home_->block.kind == found->block.kind && home_->taskId == found->taskId &&
                        home_->page == found->page;
  home_ = *found;
  // The source is there again, so losing it later is worth a new message.
  toldGone_ = false;
  fromText_ = QStringLiteral("Synced from ") + home_->where();
  elideFrom();
  BlockEditorInput nested;
  nested.block = home_->block;
  // Edits of the nested block go to its own page and are not reported as changes to this block.
  nested.onChanged = [this](const PageBlock& edited) { store(edited); };
  nested.taskId = home_->taskId;
  nested.page = home_->page;
  if (sameView) {
    refreshBlockView(sourceView_, nested);
  } else {
    delete sourceView_;
    sourceView_ = editorForBlock(container(), nested, frame_);
    // Without an editor for the block the frame shows just its header.
    if (sourceView_) frameColumn_->addWidget(sourceView_);
  }
  showFace(Face::source);
}

void SyncedBlockEditor::showFace(Face face) {
  face_ = face;
  choose_->setVisible(face == Face::choose);
  missing_->setVisible(face == Face::missing);
  another_->setVisible(face == Face::missing);
  frame_->setVisible(face == Face::source);
  // The nested editor does not outlive the source face. The pointer is cleared with it, so the
  // next refresh that finds a source builds a new editor.
  if (face != Face::source && sourceView_) {
    delete sourceView_;
    sourceView_ = nullptr;
  }
  // The accent line is painted by this widget according to face_, so it has to be repainted when
  // the face changes.
  update();
}

// An edit of the source goes to the page that holds it; when that page no longer holds it the
// edit is lost, and the user is told so once.
void SyncedBlockEditor::store(const PageBlock& source) {
  const Result<bool> stored =
      container().read(taskRepositoryProvider)->pages().updatePageBlockAnywhere(source);
  // A failed save is written to the diagnostics and shows the user nothing; toldGone_ stays as it
  // was.
  if (!stored) {
    printDiagnostic(QStringLiteral("could not save a synced block"), stored.error());
    return;
  }
  if (stored.value()) {
    toldGone_ = false;
    return;
  }
  // Each keystroke may arrive here as an edit. Three lost in a row give one message; a save that
  // succeeds or a refresh that finds the source allows the next.
  if (toldGone_) return;
  toldGone_ = true;
  showSnackBar(container(), this, QStringLiteral("That block is gone \u2014 this change was not saved"));
}

void SyncedBlockEditor::choose() {
  // picker_ is a QPointer and turns null when the closed dialog deletes itself. A second click
  // while it is open does nothing, and a later one opens a new picker.
  if (picker_) return;
  // Copied at opening, so the pick is reported for the block the picker was opened for, even if
  // the editor has been given another one since.
  const PageBlock asOpened = input().block;
  picker_ = new SyncedPicker(container(), asOpened.id, this);
  picker_->setAttribute(Qt::WA_DeleteOnClose);
  const QPointer<SyncedBlockEditor> shown(this);
  connect(picker_, &QDialog::finished, this, [this, shown, asOpened](int) {
    if (!shown || !picker_) return;
    const std::optional<QString> chosen = picker_->chosen();
    // finished is emitted for a cancelled dialog too; then nothing was chosen and the block stays
    // as it is.
    if (!chosen) return;
    PageBlockChanges changes;
    changes.sourceId = *chosen;
    report(asOpened.copyWith(changes));
    refresh();
  });
  // open returns at once, so the result arrives through the finished handler above.
  picker_->open();
}

// Does nothing unless a source is shown. Kind and content come from the source, so the block
// becomes an independent copy in the same place, and the source is not touched.
void SyncedBlockEditor::unsync() {
  if (!home_) return;
  PageBlock copy = home_->block;
  copy.id = input().block.id;
  copy.hidden = input().block.hidden;
  report(copy);
}

// Cuts from the full text in fromText_ and not from what the label shows; otherwise text lost in a
// narrow editor would not come back when it widens. The tooltip carries the full text.
void SyncedBlockEditor::elideFrom() {
  from_->setText(from_->fontMetrics().elidedText(fromText_, Qt::ElideRight,
                                                 std::max(0, from_->width())));
  from_->setToolTip(fromText_);
}

void SyncedBlockEditor::resizeEvent(QResizeEvent* event) {
  BlockEditor::resizeEvent(event);
  elideFrom();
}

// Paints the accent line along the left edge of the frame, in the strip that the left margin of
// frameColumn_ sets aside.
void SyncedBlockEditor::paintEvent(QPaintEvent*) {
  if (face_ != Face::source) return;
  QPainter painter(this);
  const QRect box = frame_->geometry();
  painter.fillRect(QRectF(box.left(), box.top(), MathLook::kSyncedLine, box.height()),
                   QColor::fromRgba(blockColors(container()).accent));
}

}  // namespace nolvex
