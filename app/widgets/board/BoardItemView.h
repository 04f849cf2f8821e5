#pragma once
// One board card as a widget: paints the card (or a section's frame) and hosts the in-place
// editor of a note, comment or section label while `editing` is on. Pointer input passes through
// to the canvas beneath unless it is editing.

#include <QPoint>
#include <QWidget>
#include <functional>

#include "core/cells/Subscription.h"
#include "data/tables/BoardItems.h"
#include "widgets/board/BoardItemPainter.h"

class QLineEdit;
class QPlainTextEdit;

namespace nolvex {

class Container;

class BoardItemView final : public QWidget {
  Q_OBJECT

 public:
  BoardItemView(Container& container, BoardItem item, bool editing,
                std::function<void()> onDoneEditing, QWidget* parent = nullptr);
  ~BoardItemView() override;

  const BoardItem& item() const { return item_; }
  bool isEditing() const { return editing_; }
  // A new row for the same card (or another). While not editing, the field follows the stored
  // text, so an edit always starts from the current content.
  void setItem(const BoardItem& item);
  // On: the field shows and takes the focus. Off: the field gives the focus up, which ends the
  // edit and writes it.
  void setEditing(bool editing);

  // The card's top-left corner inside the view; the rest is room for the shadow.
  static QPoint cardOffset();
  // The text field of a note, comment or section label; null for other kinds.
  QWidget* field() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuildField();
  void fillField();
  void placeField();
  void styleField();
  void watchTask();
  // Writes the field's text once per edit and reports the edit's end.
  // Stores the field's text and tells the owner the edit ended.
  void finishEdit();
  // Stores the field's text: the note's words, or the section's label ("Section" when blank).
  void storeEdit();

  Container& container_;
  BoardItem item_;
  bool editing_ = false;
  // Set when an edit begins, cleared by its one write.
  bool editArmed_ = false;
  std::function<void()> onDoneEditing_;
  QPlainTextEdit* note_ = nullptr;
  QLineEdit* label_ = nullptr;
  Subscription taskWatch_;
  QString watchedTaskId_;
  BoardPicture picture_;
};

}  // namespace nolvex
