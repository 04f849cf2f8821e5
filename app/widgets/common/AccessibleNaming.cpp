#include "widgets/common/AccessibleNaming.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "theme/BundledFonts.h"

namespace nolvex {
namespace {

// The name this filter gave a widget: while the widget still carries it, a later tooltip renames
// it; a name the code set is never touched.
constexpr const char* kNamedByTooltip = "nolvexNameFromTooltip";

// A button's text drawn in the icon font is the name of a glyph ("close"), not words.
bool showsGlyph(const QAbstractButton& button) {
  return button.font().family() == kIconFontFamily ||
         button.styleSheet().contains(kIconFontFamily);
}

// A button with a text in words, or a label, is announced by that text already.
bool hasOwnText(const QWidget& widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    return !button->text().isEmpty() && !showsGlyph(*button);
  }
  return qobject_cast<const QLabel*>(&widget) != nullptr;
}

// A text field without a label of its own is named by the hint it shows while empty.
QString fallbackName(const QWidget& widget) {
  if (hasOwnText(widget)) return {};
  if (!widget.toolTip().isEmpty()) return widget.toolTip();
  if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) return field->placeholderText();
  return {};
}

void nameAfterTooltip(QWidget& widget) {
  const QString given = widget.property(kNamedByTooltip).toString();
  const bool ours = !given.isEmpty() && widget.accessibleName() == given;
  if (!ours && !widget.accessibleName().isEmpty()) return;
  const QString name = fallbackName(widget);
  if (name.isEmpty() && !ours) return;
  widget.setAccessibleName(name);
  widget.setProperty(kNamedByTooltip, name);
}

}  // namespace

AccessibleNaming::AccessibleNaming(QObject* parent) : QObject(parent) {
  for (QWidget* widget : QApplication::allWidgets()) nameAfterTooltip(*widget);
  QCoreApplication::instance()->installEventFilter(this);
}

AccessibleNaming::~AccessibleNaming() {
  if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool AccessibleNaming::eventFilter(QObject* watched, QEvent* event) {
  // A tooltip (or an icon font) set before the widget was shown is seen when it is polished; a
  // later tooltip when it changes.
  if ((event->type() == QEvent::ToolTipChange || event->type() == QEvent::Polish) &&
      watched->isWidgetType()) {
    nameAfterTooltip(*static_cast<QWidget*>(watched));
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace nolvex
