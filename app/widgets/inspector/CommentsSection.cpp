/*
 * Shows the comments of one task and writes the user's changes to them. Writes go through
 * writeComment() to the repository's field store, and no method here alters the shown list itself:
 * the section listens to the task's block stream and passes each new list to showComments(), which
 * reuses cards by comment id. A card switches between its label and an edit field, while
 * AddCommentRow holds the field for new comments.
 */
#include "widgets/inspector/CommentsSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskComment.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/icons/ThemedIcon.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/CommentField.h"
#include "widgets/inspector/OutsideClickWatch.h"
#include "widgets/inspector/SmallSectionParts.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {

namespace {

// Runs the given write on the field store of the current repository. A failure is printed with the
// text in what and goes no further; the caller gets no result.
template <class Write>
void writeComment(Container& container, const QString& what, Write write) {
  const auto written = write(container.read(taskRepositoryProvider)->fields());
  if (!written) printDiagnostic(what, written.error());
}

// The transparent base lets the background behind the field show through, so the field looks like
// part of its surroundings.
void paintCommentField(Container& container, CommentField* field) {
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, QColor::fromRgba(colors.text));
  palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(colors.textMuted));
  field->setPalette(palette);
}

}  // namespace

CommentRow::CommentRow(Container& container, QString taskId, TaskComment comment, QWidget* parent)
    : QWidget(parent),
      container_(container),
      taskId_(std::move(taskId)),
      comment_(std::move(comment)) {
  setObjectName(QStringLiteral("commentRow"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new SmallSectionCard(container_, this);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(SmallSectionStyle::kCardPaddingH, SmallSectionStyle::kCardPaddingV,
                             SmallSectionStyle::kCardPaddingH, SmallSectionStyle::kCardPaddingV);
  column->setSpacing(SmallSectionStyle::kCommentSpacing);
  auto* top = new QHBoxLayout;
  top->setSpacing(SmallSectionStyle::kHeaderSpacing);
  time_ = smallSectionLabel(QString(), SmallSectionStyle::kCommentTimePx, colors.textMuted, card);
  time_->setObjectName(QStringLiteral("commentTime"));
  top->addWidget(time_, 1);
  // The control toggles: a second click while editing closes the field through setEditing(), which
  // does not save.
  edit_ = new MiniAction(
      container_, QStringLiteral("edit"), QStringLiteral("Edit"), [this] { setEditing(!editing_); },
      card);
  edit_->setObjectName(QStringLiteral("commentEdit"));
  top->addWidget(edit_);
  delete_ = new MiniAction(
      container_, QStringLiteral("close"), QStringLiteral("Delete"),
      [this] {
        // Local copies keep the ids valid for the whole write, even if it leads back to
        // setComment(), which replaces comment_.
        const QString taskId = taskId_;
        const QString id = comment_.id;
        writeComment(container_, QStringLiteral("could not delete the comment"),
                     [&](TaskFieldStore& fields) { return fields.deleteComment(taskId, id); });
      },
      card);
  delete_->setObjectName(QStringLiteral("commentDelete"));
  top->addWidget(delete_);
  column->addLayout(top);
  text_ = smallSectionLabel(QString(), SmallSectionStyle::kCommentTextPx, colors.text, card);
  text_->setObjectName(QStringLiteral("commentText"));
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(text_);
  refreshShown();
}

void CommentRow::setComment(const TaskComment& comment) {
  // The stream may bring the same comment again after an unrelated change to the task; an equal
  // one needs no new text.
  if (comment == comment_) return;
  comment_ = comment;
  refreshShown();
}

void CommentRow::refreshShown() {
  // The time of the last edit wins over the time of creation, and the suffix appears just when
  // there is such an edit. A comment made at 9:00 and edited at 9:30 shows the 9:30 time with
  // "(edited)".
  QString time = formatDateTime(comment_.edited.value_or(comment_.at));
  if (comment_.edited) time += QStringLiteral(" (edited)");
  time_->setText(time);
  text_->setText(comment_.text);
  text_->setVisible(!editing_);
}

// The edit field is made on the first switch to editing and is then just shown or hidden, so a
// later setComment() changes the label but not the text in the field.
void CommentRow::setEditing(bool editing) {
  if (editing == editing_) return;
  editing_ = editing;
  if (editing_ && !field_) {
    // Made once with the comment's text; afterwards it keeps whatever was typed last.
    field_ = new CommentField(SmallSectionStyle::kCommentTextPx, 0, text_->parentWidget());
    field_->setObjectName(QStringLiteral("commentEditField"));
    field_->setAccessibleName(QStringLiteral("Comment"));
    paintCommentField(container_, field_);
    field_->setPlainText(comment_.text);
    field_->setSubmit([this] { _save(); });
    // The watch is made once together with the field and is not removed when editing ends, so its
    // callback has to check editing_ before it saves.
    auto* outside = new OutsideClickWatch(field_, [this] {
      if (editing_) _save();
    });
    // The edit icon itself switches editing off, without saving.
    outside->ignore(edit_);
    text_->parentWidget()->layout()->addWidget(field_);
  }
  if (field_) {
    // The field must be visible before it is given the focus, as a hidden widget cannot take it.
    field_->setVisible(editing_);
    if (editing_) {
      field_->setFocus();
      field_->moveCursor(QTextCursor::End);
    }
  }
  // The label gives way to the field while editing and returns with the current comment text
  // afterwards.
  refreshShown();
}

void CommentRow::_save() {
  // With no field there is nothing typed, so the text stays empty and no write follows.
  const QString text = field_ ? field_->toPlainText().trimmed() : QString();
  // Editing ends before the text is judged, so blank or unchanged text closes the field as well.
  // Blank text does not delete the comment; the label shows the stored text again.
  setEditing(false);
  if (text.isEmpty() || text == comment_.text) return;
  // Copied for the same reason as in the delete action: the write must not depend on members that
  // an incoming update can replace.
  const QString taskId = taskId_;
  const QString id = comment_.id;
  writeComment(container_, QStringLiteral("could not save the comment"),
               [&](TaskFieldStore& fields) { return fields.editComment(taskId, id, text); });
}

AddCommentRow::AddCommentRow(Container& container, QString taskId, QWidget* parent)
    : QWidget(parent),
      container_(container),
      taskId_(std::move(taskId)),
      field_(new CommentField(SmallSectionStyle::kCommentTextPx,
                              SmallSectionStyle::kCommentAddMaxLines, this)) {
  setObjectName(QStringLiteral("addCommentRow"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(SmallSectionStyle::kCardPaddingH, 0, 0, 0);
  line->setSpacing(SmallSectionStyle::kSubtaskRowSpacing);
  auto* icon = new ThemedIcon(container_, QStringLiteral("add_comment"),
                              SmallSectionStyle::kAddLineIconPx, colors.textMuted, this);
  // Aligned to the top, the icon stays beside the first line while the field grows downwards.
  line->addWidget(icon, 0, Qt::AlignTop);
  field_->setObjectName(QStringLiteral("addCommentField"));
  field_->setPlaceholderText(QStringLiteral("Add a comment"));
  field_->setAccessibleName(QStringLiteral("Add a comment"));
  paintCommentField(container_, field_);
  field_->setSubmit([this] { _add(); });
  line->addWidget(field_, 1);
}

void AddCommentRow::_add() {
  const QString text = field_->toPlainText().trimmed();
  if (text.isEmpty()) return;
  const QString taskId = taskId_;
  writeComment(container_, QStringLiteral("could not add the comment"),
               [&](TaskFieldStore& fields) { return fields.addComment(taskId, text); });
  // Clearing also fires textChanged, which shrinks the field back to one line.
  field_->clear();
}

CommentsSection::CommentsSection(Container& container, QString taskId, std::function<void()> hide,
                                 QWidget* parent)
    : QWidget(parent),
      container_(container),
      taskId_(std::move(taskId)),
      hide_(std::move(hide)),
      cards_(new QVBoxLayout) {
  setObjectName(QStringLiteral("CommentsSection"));
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(SmallSectionStyle::kSectionSpacing);
  auto* header = new QHBoxLayout;
  header->setSpacing(SmallSectionStyle::kHeaderSpacing);
  header->addWidget(smallSectionCaption(container_, QStringLiteral("COMMENTS"), this));
  count_ = smallSectionLabel(QString(), SmallSectionStyle::kCountPx, colors.textMuted, this);
  count_->setObjectName(QStringLiteral("commentsCount"));
  header->addWidget(count_);
  header->addStretch(1);
  close_ = new MiniAction(
      container_, QStringLiteral("close"), QString(),
      [this] {
        // Closing is left to the owner: the section does not hide itself, and without a callback
        // the control does nothing.
        if (hide_) hide_();
      },
      this);
  close_->setObjectName(QStringLiteral("commentsClose"));
  close_->setAccessibleName(QStringLiteral("Hide comments"));
  header->addWidget(close_);
  column->addLayout(header);
  cards_->setContentsMargins(0, 0, 0, 0);
  cards_->setSpacing(SmallSectionStyle::kAttachmentListSpacing);
  // cards_ was created without a parent; adding it here gives it to the column, which then owns
  // it.
  column->addLayout(cards_);
  add_ = new AddCommentRow(container_, taskId_, this);
  column->addWidget(add_);

  // The listener handles later changes, and the read below fills the section during construction.
  // A row can be missing in two ways, no value in the stream or a value that holds no block; both
  // checks are needed before **row, and both cases show an empty list.
  container_.listen(blockStreamProvider(taskId_), this, [this](const auto& stream) {
    const auto* row = stream.valueOrNull();
    showComments(row && *row ? TaskBlockX::comments(**row) : QList<TaskComment>());
  });
  const auto& stream = container_.read(blockStreamProvider(taskId_));
  const auto* row = stream.valueOrNull();
  showComments(row && *row ? TaskBlockX::comments(**row) : QList<TaskComment>());
}

// Brings the cards in line with the new list while keeping the card of each comment that is still
// there, so that an open field and its typed text survive an update. The loop that empties the
// layout deletes just the layout items; the card widgets belong to their parent and are added
// again in the new order.
void CommentsSection::showComments(const QList<TaskComment>& comments) {
  QMap<QString, CommentRow*> kept;
  while (cards_->count() > 0) delete cards_->takeAt(0);
  for (const TaskComment& comment : comments) {
    // take() removes the card from byId_, so whatever is left after the loop has no comment any
    // more. With cards a and b and the new list b, c, card b is reused, c is made and a is left
    // over.
    CommentRow* row = byId_.take(comment.id);
    if (row) {
      row->setComment(comment);
    } else {
      row = new CommentRow(container_, taskId_, comment, this);
    }
    cards_->addWidget(row);
    kept.insert(comment.id, row);
  }
  // Cards whose comment went: their own control may be the one being handled right now.
  for (CommentRow* gone : std::as_const(byId_)) {
    gone->hide();
    gone->deleteLater();
  }
  byId_ = kept;
  // With no comments the number is hidden rather than shown as 0.
  count_->setText(comments.isEmpty() ? QString() : QString::number(comments.size()));
  count_->setVisible(!comments.isEmpty());
}

// Reads the cards from the layout because it has them in the order shown, whereas byId_ is sorted
// by id.
QList<CommentRow*> CommentsSection::rows() const {
  QList<CommentRow*> shown;
  for (int index = 0; index < cards_->count(); ++index) {
    if (auto* row = qobject_cast<CommentRow*>(cards_->itemAt(index)->widget())) shown.append(row);
  }
  return shown;
}

}  // namespace nolvex
