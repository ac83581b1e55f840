#include "ocforms/pyx_setup.h"

#include <algorithm>

#include "uefi/byte_reader.h"

namespace ocforms {

uint64_t ValueIn(const PyxSetup& record, const uefi::forms::Storage& field) {
  return uefi::LoadLittleEndian(uefi::BytesOf(record).subspan(field.info, field.width));
}

void PyxSetupDefaults(PyxSetup& record) {
  record = {
      .unused_0 = record.unused_0,
      .family = record.family,
      .unused_36 = record.unused_36,
      .unused_53 = record.unused_53,
      .unused_71 = record.unused_71,
      .unused_109 = record.unused_109,
      .unused_124 = record.unused_124,
      .unused_143 = record.unused_143,
      .visible = record.visible,
      .EcoModeClass = record.EcoModeClass,
      .eco_class_high = record.eco_class_high,
      .eco_mode_copy = record.eco_mode_copy,
      .unused_357 = record.unused_357,
  };
}

EFI_STATUS LoadPyxSetup(PyxSetup& record) {
  const auto stored = PyxSetup::kVariable.Read();
  if (!stored) return stored.status();
  std::copy_n(stored->begin(), std::min(stored->size(), sizeof(record)),
              uefi::MutableBytesOf(record).begin());
  return EFI_SUCCESS;
}

EFI_STATUS SavePyxSetup(const PyxSetup& record) {
  uefi::Bytes value = PyxSetup::kVariable.Read().value_or({});
  value.resize(std::max(value.size(), sizeof(record)));
  uefi::WriteAt(value, 0, record);
  return PyxSetup::kVariable.Write(value);
}

}  // namespace ocforms
