#pragma once
// A code entered as a sequence of emoji: 24 keys, the sequence so far with a backspace key, and a
// confirm button that hands the joined code to its caller once it holds at least three emoji.
// While its caller works the code out the pad shows a spinner and takes no second code.

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace nolvex {

class Container;

class BusySpinner;

class EmojiCodePad final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kKeyCount = 24;
  static constexpr int kShortestCode = 3;
  // The keys in pad order, one code point each and none with a variation selector.
  static const std::array<QString, kKeyCount>& keys();

  EmojiCodePad(Container& container, const QString& buttonLabel,
               std::function<void(const QString& code)> onSubmit, QWidget* parent = nullptr);

  // The emoji tapped so far, in order; a submit keeps them.
  const QStringList& sequence() const { return sequence_; }
  QString code() const { return sequence_.join(QString()); }

  QAbstractButton* keyButton(int index) const { return keyButtons_[index]; }
  QAbstractButton* backspaceButton() const;
  QPushButton* confirmButton() const { return confirm_; }
  QLabel* sequenceLabel() const { return sequenceLabel_; }
  QLabel* hintLabel() const { return hint_; }

  void tapKey(int index);
  void removeLast();
  // Hands the code over unless it is too short or the last one is still being worked out.
  void submit();
  void setWorking(bool working);
  bool working() const { return working_; }
  BusySpinner* spinner() const { return spinner_; }

 private:
  void showSequence();
  void applyColors();

  Container& container_;
  std::function<void(const QString&)> onSubmit_;
  QStringList sequence_;
  std::array<QAbstractButton*, kKeyCount> keyButtons_{};
  QLabel* sequenceLabel_;
  QLabel* hint_;
  QAbstractButton* backspace_;
  QPushButton* confirm_;
  BusySpinner* spinner_;
  bool working_ = false;
};

}  // namespace nolvex
