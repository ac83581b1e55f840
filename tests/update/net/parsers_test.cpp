#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sandbox/machine.h"
#include "tests/support/update_server.h"
#include "uefi/byte_reader.h"
#include "update/net/dns/dns_message.h"
#include "update/net/http/http_message.h"
#include "update/net/http/index_file.h"
#include "update/net/http/zip.h"
#include "update/net/ipv4.h"

namespace net {
namespace {

using testing::ElementsAre;

uefi::ByteView BytesOf(std::string_view text) { return uefi::ElementBytes(text); }

std::string Entry(int version, std::string_view path) {
  return uefi::Format("<version>\t%04d\r\n<release-date> 5/11/2015\r\n<path> %a\r\n", version,
                      path);
}

TEST(Ipv4Text, TakesFourOctetsAndNothingElse) {
  EXPECT_THAT(ParseIpv4(u" 10.0.255.3\rmore")->Addr, ElementsAre(10, 0, 255, 3));
  for (const char16_t* text : {u"", u"1.2.3", u"1.2.3.256", u"1..3.4", u"1.2.3.4.5", u"1.2.3.4x"}) {
    EXPECT_FALSE(ParseIpv4(text));
  }
}

TEST(DnsMessage, AsksForAnAddressAndSkipsAliases) {
  const uefi::Bytes query = *BuildDnsQuery(0x1234, "a.bc");
  EXPECT_THAT(query, ElementsAre(0x12, 0x34, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 'a', 2, 'b', 'c', 0,
                                 0, 1, 0, 1));
  EXPECT_THAT(ParseDnsResponse(query, test::DnsReplyTo(query))->Addr, ElementsAre(192, 0, 2, 1));
  EXPECT_FALSE(BuildDnsQuery(1, "a..b"));
  EXPECT_FALSE(BuildDnsQuery(1, std::string(64, 'a')));
}

TEST(DnsMessage, RejectsForeignAndTruncatedReplies) {
  const uefi::Bytes query = *BuildDnsQuery(0x1234, "a.bc");
  const uefi::Bytes reply = test::DnsReplyTo(query);
  for (size_t size = 0; size < reply.size(); ++size) {
    EXPECT_FALSE(ParseDnsResponse(query, std::span(reply).first(size))) << size;
  }
  for (size_t position : {0, 1, 3, 5, 7, 13}) {
    uefi::Bytes changed = reply;
    changed[position] = 0;
    EXPECT_FALSE(ParseDnsResponse(query, changed)) << position;
  }
}

TEST(HttpMessage, APathCannotChangeTheRequest) {
  EXPECT_EQ(BuildGetRequest("host", "/a b"),
            "GET /a%20b HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\nHost: host\r\n"
            "Connection: Keep-Alive\r\n\r\n");
  EXPECT_FALSE(BuildGetRequest("host", "/a\r\nCookie: x"));
}

TEST(HttpMessage, ContentLengthMustBeAModestNumber) {
  const auto parse = [](const std::string& length) {
    return ParseResponseHeader(
        BytesOf("HTTP/1.1 200 OK\r\ncontent-length: " + length + "\r\n\r\n"));
  };
  EXPECT_EQ(parse("17")->content_length, 17u);
  for (const char* length : {"", "-1", "1x", "4294967296", "99999999999999999999999"}) {
    EXPECT_FALSE(parse(length)) << length;
  }
}

TEST(IndexFile, TheNewestCompleteEntryKeepsItsOwnFile) {
  const UpdateIndex index = AnalyzeIdx(BytesOf(
      Entry(401, "/early.zip") + Entry(401, "\\a\\b\\new.zip") + Entry(900, "no separator") +
      Entry(901, "/a\x01.zip") + Entry(902, "/" + std::string(99, 'x')) + Entry(903, "/folder/") +
      "<version> 904\r\n" + Entry(302, "/old.zip")));
  EXPECT_EQ(index.entries.size(), 3u);
  const IndexFileEntry& newest = *index.Newest();
  EXPECT_EQ(newest.Version, 401u);
  EXPECT_EQ(newest.ROMPath + u"|" + newest.Name, u"\\a\\b|new.zip");
  EXPECT_EQ(std::tuple(newest.Day, newest.Month, newest.Year), std::tuple(5, 11, 15));
}

TEST(IndexFile, OnlyTwentyEntriesAreRead) {
  std::string text;
  for (int version = 1; version <= 21; ++version) text += Entry(version, "/a.zip");
  EXPECT_EQ(AnalyzeIdx(BytesOf(text)).Newest()->Version, 20u);
  EXPECT_EQ(AnalyzeIdx({}).Newest(), nullptr);
}

TEST(IndexFile, TheTableSumsTheEntriesUpInItsFirstEntry) {
  const struct {
    std::string text;
    uint8_t count;
    uint64_t version;
    std::u16string file;
  } kCases[] = {
      {Entry(302, "/a.zip") + Entry(315, "/b.zip") + Entry(401, "\\pub\\new\\c.zip"), 3, 401,
       u"\\pub\\new|c.zip"},
      // The file of the highest version, not that of the last entry.
      {Entry(401, "/x/new.zip") + Entry(302, "/x/old.zip"), 2, 401, u"/x|new.zip"},
      {"<path> /lonely.zip\r\n", 0, 1804, u"|"},
  };
  for (const auto& each : kCases) {
    UpdateIndex index = AnalyzeIdx(BytesOf(each.text));
    const std::vector<IndexEntry> table = IndexEntryTable(index, 1804);
    ASSERT_EQ(table.size(), UpdateIndex::kMaxEntries);
    EXPECT_EQ(index.entries.size(), each.count);
    const IndexEntry& first = table[0];
    EXPECT_EQ(first.Version, each.version);
    EXPECT_EQ(first.Module_name, nullptr);
    const auto text = [](const char16_t* chars) { return std::u16string(chars ? chars : u""); };
    EXPECT_EQ(text(first.ROMPath) + u"|" + text(first.Name), each.file) << each.text;
    if (each.count == 0) continue;
    EXPECT_EQ(std::tuple(first.Day, first.Month, first.Year), std::tuple(5, 11, 15));
    EXPECT_EQ(table[each.count - 1].Version, index.entries.back().Version);
  }
}

TEST(IndexFile, TheReadingAndItsSummaryAreTraced) {
  sandbox::ForgetReports();
  UpdateIndex index =
      AnalyzeIdx(BytesOf(Entry(302, "/a.zip") + Entry(401, "\\pub\\c.zip") + Entry(315, "/b.zip")));
  IndexEntryTable(index, 1804);
  const std::vector<std::string>& traces = sandbox::Traces();
  for (const char* expected :
       {"Day=5    ", "Month=11    ", "Year=15", "(**Dataptr).Version :1804", "Now version is :0401",
        "Final (HTTPptr->IdexDataptr)->Module_name = ",
        "Final (HTTPptr->IdexDataptr)->Version = 0401",
        "Final (HTTPptr->IdexDataptr)->ROMPath = \\pub",
        "Final (HTTPptr->IdexDataptr)->Name = c.zip"}) {
    EXPECT_THAT(traces, testing::Contains(expected));
  }
  EXPECT_THAT(traces, testing::Not(testing::Contains("Now version is :0315")));
}

TEST(Zip, DamageOfAnyKindIsACrcError) {
  const uefi::Bytes content(5000, 7);
  const uefi::Bytes good = test::Zip("A.CAP", content);
  std::vector<uefi::Bytes> archives = {test::Zip("", content),
                                       test::Zip("a/..", content),
                                       test::Zip(std::string(128, 'a'), content),
                                       test::Zip("A.CAP", {}),
                                       {good.begin(), good.end() - 1}};
  constexpr size_t kCrc = 14, kPackedSize = 18, kSize = 22, kNameLengths = 26;
  for (size_t field : {kCrc, kPackedSize, kSize, kNameLengths}) {
    uefi::WriteAt(archives.emplace_back(good), field, uint32_t{0xFFFFFFF0});
  }
  for (const uefi::Bytes& archive : archives) EXPECT_EQ(UnzipRom(archive).status(), EFI_CRC_ERROR);
  EXPECT_EQ(uefi::ToBytes(UnzipRom(good)->content.bytes()), content);
}

}  // namespace
}  // namespace net
