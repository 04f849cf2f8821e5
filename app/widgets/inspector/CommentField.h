#pragma once
// The multi-line field of a comment: Enter submits, Shift+Enter breaks the line, and the field
// grows with its text up to a number of lines.

#include <QPlainTextEdit>
#include <functional>

namespace nolvex {

class CommentField final : public QPlainTextEdit {
  Q_OBJECT

 public:
  // maxLines 0 grows as far as the text needs.
  CommentField(int px, int maxLines, QWidget* parent = nullptr);

  void setSubmit(std::function<void()> submit) { submit_ = std::move(submit); }
  // The lines the field shows now.
  int shownLines() const { return lines_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitHeight();

  int maxLines_;
  int lines_ = 1;
  std::function<void()> submit_;
};

}  // namespace nolvex
