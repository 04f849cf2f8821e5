/*
 * Edits a code block in a bordered box: a header strip with the language field and the copy
 * button, over a multiline code field. The two input builders turn the base class's current block
 * into field settings, both at construction and whenever inputChanged() runs. Typed code goes the
 * other way, as a changed copy of the block handed to report(). The frame, the rule under the
 * header and the terminal icon are painted by the editor itself, so its layout margins and
 * paintEvent() must agree on the same sizes.
 */
#include "widgets/inspector/pageblocks/CodeEditor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "platform/Clipboard.h"
#include "theme/TarpinColors.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockListParts.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"
#include "widgets/inspector/pageblocks/TextBlockStyle.h"

namespace nolvex {

namespace TS = TextBlockStyle;

namespace {

const QStringList kCodeFamilies{QStringLiteral("monospace"), QStringLiteral("Consolas"),
                                QStringLiteral("Courier New"), QStringLiteral("monospace")};
constexpr int kCodeHeaderIconGap = 6;

}  // namespace

// The base takes the input first, because languageInput() and codeInput() read it back through
// input().
CodeEditor::CodeEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      language_(new BlockField(container, languageInput(), this)),
      code_(new BlockField(container, codeInput(), this)),
      copy_(new BlockGlyphButton(
          container, QStringLiteral("content_copy"), TS::kCodeIcon, QStringLiteral("Copy code"),
          [this] { copyCode(); }, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new QWidget(this);
  header->setFixedHeight(TS::kCodeHeader);
  auto* strip = new QHBoxLayout(header);
  // The left margin keeps the language field clear of the icon that paintEvent() draws at
  // kBoxPadding.
  strip->setContentsMargins(TS::kBoxPadding + int(TS::kCodeIcon) + kCodeHeaderIconGap, 0,
                            TS::kBoxPadding / 2, 0);
  strip->addWidget(language_, 1, Qt::AlignVCenter);
  strip->addWidget(copy_, 0, Qt::AlignVCenter);
  column->addWidget(header);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(TS::kBoxPadding, TS::kBoxPadding / 2, TS::kBoxPadding,
                           TS::kBoxPadding / 2);
  body->addWidget(code_);
  column->addLayout(body);
  // Gives the copy button its first visibility; the constructors above leave that unset.
  inputChanged();
}

BlockFieldInput CodeEditor::languageInput() {
  BlockFieldInput field = blockFieldInput(
      input(), input().block.title, QStringLiteral("language (optional)"), /*targeted=*/false);
  field.style.size = TS::kCodeLanguageSize;
  field.style.families = kCodeFamilies;
  field.style.ink = BlockInk::secondary;
  field.onChanged = reportsTitle();
  return field;
}

BlockFieldInput CodeEditor::codeInput() {
  BlockFieldInput field = blockFieldInput(
      input(), input().block.body, QStringLiteral("paste or write code\u2026"), /*targeted=*/true);
  field.style.size = TS::kCodeSize;
  field.style.families = kCodeFamilies;
  field.style.lineHeight = TS::kCodeLineHeight;
  field.multiline = true;
  field.autofocus = input().block.isEmpty();
  // The callback reads copy_ and input() when it runs, not when it is built, so it works on the
  // block as it stands at that keystroke.
  field.onChanged = [this](const QString& text) {
    PageBlockChanges changes;
    changes.body = text;
    report(input().block.copyWith(changes));
    // Goes by the typed text itself, so the button doesn't depend on report() having updated
    // input() yet. Code of only spaces or line breaks hides it.
    copy_->setVisible(!text.trimmed().isEmpty());
  };
  return field;
}

void CodeEditor::inputChanged() {
  language_->setInput(languageInput());
  code_->setInput(codeInput());
  copy_->setVisible(!input().block.body.trimmed().isEmpty());
}

void CodeEditor::copyCode() {
  container().read(clipboardProvider)->setText(input().block.body);
  showSnackBar(container(), this, QStringLiteral("Code copied"), TS::kCodeCopiedMs);
}

void CodeEditor::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // Half a pixel in on each side, the 1-pixel pen covers whole pixels: a width of 200 gives edges
  // at 0.5 and 199.5, and the stroke fills 0 to 200.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  shape.addRoundedRect(box, TS::kBoxRadius, TS::kBoxRadius);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.drawPath(shape);
  painter.fillRect(QRectF(box.left(), TS::kCodeHeader - 0.5, box.width(), 1),
                   QColor::fromRgba(colors.border));
  drawIconGlyph(painter, QStringLiteral("terminal"),
                QPointF(TS::kBoxPadding, (TS::kCodeHeader - TS::kCodeIcon) / 2), TS::kCodeIcon,
                QColor::fromRgba(colors.textMuted));
}

}  // namespace nolvex
