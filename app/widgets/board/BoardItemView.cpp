/*
 * Shows one board item as a widget and lets notes, comments and section labels be edited in place.
 * Painting is left to paintBoardItem; a hidden child field, a text box or a line edit by kind, is
 * shown over the card during an edit while the painter omits the text. setItem brings size, field,
 * colours and task subscription in line with the item. An edit is armed by setEditing and ends
 * through finishEdit, whether by lost focus, Esc, Enter in a label or the owner, and the armed
 * flag makes it store and report only once.
 */
#include "widgets/board/BoardItemView.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

#include "core/cells/Container.h"
#include "models/board/BoardItemKind.h"
#include "models/board/BoardItemX.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/board/BoardCardLook.h"
#include "widgets/common/LineSpacedTextLayout.h"

namespace nolvex {

namespace {

using M = BoardCardMetrics;

const TarpinColors& viewColors(Container& container) {
  return container.read(themeColorsProvider).state();
}

bool isTextKind(BoardItemKind kind) {
  return kind == BoardItemKind::note || kind == BoardItemKind::comment ||
         kind == BoardItemKind::section;
}

QFont fieldFont(double px, QFont::Weight weight) {
  QFont font;
  font.setPixelSize(static_cast<int>(px));
  font.setWeight(weight);
  return font;
}

}  // namespace

BoardItemView::BoardItemView(Container& container, BoardItem item, bool editing,
                             std::function<void()> onDoneEditing, QWidget* parent)
    : QWidget(parent),
      container_(container),
      item_(std::move(item)),
      onDoneEditing_(std::move(onDoneEditing)) {
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  container_.listen(themeColorsProvider, this, [this](const auto&) {
    styleField();
    update();
  });
  // Builds the field, so it has to run before setEditing, which needs one to show.
  setItem(item_);
  setEditing(editing);
}

BoardItemView::~BoardItemView() {
  // The board closing under an edit keeps what was typed, but calls nobody back on its way out.
  if (editArmed_) storeEdit();
  editArmed_ = false;
  // The fields are children and outlive this body, being destroyed by the QWidget base; without
  // their filters they no longer send events here.
  if (note_) note_->removeEventFilter(this);
  if (label_) label_->removeEventFilter(this);
}

// Painting and placeField both start from this point, which keeps the field aligned with the
// painted card.
QPoint BoardItemView::cardOffset() {
  return {M::kShadowMargin, M::kShadowMargin};
}

QWidget* BoardItemView::field() const {
  if (note_) return note_;
  return label_;
}

void BoardItemView::setItem(const BoardItem& item) {
  const BoardItemKind before = BoardItemX::itemKind(item_);
  const bool firstTime = !note_ && !label_;
  item_ = item;
  const BoardItemKind kind = BoardItemX::itemKind(item_);
  const QSize card = BoardItemX::size(item_).toSize();
  // The widget is larger than the card to leave room for the shadow: a 200 by 120 card with a
  // margin of 20 takes 240 by 160.
  setFixedSize(card + QSize(2 * M::kShadowMargin, 2 * M::kShadowMargin));
  if (firstTime || before != kind) rebuildField();
  // During an edit the field holds text not yet stored, so an incoming item must not overwrite it.
  if (!editing_) fillField();
  styleField();
  placeField();
  watchTask();
  update();
}

void BoardItemView::rebuildField() {
  delete note_;
  delete label_;
  note_ = nullptr;
  label_ = nullptr;
  const BoardItemKind kind = BoardItemX::itemKind(item_);
  if (!isTextKind(kind)) return;
  if (kind == BoardItemKind::section) {
    label_ = new QLineEdit(this);
    label_->setFrame(false);
    label_->setFont(fieldFont(M::kSectionLabelPx, QFont::DemiBold));
    label_->setFixedWidth(M::kSectionFieldWidth);
    label_->installEventFilter(this);
    label_->hide();
    return;
  }
  note_ = new QPlainTextEdit(this);
  // Qt's own plain-text layout ignores a line height; the field reads like the painted card.
  auto* document = new QTextDocument(note_);
  auto* spaced = new LineSpacedTextLayout(document);
  // QPlainTextEdit accepts only a document that already has a plain-text layout, so this has to
  // come before setDocument.
  document->setDocumentLayout(spaced);
  note_->setDocument(document);
  spaced->setLineHeight(M::kNoteLineHeight);
  note_->setFrameShape(QFrame::NoFrame);
  note_->setFont(fieldFont(M::kNotePx, QFont::Normal));
  note_->setPlaceholderText(kind == BoardItemKind::comment
                                ? QStringLiteral("Double-click to comment")
                                : QStringLiteral("Double-click to write"));
  note_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  note_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  note_->viewport()->setAutoFillBackground(false);
  note_->setAttribute(Qt::WA_TranslucentBackground);
  note_->document()->setDocumentMargin(0);
  note_->installEventFilter(this);
  note_->hide();
}

void BoardItemView::fillField() {
  if (label_ && label_->text() != item_.label) label_->setText(item_.label);
  // Setting equal text again would still reset the cursor and the undo history, so it is skipped.
  if (!note_ || note_->toPlainText() == item_.content) return;
  note_->setPlainText(item_.content);
}

void BoardItemView::styleField() {
  const TarpinColors& colors = viewColors(container_);
  const std::optional<QRgb> colour = boardCardColour(item_, colors);
  QWidget* editor = field();
  if (!editor) return;
  QPalette palette = editor->palette();
  // A label lies on a section's faint tint and uses the normal text colour; a note needs the ink
  // that suits its card's colour.
  const QColor ink = label_ ? QColor::fromRgba(colors.text) : boardInkOn(colour, colors);
  palette.setColor(QPalette::Text, ink);
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Window, Qt::transparent);
  palette.setColor(QPalette::PlaceholderText, boardMutedInkOn(colour, colors));
  palette.setColor(QPalette::Highlight, withAlphaF(colors.accent, 0.3));
  palette.setColor(QPalette::HighlightedText, ink);
  editor->setPalette(palette);
}

void BoardItemView::placeField() {
  const QPoint origin = cardOffset();
  const int pad = static_cast<int>(M::kPadding);
  if (note_) {
    note_->setGeometry(
        QRect(origin, BoardItemX::size(item_).toSize()).adjusted(pad, pad, -pad, -pad));
  }
  if (label_) {
    label_->move(origin + QPoint(pad - 2, pad - 2));
    label_->setFixedHeight(label_->sizeHint().height());
  }
}

void BoardItemView::watchTask() {
  const bool isTask = BoardItemX::itemKind(item_) == BoardItemKind::task;
  const QString id = isTask ? item_.content : QString();
  // setItem comes here on each change of the item, so an active watch on the same task is kept
  // rather than renewed.
  if (id == watchedTaskId_ && (taskWatch_.active() || id.isEmpty())) return;
  watchedTaskId_ = id;
  taskWatch_ = id.isEmpty() ? Subscription()
                            : container_.subscribe(blockStreamProvider(id),
                                                   [this](const auto&) { update(); });
}

// The view lets mouse events through to what lies beneath except during an edit, when the field
// needs them.
void BoardItemView::setEditing(bool editing) {
  if (editing == editing_) return;
  editing_ = editing;
  setAttribute(Qt::WA_TransparentForMouseEvents, !editing);
  QWidget* editor = field();
  if (!editing) {
    // Clearing focus sends a focus-out that runs finishEdit through the event filter, and its
    // callback may delete this view. The pointer is therefore checked before each further use of a
    // member.
    QPointer<BoardItemView> alive(this);
    if (editor && editor->hasFocus()) editor->clearFocus();
    // Covers a field that did not have focus; if the focus-out has already ended the edit, this
    // does nothing.
    if (alive) finishEdit();
    if (!alive) return;
    if (QWidget* still = field()) still->hide();
    update();
    return;
  }
  if (!editor) return;
  fillField();
  // Armed only after fillField has loaded the item's text, so whatever ends the edit stores a
  // field with the right content.
  editArmed_ = true;
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
  if (note_) note_->moveCursor(QTextCursor::End);
  if (label_) label_->selectAll();
  update();
}

void BoardItemView::finishEdit() {
  if (!editArmed_) return;
  // Disarmed before storing and calling back: the owner may answer with setEditing(false), whose
  // focus-out would otherwise end the same edit again.
  editArmed_ = false;
  storeEdit();
  if (onDoneEditing_) onDoneEditing_();
}

// Fills only the value its field provides, content for a note or comment and label for a section;
// the other stays empty. Note text is kept exactly as typed, while a label is trimmed, so "  Ideas
// " becomes "Ideas" and a blank one "Section".
void BoardItemView::storeEdit() {
  std::optional<QString> content;
  std::optional<QString> label;
  if (note_) content = note_->toPlainText();
  if (label_) {
    const QString trimmed = label_->text().trimmed();
    label = trimmed.isEmpty() ? QStringLiteral("Section") : trimmed;
    label_->setText(*label);
  }
  (void)container_.read(taskRepositoryProvider)
      ->boards()
      .setBoardItemText(item_.id, content, label);
}

bool BoardItemView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field()) {
    if (event->type() == QEvent::FocusOut && editArmed_) {
      // The owner may drop this view when told the edit ended; the event then goes no further.
      QPointer<BoardItemView> alive(this);
      finishEdit();
      if (!alive) return true;
    } else if (event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && editArmed_) {
      // Esc belongs to the field while it is written in: it ends the edit, keeping the text,
      // and only a second one reaches the board.
      finishEdit();
      return true;
    } else if (label_ && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Dropping focus ends the edit through the focus-out branch above. Only a label does this;
        // in a note Enter starts a new line.
        label_->clearFocus();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void BoardItemView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.translate(cardOffset());
  const TarpinColors& colors = viewColors(container_);
  BoardItemPaintInputs inputs{colors};
  const BoardItemKind kind = BoardItemX::itemKind(item_);
  if (kind == BoardItemKind::image) {
    const bool exists = QFileInfo(item_.content).isFile();
    // The file's existence is tested at each paint, but decoding is repeated only when the path or
    // that answer changes, so a file that vanishes or returns is noticed at the next repaint.
    if (picture_.path != item_.content || picture_.exists != exists) {
      picture_ = loadBoardPicture(item_.content);
    }
    inputs.picture = &picture_;
  } else if (kind == BoardItemKind::task && !watchedTaskId_.isEmpty()) {
    const auto& row = container_.read(blockStreamProvider(watchedTaskId_));
    if (row.hasValue()) inputs.task = row.value();
  }
  // Needs a field as well as the flag, since a kind without one can be set to editing and must
  // still paint itself.
  inputs.textInField = editing_ && field();
  paintBoardItem(painter, item_, inputs);
}

}  // namespace nolvex
