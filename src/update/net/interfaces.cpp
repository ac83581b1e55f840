#include "update/net/interfaces.h"

#include "platform/build_settings.h"
#include "uefi/protocol/dhcp4.h"
#include "update/net/cable.h"
#include "update/net/dns/dns_context.h"
#include "update/net/http/http_client.h"
#include "update/net/ipv4.h"
#include "update/net/pppoe/pppoe_service.h"

namespace net {
namespace {

template <typename Protocol>
EFI_STATUS ListDevices(size_t* count, EFI_HANDLE** handles, std::string_view failure_trace) {
  return Traced(failure_trace, gBS->LocateHandleBuffer(ByProtocol, &Protocol::kServiceBindingGuid,
                                                       nullptr, count, handles));
}

CableInterface cable = {
    .ImageHandle = nullptr,
    .DeviceHandle =
        [](CableInterface*, size_t* count, EFI_HANDLE** handles) {
          return ListDevices<EFI_DHCP4_PROTOCOL>(count, handles,
                                                 "Locate Handle Buffer support Ip4 Config2 = %r");
        },
    .Start = Cable_Init,
    .Stop = [](CableInterface*) { return EFI_SUCCESS; },
};

EFI_STATUS PPPOEInit(PppoeInterface* self, EFI_HANDLE controller, PPPOEService** service,
                     PppoeConfig* config) {
  uefi::Trace("PPPOE Start");
  if (!controller) return EFI_ABORTED;
  if (!service || !config) return EFI_INVALID_PARAMETER;
  auto made = std::make_unique<PPPOEService>(self->ImageHandle, *config);
  RETURN_IF_ERROR(made->Init(controller));
  // What the caller is told of its configuration; the service keeps a copy of its own.
  const PppoeConfig& filled = made->Config;
  config->ServiceName = filled.ServiceName;
  config->ServiceNameLength = filled.ServiceNameLength;
  config->LcpRequestLength = filled.LcpRequestLength;
  config->Mru = filled.Mru;
  config->AccmWanted = filled.AccmWanted;
  config->MruWanted = filled.MruWanted;
  config->NameLength = filled.NameLength;
  config->PasswordLength = filled.PasswordLength;
  *service = made.release();
  return EFI_SUCCESS;
}

PppoeInterface pppoe = {
    .ImageHandle = nullptr,
    .Handle = nullptr,
    .DeviceHandle =
        [](PppoeInterface*, size_t* count, EFI_HANDLE** handles) {
          return ListDevices<EFI_MANAGED_NETWORK_PROTOCOL>(count, handles,
                                                           "Error: Locate Handle Buffer = %r");
        },
    .PPPOEInit = PPPOEInit,
    .Discovery = [](PppoeInterface*, PPPOEService* service) { return service->Discovery(); },
    .Session = [](PppoeInterface*, PPPOEService* service, EFI_IPv4_ADDRESS* local,
                  EFI_IPv4_ADDRESS* dns_server) { return service->Session(*local, *dns_server); },
    .PPPOE_Stop = [](PppoeInterface*, PPPOEService* service) { return service->Stop(); },
};

DnsInterface dns = {
    .ImageHandle = nullptr,
    .Handle = nullptr,
    .DNSDeviceHandle =
        [](DnsInterface*, size_t* count, EFI_HANDLE** handles) {
          return ListDevices<EFI_UDP4_PROTOCOL>(count, handles, "DNS : Locate Handle Buffer = %r");
        },
    .DNSInit =
        [](DnsInterface* self, DnsContext** context, const EFI_IPv4_ADDRESS* subnet_mask) {
          uefi::Trace("DNS Init Start");
          *context = new DnsContext(self->ImageHandle, self->Handle, LocalStationAddress,
                                    *subnet_mask, DnsServerAddress);
          return EFI_SUCCESS;
        },
    .DNSConnect = [](DnsInterface*, EFI_HANDLE device, const EFI_IP4_IPCONFIG_DATA* routes,
                     DnsContext* context) { return context->Connect(device, RoutesOf(routes)); },
    .GetIPbyName = [](DnsInterface*, DnsContext* context,
                      const char* host_name) { return context->Resolve(host_name, RemoteIP); },
    .DNS_GetIdxIPbyName =
        [](DnsInterface*, DnsContext* context) {
          return context->Resolve(platform::kBuildSettings.public_update_host, RemoteIP);
        },
};

HttpInterface http = {
    .ImageHandle = nullptr,
    .Handle = nullptr,
    .Context = nullptr,
    .DeviceHandle =
        [](HttpInterface*, size_t* count, EFI_HANDLE** handles) {
          return ListDevices<EFI_TCP4_PROTOCOL>(count, handles, "Locate Handle Buffer = %r");
        },
    .ParseIpv4Text =
        [](const char16_t* text, EFI_IPv4_ADDRESS* address) {
          const auto parsed = ParseIpv4(text);
          if (parsed && address) *address = *parsed;
          return EFI_SUCCESS;
        },
    .HTTPInit =
        [](HttpInterface* self, HttpContext** context, const EFI_IPv4_ADDRESS* station,
           const EFI_IPv4_ADDRESS* subnet_mask) {
          uefi::Trace("HTTP Init Start");
          *context = new HttpContext(self->ImageHandle, self->Handle, *station, *subnet_mask);
          return EFI_SUCCESS;
        },
    .HTTPConnect =
        [](HttpInterface*, EFI_HANDLE device, const EFI_IP4_IPCONFIG_DATA* routes,
           HttpContext* context) { return HTTPConnect(*context, device, routes, RemoteIP); },
    .GET_Idx = [](HttpInterface*, HttpContext* context, const char* host,
                  const char* path) { return GET_Idx(*context, host, path); },
    .Reserved = nullptr,
    .HttpDisconnect = [](HttpInterface*, HttpContext* context) { return HttpDisconnect(*context); },
};

DownloadInterface download = {
    .Context = nullptr,
    .Download_File = Download_File,
    .GetDownloadProgress =
        [](DownloadInterface*, uint64_t* total, uint64_t* received) {
          *total = DownloadTotal;
          *received = DownloadReceived;
          return EFI_SUCCESS;
        },
};

EFI_HANDLE network_handle = nullptr;

/// The record that is installed under the GUID of `own`.
template <typename Record>
Record* Open(Record& own, EFI_HANDLE image) {
  void* opened = nullptr;
  gBS->OpenProtocol(network_handle, &Record::kGuid, &opened, image, network_handle,
                    EFI_OPEN_PROTOCOL_BY_DRIVER);
  return opened ? static_cast<Record*>(opened) : &own;
}

}  // namespace

Interfaces InstallNetworkProtocols(EFI_HANDLE image) {
  if (!network_handle) {
    gBS->InstallMultipleProtocolInterfaces(&network_handle, &DnsInterface::kGuid, &dns,
                                           &HttpInterface::kGuid, &http, &PppoeInterface::kGuid,
                                           &pppoe, &CableInterface::kGuid, &cable,
                                           &DownloadInterface::kGuid, &download, nullptr);
  }
  cable.ImageHandle = pppoe.ImageHandle = dns.ImageHandle = http.ImageHandle = image;
  pppoe.Handle = dns.Handle = http.Handle = network_handle;
  return {Open(cable, image), Open(pppoe, image), Open(dns, image), Open(http, image),
          Open(download, image)};
}

}  // namespace net
