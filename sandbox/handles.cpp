#include "sandbox/handles.h"

#include <algorithm>
#include <cstdarg>
#include <deque>
#include <list>

#include "sandbox/services.h"
#include "uefi/device_path.h"
#include "uefi/event.h"

namespace sandbox {
namespace {

struct Interface {
  EFI_HANDLE handle;
  EFI_GUID protocol;
  void* pointer;
  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> openers = {};
};

struct Notification {
  EFI_GUID protocol;
  EFI_EVENT event;
  /// The handles whose new interface has not been located through this registration yet.
  std::deque<EFI_HANDLE> fresh = {};
};

struct Database {
  /// In the order of their installation. A handle exists while it has one.
  std::list<Interface> interfaces;
  std::list<Notification> notifications;
  std::vector<EFI_GUID> history;
  uintptr_t last_handle = 0x10000;
};

Interface* FindInterface(EFI_HANDLE handle, const EFI_GUID& protocol) {
  for (Interface& interface : The<Database>().interfaces) {
    if (interface.handle == handle && interface.protocol == protocol) return &interface;
  }
  return nullptr;
}

bool Exists(EFI_HANDLE handle) {
  const auto& all = The<Database>().interfaces;
  return std::any_of(all.begin(), all.end(),
                     [&](const Interface& i) { return i.handle == handle; });
}

EFI_STATUS Install(EFI_HANDLE* handle, const EFI_GUID* protocol, EFI_INTERFACE_TYPE,
                   void* pointer) {
  RequireTpl(TPL_NOTIFY, "InstallProtocolInterface");
  if (handle == nullptr || protocol == nullptr) return EFI_INVALID_PARAMETER;
  if (*handle != nullptr && (!Exists(*handle) || FindInterface(*handle, *protocol)))
    return EFI_INVALID_PARAMETER;

  Database& database = The<Database>();
  if (*handle == nullptr) *handle = reinterpret_cast<EFI_HANDLE>(database.last_handle += 0x10);
  database.interfaces.push_back({*handle, *protocol, pointer});
  database.history.push_back(*protocol);

  const uefi::RaisedTpl hold_notifications(TPL_NOTIFY);
  for (Notification& notification : database.notifications) {
    if (notification.protocol != *protocol) continue;
    notification.fresh.push_back(*handle);
    gBS->SignalEvent(notification.event);
  }
  return EFI_SUCCESS;
}

EFI_STATUS Uninstall(EFI_HANDLE handle, const EFI_GUID* protocol, void* pointer) {
  if (protocol == nullptr || !Exists(handle)) return EFI_INVALID_PARAMETER;
  const Interface* interface = FindInterface(handle, *protocol);
  if (interface == nullptr || interface->pointer != pointer) return EFI_NOT_FOUND;
  for (Notification& notification : The<Database>().notifications) {
    if (notification.protocol == *protocol) std::erase(notification.fresh, handle);
  }
  std::erase_if(The<Database>().interfaces, [&](const Interface& i) { return &i == interface; });
  return EFI_SUCCESS;
}

EFI_STATUS Reinstall(EFI_HANDLE handle, const EFI_GUID* protocol, void* old_pointer,
                     void* new_pointer) {
  static constexpr EFI_GUID kKeepsTheHandleAlive{};
  if (!Exists(handle)) return EFI_INVALID_PARAMETER;
  The<Database>().interfaces.push_back({handle, kKeepsTheHandleAlive, nullptr});
  EFI_STATUS status = Uninstall(handle, protocol, old_pointer);
  if (!EFI_ERROR(status)) status = Install(&handle, protocol, EFI_NATIVE_INTERFACE, new_pointer);
  Uninstall(handle, &kKeepsTheHandleAlive, nullptr);
  return status;
}

using InterfaceList = std::vector<std::pair<const EFI_GUID*, void*>>;

InterfaceList ReadInterfaceList(va_list arguments) {
  InterfaceList list;
  while (const EFI_GUID* protocol = va_arg(arguments, const EFI_GUID*))
    list.emplace_back(protocol, va_arg(arguments, void*));
  return list;
}

bool IsPathTaken(const void* pointer) {
  const auto path = uefi::DevicePath::CopyOf(static_cast<const EFI_DEVICE_PATH_PROTOCOL*>(pointer));
  const auto device = uefi::LocateOnPath(EFI_DEVICE_PATH_PROTOCOL::kGuid, path);
  return device && device->remaining.empty();
}

EFI_STATUS InstallMultiple(EFI_HANDLE* handle, ...) {
  va_list arguments;
  va_start(arguments, handle);
  const InterfaceList list = ReadInterfaceList(arguments);
  va_end(arguments);

  for (const auto& [protocol, pointer] : list) {
    if (*protocol == EFI_DEVICE_PATH_PROTOCOL::kGuid && IsPathTaken(pointer))
      return EFI_ALREADY_STARTED;
    if (FindInterface(*handle, *protocol)) return EFI_INVALID_PARAMETER;
  }
  const uefi::RaisedTpl hold_notifications(TPL_NOTIFY);
  for (const auto& [protocol, pointer] : list)
    RETURN_IF_ERROR(Install(handle, protocol, EFI_NATIVE_INTERFACE, pointer));
  return EFI_SUCCESS;
}

EFI_STATUS UninstallMultiple(EFI_HANDLE handle, ...) {
  va_list arguments;
  va_start(arguments, handle);
  const InterfaceList list = ReadInterfaceList(arguments);
  va_end(arguments);

  for (const auto& [protocol, pointer] : list) {
    const Interface* interface = FindInterface(handle, *protocol);
    if (interface == nullptr || interface->pointer != pointer) return EFI_INVALID_PARAMETER;
  }
  for (const auto& [protocol, pointer] : list) Uninstall(handle, protocol, pointer);
  return EFI_SUCCESS;
}

EFI_STATUS OpenProtocol(EFI_HANDLE handle, const EFI_GUID* protocol, void** pointer,
                        EFI_HANDLE agent, EFI_HANDLE controller, uint32_t attributes) {
  const bool only_testing = attributes == EFI_OPEN_PROTOCOL_TEST_PROTOCOL;
  if (protocol == nullptr || (pointer == nullptr && !only_testing) || !Exists(handle))
    return EFI_INVALID_PARAMETER;
  Interface* interface = FindInterface(handle, *protocol);
  if (!only_testing) *pointer = interface != nullptr ? interface->pointer : nullptr;
  if (interface == nullptr) return EFI_UNSUPPORTED;
  if (agent == nullptr) return EFI_SUCCESS;

  for (auto& opener : interface->openers) {
    const bool same = opener.AgentHandle == agent && opener.ControllerHandle == controller &&
                      opener.Attributes == attributes;
    if (opener.Attributes & attributes & EFI_OPEN_PROTOCOL_BY_DRIVER)
      return same ? EFI_ALREADY_STARTED : EFI_ACCESS_DENIED;
    if (!same) continue;
    ++opener.OpenCount;
    return EFI_SUCCESS;
  }
  interface->openers.push_back({agent, controller, attributes, 1});
  return EFI_SUCCESS;
}

EFI_STATUS CloseProtocol(EFI_HANDLE handle, const EFI_GUID* protocol, EFI_HANDLE agent,
                         EFI_HANDLE controller) {
  Interface* interface = FindInterface(handle, *protocol);
  if (interface == nullptr) return EFI_NOT_FOUND;
  const size_t closed = std::erase_if(interface->openers, [&](const auto& opener) {
    return opener.AgentHandle == agent && opener.ControllerHandle == controller;
  });
  return closed > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* protocol,
                                   EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count) {
  const Interface* interface = FindInterface(handle, *protocol);
  if (interface == nullptr) return EFI_NOT_FOUND;
  *entries = CopyToPool(interface->openers);
  *count = interface->openers.size();
  return EFI_SUCCESS;
}

EFI_STATUS ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** protocols, size_t* count) {
  std::vector<EFI_GUID*> found;
  for (Interface& interface : The<Database>().interfaces) {
    if (interface.handle == handle) found.push_back(&interface.protocol);
  }
  if (found.empty()) return EFI_INVALID_PARAMETER;
  *protocols = CopyToPool(found);
  *count = found.size();
  return EFI_SUCCESS;
}

EFI_STATUS RegisterProtocolNotify(const EFI_GUID* protocol, EFI_EVENT event, void** registration) {
  if (protocol == nullptr || event == nullptr || registration == nullptr)
    return EFI_INVALID_PARAMETER;
  *registration = &The<Database>().notifications.emplace_back(Notification{*protocol, event});
  return EFI_SUCCESS;
}

/// A search by registration gives one handle at a time, and each only once.
std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE search, const EFI_GUID* protocol, void* key) {
  std::vector<EFI_HANDLE> found;
  if (search == ByRegisterNotify) {
    auto& fresh = static_cast<Notification*>(key)->fresh;
    if (fresh.empty()) return found;
    found.push_back(fresh.front());
    fresh.pop_front();
    return found;
  }
  for (const Interface& interface : The<Database>().interfaces) {
    if (search == ByProtocol && interface.protocol != *protocol) continue;
    if (std::find(found.begin(), found.end(), interface.handle) == found.end())
      found.push_back(interface.handle);
  }
  return found;
}

EFI_STATUS LocateHandle(EFI_LOCATE_SEARCH_TYPE search, const EFI_GUID* protocol, void* key,
                        size_t* size, EFI_HANDLE* handles) {
  const std::vector<EFI_HANDLE> found = Search(search, protocol, key);
  if (found.empty()) return EFI_NOT_FOUND;
  const EFI_STATUS status =
      GiveSized(found.data(), found.size() * sizeof(EFI_HANDLE), size, handles);
  if (EFI_ERROR(status) && search == ByRegisterNotify)
    static_cast<Notification*>(key)->fresh.push_front(found[0]);
  return status;
}

EFI_STATUS LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE search, const EFI_GUID* protocol, void* key,
                              size_t* count, EFI_HANDLE** handles) {
  const std::vector<EFI_HANDLE> found = Search(search, protocol, key);
  *count = found.size();
  *handles = found.empty() ? nullptr : CopyToPool(found);
  return found.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

EFI_STATUS LocateProtocol(const EFI_GUID* protocol, void* registration, void** pointer) {
  if (protocol == nullptr || pointer == nullptr) return EFI_INVALID_PARAMETER;
  const auto found =
      Search(registration != nullptr ? ByRegisterNotify : ByProtocol, protocol, registration);
  *pointer = found.empty() ? nullptr : FindInterface(found[0], *protocol)->pointer;
  return found.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

EFI_STATUS LocateDevicePath(const EFI_GUID* protocol, const EFI_DEVICE_PATH_PROTOCOL** path,
                            EFI_HANDLE* device) {
  if (protocol == nullptr || path == nullptr || *path == nullptr) return EFI_INVALID_PARAMETER;
  const auto wanted = uefi::DevicePath::CopyOf(*path);
  size_t longest = 0;
  for (EFI_HANDLE handle : Search(ByProtocol, protocol, nullptr)) {
    const auto own = uefi::DevicePath::Of(handle);
    if (own.empty() || !wanted.StartsWith(own) || own.bytes().size() <= longest) continue;
    longest = own.bytes().size();
    *device = handle;
  }
  if (longest == 0) return EFI_NOT_FOUND;
  *path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(
      reinterpret_cast<const uint8_t*>(*path) + longest - sizeof(**path));
  return EFI_SUCCESS;
}

}  // namespace

void AddHandleServices(EFI_BOOT_SERVICES& services) {
  services.InstallProtocolInterface = Install;
  services.ReinstallProtocolInterface = Reinstall;
  services.UninstallProtocolInterface = Uninstall;
  services.InstallMultipleProtocolInterfaces = InstallMultiple;
  services.UninstallMultipleProtocolInterfaces = UninstallMultiple;
  services.OpenProtocol = OpenProtocol;
  services.HandleProtocol = [](EFI_HANDLE handle, const EFI_GUID* protocol, void** pointer) {
    return OpenProtocol(handle, protocol, pointer, nullptr, nullptr,
                        EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL);
  };
  services.CloseProtocol = CloseProtocol;
  services.OpenProtocolInformation = OpenProtocolInformation;
  services.ProtocolsPerHandle = ProtocolsPerHandle;
  services.RegisterProtocolNotify = RegisterProtocolNotify;
  services.LocateHandle = LocateHandle;
  services.LocateHandleBuffer = LocateHandleBuffer;
  services.LocateProtocol = LocateProtocol;
  services.LocateDevicePath = LocateDevicePath;
  services.ConnectController = [](EFI_HANDLE controller, EFI_HANDLE*,
                                  const EFI_DEVICE_PATH_PROTOCOL*, bool) {
    return on_connect_controller ? on_connect_controller(controller) : EFI_NOT_FOUND;
  };
  services.DisconnectController = [](EFI_HANDLE controller, EFI_HANDLE, EFI_HANDLE) {
    return on_disconnect_controller ? on_disconnect_controller(controller) : EFI_SUCCESS;
  };
}

void DropProtocolNotifications(EFI_EVENT event) {
  std::erase_if(The<Database>().notifications,
                [&](const Notification& n) { return n.event == event; });
}

const std::vector<EFI_GUID>& InstallHistory() { return The<Database>().history; }

size_t TimesInstalled(const EFI_GUID& protocol) {
  return std::count(InstallHistory().begin(), InstallHistory().end(), protocol);
}

}  // namespace sandbox
