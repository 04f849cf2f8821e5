#pragma once
// The layout of a group's slots and children: a column, a row that shares its width equally
// ("share, then hug up to 320"), or a wrapping row, after the frame's settings.

#include <QLayout>
#include <QList>

#include "models/page/PageFrame.h"

namespace nolvex {

class FrameLayout final : public QLayout {
 public:
  explicit FrameLayout(QWidget* parent = nullptr);
  ~FrameLayout() override;

  void setFrame(const PageFrame& frame);
  // Drops every item without deleting its widget.
  void clearItems();
  // Appends a widget as a slot or as a child that grows or not.
  void addSlot(QWidget* widget);
  void addChild(QWidget* widget, bool grow);

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(entries_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

 private:
  struct Entry {
    QLayoutItem* item = nullptr;
    bool slot = false;
    bool grow = false;
  };
  double placeAt(const QRect& rect, bool apply) const;

  PageFrame frame_;
  QList<Entry> entries_;
};

}  // namespace nolvex
