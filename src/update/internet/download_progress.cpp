#include "update/internet/download_progress.h"

#include "engine/hii_strings.h"
#include "strings/driver.h"

namespace update {
namespace {

using platform::ProgressAction;

constexpr uefi::Duration kInterval = uefi::Milliseconds(100);

}  // namespace

DownloadProgress::DownloadProgress(const Connection& connection) : connection_(connection) {
  ShowDownloadProgress(ProgressAction::Open);
  const auto tick = [](EFI_EVENT, void* self) {
    static_cast<DownloadProgress*>(self)->OnDownloadProgressTimer();
  };
  timer_ = uefi::Event::Timer(tick, this).value_or({});
  if (timer_) timer_.StartOnce(kInterval);
}

DownloadProgress::~DownloadProgress() {
  timer_.Close();
  ShowDownloadProgress(ProgressAction::Close);
}

void DownloadProgress::ShowDownloadProgress(ProgressAction action) {
  auto* manager = uefi::Locate<platform::PostManagerProtocol>();
  if (!manager) return;
  platform::PostHotKey key{};
  manager->PostProgressBox(action, engine::OwnText(str::NetworkProgressTitle).c_str(),
                           engine::OwnText(str::DownloadingFile).c_str(), nullptr, percentage_,
                           &box_, &key);
}

/// The network drivers stand still while this runs. So it paints only a new percentage, and the
/// next interval starts when it is done.
void DownloadProgress::OnDownloadProgressTimer() {
  const size_t percentage = connection_.DownloadPercentage().value_or(percentage_);
  if (std::exchange(percentage_, percentage) != percentage) {
    ShowDownloadProgress(ProgressAction::Update);
  }
  timer_.StartOnce(kInterval);
}

}  // namespace update
