#pragma once
// The top-panel clock's settings: the clock on or off, showing itself when idle and after how
// long (a preset or any whole number of seconds), its style, hour reading and seconds, and a
// button that shows it at once.

#include <QLineEdit>
#include <QList>
#include <QWidget>
#include <optional>

class QFrame;
class QLabel;

namespace nolvex {

class Container;
class SettingsButton;
class PolicyChip;
class SettingsSwitch;
struct AmbientTuningChanges;

// A short field of whole seconds, centred, its digits in equal-width cells while it is not
// being edited.
class SecondsField final : public QLineEdit {
  Q_OBJECT

 public:
  explicit SecondsField(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class ClockWidgetSettings final : public QWidget {
  Q_OBJECT

 public:
  explicit ClockWidgetSettings(Container& container, QWidget* parent = nullptr);
  ~ClockWidgetSettings() override;

  SettingsSwitch& clockSwitch() const { return *clockSwitch_; }
  SettingsSwitch& autoShowSwitch() const { return *autoSwitch_; }
  QLineEdit& customSeconds() const { return *customField_; }
  const QList<PolicyChip*>& presetChips() const { return presets_; }
  const QList<PolicyChip*>& styleChips() const { return styles_; }
  PolicyChip& hourChip() const { return *hourChip_; }
  PolicyChip& secondsChip() const { return *secondsChip_; }
  SettingsButton& showButton() const { return *showButton_; }
  QString subtitle() const;
  // Whether the custom box wears the accent border (the stored delay is no preset).
  bool customAccented() const { return customAccented_; }
  // Whether the rows under the header, and the delay row in them, are shown.
  bool detailsShown() const;
  bool delayShown() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();
  void store(const AmbientTuningChanges& changes, const QString& what);
  void commitCustomSeconds();

  Container& container_;
  QLabel* subtitle_;
  SettingsSwitch* clockSwitch_;
  QWidget* details_;
  SettingsSwitch* autoSwitch_;
  QWidget* delay_;
  QList<PolicyChip*> presets_;
  QFrame* customBox_;
  SecondsField* customField_;
  QList<PolicyChip*> styles_;
  PolicyChip* hourChip_;
  PolicyChip* secondsChip_;
  SettingsButton* showButton_;
  std::optional<int> seenDelay_;
  bool customAccented_ = false;
};

}  // namespace nolvex
