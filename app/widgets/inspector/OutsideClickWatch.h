#pragma once
// Calls back when a press lands anywhere outside a field while that field has the focus: an
// application event filter that lives as long as the field.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace nolvex {

class OutsideClickWatch final : public QObject {
  Q_OBJECT

 public:
  OutsideClickWatch(QWidget* field, std::function<void()> onOutside);
  ~OutsideClickWatch() override;

  // A press on that control (or inside it) is none of this watch's business.
  void ignore(QWidget* control) { ignored_.append(control); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* field_;
  QList<QPointer<QWidget>> ignored_;
  std::function<void()> onOutside_;
  // A press handed on to the parents of the widget it hit is still one press: its copies carry
  // the same time stamp.
  std::optional<quint64> lastPress_;
};

}  // namespace nolvex
