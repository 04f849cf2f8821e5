#pragma once
// A sample task for looking at the task document: a page holding every kind of block, a
// second page whose canvas has an artboard, and a board of connected cards with an artboard.

#include <QString>
#include <vector>

#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"
#include "data/tables/TaskBlocks.h"

namespace nolvex::samples {

struct SampleTaskDocument {
  TaskBlock task;
  std::vector<BoardItem> items;
  std::vector<BoardConnection> connections;
};

// The pictures it shows are written into the folder.
SampleTaskDocument sampleTaskDocument(const QString& pictureFolder);

}  // namespace nolvex::samples
