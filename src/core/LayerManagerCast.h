// src/core/LayerManagerCast.h
#pragma once

// The cast of a layer manager to the manager kind of the layer a gateway talks to, with the outcome
// of the full dynamic cast, made cheap for the one manager a gateway meets command after command.

#include "core/LayerManagerBase.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace arvo {

namespace layer_manager_cast {

enum class EVerdict : uint8_t { None, NotTarget, Downcast, Other };

// What the full cast gave for one dynamic type and part.
struct SCastMemo {
    const std::type_info* type;
    std::ptrdiff_t offsetToWhole;
    EVerdict verdict;
};

// The calling thread's memo of the cast to Target.
template <class Target>
SCastMemo& Memo()
{
    thread_local SCastMemo memo{nullptr, 0, EVerdict::None};
    return memo;
}

// The manager's dynamic type and the offset from `manager` to the whole object.
inline const std::type_info* DynamicTypeOf(CLayerManagerBase* manager) { return &typeid(*manager); }
inline std::ptrdiff_t OffsetToWholeOf(CLayerManagerBase* manager)
{
    return static_cast<const char*>(dynamic_cast<const void*>(manager)) - reinterpret_cast<const char*>(manager);
}

// The full cast, remembered for the pair unless it is one the memo cannot answer. Out of line,
// and it reads the pair again itself: the memo's answer for the usual pair then keeps nothing
// across a call and needs no saved registers.
template <class Target>
[[gnu::noinline]] Target* CastAndRemember(CLayerManagerBase* manager)
{
    const std::type_info* type = DynamicTypeOf(manager);
    const std::ptrdiff_t offsetToWhole = OffsetToWholeOf(manager);
    SCastMemo& memo = Memo<Target>();
    if (memo.type == type && memo.offsetToWhole == offsetToWhole) {
        return dynamic_cast<Target*>(manager);  // a cast the memo cannot answer (EVerdict::Other)
    }
    Target* cast = dynamic_cast<Target*>(manager);
    const EVerdict verdict = cast == nullptr                                    ? EVerdict::NotTarget
                             : static_cast<CLayerManagerBase*>(cast) == manager ? EVerdict::Downcast
                                                                                : EVerdict::Other;
    memo = {type, offsetToWhole, verdict};
    return cast;
}

}  // namespace layer_manager_cast

/// The manager as a `Target` (null when it is none), as dynamic_cast gives it. What the full cast
/// answers depends only on the manager's dynamic type and on which of its layer-manager parts
/// `manager` points to (told by the offset to the whole object), so each thread remembers it for
/// the last pair it met. Where the full cast just walks down from `manager`, a static cast gives the
/// same pointer; any other outcome takes the full cast again.
template <class Target>
Target* CastLayerManager(CLayerManagerBase* manager)
{
    using namespace layer_manager_cast;
    if (manager == nullptr) {
        return nullptr;
    }
    const SCastMemo& memo = Memo<Target>();
    if (memo.type == DynamicTypeOf(manager) && memo.offsetToWhole == OffsetToWholeOf(manager)) {
        if (memo.verdict == EVerdict::Downcast) {
            return static_cast<Target*>(manager);
        }
        if (memo.verdict == EVerdict::NotTarget) {
            return nullptr;
        }
    }
    return CastAndRemember<Target>(manager);
}

/// Out of line: the exact type's test of CastLayerManagerExactFirst keeps a frame of a few loads.
template <class Target>
[[gnu::noinline]] Target* CastOtherLayerManager(CLayerManagerBase* manager)
{
    return CastLayerManager<Target>(manager);
}

/// CastLayerManager for a layer that meets one manager class (`Exact`) command after command:
/// the record of a type is one object, so the same address tells the exact type with one compare,
/// without the cast's bookkeeping; any other type takes the full rule.
template <class Target, class Exact>
Target* CastLayerManagerExactFirst(CLayerManagerBase* manager)
{
    if (manager != nullptr && &typeid(*manager) == &typeid(Exact)) {
        return static_cast<Exact*>(manager);
    }
    return CastOtherLayerManager<Target>(manager);
}

}  // namespace arvo
