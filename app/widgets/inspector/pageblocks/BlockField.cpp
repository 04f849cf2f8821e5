/*
 * Keeps a text input's typing local and hands the whole text to onChanged after a pause, on Enter
 * in a one-line field, on losing focus or on destruction. Typing runs from textChanged through
 * handleTyping and schedule to report, while text set by code goes through showText, whose
 * applying_ flag keeps it from counting as an edit. The format operations and linkTo compute a new
 * text and selection, pass them to apply and then save, since apply itself reports nothing.
 * lastText_ holds the last text accounted for, and every path that changes the text must keep it
 * in step.
 */
#include "widgets/inspector/pageblocks/BlockField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "core/cells/Container.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/shell/EditorFocusCells.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "theme/WritingLook.h"
#include "widgets/common/LiveMarkupHighlighter.h"
#include "widgets/common/SaveTimer.h"
#include "widgets/companion/NixoMentionBar.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"

namespace nolvex {
namespace {

QRgb blockInkColor(const TarpinColors& colors, BlockInk ink) {
  switch (ink) {
    case BlockInk::secondary:
      return colors.textSecondary;
    case BlockInk::muted:
      return colors.textMuted;
    case BlockInk::accent2:
      return colors.accent2;
    case BlockInk::text:
      break;
  }
  return colors.text;
}

// A one-line field never holds a line break: pasted ones become blanks.
QString oneLineText(QString text) {
  // Each break becomes exactly one blank, so the length and all caret positions stay the same:
  // "a\nb" turns into "a b", both three long.
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
  text.replace(QChar::LineSeparator, QLatin1Char(' '));
  return text;
}

}  // namespace

BlockField::BlockField(Container& container, BlockFieldInput input, QWidget* parent,
                       std::unique_ptr<SaveTimer> saveTimer)
    : QWidget(parent),
      container_(container),
      input_(std::move(input)),
      saveTimer_(saveTimer ? std::move(saveTimer) : makeQtSaveTimer()),
      editor_(new DescriptionField(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(editor_);
  editor_->setMinLines(1);
  editor_->document()->setDocumentMargin(0);
  if (!input_.multiline) {
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setTabChangesFocus(true);
  }
  if (input_.liveMarkup) highlighter_ = new LiveMarkupHighlighter(editor_->document());
  if (target()) {
    mentionBar_ = new NixoMentionBar(
        container_, *input_.taskId,
        [this](const NixoMention& mention, const TaskBlock& task) {
          linkTo(mention, task.title, task.id);
        },
        this);
    column->addWidget(mentionBar_);
    mentionBar_->setMention(std::nullopt);
  }
  // The remembered text is the one shown, after the one-line clean-up; remembering the raw text
  // would make the first change report look like an edit.
  lastText_ = input_.multiline ? input_.text : oneLineText(input_.text);
  showText(lastText_);
  restyle();
  container_.listen(themeColorsProvider, this, [this](const auto&) { restyle(); });
  if (input_.liveMarkup) {
    container_.listen(companionSettingsProvider, this, [this](const auto&) { restyle(); });
  }
  editor_->installEventFilter(this);
  // Connected after the first text and style are in place, so building the field schedules no
  // save.
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
    if (!applying_) handleTyping();
  });
  // Caret moves made under applying_ are skipped, because selectionValid_ must stay false after an
  // outside text until the caret moves on its own.
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (applying_) return;
    selectionValid_ = true;
    if (mentionBar_) scheduleMentionRefresh();
  });
}

BlockField::~BlockField() {
  // The last save below can call back into an editor that answers with takeText; this flag turns
  // that call into a no-op during destruction.
  removing_ = true;
  // The writing-focus clean-up and the handle's run after the frame, around the last save.
  if (const std::optional<WritingTarget> own = target()) releaseWritingFocus(container_, *own);
  // Must run here, while the child editor still exists, because report reads the text from it.
  flushPending();
  releaseAfterFrame(container_, descriptionFormatControllerProvider, owner_);
  editor_->removeEventFilter(this);
}

std::optional<WritingTarget> BlockField::target() const {
  if (!input_.taskId || !input_.page || !input_.pageBlockId) return std::nullopt;
  return WritingTarget{*input_.taskId, *input_.page, *input_.pageBlockId};
}

QString BlockField::text() const {
  return editor_->toPlainText();
}

bool BlockField::savePending() const {
  return saveTimer_->pending();
}

// Style and hint are applied even while the field has focus, but the text is not, so typing is
// never overwritten. The live markup and autofocus choices are carried over from creation, since
// the highlighter is built only in the constructor.
void BlockField::setInput(BlockFieldInput input) {
  const QString previous = std::exchange(input_.text, input.text);
  const bool liveMarkup = input_.liveMarkup;
  const bool autofocus = input_.autofocus;
  const bool restyleNeeded = !(input.style == input_.style) || input.hint != input_.hint;
  input_ = std::move(input);
  input_.liveMarkup = liveMarkup;
  input_.autofocus = autofocus;
  if (restyleNeeded) restyle();
  if (editor_->hasFocus()) return;
  const QString incoming = input_.multiline ? input_.text : oneLineText(input_.text);
  // Only a text that differs from the previous input replaces what is shown. If the input is "a"
  // again while the field shows "ab", "ab" stays.
  if (input_.text == previous || incoming == editor_->toPlainText()) return;
  showText(incoming);
  lastText_ = incoming;
  selectionValid_ = false;
}

void BlockField::takeText(const QString& text) {
  if (removing_) return;
  const QString shown = input_.multiline ? text : oneLineText(text);
  apply(MarkupEdit{shown, shown.size(), shown.size()});
}

// setPlainText emits the text and caret signals before it returns, so the flag around it is enough
// to mute both handlers.
void BlockField::showText(const QString& text) {
  applying_ = true;
  editor_->setPlainText(text);
  applying_ = false;
}

void BlockField::restyle() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPalette palette = editor_->palette();
  palette.setColor(QPalette::Text, QColor::fromRgba(blockInkColor(colors, input_.style.ink)));
  palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors.textMuted));
  palette.setColor(QPalette::Base, Qt::transparent);
  editor_->setPalette(palette);
  editor_->setCaretColor(colors.accent);
  editor_->setPlaceholderText(input_.hint);
  applyFont();
  if (highlighter_) {
    MarkupLook look = writingLook(colors, container_.read(companionSettingsProvider));
    // The look's own text colour is replaced by the field's ink, so a muted field stays muted when
    // live markup is drawn.
    look.text = blockInkColor(colors, input_.style.ink);
    highlighter_->setLook(look);
  }
  // Comes last because the height depends on the font and line height set above.
  editor_->fitHeight();
}

void BlockField::applyFont() {
  const BlockFieldStyle& style = input_.style;
  QFont font = blockFont(style.size, style.weight);
  if (!style.families.isEmpty()) font.setFamilies(style.families);
  font.setItalic(style.italic);
  font.setStrikeOut(style.strike);
  editor_->setFont(font);
  editor_->setLineHeight(style.lineHeight);
}

void BlockField::handleTyping() {
  QString now = editor_->toPlainText();
  if (!input_.multiline && now.contains(QLatin1Char('\n'))) {
    const int caret = editor_->textCursor().position();
    now = oneLineText(now);
    // Setting the text sends the caret to the start, so it is saved before and put back after.
    // With "ab\ncd" pasted and the caret at 5, the text becomes "ab cd" and the caret returns to
    // 5.
    showText(now);
    QTextCursor cursor(editor_->document());
    cursor.setPosition(std::min<int>(caret, int(now.size())));
    editor_->setTextCursor(cursor);
  }
  // A restyle of the document reports a change too; only a changed text is an edit.
  if (now == lastText_) return;
  lastText_ = std::move(now);
  schedule();
  if (mentionBar_) scheduleMentionRefresh();
}

void BlockField::schedule() {
  // The text is not captured here but read when the timer fires, so the save carries whatever is
  // in the field by then.
  saveTimer_->start(kBlockFieldSaveDelayMs, [this] { report(); });
}

void BlockField::report() {
  if (input_.onChanged) input_.onChanged(editor_->toPlainText());
}

void BlockField::flushPending() {
  if (!saveTimer_->pending()) return;
  // Cancelled before reporting, so the same text is not saved a second time by the timer.
  saveTimer_->cancel();
  report();
}

// Clearing the handler also silences Enter, focus loss and the destructor's flush. It holds until
// setInput brings a new handler.
void BlockField::forget() {
  saveTimer_->cancel();
  input_.onChanged = nullptr;
}

// One keystroke changes both text and caret and so asks twice; the flag folds these into one
// refresh on the next turn of the event loop, when both are settled. With this as the timer's
// context, nothing runs once the field is destroyed.
void BlockField::scheduleMentionRefresh() {
  if (refreshWaiting_) return;
  refreshWaiting_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshWaiting_ = false;
    refreshMention();
  });
}

// Callers check mentionBar_ before scheduling, so it is used here without a test. A selection
// counts as no mention.
void BlockField::refreshMention() {
  const QTextCursor cursor = editor_->textCursor();
  const std::optional<NixoMention> found =
      cursor.hasSelection() ? std::nullopt
                            : nixoMentionAt(editor_->toPlainText(), cursor.position());
  if (mentions_.refresh(found)) mentionBar_->setMention(mentions_.shown());
}

// The pair is anchor then caret, so a selection made backwards has its start after its end. The
// pair -1, -1 stands for no usable selection.
std::pair<qsizetype, qsizetype> BlockField::selectionRange() const {
  if (!selectionValid_) return {-1, -1};
  const QTextCursor cursor = editor_->textCursor();
  return {cursor.anchor(), cursor.position()};
}

// Positions are clamped to the new text: with six characters, a start of 2 and an end of 9 select
// 2 to 6. The selection is marked valid afterwards, so a second format operation works on the
// range the first one left.
void BlockField::apply(const MarkupEdit& edit) {
  showText(edit.text);
  QTextCursor cursor(editor_->document());
  cursor.setPosition(int(std::clamp<qsizetype>(edit.start, 0, edit.text.size())));
  cursor.setPosition(int(std::clamp<qsizetype>(edit.end, 0, edit.text.size())),
                     QTextCursor::KeepAnchor);
  // showText has already dropped the flag, so it is raised again for the caret move.
  applying_ = true;
  editor_->setTextCursor(cursor);
  applying_ = false;
  selectionValid_ = true;
  lastText_ = edit.text;
}

void BlockField::wrapSelection(const QString& marker) {
  const auto [start, end] = selectionRange();
  // The namespace is needed because the member of the same name hides the free function.
  apply(nolvex::wrapSelection(editor_->toPlainText(), start, end, marker));
  schedule();
}

void BlockField::setLineSize(int size) {
  const auto [start, end] = selectionRange();
  apply(sizeSelectedLines(editor_->toPlainText(), start, end, size));
  schedule();
}

void BlockField::toggleLinePrefix(const QString& kind) {
  const auto [start, end] = selectionRange();
  apply(prefixSelectedLines(editor_->toPlainText(), start, end, kind));
  schedule();
}

void BlockField::linkTo(const NixoMention& mention, const QString& title, const QString& taskId) {
  apply(linkOverMention(editor_->toPlainText(), mention, title, taskId));
  mentions_.linkedAt(mention.start);
  if (mentionBar_) mentionBar_->setMention(std::nullopt);
  editor_->setFocus();
  // A save still waiting from typing the mention is dropped, since the report below already
  // carries the finished text.
  saveTimer_->cancel();
  report();
}

bool BlockField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_) {
    switch (event->type()) {
      case QEvent::FocusIn:
        onFocusIn();
        break;
      case QEvent::FocusOut:
        onFocusOut();
        break;
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape is swallowed only if there was a mention to dismiss; otherwise it goes on to the
        // checks below and the editor.
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat() && mentionBar_ &&
            mentions_.dismiss()) {
          mentionBar_->setMention(std::nullopt);
          return true;
        }
        // The keypad flag is ignored so that keypad keys reach the bar too, while Shift, Ctrl and
        // the like bypass it. The bar is asked before the one-line Enter below, so an Enter it
        // handles does not also save.
        if (mentionBar_ && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            mentionBar_->handleKey(key->key()))
          return true;
        if (!input_.multiline && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
          report();
          // Answering true keeps the key from the editor, which would insert a line break.
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void BlockField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (autofocused_) return;
  // Set on the first show whatever the autofocus choice, so showing the field again later never
  // steals the focus.
  autofocused_ = true;
  if (input_.autofocus) editor_->setFocus(Qt::OtherFocusReason);
}

void BlockField::onFocusIn() {
  DescriptionFormatController handle;
  handle.owner = owner_;
  handle.wrapSelection = [this](const QString& marker) { wrapSelection(marker); };
  // Without live markup the two line formats stay unset in the handle, leaving only wrapSelection.
  if (input_.liveMarkup) {
    handle.setLineSize = std::function<void(int)>([this](int size) { setLineSize(size); });
    handle.toggleLinePrefix = std::function<void(const QString&)>(
        [this](const QString& kind) { toggleLinePrefix(kind); });
  }
  publishHandle(container_, descriptionFormatControllerProvider, this, handle);
  if (const std::optional<WritingTarget> own = target()) {
    container_.set(lastWritingFocusProvider, std::optional<WritingFocus>(WritingFocus{*own}));
  }
}

void BlockField::onFocusOut() {
  releaseHandle(container_, descriptionFormatControllerProvider, owner_);
  // Once unfocused, the field accepts new text from setInput, so typed text has to be reported
  // before that can replace it.
  flushPending();
}

}  // namespace nolvex
