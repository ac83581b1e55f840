#include "board/profiles/profile_driver.h"

#include <algorithm>

#include "board/forms/variables.h"
#include "platform/hardware.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"

namespace board {
namespace {

using platform::ProfileResult;
using platform::SetupVariable;
using platform::VariableBufferProtocol;

/// A profile is this header, the bytes of `kSlices` in their order, and a CRC-32 of all that.
struct ProfileHeader {
  static constexpr uint32_t kSignature = 'T' | 'C' << 8 | 'M' << 16 | 'O' << 24;

  uint32_t signature;
  EFI_GUID platform;
  uint32_t processor_family;
  /// Changes whenever a slice moves or changes its size.
  uint32_t control_version;
};
static_assert(sizeof(ProfileHeader) == 28);

/// A range of one of the built-in variables.
struct Slice {
  static constexpr uint32_t kToTheEnd = UINT32_MAX;

  uint32_t variable;
  uint32_t begin = 0;
  uint32_t end = kToTheEnd;
};

/// Only what the user chose: no passwords, no keys, and nothing that describes this one machine.
constexpr Slice kSlices[] = {
    {var::kSetup, 0, offsetof(SetupVariable, tpm_enable)},
    {var::kSetup, offsetof(SetupVariable, reserved_41), offsetof(SetupVariable, post_error)},
    {var::kSetup, offsetof(SetupVariable, reserved_365)},
    {var::kPasswords, offsetof(platform::ZebKwoSetup, quiet_boot),
     offsetof(platform::ZebKwoSetup, quiet_boot) + 1},
    {var::kPostTimeout},
    {var::kFanSettings},
    {var::kLighting},
    {var::kOverclocking},
    {var::kBoardSettings, sizeof(BoardSettings::asset_tag)},
    {var::kTuningSettings},
    {var::kNetworkStack},
};

using Settings = std::vector<uefi::MutableByteView>;

uefi::Bytes saved_profile;

uint32_t Crc32(uefi::ByteView bytes) {
  uint32_t crc = 0;
  gBS->CalculateCrc32(bytes.data(), bytes.size(), &crc);
  return crc;
}

uint32_t ProcessorFamily() {
  constexpr uint32_t kSignatureLeaf = 1;
  const uint32_t signature = platform::Cpuid(kSignatureLeaf).eax;
  const uint32_t base = signature >> 8 & 0xF;
  const uint32_t extension = signature >> 20 & 0xFF;
  return base + extension;
}

/// The unsaved bytes of every slice; nothing when setup lacks one.
std::optional<Settings> FindSettings() {
  auto* buffers = uefi::Locate<VariableBufferProtocol>();
  if (!buffers) return std::nullopt;
  Settings settings;
  for (const Slice& slice : kSlices) {
    const BuiltInVariable& store =
        *std::ranges::find(kBuiltInVariables, slice.variable, &BuiltInVariable::index);
    const size_t end = std::min<size_t>(slice.end, store.size);
    void* data = nullptr;
    uint64_t size = 0;
    if (EFI_ERROR(buffers->FindVariableBuffer(store.variable.name, &store.variable.vendor, &data,
                                              &size)) ||
        size < end)
      return std::nullopt;
    settings.emplace_back(static_cast<uint8_t*>(data) + slice.begin, end - slice.begin);
  }
  return settings;
}

ProfileHeader HeaderFor(const Settings& settings) {
  uefi::Bytes layout = uefi::ToBytes(uefi::BytesOf(kSlices));
  for (const uefi::MutableByteView bytes : settings)
    uefi::AppendValue(layout, uint64_t{bytes.size()});
  return {ProfileHeader::kSignature, kFormsVendor, ProcessorFamily(), Crc32(layout)};
}

uefi::Bytes Encode(const Settings& settings) {
  uefi::Bytes profile;
  uefi::AppendValue(profile, HeaderFor(settings));
  for (const uefi::MutableByteView bytes : settings) uefi::Append(profile, bytes);
  uefi::AppendValue(profile, Crc32(profile));
  return profile;
}

ProfileResult Apply(uefi::ByteView profile, const Settings& settings) {
  if (profile.size() < sizeof(ProfileHeader) + sizeof(uint32_t)) return ProfileResult::Damaged;
  const uefi::ByteView body = profile.first(profile.size() - sizeof(uint32_t));
  const ProfileHeader header = *uefi::ReadAt<ProfileHeader>(body);
  const ProfileHeader own = HeaderFor(settings);
  if (header.signature != own.signature ||
      uefi::LoadLittleEndian(profile.subspan(body.size())) != Crc32(body))
    return ProfileResult::Damaged;
  if (header.platform != own.platform) return ProfileResult::OtherPlatform;
  if (header.processor_family != own.processor_family) return ProfileResult::OtherProcessorFamily;
  if (header.control_version != own.control_version) return ProfileResult::OtherControlVersion;
  if (profile.size() != Encode(settings).size()) return ProfileResult::Damaged;

  uefi::ByteView values = body.subspan(sizeof(header));
  for (const uefi::MutableByteView bytes : settings) {
    std::ranges::copy(values.first(bytes.size()), bytes.begin());
    values = values.subspan(bytes.size());
  }
  return ProfileResult::Done;
}

}  // namespace

void OpenUserProfiles() {
  if (auto* buffers = uefi::Locate<VariableBufferProtocol>())
    buffers->LaunchUserProfileTool(CodeProfile);
}

ProfileResult CodeProfile(platform::ProfileOperation operation, uint64_t* size, void** data) {
  constexpr auto kNoSettings = static_cast<ProfileResult>(1);
  const std::optional<Settings> settings = FindSettings();
  if (!settings) return kNoSettings;
  if (operation == platform::ProfileOperation::Load)
    return Apply({static_cast<const uint8_t*>(*data), *size}, *settings);
  saved_profile = Encode(*settings);
  *size = saved_profile.size();
  *data = saved_profile.data();
  return ProfileResult::Done;
}

}  // namespace board
