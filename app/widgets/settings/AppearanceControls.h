#pragma once
// The small choice controls of the appearance section: the font card, the framed text tile (a
// writing size, a time format) and the app icon tile, each drawn selected or not with a short
// fade between the two.

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/motion/FrameTicker.h"
#include "core/motion/Tween.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class Container;
struct AppFont;

// The 0 … 1 weight of a control's selected look, easing over the selection fade (at once with
// motion off); repaints its owner while it moves.
class SelectionFade {
 public:
  SelectionFade(Container& container, QWidget& owner);
  void setSelected(bool selected);
  double value() const;

 private:
  Container& container_;
  std::shared_ptr<FrameTicker> ticker_;
  FrameSubscription frames_;
  Tween tween_;
};

// A 92-wide card: "Aa" in a font's display family over its label in its body family; the
// description is its tooltip.
class FontChoice final : public QAbstractButton {
  Q_OBJECT

 public:
  FontChoice(Container& container, const AppFont& font, std::function<void()> action,
             QWidget* parent = nullptr);

  const QString& id() const { return id_; }
  const QString& label() const { return label_; }
  const QString& displayFamily() const { return displayFamily_; }
  void setFamilies(const QString& display, const std::optional<QString>& body);
  void setSelected(bool selected);
  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString id_;
  QString label_;
  QString displayFamily_;
  std::optional<QString> bodyFamily_;
  bool selected_ = false;
  TarpinColors colors_;
  SelectionFade fade_;
};

// A small framed tile showing a text (the size tiles' "A", "12h", "24h").
class ChoiceTile final : public QAbstractButton {
  Q_OBJECT

 public:
  ChoiceTile(Container& container, const QString& text, QSize size, double selectedFillAlpha,
             std::function<void()> action, QWidget* parent = nullptr);

  void setTextFont(const QFont& font);
  const QFont& textFont() const { return font_; }
  void setSelected(bool selected);
  bool selected() const { return selected_; }
  QSize sizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize size_;
  double fillAlpha_;
  QFont font_;
  bool selected_ = false;
  TarpinColors colors_;
  SelectionFade fade_;
};

// An app icon's picture at 52 × 52 inside a 2-px frame, accent-coloured when chosen.
class AppIconTile final : public QAbstractButton {
  Q_OBJECT

 public:
  AppIconTile(Container& container, const QString& id, const QString& name,
              std::function<void()> action, QWidget* parent = nullptr);

  const QString& id() const { return id_; }
  void setSelected(bool selected);
  bool selected() const { return selected_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString id_;
  QImage picture_;
  bool selected_ = false;
  TarpinColors colors_;
  SelectionFade fade_;
};

}  // namespace nolvex
