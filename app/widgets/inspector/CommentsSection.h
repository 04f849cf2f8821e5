#pragma once
// A task's comments: the header with their number and a close control, one card per comment
// (its time, "(edited)", edit and delete) and the growing field that adds one. Enter submits a
// field, Shift+Enter breaks the line.

#include <QMap>
#include <QWidget>
#include <functional>

#include "models/task/TaskComment.h"

class QLabel;
class QVBoxLayout;

namespace nolvex {

class CommentField;
class Container;
class MiniAction;

// One comment; its field keeps what was typed last for the life of the card.
class CommentRow final : public QWidget {
  Q_OBJECT

 public:
  CommentRow(Container& container, QString taskId, TaskComment comment, QWidget* parent = nullptr);

  void setComment(const TaskComment& comment);
  const TaskComment& comment() const { return comment_; }
  bool isEditing() const { return editing_; }
  void setEditing(bool editing);
  // Ends editing; writes the trimmed text when it is neither blank nor unchanged.
  void _save();

  QLabel* timeLabel() const { return time_; }
  QLabel* textLabel() const { return text_; }
  // None until the card is first edited.
  CommentField* field() const { return field_; }
  MiniAction* editControl() const { return edit_; }
  MiniAction* deleteControl() const { return delete_; }

 private:
  void refreshShown();

  Container& container_;
  QString taskId_;
  TaskComment comment_;
  bool editing_ = false;
  QLabel* time_;
  QLabel* text_;
  CommentField* field_ = nullptr;
  MiniAction* edit_;
  MiniAction* delete_;
};

// The add-comment icon and the field with the hint "Add a comment", up to four lines high.
class AddCommentRow final : public QWidget {
  Q_OBJECT

 public:
  AddCommentRow(Container& container, QString taskId, QWidget* parent = nullptr);

  CommentField* field() const { return field_; }
  // Adds the trimmed text and empties the field; a blank text leaves everything as it is.
  void _add();

 private:
  Container& container_;
  QString taskId_;
  CommentField* field_;
};

class CommentsSection final : public QWidget {
  Q_OBJECT

 public:
  CommentsSection(Container& container, QString taskId, std::function<void()> hide,
                  QWidget* parent = nullptr);

  void setHide(std::function<void()> hide) { hide_ = std::move(hide); }
  QList<CommentRow*> rows() const;
  QLabel* count() const { return count_; }
  MiniAction* closeControl() const { return close_; }
  AddCommentRow* addRow() const { return add_; }

 private:
  void showComments(const QList<TaskComment>& comments);

  Container& container_;
  QString taskId_;
  std::function<void()> hide_;
  QLabel* count_;
  MiniAction* close_;
  QVBoxLayout* cards_;
  QMap<QString, CommentRow*> byId_;
  AddCommentRow* add_;
};

}  // namespace nolvex
