#pragma once

#include "uefi/hii.h"

using EFI_HII_DATABASE_NOTIFY_TYPE = size_t;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_NEW_PACK = 1;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_REMOVE_PACK = 2;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_EXPORT_PACK = 4;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_ADD_PACK = 8;

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS (*)(uint8_t package_type, const EFI_GUID* package_guid,
                                               const EFI_HII_PACKAGE_HEADER* package,
                                               EFI_HII_HANDLE handle,
                                               EFI_HII_DATABASE_NOTIFY_TYPE notify_type);

struct EFI_HII_DATABASE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;
  using Self = EFI_HII_DATABASE_PROTOCOL;

  EFI_STATUS(*NewPackageList)
  (Self* self, const EFI_HII_PACKAGE_LIST_HEADER* list, EFI_HANDLE driver, EFI_HII_HANDLE* handle);
  EFI_STATUS (*RemovePackageList)(Self* self, EFI_HII_HANDLE handle);
  EFI_STATUS(*UpdatePackageList)
  (Self* self, EFI_HII_HANDLE handle, const EFI_HII_PACKAGE_LIST_HEADER* list);
  EFI_STATUS(*ListPackageLists)
  (Self* self, uint8_t package_type, const EFI_GUID* package_guid, size_t* size,
   EFI_HII_HANDLE* handles);
  EFI_STATUS (*ExportPackageLists)(Self* self, EFI_HII_HANDLE handle, size_t* size, void* buffer);
  EFI_STATUS(*RegisterPackageNotify)
  (Self* self, uint8_t package_type, const EFI_GUID* package_guid, EFI_HII_DATABASE_NOTIFY notify,
   EFI_HII_DATABASE_NOTIFY_TYPE notify_type, EFI_HANDLE* registration);
  EFI_STATUS (*UnregisterPackageNotify)(Self* self, EFI_HANDLE registration);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  EFI_STATUS (*GetPackageListHandle)(Self* self, EFI_HII_HANDLE handle, EFI_HANDLE* driver);
};
