#pragma once
// A layout that flows its items left to right in rows, wrapping at the available width, with one
// spacing between items and between rows.

#include <QLayout>
#include <QList>

namespace nolvex {

class TileFlowLayout final : public QLayout {
 public:
  TileFlowLayout(int spacing, QWidget* parent = nullptr);
  ~TileFlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in rect (only measuring when not apply) and answers the height used.
  int flow(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int gap_;
};

}  // namespace nolvex
