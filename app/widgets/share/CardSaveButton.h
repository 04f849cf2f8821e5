#pragma once
// The button under a card sheet that saves its card as a PNG image: one save at a time, a
// spinner and "Saving…" while it runs, and a short sentence when it fails.

#include <QImage>
#include <QPushButton>
#include <functional>
#include <optional>

class QLabel;

namespace nolvex {

class BusySpinner;
class Container;

class CardSaveButton final : public QPushButton {
  Q_OBJECT

 public:
  // The card as an image; none when no card is shown yet, a null image when drawing it failed.
  using Capture = std::function<std::optional<QImage>()>;

  CardSaveButton(Container& container, Capture capture, QString dialogTitle,
                 std::function<QString()> namePrefix, QWidget* parent = nullptr);

  bool isSaving() const { return saving_; }
  // "Save image", or "Saving…" while a save runs.
  QString caption() const;

 signals:
  // A save ended: saved, cancelled or failed.
  void saveEnded();

 private:
  void save();
  void saveNow();
  void fail(const QString& reason);
  void setSaving(bool saving);

  Container& container_;
  Capture capture_;
  QString dialogTitle_;
  std::function<QString()> namePrefix_;
  bool saving_ = false;
  BusySpinner* spinner_;
  QLabel* icon_;
  QLabel* label_;
};

}  // namespace nolvex
