/*
 * Fetches a preview through the current client and emits its answer, or none straight away when
 * the cell holds no client.
 */
#include "state/webapi/LinkPreviewCells.h"

#include "state/webapi/NolvexApi.h"

namespace nolvex {

const Family<StreamCell<std::optional<LinkPreview>>, QString> linkPreviewProvider{
    "linkPreviewProvider",
    [](Ref& ref, Emitter<std::optional<LinkPreview>> out, const QString& url) {
      // watch, not read, so that binding another client runs this again.
      const std::shared_ptr<NolvexApi> api = ref.watch(nolvexApiProvider);
      if (!api) {
        out.value(std::nullopt);
        return;
      }
      api->unfurl(url, [out](std::optional<LinkPreview> preview) { out.value(std::move(preview)); });
    }};

}  // namespace nolvex
