#pragma once
// The planner's one confirmation dialog: a title, a body, an optional smaller note, a cancelling
// and a confirming button (optionally in the danger colour). It answers exactly once: yes only
// through the confirming button, no for the other button and for any other way of closing.

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace nolvex {

class Container;

struct ConfirmRequest {
  QString title;
  QString body;
  // Drawn smaller and dimmer under the body; left out when empty.
  QString note;
  QString cancelLabel = QStringLiteral("Cancel");
  QString confirmLabel;
  bool danger = false;
};

class ConfirmDialog final : public QWidget {
  Q_OBJECT

 public:
  ConfirmDialog(Container& container, const ConfirmRequest& request, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* bodyLabel() const { return body_; }
  // None without a note.
  QLabel* noteLabel() const { return note_; }
  QPushButton* confirmButton() const { return confirm_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void confirmed();
  void cancelled();

 private:
  QLabel* title_;
  QLabel* body_;
  QLabel* note_ = nullptr;
  QPushButton* cancel_;
  QPushButton* confirm_;
};

// Shows the dialog over the window of over and calls answer once with the user's choice. With
// no window to show it over the answer is no, at once.
void askToConfirm(Container& container, QWidget* over, const ConfirmRequest& request,
                  std::function<void(bool yes)> answer);

}  // namespace nolvex
