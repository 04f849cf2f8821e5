#pragma once
// The checklist of one page of a task: its progress, the saved checklists, a row per step and the
// field that adds a step. Every change is stored at once through the on-change action.

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "data/SavedListQueries.h"
#include "models/task/ChecklistItem.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace nolvex {

class Container;
class ChecklistProgressBar;
class ChecklistRow;
class MiniAction;
class SnippetIconButton;

struct ChecklistEditorActions {
  // Stores the whole new list; false when it could not be stored.
  std::function<bool(const QList<ChecklistItem>&)> change;
  // Saves the page's steps as passed in under the trimmed name.
  std::function<void(const QString& name, const QList<ChecklistItem>& steps)> saveSnippet;
  std::function<void(const ChecklistSnippet& snippet)> insertSnippet;
};

enum class ChecklistSnippetMode { none, saving, inserting };

class ChecklistEditor final : public QWidget {
  Q_OBJECT

 public:
  ChecklistEditor(Container& container, QString taskId, int page, ChecklistEditorActions actions,
                  QWidget* parent = nullptr);
  ~ChecklistEditor() override;

  // The page's steps and the task's span as the inspector read them. The same steps passed again
  // change nothing, so a change not yet back from the repository stays the base of the next.
  void setSteps(const QList<ChecklistItem>& steps, const QDateTime& start, const QDateTime& end);
  // The saved checklists; empty while they load.
  void setSnippets(const ChecklistSnippets& snippets);

  const QList<ChecklistItem>& steps() const { return passed_; }
  ChecklistSnippetMode snippetMode() const { return mode_; }

  // Enter in the add field: a new step from its trimmed text, then the field empties.
  void addItem();
  // The step of the same id replaced, stored at once.
  void replace(const ChecklistItem& step);
  void deleteStep(const QString& id);
  void makeSubStep(const QString& id);
  void moveOut(const QString& id);
  // Asks for a checkpoint time in the picker and stores it within the task's span.
  void pickTarget(const QString& id);
  // Opens the mode, or closes it when it is the one open.
  void toggleSnippetMode(ChecklistSnippetMode mode);
  // Enter in the name field.
  void commitSaveSnippet();

  QLineEdit* addField() const { return addField_; }
  QLineEdit* nameField() const { return nameField_; }
  ChecklistProgressBar* progressBar() const { return bar_; }
  QLabel* countLabel() const { return count_; }
  SnippetIconButton* saveButton() const { return save_; }
  SnippetIconButton* insertButton() const { return insert_; }
  // The text shown while inserting with no saved checklists.
  QLabel* noSnippetsLabel() const { return noSnippets_; }
  QList<MiniAction*> snippetChips() const { return chips_; }
  QList<ChecklistRow*> rows() const { return rows_; }
  // Whether the add row draws itself focused.
  bool addRowFocused() const { return addFocus_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What the next change starts from: the list last handed to the repository until the inspector
  // passes a newer one, else the list passed in.
  const QList<ChecklistItem>& base() const;
  void commit(const QList<ChecklistItem>& next);
  void onAddFocusChange(bool focused);
  void rebuildRows();
  void refreshHeader();
  void refreshSnippetArea();
  // The add field's text follows the page's text size.
  void applyTextSize();
  void applyColors();

  Container& container_;
  QPointer<Container> remembered_;
  QString taskId_;
  int page_;
  ChecklistEditorActions actions_;
  QList<ChecklistItem> passed_;
  std::optional<QList<ChecklistItem>> pending_;
  QDateTime start_;
  QDateTime end_;
  ChecklistSnippets snippets_;
  ChecklistSnippetMode mode_ = ChecklistSnippetMode::none;
  bool addFocus_ = false;
  bool stepsReceived_ = false;

  QVBoxLayout* column_;
  ChecklistProgressBar* bar_;
  QLabel* count_;
  SnippetIconButton* save_;
  SnippetIconButton* insert_;
  QWidget* savingArea_;
  QLineEdit* nameField_;
  QWidget* insertingArea_;
  QLabel* noSnippets_;
  QList<MiniAction*> chips_;
  QWidget* rowsBox_;
  QVBoxLayout* rowsLayout_;
  QList<ChecklistRow*> rows_;
  QWidget* addRow_;
  QLineEdit* addField_;
};

// The thin bar of the header, filled to the share of done steps.
class ChecklistProgressBar final : public QWidget {
  Q_OBJECT

 public:
  explicit ChecklistProgressBar(Container& container, QWidget* parent = nullptr);

  void setProgress(double share, bool complete);
  double share() const { return share_; }
  // The success colour when every step is done, else the accent.
  QRgb fillColor() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  double share_ = 0;
  bool complete_ = false;
};

}  // namespace nolvex
