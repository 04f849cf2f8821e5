#pragma once
// Lifts the small text of every widget of the application while the root's window is in the
// touch preset: a font below 17 px grows by 30 % of its distance to 17 (UiMetrics::textSize),
// the application's font, each font a widget sets for itself and each "font-size" of a widget's
// style sheet; sizes of 17 px and more stay. When the window widens again every lifted font and
// sheet goes back to what it was. Text a view paints takes its size through LiftedText, which
// follows the same lift; a change of it repaints every view.

#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

namespace nolvex {

class Container;

class SmallTextLift final : public QObject {
  Q_OBJECT

 public:
  // A view that sizes its text for the preset by itself sets this property to true on its top
  // widget; nothing in it is lifted again.
  static constexpr const char* kSizesItsOwnText = "nolvexSizesItsOwnText";

  // A child of root; installs itself on the application.
  SmallTextLift(Container& container, QWidget* root);
  ~SmallTextLift() override;

  bool lifted() const { return lifted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // goingWindow, when set, is being destroyed and is left as it is.
  void setLifted(bool lifted, const QWidget* goingWindow = nullptr);
  void liftApplicationFont();
  // Brings the widget's font and sheet to the lift in force, its parents first.
  void visit(QWidget* widget);
  void visitTree(QWidget* widget);
  void liftFont(QWidget* widget);
  void liftSheet(QWidget* widget);
  // Back to the fonts and sheets as the application set them.
  void restore(QWidget* widget);
  void flushPending();

  bool lifted_ = false;
  bool busy_ = false;  // our own changes raise the events we watch
  bool flushQueued_ = false;
  QVector<QPointer<QWidget>> pending_;
};

}  // namespace nolvex
