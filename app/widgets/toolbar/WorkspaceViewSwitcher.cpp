/*
 * A toolbar button that shows the current workspace view and opens a menu for choosing another.
 * workspaceViewProvider holds the only record of the choice: a menu entry writes to it, and the
 * listener passes the new value to follow(), which updates the face and tooltip. Clicks belong to
 * the outer QToolButton, while the ToolIcon inside it supplies the look and the size. Each click
 * builds a new menu, so its colours and its marked entry match the state at that moment.
 */
#include "widgets/toolbar/WorkspaceViewSwitcher.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "core/cells/Container.h"
#include "state/shell/WorkspaceCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarMenuLook.h"

namespace nolvex {
namespace {

// The menu's order. The click handler uses a view's numeric value as its position in the menu, so
// this list must follow the enum's order, counted from 0.
constexpr WorkspaceView kSwitcherViews[] = {WorkspaceView::Timeline, WorkspaceView::Board,
                                            WorkspaceView::Table, WorkspaceView::Month,
                                            WorkspaceView::Gallery};
constexpr int kSwitcherMenuGlyph = 18;

// A menu glyph painted in one colour.
QIcon switcherGlyphIcon(const QString& glyph, QRgb color) {
  QPixmap pixmap(kSwitcherMenuGlyph, kSwitcherMenuGlyph);
  // A new pixmap has undefined content, so it must be cleared before the glyph is drawn over it.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  drawIconGlyph(painter, glyph, QPointF(0, 0), kSwitcherMenuGlyph, QColor::fromRgba(color));
  return QIcon(pixmap);
}

// The menu in the theme's colours, with the entry of the current view (its label is the bold
// one) drawn in the accent colour.
class SwitcherMenuStyle final : public QProxyStyle {
 public:
  explicit SwitcherMenuStyle(QRgb accent) : accent_(QColor::fromRgba(accent)) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The bold font set in buildMenu() is the only mark by which the style knows the current
    // entry. Other controls, and options that are not menu items, go to the base style unchanged.
    if (element == CE_MenuItem && item && item->font.bold()) {
      QStyleOptionMenuItem marked(*item);
      // Styles differ in the role they draw menu text with, so each likely one is set;
      // HighlightedText keeps the accent while the entry is highlighted. The option passed in is
      // const, hence the copy.
      for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                                       QPalette::HighlightedText}) {
        marked.palette.setColor(role, accent_);
      }
      QProxyStyle::drawControl(element, &marked, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

 private:
  QColor accent_;
};

}  // namespace

WorkspaceViewSwitcher::WorkspaceViewSwitcher(Container& container, QWidget* parent)
    : QToolButton(parent),
      container_(container),
      face_(new ToolIcon(container, {.icon = glyphOf(WorkspaceView::Timeline),
                                     .tooltip = labelOf(WorkspaceView::Timeline),
                                     .onTap = [] {},
                                     .interactive = false},
                         this)) {
  setObjectName(QStringLiteral("WorkspaceViewSwitcher"));
  auto* holder = new QHBoxLayout(this);
  holder->setContentsMargins(0, 0, 0, 0);
  holder->addWidget(face_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setAutoRaise(true);
  connect(this, &QToolButton::clicked, this, [this] {
    QMenu* menu = buildMenu();
    const WorkspaceView current = container_.read(workspaceViewProvider);
    // value() returns null for a position outside the list, in which case the menu opens with no
    // entry preselected.
    QAction* initial = menu->actions().value(static_cast<int>(current));
    menu->setActiveAction(initial);
    // Above the strip with its bottom on the button, whichever entry is current.
    menu->popup(mapToGlobal(QPoint(0, -menu->sizeHint().height())));
  });
  // Sets the face for the view already in force, replacing the Timeline options it was made with;
  // the listener handles later changes.
  follow(container_.read(workspaceViewProvider));
  container_.listen(workspaceViewProvider, this, [this](WorkspaceView v) { follow(v); });
}

// Without a default case the compiler can warn when a new view has no label. A value outside the
// enum gives an empty string.
QString WorkspaceViewSwitcher::labelOf(WorkspaceView view) {
  switch (view) {
    case WorkspaceView::Timeline:
      return QStringLiteral("Timeline");
    case WorkspaceView::Board:
      return QStringLiteral("Board");
    case WorkspaceView::Table:
      return QStringLiteral("Table");
    case WorkspaceView::Month:
      return QStringLiteral("Month");
    case WorkspaceView::Gallery:
      return QStringLiteral("Gallery");
  }
  return {};
}

QString WorkspaceViewSwitcher::glyphOf(WorkspaceView view) {
  switch (view) {
    case WorkspaceView::Timeline:
      return QStringLiteral("view_timeline");
    case WorkspaceView::Board:
      return QStringLiteral("view_kanban");
    case WorkspaceView::Table:
      return QStringLiteral("table_rows");
    case WorkspaceView::Month:
      return QStringLiteral("calendar_month");
    case WorkspaceView::Gallery:
      return QStringLiteral("grid_view");
  }
  return {};
}

// The menu deletes itself when it closes, so a caller that shows it must not keep the pointer
// afterwards. If it is never shown, it lives until this button is destroyed.
QMenu* WorkspaceViewSwitcher::buildMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  // The menu owns its style; a widget keeps only a guarded pointer to it.
  auto* style = new SwitcherMenuStyle(colors.accent);
  style->setParent(menu);
  menu->setStyle(style);
  applyToolbarMenuLook(menu, colors);
  const WorkspaceView current = container_.read(workspaceViewProvider);
  for (WorkspaceView view : kSwitcherViews) {
    const bool isCurrent = view == current;
    QAction* action = menu->addAction(
        switcherGlyphIcon(glyphOf(view), isCurrent ? colors.accent : colors.textSecondary), labelOf(view));
    // The bold font does double duty: it is visible to the user and tells SwitcherMenuStyle to
    // draw the label in the accent colour.
    if (isCurrent) {
      QFont bold = action->font();
      bold.setBold(true);
      action->setFont(bold);
    }
    action->setData(static_cast<int>(view));
    // Only the provider is written here; the face changes through the listener, as it does when
    // the view is changed elsewhere.
    connect(action, &QAction::triggered, this,
            [this, view] { container_.set(workspaceViewProvider, view); });
  }
  return menu;
}

// The empty override keeps QToolButton from painting its own button under the face, which is a
// child widget and paints itself.
void WorkspaceViewSwitcher::paintEvent(QPaintEvent*) {
  // The face draws the whole control.
}

QSize WorkspaceViewSwitcher::sizeHint() const {
  return face_->sizeHint();
}

void WorkspaceViewSwitcher::follow(WorkspaceView view) {
  face_->setOptions({.icon = glyphOf(view),
                     .tooltip = labelOf(view),
                     .onTap = [] {},
                     .active = view != WorkspaceView::Timeline,
                     .interactive = false});
  // For the Board view this reads "Board view — switch view". The dash is outside Latin-1, so the
  // literal is decoded as UTF-8.
  setToolTip(labelOf(view) + QString::fromUtf8(" view \u2014 switch view"));
  // The size hint comes from the face, whose options have just changed, so the surrounding layout
  // is told to ask for it again.
  updateGeometry();
}

}  // namespace nolvex
