/*
 * Edits a profile block through three fields, with a circle above them that paints the mark. The
 * mark lives in the block's links, the name in its title and the line about the person in its
 * body. Each field's input is built from the current block, and a new block from outside rebuilds
 * all three inputs and the circle. Typing a mark updates the circle directly as well as reporting
 * the block.
 */
#include "widgets/inspector/pageblocks/ProfileEditor.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include "models/page/ProfileMark.h"
#include "theme/EmojiFont.h"
#include "theme/TarpinColors.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/MediaBlockStyle.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

namespace MS = MediaBlockStyle;

namespace {

// Starts from the document's existing option so that settings such as the wrap mode survive; only
// the alignment changes.
void centreProfileField(BlockField* field) {
  QTextOption option = field->editor()->document()->defaultTextOption();
  option.setAlignment(Qt::AlignHCenter);
  field->editor()->document()->setDefaultTextOption(option);
}

}  // namespace

ProfileMarkCircle::ProfileMarkCircle(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), shown_(kProfileMarkFallback) {
  setFixedSize(MS::kProfileCircle, MS::kProfileCircle);
}

// The fallback is put in before the comparison, so clearing a mark that already shows as the
// fallback causes no repaint.
void ProfileMarkCircle::setMark(const QString& mark) {
  const QString shown = mark.isEmpty() ? kProfileMarkFallback : mark;
  if (shown == shown_) return;
  shown_ = shown;
  update();
}

void ProfileMarkCircle::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1.2));
  painter.setBrush(Qt::NoBrush);
  // The 1.2 wide pen is centred on the outline, so an inset of half that, 0.6, keeps the whole
  // stroke inside the widget.
  painter.drawEllipse(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6));
  QFont font = paintedBlockFont(MS::kProfileMark);
  QStringList families = font.families();
  // Appended last, the emoji family serves for characters the block font lacks, and ordinary
  // letters keep the block font.
  families.append(kEmojiFamily);
  font.setFamilies(families);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(colors.text));
  painter.drawText(QRectF(rect()), Qt::AlignCenter, shown_);
}

// The field inputs are built in the initialiser list, which works because the BlockEditor base,
// and with it input(), is constructed first.
ProfileEditor::ProfileEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      circle_(new ProfileMarkCircle(container, this)),
      mark_(new BlockField(container, markInput(), this)),
      name_(new BlockField(container, nameInput(), this)),
      about_(new BlockField(container, aboutInput(), this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(MS::kProfileGap);
  column->addWidget(circle_, 0, Qt::AlignHCenter);
  mark_->setFixedWidth(MS::kProfileMarkField);
  column->addWidget(mark_, 0, Qt::AlignHCenter);
  column->addWidget(name_);
  column->addWidget(about_);
  for (BlockField* field : {mark_, name_, about_}) centreProfileField(field);
  circle_->setMark(mark());
}

QString ProfileEditor::_tidyMark(const QString& text) {
  return tidyProfileMark(text);
}

// Only the first link counts as the mark; a block with no links has an empty one.
QString ProfileEditor::mark() const {
  const QStringList& links = input().block.links;
  return links.isEmpty() ? QString() : links.first();
}

BlockFieldInput ProfileEditor::markInput() {
  BlockFieldInput field =
      blockFieldInput(input(), mark(), QStringLiteral("An emoji"), /*targeted=*/false);
  field.onChanged = [this](const QString& text) {
    const QString tidy = _tidyMark(text);
    // The field is rewritten only when tidying changed something, so an already tidy text is left
    // alone while it is being typed.
    if (tidy != text) mark_->takeText(tidy);
    PageBlockChanges changes;
    // The whole list is replaced by one entry. An emptied field therefore stores one empty string,
    // which mark() reads back as empty, and the circle falls back.
    changes.links = QStringList{tidy};
    report(input().block.copyWith(changes));
    circle_->setMark(tidy);
  };
  return field;
}

BlockFieldInput ProfileEditor::nameInput() {
  BlockFieldInput field =
      blockFieldInput(input(), input().block.title, QStringLiteral("Your name"), /*targeted=*/false);
  field.style.size = MS::kProfileNameSize;
  field.style.weight = QFont::DemiBold;
  // A new profile is written from the name: the emoji above keeps only one mark.
  field.autofocus = input().block.isEmpty();
  field.onChanged = reportsTitle();
  return field;
}

BlockFieldInput ProfileEditor::aboutInput() {
  BlockFieldInput field = blockFieldInput(input(), input().block.body,
                                          QStringLiteral("One line about you"), /*targeted=*/false);
  field.style.size = MS::kProfileAboutSize;
  field.style.ink = BlockInk::secondary;
  field.multiline = true;
  field.onChanged = reportsBody();
  return field;
}

void ProfileEditor::inputChanged() {
  mark_->setInput(markInput());
  name_->setInput(nameInput());
  about_->setInput(aboutInput());
  circle_->setMark(mark());
}

}  // namespace nolvex
