/*
 * Each helper gives predictable ids, short test data or a recorder, so a tree's state and its
 * calls can be compared as plain text.
 */
#include "page_blocks/BlockTreeFixture.h"

namespace nolvex::testing {

BlockIdGenerator counterIds() {
  // The count is shared between copies of the generator, so they continue one sequence; a new call
  // starts at n1 again.
  auto next = std::make_shared<int>(0);
  return [next] { return QStringLiteral("n%1").arg(++*next); };
}

PageBlock blockOf(const QString& id, PageBlockKind kind, QList<PageBlock> children) {
  PageBlock block;
  block.id = id;
  block.kind = kind;
  block.children = std::move(children);
  return block;
}

PageBlock frameOf(const QString& id, QList<PageBlock> children) {
  return blockOf(id, PageBlockKind::frame, std::move(children));
}

QString outline(const QList<PageBlock>& blocks) {
  QStringList parts;
  for (const PageBlock& block : blocks) {
    // Children of other kinds are left out, and an empty group reads "g[]".
    const bool holder = block.kind == PageBlockKind::frame || block.kind == PageBlockKind::toggle;
    parts.append(holder ? block.id + "[" + outline(block.children) + "]" : block.id);
  }
  return parts.join(' ');
}

// The hooks keep a reference to calls, so it must outlive the tree.
std::unique_ptr<BlockTree> recordedTree(QList<PageBlock> blocks, TreeCalls& calls) {
  BlockTreeHooks hooks;
  hooks.store = [&calls](const QList<PageBlock>& stored) {
    calls.stored.push_back(stored);
    calls.order.append(QStringLiteral("store"));
    return Status::success();
  };
  hooks.partRemoved = [&calls](PageBlockKind kind) {
    calls.partsRemoved.push_back(kind);
    calls.order.append(QStringLiteral("part"));
  };
  hooks.redraw = [&calls] {
    ++calls.redraws;
    calls.order.append(QStringLiteral("redraw"));
  };
  return std::make_unique<BlockTree>(std::move(blocks), counterIds(), std::move(hooks));
}

}  // namespace nolvex::testing
