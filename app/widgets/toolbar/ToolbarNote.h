#pragma once
// A muted icon with an optional label, opening a special task row ("Not scheduled yet").

#include <QString>
#include <QWidget>

namespace nolvex {

class Container;

class ToolbarNote final : public QWidget {
  Q_OBJECT

 public:
  ToolbarNote(Container& container, QString icon, QString label, QWidget* parent = nullptr);

  const QString& icon() const { return icon_; }
  const QString& label() const { return label_; }
  void setContent(QString icon, QString label);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString icon_;
  QString label_;
};

}  // namespace nolvex
