/*
 * Models a graphics card whose screen is a vector of pixels in memory. Connect installs a graphics
 * output protocol whose functions capture nothing and so reach the card through Display(), the
 * shared instance. SetMode allocates the pixels and Blt changes them, while ColorAt and SavePng
 * read them back. Connect must come first, since without a mode the screen has no size.
 */
#include "sandbox/display.h"

#include <zlib.h>

#include <cstring>
#include <fstream>

#include "sandbox/services.h"
#include "uefi/event.h"
#include "uefi/handle.h"

namespace sandbox {
namespace {

void AppendPngChunk(uefi::Bytes& png, std::string_view name, uefi::ByteView data) {
  uefi::AppendBigEndian(png, data.size(), sizeof(uint32_t));
  // The checksum covers the chunk's name and data but not its length, so it starts here.
  const size_t start = png.size();
  uefi::Append(png, uefi::ElementBytes(name));
  uefi::Append(png, data);
  uefi::AppendBigEndian(png, crc32_z(0, &png[start], png.size() - start), sizeof(uint32_t));
}

uefi::Bytes Deflate(const uefi::Bytes& plain) {
  // compressBound gives the largest size that the output can have. compress2 then replaces it with
  // the real size, to which the buffer is cut.
  uLongf size = compressBound(plain.size());
  uefi::Bytes packed(size);
  compress2(packed.data(), &size, plain.data(), plain.size(), Z_BEST_SPEED);
  packed.resize(size);
  return packed;
}

}  // namespace

GraphicsDisplay& Display() { return The<GraphicsDisplay>(); }

void GraphicsDisplay::Connect(std::vector<Resolution> modes) {
  modes_ = std::move(modes);
  mode_.MaxMode = static_cast<uint32_t>(modes_.size());
  mode_.Info = &info_;
  mode_.SizeOfInfo = sizeof(info_);
  // A mode has to be set before the protocol is installed, so that whoever is notified finds valid
  // mode data and a frame buffer.
  SetMode(0);
  protocol_ = {
      .QueryMode =
          [](auto*, uint32_t mode, size_t* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** copy) {
            const auto info = Display().Describe(mode);
            // A query for an unknown mode reports an invalid parameter, whereas SetMode passes on
            // the EFI_UNSUPPORTED from Describe.
            if (!info) return EFI_INVALID_PARAMETER;
            *size = sizeof(*info);
            *copy = CopyToPool(std::vector{*info});
            return EFI_SUCCESS;
          },
      .SetMode = [](auto*, uint32_t mode) { return Display().SetMode(mode); },
      .Blt =
          [](auto*, Pixel* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t from_x,
             size_t from_y, size_t to_x, size_t to_y, size_t width, size_t height,
             size_t row_bytes) {
            // A row length of 0 means that the buffer is exactly as wide as the area. Otherwise
            // bytes become pixels: 400 bytes are 100 pixels of 4 bytes.
            const size_t stride = row_bytes != 0 ? row_bytes / sizeof(Pixel) : width;
            return Display().Blt(buffer, operation, {from_x, from_y}, {to_x, to_y}, {width, height},
                                 stride);
          },
      .Mode = &mode_,
  };
  path_.Append(uefi::AcpiNode{uefi::AcpiNode::kPciRoot, 0}).Append(uefi::PciNode{0, 1});

  // Notifications up to TPL_NOTIFY wait until the end of this scope, so a listener finds the path
  // and the protocol both in place.
  const uefi::RaisedTpl arrive_together(TPL_NOTIFY);
  uefi::Install(handle_, path_.get());
  uefi::Install(handle_, &protocol_);
  // As the console splitter does.
  uefi::Install(gST->ConsoleOutHandle, &protocol_);
}

uint32_t GraphicsDisplay::ColorAt(size_t x, size_t y) const {
  // x must be below the width, because at() checks only the combined index.
  const Pixel& pixel = pixels_.at(y * width() + x);
  return pixel.Red << 16 | pixel.Green << 8 | pixel.Blue;
}

void GraphicsDisplay::SavePng(const std::string& path) const {
  // These are the header bytes after the size: 8 bits a channel, colour type RGB, then the
  // standard compression and filter methods and no interlacing.
  constexpr uint8_t kEightBitRgb[] = {8, 2, 0, 0, 0};
  constexpr uint8_t kUnfilteredRow = 0;
  uefi::Bytes header;
  uefi::AppendBigEndian(header, width(), sizeof(uint32_t));
  uefi::AppendBigEndian(header, height(), sizeof(uint32_t));
  uefi::Append(header, kEightBitRgb);

  // A row takes one filter byte and three bytes a pixel: at 800 by 600 that is 600 * 2401 =
  // 1440600 bytes.
  uefi::Bytes rows(height() * (1 + 3 * width()));
  uint8_t* next = rows.data();
  for (size_t i = 0; i < pixels_.size(); ++i) {
    if (i % width() == 0) *next++ = kUnfilteredRow;
    const Pixel& pixel = pixels_[i];
    *next++ = pixel.Red;
    *next++ = pixel.Green;
    *next++ = pixel.Blue;
  }

  uefi::Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  AppendPngChunk(png, "IHDR", header);
  AppendPngChunk(png, "IDAT", Deflate(rows));
  AppendPngChunk(png, "IEND", {});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
}

uefi::Result<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> GraphicsDisplay::Describe(uint32_t mode) const {
  if (mode >= modes_.size()) return uefi::Error{EFI_UNSUPPORTED};
  const auto [width, height] = modes_[mode];
  return EFI_GRAPHICS_OUTPUT_MODE_INFORMATION{
      0, width, height, PixelBlueGreenRedReserved8BitPerColor, {}, width};
}

// A successful change clears the screen and moves the frame buffer, so addresses taken from the
// old mode no longer hold. An unknown mode changes nothing.
EFI_STATUS GraphicsDisplay::SetMode(uint32_t mode) {
  const auto info = Describe(mode);
  if (!info) return info.status();
  info_ = *info;
  pixels_ = std::vector<Pixel>(width() * height());
  mode_.Mode = mode;
  mode_.FrameBufferBase = reinterpret_cast<uintptr_t>(pixels_.data());
  mode_.FrameBufferSize = pixels_.size() * sizeof(Pixel);
  return EFI_SUCCESS;
}

EFI_STATUS GraphicsDisplay::Blt(Pixel* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation,
                                Point from, Point to, Point size, size_t buffer_stride) {
  const auto on_screen = [&](Point corner) {
    // The size is compared first so that the unsigned subtractions cannot wrap. An area 100 wide
    // on a screen 800 wide may start at 700 at most.
    return size.x <= width() && size.y <= height() && corner.x <= width() - size.x &&
           corner.y <= height() - size.y;
  };
  const bool reads_screen = operation == EfiBltVideoToBltBuffer || operation == EfiBltVideoToVideo;
  const bool writes_screen = operation != EfiBltVideoToBltBuffer;
  if (size.x == 0 || size.y == 0 || operation > EfiBltVideoToVideo) return EFI_INVALID_PARAMETER;
  if ((reads_screen && !on_screen(from)) || (writes_screen && !on_screen(to)))
    return EFI_INVALID_PARAMETER;

  // Finds the start of row y of an area, either on the screen, whose rows are width() pixels
  // apart, or in the caller's buffer, whose rows are buffer_stride pixels apart.
  const auto row = [&](bool of_screen, Point corner, size_t y) {
    return of_screen ? &pixels_[(corner.y + y) * width() + corner.x]
                     : buffer + (corner.y + y) * buffer_stride + corner.x;
  };
  // When three rows move from y 0 to y 1, they are copied in the order 2, 1, 0, so each is read
  // before it is overwritten.
  for (size_t i = 0; i < size.y; ++i) {
    // Moving an area down the screen begins with its last row.
    const size_t y = to.y > from.y ? size.y - 1 - i : i;
    if (operation == EfiBltVideoFill) {
      std::fill_n(row(true, to, y), size.x, *buffer);
    } else {
      // The areas may overlap within a row too, which memmove allows and memcpy would not.
      std::memmove(row(writes_screen, to, y), row(reads_screen, from, y), size.x * sizeof(Pixel));
    }
  }
  // Copying from the screen to a buffer neither counts as written pixels nor calls the watcher.
  if (!writes_screen) return EFI_SUCCESS;
  pixels_written_ += size.x * size.y;
  if (write_watcher_) write_watcher_({to.x, to.y, size.x, size.y});
  return EFI_SUCCESS;
}

}  // namespace sandbox
