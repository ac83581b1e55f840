#pragma once

#include <string>

#include "platform/post_manager.h"
#include "update/internet/connection.h"

namespace update {

/// The progress box that follows a connection's download for as long as this object lives.
class DownloadProgress {
 public:
  explicit DownloadProgress(const Connection& connection);
  DownloadProgress(const DownloadProgress&) = delete;
  DownloadProgress& operator=(const DownloadProgress&) = delete;
  ~DownloadProgress();

 private:
  void ShowDownloadProgress(platform::ProgressAction action);
  void OnDownloadProgressTimer();

  const Connection& connection_;
  void* box_ = nullptr;
  size_t percentage_ = 0;
  uefi::Event timer_;
};

}  // namespace update
