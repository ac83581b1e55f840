#pragma once

#include "gui/widgets/containers/page_container.h"

namespace gui {

/// The root of a dialog. The arrow keys and Tab cycle through its items and never leave it.
class CDialogContainer final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void OnCommand(WidgetCommand command) override;
};

}  // namespace gui
