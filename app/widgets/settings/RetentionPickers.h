#pragma once
// The lower half of the settings' local data card: how long finished tasks keep their content,
// when their files and voice notes are cleared, and one button per imported calendar to forget
// it again. A choice that would take content away now counts it and asks first.

#include <QList>
#include <QString>
#include <QWidget>

#include "models/shell/ShellEnums.h"

namespace nolvex {

class Container;
class SettingsButton;
class PolicyChip;

// A row of chips, one per choice, rebuilt from the app-stats row whenever it changes.
class RetentionPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit RetentionPicker(Container& container, QWidget* parent = nullptr);

  QList<PolicyChip*> chips() const;
  // Counts what the days would trim now; stores them at once when nothing, else asks first.
  void _pick(int days);

 private:
  void rebuild();

  Container& container_;
};

class AttachmentPolicyPicker final : public QWidget {
  Q_OBJECT

 public:
  explicit AttachmentPolicyPicker(Container& container, QWidget* parent = nullptr);

  QList<PolicyChip*> chips() const;
  // Counts what the policy would clear now; stores it at once when nothing, else asks first.
  void _pick(ClearAttachmentsPolicy policy);

 private:
  void rebuild();

  Container& container_;
};

// "Forget <source>" for each imported calendar, live; nothing while there is none.
class ForgetCalendarRow final : public QWidget {
  Q_OBJECT

 public:
  // Shown and hidden with its sources, so it needs its parent from the start.
  ForgetCalendarRow(Container& container, QWidget* parent);

  QList<SettingsButton*> buttons() const;

 private:
  void rebuild();

  Container& container_;
};

}  // namespace nolvex
