#pragma once
// The share template of a task: its name, description, unticked checklist, colour, length, tags
// and page content, with every file left behind counted; carried by share links as JSON v1.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

#include "core/Json.h"

namespace nolvex {

struct TaskTemplate {
  static constexpr int kVersion = 1;
  static constexpr quint32 kDefaultColor = 0xFF888888;
  static constexpr qint64 kDefaultSeconds = 1800;
  static constexpr qint64 kMaxSeconds = 86400;
  // Template text from outside larger than this is refused before it is parsed.
  static constexpr size_t kMaxJsonBytes = 1024 * 1024;

  QString name;
  std::optional<QString> blurb;
  std::optional<QString> by;
  QString description;
  // Step texts, all unticked.
  QStringList checklist;
  // 32-bit ARGB.
  quint32 color = kDefaultColor;
  // Planned length, 1 … 86400.
  qint64 seconds = kDefaultSeconds;
  QStringList tags;
  // The extra pages' JSON.
  std::optional<QString> pages;
  // The main page's layout JSON.
  std::optional<QString> pageBlocks;
  // How many files and drawings were left behind.
  int missingFiles = 0;
  QDateTime at;

  // "v", "name", "blurb", "by", "description", "checklist", "color", "seconds", "tags", "pages",
  // "pageBlocks", "missingFiles", "at" in that order, the optional ones only when set.
  Json toJson() const;
  // Only an object whose "name" holds a non-blank text gives a template; every other key falls
  // back to its default when it has the wrong type.
  static std::optional<TaskTemplate> fromJson(const Json& value);
  // The template in JSON text from outside: none above kMaxJsonBytes, for invalid JSON and as
  // fromJson.
  static std::optional<TaskTemplate> parse(std::string_view text);
};

}  // namespace nolvex
