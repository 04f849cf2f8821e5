#pragma once
// An empty pane that names the view meant for its place, for views not part of this build yet.

#include <QString>
#include <QWidget>

namespace nolvex {

class Container;

class PlaceholderPane final : public QWidget {
  Q_OBJECT

 public:
  PlaceholderPane(Container& container, QString viewName, QWidget* parent = nullptr);

  const QString& viewName() const { return viewName_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString viewName_;
};

}  // namespace nolvex
