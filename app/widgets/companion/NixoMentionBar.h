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

  // The mention the field shows now, or none: the bar hides. A new query starts a search.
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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void search();
  void takeAnswer(int generation, const Result<TaskBlocks>& found);
  void rebuild();

  Container& container_;
  QString editedTaskId_;
  LinkAction onLink_;
  std::optional<NixoMention> mention_;
  TaskBlocks results_;
  SearchGeneration generation_;
  QString lastQuery_;
  bool creating_ = false;
  QVBoxLayout* layout_;
  QWidget* content_ = nullptr;
};

}  // namespace nolvex
