#pragma once
// The small pill of the task rows' special forms: an icon and a label in the accent colour on a
// light accent fill, pressed like a button.

#include <QAbstractButton>
#include <functional>

namespace nolvex {

class Container;

class ToolbarPill final : public QAbstractButton {
  Q_OBJECT

 public:
  ToolbarPill(Container& container, QString icon, const QString& label, std::function<void()> onTap,
              QWidget* parent = nullptr);

  const QString& icon() const { return icon_; }
  void setContent(QString icon, const QString& label, std::function<void()> onTap);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString icon_;
  std::function<void()> onTap_;
};

}  // namespace nolvex
