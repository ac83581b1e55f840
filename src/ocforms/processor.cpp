/*
 * Identifies the processor from its CPUID signature and yields a family mask, joined for some
 * models by a permission word from the management unit. DetectCpuFamily decodes family and model,
 * and helpers split a model further by package type, fuses or an MSR. A mask of 0 stands for an
 * unknown processor, which IsSupported turns down.
 */
#include "ocforms/processor.h"

#include "platform/hardware.h"
#include "platform/overclocking.h"
#include "uefi/handle.h"

namespace ocforms {
namespace {

using Smu = platform::OlmSmuAccessProtocol;

constexpr uint32_t kSignatureLeaf = 0x80000001;
constexpr uint32_t kDesktopPackage = 2;
constexpr uint32_t kWorkstationPackage = 7;
constexpr uint32_t kFuseRegister = 0x5D5C0;
constexpr uint32_t kFusedVariant = 0x60;
constexpr uint32_t kVariantMsr = 0xC0010292;
/// How the management unit itself says that it does not know.
constexpr uint32_t kUnknownWord = 0xFEFEFEFE;

constexpr uint32_t Bits(uint64_t value, int first, int count) {
  return (value >> first) & ((1u << count) - 1);
}

PyxFamilyMask FamilyOfModel0x(uint32_t base_model, uint32_t package) {
  if (package != kDesktopPackage && package != kWorkstationPackage) return 0;
  const bool desktop = package == kDesktopPackage;
  if (base_model == 1) return desktop ? family::kModel01Desktop : family::kModel01Workstation;
  if (base_model == 8) return desktop ? family::kModel08Desktop : family::kModel08Workstation;
  return 0;
}

bool IsFusedVariant() {
  auto* smu = uefi::Locate<Smu>();
  uint32_t fuses = 0;
  if (smu) smu->ReadRegister(smu, 0, kFuseRegister, &fuses);
  // The field is the top seven bits: a word of 0xC0000000 yields 0x60 and matches. Without the
  // protocol the word stays 0 and the part counts as not fused.
  return Bits(fuses, 25, 7) == kFusedVariant;
}

PyxFamilyMask FamilyOfModel1x(uint32_t base_model) {
  const bool fused = IsFusedVariant();
  if (base_model == 1) return fused ? family::kModel11Fused : family::kModel11;
  if (base_model != 8) return 0;
  if (!fused) return family::kModel18;
  // Reading an MSR that a processor lacks raises a fault, so this read comes after the family,
  // model and fuse checks.
  return Bits(platform::ReadMsr(kVariantMsr), 15, 6) != 0 ? family::kModel18Fused
                                                          : family::kModel18FusedPlain;
}

std::optional<uint32_t> ReadPermissions(uint32_t index) {
  const std::optional<uint32_t> word = ReadSmuWord(index);
  // An empty optional never equals the marker, so a failed read stays empty, and the marker
  // becomes empty too.
  return word == kUnknownWord ? std::nullopt : word;
}

}  // namespace

bool Processor::IsSupported() const {
  if (!(family & PyxSupportedFamilies) || !Allows(Smu::kMayOverclock)) return false;
  // Families with graphics need both permissions, the others just the first.
  return !(family & family::kWithGraphics) || Allows(Smu::kMayOverdrive);
}

Processor DetectCpuFamily() {
  const platform::CpuidResult id = platform::Cpuid(kSignatureLeaf);
  // An EAX of 0x00800F11 gives 8 + 15 = 0x17, extended model 0 and base model 1; the package type
  // in EBX then picks the family.
  const uint32_t family_number = Bits(id.eax, 20, 8) + Bits(id.eax, 8, 4);
  const uint32_t extended_model = Bits(id.eax, 16, 4);
  const uint32_t base_model = Bits(id.eax, 4, 4);
  if (family_number == 0x15 && extended_model == 6) return {family::kFamily15, std::nullopt};
  if (family_number != 0x17) return {};

  switch (extended_model) {
    case 0: return {FamilyOfModel0x(base_model, Bits(id.ebx, 28, 4)), std::nullopt};
    case 1: return {FamilyOfModel1x(base_model), ReadPermissions(Smu::kFirstPermissionWord)};
    case 3: return {family::kModel3x, ReadPermissions(Smu::kPermissionWord)};
    case 6: return {family::kModel6x, ReadPermissions(Smu::kPermissionWord)};
    case 7: return {family::kModel7x, ReadPermissions(Smu::kPermissionWord)};
    default: return {0, ReadPermissions(Smu::kPermissionWord)};
  }
}

std::optional<uint32_t> ReadSmuWord(uint32_t index) {
  auto* smu = uefi::Locate<Smu>();
  uint32_t value = 0;
  uint32_t extra = 0;
  if (!smu || EFI_ERROR(smu->ReadWord(smu, 0, index, &value, &extra))) return std::nullopt;
  return value;
}

}  // namespace ocforms
