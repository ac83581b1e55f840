// The dialogs that ask for the details of a connection. Each closes before its function runs.
#pragma once

#include <functional>

#include "update/internet/connection.h"

namespace update {

struct PanelActions {
  std::function<void()> on_ok;
  std::function<void()> on_back;
};

/// Edits `account`, which must outlive the dialog. The password starts out empty.
void ShowPppoePanel(net::PppoeConfig& account, const PanelActions& actions);

/// Edits `addresses`, which must outlive the dialog.
void ShowFixedIpPanel(Addresses& addresses, const PanelActions& actions);

}  // namespace update
