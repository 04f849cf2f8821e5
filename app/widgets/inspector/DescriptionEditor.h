#pragma once
// The inspector's description field of one page: live markup, a debounced save, the format
// handle for the typing tools and the link-mention state of its suggestion bar.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "models/inspector/DescriptionEdits.h"
#include "utils/markup/MarkupLook.h"
#include "state/toolbar/OwnerToken.h"

class QLabel;
class QTextEdit;
class QToolButton;

namespace nolvex {

class Container;
class DescriptionBox;
class DescriptionField;
class LiveMarkupHighlighter;
class WritingFontButton;
class NixoMentionBar;
class SaveTimer;

inline constexpr int kDescriptionSaveDelayMs = 400;

class DescriptionEditor final : public QWidget {
  Q_OBJECT
 public:
  // onChange stores the whole text of the page (one undo step per call).
  DescriptionEditor(Container& container, const QString& text,
                    std::function<void(const QString&)> onChange, const QString& taskId, int page,
                    std::unique_ptr<SaveTimer> saveTimer, QWidget* parent = nullptr);
  ~DescriptionEditor() override;

  DescriptionField* field() const { return field_; }
  // The rounded box around the text and its tool strip.
  DescriptionBox* box() const { return box_; }
  WritingFontButton* fontButton() const { return fontButton_; }
  // The read-only preview, shown in place of the field while preview is on.
  QTextEdit* preview() const { return preview_; }
  QLabel* wordCount() const { return wordCount_; }
  // Whether live markup is drawn now: not while an input method is composing.
  bool highlighting() const;
  QToolButton* linkButton() const { return linkButton_; }
  QToolButton* previewButton() const { return previewButton_; }
  // Opens the sheet of the page's earlier versions.
  QToolButton* historyButton() const { return historyButton_; }
  bool previewing() const { return previewing_; }
  void setPreviewing(bool on);
  QString text() const;
  const std::optional<NixoMention>& shownMention() const { return mentions_.shown(); }
  // The link suggestion bar under the box.
  NixoMentionBar* mentionBar() const { return mentionBar_; }

  // A description passed from outside: taken only while the field has no focus.
  void setDescription(const QString& text);
  void setLook(const MarkupLook& look);
  const MarkupLook& look() const { return look_; }

  // The format handle's operations.
  void wrapSelection(const QString& marker);
  void setLineSize(int size);
  void toggleLinePrefix(const QString& kind);

  // Replaces the mention with a link to the task; the bar stays closed for the new token.
  void linkTo(const NixoMention& mention, const QString& title, const QString& linkedId);

  // The link button's edit: the selection (or the end of the text) becomes the task's link.
  void insertLink(const QString& title, const QString& linkedId);
  // The slash command's edit: removes the "/" at that position, puts the caret there and stores
  // the text at once. False, changing nothing, when the text no longer holds a "/" there.
  bool takeSlash(qsizetype position);

  // Writes a pending save at once; nothing when none is pending.
  void flushPending();

 signals:
  // A "/" typed at the start of a line, at that position: the block-kind picker opens.
  void slashTyped(qsizetype position);
  // The mention the suggestion bar shows changed its start or query, or closed.
  void mentionChanged();
  // The link button: the block link picker opens.
  void linkRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void handleTyping();
  void scheduleSave();
  void scheduleMentionRefresh();
  void refreshMention();
  void apply(const MarkupEdit& edit);
  void showEdit(const MarkupEdit& edit);
  std::pair<qsizetype, qsizetype> selectionRange() const;
  void onFocusIn();
  void onFocusOut();
  void clearController();
  void updateStrip();
  void rebuildPreview();
  void applyBoxColors();

  Container& container_;
  // Gone when the container went first; the editor then releases nothing in it.
  QPointer<Container> liveContainer_;
  std::function<void(const QString&)> onChange_;
  QString taskId_;
  int page_;
  std::unique_ptr<SaveTimer> saveTimer_;
  DescriptionBox* box_;
  DescriptionField* field_;
  LiveMarkupHighlighter* highlighter_;
  QTextEdit* preview_;
  QLabel* wordCount_;
  WritingFontButton* fontButton_ = nullptr;
  QToolButton* linkButton_;
  QToolButton* historyButton_;
  QToolButton* previewButton_;
  NixoMentionBar* mentionBar_;
  MarkupLook look_;
  bool previewing_ = false;
  OwnerToken owner_ = OwnerToken::make();
  QString lastText_;
  QString passedText_;
  bool applying_ = false;
  bool refreshWaiting_ = false;
  // False after an outside update dropped the selection, until the user moves the caret.
  bool selectionValid_ = true;
  MentionBarState mentions_;
};

}  // namespace nolvex
