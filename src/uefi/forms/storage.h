// Where questions keep their values.
//
//   auto setup = forms.BufferStore<SetupVariable>(1, kSetupGuid, "Setup");
//   setup[&SetupVariable::boot_logo_mode]
//   setup[&SetupVariable::fans][2][&Fan::mode]
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "uefi/ifr.h"

namespace uefi::forms {

/// The place of one value. The default is one byte without storage.
struct Storage {
  ifr::StoreId store = 0;
  /// The offset, or the element's name in a name/value store.
  uint16_t info = ifr::kNoOffset;
  uint16_t width = 1;
  /// The width of one element if the value is an array, else `width`.
  uint16_t element_width = 1;
};

namespace detail {
template <typename T>
struct ElementOf {
  using Type = std::remove_extent_t<T>;
};
template <typename T, size_t kCount>
struct ElementOf<std::array<T, kCount>> {
  using Type = T;
};
}  // namespace detail

/// A `T` in a variable store: the whole store, or a member or element inside it.
template <typename T>
struct Field : Storage {
  using Element = typename detail::ElementOf<T>::Type;

  // The base is copied from a whole `Storage`: clang's static analyser leaves a base that is built
  // straight from a braced list unset, and then sees every field as garbage.
  constexpr Field(ifr::StoreId store_id, size_t offset)
      : Storage(Storage{store_id, static_cast<uint16_t>(offset), sizeof(T), sizeof(Element)}) {}

  template <typename Member, typename Owner>
  requires std::is_same_v<Owner, T> Field<Member>
  operator[](Member Owner::*member) const {
    // In the C++ ABI of both targets a pointer to a data member is the member's offset.
    return At<Member>(static_cast<size_t>(std::bit_cast<ptrdiff_t>(member)));
  }

  constexpr Field<Element> operator[](size_t index) const {
    return At<Element>(index * sizeof(Element));
  }

  /// A part that has no name in `T`, or a member seen as another type.
  template <typename Part>
  constexpr Field<Part> At(size_t offset) const {
    return {store, info + offset};
  }
};

/// A store whose values are reached by name.
struct NamedValues {
  ifr::StoreId store;

  template <typename T>
  constexpr Field<T> Element(ifr::StringId name) const {
    return {store, name};
  }
};

/// For a question whose value only its driver keeps.
template <typename T = uint8_t>
constexpr Field<T> Unstored() {
  return {0, ifr::kNoOffset};
}

/// The type of a number that is 1, 2, 4 or 8 bytes wide.
constexpr ifr::ValueType NumberType(size_t width) {
  return static_cast<ifr::ValueType>(std::countr_zero(width));
}

/// Any integer, boolean or enumerator, as a form holds it.
struct Number {
  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
  constexpr Number(T number) : value(static_cast<uint64_t>(number)) {}

  uint64_t value;
};

}  // namespace uefi::forms
