// src/core/ParameterSet.h
#pragma once

#include "util/SmallVector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace arvo {

class CLayerParameterSet;

// A version that no parameter set or stack has had before (never 0).
uint64_t NewParameterVersion();

// The bytes of a parameter value; the short values that commands carry (a node id, a baud rate,
// a port name) stay inside it.
using CParameterSetValue = CSmallVector<uint8_t, 16>;

// One named byte value of a parameter set: the value given when it was defined and the current
// value that every read returns. A value of no bytes is no value. Sets hold their entries by
// value, so there is no class derived from an entry.
class CParameterSetEntry final {
public:
    CParameterSetEntry() = default;
    CParameterSetEntry(const CParameterSetEntry& other) = default;
    CParameterSetEntry(CParameterSetEntry&& other) noexcept = default;
    CParameterSetEntry& operator=(const CParameterSetEntry& other) = default;
    CParameterSetEntry& operator=(CParameterSetEntry&& other) noexcept = default;
    virtual ~CParameterSetEntry();
    // Copies name, attribute and both values.
    virtual void Assign(const CParameterSetEntry& other);
    // Same name (with case) and same current value; attribute and initial value do not count.
    virtual bool IsEqual(const CParameterSetEntry& other) const;

    // Replaces the initial value by a copy of the bytes; false, and no value, for none.
    bool SetDefaultValue(const void* data, uint32_t length);
    // Replaces the current value by a copy of the bytes; false, and no value, for none.
    bool SetValue(const void* data, uint32_t length);
    // Name, attribute 0 and the text (up to its first NUL) as initial value.
    void SetNameAndText(std::string_view name, std::string_view text);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string_view name);
    int32_t GetAttribute() const { return m_attribute; }
    void SetAttribute(int32_t attribute) { m_attribute = attribute; }
    bool HasDefaultValue() const { return !m_defaultValue.empty(); }
    const CParameterSetValue& GetDefaultValue() const { return m_defaultValue; }
    bool HasValue() const { return !m_value.empty(); }
    const CParameterSetValue& GetValue() const { return m_value; }

private:
    std::string m_name;
    int32_t m_attribute = 0;  // copied with the entry, compared nowhere
    CParameterSetValue m_defaultValue;
    CParameterSetValue m_value;
};

// A small ordered list of named byte values: the layer parameters a command carries and the
// settings of a gateway. Names are found without regard to ASCII case (never by the process
// locale); only RemoveParameter compares them with case. The entries are held in the set itself
// (the first few without any allocation), so an entry found is valid only until entries are
// added or removed.
class CParameterSet {
public:
    CParameterSet() = default;
    CParameterSet(const CParameterSet& other);
    CParameterSet& operator=(const CParameterSet& other);
    virtual ~CParameterSet();
    // Replaces the entries by copies of other's entries.
    virtual void Assign(const CParameterSet& other);
    // Same entries, pairwise in order, by CParameterSetEntry::IsEqual, and as many of them.
    virtual bool IsEqual(const CParameterSet& other) const;
    virtual std::unique_ptr<CParameterSet> Clone() const;
    // This set as a layer set, null for a plain one; the stacks ask it two or three times on
    // every read, where a dynamic_cast or a virtual call would cost more than the read itself.
    const CLayerParameterSet* AsLayerSet() const { return m_layerSet; }

    // The first entry whose name equals the given one without regard to ASCII case; null if none.
    CParameterSetEntry* FindEntry(std::string_view name);
    const CParameterSetEntry* FindEntry(std::string_view name) const;

    // A new entry with the bytes as initial value and no current value; false if the name exists.
    bool DefineParameter(std::string_view name, const void* data, uint32_t length, int32_t attribute);
    // A new entry with the text as initial value and no current value; false if the name exists.
    bool DefineTextParameter(std::string_view name, std::string_view text);
    // A new entry with the bytes as initial and current value; false if the name exists (the
    // existing entry stays as it is) or no bytes are given.
    bool AddParameter(std::string_view name, const void* data, uint32_t length, int32_t attribute);
    // Replaces the current value; false if the name is missing or no bytes are given (which
    // leaves the entry without current value).
    bool SetParameterData(std::string_view name, const void* data, uint32_t length);
    // Replaces the current value by the text up to its first NUL; the empty text removes it (false).
    bool SetParameterText(std::string_view name, std::string_view text);
    // Copies the current value only when size equals its length exactly; else nothing is written.
    bool GetParameterData(std::string_view name, void* buffer, uint32_t size) const;
    // As GetParameterData, but an entry that holds no current value yet answers its initial value
    // (by the same exact-size rule).
    bool GetParameterDataOrInitial(std::string_view name, void* buffer, uint32_t size) const;
    // The current value one character per byte (empty without value); false, text untouched, if
    // the name is missing.
    bool GetParameterText(std::string_view name, std::string& text) const;
    // Removes the first entry whose name equals the given one exactly, with case.
    bool RemoveParameter(std::string_view name);
    // Deletes every entry; always true.
    bool Clear();

    size_t GetEntryCount() const { return m_entries.size(); }
    const CParameterSetEntry* GetEntry(size_t index) const;

    // Sets of the same version hold the same entries: a copy keeps the version of its original,
    // every change that alters an entry gives a new one (0: never changed, no entries). Two sets
    // of different versions may still be alike.
    uint64_t GetVersion() const { return m_version; }
    // Takes the version of a set found alike entry by entry, so that the next test is one compare.
    void AdoptVersionOf(const CParameterSet& alike) { m_version = alike.m_version; }

protected:
    // Called by the layer set's constructors with its own address (a copy or an assignment of
    // the entries never carries it over).
    void MarkAsLayerSet(const CLayerParameterSet* self) { m_layerSet = self; }

private:
    // A version no set has had before.
    void Renew();

    // The place of the first entry FindEntry would give; the entry count when there is none.
    size_t FindEntryIndex(std::string_view name) const;
    // A new entry with name and attribute at the back; null, nothing added, if the name exists.
    CParameterSetEntry* AppendEntry(std::string_view name, int32_t attribute);

    // Layer sets carry one or two entries; gateway settings grow onto the heap.
    CSmallVector<CParameterSetEntry, 2> m_entries;  // in insertion order
    uint64_t m_version = 0;
    const CLayerParameterSet* m_layerSet = nullptr;  // this set, when it is a layer set
};

}  // namespace arvo
