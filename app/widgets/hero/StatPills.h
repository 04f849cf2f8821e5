#pragma once
// The small dashboard pills: the frosted shell, the label row, and the stat pill with its label,
// figure and caption or progress bar.

#include <QString>
#include <QWidget>
#include <optional>

#include "theme/TarpinColors.h"

class QPainter;

namespace nolvex {

class Container;

// A fixed-size frame: its own glass with a shadow, or, on glass already, only the size.
class StatPillShell : public QWidget {
  Q_OBJECT

 public:
  StatPillShell(Container& container, int width, int height, QWidget* parent = nullptr);
  // A frame without a size of its own: it takes whatever size its host gives it.
  explicit StatPillShell(Container& container, QWidget* parent = nullptr);

  // Takes the child; it fills the box inside the padding (the whole box on glass).
  void setChild(QWidget* child);
  QWidget* child() const { return child_; }
  // Whether the shell draws its own glass: not when it lies on glass already.
  bool drawsFrame() const;
  // The pill's box inside the widget (the widget keeps room around it for the shadow).
  QRect box() const;
  const TarpinColors& colors() const { return colors_; }
  // Decides again whether it stands on glass, after it was put into a frame with its parent.
  void refreshFraming();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool followsHost() const { return boxWidth_ < 0; }

  int boxWidth_;
  int boxHeight_;
  QWidget* child_ = nullptr;
  TarpinColors colors_;
};

// The label row: an icon and an upper-case label, in the figure colour at 80 %.
class StatPillLabel final : public QWidget {
  Q_OBJECT

 public:
  StatPillLabel(Container& container, QString icon, QString label, QWidget* parent = nullptr);

  static constexpr double kHeight = 11;
  // Draws the row with its top-left at origin, cut to width.
  static void paint(QPainter& painter, QPointF origin, double width, const QString& icon,
                    const QString& label, QRgb figure);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  QString label_;
  QRgb figure_;
};

// What a stat pill shows; stat tiles that need another width, colour or line count set them.
struct StatPillFace {
  QString icon;
  QString label;
  QString figure;
  double figureSize = 17;
  int figureLines = 1;
  // A title rather than a number: no equal-width digits.
  bool figureIsText = false;
  std::optional<QString> caption;
  int captionLines = 1;
  std::optional<QRgb> captionColor;
  // Shown in place of the caption, clamped to 0 … 1.
  std::optional<double> progress;
  // A line of rating stars under the figure.
  std::optional<QString> stars;

  bool operator==(const StatPillFace&) const = default;
};

// The column of a pill: label row, figure, then a bar or a caption.
class StatPillBody final : public QWidget {
  Q_OBJECT

 public:
  StatPillBody(Container& container, StatPillFace face, QWidget* parent = nullptr);

  const StatPillFace& face() const { return face_; }
  void setFace(StatPillFace face);
  bool showsBar() const { return face_.progress.has_value(); }
  bool showsCaption() const { return !face_.progress && face_.caption.has_value(); }
  // The share of the track the bar fills.
  double barFraction() const;
  // Where the figure's first line, the bar and the stars line are drawn (empty when absent).
  QRectF figureRect() const;
  QRectF barRect() const;
  QRectF starsRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Lines {
    QRectF label;
    QRectF figure;
    QRectF bar;
    QRectF caption;
    QRectF stars;
  };
  Lines lines() const;
  QString figureText() const;
  QString captionText() const;

  StatPillFace face_;
  TarpinColors colors_;
};

// The standard content of the statistics tiles in a 128 × 66 shell, or a wider one.
class StatPill : public StatPillShell {
  Q_OBJECT

 public:
  StatPill(Container& container, StatPillFace face, QWidget* parent = nullptr,
           int width = 128, int height = 66);

  StatPillBody& body() const { return *body_; }
  void setFace(StatPillFace face) { body_->setFace(std::move(face)); }

 private:
  StatPillBody* body_;
};

}  // namespace nolvex
