#pragma once
// The task's icon in the inspector's header: a round button showing the icon text (or an
// outlined smiley) that opens the "Icon" dialog; its answer is clamped and handed to the store.

#include <QAbstractButton>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace nolvex {

class Container;

class IconPickerDialog final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFieldFontPx = 28;

  IconPickerDialog(Container& container, const QString& icon, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  QLabel* lineBelow() const { return line_; }
  // None while the task has no icon.
  QPushButton* clearButton() const { return clear_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* setButton() const { return set_; }

 signals:
  void answered(QString text);
  void cancelled();

 private:
  QLineEdit* field_;
  QLabel* line_;
  QPushButton* clear_ = nullptr;
  QPushButton* cancel_;
  QPushButton* set_;
};

// Opens the dialog over the window of over; answer runs once, with the text or none.
void pickIcon(Container& container, QWidget* over, const QString& icon,
              std::function<void(std::optional<QString>)> answer);

class IconPickerRow final : public QAbstractButton {
  Q_OBJECT

 public:
  // Called with the clamped icon, none to clear it.
  using SetIcon = std::function<void(const std::optional<QString>& icon)>;

  static constexpr int kDiameter = 30;
  static constexpr int kSmileySize = 18;

  IconPickerRow(Container& container, SetIcon setIcon, QWidget* parent = nullptr);

  void showIcon(const std::optional<QString>& icon);
  const QString& icon() const { return icon_; }
  // The size the icon text is drawn at.
  int iconPixelSize() const;
  // Applies a dialog answer: blanks clear the icon, a longer text is cut to three characters.
  void applyAnswer(const std::optional<QString>& answer);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  SetIcon setIcon_;
  QString icon_;
};

}  // namespace nolvex
