#pragma once
// A COM stream over movable global memory, through which images are decoded
// from and encoded to byte arrays.
#include <windows.h>
#include <objidl.h>

#include <cstddef>
#include <vector>

#include "graphics/byte_span.h"

namespace corvelle {

class MemoryStream {
 public:
  MemoryStream() noexcept = default;
  ~MemoryStream() { Release(); }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  MemoryStream(MemoryStream&& other) noexcept;
  MemoryStream& operator=(MemoryStream&& other) noexcept;

  // Copies the bytes into new zero-initialised movable memory wrapped as a
  // stream (the stream does not free the memory; Release does). An empty array
  // gives an empty stream.
  bool CreateFromBytes(const unsigned char* bytes, std::size_t size) noexcept;
  bool CreateFromBytes(ByteSpan bytes) noexcept { return CreateFromBytes(bytes.data, bytes.size); }
  // An empty growable stream to encode into.
  bool CreateEmpty() noexcept;
  // Takes over an existing stream (one reference) and its memory.
  bool Adopt(IStream* stream) noexcept;

  // All bytes of the memory (GlobalSize bytes); empty when there is none.
  std::vector<unsigned char> Bytes() const;
  // Only the bytes written so far (the stream's own size).
  std::vector<unsigned char> WrittenBytes() const;

  IStream* Stream() const noexcept { return stream_; }
  HGLOBAL Memory() const noexcept { return memory_; }
  bool IsValid() const noexcept { return stream_ != nullptr; }

  // Releases the stream interface, then frees the memory.
  void Release() noexcept;

 private:
  HGLOBAL memory_ = nullptr;
  mutable void* locked_ = nullptr;  // valid only during a copy
  IStream* stream_ = nullptr;
  bool ownsMemory_ = false;
};

}  // namespace corvelle
