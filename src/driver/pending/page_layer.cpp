// Stands in until the page layer exists.

#include "gui/core/page_layer.h"

namespace gui {

void ServePageReloadRequest() {}
void RefreshFirstPageImage() {}

}  // namespace gui
