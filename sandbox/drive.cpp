/*
 * Models drives whose files live in memory and offers them to the firmware as a block device and a
 * file system. A Drive maps upper-case absolute paths to entries; OpenVolume creates an OpenFile
 * for the root, and DoOpen creates further ones from there. An OpenFile holds a key and a position
 * but no content, so handles to one file share its data. Put, Get and Files work on the same map
 * directly, without a handle.
 */
#include "sandbox/drive.h"

#include <cstring>
#include <memory>

#include "sandbox/services.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/text.h"

namespace sandbox {
namespace {

constexpr uint32_t kBlockSize = 512;
constexpr uint64_t kEndOfFile = UINT64_MAX;

// The root is the empty string and other paths start with a backslash. The parent of "\EFI\BOOT"
// is "\EFI", whose parent is the root. The root is its own parent and has an empty name.
std::u16string ParentOf(const std::u16string& path) { return path.substr(0, path.rfind(u'\\')); }
std::u16string NameOf(const std::u16string& path) { return path.substr(path.rfind(u'\\') + 1); }
// Names are looked up without regard to ASCII case; the entry itself keeps the spelling with which
// it was created.
std::u16string KeyOf(const std::u16string& path) { return uefi::ToUpperAscii(path); }

/// Follows `path` from the folder `from`.
std::u16string Resolve(std::u16string from, std::u16string_view path) {
  // A leading backslash makes the path absolute. From "\EFI\BOOT", "..\a.efi" leads to
  // "\EFI\a.efi", while ".." at the root stays there. Empty names, as from a doubled backslash,
  // are skipped.
  if (path.starts_with(u'\\')) from.clear();
  while (!path.empty()) {
    const std::u16string_view name = path.substr(0, path.find(u'\\'));
    // The last name has no backslash after it, so the extra character must not be counted there.
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    if (name == u"..") {
      from = ParentOf(from);
    } else if (!name.empty() && name != u".") {
      (from += u'\\') += name;
    }
  }
  return from;
}

// Lays the name and its terminator directly behind the fixed fields and counts both in Size:
// "a.efi" adds 12 bytes. The record must therefore end where its name begins.
template <typename Record>
EFI_STATUS GiveNamed(Record record, const std::u16string& name, size_t* size, void* buffer) {
  const uefi::Bytes text = uefi::TerminatedBytes(name);
  record.Size = sizeof(record) + text.size();
  uefi::Bytes bytes = uefi::ToBytes(uefi::BytesOf(record));
  uefi::Append(bytes, text);
  return GiveSized(bytes.data(), bytes.size(), size, buffer);
}

uefi::DevicePath FirstPartitionOf(uefi::DevicePath disk, uint8_t serial) {
  using uefi::HardDriveNode;
  // The partition starts at block 2048 and has 2^21 blocks, which is 1 GiB at 512 bytes each. The
  // serial goes into its signature to tell partitions apart.
  return disk.Append(
      HardDriveNode{1, 2048, 1 << 21, {0x5A, serial}, HardDriveNode::kGpt, HardDriveNode::kGpt});
}

uefi::DevicePath PciDevice(uint8_t device, uint8_t function) {
  return uefi::DevicePath()
      .Append(uefi::AcpiNode{uefi::AcpiNode::kPciRoot, 0})
      .Append(uefi::PciNode{function, device});
}

}  // namespace

/// One open file or folder of a drive. It deletes itself when it is closed.
class OpenFile : public EFI_FILE_PROTOCOL {
 public:
  OpenFile(Drive& drive, std::u16string key, bool writable)
      : EFI_FILE_PROTOCOL{1 << 16,
                          Call<&OpenFile::DoOpen>,
                          Call<&OpenFile::DoClose>,
                          Call<&OpenFile::DoDelete>,
                          Call<&OpenFile::DoRead>,
                          Call<&OpenFile::DoWrite>,
                          Call<&OpenFile::DoGetPosition>,
                          Call<&OpenFile::DoSetPosition>,
                          Call<&OpenFile::DoGetInfo>,
                          Call<&OpenFile::DoSetInfo>,
                          Call<&OpenFile::CheckWritable>},
        drive_(drive),
        key_(std::move(key)),
        writable_(writable) {}

 private:
  // Makes a plain function of a method for the protocol's table. The argument types are deduced
  // from the table's slot, and the cast holds because each such protocol is the base of an
  // OpenFile.
  template <auto Method, typename... Arguments>
  static EFI_STATUS Call(EFI_FILE_PROTOCOL* self, Arguments... arguments) {
    return (static_cast<OpenFile*>(self)->*Method)(arguments...);
  }

  // Looked up at each use, so an open handle sees content that Put has replaced meanwhile. The key
  // must still be in the map, as at() throws otherwise.
  Drive::Entry& entry() { return drive_.entries_.at(key_); }

  // Also serves as the protocol's flush function: writes go straight into the map, so there is
  // nothing to flush and only the permission to report.
  EFI_STATUS CheckWritable() {
    if (drive_.media.ReadOnly) return EFI_WRITE_PROTECTED;
    return writable_ ? EFI_SUCCESS : EFI_ACCESS_DENIED;
  }

  EFI_STATUS DoOpen(EFI_FILE_PROTOCOL** opened, const char16_t* name, uint64_t mode,
                    uint64_t attributes) {
    const bool write = mode & EFI_FILE_MODE_WRITE;
    const bool create = mode & EFI_FILE_MODE_CREATE;
    // This leaves three modes: read, read with write, and both with create.
    if (!(mode & EFI_FILE_MODE_READ) || (create && !write)) return EFI_INVALID_PARAMETER;
    if (std::u16string_view(name).find_first_of(u"\"*/:<>?|") != std::u16string::npos)
      return EFI_INVALID_PARAMETER;
    if (write && drive_.media.ReadOnly) return EFI_WRITE_PROTECTED;

    const std::u16string path = Resolve(entry().path, name);
    // An existing entry is opened as it is, even with the create flag, and the attributes are
    // ignored. A new one needs a parent that exists and is a folder; missing parents are not
    // created.
    if (!drive_.entries_.contains(KeyOf(path))) {
      const auto parent = drive_.entries_.find(KeyOf(ParentOf(path)));
      if (!create || parent == drive_.entries_.end() || !parent->second.is_folder)
        return EFI_NOT_FOUND;
      drive_.entries_[KeyOf(path)] = {path, (attributes & EFI_FILE_DIRECTORY) != 0};
    }
    *opened = new OpenFile(drive_, KeyOf(path), write);
    return EFI_SUCCESS;
  }

  EFI_STATUS DoClose() {
    delete this;
    return EFI_SUCCESS;
  }

  EFI_STATUS DoDelete() {
    // The result is worked out before DoClose, which destroys this object. The handle is closed
    // even if the deletion is refused, as the protocol demands, and folders are always refused.
    const bool allowed = !EFI_ERROR(CheckWritable()) && !entry().is_folder;
    if (allowed) drive_.entries_.erase(key_);
    DoClose();
    return allowed ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
  }

  EFI_STATUS DoRead(size_t* size, void* buffer) {
    if (entry().is_folder) return ReadFolderEntry(size, buffer);
    const uefi::Bytes& content = entry().content;
    // Reading at the end succeeds with a size of 0, but a position beyond the end is an error.
    // With 10 bytes of content, a read of 4 at position 8 gives 2.
    if (position_ > content.size()) return EFI_DEVICE_ERROR;
    *size = std::min(*size, content.size() - position_);
    if (*size > 0) std::memcpy(buffer, &content[position_], *size);
    position_ += *size;
    return EFI_SUCCESS;
  }

  // Gives one entry a call, so for a folder the position counts entries and not bytes. The listing
  // is built anew each time; "." and ".." both describe this folder, and the root has neither.
  EFI_STATUS ReadFolderEntry(size_t* size, void* buffer) {
    std::vector<std::pair<std::u16string, const Drive::Entry*>> listing;
    if (!key_.empty()) listing = {{u".", &entry()}, {u"..", &entry()}};
    for (const auto& [key, child] : drive_.entries_) {
      // The root is its own parent, so without the first test it would be listed within itself.
      if (!key.empty() && ParentOf(key) == key_) listing.emplace_back(NameOf(child.path), &child);
    }
    if (position_ >= listing.size()) return GiveSized(nullptr, 0, size, buffer);
    // An error returns before the position moves, so a caller whose buffer was too small can ask
    // for the same entry again.
    RETURN_IF_ERROR(
        GiveNamed(Describe(*listing[position_].second), listing[position_].first, size, buffer));
    ++position_;
    return EFI_SUCCESS;
  }

  EFI_STATUS DoWrite(size_t* size, const void* buffer) {
    // The caller's size is 0 until the write has succeeded, so every failure reports that nothing
    // was written.
    const size_t count = std::exchange(*size, 0);
    if (file_write_fault.Strikes()) return EFI_DEVICE_ERROR;
    // Writing never shortens the file, and a gap before the position is filled with zeros: 5 bytes
    // at position 15 of a 10-byte file make it 20 long. Resize also refuses folders and handles
    // without write access.
    RETURN_IF_ERROR(Resize(std::max(entry().content.size(), position_ + count)));
    if (count > 0) std::memcpy(&entry().content[position_], buffer, count);
    position_ += count;
    *size = count;
    return EFI_SUCCESS;
  }

  EFI_STATUS Resize(uint64_t size) {
    if (entry().is_folder) return EFI_UNSUPPORTED;
    RETURN_IF_ERROR(CheckWritable());
    // The file's present bytes count as available to it. With a capacity of 100, 20 bytes here and
    // 30 elsewhere, 50 are free and the file may grow to 70.
    if (size > entry().content.size() + drive_.FreeSpace()) return EFI_VOLUME_FULL;
    entry().content.resize(size);
    return EFI_SUCCESS;
  }

  EFI_STATUS DoGetPosition(uint64_t* position) {
    *position = position_;
    return entry().is_folder ? EFI_UNSUPPORTED : EFI_SUCCESS;
  }

  EFI_STATUS DoSetPosition(uint64_t position) {
    // A folder can only be set back to its start, which restarts the listing.
    if (entry().is_folder && position != 0) return EFI_UNSUPPORTED;
    position_ = position == kEndOfFile ? entry().content.size() : position;
    return EFI_SUCCESS;
  }

  static EFI_FILE_INFO Describe(const Drive::Entry& entry) {
    EFI_FILE_INFO info{};
    info.FileSize = entry.content.size();
    // Rounds up to whole blocks: 513 bytes occupy 1024.
    info.PhysicalSize = uefi::AlignUp(info.FileSize, kBlockSize);
    // Entries store no times, so all three show the moment of the query.
    gRT->GetTime(&info.CreateTime, nullptr);
    info.LastAccessTime = info.ModificationTime = info.CreateTime;
    info.Attribute = entry.is_folder ? EFI_FILE_DIRECTORY : EFI_FILE_ARCHIVE;
    return info;
  }

  EFI_STATUS DoGetInfo(const EFI_GUID* type, size_t* size, void* buffer) {
    if (*type == EFI_FILE_INFO::kGuid)
      return GiveNamed(Describe(entry()), NameOf(entry().path), size, buffer);
    if (*type != EFI_FILE_SYSTEM_INFO::kGuid) return EFI_UNSUPPORTED;
    const EFI_FILE_SYSTEM_INFO info{
        0, drive_.media.ReadOnly, {}, drive_.capacity, drive_.FreeSpace(), kBlockSize};
    return GiveNamed(info, drive_.label, size, buffer);
  }

  /// Of a file's information, only its size can be changed.
  EFI_STATUS DoSetInfo(const EFI_GUID* type, size_t size, const void* buffer) {
    if (*type != EFI_FILE_INFO::kGuid) return EFI_UNSUPPORTED;
    if (file_write_fault.Strikes()) return EFI_DEVICE_ERROR;
    // A buffer too small for the fixed fields gives no value and is reported as a bad size.
    const auto info = uefi::ReadAt<EFI_FILE_INFO>({static_cast<const uint8_t*>(buffer), size});
    return info ? Resize(info->FileSize) : EFI_BAD_BUFFER_SIZE;
  }

  Drive& drive_;
  std::u16string key_;
  bool writable_;
  size_t position_ = 0;
};

Drive& Drive::AddUsbStick(uint8_t port) {
  // The top bit of the serial keeps a stick apart from a disk on the same port: 0x81 and 0x01 for
  // port 1.
  return Add(FirstPartitionOf(PciDevice(0x1D, 0).Append(uefi::UsbNode{port, 0}), 0x80 | port),
             true);
}

Drive& Drive::AddDisk(uint16_t port) {
  // 0xFFFF is the port multiplier value for a disk that is attached directly.
  return Add(FirstPartitionOf(PciDevice(0x1F, 2).Append(uefi::SataNode{port, 0xFFFF, 0}),
                              static_cast<uint8_t>(port)),
             false);
}

Drive& Drive::Add(uefi::DevicePath path, bool removable) {
  // The list holds pointers, so references returned earlier stay valid when it grows.
  return *The<std::vector<std::unique_ptr<Drive>>>().emplace_back(
      new Drive(std::move(path), removable));
}

Drive::Drive(uefi::DevicePath path, bool removable) : path_(std::move(path)) {
  // The root must exist from the start, because OpenVolume opens it and MakeFolder stops before
  // it.
  entries_[u""] = {u"", true};
  file_system_.drive = this;
  file_system_.OpenVolume = [](EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* self, EFI_FILE_PROTOCOL** root) {
    *root = new OpenFile(*static_cast<FileSystem*>(self)->drive, u"", true);
    return EFI_SUCCESS;
  };

  media.RemovableMedia = removable;
  media.MediaPresent = true;
  media.LogicalPartition = path_.Contains(uefi::NodeKind::HardDrive);
  media.BlockSize = kBlockSize;
  // The last block's number is inclusive, hence the 1 subtracted.
  media.LastBlock = capacity / kBlockSize - 1;
  block_io_.Media = &media;
  // Raw blocks read as zeros whatever files the drive holds; those are reachable only through the
  // file system protocol.
  block_io_.ReadBlocks = [](auto*, uint32_t, EFI_LBA, size_t size, void* buffer) {
    if (size > 0) std::memset(buffer, 0, size);
    return EFI_SUCCESS;
  };

  // Holds back notifications up to this level until all three protocols are on the handle.
  const uefi::RaisedTpl arrive_together(TPL_NOTIFY);
  uefi::Install(handle_, path_.get());
  uefi::Install(handle_, &block_io_);
  uefi::Install<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(handle_, &file_system_);
}

// Removes the protocols in the reverse order of their installation. The Drive and its entries
// remain, so Get still works afterwards.
void Drive::Unplug() {
  uefi::Uninstall<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(handle_, &file_system_);
  uefi::Uninstall(handle_, &block_io_);
  uefi::Uninstall(handle_, path_.get());
}

// Replaces an existing entry and checks neither the capacity nor whether the drive is read-only.
void Drive::Put(std::u16string_view path, uefi::ByteView content) {
  const std::u16string whole = Resolve(u"", path);
  MakeFolder(ParentOf(whole));
  entries_[KeyOf(whole)] = {whole, false, uefi::ToBytes(content)};
}

void Drive::MakeFolder(std::u16string_view path) {
  for (std::u16string folder = Resolve(u"", path); !folder.empty(); folder = ParentOf(folder)) {
    // try_emplace leaves a folder that already exists unchanged.
    entries_.try_emplace(KeyOf(folder), Entry{folder, true});
  }
}

std::optional<uefi::Bytes> Drive::Get(std::u16string_view path) const {
  const auto found = entries_.find(KeyOf(Resolve(u"", path)));
  if (found == entries_.end() || found->second.is_folder) return std::nullopt;
  return found->second.content;
}

std::vector<std::u16string> Drive::Files() const {
  std::vector<std::u16string> files;
  for (const auto& [key, entry] : entries_) {
    if (!entry.is_folder) files.push_back(entry.path);
  }
  return files;
}

uint64_t Drive::FreeSpace() const {
  uint64_t used = 0;
  for (const auto& [key, entry] : entries_) used += entry.content.size();
  // Put can exceed the capacity, and the minimum then gives 0 free bytes where a plain subtraction
  // would wrap.
  return capacity - std::min(used, capacity);
}

}  // namespace sandbox
