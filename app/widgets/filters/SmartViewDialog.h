#pragma once
// The dialog in which the user composes a new smart view: a name, a filter rule put together from
// chips and fields, and optionally the present layout as its lens. It only creates.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "data/TrackQueries.h"
#include "models/filter/FilterRule.h"
#include "models/task/TaskEnums.h"
#include "state/repository/NameCount.h"
#include "state/repository/TaskRepository.h"
#include "theme/TarpinColors.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace nolvex {

class CheckRow;
class Container;
class FilterChip;

class SmartViewDialog final : public QWidget {
  Q_OBJECT

 public:
  explicit SmartViewDialog(Container& container, QWidget* parent = nullptr);

  // The rule of the present choices; the text condition is the field's raw content.
  FilterRule rule() const;
  // Whether the trimmed name is not empty.
  bool canSave() const;
  // Stores the smart view and closes the dialog; a failed write keeps it open with a short
  // sentence under the choices.
  void save();

 private:
  struct ChipBinding {
    QPointer<FilterChip> chip;
    std::function<bool()> selected;
  };

  QWidget* buildBody();
  QWidget* caption(const QString& text, QWidget* parent) const;
  QWidget* chipSection(const QString& title, QWidget* parent,
                       const std::function<void(QWidget*, QLayout*)>& fill);
  void addChip(QWidget* parent, QLayout* flow, const QString& label, std::function<bool()> selected,
               std::function<void()> tap);
  void showLanes(const Tracks& lanes);
  void showTags(const QList<NameCount>& tags);
  // Brings every chip, the summary, the layout row and Save up to the present state.
  void refresh();

  Container& container_;
  TarpinColors colors_;
  QLineEdit* name_ = nullptr;
  QLineEdit* text_ = nullptr;
  QList<BlockState> states_;
  QList<TaskPriority> priorities_;
  std::optional<QString> track_;
  std::optional<qint64> within_;
  bool tray_ = false;
  bool keepLayout_ = true;
  QStringList tags_;

  std::vector<ChipBinding> chips_;
  QVBoxLayout* laneHolder_ = nullptr;
  QVBoxLayout* tagHolder_ = nullptr;
  QPointer<QWidget> laneSection_;
  QPointer<QWidget> tagSection_;
  CheckRow* trayRow_ = nullptr;
  CheckRow* layoutRow_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* problem_ = nullptr;
  QPushButton* saveButton_ = nullptr;
};

}  // namespace nolvex
