#pragma once
// Lays the theme cards out in rows of two or three equal columns, 8 px apart both ways, the
// card width following the width the layout is given and each row as tall as its tallest card.

#include <QLayout>
#include <QList>

namespace nolvex {

class ThemeCardGridLayout final : public QLayout {
 public:
  explicit ThemeCardGridLayout(QWidget* parent = nullptr);
  ~ThemeCardGridLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;
  // The columns of the last width laid out.
  int columns() const { return columns_; }

 private:
  // The height of the row that starts at that item, in columns of that card width.
  int rowHeight(int first, int columns, int cardWidth) const;

  QList<QLayoutItem*> items_;
  int columns_ = 2;
};

}  // namespace nolvex
