#pragma once
// The row shown while a ping is selected: its label field, its reminder switch, "Delete", and
// "Select" to finish editing.

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace nolvex {

class Container;
class ToolIcon;

class PingActions final : public QWidget {
  Q_OBJECT

 public:
  explicit PingActions(Container& container, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  ToolIcon* reminderButton() const { return reminder_; }
  ToolIcon* deleteButton() const { return delete_; }

  // Ends editing: no ping selected and the select tool.
  static void finish(Container& container);

 private:
  // markersChanged: the markers' list came again (not only the selection).
  void follow(bool markersChanged);

  Container& container_;
  QLabel* glyph_;
  QLineEdit* field_;
  ToolIcon* reminder_;
  ToolIcon* delete_;
  // The ping whose label was last put into the field: the label the marker stream re-emits
  // after each keystroke must not overwrite what is being typed.
  std::optional<QString> shownId_;
};

}  // namespace nolvex
