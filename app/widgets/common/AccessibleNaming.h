#pragma once
// Names every control that has no name of its own after its tooltip (a text field after its
// hint), for assistive technology: an icon button is announced as "Files", not as an unnamed
// button.

#include <QObject>

namespace nolvex {

class AccessibleNaming final : public QObject {
  Q_OBJECT

 public:
  // Installs itself on the application; names the widgets that exist already as well.
  explicit AccessibleNaming(QObject* parent = nullptr);
  ~AccessibleNaming() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace nolvex
