#pragma once
// The row shown while a page block is selected: the block's kind, the tools of its kind (each
// group only when the handle gives both its value and its action), and the actions every block
// has. It changes nothing itself; each control calls the handle, and a fresh handle redraws it.

#include <QWidget>

#include "state/toolbar/PageBlockToolbarController.h"

class QHBoxLayout;

namespace nolvex {

class Container;

class PageBlockTools final : public QWidget {
  Q_OBJECT

 public:
  PageBlockTools(Container& container, PageBlockToolbarController handle, QWidget* parent = nullptr);

  // Rebuilds the row with the values and actions of handle.
  void setHandle(PageBlockToolbarController handle);
  const PageBlockToolbarController& handle() const { return handle_; }

 private:
  void build();

  Container& container_;
  PageBlockToolbarController handle_;
  QHBoxLayout* line_;
  QWidget* content_ = nullptr;
};

// The kind's icon and label, as the row's first item.
class PageBlockKindLabel final : public QWidget {
  Q_OBJECT

 public:
  PageBlockKindLabel(Container& container, PageBlockKind kind, QWidget* parent = nullptr);

  const QString& icon() const { return icon_; }
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  Container& container_;
  QString icon_;
  QString text_;
};

}  // namespace nolvex
