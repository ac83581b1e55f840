// Shows that the setup browser's strings are in HII, and that the graphics libraries work in
// firmware: four scripts through FreeType and cairo, and a picture through libpng.

#include "board/log.h"
#include "generated/pictures.h"
#include "gui/core/canvas.h"
#include "gui/core/image_cache.h"
#include "gui/core/text/font_table.h"
#include "runtime/panic.h"
#include "strings/driver.h"
#include "tests/machine/images/main.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/graphics_output.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/protocol/hii_string.h"

namespace test {
namespace {

constexpr int kRowHeight = 100;
constexpr int kMargin = 20;

EFI_HII_HANDLE FindSetupBrowserStrings() {
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  const auto handles = uefi::FetchSized([&](size_t* size, void* buffer) {
    return database->ListPackageLists(database, EFI_HII_PACKAGE_STRINGS, nullptr, size,
                                      static_cast<EFI_HII_HANDLE*>(buffer));
  });
  for (EFI_HII_HANDLE handle : uefi::ReadArray<EFI_HII_HANDLE>(*handles)) {
    const auto list = uefi::FetchSized([&](size_t* size, void* buffer) {
      return database->ExportPackageLists(database, handle, size, buffer);
    });
    if (uefi::ReadAt<EFI_GUID>(*list) == uefi::ReadAt<EFI_GUID>(str::PackageList())) return handle;
  }
  return nullptr;
}

void LogString(EFI_HII_HANDLE handle, const char* language) {
  auto* strings = uefi::Locate<EFI_HII_STRING_PROTOCOL>();
  char16_t text[32] = {};
  size_t size = sizeof(text);
  strings->GetString(strings, language, handle, str::Disabled, text, &size, nullptr);
  std::string units;
  for (const uint16_t unit : std::u16string_view(text)) units += uefi::Format("%04X", unit);
  board::Log("%a: %a", language, units);
}

void Draw() {
  gui::LoadGuiFonts();
  gui::Canvas canvas;
  canvas.Fill(gui::kBlack);
  int top = 0;
  for (const char16_t* text : {u"English", u"Русский", u"简体中文", u"한국어"}) {
    top += kRowHeight;
    canvas.DrawText(text, {kMargin, static_cast<float>(top - kMargin)}, {.size = 64},
                    {.color = gui::kWhite});
  }
  canvas.DrawImage(
      gui::CImageCache::Instance().GetImage(gui::GuiImagePackageGuid, picture::Pointer),
      {kMargin, top, kMargin + kRowHeight, top + kRowHeight});

  auto* display = uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  const auto bitmap = gui::Bitmap::Create(1024, 768);
  canvas.RenderTo(*bitmap);
  display->Blt(display, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(bitmap->Row(0)),
               EfiBltBufferToVideo, 0, 0, 0, 0, bitmap->Width(), bitmap->Height(), 0);
}

}  // namespace

EFI_STATUS Main(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  for (const char* language : {"en-US", "ja-JP"}) LogString(FindSetupBrowserStrings(), language);
  Draw();
  board::Log("drawn");
  runtime::Halt();
}

}  // namespace test
