#pragma once
// Cells of the tool server: where its settings are stored, and its controller.

#include <memory>

#include "core/cells/Cells.h"
#include "mcp/McpController.h"
#include "mcp/McpSettingsStore.h"

namespace nolvex {

extern const Cell<std::shared_ptr<McpSettingsStore>> mcpSettingsStoreProvider;

// Created on first read, when it starts the server if the stored switch is on; kept for the life
// of the container.
extern const NotifierCell<McpController> mcpControllerProvider;

}  // namespace nolvex
