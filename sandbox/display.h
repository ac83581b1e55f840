#pragma once

#include <functional>
#include <string>
#include <vector>

#include "uefi/device_path.h"
#include "uefi/protocol/graphics_output.h"
#include "uefi/result.h"

namespace sandbox {

struct Resolution {
  uint32_t width;
  uint32_t height;
};

/// A graphics card and the picture that it shows.
class GraphicsDisplay {
 public:
  using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

  /// Installs the graphics output protocol, in the first of the modes.
  void Connect(std::vector<Resolution> modes = {{800, 600}, {1024, 768}, {640, 480}});

  EFI_HANDLE handle() const { return handle_; }
  size_t width() const { return info_.HorizontalResolution; }
  size_t height() const { return info_.VerticalResolution; }
  const std::vector<Pixel>& pixels() const { return pixels_; }
  /// The colour of a pixel as 0xRRGGBB.
  uint32_t ColorAt(size_t x, size_t y) const;
  /// How many pixels have been written to the screen in all.
  size_t pixels_written() const { return pixels_written_; }

  struct Area {
    size_t x;
    size_t y;
    size_t width;
    size_t height;
  };
  /// Called with each area of the screen that is written, until it is called with none.
  void WatchWrites(std::function<void(const Area&)> watcher) {
    write_watcher_ = std::move(watcher);
  }

  void SavePng(const std::string& path) const;

 private:
  struct Point {
    size_t x;
    size_t y;
  };

  uefi::Result<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> Describe(uint32_t mode) const;
  EFI_STATUS SetMode(uint32_t mode);
  EFI_STATUS Blt(Pixel* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, Point from, Point to,
                 Point size, size_t buffer_stride);

  EFI_HANDLE handle_ = nullptr;
  uefi::DevicePath path_;
  EFI_GRAPHICS_OUTPUT_PROTOCOL protocol_{};
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE mode_{};
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION info_{};
  std::vector<Resolution> modes_;
  std::vector<Pixel> pixels_;
  size_t pixels_written_ = 0;
  std::function<void(const Area&)> write_watcher_;
};

GraphicsDisplay& Display();

}  // namespace sandbox
