#pragma once
// The small controls every card of the settings panel uses: the card with its caption, the
// framed button, the group caption, the one-of-several chip and the fading divider.

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>

#include "theme/TarpinColors.h"

class QLabel;

namespace nolvex {

class Container;

// A caption (upper-cased, one line, elided) over a bordered rounded box holding the body.
class SettingsSectionCard final : public QWidget {
  Q_OBJECT

 public:
  SettingsSectionCard(Container& container, const QString& title, QWidget* body,
                      QWidget* parent = nullptr);

  // The caption as shown: the title upper-cased.
  const QString& caption() const { return captionText_; }
  QWidget* body() const { return body_; }

 private:
  QString captionText_;
  QWidget* body_;
};

// A compact framed button: an icon, then its label on one line (elided when the width is
// bounded); drawn in the danger colour when asked.
class SettingsButton final : public QAbstractButton {
  Q_OBJECT

 public:
  SettingsButton(Container& container, const QString& icon, const QString& label,
                 std::function<void()> action, bool danger = false, QWidget* parent = nullptr);

  bool danger() const { return danger_; }
  // The icon's symbol name, changed for a button whose action turns over (pause, resume).
  const QString& glyph() const { return icon_; }
  void setGlyph(const QString& icon);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  bool danger_;
  TarpinColors colors_;
};

// A small caption in the muted text colour above a group of controls.
class SettingsLabel final : public QWidget {
  Q_OBJECT

 public:
  SettingsLabel(Container& container, const QString& text, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  TarpinColors colors_;
};

// A chip for one of several choices: a radio icon and the label, in the accent when selected.
class PolicyChip final : public QAbstractButton {
  Q_OBJECT

 public:
  PolicyChip(Container& container, const QString& label, bool selected,
             std::function<void()> action, QWidget* parent = nullptr);

  bool selected() const { return selected_; }
  // Shows the chip chosen or not, for a view that follows its stored value in place.
  void setSelected(bool selected);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_;
  TarpinColors colors_;
};

// A one-point line that fades out at both ends, between groups inside a card.
class GradientDivider final : public QWidget {
  Q_OBJECT

 public:
  explicit GradientDivider(Container& container, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TarpinColors colors_;
};

// The colours of the panel's theme, as the controls read them when made.
const TarpinColors& settingsColors(Container& container);

// A plain-text, wrapping line of the panel in that colour and pixel size, semibold when bold.
QLabel* settingsText(const QString& text, QRgb color, int px, bool bold);

}  // namespace nolvex
