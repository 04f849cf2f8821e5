/*
 * Shows the pages of a task as an indented list inside a popup menu and reports the page picked,
 * or where to move the current one, through callbacks. The button keeps the latest input and
 * builds a fresh menu from it on each opening, so later input does not reach a menu already open.
 * In the menu a flat model holds the rows, and a delegate paints them from the model's row structs
 * instead of item roles. Picking a row closes the menu, which deletes itself, and then runs the
 * navigation callback.
 */
#include "widgets/inspector/OutlineButton.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWidgetAction>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/dialog/DialogParts.h"
#include "widgets/common/icons/IconGlyph.h"
#include "widgets/inspector/NavBtn.h"

namespace nolvex {

namespace {

constexpr int kOutlineIconSize = 16;
constexpr int kOutlineSidePadding = 10;
constexpr int kOutlineIconGap = 8;
constexpr int kOutlineTextPx = 13;
// The least room kept for a label however deep its page lies.
constexpr int kOutlineMinLabelWidth = 48;

// Tree depth is only a number in each row, so no row has children. The rows are copied in and
// never change, which is why no change signals are needed.
class OutlineRowModel final : public QAbstractListModel {
 public:
  explicit OutlineRowModel(const QList<OutlineRow>& rows, QObject* parent)
      : QAbstractListModel(parent), rows_(rows) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && index.isValid()) return rows_[index.row()].label;
    return {};
  }
  const OutlineRow& row(int at) const { return rows_[at]; }

 private:
  QList<OutlineRow> rows_;
};

class OutlineRowDelegate final : public QStyledItemDelegate {
 public:
  OutlineRowDelegate(const TarpinColors& colors, const OutlineRowModel& model, QObject* parent)
      : QStyledItemDelegate(parent), colors_(colors), model_(model) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {OutlineMenu::kMinWidth, OutlineMenu::kRowHeight};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const OutlineRow& row = model_.row(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect box = option.rect;
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected)) {
      painter->fillRect(box, QColor::fromRgba(colors_.hairline));
    }
    // Deep rows stop moving right once the label would get too narrow. In a 220 pixel row, room is
    // 220 - 20 - 16 - 8 = 176, so the indent is capped at 128: level 3 gives 36, level 20 gives
    // 128 instead of 240. The max with 0 keeps the indent from going negative in a very narrow
    // row.
    const int room = box.width() - 2 * kOutlineSidePadding - kOutlineIconSize - kOutlineIconGap;
    const int indent = std::min(row.level * OutlineMenu::kIndentPerLevel,
                                std::max(0, room - kOutlineMinLabelWidth));
    int x = box.left() + kOutlineSidePadding + indent;
    const QRgb ink = row.current ? colors_.accent : colors_.text;
    drawIconGlyph(*painter,
                  row.overview ? QStringLiteral("description")
                               : QStringLiteral("subdirectory_arrow_right"),
                  QPointF(x, box.top() + (box.height() - kOutlineIconSize) / 2.0),
                  kOutlineIconSize, QColor::fromRgba(row.current ? colors_.accent
                                                                 : colors_.textMuted));
    x += kOutlineIconSize + kOutlineIconGap;
    QFont font = option.font;
    setLiftedPixelSize(font, kOutlineTextPx);
    font.setBold(row.current);
    painter->setFont(font);
    painter->setPen(QColor::fromRgba(ink));
    const QRect text(x, box.top(), box.right() - kOutlineSidePadding - x, box.height());
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(font).elidedText(row.label, Qt::ElideRight, text.width()));
    painter->restore();
  }

 private:
  TarpinColors colors_;
  // Held by reference, so the model must live as long as rows are painted; the menu makes both
  // children of the list.
  const OutlineRowModel& model_;
};

// An empty action is skipped. Standard exceptions stop here because these calls come from Qt
// signal handlers, and Qt does not support exceptions thrown through its event dispatch.
void runOutlineAction(const std::function<void(int)>& action, int value) {
  if (!action) return;
  try {
    action(value);
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("page navigation failed"), QString::fromUtf8(error.what()));
  }
}

}  // namespace

OutlineMenu::OutlineMenu(Container& container, OutlineMenuInput input, QWidget* parent)
    : QMenu(parent), input_(std::move(input)), list_(new QListView(this)) {
  setObjectName(QStringLiteral("OutlineMenu"));
  setAttribute(Qt::WA_DeleteOnClose);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  // The menu on the themed popup surface.
  setStyleSheet(QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; "
                               "border-radius: 8px; padding: 4px 0; } "
                               "QMenu::item { padding: 6px 14px 6px 10px; } "
                               "QMenu::item:selected { background: %3; } "
                               "QMenu::item:disabled { color: %4; } "
                               "QMenu::separator { height: 1px; background: %3; margin: 4px 0; }")
                    .arg(cssColor(colors.raised), cssColor(colors.text), cssColor(colors.hairline),
                         cssColor(colors.textMuted)));
  auto* model = new OutlineRowModel(input_.rows, list_);
  list_->setModel(model);
  list_->setItemDelegate(new OutlineRowDelegate(colors, *model, list_));
  list_->setUniformItemSizes(true);
  list_->setMouseTracking(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->viewport()->setAutoFillBackground(false);
  list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  const int rows = static_cast<int>(input_.rows.size());
  // Twelve rows fill the 360 pixel limit: 5 rows give 150 pixels, while 20 rows stay at 360 and
  // scroll.
  list_->setFixedHeight(std::min(rows * kRowHeight, kMaxListHeight));
  // As wide as the longest label needs, within the menu's bounds.
  QFont font = list_->font();
  setLiftedPixelSize(font, kOutlineTextPx);
  // Measured in bold because the current row is painted bold; size and weight must stay in step
  // with the delegate.
  font.setBold(true);
  const QFontMetrics metrics(font);
  int wanted = kMinWidth;
  // Bounds the measuring for huge trees: rows after the first 500 do not widen the menu, and a
  // label too long for it is elided. A level 2 row with a 200 pixel label wants 20 + 16 + 8 + 24 +
  // 200 = 268 pixels.
  const int measured = std::min(rows, 500);
  for (int i = 0; i < measured; ++i) {
    const OutlineRow& row = input_.rows[i];
    wanted = std::max(wanted, 2 * kOutlineSidePadding + kOutlineIconSize + kOutlineIconGap +
                                  row.level * kIndentPerLevel +
                                  metrics.horizontalAdvance(row.label));
    if (wanted >= kMaxWidth) break;
  }
  const int width = std::clamp(wanted, kMinWidth, kMaxWidth);
  list_->setFixedWidth(width);
  setMinimumWidth(kMinWidth);
  setMaximumWidth(kMaxWidth);
  // A widget action lets the list sit in the menu as an entry, and it takes ownership of the list.
  auto* holder = new QWidgetAction(this);
  holder->setDefaultWidget(list_);
  addAction(holder);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    choose(index.row());
  });
  connect(list_, &QListView::activated, this, [this](const QModelIndex& index) {
    choose(index.row());
  });
  for (int i = 0; i < rows; ++i) {
    if (input_.rows[i].current) {
      // Makes the current page the starting point for the arrow keys and brings it into view.
      list_->setCurrentIndex(model->index(i));
      list_->scrollTo(model->index(i), QAbstractItemView::PositionAtCenter);
      break;
    }
  }
  if (!input_.showMoves) return;
  addSeparator();
  indent_ = addAction(QStringLiteral("Nest under the page above"));
  indent_->setObjectName(QStringLiteral("OutlineIndent"));
  indent_->setEnabled(input_.indentTarget.has_value());
  outdent_ = addAction(QStringLiteral("Move out one level"));
  outdent_->setObjectName(QStringLiteral("OutlineOutdent"));
  outdent_->setEnabled(input_.outdentTarget.has_value());
  // The icons come from the icon font, drawn once into pixmaps.
  const auto glyphIcon = [&colors](const QString& name) {
    // A 32 pixel pixmap at ratio 2 counts as 16 logical pixels, so the glyph is drawn at size 16
    // and stays sharp on high density screens. The captured colours reference is used only during
    // this constructor.
    QPixmap pixmap(kOutlineIconSize * 2, kOutlineIconSize * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawIconGlyph(painter, name, QPointF(0, 0), kOutlineIconSize,
                  QColor::fromRgba(colors.textSecondary));
    return QIcon(pixmap);
  };
  indent_->setIcon(glyphIcon(QStringLiteral("format_indent_increase")));
  outdent_->setIcon(glyphIcon(QStringLiteral("format_indent_decrease")));
  connect(indent_, &QAction::triggered, this, [this] {
    if (input_.indentTarget) runOutlineAction(input_.move, *input_.indentTarget);
  });
  connect(outdent_, &QAction::triggered, this, [this] {
    if (input_.outdentTarget) runOutlineAction(input_.move, *input_.outdentTarget);
  });
}

void OutlineMenu::choose(int row) {
  if (row < 0 || row >= input_.rows.size()) return;
  // The row index is a position in the list, not a page number, so it is translated first. Page
  // and callback are copied before close(), which marks the menu for deletion; nothing of the menu
  // is read after that.
  const int page = input_.rows[row].page;
  const auto goTo = input_.goTo;
  close();
  runOutlineAction(goTo, page);
}

OutlineButton::OutlineButton(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("OutlineButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  button_ = new NavBtn(container,
                       {.icon = QStringLiteral("account_tree"),
                        .enabled = true,
                        .onTap = [this] { openMenu(); },
                        .tooltip = QStringLiteral("Pages")},
                       this);
  row->addWidget(button_);
}

void OutlineButton::setInput(OutlineMenuInput input) { input_ = std::move(input); }

// popup() returns at once, so the caller gets the menu while it is still open. The pointer goes
// stale after closing, because the menu deletes itself.
OutlineMenu* OutlineButton::openMenu() {
  auto* menu = new OutlineMenu(container_, input_, this);
  menu->popup(mapToGlobal(QPoint(0, height())));
  return menu;
}

}  // namespace nolvex
