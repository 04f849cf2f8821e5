/*
 * Turns a window's accessibility tree into a flat list of ScreenControl records and answers
 * questions about single records. visibleElements first drops the interfaces of the item views,
 * then collect walks the tree depth first, parents before children, copying each node's texts,
 * role, rectangle and state. The records are snapshots: a later change on screen needs a new call,
 * and only the QPointers notice a widget being destroyed, by turning null.
 */
#include "journeys/ScreenControls.h"

#include <QAbstractItemView>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

namespace nolvex::testing {
namespace {

const QString kShortcutSeparator = QString::fromUtf8("  \u00B7  ");

void collect(QAccessibleInterface* node, QWidget* paintedIn, std::vector<ScreenControl>& out) {
  if (!node || !node->isValid()) return;
  const QAccessible::State state = node->state();
  // An invisible node ends the walk of its whole branch, so nothing below it is listed.
  if (state.invisible) return;
  ScreenControl control;
  control.name = node->text(QAccessible::Name);
  control.description = node->text(QAccessible::Description);
  control.value = node->text(QAccessible::Value);
  control.role = node->role();
  control.rect = node->rect();
  control.enabled = !state.disabled;
  control.focused = state.focused;
  control.object = node->object();
  auto* widget = qobject_cast<QWidget*>(control.object.data());
  // A part with no widget of its own takes the nearest widget above it, handed down through the
  // recursion.
  control.host = widget ? widget : paintedIn;
  if (widget) {
    // A widget without a cursor of its own reports its parent's, so the attribute is tested first:
    // otherwise a plain label inside a clickable card would look pressable too.
    control.looksPressable = widget->testAttribute(Qt::WA_SetCursor) &&
                             widget->cursor().shape() == Qt::PointingHandCursor;
  }
  out.push_back(control);
  for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), control.host, out);
}

}  // namespace

QString ScreenControl::label() const {
  const QString text = name.isEmpty() ? description : name;
  // "Search  ·  Ctrl+K" gives "Search"; a text without the separator comes back whole.
  return text.section(kShortcutSeparator, 0, 0);
}

bool ScreenControl::answersTo(const QString& text) const {
  return name == text || description == text || label() == text;
}

QString ScreenControl::describe() const {
  // The role is printed as its hexadecimal enum value, so a push button starts the line with [2b].
  QString line = QStringLiteral("[%1] \"%2\"").arg(static_cast<int>(role), 0, 16).arg(name);
  if (!description.isEmpty() && description != name) line += QStringLiteral(" tip \"%1\"").arg(description);
  if (const auto* widget = qobject_cast<const QWidget*>(object.data())) {
    line += QStringLiteral(" (%1)").arg(QString::fromLatin1(widget->metaObject()->className()));
  }
  return line;
}

std::vector<ScreenControl> visibleElements(QWidget* root) {
  // With no screen reader attached Qt tells no one of an item view's model changes, so the rows
  // its accessible table has made keep the indexes of a model since reset, and read as empty:
  // each look starts from tables made afresh.
  for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
    if (QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view)) {
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
    }
  }
  std::vector<ScreenControl> out;
  collect(QAccessible::queryAccessibleInterface(root), root, out);
  return out;
}

bool isPressableRole(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Link:
      return true;
    default:
      return false;
  }
}

QString describeElements(const std::vector<ScreenControl>& elements) {
  QStringList lines;
  for (const ScreenControl& element : elements) {
    // An element without name and tooltip is dropped unless it is pressable, since a nameless
    // button may be just what a failed search was after.
    if (!element.name.isEmpty() || !element.description.isEmpty() || isPressableRole(element.role)) {
      lines << element.describe();
    }
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace nolvex::testing
