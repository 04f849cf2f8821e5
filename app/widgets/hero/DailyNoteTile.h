#pragma once
// The dashboard's daily note: one calendar day's scratch text and short checklist, with steps to
// other days. Typing is saved 600 ms after the last key into the day it was typed on.

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/task/ChecklistItem.h"
#include "theme/TarpinColors.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace nolvex {

class Container;
class HeroIconButton;
struct DailyNote;
class SaveTimer;

// The day's checklist: a row per line (toggle, text, remove) over an input line.
class DailyChecklist final : public QWidget {
  Q_OBJECT

 public:
  using Changed = std::function<void(const QList<ChecklistItem>&)>;

  DailyChecklist(QRgb tone, Changed changed, QWidget* parent = nullptr);

  void setItems(const QList<ChecklistItem>& items);
  const QList<ChecklistItem>& items() const { return items_; }
  QLineEdit& input() const { return *input_; }
  QScrollArea& rows() const { return *scroll_; }
  // The empty message, shown only without lines.
  QLabel& emptyText() const { return *empty_; }

  void add();
  void toggle(const QString& id);
  void remove(const QString& id);

 private:
  QRgb tone_;
  Changed changed_;
  QList<ChecklistItem> items_;
  QLabel* empty_;
  QScrollArea* scroll_;
  QWidget* rowsHost_;
  QVBoxLayout* rowsLayout_;
  QLineEdit* input_;
};

class DailyNoteTile final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSaveDelayMs = 600;

  explicit DailyNoteTile(Container& container, QWidget* parent = nullptr);
  // With a save timer of the caller's (tests move theirs by hand).
  DailyNoteTile(Container& container, std::unique_ptr<SaveTimer> saveTimer,
                QWidget* parent = nullptr);
  // Writes a pending save at once, for the day it was typed on, so the last keys are kept.
  ~DailyNoteTile() override;

  QString dayLabel() const;
  QPlainTextEdit& field() const { return *field_; }
  DailyChecklist& checklist() const { return *checklist_; }
  HeroIconButton& dayBefore() const { return *before_; }
  HeroIconButton& dayAfter() const { return *after_; }
  HeroIconButton& backToToday() const { return *today_; }
  HeroIconButton& writeToggle() const { return *write_; }
  HeroIconButton& listToggle() const { return *list_; }
  bool checklistMode() const { return checklistMode_; }
  void setChecklistMode(bool on);

  // Saves what the field holds for the day being left, then shows the target day.
  void _goTo(const QDate& target);
  // Asks for a day with the date dialog; a picked day goes through _goTo.
  void _pickDay();

 private:
  void build();
  void onChanged();
  void savePending();
  QDateTime shownDay() const;
  // The stored note of the shown day, or none (loading, no row, or still the day before's).
  const DailyNote* shownNote() const;
  QString storedText() const;

  Container& container_;
  std::unique_ptr<SaveTimer> saveTimer_;
  TarpinColors colors_;
  QPushButton* label_;
  HeroIconButton* before_;
  HeroIconButton* after_;
  HeroIconButton* today_;
  HeroIconButton* write_;
  HeroIconButton* list_;
  QStackedWidget* body_;
  QPlainTextEdit* field_;
  DailyChecklist* checklist_;
  bool takenIn_ = false;
  bool checklistMode_ = false;
  bool settingText_ = false;
  // What the pending save writes, and into which day.
  QString pendingText_;
  QDateTime pendingDay_;
  // The day shown when the tile was last built; checklist changes go there.
  QDateTime builtDay_;
};

}  // namespace nolvex
