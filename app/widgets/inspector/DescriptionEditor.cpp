/*
 * Edits a task's description as markup text, with a preview, a tool strip and a bar for mentions.
 * Typing goes through handleTyping(), which starts a delayed save and a mention check; formatting
 * commands and links compute a MarkupEdit and go through apply(). While the field has focus, a
 * handle with the formatting commands is published for others to call. Losing focus, opening the
 * preview and destruction write a waiting save at once. The applying_ flag separates the editor's
 * own text changes from the user's.
 */
#include "widgets/inspector/DescriptionEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "core/cells/Container.h"
#include "models/task/EditTargets.h"
#include "state/shell/EditorFocusCells.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "theme/BundledFonts.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "utils/markup/WordCount.h"
#include "widgets/common/LiveMarkupHighlighter.h"
#include "widgets/common/MarkupPreview.h"
#include "widgets/common/SaveTimer.h"
#include "widgets/companion/NixoMentionBar.h"
#include "widgets/inspector/DescriptionBox.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/VersionHistorySheet.h"
#include "widgets/inspector/WritingFontButton.h"

namespace nolvex {
namespace {

const QString kDescriptionHint =
    QStringLiteral("Add notes, context, links\u2026 (type / for blocks, [[ or @ to link)");
const QString kDescriptionEmptyPreview = QStringLiteral("No description yet.");
constexpr int kDescriptionPreviewMinHeight = 72;
constexpr int kDescriptionStripIconSize = 16;
constexpr int kDescriptionCountPixelSize = 11;
constexpr QMargins kDescriptionBoxInsets{10, 8, 6, 4};
constexpr int kDescriptionStripSpacing = 2;

// The icon is ordinary button text drawn in the icon font, so setPreviewing() can swap it later
// with setText() alone.
QToolButton* descriptionStripButton(const QString& glyph, const QString& tooltip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  QFont icons(kIconFontFamily);
  icons.setPixelSize(kDescriptionStripIconSize);
  button->setFont(icons);
  button->setText(glyph);
  button->setToolTip(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// Members are initialised in the order of their declaration, which must therefore put box_ before
// the children that take it as parent, and field_ before highlighter_. A null saveTimer is
// replaced by a Qt timer.
DescriptionEditor::DescriptionEditor(Container& container, const QString& text,
                                     std::function<void(const QString&)> onChange,
                                     const QString& taskId, int page,
                                     std::unique_ptr<SaveTimer> saveTimer, QWidget* parent)
    : QWidget(parent),
      container_(container),
      liveContainer_(&container),
      onChange_(std::move(onChange)),
      taskId_(taskId),
      page_(page),
      saveTimer_(saveTimer ? std::move(saveTimer) : makeQtSaveTimer()),
      box_(new DescriptionBox(this)),
      field_(new DescriptionField(box_)),
      highlighter_(new LiveMarkupHighlighter(field_->document())),
      preview_(new QTextEdit(box_)),
      wordCount_(new QLabel(box_)),
      linkButton_(descriptionStripButton(QStringLiteral("alternate_email"),
                                         QStringLiteral("Link another note (or type [[ or @)"),
                                         box_)),
      historyButton_(descriptionStripButton(QStringLiteral("history"),
                                            QStringLiteral("What this used to say"), box_)),
      previewButton_(
          descriptionStripButton(QStringLiteral("visibility"), QStringLiteral("Preview"), box_)),
      mentionBar_(new NixoMentionBar(
          container, taskId,
          [this](const NixoMention& mention, const TaskBlock& task) {
            linkTo(mention, task.title, task.id);
          },
          this)),
      lastText_(text),
      passedText_(text) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(box_);
  layout->addWidget(mentionBar_);
  auto* inBox = new QVBoxLayout(box_);
  inBox->setContentsMargins(kDescriptionBoxInsets);
  inBox->setSpacing(0);
  inBox->addWidget(field_);
  inBox->addWidget(preview_);
  // The tool strip holds the box's lower right corner, under the text, so text never runs
  // beneath it.
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(kDescriptionStripSpacing);
  strip->addStretch(1);
  wordCount_->setTextFormat(Qt::PlainText);
  QFont countFont = wordCount_->font();
  countFont.setPixelSize(kDescriptionCountPixelSize);
  wordCount_->setFont(countFont);
  strip->addWidget(wordCount_);
  fontButton_ = new WritingFontButton(container_, box_);
  strip->addWidget(fontButton_);
  strip->addWidget(linkButton_);
  strip->addWidget(historyButton_);
  strip->addWidget(previewButton_);
  inBox->addLayout(strip);
  applyBoxColors();
  container_.listen(themeColorsProvider, this, [this](const auto&) { applyBoxColors(); });
  // The bar holds no link to mentions_; each mentionChanged makes it fetch the mention to show.
  connect(this, &DescriptionEditor::mentionChanged, mentionBar_,
          [this] { mentionBar_->setMention(mentions_.shown()); });
  field_->setPlaceholderText(kDescriptionHint);
  // The first text is set before textChanged is connected, and lastText_ already equals it, so
  // opening a description never counts as an edit.
  field_->setPlainText(text);
  preview_->setReadOnly(true);
  preview_->setFrameShape(QFrame::NoFrame);
  preview_->viewport()->setAutoFillBackground(false);
  preview_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  preview_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  preview_->setFixedHeight(kDescriptionPreviewMinHeight);
  // The preview grows with its text as the field does, never under its least height.
  connect(preview_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
          preview_, [this](const QSizeF& size) {
            // The document height is rounded up so that the last line is not cut: 100.2 px becomes
            // 101, while 40 px is raised to the minimum of 72.
            preview_->setFixedHeight(
                std::max(kDescriptionPreviewMinHeight,
                         int(std::ceil(size.height())) + 2 * preview_->frameWidth()));
          });
  preview_->hide();
  connect(linkButton_, &QToolButton::clicked, this, &DescriptionEditor::linkRequested);
  connect(historyButton_, &QToolButton::clicked, this,
          [this] { showVersionHistory(container_, this, taskId_, page_); });
  connect(previewButton_, &QToolButton::clicked, this, [this] { setPreviewing(!previewing_); });
  updateStrip();
  field_->installEventFilter(this);
  connect(field_, &QPlainTextEdit::textChanged, this, [this] {
    if (!applying_) handleTyping();
  });
  connect(field_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    // When the editor places the cursor itself, the code doing so decides whether the selection is
    // valid; here just moves from outside that code count.
    if (applying_) return;
    selectionValid_ = true;
    scheduleMentionRefresh();
  });
}

// The releases below go through container_, so nothing is done once liveContainer_ is null.
DescriptionEditor::~DescriptionEditor() {
  if (!liveContainer_) return;
  if (field_->hasFocus()) clearController();
  releaseAfterFrame(container_, descriptionFormatControllerProvider, owner_);
  releaseWritingFocus(container_, WritingTarget{taskId_, page_, std::nullopt});
  // The child widgets are destroyed after this body has run; without the filter, a late focus
  // event from the field cannot reach the editor by then.
  field_->removeEventFilter(this);
  // The field still exists here, so a waiting save can read its text.
  flushPending();
}

// The highlighter has no document while an input method is composing, so this is false for that
// time.
bool DescriptionEditor::highlighting() const {
  return highlighter_->document() != nullptr;
}

QString DescriptionEditor::text() const {
  return field_->toPlainText();
}

// Spreads one look over the field, the preview, the strip and the highlighter. The height is
// fitted after the font and the highlighter are set, because both can change how high the lines
// are.
void DescriptionEditor::setLook(const MarkupLook& look) {
  look_ = look;
  QPalette palette = field_->palette();
  palette.setColor(QPalette::Text, QColor::fromRgba(look.text));
  palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(look.muted));
  palette.setColor(QPalette::Base, Qt::transparent);
  field_->setPalette(palette);
  preview_->setPalette(palette);
  field_->setCaretColor(look.accent);
  QPalette stripPalette = wordCount_->palette();
  stripPalette.setColor(QPalette::WindowText, QColor::fromRgba(look.muted));
  stripPalette.setColor(QPalette::ButtonText, QColor::fromRgba(look.muted));
  for (QWidget* part : std::initializer_list<QWidget*>{wordCount_, fontButton_, linkButton_,
                                                       historyButton_, previewButton_}) {
    part->setPalette(stripPalette);
  }
  // No family in the look means the app font: the application's own family, not an empty one.
  QFont font = field_->font();
  font.setFamilies(look.fontFamily.isEmpty() ? QApplication::font().families()
                                             : QStringList{look.fontFamily});
  font.setPixelSize(qRound(look.fontSize));
  field_->setFont(font);
  preview_->setFont(font);
  highlighter_->setLook(look);
  field_->fitHeight();
  applyBoxColors();
  // The preview document is built from the look, so an open preview has to be built again.
  if (previewing_) rebuildPreview();
}

// The fill and the plain border come from the theme but the focus colour from the look, which is
// why both a theme change and setLook() end up here.
void DescriptionEditor::applyBoxColors() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  box_->setColors({colors.raised, colors.border, look_.accent});
}

// Takes in a text from the owner without overwriting the user's. It is ignored while the field has
// focus, when it repeats the last text passed, or when the field already shows it. If "a" was
// passed and the user made it "ab", passing "a" again changes nothing. The passed text is
// remembered even when it is not shown.
void DescriptionEditor::setDescription(const QString& text) {
  const QString previous = passedText_;
  passedText_ = text;
  if (field_->hasFocus() || text == previous || text == field_->toPlainText()) return;
  applying_ = true;
  field_->setPlainText(text);
  applying_ = false;
  // Replacing the text moves the cursor to the start, which is no choice of the user's, so
  // selectionRange() reports no selection until the cursor is moved or an edit sets it.
  selectionValid_ = false;
  updateStrip();
  lastText_ = text;
}

void DescriptionEditor::setPreviewing(bool on) {
  if (on == previewing_) return;
  previewing_ = on;
  if (on) {
    // Leaving the field ends its focus: the handle goes and a pending save is written.
    if (field_->hasFocus()) field_->clearFocus();
    // These steps repeat onFocusOut() for a field that had no focus: a formatting command, for
    // one, can leave a save waiting then. After a real focus loss the second flushPending() finds
    // nothing to write.
    box_->setFocused(false);
    clearController();
    flushPending();
    rebuildPreview();
    field_->hide();
    preview_->show();
  } else {
    preview_->hide();
    field_->show();
  }
  previewButton_->setText(on ? QStringLiteral("edit") : QStringLiteral("visibility"));
  previewButton_->setToolTip(on ? QStringLiteral("Edit") : QStringLiteral("Preview"));
}

void DescriptionEditor::rebuildPreview() {
  const QString text = field_->toPlainText();
  // Text made up of white space counts as empty and shows the hint in the muted colour.
  if (text.trimmed().isEmpty()) {
    preview_->setPlainText(kDescriptionEmptyPreview);
    QPalette palette = preview_->palette();
    palette.setColor(QPalette::Text, QColor::fromRgba(look_.muted));
    preview_->setPalette(palette);
    return;
  }
  buildMarkupPreview(*preview_->document(), text, look_);
}

void DescriptionEditor::updateStrip() {
  const QString count = wordCountLabel(field_->toPlainText());
  wordCount_->setText(count);
  // An empty label is hidden so that it takes no room in the strip.
  wordCount_->setVisible(!count.isEmpty());
}

void DescriptionEditor::handleTyping() {
  // The document also reports a change when only its formats change (a restyle or a new text
  // size re-highlights it); that is no edit and must not be saved.
  QString now = field_->toPlainText();
  if (now == lastText_) return;
  // Stores the new text and keeps the old one, as finding a typed slash needs both texts and the
  // caret.
  const QString before = std::exchange(lastText_, std::move(now));
  updateStrip();
  scheduleSave();
  scheduleMentionRefresh();
  const qsizetype caret = field_->textCursor().position();
  if (const auto slash = typedSlashAt(before, lastText_, caret)) {
    // The signal carries the position of the slash in the text, which is what takeSlash() needs to
    // remove it later.
    if (slashStartsLine(lastText_, *slash)) emit slashTyped(*slash);
  }
}

void DescriptionEditor::scheduleSave() {
  // The text is read when the timer fires, not when it is started, so the save contains everything
  // typed in between.
  saveTimer_->start(kDescriptionSaveDelayMs, [this] { onChange_(field_->toPlainText()); });
}

// Does nothing unless a save is waiting, so calling it twice writes once. The timer is cancelled
// before the callback runs, which therefore finds no save pending.
void DescriptionEditor::flushPending() {
  if (!saveTimer_->pending()) return;
  saveTimer_->cancel();
  onChange_(field_->toPlainText());
}

// One keystroke changes both the text and the cursor and so asks for a refresh twice;
// refreshWaiting_ merges these into one. The zero delay runs it from the event loop, after the
// current change is complete and text and cursor agree.
void DescriptionEditor::scheduleMentionRefresh() {
  if (refreshWaiting_) return;
  refreshWaiting_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshWaiting_ = false;
    refreshMention();
  });
}

void DescriptionEditor::refreshMention() {
  const QTextCursor cursor = field_->textCursor();
  // A mention is looked for just at a plain caret; selecting text ends it.
  const std::optional<NixoMention> found =
      cursor.hasSelection() ? std::nullopt
                            : nixoMentionAt(field_->toPlainText(), cursor.position());
  if (mentions_.refresh(found)) emit mentionChanged();
}

// showEdit() keeps the change away from handleTyping(), so the save has to be scheduled here.
void DescriptionEditor::apply(const MarkupEdit& edit) {
  showEdit(edit);
  scheduleSave();
}

// Puts in the new text and its selection without saving. While applying_ is set the field's
// signals are ignored, so everything they would have updated is set by hand: lastText_, the word
// count and selectionValid_. An edit with start 2 and end 6 leaves four characters selected and
// the caret at 6.
void DescriptionEditor::showEdit(const MarkupEdit& edit) {
  applying_ = true;
  field_->setPlainText(edit.text);
  QTextCursor cursor(field_->document());
  cursor.setPosition(int(edit.start));
  cursor.setPosition(int(edit.end), QTextCursor::KeepAnchor);
  field_->setTextCursor(cursor);
  applying_ = false;
  selectionValid_ = true;
  lastText_ = edit.text;
  updateStrip();
}

void DescriptionEditor::insertLink(const QString& title, const QString& linkedId) {
  const auto [start, end] = selectionRange();
  apply(linkOverSelection(field_->toPlainText(), start, end, title, linkedId));
}

// Returns false and leaves the text alone when removeSlash() finds nothing to remove at the
// position. Otherwise it skips the delay of apply() and hands the text to the owner before
// returning.
bool DescriptionEditor::takeSlash(qsizetype position) {
  const std::optional<MarkupEdit> removed = removeSlash(field_->toPlainText(), position);
  if (!removed) return false;
  showEdit(*removed);
  // Cancelled first, or the waiting timer would write the same text a second time.
  saveTimer_->cancel();  // the text is stored now, whole
  onChange_(removed->text);
  return true;
}

// Gives anchor and caret in that order, so a selection made backwards from 8 to 3 comes out as {8,
// 3}. The pair {-1, -1} says that there is no valid selection, which the real position 0 could not
// express.
std::pair<qsizetype, qsizetype> DescriptionEditor::selectionRange() const {
  if (!selectionValid_) return {-1, -1};
  const QTextCursor cursor = field_->textCursor();
  return {cursor.anchor(), cursor.position()};
}

void DescriptionEditor::wrapSelection(const QString& marker) {
  const auto [start, end] = selectionRange();
  // The namespace is needed: inside the class the plain name finds this method, not the free
  // function.
  apply(nolvex::wrapSelection(field_->toPlainText(), start, end, marker));
}

void DescriptionEditor::setLineSize(int size) {
  const auto [start, end] = selectionRange();
  apply(sizeSelectedLines(field_->toPlainText(), start, end, size));
}

void DescriptionEditor::toggleLinePrefix(const QString& kind) {
  const auto [start, end] = selectionRange();
  apply(prefixSelectedLines(field_->toPlainText(), start, end, kind));
}

// Replaces the mention with a link, then tells mentions_ where it began and has the bar fetch its
// state again. The focus goes back to the field because a choice made in the bar can have taken it
// away.
void DescriptionEditor::linkTo(const NixoMention& mention, const QString& title,
                               const QString& linkedId) {
  apply(linkOverMention(field_->toPlainText(), mention, title, linkedId));
  mentions_.linkedAt(mention.start);
  emit mentionChanged();
  field_->setFocus();
}

// Watches the field's events before the field gets them. Focus and input method events are just
// noted and passed on; a key press is swallowed with true when the mention handling has used it.
bool DescriptionEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_) {
    switch (event->type()) {
      case QEvent::FocusIn:
        onFocusIn();
        break;
      case QEvent::FocusOut:
        onFocusOut();
        break;
      case QEvent::InputMethod: {
        // Restyling under a composition would disturb it: the highlighter rests until it ends.
        const bool composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
        highlighter_->setDocument(composing ? nullptr : field_->document());
        break;
      }
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // dismiss() runs just for the first press, not for the repeats of a held key. If there was
        // nothing to dismiss, Escape goes on to the bar and then to the field.
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat() && mentions_.dismiss()) {
          emit mentionChanged();
          return true;
        }
        // The keypad flag is masked out so that keys of the number pad count as unmodified; with
        // Shift, Ctrl or Alt the key stays with the field.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            mentionBar_->handleKey(key->key()))
          return true;
        break;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Publishes the formatting commands under owner_, the same value clearController() passes to
// release them. The functions capture this, so the handle must be gone before the editor is; the
// destructor sees to that.
void DescriptionEditor::onFocusIn() {
  box_->setFocused(true);
  DescriptionFormatController handle;
  handle.owner = owner_;
  handle.wrapSelection = [this](const QString& marker) { wrapSelection(marker); };
  handle.setLineSize = std::function<void(int)>([this](int size) { setLineSize(size); });
  handle.toggleLinePrefix =
      std::function<void(const QString&)>([this](const QString& kind) { toggleLinePrefix(kind); });
  publishHandle(container_, descriptionFormatControllerProvider, this, handle);
  // Unlike the handle, this record is not cleared when the focus leaves, so it still names the
  // last description written in; the destructor releases it.
  container_.set(
      lastWritingFocusProvider,
      std::optional<WritingFocus>(WritingFocus{WritingTarget{taskId_, page_, std::nullopt}}));
}

// The handle is withdrawn before the save is written, so the owner's callback runs when this
// editor no longer offers its commands.
void DescriptionEditor::onFocusOut() {
  box_->setFocused(false);
  clearController();
  flushPending();
}

void DescriptionEditor::clearController() {
  releaseHandle(container_, descriptionFormatControllerProvider, owner_);
}

}  // namespace nolvex
