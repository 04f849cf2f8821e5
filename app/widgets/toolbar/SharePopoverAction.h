#pragma once
// One tappable entry of the share popover and of the link lifetime list: an icon, a title and,
// muted under it, an optional subtitle.

#include <QAbstractButton>
#include <functional>

namespace nolvex {

class Container;

class SharePopoverAction final : public QAbstractButton {
  Q_OBJECT

 public:
  SharePopoverAction(Container& container, QString icon, const QString& title, QString subtitle,
                     std::function<void()> onTap, int height, QWidget* parent = nullptr);

  const QString& icon() const { return icon_; }
  const QString& subtitle() const { return subtitle_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont fontOf(int px, bool bold) const;

  Container& container_;
  QString icon_;
  QString subtitle_;
  int height_;
};

}  // namespace nolvex
