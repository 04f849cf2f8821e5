#pragma once
// The row the toolbar shows when nothing else claims it: quick create and focus, the quick
// sheets, the timeline lock and the five pointer tools.

#include <QWidget>

namespace nolvex {

class Container;
class ToolIcon;
enum class TimelineTool;

class TimelineTools final : public QWidget {
  Q_OBJECT

 public:
  explicit TimelineTools(Container& container, QWidget* parent = nullptr);

  // A tap on one of the tools: "Select" clears the selected ping as well; the others toggle
  // between themselves and select and leave the ping alone.
  static void tapTool(Container& container, TimelineTool tool);

 private:
  void refresh();

  Container& container_;
  ToolIcon* lock_;
  ToolIcon* tools_[5];
};

}  // namespace nolvex
