#pragma once
// The endpoint file "mcp_endpoint.json" through which local agents find the tool server.

#include <QDateTime>
#include <QString>
#include <memory>

#include "core/Result.h"
#include "platform/AppFolders.h"

namespace nolvex {

class McpEndpointFile {
 public:
  static constexpr const char* kFileName = "mcp_endpoint.json";

  explicit McpEndpointFile(std::shared_ptr<const AppFolders> folders);

  // Replaces the file, atomically and readable by the owner only, with url, token and updatedAt.
  Status write(const QString& token, const QString& url, const QDateTime& now) const;
  // Deletes the file when it exists.
  Status clear() const;
  // The file's path, creating the application-support folder when missing.
  Result<QString> path() const;

 private:
  std::shared_ptr<const AppFolders> folders_;
};

// The text of the file: a two-space indented object, no newline after the closing brace.
QString endpointFileText(const QString& token, const QString& url, const QDateTime& now);

}  // namespace nolvex
