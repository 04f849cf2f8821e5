#pragma once
// What assistive technology finds on screen: the controls of a window read from its accessibility
// tree, each with its name, tooltip, role and place, as a screen reader (or a journey) sees them.

#include <QAccessible>
#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace nolvex::testing {

struct ScreenControl {
  QString name;         // the accessible name: the label, the button's text or the name set
  QString description;  // the tooltip
  QString value;        // what a field holds
  QAccessible::Role role = QAccessible::NoRole;
  QRect rect;           // on the screen, in global coordinates
  bool enabled = true;
  bool focused = false;
  // The widget shows the pointing hand: a user takes it for something to press.
  bool looksPressable = false;
  QPointer<QObject> object;  // the widget behind it; none for a part painted inside one
  QPointer<QWidget> host;    // the widget it is, or the one it is painted in

  // The name without the shortcut a tooltip adds after "  ·  ".
  QString label() const;
  // Whether a user would call it this: its name, tooltip or label.
  bool answersTo(const QString& text) const;
  // A line for failure messages: role, name and tooltip.
  QString describe() const;
};

// Every visible element under the root (the root included), in tree order.
std::vector<ScreenControl> visibleElements(QWidget* root);

// The elements a user can press or type into: buttons, fields, checkable and pickable parts.
bool isPressableRole(QAccessible::Role role);

// One line per element under the root, for failure messages.
QString describeElements(const std::vector<ScreenControl>& elements);

}  // namespace nolvex::testing
