// tests/fakes/FakeExportSignature.h
#pragma once

// Holds a stand-in library to the declarations the driver handles call its entry points by:
// an export whose type differs from the driver's declaration (a 32-bit parameter where the
// vendor's Linux library has a 64-bit `long`, say) stops the stand-in's build, so that a
// mismatch can never pass the tests. Type is the driver's function type or function pointer type.

#include <type_traits>

namespace arvofake {

template <class Type>
using EntryPointerOf = std::conditional_t<std::is_function_v<Type>, std::add_pointer_t<Type>, Type>;

}  // namespace arvofake

#define ARVO_FAKE_SIGNATURE(function, Type)                                                   \
    static_assert(std::is_same_v<decltype(&function), ::arvofake::EntryPointerOf<Type>>, \
                  #function " is not exported with the driver's declared type")
