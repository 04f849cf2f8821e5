/*
 * Edits a block's list through one row of widgets per entry, matched by position. Adding, removing
 * or ticking first flushes the fields, then copies the list from the current block, alters the
 * copy and passes it to change, which reports the new block and calls sync. Typing takes a shorter
 * path: the field's onChanged reports the block without a sync. sync makes the number of rows fit
 * the list and then hands each row its entry, and it also runs when a new input arrives from
 * outside.
 */
#include "widgets/inspector/pageblocks/ListBlockEditors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockListParts.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"
#include "widgets/inspector/pageblocks/TextBlockStyle.h"

namespace nolvex {

namespace TS = TextBlockStyle;

namespace {

// Called from the editors' initialiser lists, after the base widget is built, so the layout can be
// installed on the editor at once.
QVBoxLayout* listColumnOf(QWidget* editor) {
  auto* column = new QVBoxLayout(editor);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  return column;
}

QHBoxLayout* listRowLayoutOf(QWidget* row) {
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  return line;
}

// A row may go while its own remove button is still answering the click: it leaves the layout
// at once and is deleted after the event.
void retireListRow(QVBoxLayout* column, QWidget* row) {
  // The fields are told while the row is still whole, since the row object lives on until the
  // deferred delete.
  for (BlockField* field : row->findChildren<BlockField*>()) field->forget();
  column->removeWidget(row);
  row->hide();
  row->deleteLater();
}

// Typed but unsaved texts are saved first, so that a structural change builds on them.
template <class Row>
void flushListRows(const QList<Row>& rows) {
  for (const Row& row : rows) row.field->flushPending();
}

// The lines editor serves links, numbered steps and, for every other kind, bullets.
LineMarkerKind markerKindOf(PageBlockKind kind) {
  // This choice and addLineLabelOf below must treat the kinds alike, or the button would name
  // something other than the marker shows.
  if (kind == PageBlockKind::links) return LineMarkerKind::link;
  if (kind == PageBlockKind::numbered) return LineMarkerKind::number;
  return LineMarkerKind::bullet;
}

QString addLineLabelOf(PageBlockKind kind) {
  if (kind == PageBlockKind::links) return QStringLiteral("Add link");
  if (kind == PageBlockKind::numbered) return QStringLiteral("Add step");
  return QStringLiteral("Add bullet");
}

}  // namespace

ChecklistBlockEditor::ChecklistBlockEditor(Container& container, BlockEditorInput input,
                                           QWidget* parent)
    : BlockEditor(container, std::move(input), parent), column_(listColumnOf(this)) {
  add_ = new GhostButton(
      container, QStringLiteral("add"), QStringLiteral("Add step"), /*compact=*/true,
      [this] {
        // Must come before the copy below: a list copied earlier would lack the text just typed,
        // and change would then report the old text over it.
        flushListRows(rows_);
        // this-> is needed because the constructor's parameter has the same name and was already
        // moved into the base class.
        QList<PageBlockCheck> checks = this->input().block.checks;
        checks.append(PageBlockCheck{});
        change(checks);
      },
      this);
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(add_);
  addRow->addStretch();
  // The button's line enters the column first; sync inserts rows at their index in front of it, so
  // it stays at the bottom.
  column_->addLayout(addRow);
  sync();
}

// Reports the block with its checks replaced and the rest as it was. sync then reads input()
// again, so it depends on report having put the new block there.
void ChecklistBlockEditor::change(const QList<PageBlockCheck>& checks) {
  PageBlockChanges changes;
  changes.checks = checks;
  report(input().block.copyWith(changes));
  sync();
}

// The index must be within the list, as at() requires; sync asks just for positions it has
// checked. A done step is muted and struck through, so the style is built anew on each sync.
BlockFieldInput ChecklistBlockEditor::stepInput(int index) {
  const PageBlockCheck& check = input().block.checks.at(index);
  BlockFieldInput field =
      blockFieldInput(input(), check.text, QStringLiteral("Step"), /*targeted=*/false);
  field.style.size = TS::kLineSize;
  field.style.ink = check.done ? BlockInk::muted : BlockInk::text;
  field.style.strike = check.done;
  // The list is read when the text arrives, not when the handler is made, so edits to other steps
  // are kept. A text arriving late for a position that is gone is dropped: with two steps left,
  // index 2 is ignored.
  field.onChanged = [this, index](const QString& text) {
    QList<PageBlockCheck> checks = input().block.checks;
    if (index >= checks.size()) return;
    checks[index].text = text;
    PageBlockChanges changes;
    changes.checks = checks;
    // No sync here, as a new text leaves the number of rows unchanged.
    report(input().block.copyWith(changes));
  };
  return field;
}

void ChecklistBlockEditor::sync() {
  // Rows are retired from the end, whichever entry was removed. With steps A, B, C and B removed,
  // the list is A, C: the third row goes, and the loop at the end gives the second row C's text
  // and tick.
  const QList<PageBlockCheck>& checks = input().block.checks;
  while (rows_.size() > checks.size()) retireListRow(column_, rows_.takeLast().row);
  while (rows_.size() < checks.size()) {
    // The handlers below can hold this index for good, because rows are appended and taken away at
    // the end and so never change position.
    const int index = int(rows_.size());
    Row row;
    row.row = new QWidget(this);
    QHBoxLayout* line = listRowLayoutOf(row.row);
    row.box = new CheckBoxMark(
        container(),
        [this, index] {
          flushListRows(rows_);
          QList<PageBlockCheck> flipped = input().block.checks;
          // Checked after the flush, since flushing can report and the list is read afresh after
          // it.
          if (index >= flipped.size()) return;
          flipped[index].done = !flipped[index].done;
          change(flipped);
        },
        row.row);
    row.field = new BlockField(container(), stepInput(index), row.row);
    // The name follows the position, not the step: the third row of block "a" is "a-check-2".
    row.field->setObjectName(input().block.id + QStringLiteral("-check-") + QString::number(index));
    row.remove = new BlockGlyphButton(
        container(), QStringLiteral("close"), TS::kRemoveMark, QStringLiteral("Remove this step"),
        [this, index] {
          // Saves the other rows' typed texts too; they would otherwise be missing from the
          // shortened list.
          flushListRows(rows_);
          QList<PageBlockCheck> fewer = input().block.checks;
          if (index >= fewer.size()) return;
          fewer.removeAt(index);
          change(fewer);
        },
        row.row);
    line->addWidget(row.box, 0, Qt::AlignTop);
    line->addSpacing(TS::kCheckGap);
    line->addWidget(row.field, 1);
    line->addWidget(row.remove, 0, Qt::AlignTop);
    column_->insertWidget(index, row.row);
    rows_.append(row);
  }
  // Covers new and kept rows alike, since a kept row may now stand for a different step.
  for (int i = 0; i < rows_.size(); ++i) {
    rows_[i].box->setDone(checks.at(i).done);
    rows_[i].field->setInput(stepInput(i));
  }
}

void ChecklistBlockEditor::inputChanged() {
  sync();
}

// Works as the checklist does, with the block's links list holding the lines for links, bullets
// and numbered steps alike. The button's label is chosen once, from the kind the block has at
// construction.
LinesEditor::LinesEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent), column_(listColumnOf(this)) {
  add_ = new GhostButton(
      container, QStringLiteral("add"), addLineLabelOf(this->input().block.kind),
      /*compact=*/true,
      [this] {
        flushListRows(rows_);
        QStringList lines = this->input().block.links;
        lines.append(QString());
        change(lines);
      },
      this);
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(add_);
  addRow->addStretch();
  column_->addLayout(addRow);
  sync();
}

void LinesEditor::change(const QStringList& lines) {
  PageBlockChanges changes;
  changes.links = lines;
  report(input().block.copyWith(changes));
  sync();
}

// Builds the field for one line; the index must be within the list. Links get an address hint, the
// accent ink and a single line, while other kinds get plain text that may run over several lines.
BlockFieldInput LinesEditor::lineInput(int index) {
  const bool links = input().block.kind == PageBlockKind::links;
  BlockFieldInput field =
      blockFieldInput(input(), input().block.links.at(index),
                      links ? QStringLiteral("https://\u2026") : QStringLiteral("Write a line"),
                      /*targeted=*/false);
  field.style.size = TS::kLineSize;
  field.style.ink = links ? BlockInk::accent2 : BlockInk::text;
  field.multiline = !links;
  field.onChanged = [this, index](const QString& text) {
    QStringList lines = input().block.links;
    // As in the checklist, a text for a line that no longer exists is dropped rather than written
    // past the end.
    if (index >= lines.size()) return;
    lines[index] = text;
    PageBlockChanges changes;
    changes.links = lines;
    report(input().block.copyWith(changes));
  };
  return field;
}

void LinesEditor::sync() {
  const QStringList& lines = input().block.links;
  while (rows_.size() > lines.size()) retireListRow(column_, rows_.takeLast().row);
  while (rows_.size() < lines.size()) {
    const int index = int(rows_.size());
    Row row;
    row.row = new QWidget(this);
    QHBoxLayout* line = listRowLayoutOf(row.row);
    // The marker's kind is fixed when the row is made; the loop at the end of sync updates just
    // its number.
    row.marker = new LineMarker(container(), markerKindOf(input().block.kind), row.row);
    row.field = new BlockField(container(), lineInput(index), row.row);
    row.field->setObjectName(input().block.id + QStringLiteral("-line-") + QString::number(index));
    row.remove = new BlockGlyphButton(
        container(), QStringLiteral("close"), TS::kRemoveMark, QStringLiteral("Remove this line"),
        [this, index] {
          // The flush may report a block, so the list to shorten is copied after it.
          flushListRows(rows_);
          QStringList fewer = input().block.links;
          if (index >= fewer.size()) return;
          fewer.removeAt(index);
          change(fewer);
        },
        row.row);
    line->addWidget(row.marker);
    line->addWidget(row.field, 1);
    line->addWidget(row.remove, 0, Qt::AlignTop);
    column_->insertWidget(index, row.row);
    rows_.append(row);
  }
  for (int i = 0; i < rows_.size(); ++i) {
    rows_[i].marker->setNumber(i + 1);
    rows_[i].field->setInput(lineInput(i));
  }
}

void LinesEditor::inputChanged() {
  sync();
}

}  // namespace nolvex
