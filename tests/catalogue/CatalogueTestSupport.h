#pragma once

// Helpers shared by the catalogue tests: building a command of any lower-layer class by id and
// rendering its definition as one comparable line.

#include "core/CommandRoot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace arvo::test {

using CommandBuilder = std::unique_ptr<CCommandRoot> (*)(uint32_t id);

/// Builds a command the way its users do: by the id constructor, or (protocol classes) by the
/// default constructor followed by InitCommand.
template <class Command>
std::unique_ptr<CCommandRoot> Build(uint32_t id)
{
    if constexpr (std::is_default_constructible_v<Command>) {
        auto command = std::make_unique<Command>();
        command->InitCommand(id);
        return command;
    } else {
        return std::make_unique<Command>(id);
    }
}

/// "name | inputs | returns": each parameter as "index name type[count] marks =value", where the
/// marks are hidden / not-visible / read-only / secret and a value appears only when it is not
/// zero (a Void value as "=<n bytes>"); a fixed value of the wrong length shows "!len=n".
/// Parameters below `firstIndex` are left out.
std::string Signature(const CCommandRoot& command, int32_t firstIndex = 0);

/// The signature without initial values, secret marks and element counts: what the reference
/// lists of the lower-layer commands give.
std::string ListedSignature(const CCommandRoot& command);

/// The ids in [first, last] for which the builder gives a defined command.
std::vector<uint32_t> DefinedIds(CommandBuilder build, uint32_t first, uint32_t last);

/// One expected catalogue row.
struct CatalogueRow {
    CommandBuilder build;
    uint32_t id;
    const char* signature;
};

}  // namespace arvo::test
