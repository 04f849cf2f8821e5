/*
 * Both functions delegate to the shared number formatters and add no rounding of their own.
 */
#include "mcp/tools/ToolNumberText.h"

#include "utils/format/NumberFormat.h"

namespace nolvex::ToolNumberText {

QString whole(double value) {
  return formatRounded(value);
}

QString real(double value) {
  return formatReal(value);
}

}  // namespace nolvex::ToolNumberText
