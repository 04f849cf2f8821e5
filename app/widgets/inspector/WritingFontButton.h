#pragma once
// The tool-strip button that chooses the writing font and size of task pages, stored in the
// companion settings.

#include <QToolButton>

class QMenu;

namespace nolvex {

class Container;

class WritingFontButton final : public QToolButton {
  Q_OBJECT
 public:
  explicit WritingFontButton(Container& container, QWidget* parent = nullptr);

  // The menu for the stored choice: one row per writing font, then a row of size chips.
  // The caller owns it.
  QMenu* buildMenu();

 private:
  void storeFont(const QString& fontId);
  void storeSize(int size);

  Container& container_;
};

}  // namespace nolvex
