// src/description/DataRecorderParts.h
#pragma once

// Helpers the data recorder records share for their optional owned parts.

#include "description/DescriptionArchive.h"

#include <memory>

namespace arvo {

// Creates the part when it is absent (true); false when it exists.
template <typename Owned>
bool CreateWhenAbsent(std::unique_ptr<Owned>& owned)
{
    if (owned) {
        return false;
    }
    owned = std::make_unique<Owned>();
    return true;
}

// A presence flag, then the part when present; loading makes the part for any nonzero flag.
template <typename Owned>
void SerializeOptional(CArchive& archive, std::unique_ptr<Owned>& owned)
{
    if (archive.IsStoring()) {
        WriteFlag(archive, owned != nullptr);
        if (owned) {
            owned->Serialize(archive);
        }
        return;
    }
    owned.reset();
    if (ReadFlag(archive)) {
        owned = std::make_unique<Owned>();
        owned->Serialize(archive);
    }
}

}  // namespace arvo
