#pragma once
// The free moodboard as a Markdown document: a short front matter, then one section per card in
// reading order with its content and the cards it is connected to.

#include <QDateTime>
#include <QString>
#include <vector>

#include "data/tables/BoardConnections.h"
#include "data/tables/BoardItems.h"

namespace nolvex {

// Cards are read in rows of 200 units from the top, left to right within a row. The front
// matter counts every card and connection given; a connection whose other end is not among the
// cards is left out of the sections. `now` is the export moment, written as local time.
QString buildBoardMarkdown(const std::vector<BoardConnection>& connections,
                           const std::vector<BoardItem>& cards, const QDateTime& now);

}  // namespace nolvex
