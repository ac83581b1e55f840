#include "board/post/post_report.h"

#include <algorithm>
#include <string>

#include "platform/build_settings.h"
#include "platform/hardware.h"
#include "platform/post_manager.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/protocol/block_io.h"
#include "uefi/protocol/simple_text_output.h"
#include "uefi/text.h"

namespace board {
namespace {

constexpr uint32_t kFirstBrandLeaf = 0x80000002;

std::string ProcessorName() {
  const platform::CpuidResult brand[] = {platform::Cpuid(kFirstBrandLeaf),
                                         platform::Cpuid(kFirstBrandLeaf + 1),
                                         platform::Cpuid(kFirstBrandLeaf + 2)};
  std::string name = uefi::AsciiTextIn(uefi::BytesOf(brand));
  return name.erase(0, name.find_first_not_of(' '));
}

size_t CountDrives() {
  const auto handles = uefi::HandlesWith<EFI_BLOCK_IO_PROTOCOL>();
  return std::count_if(handles.begin(), handles.end(), [](EFI_HANDLE handle) {
    return !uefi::ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(handle)->Media->LogicalPartition;
  });
}

}  // namespace

EFI_STATUS ShowPostReport() {
  auto* post = uefi::Locate<platform::PostManagerProtocol>();
  if (!post) return EFI_NOT_FOUND;
  const auto show = [post](uint8_t color, const std::u16string& line) {
    post->PostSetAttribute(color);
    return post->PostShowMessage(line.c_str());
  };
  const platform::BuildSettings& build = platform::kBuildSettings;
  show(EFI_WHITE, uefi::Format(u"%a UEFI BIOS Revision %a%a (%a)\r\n", build.board_name,
                               build.version_major, build.version_minor, build.build_date));
  show(EFI_LIGHTGRAY, uefi::Format(u"CPU:    %a", ProcessorName()));
  show(EFI_LIGHTGRAY, uefi::Format(u"Drives: %d\r\n", CountDrives()));
  return show(EFI_LIGHTGRAY, u"Press DEL or F2 to enter setup, F8 for the boot menu.");
}

}  // namespace board
