#pragma once
// The card a user watches while long work runs (an import, an export): what it is, what it is
// doing now, a bar, and "Cancel". It appears only once the work has gone on for a moment, so
// quick work shows nothing; while it is up it covers the window, so nothing is changed under
// the work. Escape or a click beside the card asks for a cancel like the button.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace nolvex {

class Container;
class DialogLayer;

// The card's content: the title, the stage, the bar and the button.
class WorkProgressCard final : public QWidget {
  Q_OBJECT

 public:
  WorkProgressCard(Container& container, const QString& title, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QPushButton* cancelButton() const { return cancel_; }
  double fraction() const { return fraction_; }

  void setStage(const QString& text);
  void setFraction(double fraction);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect barRect() const;

  QLabel* title_;
  QLabel* stage_;
  QPushButton* cancel_;
  QRgb track_;
  QRgb fill_;
  double fraction_ = 0;
};

class WorkProgress final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kShowAfterMs = 300;
  // How often a card's bar follows the progress of the work it stands for.
  static constexpr int kPollMs = 50;

  // The card will cover the window of over, kShowAfterMs after resume or at once on showNow.
  WorkProgress(Container& container, QWidget* over, QString title);
  // Closes the card, without asking for a cancel.
  ~WorkProgress() override;

  void setStage(const QString& text);
  void setFraction(double fraction);
  // Shows the card now unless it is up.
  void showNow();
  // Takes the card away (without asking for a cancel) and stops a pending one from showing.
  void park();
  // Shows the card again after kShowAfterMs unless it is up.
  void resume();
  // The card on screen, or none (not yet shown, or closed).
  WorkProgressCard* card() const { return card_; }

 signals:
  // The user asked to stop: the button, Escape or a click beside the card. Once.
  void cancelRequested();

 private:
  Container& container_;
  QPointer<QWidget> over_;
  QString title_;
  QString stage_;
  double fraction_ = 0;
  QTimer showTimer_;
  QPointer<DialogLayer> layer_;
  QPointer<WorkProgressCard> card_;
  bool closing_ = false;
  bool cancelAsked_ = false;
};

}  // namespace nolvex
