/*
 * Shows a list of attachment paths as lines and turns adding and detaching into new lists for the
 * owner. Neither action edits the section's own list: the result goes out through the change
 * callback, and the lines follow when setPaths is called. Adding runs through the file picker and
 * then a chain of AttachmentStore::keep calls, one file at a time, before the callback is reached.
 * The path list sits behind a shared pointer, so a chain still running reads its latest content at
 * the end. The static helpers work from a path alone and also serve AttachmentLine.
 */
#include "widgets/inspector/AttachmentsSection.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "platform/AppFolders.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/attachments/AttachmentStore.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/inspector/AttachmentLine.h"
#include "widgets/inspector/OutlinedActionButton.h"
#include "widgets/inspector/SmallSectionStyle.h"

namespace nolvex {

namespace {

// Hands a changed list to the owner; the owner's callback never throws past here.
void deliverAttachments(const AttachmentsChange& onChange, const QStringList& paths) {
  // Calling an empty std::function would throw, so an owner without a callback is skipped.
  if (!onChange) return;
  try {
    onChange(paths);
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not store the attachments"),
                    QString::fromUtf8(error.what()));
  } catch (...) {
    printDiagnostic(QStringLiteral("could not store the attachments"),
                    QStringLiteral("unknown error"));
  }
}

// Keeps the pending files one after another, each name check seeing the copies before it, then
// hands over the list the section holds by then (or held last, when it is gone) and the kept
// paths. The copies belong to the task, not to the section: the chain runs on the application
// object, so a section rebuilt or closed meanwhile still gets its files attached.
void keepAttachmentsInTurn(std::shared_ptr<const AppFolders> folders, QString ownerId,
                           QStringList pending, QStringList kept,
                           std::shared_ptr<const QStringList> held, AttachmentsChange onChange) {
  // The end of the chain. The held list is read here and not when the files were picked: with [a]
  // at the start, b set meanwhile through setPaths and c kept, the owner gets the current list
  // followed by c.
  if (pending.isEmpty()) {
    deliverAttachments(onChange, *held + kept);
    return;
  }
  const QString next = pending.takeFirst();
  // Taken before folders is moved into the callback below, because the order in which call
  // arguments are evaluated is not fixed. Moving the shared pointer does not move the folders
  // object, so the reference stays valid while the callback holds it.
  const AppFolders& into = *folders;
  AttachmentStore::keep(
      into, next, ownerId, QCoreApplication::instance(),
      [folders = std::move(folders), ownerId, pending = std::move(pending), kept = std::move(kept),
       held = std::move(held), onChange = std::move(onChange)](const QString& keptPath) mutable {
        kept.append(keptPath);
        // The captures are moved out, which is why the lambda is mutable and must run at most once
        // per file.
        keepAttachmentsInTurn(std::move(folders), std::move(ownerId), std::move(pending),
                              std::move(kept), std::move(held), std::move(onChange));
      });
}

}  // namespace

AttachmentsSection::AttachmentsSection(Container& container, QStringList paths,
                                       AttachmentsChange onChange, QString ownerId, QWidget* parent)
    : QWidget(parent),
      container_(container),
      paths_(std::make_shared<QStringList>(std::move(paths))),
      onChange_(std::move(onChange)),
      ownerId_(std::move(ownerId)),
      lines_(new QVBoxLayout) {
  setObjectName(QStringLiteral("AttachmentsSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(SmallSectionStyle::kAttachmentListSpacing);
  lines_->setContentsMargins(0, 0, 0, 0);
  lines_->setSpacing(0);
  column->addLayout(lines_);
  auto* add = new OutlinedActionButton(
      container_, QStringLiteral("attach_file"), QStringLiteral("Add file"),
      [this] { _addFiles(); }, this);
  add->setObjectName(QStringLiteral("attachmentsAddFile"));
  column->addWidget(add);
  rebuildLines();
}

// Raises the width to the preferred minimum and leaves the height to the layout, since the number
// of lines decides it.
QSize AttachmentsSection::sizeHint() const {
  const QSize laidOut = QWidget::sizeHint();
  return {std::max(laidOut.width(), SmallSectionStyle::kAttachmentPreferredWidth),
          laidOut.height()};
}

void AttachmentsSection::setPaths(const QStringList& paths) {
  // An equal list keeps the existing lines, including the missing state each found when it was
  // built. A different one is written into the shared list rather than replacing the pointer,
  // otherwise copies under way would go on reading the old list.
  if (paths == *paths_) return;
  *paths_ = paths;
  rebuildLines();
}

void AttachmentsSection::rebuildLines() {
  while (QLayoutItem* item = lines_->takeAt(0)) {
    // A line may be the one whose cross is being handled right now: it leaves at once and is
    // deleted once that handling is over.
    retireWidget(item->widget());
    // takeAt passes the layout item to the caller, and the item does not own its widget, so the
    // two are disposed of separately.
    delete item;
  }
  for (int index = 0; index < paths_->size(); ++index) {
    // The index stays right because setPaths, the one place that changes the list, rebuilds the
    // lines. Using an index instead of the path also means that of two equal paths only the one
    // clicked is detached.
    lines_->addWidget(new AttachmentLine(
        container_, paths_->at(index), [this, index] { detach(index); }, this));
  }
}

// Works on a copy: detaching index 1 of [a, b, c] hands the owner [a, c], while paths_ stays as it
// was until setPaths brings the new list.
void AttachmentsSection::detach(int index) {
  if (index < 0 || index >= paths_->size()) return;
  QStringList remaining = *paths_;
  remaining.removeAt(index);
  deliverAttachments(onChange_, remaining);
}

void AttachmentsSection::_addFiles() {
  QPointer<AttachmentsSection> guard(this);
  platformPlugin<FilePicker>(container_)
      ->pickFiles(FileKind::Any, true, [guard](const QStringList& picked) {
        // A section deleted while the picker was open attaches nothing. Past this point the chain
        // has its own copies of what it needs and no longer depends on the section.
        if (!guard) return;
        QStringList pending;
        for (const QString& path : picked) {
          if (!path.isEmpty()) pending.append(path);
        }
        // A cancelled pick must not reach the chain, which would hand the owner an unchanged list.
        if (pending.isEmpty()) return;
        keepAttachmentsInTurn(guard->container_.read(appFoldersProvider), guard->ownerId_,
                              std::move(pending), {}, guard->paths_, guard->onChange_);
      });
}

QString AttachmentsSection::_iconFor(const QString& path) {
  // Without a "." lastIndexOf gives -1, so mid starts at 0. The search covers folders too:
  // "/a/b.c/readme" yields "c/readme", which matches no kind and gets the general glyph, while
  // "scan.PDF" yields "pdf".
  const QString extension = path.mid(path.lastIndexOf(u'.') + 1).toLower();
  if (extension == u"png" || extension == u"jpg" || extension == u"jpeg" || extension == u"gif" ||
      extension == u"webp") {
    return QStringLiteral("image");
  }
  if (extension == u"pdf") return QStringLiteral("picture_as_pdf");
  if (extension == u"xls" || extension == u"xlsx" || extension == u"csv") {
    return QStringLiteral("table_chart");
  }
  if (extension == u"doc" || extension == u"docx" || extension == u"txt" || extension == u"md") {
    return QStringLiteral("description");
  }
  return QStringLiteral("insert_drive_file");
}

QString AttachmentsSection::shownName(const QString& path) {
  // The later of the two separators wins, so mixed paths work: in "C:\docs/a.txt" they sit at 2
  // and 7, and the text from 8 on is "a.txt".
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(cut + 1);
}

std::optional<QString> AttachmentsSection::missingText(const QString& path) {
  // The wording depends on whose file it was: a copy the store manages, or a file outside it that
  // the path merely points to.
  if (AttachmentStore::exists(path)) return std::nullopt;
  return AttachmentStore::isManaged(path)
             ? QStringLiteral("Missing — this copy is gone")
             : QStringLiteral("Missing — the original has moved or been deleted");
}

}  // namespace nolvex
