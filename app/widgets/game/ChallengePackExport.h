#pragma once
// Turning selected tasks into a challenge pack file: the dialog that asks for the pack's name,
// then the pack built from the tasks and saved through the export service's save dialog.

#include <QFuture>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace nolvex {

class Container;

// "Share as a challenge": the sentence, the name field, "Cancel" and "Save pack" (also Enter).
class ChallengePackNameDialog final : public QWidget {
  Q_OBJECT

 public:
  ChallengePackNameDialog(Container& container, int taskCount, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  QLabel* bodyLabel() const { return body_; }
  QLineEdit* nameField() const { return field_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  // The field's text, trimmed.
  void submitted(const QString& name);

 private:
  void submit();

  QLabel* title_;
  QLabel* body_;
  QLineEdit* field_;
  QPushButton* cancel_;
  QPushButton* save_;
};

// Asks for the name over the window of over; answer gets the trimmed text, or none when the
// dialog was cancelled or dismissed. Without a window the answer is none, at once.
void askChallengePackName(Container& container, QWidget* over, int taskCount,
                          std::function<void(std::optional<QString>)> answer);

// Asks for a name, builds the pack of the ids and saves it as "nolvex-pack-<local date>.json";
// says "Saved to " and the path in from's window once a file was written and from is still on
// screen. A blank name or a cancelled dialog saves nothing; when none of the ids is a task any
// more it says that nothing was exported and offers no file. Nothing in the database changes.
void exportChallengePack(Container& container, QWidget* from, const QStringList& ids);

}  // namespace nolvex
