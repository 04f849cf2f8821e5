/*
 * Turns the mention under the cursor into a list of clickable rows. setMention() queues a search
 * for a new query, takeAnswer() filters what comes back into results_, and rebuild() makes all
 * child widgets anew from mention_, results_, creating_ and the theme. Nothing edits the rows'
 * content in place, so a change to that state shows only after another rebuild(). A pick by mouse
 * or key ends in the row's click, which calls onLink_ directly or by way of createAndLink().
 * Callbacks that may outlive the bar hold a QPointer to it.
 */
#include "widgets/companion/NixoMentionBar.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "state/palette/PaletteSearch.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/SealedTasks.h"
#include "theme/ColorMath.h"
#include "theme/ThemeColors.h"
#include "widgets/companion/MentionBarRow.h"

namespace nolvex {
namespace {

const QString kMentionBarHint = QStringLiteral("Type to link a note or task  \u00B7  esc to close");
constexpr int kMentionBarPadding = 4;
constexpr int kMentionBarHintInsetX = 10;
constexpr int kMentionBarHintInsetY = 4;
constexpr double kMentionBarHoverOpacity = 0.10;
constexpr int kMentionBarInset = 4;
constexpr qreal kMentionBarRadius = 8;

QString mentionRowTitle(const TaskBlock& task) {
  const QString title = task.title.trimmed();
  return title.isEmpty() ? QStringLiteral("Untitled") : title;
}

// Compares trimmed and without regard to case, so a task titled " Milk" counts as a match for the
// query "milk".
bool anyTitleIs(const TaskBlocks& tasks, const QString& query) {
  return std::any_of(tasks.cbegin(), tasks.cend(), [&](const TaskBlock& task) {
    return task.title.trimmed().compare(query, Qt::CaseInsensitive) == 0;
  });
}

}  // namespace

NixoMentionBar::NixoMentionBar(Container& container, const QString& editedTaskId, LinkAction onLink,
                               QWidget* parent)
    : QWidget(parent),
      container_(container),
      editedTaskId_(editedTaskId),
      onLink_(std::move(onLink)),
      layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("NixoMentionBar"));
  layout_->setContentsMargins(0, kMentionBarPadding, 0, 0);
  layout_->setSpacing(0);
  hide();
  // Row colours are copied in when the rows are made, so a theme change needs new rows.
  container_.listen(themeColorsProvider, this, [this](const auto&) { rebuild(); });
}

void NixoMentionBar::setMention(const std::optional<NixoMention>& mention) {
  mention_ = mention;
  if (mention_ && mention_->query != lastQuery_) {
    lastQuery_ = mention_->query;
    // The repository answers at once: typing faster than the loop turns searches only for the
    // query standing when it does.
    if (!searchQueued_) {
      searchQueued_ = true;
      QMetaObject::invokeMethod(this, &NixoMentionBar::search, Qt::QueuedConnection);
    }
  }
  // Runs before the queued search has answered, so the bar shows the previous results for a moment
  // while the create row already carries the new query.
  rebuild();
}

void NixoMentionBar::search() {
  // Cleared before the early return; if it stayed set, setMention() would never queue a search
  // again.
  searchQueued_ = false;
  if (!mention_) return;
  const int generation = generation_.next();
  QPointer<NixoMentionBar> self(this);
  container_.read(paletteSearchProvider)
      .tasks(lastQuery_, container_.read(unsealedForSessionProvider),
             [self, generation](Result<TaskBlocks> found) {
               if (self) self->takeAnswer(generation, found);
             });
}

void NixoMentionBar::takeAnswer(int generation, const Result<TaskBlocks>& found) {
  // Drops an answer overtaken by a newer search, as when the one for "ab" arrives after the one
  // for "abc" has started, and an answer that comes after the mention ended.
  if (!generation_.isLatest(generation) || !mention_) return;
  if (!found) {
    printDiagnostic(QStringLiteral("could not search the tasks to link"), found.error());
    return;  // the previous results stay
  }
  const QDateTime now = container_.read(clockProvider)->now();
  // Read afresh instead of reusing the set given to the search, so the filter goes by what is
  // unsealed when the answer arrives.
  const QSet<QString> unsealed = container_.read(unsealedForSessionProvider);
  TaskBlocks kept;
  for (const TaskBlock& task : *found) {
    // The limit counts kept tasks, not found ones: of 9 found with 2 of them skipped, 6 are still
    // listed.
    if (static_cast<int>(kept.size()) == kMentionBarMaxRows) break;
    if (task.id == editedTaskId_) continue;
    if (TaskBlockX::isSealedAt(task, now) && !unsealed.contains(task.id)) continue;
    kept.push_back(task);
  }
  results_ = std::move(kept);
  // showHighlight() lifts -1 to 0 during the rebuild, so new results start with their first entry
  // highlighted and Enter works without an arrow key.
  highlighted_ = -1;
  rebuild();
}

void NixoMentionBar::createAndLink() {
  if (creating_ || !mention_) return;
  // A copy, because mention_ can be replaced while the task is created or linked, and the link
  // must go to the mention that asked for it.
  const NixoMention mention = *mention_;
  const QString title = mention.query.trimmed();
  creating_ = true;
  // Shows the create row disabled for as long as creating_ is set.
  rebuild();
  const QPointer<NixoMentionBar> self(this);
  const Result<TaskBlock> created =
      container_.read(taskRepositoryProvider)->tasks().createUnscheduled(title);
  // Creating the task may run listeners that destroy the bar, and so may onLink_; no member may be
  // touched after either before this test.
  if (!self) return;
  if (!created) {
    printDiagnostic(QStringLiteral("could not create the note to link"), created.error());
  } else {
    onLink_(mention, *created);
    if (!self) return;
  }
  creating_ = false;
  rebuild();
}

void NixoMentionBar::paintEvent(QPaintEvent*) {
  if (!content_) return;
  // A raised card under the rows, so the suggestions read as one list apart from the page.
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(colors.border), 1));
  painter.setBrush(QColor::fromRgba(colors.raised));
  // Half a pixel inward puts the one-pixel border on pixel centres, so it is sharp and stays
  // inside the content's area.
  painter.drawRoundedRect(QRectF(content_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5),
                          kMentionBarRadius, kMentionBarRadius);
}

bool NixoMentionBar::handleKey(int key) {
  // isHidden() tells whether the bar itself was hidden, which rebuild() does when there is no
  // mention; it does not depend on the parents being on screen.
  if (!mention_ || isHidden()) return false;
  const QList<MentionBarRow*> shown = entries();
  if (shown.isEmpty()) return false;
  switch (key) {
    case Qt::Key_Down:
      // Stops at the ends instead of wrapping: with 3 entries, Down on index 2 stays at 2, and Up
      // on 0 stays at 0.
      highlighted_ = std::min(static_cast<int>(shown.size()) - 1, std::max(0, highlighted_ + 1));
      showHighlight();
      return true;
    case Qt::Key_Up:
      highlighted_ = std::max(0, std::min(static_cast<int>(shown.size()) - 1, highlighted_ - 1));
      showHighlight();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const int picked = std::clamp(highlighted_, 0, static_cast<int>(shown.size()) - 1);
      // The key counts as used even though nothing is picked, so Enter during a creation is not
      // passed back to the field.
      if (!shown[picked]->isEnabled()) return true;
      shown[picked]->click();
      return true;
    }
    default:
      return false;
  }
}

QList<MentionBarRow*> NixoMentionBar::entries() const {
  QList<MentionBarRow*> shown = rows();
  if (MentionBarRow* create = createRow()) shown << create;
  return shown;
}

void NixoMentionBar::showHighlight() {
  const QList<MentionBarRow*> shown = entries();
  if (shown.isEmpty()) {
    highlighted_ = -1;
    return;
  }
  // The rebuilt list may be shorter than the last one: index 5 with 3 entries left becomes 2.
  highlighted_ = std::clamp(highlighted_, 0, static_cast<int>(shown.size()) - 1);
  for (int i = 0; i < shown.size(); ++i) shown[i]->setHighlighted(i == highlighted_);
}

QList<MentionBarRow*> NixoMentionBar::rows() const {
  QList<MentionBarRow*> rows;
  if (!content_) return rows;
  // Children are found in the order they were created, which in rebuild() is the order of
  // results_; the highlight index relies on this.
  for (MentionBarRow* row : content_->findChildren<MentionBarRow*>()) {
    if (!row->isCreateRow()) rows << row;
  }
  return rows;
}

MentionBarRow* NixoMentionBar::createRow() const {
  if (!content_) return nullptr;
  for (MentionBarRow* row : content_->findChildren<MentionBarRow*>()) {
    if (row->isCreateRow()) return row;
  }
  return nullptr;
}

QLabel* NixoMentionBar::hint() const {
  return content_ ? content_->findChild<QLabel*>(QStringLiteral("MentionBarHint")) : nullptr;
}

void NixoMentionBar::rebuild() {
  if (content_) {
    content_->hide();
    // Deletion waits for the event loop because a rebuild can start inside the click of a row in
    // this very content. Until then the old rows are hidden, and clearing content_ keeps rows()
    // and createRow() from finding them.
    content_->deleteLater();
    content_ = nullptr;
  }
  if (!mention_) {
    hide();
    return;
  }
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  const MentionBarRowLook look{colors.text, colors.textMuted,
                               withAlphaF(colors.accent, kMentionBarHoverOpacity).rgba()};
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(kMentionBarInset, kMentionBarInset, kMentionBarInset,
                             kMentionBarInset);
  column->setSpacing(0);
  const QString query = mention_->query.trimmed();
  if (results_.empty() && query.isEmpty()) {
    auto* hint = new QLabel(kMentionBarHint, content_);
    hint->setObjectName(QStringLiteral("MentionBarHint"));
    hint->setTextFormat(Qt::PlainText);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.textMuted));
    hint->setPalette(palette);
    hint->setContentsMargins(kMentionBarHintInsetX, kMentionBarHintInsetY, kMentionBarHintInsetX,
                             kMentionBarHintInsetY);
    column->addWidget(hint);
  }
  for (const TaskBlock& task : results_) {
    auto* row = new MentionBarRow(mentionRowTitle(task), static_cast<QRgb>(task.colorValue),
                                  task.unscheduled, look, content_);
    // The row keeps its own copy, since results_ can be replaced before the click comes.
    const TaskBlock chosen = task;
    connect(row, &QAbstractButton::clicked, this, [this, chosen] {
      if (mention_) onLink_(*mention_, chosen);
    });
    column->addWidget(row);
  }
  // No second note is offered under a title already listed. The test sees just the listed results,
  // not every task.
  if (!query.isEmpty() && !anyTitleIs(results_, query)) {
    if (!results_.empty()) {
      auto* line = new QFrame(content_);
      line->setFrameShape(QFrame::HLine);
      line->setFixedHeight(1);
      line->setStyleSheet(QStringLiteral("background: %1; border: none;")
                              .arg(QColor::fromRgba(colors.hairline).name(QColor::HexArgb)));
      column->addWidget(line);
    }
    auto* create =
        new MentionBarRow(QStringLiteral("Create & link \"%1\"").arg(query), look, content_);
    create->setEnabled(!creating_);
    connect(create, &QAbstractButton::clicked, this, &NixoMentionBar::createAndLink);
    column->addWidget(create);
  }
  layout_->addWidget(content_);
  // Needed after each rebuild, as new rows start without a highlight.
  showHighlight();
  show();
}

}  // namespace nolvex
