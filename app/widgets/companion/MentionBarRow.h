#pragma once
// One row of the mention bar: a task to link (colour dot, title, "Note" for an unscheduled task),
// or the create-and-link row with its add-link icon.

#include <QAbstractButton>
#include <QRgb>

namespace nolvex {

struct MentionBarRowLook {
  QRgb text = 0;
  QRgb muted = 0;
  QRgb hover = 0;
};

class MentionBarRow final : public QAbstractButton {
  Q_OBJECT
 public:
  // A task row: the dot's colour, the shown title and whether to add the "Note" tag.
  MentionBarRow(const QString& title, QRgb dot, bool note, const MentionBarRowLook& look,
                QWidget* parent = nullptr);
  // The create-and-link row: the add-link icon, then the label.
  MentionBarRow(const QString& label, const MentionBarRowLook& look, QWidget* parent = nullptr);

  // The row the keyboard would pick: drawn as under the pointer.
  void setHighlighted(bool highlighted);
  bool isHighlighted() const { return highlighted_; }

  bool isNote() const { return note_; }
  bool isCreateRow() const { return createRow_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QRgb dot_ = 0;
  bool note_ = false;
  bool createRow_ = false;
  bool hovered_ = false;
  bool highlighted_ = false;
  MentionBarRowLook look_;
};

}  // namespace nolvex
