#pragma once
// The tidying rules that turn a task into a share template: names and blurbs cut to size,
// checklists unticked, and page content cleaned of every file it points at (counted).

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/Json.h"
#include "models/template/TaskTemplate.h"

namespace nolvex {

// Page content made fit to share, and how many files were left behind.
struct SharedContent {
  int filesLeftBehind = 0;
  std::optional<QString> json;
};

// What a template is made from: the task's columns as the share popover hands them over.
struct TemplateSource {
  std::optional<QString> by;
  QString checklistJson;
  quint32 color = TaskTemplate::kDefaultColor;
  QString description;
  QDateTime at;
  // Attachments, voice note and main-page drawing already left behind.
  int filesLeftBehind = 0;
  std::optional<QString> pageBlocksJson;
  std::optional<QString> pagesJson;
  qint64 seconds = TaskTemplate::kDefaultSeconds;
  QStringList tags;
  QString name;
};

struct Templates {
  static constexpr int kMaxName = 60;
  static constexpr int kMaxBlurb = 140;

  static TaskTemplate from(const TemplateSource& source);
  // White space runs made one blank, trimmed, cut to 60 characters and trimmed again; none when
  // empty.
  static std::optional<QString> tidyName(const QString& text);
  // As tidyName with 140 characters; none unless the value is a text.
  static std::optional<QString> tidyBlurb(const Json& value);

  // Image paths emptied and gallery, file and voice-clip links dropped (each counted), answers,
  // ticks and drawn signatures cleared, at every depth. Unreadable text gives nothing.
  static SharedContent sharedBlocks(const std::optional<QString>& pageBlocksJson);
  // Each extra page with its checklist unticked and its blocks shared; drawings kept as they are.
  static SharedContent sharedPages(const std::optional<QString>& pagesJson);
  // The page content of a template from outside, cleaned as outgoing content and further: embed
  // blocks keep only web addresses, and the drawings of extra pages lose their image, audio and
  // video items (counted); a drawing that cannot be read is dropped.
  static SharedContent receivedBlocks(const std::optional<QString>& pageBlocksJson);
  static SharedContent receivedPages(const std::optional<QString>& pagesJson);

  // The texts of the checklist's items that have one, in order.
  static QStringList unticked(const QString& checklistJson);
  // The checklist's items that have an id, each with "done" false; "[]" when unreadable.
  static QString untickedJson(const QString& checklistJson);
};

}  // namespace nolvex
