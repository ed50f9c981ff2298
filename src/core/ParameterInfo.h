// src/core/ParameterInfo.h
#pragma once

// The arguments and return values of one command, each list in definition order. Lookups by
// index take the first entry of that index; indexes need not be contiguous or unique.

#include "core/Parameter.h"
#include "core/ReturnParameter.h"
#include "util/SmallVector.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace arvo {

class CParameterInfo {
public:
    CParameterInfo() : m_definitionStamp(NewDefinitionStamp()) {}
    CParameterInfo(const CParameterInfo& other) : m_definitionStamp(other.m_definitionStamp) { Copy(other); }
    CParameterInfo& operator=(const CParameterInfo& other)
    {
        Copy(other);
        return *this;
    }
    virtual ~CParameterInfo();

    /// Redefines the argument of that index in place (value reset to zeros), or appends one.
    void AddParameter(int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount, bool visible,
                      bool editable);
    void AddParameterEx(int32_t index, std::string_view name, uint32_t typeCode, bool visible, bool editable);
    /// The same for return values, which are never editable.
    void AddReturnParameter(int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount,
                            bool visible);
    void AddHiddenReturnParameter(int32_t index, std::string_view name, uint32_t typeCode);

    /// Both lists become copies of other's, in other's order.
    void Copy(const CParameterInfo& other);
    /// True while both hold the same definitions for certain: one took the other's by Copy (or
    /// AdoptDefinitionsOf) and neither changed a definition since. False says nothing.
    bool HasDefinitionsOf(const CParameterInfo& other) const { return m_definitionStamp == other.m_definitionStamp; }
    /// Records that this one holds other's definitions (the caller compared them), so that
    /// HasDefinitionsOf answers true until a definition changes.
    void AdoptDefinitionsOf(const CParameterInfo& other) { m_definitionStamp = other.m_definitionStamp; }
    void ClearParameters();
    void ClearReturnParameters();

    /// The first argument / return value of that index, or null. Always inline, as the list's
    /// Find: kept out of line, each value access of the gateways paid a call for a slot's load.
    [[gnu::always_inline]] CParameter* FindParameter(int32_t index) { return m_parameters.Find(index); }
    [[gnu::always_inline]] const CParameter* FindParameter(int32_t index) const { return m_parameters.Find(index); }
    [[gnu::always_inline]] CReturnParameter* FindReturnParameter(int32_t index)
    {
        return m_returnParameters.Find(index);
    }
    [[gnu::always_inline]] const CReturnParameter* FindReturnParameter(int32_t index) const
    {
        return m_returnParameters.Find(index);
    }

    /// Name and value text by index; the empty text when no entry has the index.
    std::string GetParameterName(int32_t index) const;
    std::string GetReturnParameterName(int32_t index) const;
    std::string GetParameterValueText(int32_t index) const;
    std::string GetReturnParameterValueText(int32_t index) const;

    size_t GetNumberOfParameters() const { return m_parameters.entries.size(); }
    size_t GetNumberOfReturnParameters() const { return m_returnParameters.entries.size(); }
    /// The lists in definition order (pointers into them stay valid until the next definition).
    std::span<const CParameter> GetParameters() const { return m_parameters.entries; }
    std::span<const CReturnParameter> GetReturnParameters() const { return m_returnParameters.entries; }
    /// The same lists for changing values in place (a definition changed through them would
    /// leave the index table behind).
    std::span<CParameter> GetMutableParameters() { return m_parameters.entries; }
    std::span<CReturnParameter> GetMutableReturnParameters() { return m_returnParameters.entries; }

private:
    /// One list with a direct table from the small indexes commands use to their entry, so a
    /// lookup on the hot path reads one slot instead of walking the list. A slot holds the
    /// entry's byte offset in the list plus one (0: none), so the entry is the list's data plus
    /// the slot, its fields then read at constant displacements from that sum: no multiplication
    /// by the entry's size on any lookup. The few entries of the usual command are held inside
    /// the list: a command built for one call allocates none.
    template <typename Entry>
    struct IndexedList {
        static constexpr int32_t kDirectIndexes = 32;
        using Slot = uint16_t;
        static constexpr Slot kNoSlot = 0;
        // Positions below this have a slot (offset + 1 fits one).
        static constexpr size_t kMaxSlotted = std::numeric_limits<Slot>::max() / sizeof(Entry);
        static constexpr size_t kInlineEntries = 4;

        CSmallVector<Entry, kInlineEntries> entries;
        std::array<Slot, kDirectIndexes> slots{};

        static constexpr Slot SlotOf(size_t position) { return static_cast<Slot>(position * sizeof(Entry) + 1); }

        // Always inline: every value access of a command starts here, most with an index known
        // where it is called.
        [[gnu::always_inline]] const Entry* Find(int32_t index) const
        {
            if (index >= 0 && index < kDirectIndexes) {
                const Slot slot = slots[static_cast<size_t>(index)];
                if (slot != kNoSlot) [[likely]] {
                    // An entry in the list, never null: said so, the callers' null tests of
                    // what Find found fold away on this path. Likely: the accesses name the
                    // indexes their command defines, and laid out straight they take no jump.
                    // (The one subtracted folds into the displacement of the field read.)
                    const auto* entry =
                        reinterpret_cast<const Entry*>(reinterpret_cast<const char*>(entries.data()) + slot - 1);
                    if (entry == nullptr) {
                        __builtin_unreachable();
                    }
                    return entry;
                }
                if (entries.size() <= kMaxSlotted) {
                    return nullptr;  // a short list has a slot for every direct index it holds
                }
            }
            return FindByScan(index);
        }
        [[gnu::always_inline]] Entry* Find(int32_t index)
        {
            return const_cast<Entry*>(std::as_const(*this).Find(index));
        }
        const Entry* FindByScan(int32_t index) const;
        Entry& FindOrAppend(int32_t index);  // the entry of that index, appended when new
        void Clear();
    };

    // A stamp no other state of definitions of any info has had, for each change of one.
    static uint64_t NewDefinitionStamp();
    void DefinitionsChanged() { m_definitionStamp = NewDefinitionStamp(); }

    IndexedList<CParameter> m_parameters;
    IndexedList<CReturnParameter> m_returnParameters;
    // Names the definitions held: a reused command that still holds its pristine twin's stamp
    // takes the twin's values without comparing the lists entry by entry.
    uint64_t m_definitionStamp;
};

}  // namespace arvo
