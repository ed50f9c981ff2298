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
    /// The same, or the shared stand-in of no entry (IsNone) instead of null: an entry without
    /// value and without index that nothing changes. A value access reads its length (0, which
    /// no scalar has) and its bytes (none) as any entry's, with no test for a missing one on the
    /// way of the accesses that find theirs; it must not change the stand-in.
    [[gnu::always_inline]] CParameter* FindParameterOrNone(int32_t index) { return m_parameters.FindOrNone(index); }
    [[gnu::always_inline]] const CParameter* FindParameterOrNone(int32_t index) const
    {
        return m_parameters.FindOrNone(index);
    }
    [[gnu::always_inline]] CReturnParameter* FindReturnParameterOrNone(int32_t index)
    {
        return m_returnParameters.FindOrNone(index);
    }
    [[gnu::always_inline]] const CReturnParameter* FindReturnParameterOrNone(int32_t index) const
    {
        return m_returnParameters.FindOrNone(index);
    }
    static bool IsNone(const CParameter* entry) { return entry == IndexedList<CParameter>::None(); }
    static bool IsNone(const CReturnParameter* entry) { return entry == IndexedList<CReturnParameter>::None(); }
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
    /// entry itself, or the list's shared stand-in for no entry (never null): a value access
    /// then reads the slot and the entry's length at once, without a test for a missing entry on
    /// its way (the stand-in holds no value, whose length no scalar has). The table follows the
    /// entries after every change of the list. The few entries of the usual command are held
    /// inside the list: a command built for one call allocates none.
    template <typename Entry>
    struct IndexedList {
        static constexpr int32_t kDirectIndexes = 32;
        static constexpr size_t kInlineEntries = 4;

        CSmallVector<Entry, kInlineEntries> entries;
        std::array<const Entry*, kDirectIndexes> slots;

        IndexedList() { slots.fill(None()); }
        // A copy points its table at its own entries (a move would leave it pointing at the
        // other's inline ones: the copy stands in for it).
        IndexedList(const IndexedList& other) : entries(other.entries) { Reindex(); }
        IndexedList& operator=(const IndexedList& other)
        {
            if (this != &other) {
                entries = other.entries;
                Reindex();
            }
            return *this;
        }
        ~IndexedList() = default;

        /// The stand-in of no entry: no index, no value, never changed.
        [[gnu::always_inline]] static const Entry* None() { return &s_none; }

        /// The first entry of that index, or None(). Always inline: every value access of a
        /// command starts here, most with an index known where it is called.
        [[gnu::always_inline]] const Entry* FindOrNone(int32_t index) const
        {
            if (index >= 0 && index < kDirectIndexes) [[likely]] {
                return slots[static_cast<size_t>(index)];
            }
            const Entry* found = FindByScan(index);
            return found != nullptr ? found : None();
        }
        [[gnu::always_inline]] Entry* FindOrNone(int32_t index)
        {
            return const_cast<Entry*>(std::as_const(*this).FindOrNone(index));
        }
        /// The first entry of that index, or null.
        [[gnu::always_inline]] const Entry* Find(int32_t index) const
        {
            const Entry* found = FindOrNone(index);
            return found != None() ? found : nullptr;
        }
        [[gnu::always_inline]] Entry* Find(int32_t index)
        {
            return const_cast<Entry*>(std::as_const(*this).Find(index));
        }
        const Entry* FindByScan(int32_t index) const;
        Entry& FindOrAppend(int32_t index);  // the entry of that index, appended when new
        void Clear();
        // The table anew from the first `count` entries (the first of an index has its slot).
        void Reindex(size_t count = std::numeric_limits<size_t>::max());

        static Entry s_none;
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
