// src/description/FindByUniqueID.h
#pragma once

#include <string>

namespace arvo {

// The first element of a list of owned description objects whose uniqueID is exactly the text;
// none for an empty text (an empty reference names nothing) or when no element has it.
template <typename List>
auto FindByUniqueID(const List& list, const std::string& uniqueID) -> decltype(list.front().get())
{
    if (uniqueID.empty()) {
        return nullptr;
    }
    for (const auto& element : list) {
        if (element != nullptr && element->m_uniqueID == uniqueID) {
            return element.get();
        }
    }
    return nullptr;
}

}  // namespace arvo
