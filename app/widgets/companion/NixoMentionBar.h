#pragma once
// The suggestion bar under a writing field while a task link is typed: the tasks matching the
// mention's query, and an entry that creates a note of that name and links it.

#include <QWidget>
#include <functional>
#include <optional>

#include "data/TaskQueries.h"
#include "models/companion/NixoMention.h"
#include "state/palette/SearchGeneration.h"

class QLabel;
class QVBoxLayout;

namespace nolvex {

class Container;
class MentionBarRow;

inline constexpr int kMentionBarMaxRows = 6;

class NixoMentionBar final : public QWidget {
  Q_OBJECT
 public:
  // Called with the mention and the task chosen or created; the field writes the link.
  using LinkAction = std::function<void(const NixoMention&, const TaskBlock&)>;

  // The task whose text is edited (empty for none) is never listed.
  NixoMentionBar(Container& container, const QString& editedTaskId, LinkAction onLink,
                 QWidget* parent = nullptr);

  // The mention the field shows now, or none: the bar hides. A new query starts a search once
  // control returns to the event loop, so fast typing searches only for its latest query.
  void setMention(const std::optional<NixoMention>& mention);
  const std::optional<NixoMention>& mention() const { return mention_; }

  const TaskBlocks& results() const { return results_; }
  QList<MentionBarRow*> rows() const;
  // The create-and-link row, or null while it is not offered.
  MentionBarRow* createRow() const;
  // The hint shown while nothing is typed and nothing found, or null.
  QLabel* hint() const;
  bool creating() const { return creating_; }

  // Creates an unscheduled task titled by the trimmed query and links it; nothing while a
  // creation runs.
  void createAndLink();

  // The field's keys while the bar shows: Up and Down move the highlight over the rows and the
  // create row, Enter or Return picks the highlighted one. True when the key was used.
  bool handleKey(int key);
  // The highlighted entry among rows() followed by createRow(), or -1 when there is none.
  int highlighted() const { return highlighted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void search();
  void takeAnswer(int generation, const Result<TaskBlocks>& found);
  void rebuild();
  QList<MentionBarRow*> entries() const;
  void showHighlight();

  Container& container_;
  QString editedTaskId_;
  LinkAction onLink_;
  std::optional<NixoMention> mention_;
  TaskBlocks results_;
  SearchGeneration generation_;
  QString lastQuery_;
  bool creating_ = false;
  bool searchQueued_ = false;
  int highlighted_ = -1;
  QVBoxLayout* layout_;
  QWidget* content_ = nullptr;
};

}  // namespace nolvex
