#pragma once
// The settings panel in the home screen's top pane: a header with the close button, the six
// section cards in their order and the footer with the tour and the shortcuts. Esc closes it
// unless a text field has the keyboard.

#include <QWidget>

class QScrollArea;

namespace nolvex {

class Container;
class SettingsButton;

class SettingsPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsPanel(Container& container, QWidget* parent = nullptr);
  ~SettingsPanel() override;

  QScrollArea& entries() const { return *entries_; }
  // The cards' captions as shown, top to bottom.
  QStringList captions() const;
  SettingsButton& tourButton() const { return *tour_; }
  SettingsButton& shortcutsButton() const { return *shortcuts_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void close();

  Container& container_;
  QScrollArea* entries_;
  SettingsButton* tour_;
  SettingsButton* shortcuts_;
};

}  // namespace nolvex
