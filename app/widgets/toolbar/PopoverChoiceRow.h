#pragma once
// A row of a toolbar popover with an icon and a one-line label, tapped as a whole: the icon in the
// accent colour while the row is the chosen one, muted otherwise.

#include <QAbstractButton>
#include <functional>

namespace nolvex {

class Container;

class PopoverChoiceRow final : public QAbstractButton {
  Q_OBJECT

 public:
  PopoverChoiceRow(Container& container, QString icon, const QString& label, bool chosen,
                   std::function<void()> onTap, QWidget* parent = nullptr);

  bool isChosen() const { return chosen_; }
  // The icon and its chosen look; the same row may show a different icon when chosen.
  void setChosen(bool chosen, QString icon);
  const QString& icon() const { return icon_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  Container& container_;
  QString icon_;
  bool chosen_;
};

}  // namespace nolvex
