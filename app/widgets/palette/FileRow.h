#pragma once
// One kept file in the files sheet: its icon, name and subtitle, and the buttons that show it on
// disk, lead to its task and take it off its task; a click opens it unless it is missing.

#include <QWidget>
#include <functional>

#include "models/task/StoredFile.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class Container;
class SheetIconButton;

struct FileRowActions {
  std::function<void(const StoredFile&)> open;
  std::function<void(const StoredFile&)> reveal;
  std::function<void(const StoredFile&)> goToTask;
  std::function<void(const StoredFile&)> remove;
};

class FileRow final : public QWidget {
  Q_OBJECT

 public:
  FileRow(Container& container, StoredFile file, const TarpinColors& colors,
          FileRowActions actions, QWidget* parent = nullptr);

  const StoredFile& file() const { return file_; }
  bool isMissing() const { return !file_.bytes.has_value(); }
  QString title() const;
  QString subtitle() const;
  QString iconGlyph() const;
  // The button with that tooltip, or none.
  SheetIconButton* button(const QString& tooltip) const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  StoredFile file_;
  TarpinColors colors_;
  FileRowActions actions_;
  bool hovered_ = false;
};

}  // namespace nolvex
