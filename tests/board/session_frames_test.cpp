#include "board/network/session_frames.h"

#include <gtest/gtest.h>

#include "uefi/byte_reader.h"

namespace board {
namespace {

constexpr platform::TarnPppoeData kSession{
    1, {2, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 2}, 0, 0x8864, 0x11, 0, {0x12, 0x34}, 0x0021};

uint32_t OnesComplementSum(uefi::ByteView bytes) {
  uint32_t sum = 0;
  for (uefi::ByteReader reader(bytes); !reader.AtEnd();) sum += reader.BigU16();
  return sum % 0xFFFF;
}

TEST(SessionFrames, ASynAsksForSegmentsThatFitTheSession) {
  uefi::Bytes syn(40);
  syn[0] = 0x45;
  syn[9] = 6;
  syn[33] = 0x02;
  syn[36] = syn[37] = 0xFC;  // A checksum that will carry.
  syn.insert(syn.end(), {2, 4, 0x23, 0x00});

  const uefi::Bytes frame = WrapPacket(kSession, syn);
  EXPECT_EQ(uefi::ByteReader(std::span(frame).last(2)).BigU16(), 1452);
  EXPECT_EQ(OnesComplementSum(std::span(frame).last(syn.size())), OnesComplementSum(syn));
}

TEST(SessionFrames, OnlyWholePacketsOfTheSessionAreUnwrapped) {
  platform::TarnPppoeData peer = kSession;
  std::swap(peer.ClientAddress, peer.ServerAddress);
  const uefi::Bytes frame = WrapPacket(peer, uefi::Bytes{0x45, 7});
  EXPECT_EQ(UnwrapFrame(kSession, frame),
            (uefi::Bytes{2, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 2, 0x08, 0x00, 0x45, 7}));
  // Every byte of the headers behind the destination matters.
  for (size_t position = 6; position < 22; ++position) {
    uefi::Bytes changed = frame;
    changed[position] ^= 0x40;
    EXPECT_FALSE(UnwrapFrame(kSession, changed)) << position;
  }
}

}  // namespace
}  // namespace board
