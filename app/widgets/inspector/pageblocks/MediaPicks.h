#pragma once
// How the media block editors take files in: the system's file picker, then a copy of each
// chosen file in the attachments folder, named for the block.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/FilePicker.h"

class QObject;

namespace nolvex {

class Container;

// Asks the file picker for files of the kind; chosen entries without a path are dropped. When
// any remain, each is kept (copied into the attachments folder, or its own path when it cannot
// be) one after another, so each copy's name check sees the copies before it, and done gets the
// kept paths in the picker's order, on the main thread while context lives. A cancelled picker,
// or one that answers no usable path, calls nothing.
void pickAndKeepFiles(Container& container, FileKind kind, bool multiple, const QString& blockId,
                      QObject* context, std::function<void(const QStringList& kept)> done);

}  // namespace nolvex
