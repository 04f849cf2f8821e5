#pragma once
// The square icon button of every toolbar row: enabled exactly when it has an action, drawn on,
// destructive or in a colour of its own, with its tooltip also while disabled.

#include <QAbstractButton>
#include <QColor>
#include <QRgb>
#include <functional>
#include <optional>

namespace nolvex {

class Container;
struct TarpinColors;
struct UiMetrics;

struct ToolIconOptions {
  // The glyph's name in the bundled icon font.
  QString icon;
  QString tooltip;
  // None: the button is disabled.
  std::function<void()> onTap;
  // A state that is on: a chosen tool, a switch that is on.
  bool active = false;
  // A destructive action.
  bool danger = false;
  // A colour of its own; a tinted button is drawn filled like an active one.
  std::optional<QRgb> tint;
  // False: only the face is drawn, for an enclosing control that takes the press and shows the
  // tooltip.
  bool interactive = true;
};

class ToolIcon final : public QAbstractButton {
  Q_OBJECT

 public:
  // How the face is drawn in its present state.
  struct Face {
    QColor background;
    QColor border;
    double borderWidth;
    bool glow;
    QColor icon;
  };

  ToolIcon(Container& container, ToolIconOptions options, QWidget* parent = nullptr);

  const ToolIconOptions& options() const { return options_; }
  void setOptions(ToolIconOptions options);

  bool isFilled() const;
  bool isRinged() const;
  Face face(const TarpinColors& colors) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyMetrics(const UiMetrics& metrics);
  QRgb tintColour(const TarpinColors& colors) const;

  Container& container_;
  ToolIconOptions options_;
  int side_;
  double iconSize_;
};

}  // namespace nolvex
