#pragma once
// The table of contents block: the page's headings and subtitles as indented rows; a click
// selects the heading's block (without scrolling), when the tree's controls are at hand.

#include <QList>
#include <QPointer>

#include "models/page/PageHeadings.h"
#include "widgets/inspector/pageblocks/BlockEditor.h"

namespace nolvex {

class PageContents;

inline const QString kContentsPlaceholder =
    QStringLiteral("Headings on this page will be listed here.");

class TableOfContentsEditor final : public BlockEditor {
  Q_OBJECT

 public:
  TableOfContentsEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);

  const QList<PageHeading>& entries() const { return entries_; }
  // The row's rectangle, by its place in entries().
  QRect rowRect(int row) const;
  QSize sizeHint() const override;

 protected:
  void inputChanged() override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void reload();

  QPointer<PageContents> host_;
  QList<PageHeading> entries_;
};

}  // namespace nolvex
