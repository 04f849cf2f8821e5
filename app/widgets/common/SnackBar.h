#pragma once
// A short message at the bottom of a view that goes away by itself after a while.

#include <QTimer>
#include <QWidget>

namespace nolvex {

class Container;

class SnackBar final : public QWidget {
  Q_OBJECT

 public:
  explicit SnackBar(Container& container, QWidget* parent);

  // Shows the message, centred near the parent's bottom edge, for that many milliseconds; a new
  // message replaces the one shown and restarts the time.
  void showMessage(const QString& message, int milliseconds);

  const QString& message() const { return message_; }
  int remainingMs() const { return hideTimer_.remainingTime(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();

  Container& container_;
  QString message_;
  QTimer hideTimer_;
};

}  // namespace nolvex
