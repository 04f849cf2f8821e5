#pragma once
// Paints one frame of a tour demo: the background, then the scene in a layer that fades in and
// out with the loop, through the drawing operations every scene shares.

#include <QBrush>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QStringList>
#include <optional>
#include <vector>

#include "widgets/onboarding/TourDemo.h"

class QPainter;

namespace nolvex {

struct TarpinColors;

// What a frame drew, for tests: the blocks, the texts and the flat marks filled through
// `fillRounded` (squares, pills, fields), each with its colour.
struct DemoTrace {
  struct Block {
    QRectF rect;
    QRgb colour;
    QString label;
  };
  struct Text {
    QString text;
    QPointF origin;
    QRgb colour;
  };
  struct Mark {
    QRectF rect;
    QRgb colour;
  };
  std::vector<Block> blocks;
  std::vector<Text> texts;
  std::vector<Mark> marks;

  bool hasText(const QString& text) const;
  int marksOf(QRgb colour) const;
};

// The theme colours a demo follows.
struct DemoColours {
  QRgb background;
  QRgb grid;
  QRgb ink;
  QRgb muted;
  QRgb accent;

  static DemoColours from(const TarpinColors& colours);
  bool operator==(const DemoColours&) const = default;
};

class DemoPainter {
 public:
  DemoPainter(TourDemo demo, double t, DemoColours colours, DemoTrace* trace = nullptr);

  // The whole frame on a canvas of `size`: background, and the scene at the envelope's opacity.
  void paint(QPainter& painter, QSizeF size);
  // Binds a canvas for single operations, without background or layer.
  void bind(QPainter& painter, QSizeF size);

  TourDemo demo() const { return demo_; }
  double t() const { return t_; }
  double width() const { return size_.width(); }
  double height() const { return size_.height(); }
  const DemoColours& colours() const { return colours_; }
  QPainter& painter() { return *painter_; }

  // The eased phase of t between a and b: 0 before a, 1 after b.
  double p(double a, double b) const;
  // The fading envelope of the loop: 0 at both ends, 1 from 6 % in to 6 % before the end.
  double life() const;
  // A task block: nothing under 2 wide, no label at 38 wide or less.
  void block(const QRectF& rect, QRgb colour, const std::optional<QString>& label = std::nullopt,
             double alpha = 1);
  // One line with its top-left corner at origin, cut with an ellipsis past maxWidth.
  void text(const QString& text, QPointF origin, const QColor& colour, double size,
            double maxWidth = 400, int weight = 500);
  // The grid of a mini timeline with one column per label.
  void timeline(const QStringList& hours = {"9", "10", "11", "12", "13"});
  void pointer(QPointF point, bool pressed);
  // The ink that reads on a colour.
  static QRgb on(QRgb colour);
  static QBrush fill(const QColor& colour);
  // A filled rounded rectangle that the trace counts as a mark.
  void fillRounded(const QRectF& rect, double radius, const QColor& colour);

 private:
  TourDemo demo_;
  double t_;
  DemoColours colours_;
  DemoTrace* trace_;
  QSizeF size_;
  QPainter* painter_ = nullptr;
};

// Ease-in-out cubic on 0..1.
double easeInOutCubic(double x);

}  // namespace nolvex
