#pragma once
// The dialog that asks how long a share link should last: a note on what a link holds, one row
// per lifetime and "Cancel", in a column that scrolls when the window is short.

#include <QWidget>
#include <functional>
#include <optional>

#include "models/share/Expiry.h"

class QLabel;
class QPushButton;

namespace nolvex {

class Container;
class SharePopoverAction;

class ExpiryDialog final : public QWidget {
  Q_OBJECT

 public:
  // host: the web host the note names.
  ExpiryDialog(Container& container, const QString& host, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* noteLabel() const { return note_; }
  // In the order of kExpiries.
  const QList<SharePopoverAction*>& rows() const { return rows_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void chosen(Expiry expiry);

 private:
  QLabel* title_;
  QLabel* note_;
  QList<SharePopoverAction*> rows_;
  QPushButton* cancel_;
};

// Shows the dialog over the window of over and answers once: the lifetime tapped, or none for
// "Cancel" and any other way of closing (at once without a window).
void askForExpiry(Container& container, QWidget* over, const QString& host,
                  std::function<void(std::optional<Expiry>)> answer);

}  // namespace nolvex
