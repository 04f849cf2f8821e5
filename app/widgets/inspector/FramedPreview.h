#pragma once
// A board unfolded inside the task's page: a pan-and-zoom window whose visible part is the part
// of the board the task's PDF prints, with buttons to frame all of it, leave it out of the PDF,
// open it full screen or fold it back.

#include <QAbstractButton>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "models/page/ContentFrame.h"

class QLabel;

namespace nolvex {

class BoardSurface;
class Container;
class PreviewWindow;

// The small square icon button of the preview's header: accent 2 while active, faint and deaf to
// taps while disabled, its tooltip after 400 ms.
class PreviewButton final : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kSize = 26;
  static constexpr int kIconPx = 16;
  static constexpr int kTooltipWaitMs = 400;

  PreviewButton(Container& container, QString icon, std::function<void()> onTap,
                QWidget* parent = nullptr);

  void setTooltip(const QString& text);
  void setActive(bool active);
  void setTapEnabled(bool enabled);
  bool isActive() const { return active_; }
  bool isTapEnabled() const { return enabled_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QString icon_;
  std::function<void()> onTap_;
  bool active_ = false;
  bool enabled_ = true;
};

class FramedPreview final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultHeight = 260;

  using FrameAction = std::function<void(const ContentFrame&)>;

  struct Actions {
    FrameAction frame;
    std::function<void()> open;
    std::function<void()> done;
  };

  // content: the board's cards' bounds grown by the margin; the child's origin.
  FramedPreview(Container& container, std::vector<BoardItem> items,
                std::vector<BoardConnection> connections, QRectF content, ContentFrame frame,
                Actions actions, bool openable, QString label = QStringLiteral("Board"),
                int windowHeight = kDefaultHeight, QWidget* parent = nullptr);
  ~FramedPreview() override;

  // New cards or strings: the child is drawn anew while the window keeps its view.
  void setBoard(std::vector<BoardItem> items, std::vector<BoardConnection> connections,
                QRectF content);
  // A frame changed elsewhere shows in the header and the dimming; the view stays.
  void setFrame(const ContentFrame& frame);
  void setOpenable(bool openable);

  const ContentFrame& frame() const { return frame_; }
  QRectF content() const { return content_; }
  const QTransform& view() const { return view_; }
  // The window's laid-out size; none before its first layout.
  std::optional<QSizeF> windowSize() const { return windowSize_; }
  QWidget* viewer() const;
  PreviewButton* pdfButton() const { return pdfButton_; }
  PreviewButton* fitButton() const { return fitButton_; }
  PreviewButton* openButton() const { return openButton_; }
  PreviewButton* doneButton() const { return doneButton_; }
  bool showsNotInPdf() const;

  // Fits the window to the frame's crop, or the whole content without one.
  void _applyFrame();
  // The board rectangle the window shows; none before the first layout or for a degenerate view.
  std::optional<QRectF> _visibleRect() const;
  // Stores what the window shows as the frame's crop (one undo step).
  void _commitFrame();
  // Clears the crop and, after the next frame, shows the whole content.
  void _fitAll();

  // The pan and zoom of the viewer; a gesture's end commits through _commitFrame.
  void setView(const QTransform& view);
  void windowResized(QSizeF size);

 private:
  void fitTo(std::optional<QRectF> target);
  void refreshHeader();
  void storeFrame(const ContentFrame& frame);

  Container& container_;
  QRectF content_;
  ContentFrame frame_;
  Actions actions_;
  bool openable_;
  QTransform view_;
  std::optional<QSizeF> windowSize_;
  std::unique_ptr<BoardSurface> surface_;
  QLabel* badge_ = nullptr;
  PreviewButton* pdfButton_ = nullptr;
  PreviewButton* fitButton_ = nullptr;
  PreviewButton* openButton_ = nullptr;
  PreviewButton* doneButton_ = nullptr;
  PreviewWindow* window_ = nullptr;

  friend class PreviewWindow;
};

}  // namespace nolvex
