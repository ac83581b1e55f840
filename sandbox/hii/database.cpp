/*
 * Keeps the HII database in memory and offers it through the database protocol. An incoming
 * package list is taken apart by AddPackages: string packages become StringPackage objects, all
 * others stay raw bytes. AppendList puts them together again for export, behind a header with a
 * newly computed size. AddPackages and RemovePackages report to the registered listeners through
 * Notify. The rest of the sandbox reaches the same state through PackageLists and FindPackageList.
 */
#include <algorithm>

#include "sandbox/hii/package_lists.h"
#include "sandbox/services.h"
#include "uefi/device_path.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/protocol/hii_database.h"

namespace sandbox {
namespace {

using Self = EFI_HII_DATABASE_PROTOCOL;

struct Listener {
  uint8_t package_type;
  EFI_HII_DATABASE_NOTIFY_TYPE notify_type;
  EFI_HII_DATABASE_NOTIFY notify;
};

struct Database {
  // A std::list keeps its elements in place, so a pointer from FindPackageList survives the adding
  // and removing of other lists.
  std::list<PackageList> lists;
  // The address of an entry serves as its registration handle, so entries must not move.
  std::list<Listener> listeners;
  // Handles are plain numbers, not pointers. Each new list adds 0x10 first, so the first handle is
  // 0x700010 and none is given out twice.
  uintptr_t last_handle = 0x700000;
};

// The extent comes from the header's own PackageLength, so the whole list must lie in memory
// behind the header.
uefi::ByteView BytesOfList(const EFI_HII_PACKAGE_LIST_HEADER* list) {
  const auto* start = reinterpret_cast<const uint8_t*>(list);
  return {start, uefi::ReadAt<EFI_HII_PACKAGE_LIST_HEADER>({start, sizeof(*list)})->PackageLength};
}

/// The list as it is exported: its string packages come last.
void AppendList(uefi::Bytes& exported, const PackageList& list) {
  const size_t start = exported.size();
  // Counts the list header and the closing end package: with no packages at all that is 20 + 4 =
  // 24 bytes.
  size_t size = sizeof(EFI_HII_PACKAGE_LIST_HEADER) + sizeof(EFI_HII_PACKAGE_HEADER);
  for (const uefi::Bytes& package : list.packages) size += package.size();
  // Serialize keeps its result, so calling it again below does not build the bytes twice.
  for (const StringPackage& strings : list.string_packages) size += strings.Serialize().size();
  // Leaves room for the header, which is filled in last. `start` matters because `exported` may
  // already hold earlier lists.
  exported.resize(start + sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  for (const uefi::Bytes& package : list.packages) uefi::Append(exported, package);
  for (const StringPackage& strings : list.string_packages)
    uefi::Append(exported, strings.Serialize());
  uefi::AppendValue(exported,
                    EFI_HII_PACKAGE_HEADER{sizeof(EFI_HII_PACKAGE_HEADER), EFI_HII_PACKAGE_END});
  uefi::WriteAt(uefi::MutableByteView(exported).subspan(start), 0,
                EFI_HII_PACKAGE_LIST_HEADER{list.guid, static_cast<uint32_t>(size)});
}

// The package must hold at least its header, as the result of the read is used unchecked.
uint8_t TypeOf(uefi::ByteView package) {
  return uefi::ReadAt<EFI_HII_PACKAGE_HEADER>(package)->Type;
}

/// Listeners are called with the database locked, as on real firmware.
void Notify(const PackageList& list, uefi::ByteView package, EFI_HII_DATABASE_NOTIFY_TYPE what) {
  const uefi::RaisedTpl locked(TPL_NOTIFY);
  for (const Listener& listener : The<Database>().listeners) {
    // Both values must match exactly; a listener hears of one package type and one kind of change.
    if (listener.package_type != TypeOf(package) || listener.notify_type != what) continue;
    listener.notify(listener.package_type, nullptr,
                    reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(package.data()), list.handle,
                    what);
  }
}

EFI_STATUS AddPackages(PackageList& list, uefi::ByteView source,
                       EFI_HII_DATABASE_NOTIFY_TYPE what) {
  for (const uefi::HiiPackage& package : uefi::PackagesOf(source)) {
    if (package.type == EFI_HII_PACKAGE_STRINGS) {
      std::optional<StringPackage> strings = StringPackage::Parse(package.bytes);
      if (!strings) return EFI_INVALID_PARAMETER;
      list.string_packages.push_back(*std::move(strings));
    } else {
      list.packages.push_back(uefi::ToBytes(package.bytes));
    }
    // Sent after the package is stored, so a listener that looks into the database finds it there.
    Notify(list, package.bytes, what);
  }
  return EFI_SUCCESS;
}

void RemovePackages(PackageList& list, uint8_t type) {
  // Listeners are told before anything is erased, because they receive a pointer into the
  // package's own bytes.
  for (const uefi::Bytes& package : list.packages) {
    if (type == EFI_HII_PACKAGE_TYPE_ALL || TypeOf(package) == type)
      Notify(list, package, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK);
  }
  // Only exact types are erased. For EFI_HII_PACKAGE_TYPE_ALL the loop above does the announcing,
  // and RemovePackageList then drops the whole list.
  std::erase_if(list.packages, [&](const uefi::Bytes& package) { return TypeOf(package) == type; });
  if (type == EFI_HII_PACKAGE_STRINGS) list.string_packages.clear();
}

EFI_STATUS NewPackageList(Self*, const EFI_HII_PACKAGE_LIST_HEADER* header, EFI_HANDLE driver,
                          EFI_HII_HANDLE* handle) {
  if (header == nullptr || handle == nullptr) return EFI_INVALID_PARAMETER;
  const uefi::ByteView source = BytesOfList(header);
  const EFI_GUID guid = *uefi::ReadAt<EFI_GUID>(source);
  for (const PackageList& other : PackageLists()) {
    // Drivers may share a GUID, and a driver may have several lists, but the pair of the two must
    // be unique.
    if (other.guid == guid && other.driver == driver) return EFI_INVALID_PARAMETER;
  }

  const auto new_handle = reinterpret_cast<EFI_HII_HANDLE>(The<Database>().last_handle += 0x10);
  // The list enters the database before its packages are added, so its handle can already be
  // looked up when listeners are called.
  PackageList& list = PackageLists().emplace_back(PackageList{new_handle, guid, driver});
  RETURN_IF_ERROR(AddPackages(list, source, EFI_HII_DATABASE_NOTIFY_NEW_PACK));
  // A driver with a device path gets it added as a package of its own, which exports then include.
  // Listeners are not told of this one.
  if (const auto path = uefi::DevicePath::Of(driver); !path.empty()) {
    list.packages.push_back(uefi::MakePackage(EFI_HII_PACKAGE_DEVICE_PATH, path.bytes()));
  }
  *handle = new_handle;
  return EFI_SUCCESS;
}

EFI_STATUS RemovePackageList(Self*, EFI_HII_HANDLE handle) {
  PackageList* list = FindPackageList(handle);
  if (list == nullptr) return EFI_NOT_FOUND;
  RemovePackages(*list, EFI_HII_PACKAGE_TYPE_ALL);
  std::erase_if(PackageLists(), [&](const PackageList& other) { return &other == list; });
  return EFI_SUCCESS;
}

EFI_STATUS UpdatePackageList(Self*, EFI_HII_HANDLE handle,
                             const EFI_HII_PACKAGE_LIST_HEADER* header) {
  PackageList* list = FindPackageList(handle);
  if (header == nullptr) return EFI_INVALID_PARAMETER;
  if (list == nullptr) return EFI_NOT_FOUND;
  // All removals come before the first addition. If the two were mixed, the second package of a
  // type would wipe out the first one just added. Types that the update does not contain stay as
  // they are.
  for (const uefi::HiiPackage& package : uefi::PackagesOf(BytesOfList(header)))
    RemovePackages(*list, package.type);
  return AddPackages(*list, BytesOfList(header), EFI_HII_DATABASE_NOTIFY_ADD_PACK);
}

// String packages are stored apart from the others, so they need their own test.
// EFI_HII_PACKAGE_TYPE_ALL matches even a list without packages.
bool HasPackage(const PackageList& list, uint8_t type) {
  if (type == EFI_HII_PACKAGE_TYPE_ALL) return true;
  if (type == EFI_HII_PACKAGE_STRINGS) return !list.string_packages.empty();
  return std::any_of(list.packages.begin(), list.packages.end(),
                     [&](const uefi::Bytes& package) { return TypeOf(package) == type; });
}

EFI_STATUS ListPackageLists(Self*, uint8_t type, const EFI_GUID*, size_t* size,
                            EFI_HII_HANDLE* handles) {
  std::vector<EFI_HII_HANDLE> found;
  for (const PackageList& list : PackageLists()) {
    if (HasPackage(list, type)) found.push_back(list.handle);
  }
  if (found.empty()) return EFI_NOT_FOUND;
  // The size is counted in bytes, not in handles.
  return GiveSized(found.data(), found.size() * sizeof(EFI_HII_HANDLE), size, handles);
}

EFI_STATUS ExportPackageLists(Self*, EFI_HII_HANDLE handle, size_t* size, void* buffer) {
  // A null handle asks for all lists, which are written one behind the other.
  if (handle != nullptr && FindPackageList(handle) == nullptr) return EFI_NOT_FOUND;
  uefi::Bytes exported;
  for (const PackageList& list : PackageLists()) {
    if (handle != nullptr && list.handle != handle) continue;
    AppendList(exported, list);
  }
  return GiveSized(exported.data(), exported.size(), size, buffer);
}

EFI_STATUS RegisterPackageNotify(Self*, uint8_t type, const EFI_GUID*,
                                 EFI_HII_DATABASE_NOTIFY notify, EFI_HII_DATABASE_NOTIFY_TYPE what,
                                 EFI_HANDLE* registration) {
  if (registration == nullptr) return EFI_INVALID_PARAMETER;
  *registration = reinterpret_cast<EFI_HANDLE>(
      &The<Database>().listeners.emplace_back(Listener{type, what, notify}));
  return EFI_SUCCESS;
}

EFI_STATUS UnregisterPackageNotify(Self*, EFI_HANDLE registration) {
  // The registration is only compared with the addresses of the entries and never followed, so a
  // value that matches none gives EFI_NOT_FOUND.
  const auto* wanted = reinterpret_cast<const Listener*>(registration);
  const size_t removed = std::erase_if(
      The<Database>().listeners, [&](const Listener& listener) { return &listener == wanted; });
  return removed > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS GetPackageListHandle(Self*, EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
  const PackageList* list = FindPackageList(handle);
  // An unknown handle is an invalid parameter here, where the other functions answer
  // EFI_NOT_FOUND.
  if (list == nullptr || driver == nullptr) return EFI_INVALID_PARAMETER;
  *driver = list->driver;
  return EFI_SUCCESS;
}

}  // namespace

std::list<PackageList>& PackageLists() { return The<Database>().lists; }

// A null handle finds nothing either, since handles count up from 0x700010.
PackageList* FindPackageList(EFI_HII_HANDLE handle) {
  for (PackageList& list : PackageLists()) {
    if (list.handle == handle) return &list;
  }
  return nullptr;
}

void InstallHiiDatabase() {
  // The entries follow the order of the protocol's members. The three null ones are the keyboard
  // layout functions.
  static Self protocol{NewPackageList,
                       RemovePackageList,
                       UpdatePackageList,
                       ListPackageLists,
                       ExportPackageLists,
                       RegisterPackageNotify,
                       UnregisterPackageNotify,
                       nullptr,
                       nullptr,
                       nullptr,
                       GetPackageListHandle};
  uefi::Publish(&protocol);
}

}  // namespace sandbox
