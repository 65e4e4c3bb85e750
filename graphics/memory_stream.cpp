/*
 * Wraps movable global memory in a COM stream and manages the lifetime of both. The stream either
 * borrows a block that this object frees (CreateFromBytes) or decides about its memory itself
 * (CreateEmpty, Adopt), and ownsMemory_ tells Release which case holds. Each way of filling the
 * object starts with Release, so it can be reused, and the two read methods copy the content out
 * without changing ownership.
 */
#include "graphics/memory_stream.h"

#include <cstring>
#include <utility>

namespace corvelle {

MemoryStream::MemoryStream(MemoryStream&& other) noexcept
    : memory_(std::exchange(other.memory_, nullptr)),
      locked_(std::exchange(other.locked_, nullptr)),
      stream_(std::exchange(other.stream_, nullptr)),
      ownsMemory_(std::exchange(other.ownsMemory_, false)) {}

MemoryStream& MemoryStream::operator=(MemoryStream&& other) noexcept {
  if (this != &other) {
    // Drops the current stream and memory first, since overwriting the fields would leak them. The
    // self-assignment test keeps this from destroying the source.
    Release();
    memory_ = std::exchange(other.memory_, nullptr);
    locked_ = std::exchange(other.locked_, nullptr);
    stream_ = std::exchange(other.stream_, nullptr);
    ownsMemory_ = std::exchange(other.ownsMemory_, false);
  }
  return *this;
}

bool MemoryStream::CreateFromBytes(const unsigned char* bytes, std::size_t size) noexcept {
  Release();
  if (bytes == nullptr) size = 0;
  // GlobalAlloc of 0 bytes gives a discarded handle; keep one byte and set the
  // stream size so an empty array still reads as empty.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size > 0 ? size : 1);
  if (memory == nullptr) return false;
  IStream* stream = nullptr;
  // FALSE leaves the block with the caller, so the failure path has to free it here.
  if (FAILED(CreateStreamOnHGlobal(memory, FALSE, &stream)) || stream == nullptr) {
    GlobalFree(memory);
    return false;
  }
  // The fields are set before the copy so that Release can undo everything if locking fails.
  memory_ = memory;
  stream_ = stream;
  ownsMemory_ = true;
  if (size > 0) {
    locked_ = GlobalLock(memory_);
    if (locked_ == nullptr) {
      Release();
      return false;
    }
    std::memcpy(locked_, bytes, size);
    GlobalUnlock(memory_);
    locked_ = nullptr;
  }
  ULARGE_INTEGER length;
  length.QuadPart = size;
  // The stream takes its initial size from the block, which can be larger than requested. Setting
  // it makes readers stop after exactly size bytes.
  stream_->SetSize(length);
  return true;
}

bool MemoryStream::CreateEmpty() noexcept {
  Release();
  IStream* stream = nullptr;
  // The stream allocates and frees its own memory as it grows.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) || stream == nullptr) return false;
  stream_ = stream;
  ownsMemory_ = false;
  GetHGlobalFromStream(stream_, &memory_);
  return true;
}

bool MemoryStream::Adopt(IStream* stream) noexcept {
  Release();
  if (stream == nullptr) return false;
  stream_ = stream;
  // With the flag false, Release gives up the stream reference but leaves the memory alone.
  ownsMemory_ = false;  // the stream decides about its memory
  if (FAILED(GetHGlobalFromStream(stream_, &memory_))) memory_ = nullptr;
  return true;
}

std::vector<unsigned char> MemoryStream::Bytes() const {
  std::vector<unsigned char> bytes;
  if (stream_ == nullptr) return bytes;
  // A growing stream may have moved to new memory; ask it for the current one.
  HGLOBAL memory = nullptr;
  if (FAILED(GetHGlobalFromStream(stream_, &memory)) || memory == nullptr) return bytes;
  SIZE_T size = GlobalSize(memory);
  if (size == 0) return bytes;
  locked_ = GlobalLock(memory);
  if (locked_ == nullptr) return bytes;
  const auto* first = static_cast<const unsigned char*>(locked_);
  bytes.assign(first, first + size);
  GlobalUnlock(memory);
  locked_ = nullptr;
  return bytes;
}

std::vector<unsigned char> MemoryStream::WrittenBytes() const {
  std::vector<unsigned char> bytes;
  if (stream_ == nullptr) return bytes;
  // STATFLAG_NONAME leaves out the name string, which the caller would otherwise have to free.
  STATSTG stat{};
  if (FAILED(stream_->Stat(&stat, STATFLAG_NONAME))) return bytes;
  bytes = Bytes();
  // The block may be larger than what was written: 100 bytes in a block of 128 are cut back to
  // 100.
  if (stat.cbSize.QuadPart < bytes.size()) bytes.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
  return bytes;
}

void MemoryStream::Release() noexcept {
  if (locked_ != nullptr && memory_ != nullptr) GlobalUnlock(memory_);
  locked_ = nullptr;
  // The stream goes before the memory because it still refers to the block.
  if (stream_ != nullptr) stream_->Release();
  stream_ = nullptr;
  if (ownsMemory_ && memory_ != nullptr) GlobalFree(memory_);
  memory_ = nullptr;
  ownsMemory_ = false;
}

}  // namespace corvelle
