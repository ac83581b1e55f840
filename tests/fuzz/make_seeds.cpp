// Writes the real inputs among the fuzz targets' seeds: what the board's build makes and stores,
// what the sandbox's HII database exports, what setup asks the board's forms driver and what it
// answers, and what the test network's name server replies.
//
//   make_fuzz_seeds SEEDS_FOLDER

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/forms/board_forms.h"
#include "board/forms/driver/default_stores.h"
#include "board/forms/variables.h"
#include "engine/defaults.h"
#include "engine/engine_state.h"
#include "platform/board_forms.h"
#include "platform/secure_boot.h"
#include "sandbox/machine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "tests/support/update_image.h"
#include "uefi/byte_reader.h"
#include "uefi/config_string.h"
#include "uefi/device_path.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/ifr_opcode.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_config_routing.h"
#include "uefi/protocol/hii_database.h"
#include "uefi/text.h"
#include "update/net/dns/dns_message.h"
#include "update/net/ppp/ppp_packet.h"
#include "update/net/pppoe/pppoe_client.h"

namespace {

namespace fs = std::filesystem;
namespace ifr = uefi::ifr;

fs::path seeds;

void Write(const char* target, const std::string& name, uefi::ByteView bytes) {
  const fs::path path = seeds / target / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
}

/// The forms target's first byte picks a raw package: the body behind the package's header.
void WriteFormsPackage(const char* name, uefi::ByteView package) {
  uefi::Bytes input = {0};
  uefi::Append(input, package.subspan(sizeof(EFI_HII_PACKAGE_HEADER)));
  Write("forms_package_fuzz", name, input);
}

/// The forms package of a package list as the HII database exports it.
uefi::Bytes ExportedFormsPackage(EFI_HII_HANDLE handle) {
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  size_t size = 0;
  database->ExportPackageLists(database, handle, &size, nullptr);
  uefi::Bytes list(size);
  if (EFI_ERROR(database->ExportPackageLists(database, handle, &size, list.data()))) std::abort();
  return uefi::ToBytes(uefi::FindPackage(list, EFI_HII_PACKAGE_FORMS)->bytes);
}

/// Expressions of a form set, the longest of each kind of condition: the opcodes in front of the
/// first statement of its scope, closed by an END, as the target puts them behind a SUPPRESSIF of
/// its own. A check's scope holds its expression alone.
void WriteExpressions(const std::string& form_set, uefi::ByteView package) {
  const struct {
    ifr::Op op;
    const char* name;
  } kinds[] = {{ifr::Op::SuppressIf, "suppress_if"},  {ifr::Op::GrayOutIf, "gray_out_if"},
               {ifr::Op::DisableIf, "disable_if"},    {ifr::Op::InconsistentIf, "inconsistent_if"},
               {ifr::Op::NoSubmitIf, "no_submit_if"}, {ifr::Op::WarningIf, "warning_if"}};
  for (const auto& [op, name] : kinds) {
    uefi::Bytes longest;
    for (ifr::Opcode opcode = ifr::Opcode::InPackage(package); opcode; opcode = opcode.Next()) {
      if (opcode.op() != op || !opcode.opens_scope()) continue;
      const ifr::Opcode first = opcode.Next();
      ifr::Opcode end = first;
      const auto ends_expression = [&](ifr::Opcode at) {
        return at.As<ifr::Statement>() || at == opcode.Last() || at.op() == ifr::Op::SuppressIf ||
               at.op() == ifr::Op::GrayOutIf || at.op() == ifr::Op::DisableIf;
      };
      while (end && !ends_expression(end)) end = end.NextSibling();
      if (!end) continue;
      uefi::Bytes expression(first.data(), end.data());
      uefi::Append(expression, opcode.Last().bytes());
      if (expression.size() > longest.size()) longest = std::move(expression);
    }
    if (!longest.empty()) Write("expression_fuzz", form_set + "_" + name, longest);
  }
}

/// Another driver's form set: its three stores, a question of each kind and conditions on them.
void WriteOtherDriversForms() {
  using test::Settings;
  test::FormDriver driver;
  driver.PublishForm([&](uefi::forms::FormSetBuilder& forms) {
    auto& speed = forms.Numeric(driver.buffer[&Settings::speed], 1, 2).Id(1).Range(0, 1000, 10);
    forms.CheckBox(driver.buffer[&Settings::enabled], 1).Id(2).Default(1);
    forms.SuppressIf(uefi::forms::Expression(speed) == 0, [&] {
      forms.OneOf(driver.efi[&Settings::mode], 1, 2).Id(3).Options({{1, 0}, {2, 1}, {1, 2}});
    });
    forms.GrayOutIf(uefi::forms::Expression(speed) > 500,
                    [&] { forms.String(driver.efi[&Settings::name], 1).Id(4); });
    forms.OrderedList(driver.buffer[&Settings::order], 1).Id(5).Option(1, 1).Option(2, 2);
    forms.Numeric(driver.named.Element<uint16_t>(1), 1).Id(6).Hex();
    forms.Link(test::FormDriver::kFirstForm, 1);
  });
  const uefi::Bytes package = ExportedFormsPackage(driver.hii_handle());
  WriteFormsPackage("other_driver", package);
  // Its conditions name question 1, the speed, which the expression target's form has too.
  WriteExpressions("other_driver", package);
}

/// The readers of configuration strings that the target's first byte picks.
enum ConfigReader : uint8_t { kParsers, kBrowserCallback, kBoardDriver };

/// The parsers' input is the width that a value is read with, then the text: one byte a character,
/// and read once more as UTF-16, as a driver hands it over.
void WriteConfigString(const std::string& name, size_t width, std::u16string_view text) {
  uefi::Bytes narrow = {kParsers, static_cast<uint8_t>(width)};
  for (char16_t c : text) narrow.push_back(static_cast<uint8_t>(c));
  Write("config_string_fuzz", name, narrow);
  uefi::Bytes wide = {kParsers, static_cast<uint8_t>(width)};
  uefi::Append(wide, uefi::ElementBytes(text));
  Write("config_string_fuzz", name + "_wide", wide);
}

/// The writers' input is the number of one of the stores that the board's driver keeps, then the
/// text: one byte a character, and once more as UTF-16, which the number's top bit picks.
void WriteConfigWrite(const std::string& name, ConfigReader reader, size_t store,
                      std::u16string_view text) {
  constexpr uint8_t kWide = 0x80;
  uefi::Bytes narrow = {reader, static_cast<uint8_t>(store)};
  for (char16_t c : text) narrow.push_back(static_cast<uint8_t>(c));
  Write("config_string_fuzz", name, narrow);
  uefi::Bytes wide = {reader, static_cast<uint8_t>(store | kWide)};
  uefi::Append(wide, uefi::ElementBytes(text));
  Write("config_string_fuzz", name + "_wide", wide);
}

/// What setup asks the board's forms driver for one of its stores, and what that answers; and the
/// answer's blocks as a driver hands them to BrowserCallback and as the routing hands them back to
/// the board's driver when setup saves.
void WriteBoardConfigStrings() {
  const board::BuiltInVariable& store = *std::ranges::find(
      board::kBuiltInVariables, board::var::kTuningSettings, &board::BuiltInVariable::index);
  // The target numbers the stores that the board's driver keeps in the order of the table.
  const size_t number = std::ranges::count(
      std::span(board::kBuiltInVariables).first(&store - board::kBuiltInVariables),
      board::Kept::ByDriver, &board::BuiltInVariable::kept);
  const auto path = uefi::DevicePath().Append(uefi::NodeKind::HardwareVendor,
                                              uefi::BytesOf(platform::kBoardFormSetGuid));
  const std::u16string header =
      uefi::ConfigHeader(store.variable.vendor, store.variable.name, path.bytes());
  auto* routing = uefi::Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  constexpr size_t kWidth = 2;
  for (const auto& [name, offset, width] :
       {std::tuple{std::string("board"), size_t{4}, kWidth},
        std::tuple{std::string("board_whole"), size_t{0}, size_t{store.size}}}) {
    std::u16string request = header;
    uefi::AppendOffsetWidth(request, offset, width);
    const char16_t* progress = nullptr;
    uefi::PoolPtr<char16_t> answer;
    if (EFI_ERROR(routing->ExtractConfig(routing, request.c_str(), &progress, answer.out()))) {
      std::abort();
    }
    WriteConfigString(name + "_request", width, request);
    WriteConfigString(name + "_answer", width, answer.get());
    const std::u16string_view blocks = std::u16string_view(answer.get()).substr(header.size());
    WriteConfigWrite(name + "_update", kBrowserCallback, number, blocks.substr(1));
    WriteConfigWrite(name + "_route", kBoardDriver, number, blocks);
  }
}

/// The answers that the test network's name server gives for the update server's name, behind the
/// header and question that the target puts in front of them. Each name is a pointer to the
/// question's.
void WriteDnsReplies() {
  const auto record = [](uefi::Bytes& answers, uint16_t name, uint16_t type, uefi::ByteView data) {
    for (uint16_t field : {name, type, uint16_t{1}, uint16_t{0}, uint16_t{0}}) {
      uefi::AppendBigEndian(answers, field, 2);
    }
    uefi::AppendBigEndian(answers, data.size(), 2);
    uefi::Append(answers, data);
  };
  constexpr uint16_t kQuestionName = 0xC00C;
  constexpr uint8_t kServer[] = {192, 0, 2, 1};
  uefi::Bytes one;
  record(one, kQuestionName, 1, kServer);
  Write("dns_reply_fuzz", "one_address", one);

  // The CNAME's target, which the addresses then name, starts behind the question (the target's
  // is one label, "a": 12 + 3 + 4 bytes) and the first record's fixed part.
  constexpr uint8_t kTarget[] = {7,   'p', 'r', 'i', 'v', 'a', 't', 'e', 6,   'u',
                                 'p', 'd', 'a', 't', 'e', 7,   'e', 'x', 'a', 'm',
                                 'p', 'l', 'e', 3,   'c', 'o', 'm', 0};
  constexpr uint16_t kTargetName = 0xC000 | (12 + 3 + 4 + 12);
  uefi::Bytes aliased;
  record(aliased, kQuestionName, 5, kTarget);
  for (uint8_t last : {1, 2, 3}) {
    const uint8_t address[] = {192, 0, 2, last};
    record(aliased, kTargetName, 1, address);
  }
  Write("dns_reply_fuzz", "alias_and_three_addresses", aliased);

  // The whole reply, to the question that the target asks first.
  const uefi::Bytes query = *net::BuildDnsQuery(0, "a");
  uefi::Bytes reply = query;
  constexpr uint8_t kAuthoritativeAnswer[] = {0x85, 0x80, 0, 1, 0, 1};
  std::ranges::copy(kAuthoritativeAnswer, reply.begin() + 2);
  uefi::Append(reply, one);
  Write("dns_reply_fuzz", "whole_reply", reply);
}

/// A session with the test network's concentrator as the PPPoE target reads it, each frame behind
/// its kind and size. A client is given each frame as it is written, so that the concentrator's
/// answers can name what the client asked, as its own do.
class ConcentratorSession {
 public:
  // The target's kinds of frame, and the order of its protocols.
  enum Kind : uint8_t { kOffer = 2, kConfirmation = 3, kPacket = 5 };
  enum Protocol : uint8_t { kLcp, kPap, kChap, kIpcp };

  ConcentratorSession() { client_.Discover(); }

  void Offer(uefi::ByteView tags) { Discovery(kOffer, net::PppoeCode::Pado, tags); }
  void Confirm() { Discovery(kConfirmation, net::PppoeCode::Pads, {}); }

  void Say(Protocol protocol, uint8_t code, uint8_t identifier, uefi::ByteView data) {
    const uint8_t header[] = {protocol, code, identifier};
    Record(kPacket, {header, data});
    uefi::Bytes payload;
    uefi::AppendBigEndian(payload, static_cast<uint16_t>(kProtocols[protocol]), 2);
    uefi::Append(payload, net::PppPacket{code, identifier, data}.Serialize());
    Deliver(net::PppoeCode::Session, payload);
  }

  /// The client's last packet of that protocol and code.
  struct Sent {
    uint8_t identifier;
    uefi::Bytes data;
  };
  Sent Last(Protocol protocol, uint8_t code) const {
    const auto found = std::ranges::find_if(sent_.rbegin(), sent_.rend(), [&](const auto& sent) {
      return sent.first == kProtocols[protocol] && sent.second.code == code;
    });
    if (found == sent_.rend()) std::abort();
    return {found->second.identifier, found->second.data};
  }

  net::PppoeClient& client() { return client_; }
  const uefi::Bytes& stream() const { return stream_; }

 private:
  static constexpr net::MacAddress kOwn{2, 0, 0, 0, 0, 1};
  static constexpr net::MacAddress kPeer{2, 0, 0, 0, 0, 2};
  static constexpr net::PppProtocol kProtocols[] = {net::PppProtocol::Lcp, net::PppProtocol::Pap,
                                                    net::PppProtocol::Chap, net::PppProtocol::Ipcp};

  struct SentPacket {
    uint8_t code;
    uint8_t identifier;
    uefi::Bytes data;
  };

  void Record(Kind kind, std::initializer_list<uefi::ByteView> parts) {
    stream_.push_back(kind);
    const size_t size_at = stream_.size();
    stream_.push_back(0);
    for (uefi::ByteView part : parts) uefi::Append(stream_, part);
    if (stream_.size() - size_at - 1 > 0xFF) std::abort();
    stream_[size_at] = static_cast<uint8_t>(stream_.size() - size_at - 1);
  }

  /// As the target answers the client's discovery: its last frame, with an empty AC-Name.
  void Discovery(Kind kind, net::PppoeCode code, uefi::ByteView tags) {
    Record(kind, {tags});
    uefi::Bytes payload = last_payload_;
    net::AddPppoeTag(payload, net::PppoeTag::AcName, {});
    uefi::Append(payload, tags);
    Deliver(code, payload);
  }

  void Deliver(net::PppoeCode code, uefi::ByteView payload) {
    using net::EtherType;
    const EtherType type =
        code == net::PppoeCode::Session ? EtherType::Session : EtherType::Discovery;
    const uint16_t session = code != net::PppoeCode::Pado;
    client_.Receive_PPPOE_Frame(
        net::PppoeFrame{kOwn, kPeer, type, code, session, payload}.Serialize());
    const bool in_session = client_.state() == net::PppoeClient::State::Session;
    if (in_session && client_.ppp().phase() == net::PppControl::Phase::Idle) client_.ppp().Start();
  }

  void Keep(uefi::Bytes bytes) {
    const auto frame = net::PppoeFrame::Parse(bytes);
    if (!frame) std::abort();
    last_payload_ = uefi::ToBytes(frame->payload);
    if (frame->code != net::PppoeCode::Session) return;
    uefi::ByteReader reader(frame->payload);
    const net::PppProtocol protocol{reader.BigU16()};
    const auto packet = net::PppPacket::Parse(reader.Rest());
    if (!packet) return;
    sent_.push_back({protocol, {packet->code, packet->identifier, uefi::ToBytes(packet->data)}});
  }

  uefi::Bytes last_payload_;
  std::vector<std::pair<net::PppProtocol, SentPacket>> sent_;
  uefi::Bytes stream_;
  net::PppoeClient client_{kOwn, {}, [this](uefi::Bytes bytes) { Keep(std::move(bytes)); }};
};

/// The options of `options` that are of one of `types`.
uefi::Bytes OptionsOf(uefi::ByteView options, std::initializer_list<uint8_t> types) {
  uefi::Bytes chosen;
  for (const net::PppOption& option :
       net::ParseOptions(options).value_or(std::vector<net::PppOption>())) {
    if (std::ranges::find(types, option.type) != types.end()) option.AppendTo(chosen);
  }
  return chosen;
}

/// Sessions as the test network's concentrator holds them, its pppd asking for PAP or CHAP: the
/// discovery, with the concentrator's cookie; the link, whose request names the authentication;
/// the login; and IPCP, in which the concentrator rejects a second name server, of which it has
/// none, and names the address and the name server that the client is to use.
void WritePppoeSessions() {
  using namespace net::code;
  using Session = ConcentratorSession;
  constexpr uint8_t kCookie[] = {0x04, 0x01, 0x00, 0x14, 0x5d, 0x8e, 0x27, 0xc1,
                                 0x90, 0x3a, 0x6b, 0xf4, 0x12, 0xe8, 0x71, 0x0d,
                                 0xa6, 0x3c, 0x9b, 0x52, 0x00, 0x00, 0x01, 0x2e};
  constexpr uint8_t kLinkStart[] = {1, 4, 0x05, 0xd4};  // MRU 1492
  constexpr uint8_t kMagicNumber[] = {5, 6, 0x3e, 0x91, 0x0c, 0x7a};
  constexpr uint8_t kAskPap[] = {3, 4, 0xc0, 0x23};
  constexpr uint8_t kAskChap[] = {3, 5, 0xc2, 0x23, 5};  // with MD5
  constexpr uint8_t kOwnAddress[] = {3, 6, 198, 51, 100, 1};
  constexpr uint8_t kAssigned[] = {3, 6, 198, 51, 100, 10, 129, 6, 192, 0, 2, 1};
  constexpr std::string_view kName = "(none)";  // The concentrator has no host name.
  constexpr uint8_t kChallenge[] = {0x8f, 0x21, 0xd3, 0x4a, 0x70, 0x1c, 0xe5, 0x96,
                                    0x2b, 0xb8, 0x43, 0x0e, 0x67, 0xfa, 0x15, 0xc9};
  for (const bool chap : {false, true}) {
    sandbox::PowerOn();
    Session session;
    session.Offer(kCookie);
    session.Confirm();

    uefi::Bytes request;
    for (uefi::ByteView option :
         {uefi::ByteView(kLinkStart), chap ? uefi::ByteView(kAskChap) : uefi::ByteView(kAskPap),
          uefi::ByteView(kMagicNumber)}) {
      uefi::Append(request, option);
    }
    session.Say(Session::kLcp, kConfigureRequest, 1, request);
    const auto link = session.Last(Session::kLcp, kConfigureRequest);
    session.Say(Session::kLcp, kConfigureAck, link.identifier, link.data);

    if (chap) {
      uefi::Bytes challenge = {sizeof kChallenge};
      uefi::Append(challenge, kChallenge);
      uefi::Append(challenge, uefi::ElementBytes(kName));
      session.Say(Session::kChap, 1, 1, challenge);
      session.Say(Session::kChap, 3, 1, uefi::ElementBytes(std::string_view("Access granted")));
    } else {
      const auto login = session.Last(Session::kPap, 1);
      uefi::Bytes message = {8};
      uefi::Append(message, uefi::ElementBytes(std::string_view("Login ok")));
      session.Say(Session::kPap, 2, login.identifier, message);
    }

    session.Say(Session::kIpcp, kConfigureRequest, 1, kOwnAddress);
    auto asked = session.Last(Session::kIpcp, kConfigureRequest);
    if (const uefi::Bytes second = OptionsOf(asked.data, {131}); !second.empty()) {
      session.Say(Session::kIpcp, kConfigureReject, asked.identifier, second);
      asked = session.Last(Session::kIpcp, kConfigureRequest);
    }
    session.Say(Session::kIpcp, kConfigureNak, asked.identifier, OptionsOf(kAssigned, {3, 129}));
    asked = session.Last(Session::kIpcp, kConfigureRequest);
    session.Say(Session::kIpcp, kConfigureAck, asked.identifier, asked.data);

    const net::PppControl& ppp = session.client().ppp();
    if (ppp.phase() != net::PppControl::Phase::Up || ppp.ipcp().own_address().Addr[3] != 10) {
      std::abort();
    }
    Write("pppoe_fuzz", chap ? "chap_session.bin" : "pap_ipcp_session.bin", session.stream());
  }
}

/// The update file of the failures test, the driver packed with LZMA as a real update file has it;
/// and the same from a drive's PENDING.CAP, inside the wrapper that the flash-update boot gives it
/// and behind the pending target's first byte, which leaves FwUpdCapGuid unset.
void WriteUpdateFiles() {
  test::FakeFlashDriver driver;
  const uefi::Bytes file = driver.PackedUpdateFile();
  Write("update_image_fuzz", "packed_update.cap", file);
  const EFI_CAPSULE_HEADER wrapper{
      .CapsuleGuid = platform::kDefaultCapsuleWrapperGuid,
      .HeaderSize = sizeof(wrapper),
      .CapsuleImageSize = static_cast<uint32_t>(sizeof(wrapper) + file.size())};
  uefi::Bytes pending = {0};
  uefi::Append(pending, uefi::BytesOf(wrapper));
  uefi::Append(pending, file);
  Write("pending_capsule_fuzz", "packed_pending.cap", pending);
}

/// A variable as the board leaves it, behind the byte that picks it.
void WriteStored(const char* target, const std::string& name, uint8_t selector,
                 const uefi::Variable& variable) {
  const auto value = variable.Read();
  if (!value) std::abort();
  uefi::Bytes input = {selector};
  uefi::Append(input, *value);
  Write(target, name, input);
}

/// Behind the stored-variables target's first byte: the board's default keys, the switches that
/// the tests turn on, and the stores that the board's forms driver completes, from 25 on in the
/// order of the built-in variables.
void WriteBoardVariables() {
  WriteStored("stored_variables_fuzz", "KEKDefault.bin", 22, platform::kKeyDatabases[4].defaults);
  WriteStored("stored_variables_fuzz", "PKDefault.bin", 23, platform::kKeyDatabases[5].defaults);
  uefi::Bytes switches = {24};
  uefi::Append(switches, uefi::BytesOf("legacy-bios keypad password-on-request m2-pcie"));
  switches.pop_back();  // The terminator.
  Write("stored_variables_fuzz", "Switches.bin", switches);
  uint8_t selector = 25;
  for (const board::BuiltInVariable& built_in : board::kBuiltInVariables) {
    if (built_in.kept != board::Kept::ByDriver) continue;
    const uefi::Variable& variable = built_in.variable;
    WriteStored("stored_variables_fuzz", "board_" + uefi::Narrow(variable.name) + ".bin",
                selector++, variable);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEEDS_FOLDER\n", argv[0]);
    return EXIT_FAILURE;
  }
  seeds = argv[1];
  test::StartEngine();

  const std::vector<uint8_t> board_forms = board::BuildBoardForms();
  WriteFormsPackage("board", board_forms);
  WriteOtherDriversForms();
  WriteExpressions("board", board_forms);
  WriteBoardConfigStrings();
  WriteDnsReplies();
  WriteBoardVariables();
  Write("store_image_fuzz", "StdDefaults", board::StandardDefaultsImage());
  Write("store_image_fuzz", "MfgDefaults", board::ManufacturingDefaultsImage());
  test::BeginSetupRun();
  if (EFI_ERROR(engine::SaveUserDefaults())) std::abort();
  Write("store_image_fuzz", "user_defaults", engine::CurrentValues[engine::var::kUserDefaults]);
  WriteUpdateFiles();
  WritePppoeSessions();
  return EXIT_SUCCESS;
}
