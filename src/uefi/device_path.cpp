#include "uefi/device_path.h"

#include <algorithm>

#include "uefi/handle.h"
#include "uefi/text.h"

namespace uefi {
namespace {

constexpr size_t kHeaderSize = sizeof(EFI_DEVICE_PATH_PROTOCOL);

Bytes MakeNode(NodeKind kind, ByteView data) {
  Bytes node;
  AppendBigEndian(node, static_cast<uint16_t>(kind), sizeof(kind));
  AppendValue(node, static_cast<uint16_t>(kHeaderSize + data.size()));
  Append(node, data);
  return node;
}

DevicePathNode ReadNode(ByteReader& reader) {
  const auto kind = static_cast<NodeKind>(reader.BigU16());
  const size_t length = reader.U16();
  if (length < kHeaderSize) {
    reader.Fail();
    return {NodeKind::End, {}};
  }
  return {kind, reader.Take(length - kHeaderSize)};
}

/// Calls `visit` with each node of a path that the firmware holds, before its end node or the
/// first node that is shorter than its header.
template <typename Visit>
void ForEachNodeOf(const EFI_DEVICE_PATH_PROTOCOL* path, Visit visit) {
  for (const auto* next = reinterpret_cast<const uint8_t*>(path); next != nullptr;) {
    ByteReader header({next, kHeaderSize});
    const auto kind = static_cast<NodeKind>(header.BigU16());
    const size_t length = header.U16();
    if (kind == NodeKind::End || length < kHeaderSize) break;
    visit(ByteView(next, length));
    next += length;
  }
}

}  // namespace

DevicePath::DevicePath() : bytes_(MakeNode(NodeKind::End, {})) {}

std::optional<DevicePath> DevicePath::Parse(ByteView bytes) {
  DevicePath path;
  ByteReader reader(bytes);
  while (true) {
    const DevicePathNode node = ReadNode(reader);
    if (!reader.ok()) return std::nullopt;
    if (node.kind == NodeKind::End) return path;
    path.Append(node.kind, node.data);
  }
}

DevicePath DevicePath::CopyOf(const EFI_DEVICE_PATH_PROTOCOL* path) {
  DevicePath copy;
  ForEachNodeOf(path, [&](ByteView node) { copy.InsertBeforeEnd(node); });
  return copy;
}

size_t DevicePath::SizeOfCopy(const EFI_DEVICE_PATH_PROTOCOL* path) {
  size_t size = kHeaderSize;
  ForEachNodeOf(path, [&](ByteView node) { size += node.size(); });
  return size;
}

DevicePath DevicePath::Of(EFI_HANDLE handle) {
  return CopyOf(ProtocolOn<EFI_DEVICE_PATH_PROTOCOL>(handle));
}

std::vector<DevicePathNode> DevicePath::Nodes() const {
  std::vector<DevicePathNode> nodes;
  for (ByteReader reader(Body()); !reader.AtEnd();) nodes.push_back(ReadNode(reader));
  return nodes;
}

std::optional<DevicePathNode> DevicePath::Find(NodeKind kind) const {
  for (const DevicePathNode& node : Nodes()) {
    if (node.kind == kind) return node;
  }
  return std::nullopt;
}

bool DevicePath::StartsWith(const DevicePath& prefix) const {
  const ByteView start = prefix.Body();
  return start.size() <= Body().size() && std::equal(start.begin(), start.end(), bytes_.begin());
}

std::optional<DevicePathNode> DevicePath::FirstNode() const {
  if (empty()) return std::nullopt;
  return Nodes().front();
}

std::optional<DevicePathNode> DevicePath::LastNode() const {
  if (empty()) return std::nullopt;
  return Nodes().back();
}

DevicePath DevicePath::WithoutFirstNode() const {
  DevicePath rest;
  if (!empty()) rest.InsertBeforeEnd(Body().subspan(kHeaderSize + FirstNode()->data.size()));
  return rest;
}

DevicePath DevicePath::WithoutLastNode() const {
  DevicePath start;
  if (!empty())
    start.InsertBeforeEnd(Body().first(Body().size() - kHeaderSize - LastNode()->data.size()));
  return start;
}

DevicePath& DevicePath::Append(NodeKind kind, ByteView data) {
  InsertBeforeEnd(MakeNode(kind, data));
  return *this;
}

DevicePath& DevicePath::Append(const DevicePath& tail) {
  InsertBeforeEnd(ToBytes(tail.Body()));
  return *this;
}

DevicePath& DevicePath::AppendFile(std::u16string_view file_path) {
  return Append(NodeKind::FilePath, TerminatedBytes(file_path));
}

void DevicePath::InsertBeforeEnd(ByteView nodes) {
  bytes_.insert(bytes_.end() - kHeaderSize, nodes.begin(), nodes.end());
}

std::optional<DeviceOnPath> LocateOnPath(const EFI_GUID& protocol, const DevicePath& path) {
  const EFI_DEVICE_PATH_PROTOCOL* remaining = path.get();
  EFI_HANDLE handle = nullptr;
  if (EFI_ERROR(gBS->LocateDevicePath(&protocol, &remaining, &handle))) return std::nullopt;
  return DeviceOnPath{handle, DevicePath::CopyOf(remaining)};
}

}  // namespace uefi
