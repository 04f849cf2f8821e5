#pragma once
// The toolbar row of a selected dashboard tile: "Done", the tile's name or the media controls, the
// switch between full size and icon, and "Dock".

#include <QWidget>
#include <optional>

#include "state/dashboard/DashboardLayout.h"

class QHBoxLayout;

namespace nolvex {

class Container;
class ToolIcon;

class WidgetTools final : public QWidget {
  Q_OBJECT

 public:
  explicit WidgetTools(Container& container, QWidget* parent = nullptr);

  ToolIcon* doneButton() const { return done_; }
  // The media controls for the media tile, else the tile's name.
  QWidget* middle() const { return middle_; }
  ToolIcon* sizeSwitch() const { return size_; }
  ToolIcon* dockButton() const { return dock_; }

 private:
  void rebuild();
  // Stores the layout; a failed write prints its diagnostic and changes nothing.
  bool store(const HeroLayoutEdit& edit);

  Container& container_;
  QHBoxLayout* line_;
  std::optional<HeroTile> builtFor_;
  ToolIcon* done_ = nullptr;
  QWidget* middle_ = nullptr;
  ToolIcon* size_ = nullptr;
  ToolIcon* dock_ = nullptr;
};

}  // namespace nolvex
