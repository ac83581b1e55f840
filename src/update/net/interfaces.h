// The five records through which the network stack publishes its layers. Other drivers can locate
// them, so their layouts are fixed.
//
// A context that a service hands out belongs to the caller, who deletes it. A list of devices and
// the route of `Cable_Init` are pool buffers, which the caller frees.
#pragma once

#include "uefi/protocol/ip4_config.h"

namespace net {

class DnsContext;
struct PPPOEService;
struct HttpContext;
struct PppoeConfig;

/// The server that the next `DNSInit` will ask, and the address that it will ask from.
inline EFI_IPv4_ADDRESS DnsServerAddress;
inline EFI_IPv4_ADDRESS LocalStationAddress;
/// The last name that was resolved. `HTTPConnect` connects to it.
inline EFI_IPv4_ADDRESS RemoteIP;

/// What `GetIPbyName` gives for a reply that it does not accept. It is not an error status.
inline constexpr EFI_STATUS kDnsReplyRejected = 1;
/// What the HTTP services give for a failure that has no status of its own.
inline constexpr EFI_STATUS kHttpFailure = ~EFI_STATUS{0};

/// An address by DHCP.
struct CableInterface {
  static constexpr EFI_GUID kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;
  using Self = CableInterface;

  EFI_HANDLE ImageHandle;
  EFI_STATUS (*DeviceHandle)(Self* self, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS (*Start)(Self* self, EFI_HANDLE controller, EFI_IP4_IPCONFIG_DATA* result);
  EFI_STATUS (*Stop)(Self* self);
};
static_assert(sizeof(CableInterface) == 32);

/// An address by PPPoE and PPP.
struct PppoeInterface {
  static constexpr EFI_GUID kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;
  using Self = PppoeInterface;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE Handle;
  EFI_STATUS (*DeviceHandle)(Self* self, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS(*PPPOEInit)
  (Self* self, EFI_HANDLE controller, PPPOEService** service, PppoeConfig* config);
  EFI_STATUS (*Discovery)(Self* self, PPPOEService* service);
  EFI_STATUS(*Session)
  (Self* self, PPPOEService* service, EFI_IPv4_ADDRESS* local, EFI_IPv4_ADDRESS* dns_server);
  EFI_STATUS (*PPPOE_Stop)(Self* self, PPPOEService* service);
};
static_assert(sizeof(PppoeInterface) == 56);

/// Name resolution. The result is left in `RemoteIP`.
struct DnsInterface {
  static constexpr EFI_GUID kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;
  using Self = DnsInterface;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE Handle;
  EFI_STATUS (*DNSDeviceHandle)(Self* self, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS (*DNSInit)(Self* self, DnsContext** context, const EFI_IPv4_ADDRESS* subnet_mask);
  EFI_STATUS(*DNSConnect)
  (Self* self, EFI_HANDLE device, const EFI_IP4_IPCONFIG_DATA* routes, DnsContext* context);
  EFI_STATUS (*GetIPbyName)(Self* self, DnsContext* context, const char* host_name);
  /// Resolves the name of the public index server.
  EFI_STATUS (*DNS_GetIdxIPbyName)(Self* self, DnsContext* context);
};
static_assert(sizeof(DnsInterface) == 56);

/// The connection to the update server, and its index.
struct HttpInterface {
  static constexpr EFI_GUID kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;
  using Self = HttpInterface;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE Handle;
  HttpContext* Context;  ///< Written by the caller once it is connected.
  EFI_STATUS (*DeviceHandle)(Self* self, size_t* count, EFI_HANDLE** handles);
  /// Always succeeds: a text that is no address leaves `address` as it is.
  EFI_STATUS (*ParseIpv4Text)(const char16_t* text, EFI_IPv4_ADDRESS* address);
  EFI_STATUS(*HTTPInit)
  (Self* self, HttpContext** context, const EFI_IPv4_ADDRESS* station,
   const EFI_IPv4_ADDRESS* subnet_mask);
  EFI_STATUS(*HTTPConnect)
  (Self* self, EFI_HANDLE device, const EFI_IP4_IPCONFIG_DATA* routes, HttpContext* context);
  EFI_STATUS (*GET_Idx)(Self* self, HttpContext* context, const char* host, const char* path);
  void* Reserved;
  EFI_STATUS (*HttpDisconnect)(Self* self, HttpContext* context);
};
static_assert(sizeof(HttpInterface) == 80);

/// A file from the update server.
struct DownloadInterface {
  static constexpr EFI_GUID kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;
  using Self = DownloadInterface;

  HttpContext* Context;  ///< Written by the caller once it is connected.
  /// `image` is written only with `unzip`, and stays the context's.
  EFI_STATUS(*Download_File)
  (Self* self, const char* host, const char* path, bool unzip, bool copy_to_usb, void** image,
   uint64_t* image_size);
  /// Both numbers are 0 while no download runs.
  EFI_STATUS (*GetDownloadProgress)(Self* self, uint64_t* total, uint64_t* received);
};
static_assert(sizeof(DownloadInterface) == 24);

struct Interfaces {
  CableInterface* cable;
  PppoeInterface* pppoe;
  DnsInterface* dns;
  HttpInterface* http;
  DownloadInterface* download;
};

/// Installs the records on a handle of their own, unless they are there, and opens them for
/// `image`.
Interfaces InstallNetworkProtocols(EFI_HANDLE image);

}  // namespace net
