#pragma once
// The task's title in the inspector's header: one bold line that saves 500 ms after the last key,
// and at once on Enter, a click outside, focus loss or going away, always to the task it was
// typed for.

#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

class QTimer;

namespace nolvex {

class TitleField final : public QLineEdit {
  Q_OBJECT

 public:
  // Called with the task id and the text exactly as typed.
  using SaveTitle = std::function<void(const QString& taskId, const QString& title)>;

  static constexpr int kSavePauseMs = 500;

  explicit TitleField(SaveTitle save, QWidget* parent = nullptr);
  ~TitleField() override;

  // Shows the task; for another task, unsaved typing first goes to the previous one. The same
  // task's title changed elsewhere leaves the field as it is.
  void showTask(const QString& taskId, const QString& title, bool hasIcon, bool locked);
  // Saves the text when it differs from the last saved title, to the given task or the one shown.
  void flush(const std::optional<QString>& taskId = std::nullopt);

  const QString& taskId() const { return taskId_; }
  QTimer* pauseTimer() const { return pause_; }

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SaveTitle save_;
  QTimer* pause_;
  QString taskId_;
  QString lastSaved_;
};

}  // namespace nolvex
