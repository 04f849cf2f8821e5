/*
 * Builds the quote editor's form and opens it over a window to add or change one quote. The widget
 * stores nothing itself: a click on "Save" emits saved() and then closes the layer, and
 * _openEditor listens to that signal, reads both fields and calls the settings store. The signal
 * therefore has to go out before the layer is dismissed, while the fields can still be read.
 * Whether a save adds or updates depends only on the existing quote given at opening.
 */
#include "widgets/hero/QuoteEditorDialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "widgets/common/dialog/DialogButtons.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/common/dialog/DialogMetrics.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/hero/QuoteStyle.h"

namespace nolvex {

_QuoteEditorDialog::_QuoteEditorDialog(Container& container, const std::optional<Quote>& existing,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("QuoteEditorDialog"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(DialogMetrics::kPadding, DialogMetrics::kPadding,
                             DialogMetrics::kPadding, DialogMetrics::kPadding);
  column->setSpacing(0);
  title_ = dialogText(existing ? QStringLiteral("Edit quote") : QStringLiteral("Add a quote"),
                      DialogMetrics::kTitlePx, colors.text, this, QFont::Bold);
  column->addWidget(title_);
  column->addSpacing(DialogMetrics::kHeaderGap);

  text_ = new QPlainTextEdit(this);
  text_->setPlaceholderText(QStringLiteral("The quote itself"));
  text_->setPlainText(existing ? existing->text : QString());
  // The height bounds count whole text lines plus the frame and document margin on both sides.
  // With a line spacing of 16 the field ranges from 48 to 80 pixels plus that frame; without it
  // the last line would be partly hidden.
  const int line = QFontMetrics(text_->font()).lineSpacing();
  const int frame = 2 * text_->frameWidth() + 2 * static_cast<int>(text_->document()->documentMargin());
  text_->setMinimumHeight(QuoteStyle::kEditorFewestLines * line + frame);
  text_->setMaximumHeight(QuoteStyle::kEditorMostLines * line + frame);
  column->addWidget(text_);
  column->addSpacing(QuoteStyle::kEditorFieldGap);

  author_ = new QLineEdit(this);
  author_->setPlaceholderText(QStringLiteral("Who said it (optional)"));
  author_->setText(existing ? existing->author : QString());
  column->addWidget(author_);
  column->addStretch(1);
  column->addSpacing(DialogMetrics::kHeaderGap);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = dialogButton(QStringLiteral("Cancel"), DialogButtonKind::Quiet, colors, this);
  save_ = dialogButton(QStringLiteral("Save"), DialogButtonKind::Accent, colors, this);
  buttons->addWidget(cancel_);
  buttons->addWidget(save_);
  column->addLayout(buttons);
  // Focus given to the dialog as a whole lands in the quote's text, so typing can start there.
  setFocusProxy(text_);

  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (DialogLayer* layer = DialogLayer::of(this)) layer->dismiss();
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    DialogLayer* layer = DialogLayer::of(this);
    // Slots connected directly run inside this emit, so the store call has finished before the
    // layer starts to close.
    emit saved();
    if (layer) layer->dismiss();
  });
}

void _openEditor(Container& container, QWidget* over, const std::optional<Quote>& existing) {
  if (!over) return;
  auto* editor = new _QuoteEditorDialog(container, existing);
  new DialogLayer(container, over, editor, QuoteStyle::kEditorSize);
  // existing is captured by value because this function returns long before "Save" is clicked. The
  // container is held by reference and must outlive the editor. With the editor as context object,
  // the connection ends when the editor is destroyed.
  QObject::connect(editor, &_QuoteEditorDialog::saved, editor, [&container, editor, existing] {
    const QString text = editor->textField()->toPlainText().trimmed();
    const QString author = editor->authorField()->text().trimmed();
    if (text.isEmpty()) return;
    SettingsStore& settings = container.read(taskRepositoryProvider)->settings();
    const Status stored = existing ? settings.updateQuote(author, existing->id, text)
                                   : settings.addQuote(author, text);
    if (!stored) printDiagnostic(QStringLiteral("could not save the quote"), stored.error());
  });
}

}  // namespace nolvex
