/*
 * Edits a question block: its title in one field and, below it, an answer area whose widgets
 * depend on the question type. Text and yes/no answers and the chosen option are kept in the
 * block's body, the options of a choice in its links, and checkboxes in its checks. A user action
 * goes through change, which reports an altered copy of the block and then refreshes the answer
 * area. Text still pending in a field has to be flushed before an action that changes the list or
 * replaces the widgets.
 */
#include "widgets/inspector/pageblocks/QuestionEditor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/TarpinColors.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockListParts.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/QuestionStyle.h"
#include "widgets/inspector/pageblocks/TextBlockFields.h"

namespace nolvex {

namespace QS = QuestionStyle;

namespace {

// These words are what the block's body stores, not button labels. Changing them would leave
// answers already saved with neither button marked.
const QString kYesAnswer = QStringLiteral("yes");
const QString kNoAnswer = QStringLiteral("no");

QString answerHintOf(QuestionType type) {
  switch (type) {
    case QuestionType::longText:
      return QStringLiteral("Write the answer\u2026");
    case QuestionType::number:
      return QStringLiteral("A number\u2026");
    case QuestionType::date:
      return QStringLiteral("A date\u2026");
    default:
      return QStringLiteral("Answer\u2026");
  }
}

QString yesNoGlyph(bool chosen) {
  return chosen ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked");
}

// A removed widget may be the one answering the click: it leaves at once, goes after the event;
// its fields report nothing more.
void retireQuestionWidget(QWidget* widget) {
  if (!widget) return;
  // findChildren does not include the widget it is called on, so a widget that is itself a field
  // needs its own check.
  if (auto* own = qobject_cast<BlockField*>(widget)) own->forget();
  for (BlockField* field : widget->findChildren<BlockField*>()) field->forget();
  retireWidget(widget);
}

}  // namespace

OptionMark::OptionMark(Container& container, QWidget* parent)
    : QAbstractButton(parent), container_(container) {
  setFixedSize(QS::kOptionMark, QS::kOptionMark);
  setCursor(Qt::PointingHandCursor);
  // A click leaves the keyboard focus in the option field being typed in, so the click handler has
  // to flush that field itself.
  setFocusPolicy(Qt::NoFocus);
}

void OptionMark::setState(Shape shape, bool chosen, const QString& tooltip) {
  shape_ = shape;
  chosen_ = chosen;
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  update();
}

QSize OptionMark::sizeHint() const {
  return QSize(QS::kOptionMark, QS::kOptionMark);
}

void OptionMark::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink = QColor::fromRgba(chosen_ ? colors.accent : colors.textMuted);
  // The stroke is centred on the outline, so insetting by half its width keeps it from being
  // clipped at the widget's edge.
  const double inset = QS::kOptionMarkBorder / 2;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  if (shape_ == Shape::radio) {
    painter.setPen(QPen(ink, QS::kOptionMarkBorder));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
    if (!chosen_) return;
    const double dot = box.width() * QS::kOptionDotShare;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // This overload takes radii, while dot is a diameter, hence the halves.
    painter.drawEllipse(box.center(), dot / 2, dot / 2);
    return;
  }
  painter.setPen(QPen(ink, QS::kOptionMarkBorder));
  painter.setBrush(chosen_ ? QBrush(ink) : QBrush(Qt::NoBrush));
  painter.drawRoundedRect(box, QS::kOptionBoxRadius, QS::kOptionBoxRadius);
  if (!chosen_) return;
  // Half the difference between mark and check size on both axes centres the check in the box.
  const double offset = (QS::kOptionMark - QS::kOptionCheck) / 2;
  drawIconGlyph(painter, QStringLiteral("check"), QPointF(offset, offset), QS::kOptionCheck,
                QColor::fromRgba(checkMarkColor(colors.accent)));
}

QuestionOptions::QuestionOptions(Container& container, QuestionOptionsInput input, QWidget* parent)
    : QWidget(parent),
      container_(container),
      input_(std::move(input)),
      column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(QS::kOptionRowGap);
  add_ = new GhostButton(
      container, QStringLiteral("add"), QStringLiteral("Option"), /*compact=*/true,
      [this] {
        // Flushing first lets text typed in a row reach the block before the new option is added
        // to the list.
        flushPending();
        if (input_.onAddOption) input_.onAddOption();
      },
      this);
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(add_);
  addRow->addStretch();
  column_->addLayout(addRow);
  sync();
}

void QuestionOptions::setInput(QuestionOptionsInput input) {
  input_ = std::move(input);
  sync();
}

void QuestionOptions::flushPending() {
  for (const Row& row : rows_) row.field->flushPending();
}

BlockFieldInput QuestionOptions::optionInput(int index) {
  BlockFieldInput field;
  field.text = input_.options.at(index);
  field.hint = QStringLiteral("Option\u2026");
  field.style.size = QS::kOptionSize;
  field.style.ink = BlockInk::secondary;
  field.onChanged = [this, index](const QString& text) {
    // The row may report after the list has shrunk; an index past its end is dropped.
    if (index < input_.options.size() && input_.onEditOption) input_.onEditOption(index, text);
  };
  return field;
}

// Rows belong to positions, not to particular options. Removing B from A, B, C retires the third
// row, and the loop at the end then puts C's text and mark into the second.
void QuestionOptions::sync() {
  while (rows_.size() > input_.options.size()) {
    QWidget* gone = rows_.takeLast().row;
    column_->removeWidget(gone);
    retireQuestionWidget(gone);
  }
  while (rows_.size() < input_.options.size()) {
    const int index = int(rows_.size());
    Row row;
    row.row = new QWidget(this);
    auto* line = new QHBoxLayout(row.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    row.mark = new OptionMark(container_, row.row);
    // The leading is fetched after the flush, not captured when the row is built, because the
    // flush may have changed the option's text and a tap has to act on the current one.
    connect(row.mark, &QAbstractButton::clicked, this, [this, index] {
      flushPending();
      if (!input_.leadingFor || index >= input_.options.size()) return;
      const OptionLeading leading = input_.leadingFor(index);
      if (leading.onTap) leading.onTap();
    });
    row.field = new BlockField(container_, optionInput(index), row.row);
    row.field->setObjectName(QStringLiteral("option-") + QString::number(index));
    row.remove = new BlockGlyphButton(
        container_, QStringLiteral("close"), QS::kOptionRemove,
        QStringLiteral("Remove this option"),
        [this, index] {
          // Pending text is stored under the index it was typed at. After removing option 0 the
          // text of option 2 belongs at index 1, so flushing later could write it to the wrong
          // option.
          flushPending();
          if (index < input_.options.size() && input_.onRemoveOption) {
            input_.onRemoveOption(index);
          }
        },
        row.row);
    line->addWidget(row.mark, 0, Qt::AlignVCenter);
    line->addSpacing(QS::kOptionGap);
    line->addWidget(row.field, 1, Qt::AlignVCenter);
    line->addWidget(row.remove, 0, Qt::AlignVCenter);
    // Inserting at the row's own index keeps the add button's line last in the column.
    column_->insertWidget(index, row.row);
    rows_.append(row);
  }
  // Runs over old and new rows alike, since a single tap can change two marks: the option chosen
  // and the one it replaces.
  for (int i = 0; i < rows_.size(); ++i) {
    const OptionLeading leading = input_.leadingFor ? input_.leadingFor(i) : OptionLeading{};
    rows_[i].mark->setState(leading.shape, leading.chosen, leading.tooltip);
    rows_[i].field->setInput(optionInput(i));
  }
}

QuestionEditor::QuestionEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      column_(new QVBoxLayout(this)),
      question_(new BlockField(container, questionInput(), this)),
      answerBox_(new QWidget(this)),
      answerColumn_(new QVBoxLayout(answerBox_)) {
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  column_->addWidget(question_);
  column_->addSpacing(QS::kQuestionGap);
  column_->addWidget(answerBox_);
  answerColumn_->setContentsMargins(0, 0, 0, 0);
  answerColumn_->setSpacing(0);
  showAnswer();
}

// The fields are flushed here because they are children, destroyed by the QWidget base only after
// this class's part is gone, when their callbacks could no longer use it.
QuestionEditor::~QuestionEditor() {
  question_->flushPending();
  flushAnswer();
}

// Types that share a form share its widgets. Number and date both map to the text form, so
// switching between them keeps the field and renews just its hint.
QuestionEditor::Form QuestionEditor::formOf(QuestionType type) {
  switch (type) {
    case QuestionType::longText:
      return Form::longText;
    case QuestionType::yesNo:
      return Form::yesNo;
    case QuestionType::choice:
      return Form::choice;
    case QuestionType::checkboxes:
      return Form::checkboxes;
    default:
      return Form::text;
  }
}

BlockFieldInput QuestionEditor::questionInput() {
  BlockFieldInput field =
      blockFieldInput(input(), input().block.title, QStringLiteral("Ask something\u2026"), false);
  field.style.size = QS::kQuestionSize;
  field.style.weight = QFont::DemiBold;
  field.multiline = true;
  field.autofocus = input().block.isEmpty();
  field.onChanged = [this](const QString& text) { change({.title = text}); };
  return field;
}

BlockFieldInput QuestionEditor::answerInput() {
  const QuestionType type = input().block.question;
  BlockFieldInput field = blockFieldInput(input(), input().block.body, answerHintOf(type), false);
  field.style.size = QS::kAnswerSize;
  field.style.ink = BlockInk::secondary;
  field.multiline = type == QuestionType::longText;
  // Any text is kept as typed: a number or a date is neither checked nor converted.
  field.onChanged = [this](const QString& text) { change({.body = text}); };
  return field;
}

// The callbacks capture no copy of the options: each reads the links from the current block, so
// one edit does not undo another made since the rows were built. The index is checked against that
// fresh list.
QuestionOptionsInput QuestionEditor::choiceInput() {
  QuestionOptionsInput options;
  options.options = input().block.links;
  options.onEditOption = [this](int index, const QString& text) {
    QStringList links = input().block.links;
    if (index >= links.size()) return;
    links[index] = text;
    change({.links = links});
  };
  options.onAddOption = [this] {
    QStringList links = input().block.links;
    links.append(QString());
    change({.links = links});
  };
  options.onRemoveOption = [this](int index) {
    QStringList links = input().block.links;
    if (index >= links.size()) return;
    links.removeAt(index);
    change({.links = links});
  };
  options.leadingFor = [this](int index) {
    // The answer is matched by its text, trimmed on both sides: with a body of "Blue", an option "
    // Blue " is chosen and "Red" is not. value() gives an empty string past the end, and an empty
    // option never counts as chosen, so a blank row is not marked when there is no answer.
    const QString option = input().block.links.value(index).trimmed();
    const bool chosen = !option.isEmpty() && option == input().block.body.trimmed();
    return OptionLeading{
        .shape = OptionMark::Shape::radio,
        .chosen = chosen,
        .tooltip =
            chosen ? QStringLiteral("Clear this answer") : QStringLiteral("Choose this option"),
        .onTap = [this, chosen, option] { change({.body = chosen ? QString() : option}); }};
  };
  return options;
}

// Unlike a choice, each check carries its own done flag, so several can be set at once and the
// body is left alone.
QuestionOptionsInput QuestionEditor::checkboxesInput() {
  QuestionOptionsInput options;
  for (const PageBlockCheck& check : input().block.checks) options.options.append(check.text);
  options.onEditOption = [this](int index, const QString& text) {
    QList<PageBlockCheck> checks = input().block.checks;
    if (index >= checks.size()) return;
    checks[index].text = text;
    change({.checks = checks});
  };
  options.onAddOption = [this] {
    QList<PageBlockCheck> checks = input().block.checks;
    checks.append(PageBlockCheck{});
    change({.checks = checks});
  };
  options.onRemoveOption = [this](int index) {
    QList<PageBlockCheck> checks = input().block.checks;
    if (index >= checks.size()) return;
    checks.removeAt(index);
    change({.checks = checks});
  };
  options.leadingFor = [this](int index) {
    const bool done = index < input().block.checks.size() && input().block.checks.at(index).done;
    return OptionLeading{
        .shape = OptionMark::Shape::box,
        .chosen = done,
        .tooltip = done ? QStringLiteral("Mark not chosen") : QStringLiteral("Mark chosen"),
        .onTap = [this, index] {
          QList<PageBlockCheck> checks = input().block.checks;
          if (index >= checks.size()) return;
          // The flag is flipped from the block's current state rather than from the captured look
          // of the mark.
          checks[index].done = !checks[index].done;
          change({.checks = checks});
        }};
  };
  return options;
}

// The comparison is exact apart from outer spaces. A body such as "maybe", left from a text
// question, marks neither button.
void QuestionEditor::showYesNo() {
  const QString answer = input().block.body.trimmed();
  yes_->setGlyph(yesNoGlyph(answer == kYesAnswer));
  no_->setGlyph(yesNoGlyph(answer == kNoAnswer));
}

void QuestionEditor::clearAnswer() {
  if (answer_) answerColumn_->removeWidget(answer_);
  if (options_) answerColumn_->removeWidget(options_);
  retireQuestionWidget(answer_);
  retireQuestionWidget(options_);
  // Both buttons sit in one row widget, so retiring their parent retires the pair.
  if (yes_) retireQuestionWidget(yes_->parentWidget());
  // Retired widgets are destroyed later, so the pointers are cleared now; showAnswer and
  // flushAnswer must not reach them again.
  answer_ = nullptr;
  options_ = nullptr;
  yes_ = nullptr;
  no_ = nullptr;
}

void QuestionEditor::flushAnswer() {
  if (answer_) answer_->flushPending();
  if (options_) options_->flushPending();
}

// Rebuilds the widgets when the form changed and otherwise just refreshes them, so ordinary typing
// keeps its field. On the first call form_ is empty, which counts as a change.
void QuestionEditor::showAnswer() {
  const Form form = formOf(input().block.question);
  // What was typed under the old form is saved first; that save may switch the form itself.
  if (form_ && *form_ != form) flushAnswer();
  // form_ is read again because the flush can come back through change into this method. If that
  // inner call has already built the new form, the outer one skips the rebuild and goes on to the
  // refresh below.
  if (form_ != form) {
    clearAnswer();
    form_ = form;
    switch (form) {
      case Form::text:
      case Form::longText:
        answer_ = new BlockField(container(), answerInput(), answerBox_);
        answerColumn_->addWidget(answer_);
        break;
      case Form::yesNo: {
        auto* row = new QWidget(answerBox_);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(QS::kYesNoGap);
        const auto pick = [this](const QString& value) {
          flushAnswer();
          // Picking the current answer again clears it: with "yes" stored, Yes stores an empty
          // body and No stores "no".
          change({.body = input().block.body.trimmed() == value ? QString() : value});
        };
        yes_ = new GhostButton(
            container(), yesNoGlyph(false), QStringLiteral("Yes"), /*compact=*/true,
            [pick] { pick(kYesAnswer); }, row);
        no_ = new GhostButton(
            container(), yesNoGlyph(false), QStringLiteral("No"), /*compact=*/true,
            [pick] { pick(kNoAnswer); }, row);
        line->addWidget(yes_);
        line->addWidget(no_);
        line->addStretch();
        answerColumn_->addWidget(row);
        break;
      }
      case Form::choice:
        options_ = new QuestionOptions(container(), choiceInput(), answerBox_);
        answerColumn_->addWidget(options_);
        break;
      case Form::checkboxes:
        options_ = new QuestionOptions(container(), checkboxesInput(), answerBox_);
        answerColumn_->addWidget(options_);
        break;
    }
  }
  // Runs for fresh widgets too. The yes/no buttons depend on it, as they are created unmarked and
  // get their state here.
  switch (form) {
    case Form::text:
    case Form::longText:
      answer_->setInput(answerInput());
      break;
    case Form::yesNo:
      showYesNo();
      break;
    case Form::choice:
      options_->setInput(choiceInput());
      break;
    case Form::checkboxes:
      options_->setInput(checkboxesInput());
      break;
  }
}

// The copy starts from the current block, so fields not named in changes are kept. A pending text
// answer flushed after the type became a choice therefore saves its body without bringing the old
// type back.
void QuestionEditor::change(const PageBlockChanges& changes) {
  report(input().block.copyWith(changes));
  showAnswer();
}

// The question field is renewed here and not in change, so editing an answer does not touch it
// from this class.
void QuestionEditor::inputChanged() {
  question_->setInput(questionInput());
  showAnswer();
}

}  // namespace nolvex
