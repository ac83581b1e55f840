#include "post/screen/bgrt.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "post/picture/bmp_header.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/acpi_table.h"

namespace post {

struct [[gnu::packed]] BgrtTable {
  EFI_ACPI_DESCRIPTION_HEADER header = {
      .Signature = {'B', 'G', 'R', 'T'},
      .Length = sizeof(BgrtTable),
      .Revision = 1,
      .Checksum = 0,
      .OemId = {'M', 'E', 'R', 'I', 'N', 'O'},
      .OemTableId = "Z E B ",
      .OemRevision = 0x01072009,
      .CreatorId = {'Z', 'e', 'b', ' '},
      .CreatorRevision = 0x00010013,
  };
  uint16_t version = 1;
  uint8_t displayed = 0;
  uint8_t image_type = 0;  ///< BMP.
  uint8_t* image = nullptr;
  uint32_t image_x = 0;
  uint32_t image_y = 0;
};
static_assert(sizeof(BgrtTable) == 56);

namespace {

constexpr size_t kMinImageBuffer = 4 << 20;

/// The logo as a BMP file, read back from the screen so that it includes the badges.
uefi::Result<uefi::PoolBuffer> CaptureLogoToBmp(PixelRect logo) {
  const BmpHeader header = BmpHeader::TrueColor(logo.width, logo.height);
  auto file = uefi::PoolBuffer::Allocate(std::max<size_t>(header.file_size, kMinImageBuffer));
  if (!file) return file;
  uefi::WriteAt(file->bytes(), 0, header);

  std::vector<Pixel> row(logo.width);
  for (size_t line = 0; line < logo.height; ++line) {
    const EFI_STATUS status = Gop->Blt(Gop, row.data(), EfiBltVideoToBltBuffer, logo.x,
                                       logo.y + logo.height - 1 - line, 0, 0, logo.width, 1, 0);
    if (EFI_ERROR(status)) return uefi::Error{status};
    uint8_t* out = file->data() + sizeof(header) + line * header.RowSize();
    for (const Pixel& pixel : row) {
      for (const uint8_t channel : {pixel.Blue, pixel.Green, pixel.Red}) *out++ = channel;
    }
  }
  return file;
}

EFI_STATUS Install(EFI_ACPI_TABLE_PROTOCOL& acpi, BgrtTable& table) {
  const uefi::ByteView bytes = uefi::BytesOf(table);
  table.header.Checksum -= std::accumulate(bytes.begin(), bytes.end(), 0);
  return acpi.InstallAcpiTable(&acpi, &table, sizeof(table), &BgrtTableKey);
}

}  // namespace

constinit platform::BootLogoStatusProtocol BootLogoStatus = {ClearBootLogoDisplayed};

void PublishBgrt(PixelRect logo) {
  auto* acpi = uefi::Locate<EFI_ACPI_TABLE_PROTOCOL>();
  if (!acpi || !Gop) return;
  auto image = CaptureLogoToBmp(logo);
  if (!image) return;

  // The table of an earlier logo screen makes room for this one's, and comes back if this one
  // cannot be installed.
  if (PublishedBgrt && EFI_ERROR(acpi->UninstallAcpiTable(acpi, BgrtTableKey))) return;
  BgrtTable fresh;
  fresh.image = image->data();
  fresh.image_x = logo.x;
  fresh.image_y = logo.y;
  if (EFI_ERROR(Install(*acpi, fresh))) {
    if (PublishedBgrt) Install(*acpi, *PublishedBgrt);
    return;
  }
  if (PublishedBgrt) gBS->FreePool(PublishedBgrt->image);
  static constinit BgrtTable table;
  table = fresh;
  image->release();
  PublishedBgrt = &table;
}

EFI_STATUS ClearBootLogoDisplayed() {
  auto* acpi = PublishedBgrt ? uefi::Locate<EFI_ACPI_TABLE_PROTOCOL>() : nullptr;
  if (!acpi) return EFI_SUCCESS;
  PublishedBgrt->displayed = 0;
  if (!EFI_ERROR(acpi->UninstallAcpiTable(acpi, BgrtTableKey))) Install(*acpi, *PublishedBgrt);
  return EFI_SUCCESS;
}

void RemoveBgrt() {
  auto* acpi = PublishedBgrt ? uefi::Locate<EFI_ACPI_TABLE_PROTOCOL>() : nullptr;
  if (!acpi || EFI_ERROR(acpi->UninstallAcpiTable(acpi, BgrtTableKey))) return;
  gBS->FreePool(PublishedBgrt->image);
  PublishedBgrt = nullptr;
}

}  // namespace post
