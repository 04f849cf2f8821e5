#pragma once
// The shared cache of link previews: one request per address, held until the application ends
// and made again when the web API client is replaced.

#include <QString>
#include <optional>

#include "core/cells/Cells.h"
#include "models/webapi/LinkPreview.h"

namespace nolvex {

// The API's preview of the address, or none (the request failed or the service had nothing).
extern const Family<StreamCell<std::optional<LinkPreview>>, QString> linkPreviewProvider;

}  // namespace nolvex
