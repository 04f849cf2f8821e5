#pragma once
// The moodboard's tool rail in the toolbar: Select, the row for the present selection (creation,
// one card or string, several cards), then zoom, fit and layers. It keeps nothing between builds
// and rebuilds whenever the view state, the board's cards, the strings or the open task change.

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/cells/Subscription.h"
#include "models/board/Artboard.h"
#include "models/board/BoardItemKind.h"
#include "widgets/board/MoodboardToolRules.h"
#include "widgets/common/toolbar/ToolbarBuilders.h"

class QHBoxLayout;

namespace nolvex {

class AbovePopover;
class Container;

class MoodboardTools final : public QWidget {
  Q_OBJECT

 public:
  // makers build the buttons and dividers, each button named by its tooltip.
  MoodboardTools(Container& container, ToolbarBuilders makers, QWidget* parent = nullptr);

  MoodboardRailRow shownRow() const { return shownRow_; }
  // The selection as found on the board at the last build.
  const MoodboardRailFinds& finds() const { return finds_; }
  // The tool whose tooltip is this text, none when it is not shown.
  QWidget* tool(const QString& tooltip) const;
  // The layers popover while it is open.
  AbovePopover* layersPopover() const;

  // The pages of the open task board (none for the global board or a missing row); the rail
  // rebuilds when that task's row changes.
  QList<Artboard> _pagesOf(const std::optional<QString>& taskId) const;

 private:
  void watchOpenTask();
  void rebuild();
  void buildRow();
  void addTool(const QString& icon, const QString& tooltip, std::function<void()> onTap,
               bool active = false);
  void addDivider();
  bool stillShown() const;

  // The rows.
  void _creationTools();
  void _selectionTools();
  void _multiSelectionTools();
  void addCardKindTools(const BoardItem& item);

  // Fixed tools.
  void fit();
  void _showLayers();

  // Creation tools.
  void addCard(BoardItemKind kind, const QString& label = {});
  void _addImages();
  void _addFiles();
  void addPickedFiles(BoardItemKind kind, QStringList paths);
  void _addSticker();
  void _addLink();
  void _paste();
  void _addPage();
  void _turnLastPage();
  void _dropLastPage();
  void _pickBackground();
  void selectAll();

  // Selection tools.
  void _pickColour(const std::optional<BoardItem>& item,
                   const std::optional<BoardConnection>& string);
  void _alignToPage(const BoardItem& item, const QList<Artboard>& pages);
  void _labelConnection(const BoardConnection& string);
  void _pickColourForMany(const std::vector<BoardItem>& items);
  // Turns the card by this much, or straightens it for none.
  void turnCard(const QString& id, std::optional<double> by);

  Container& container_;
  ToolbarBuilders makers_;
  QHBoxLayout* line_;
  QWidget* row_ = nullptr;
  QHBoxLayout* rowLine_ = nullptr;
  MoodboardRailRow shownRow_ = MoodboardRailRow::creation;
  MoodboardRailFinds finds_;
  Subscription openTaskWatch_;
  // Made when a clip's Play tool is first shown, so the tool follows playback from then on.
  Subscription audioWatch_;
  QPointer<AbovePopover> layers_;
  bool building_ = false;
  bool buildAgain_ = false;
};

}  // namespace nolvex
