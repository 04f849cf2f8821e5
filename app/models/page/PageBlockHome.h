#pragma once
// Where a page block lives: its task, the task's title and the page number.

#include <QString>

#include "models/page/PageBlock.h"

namespace nolvex {

struct PageBlockHome {
  QString taskId;
  // The task's trimmed title, "Untitled task" when blank.
  QString title;
  // 1 for the main page.
  int page = 1;
  PageBlock block;

  // The title alone for the main page, else "<title> · page <n>".
  QString where() const;
};

}  // namespace nolvex
