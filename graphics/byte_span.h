#pragma once
// A read-only view of bytes owned elsewhere (embedded assets, vectors).
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvelle {

struct ByteSpan {
  const unsigned char* data = nullptr;
  std::size_t size = 0;

  constexpr ByteSpan() noexcept = default;
  constexpr ByteSpan(const unsigned char* bytes, std::size_t count) noexcept : data(bytes), size(count) {}
  ByteSpan(const std::vector<unsigned char>& bytes) noexcept  // NOLINT: implicit by design
      : data(bytes.data()), size(bytes.size()) {}
  // Any {data, size} record of bytes, such as the embedded asset views.
  template <typename View,
            typename = std::enable_if_t<
                std::is_convertible_v<decltype(std::declval<const View&>().data), const unsigned char*> &&
                std::is_convertible_v<decltype(std::declval<const View&>().size), std::size_t>>>
  constexpr ByteSpan(const View& view) noexcept : data(view.data), size(view.size) {}  // NOLINT

  constexpr bool empty() const noexcept { return data == nullptr || size == 0; }
  std::vector<unsigned char> ToVector() const {
    return empty() ? std::vector<unsigned char>() : std::vector<unsigned char>(data, data + size);
  }
};

}  // namespace corvelle
