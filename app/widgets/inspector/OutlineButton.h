#pragma once
// The "Pages" button of the page navigator and its menu: the overview and every extra page in
// tree order, indented by level, the current one bold in the accent colour; and, on an extra page
// of an unlocked task, the two entries that move it in the tree. The page list is a view inside
// the menu, so a tree of any size opens at once.

#include <QList>
#include <QMenu>
#include <functional>
#include <optional>

#include "models/inspector/PageNavigation.h"

class QAction;
class QListView;

namespace nolvex {

class Container;
class NavBtn;

struct OutlineMenuInput {
  QList<OutlineRow> rows;
  // Whether the move entries show, and where each moves the page; none disables the entry.
  bool showMoves = false;
  std::optional<int> indentTarget;
  std::optional<int> outdentTarget;
  std::function<void(int page)> goTo;
  std::function<void(int target)> move;
};

class OutlineMenu final : public QMenu {
  Q_OBJECT

 public:
  static constexpr int kMinWidth = 220;
  static constexpr int kMaxWidth = 340;
  static constexpr int kIndentPerLevel = 12;
  static constexpr int kRowHeight = 30;
  static constexpr int kMaxListHeight = 360;

  OutlineMenu(Container& container, OutlineMenuInput input, QWidget* parent = nullptr);

  QListView* pageList() const { return list_; }
  // None without move entries.
  QAction* indentAction() const { return indent_; }
  QAction* outdentAction() const { return outdent_; }
  // Chooses the page row at that index as a click would.
  void choose(int row);

 private:
  OutlineMenuInput input_;
  QListView* list_;
  QAction* indent_ = nullptr;
  QAction* outdent_ = nullptr;
};

class OutlineButton final : public QWidget {
  Q_OBJECT

 public:
  OutlineButton(Container& container, QWidget* parent = nullptr);

  void setInput(OutlineMenuInput input);
  // Builds the menu and shows it below the button.
  OutlineMenu* openMenu();
  NavBtn* button() const { return button_; }

 private:
  Container& container_;
  NavBtn* button_;
  OutlineMenuInput input_;
};

}  // namespace nolvex
