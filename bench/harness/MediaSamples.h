#pragma once
// Media blocks for the page blocks harness: generated pictures and files, the blocks that show
// them, and a file picker that answers a generated picture.

#include <QList>
#include <QString>

#include "models/page/PageBlock.h"

namespace nolvex {

class Container;

// An image with a caption, a gallery of three, a present and a missing file, a profile and an
// embed; their files are written under root.
QList<PageBlock> mediaSampleBlocks(const QString& root);

// Registers a file picker that answers a picture generated under root.
void answerPicturePicks(Container& container, const QString& root);

// Binds a web API that previews every link (with a picture served from under its own address)
// and an HTTP client that serves that picture, so the embed shows its card.
void usePreviewApi(Container& container);

// " <path> (exists)" or " <path> (missing)", for the harness's record of stored blocks.
QString describeMediaPicture(const QString& path);

}  // namespace nolvex
