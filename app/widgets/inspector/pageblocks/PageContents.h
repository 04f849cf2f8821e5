#pragma once
// The holder above a page's cards through which any editor below it finds the page's blocks as
// drawn and the section's insert-after; it announces when either changes.

#include <QList>
#include <QWidget>
#include <functional>

#include "models/page/PageBlock.h"

namespace nolvex {

class PageContents final : public QWidget {
  Q_OBJECT

 public:
  using InsertAfter = std::function<void(const QString& id, const PageBlock& block)>;

  PageContents(InsertAfter insertAfter, QWidget* parent = nullptr);

  // The page's top-level blocks as drawn (chart sources resolved).
  const QList<PageBlock>& blocks() const { return blocks_; }
  // Inserts among the top-level blocks after id, or at the end of the page.
  void insertAfter(const QString& id, const PageBlock& block) const;
  // Whether this holder was given an insert-after at all.
  bool offersInsertAfter() const { return static_cast<bool>(insertAfter_); }

  // Emits contentsChanged only when blocks is a different list object.
  void setBlocks(const QList<PageBlock>& blocks);

  // The nearest holder at or above widget, or none.
  static PageContents* hostOf(const QWidget* widget);
  // The nearest holder's blocks, or none when no holder is above.
  static QList<PageBlock> of(const QWidget* widget);

 signals:
  void contentsChanged();

 private:
  InsertAfter insertAfter_;
  QList<PageBlock> blocks_;
};

}  // namespace nolvex
