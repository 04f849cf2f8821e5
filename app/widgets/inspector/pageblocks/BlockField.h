#pragma once
// The one text input of every page block editor: keeps what is typed to itself, reports the
// whole text after a pause, lends the typing tools its format handle while focused and, when it
// knows its task, page and block, offers the link-suggestion bar for mentions.

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "models/companion/NixoMention.h"
#include "models/inspector/DescriptionEdits.h"
#include "models/task/EditTargets.h"
#include "state/toolbar/OwnerToken.h"
#include "widgets/common/SaveTimer.h"

namespace nolvex {

class Container;
class DescriptionField;
class LiveMarkupHighlighter;
class NixoMentionBar;
struct TarpinColors;

inline constexpr int kBlockFieldSaveDelayMs = 350;

// Which of the theme's text colours a block field draws in.
enum class BlockInk { text, secondary, muted, accent2 };

// How a block field's text looks. Sizes are logical pixels.
struct BlockFieldStyle {
  double size = 13;
  QFont::Weight weight = QFont::Normal;
  bool italic = false;
  bool strike = false;
  BlockInk ink = BlockInk::text;
  // Line height as a share of the font's; 0 keeps the font's own.
  double lineHeight = 0;
  // Empty: the interface font.
  QStringList families;

  bool operator==(const BlockFieldStyle&) const = default;
};

struct BlockFieldInput {
  QString text;
  QString hint;
  // Receives the whole text at every save.
  std::function<void(const QString& text)> onChanged;
  BlockFieldStyle style;
  // True: grows with its text, Enter breaks the line. False: one line, Enter saves at once.
  bool multiline = false;
  // Takes the keyboard focus when first shown.
  bool autofocus = false;
  // With all three the field has a writing target.
  std::optional<QString> taskId;
  std::optional<int> page;
  std::optional<QString> pageBlockId;
  // Draws live markup and offers the line formats; chosen once, at creation.
  bool liveMarkup = false;
};

class BlockField final : public QWidget {
  Q_OBJECT

 public:
  // A null timer means the live one.
  BlockField(Container& container, BlockFieldInput input, QWidget* parent = nullptr,
             std::unique_ptr<SaveTimer> saveTimer = nullptr);
  ~BlockField() override;

  // The editor's new inputs: a new text is taken only while the field has no focus.
  void setInput(BlockFieldInput input);
  const BlockFieldInput& input() const { return input_; }

  DescriptionField* editor() const { return editor_; }
  // The suggestion bar under the input; null without a writing target.
  NixoMentionBar* mentionBar() const { return mentionBar_; }
  QString text() const;
  std::optional<WritingTarget> target() const;
  const std::optional<NixoMention>& shownMention() const { return mentions_.shown(); }
  bool savePending() const;

  // The format handle's operations: a new text and selection, saved after the pause.
  void wrapSelection(const QString& marker);
  void setLineSize(int size);
  void toggleLinePrefix(const QString& kind);
  // Replaces the mention (clamped to the text) with the task's link token and saves at once.
  void linkTo(const NixoMention& mention, const QString& title, const QString& taskId);
  // Shows text in place of what was typed, focused or not, caret at its end; reports nothing.
  // For an editor that rewrote a reported text (a finished slash command).
  void takeText(const QString& text);
  // A pending save is written at once; nothing without one.
  void flushPending();
  // Drops a pending save and reports nothing from now on: for a field whose place is gone.
  void forget();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void restyle();
  void applyFont();
  void handleTyping();
  void schedule();
  void report();
  void scheduleMentionRefresh();
  void refreshMention();
  void apply(const MarkupEdit& edit);
  void showText(const QString& text);
  std::pair<qsizetype, qsizetype> selectionRange() const;
  void onFocusIn();
  void onFocusOut();

  Container& container_;
  BlockFieldInput input_;
  std::unique_ptr<SaveTimer> saveTimer_;
  DescriptionField* editor_;
  LiveMarkupHighlighter* highlighter_ = nullptr;
  NixoMentionBar* mentionBar_ = nullptr;
  OwnerToken owner_ = OwnerToken::make();
  MentionBarState mentions_;
  QString lastText_;
  bool applying_ = false;
  bool refreshWaiting_ = false;
  bool autofocused_ = false;
  bool removing_ = false;
  // False from creation and after an outside text, until the user moves the caret: the format
  // operations then act at the end of the text.
  bool selectionValid_ = false;
};

}  // namespace nolvex
