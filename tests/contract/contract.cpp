#include "tests/contract/contract.h"

#include "strings/driver.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_config_routing.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/protocol/hii_string.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace test {
namespace {

using Failures = std::vector<std::string>;

#define CHECK(condition) ((condition) ? void() : failures.push_back(#condition))

constexpr EFI_GUID kContractGuid = "C0172AC7-0B5E-4D3A-8F61-2A9E4C7D1B30"_guid;

void Count(EFI_EVENT, void* counter) { ++*static_cast<int*>(counter); }

void CheckEvents(Failures& failures) {
  int calls = 0;
  const auto member = uefi::Event::OnGroup(kContractGuid, Count, &calls);
  const auto timer = uefi::Event::After(uefi::Milliseconds(200));
  CHECK(!timer->Check());
  {
    const uefi::RaisedTpl raised(TPL_CALLBACK);
    uefi::SignalEventGroup(kContractGuid);
    uefi::SignalEventGroup(kContractGuid);
    CHECK(calls == 0);
    CHECK(uefi::WaitForAny({timer->get()}).status() == EFI_UNSUPPORTED);
  }
  CHECK(calls == 1);
  CHECK(gBS->CheckEvent(member->get()) == EFI_INVALID_PARAMETER);
  CHECK(uefi::WaitForAny({timer->get()}).status() == EFI_SUCCESS);
  CHECK(!timer->Check());
}

void CheckProtocols(Failures& failures) {
  int calls = 0;
  const auto arrival = uefi::Event::OnProtocol(kContractGuid, Count, &calls);
  EFI_HANDLE handle = nullptr;
  CHECK(uefi::InstallMarker(handle, kContractGuid) == EFI_SUCCESS && calls == 1);
  CHECK(uefi::InstallMarker(handle, kContractGuid) == EFI_INVALID_PARAMETER);
  void* interface = nullptr;
  CHECK(gBS->LocateProtocol(&kContractGuid, arrival->registration(), &interface) == EFI_SUCCESS);
  CHECK(gBS->LocateProtocol(&kContractGuid, arrival->registration(), &interface) == EFI_NOT_FOUND);
  CHECK(uefi::UninstallMarker(handle, kContractGuid) == EFI_SUCCESS);
  CHECK(!uefi::IsInstalled(kContractGuid));
}

void CheckVariables(Failures& failures) {
  constexpr uefi::Variable kVariable{u"Contract", kContractGuid};
  CHECK(kVariable.Delete() == EFI_NOT_FOUND);
  CHECK(kVariable.WithAttributes(EFI_VARIABLE_RUNTIME_ACCESS).WriteAs(1) == EFI_INVALID_PARAMETER);
  CHECK(kVariable.WriteAs(uint32_t{0x12345678}) == EFI_SUCCESS);
  CHECK(kVariable.ReadAs<uint16_t>().status() == EFI_BUFFER_TOO_SMALL);
  CHECK(kVariable.ReadAs<uint64_t>().value_or(0) == 0x12345678);
  CHECK(kVariable.WithAttributes(uefi::kVolatileBoot).WriteAs(1) == EFI_INVALID_PARAMETER);
  CHECK(kVariable.Write({}) == EFI_SUCCESS && !kVariable.Exists());
}

void CheckStrings(Failures& failures) {
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  auto* strings = uefi::Locate<EFI_HII_STRING_PROTOCOL>();
  const uefi::Bytes list = uefi::MakePackageList(kContractGuid, {str::Packages()});
  EFI_HII_HANDLE handle = nullptr;
  CHECK(database->NewPackageList(database, uefi::AsPackageList(list), nullptr, &handle) ==
        EFI_SUCCESS);

  const auto fetch = [&](const char* language, EFI_STRING_ID id) {
    return uefi::FetchSized([&](size_t* size, void* text) {
      return strings->GetString(strings, language, handle, id, static_cast<char16_t*>(text), size,
                                nullptr);
    });
  };
  const auto text = [&](const char* language, EFI_STRING_ID id) {
    const auto found = fetch(language, id);
    return found ? uefi::WideTextIn(found->bytes()) : u"(none)";
  };
  CHECK(text("ja-JP", str::LanguageName) == u"日本語");
  CHECK(fetch("it-IT", str::LanguageName).status() == EFI_INVALID_LANGUAGE);
  CHECK(fetch("en-US", 0xFFF0).status() == EFI_NOT_FOUND);

  EFI_STRING_ID id = 0;
  CHECK(strings->NewString(strings, handle, &id, "en-US", nullptr, u"New", nullptr) == EFI_SUCCESS);
  CHECK(text("en-US", id) == u"New" && text("de-DE", id).empty());
  CHECK(strings->SetString(strings, handle, id, "de-DE", u"Neu", nullptr) == EFI_SUCCESS);
  CHECK(text("de-DE", id) == u"Neu");
  CHECK(database->RemovePackageList(database, handle) == EFI_SUCCESS);
  CHECK(fetch("en-US", id).status() == EFI_NOT_FOUND);
}

void CheckConfigRouting(Failures& failures) {
  auto* routing = uefi::Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  const std::u16string header =
      u"GUID=c72a17c05e0b3a4d8f612a9e4c7d1b30&NAME=0041&PATH=01010600011f7fff0400";
  const std::u16string request = header + u"&OFFSET=1&WIDTH=2";
  uint8_t block[4] = {0x11, 0x22, 0xAB, 0x44};
  const char16_t* progress = nullptr;
  uefi::PoolPtr<char16_t> answer;

  CHECK(routing->BlockToConfig(routing, request.c_str(), block, 2, answer.out(), &progress) ==
        EFI_DEVICE_ERROR);
  CHECK(routing->BlockToConfig(routing, request.c_str(), block, 4, answer.out(), &progress) ==
        EFI_SUCCESS);
  CHECK(answer && answer.get() == request + u"&VALUE=ab22");

  const std::u16string change = request + u"&VALUE=C34";
  size_t size = sizeof(block);
  CHECK(routing->ConfigToBlock(routing, change.c_str(), block, &size, &progress) == EFI_SUCCESS);
  CHECK(uefi::LoadLittleEndian(block) == 0x440C3411 && size == 2);
  size = 2;
  CHECK(routing->ConfigToBlock(routing, change.c_str(), block, &size, &progress) ==
        EFI_BUFFER_TOO_SMALL);
  CHECK(routing->RouteConfig(routing, change.c_str(), &progress) == EFI_NOT_FOUND);
}

}  // namespace

std::vector<std::string> CheckFirmwareContract() {
  Failures failures;
  CheckEvents(failures);
  CheckProtocols(failures);
  CheckVariables(failures);
  CheckStrings(failures);
  CheckConfigRouting(failures);
  return failures;
}

}  // namespace test
