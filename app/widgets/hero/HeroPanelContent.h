#pragma once
// The dashboard panel's content layer: the scrolling tile canvas with its tap catcher and grid,
// the pack's edge strips, the dock handle, the dock sliding in from below, and the panel buttons
// that show while the dock is open or the pointer is near them.

#include <QWidget>
#include <memory>

class QScrollArea;

namespace nolvex {

class AsmrTapCatcher;
class Container;
class EasedValue;
class HeroDock;
class HeroGrid;
class HeroPanelButtons;
class ThemedEdgeStrip;

// Sets or removes a layer's opacity pass: none at full opacity, the layer hidden at none.
void fadeHeroLayer(QWidget* layer, double opacity);

// The strip along the bottom whose bar opens the dock on hover or tap.
class DockHandle final : public QWidget {
  Q_OBJECT

 public:
  explicit DockHandle(Container& container, QWidget* parent = nullptr);

  // Where the bar is drawn.
  QRectF barRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void open();

  Container& container_;
};

class HeroPanelContent final : public QWidget {
  Q_OBJECT

 public:
  HeroPanelContent(Container& container, double maxHeight, QWidget* parent = nullptr);
  ~HeroPanelContent() override;

  void setMaxHeight(double maxHeight);

  QScrollArea* scrollArea() const { return scroll_; }
  AsmrTapCatcher* tapCatcher() const { return catcher_; }
  HeroGrid* grid() const { return grid_; }
  HeroDock* dock() const { return dock_; }
  DockHandle* handle() const { return handle_; }
  HeroPanelButtons* buttons() const { return buttons_; }
  // The area whose hover reveals the buttons; it reacts while they are invisible.
  QWidget* buttonsHoverArea() const { return hoverArea_; }
  // The dock is meant to show (open with tiles to offer), and how far it has slid in (0 … 1).
  bool dockShown() const { return dockShown_; }
  double dockProgress() const;
  bool buttonsShown() const { return buttonsShown_; }
  double buttonsOpacity() const;

  // Sets the hover flag, as the pointer entering or leaving the area does.
  void setButtonsHovered(bool hovered);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void follow();
  void layOut();
  void placeDock();
  void applyButtonsOpacity();

  Container& container_;
  QScrollArea* scroll_;
  AsmrTapCatcher* catcher_;
  HeroGrid* grid_;
  ThemedEdgeStrip* topEdge_;
  ThemedEdgeStrip* bottomEdge_;
  DockHandle* handle_;
  HeroDock* dock_;
  QWidget* hoverArea_;
  HeroPanelButtons* buttons_;
  std::unique_ptr<EasedValue> dockSlide_;
  std::unique_ptr<EasedValue> buttonsFade_;
  bool dockShown_ = false;
  bool hovered_ = false;
  bool buttonsShown_ = false;
};

}  // namespace nolvex
