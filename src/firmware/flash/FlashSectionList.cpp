// src/firmware/flash/FlashSectionList.cpp
#include "firmware/flash/FlashSectionList.h"

#include "firmware/flash/SectionNames.h"
#include "util/KeyedHash.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

namespace arvo {

namespace {

enum AddMode : uint32_t { k_AddCopy = 0, k_Replace = 1, k_KeepExisting = 2, k_Overlay = 3 };

constexpr uint32_t k_ByteUnit = 1;
constexpr uint32_t k_WordUnit = 2;
constexpr uint8_t k_ErasedByte = 0xFF;

// True when no section starts before the end of the one in front of it, sizes in units of
// sizeDivisor bytes.
bool SectionsAreDisjoint(const std::vector<std::unique_ptr<CFlashSection>>& sections, uint32_t sizeDivisor)
{
    for (size_t index = 1; index < sections.size(); ++index) {
        const CFlashSection& previous = *sections[index - 1];
        const uint64_t previousEnd = uint64_t{previous.GetAddress()} + previous.GetSize() / sizeDivisor;
        if (sections[index]->GetAddress() < previousEnd)
            return false;
    }
    return true;
}

// The ranges of the sources of an overlay laid over one another by address, each later one over
// what the earlier left: every address lies in at most one piece, that of the source that writes
// it last. Laying a range costs a lookup and the pieces it covers up, which go.
class COverlayPieces {
public:
    struct SPiece {
        uint64_t end;
        const CFlashSection* source;
        uint64_t sourceFirst;  // the address of the source's first byte
    };

    /// Lays the source's bytes from first to end over the pieces there.
    void Lay(uint64_t first, uint64_t end, const CFlashSection& source)
    {
        if (first >= end)
            return;
        SplitAt(first);
        SplitAt(end);
        const auto from = m_pieces.lower_bound(first);
        const auto hint = m_pieces.erase(from, m_pieces.lower_bound(end));
        m_pieces.emplace_hint(hint, first, SPiece{end, &source, first});
    }

    /// Visits the pieces from start to end in address order, each cut to the range.
    template <class Visitor>
    void Visit(uint64_t start, uint64_t end, const Visitor& visit) const
    {
        auto it = m_pieces.upper_bound(start);
        if (it != m_pieces.begin() && std::prev(it)->second.end > start)
            --it;
        for (; it != m_pieces.end() && it->first < end; ++it)
            visit(std::max(start, it->first), std::min(end, it->second.end), it->second);
    }

private:
    // Cuts the piece that holds the address inside it in two there.
    void SplitAt(uint64_t address)
    {
        auto it = m_pieces.upper_bound(address);
        if (it == m_pieces.begin())
            return;
        --it;
        if (it->first < address && it->second.end > address) {
            SPiece behind = it->second;
            it->second.end = address;
            m_pieces.emplace_hint(std::next(it), address, behind);
        }
    }

    std::map<uint64_t, SPiece> m_pieces;  // by start address
};

}  // namespace

CFlashSectionList::CFlashSectionList()
{
    SelectCrc();
}

CFlashSectionList::~CFlashSectionList() = default;

CFlashSection* CFlashSectionList::GetAt(size_t position) const
{
    return position < m_sections.size() ? m_sections[position].get() : nullptr;
}

void CFlashSectionList::SelectCrc()
{
    m_crc = CreateCrcAlgorithm(m_crcKind);
}

void CFlashSectionList::Clear()
{
    m_sections.clear();
}

bool CFlashSectionList::AddCopy(const CFlashSection* section)
{
    if (section == nullptr)
        return false;
    auto copy = std::make_unique<CFlashSection>();
    copy->CopyFrom(*section);
    return Add(std::move(copy));
}

bool CFlashSectionList::Add(std::unique_ptr<CFlashSection> section)
{
    if (!section)
        return false;
    m_sections.push_back(std::move(section));
    static_cast<void>(DetectAddressUnit());  // false only means detection is off
    return true;
}

void CFlashSectionList::AddAll(std::vector<std::unique_ptr<CFlashSection>> sections)
{
    for (auto& section : sections) {
        if (section)
            m_sections.push_back(std::move(section));
    }
    static_cast<void>(DetectAddressUnit());  // the unit depends on the list as it stands
}

bool CFlashSectionList::AddWithMode(const CFlashSection* section, uint32_t mode, bool& changed)
{
    changed = false;
    if (section == nullptr)
        return false;
    switch (mode) {
    case k_AddCopy:
        return AddCopy(section);
    case k_Replace:
        RemoveSectionsNamed(section->GetName());
        return AddCopy(section);
    case k_KeepExisting:
        return HasSectionNamed(section->GetName()) || AddCopy(section);
    case k_Overlay: {
        if (!section->HasData())
            return false;
        // A size of 0 overlays nothing: the range is counted, never formed as address - 1.
        const uint64_t unitCount = section->GetSize() / UnitOf(*section);
        const bool ownSection = std::any_of(m_sections.begin(), m_sections.end(),
                                            [section](const auto& own) { return own.get() == section; });
        if (!ownSection)
            return OverlaySpan(section->GetAddress(), unitCount, *section, changed);
        CFlashSection source;  // a section of this list overlays what it is about to change
        source.CopyFrom(*section);
        return OverlaySpan(section->GetAddress(), unitCount, source, changed);
    }
    default:
        return false;
    }
}

bool CFlashSectionList::AddAllWithMode(const CFlashSectionList& sources, uint32_t mode, bool& changed)
{
    changed = false;
    const auto& added = sources.m_sections;
    switch (mode) {
    case k_AddCopy:
        AppendCopies(sources, [](size_t) { return true; });
        return true;
    case k_Replace: {
        // Each source removes every section of its name, copies of earlier sources included:
        // what stays of the list are the sections of names no source has, then the last source
        // of each name.
        KeyedHashMap<std::string, size_t> lastOfName;
        for (size_t index = 0; index < added.size(); ++index)
            lastOfName[FoldSectionName(added[index]->GetName())] = index;
        std::erase_if(m_sections, [&lastOfName](const auto& section) {
            return lastOfName.count(FoldSectionName(section->GetName())) != 0;
        });
        AppendCopies(sources, [&](size_t index) { return lastOfName[FoldSectionName(added[index]->GetName())] == index; });
        return true;
    }
    case k_KeepExisting: {
        // A source is added when no section has its name yet, copies of earlier sources included.
        KeyedHashSet<std::string> names;
        for (const auto& section : m_sections)
            names.insert(FoldSectionName(section->GetName()));
        AppendCopies(sources, [&](size_t index) { return names.insert(FoldSectionName(added[index]->GetName())).second; });
        return true;
    }
    case k_Overlay:
        return OverlaySections(sources, changed);
    default:
        return added.empty();  // the first section fails
    }
}

template <class Keep>
void CFlashSectionList::AppendCopies(const CFlashSectionList& sources, const Keep& keep)
{
    bool appended = false;
    for (size_t index = 0; index < sources.m_sections.size(); ++index) {
        if (!keep(index))
            continue;
        auto copy = std::make_unique<CFlashSection>();
        copy->CopyFrom(*sources.m_sections[index]);
        m_sections.push_back(std::move(copy));
        appended = true;
    }
    // The unit depends only on the list as it ends, and a removal does not detect it again.
    if (appended)
        static_cast<void>(DetectAddressUnit());
}

bool CFlashSectionList::FindByName(const std::string& name, CFlashSection*& section) const
{
    for (const auto& candidate : m_sections) {
        if (SectionNamesEqual(candidate->GetName(), name)) {
            section = candidate.get();
            return true;
        }
    }
    return false;
}

void CFlashSectionList::CollectByName(const std::string& name, FlashSectionRefs& found) const
{
    found.clear();
    for (const auto& section : m_sections) {
        if (SectionNamesEqual(section->GetName(), name))
            found.push_back(section.get());
    }
}

void CFlashSectionList::CollectByGroup(const std::string& letter, bool includeUngrouped, FlashSectionRefs& found) const
{
    found.clear();
    for (const auto& section : m_sections) {
        const std::string group = section->GetGroup();
        if (SectionNamesEqual(group, letter) || (includeUngrouped && group.empty())) {
            found.push_back(section.get());
        }
    }
}

bool CFlashSectionList::WriteNamedBytes(const std::string& name, const uint8_t* bytes, uint32_t count)
{
    if (bytes == nullptr)
        return false;
    FlashSectionRefs targets;
    CollectByName(name, targets);
    uint32_t placed = 0;
    for (CFlashSection* section : targets) {
        if (placed == count)
            break;
        const uint32_t take = std::min(section->GetDataLength(), count - placed);
        if (take == 0)
            continue;
        section->WriteData(0, bytes + placed, take);
        placed += take;
    }
    return placed == count;
}

bool CFlashSectionList::ReadNamedBytes(const std::string& name, uint8_t* twoBytes) const
{
    constexpr uint32_t k_Count = 2;
    if (twoBytes == nullptr)
        return false;
    FlashSectionRefs sources;
    CollectByName(name, sources);
    uint32_t read = 0;
    for (const CFlashSection* section : sources) {
        if (read == k_Count)
            break;
        const uint32_t take = std::min(section->GetDataLength(), k_Count - read);
        if (take == 0)
            continue;
        section->ReadData(0, twoBytes + read, take);
        read += take;
    }
    return read == k_Count;
}

bool CFlashSectionList::ReadBytes(uint32_t address, uint8_t* bytes, uint32_t count) const
{
    if (bytes == nullptr)
        return false;
    uint64_t position = uint64_t{address} * m_addressUnit;
    uint32_t produced = 0;
    for (const auto& section : m_sections) {
        if (produced == count)
            break;
        if (!section->HasData())
            continue;
        const uint64_t start = uint64_t{section->GetAddress()} * m_addressUnit;
        const uint64_t end = start + section->GetDataLength();
        if (position < start) {
            const uint32_t fill = static_cast<uint32_t>(std::min<uint64_t>(start - position, count - produced));
            std::memset(bytes + produced, k_ErasedByte, fill);
            produced += fill;
            position += fill;
        }
        if (position >= start && position < end && produced < count) {
            const uint32_t take = static_cast<uint32_t>(std::min<uint64_t>(end - position, count - produced));
            section->ReadData(position - start, bytes + produced, take);
            produced += take;
            position += take;
        }
    }
    return produced == count;
}

bool CFlashSectionList::OverlayRange(uint32_t first, uint32_t last, const uint8_t* bytes, size_t byteCount,
                                     bool& changed)
{
    changed = false;
    if (bytes == nullptr)
        return false;
    const uint64_t unitCount = last >= first ? uint64_t{last} - first + 1 : 0;
    // The source supplies one byte per address; it is never read past byteCount, however wide
    // the range claims to be.
    CFlashSection source;
    source.SetData(bytes, static_cast<uint32_t>(std::min<uint64_t>({unitCount, byteCount, UINT32_MAX})));
    return OverlaySpan(first, unitCount, source, changed);
}

bool CFlashSectionList::OverlaySpan(uint64_t first, uint64_t unitCount, const CFlashSection& source, bool& changed)
{
    changed = false;
    const uint64_t rangeEnd = first + std::min<uint64_t>(unitCount, source.GetDataLength());
    bool allHaveData = true;
    for (const auto& section : m_sections) {
        if (!section->HasData())
            allHaveData = false;
        else if (OverlayOnto(*section, first, first, rangeEnd, source))
            changed = true;
    }
    return allHaveData;
}

bool CFlashSectionList::OverlaySections(const CFlashSectionList& sources, bool& changed)
{
    changed = false;
    // As one source after the other would: a source without data stops before it, and a target
    // without data stops after the first source.
    const bool allHaveData =
        std::all_of(m_sections.begin(), m_sections.end(), [](const auto& section) { return section->HasData(); });
    size_t applied = 0;
    bool overlaid = true;
    for (const auto& source : sources.m_sections) {
        if (!source->HasData()) {
            overlaid = false;
            break;
        }
        ++applied;
        if (!allHaveData) {
            overlaid = false;
            break;
        }
    }
    // What the sources leave at each address is the byte of the last one that writes it: laid
    // over one another first, they meet each target once, whatever their number and however
    // they overlap.
    COverlayPieces pieces;
    for (size_t index = 0; index < applied; ++index) {
        const CFlashSection& source = *sources.m_sections[index];
        const uint64_t first = source.GetAddress();
        pieces.Lay(first, first + std::min<uint64_t>(source.GetSize() / UnitOf(source), source.GetDataLength()),
                   source);
    }
    for (const auto& target : m_sections) {
        if (!target->HasData())
            continue;
        // A target takes bytes only at the addresses whose bytes its data holds, whatever size
        // it declares.
        const uint64_t start = target->GetAddress();
        const uint64_t unit = UnitOf(*target);
        const uint64_t reach =
            start + std::min<uint64_t>(target->GetSize() / unit, (target->GetDataLength() + unit - 1) / unit);
        pieces.Visit(start, reach, [&](uint64_t from, uint64_t to, const COverlayPieces::SPiece& piece) {
            changed = OverlayOnto(*target, piece.sourceFirst, from, to, *piece.source) || changed;
        });
    }
    return overlaid;
}

// Byte i of the source's data goes to address first + i, from rangeStart up to the range's end.
// Works on the pieces of the source's data: a run is copied, a hole erases, and sparse data on
// either side stays sparse. True when a byte was written.
bool CFlashSectionList::OverlayOnto(CFlashSection& target, uint64_t first, uint64_t rangeStart, uint64_t rangeEnd,
                                    const CFlashSection& source)
{
    const uint64_t unit = UnitOf(target);
    const uint64_t sectionStart = target.GetAddress();
    const uint64_t sectionEnd = sectionStart + target.GetSize() / unit;
    const uint64_t from = std::max(rangeStart, sectionStart);
    const uint64_t dataOffset = (from - sectionStart) * unit;
    if (from >= std::min(rangeEnd, sectionEnd) || dataOffset >= target.GetDataLength())
        return false;
    // Only the addresses whose bytes the data holds, the last one's maybe in part.
    const uint64_t reachable = (target.GetDataLength() - dataOffset + unit - 1) / unit;
    const uint64_t to = std::min({rangeEnd, sectionEnd, from + reachable});
    std::vector<uint8_t> spread;  // source bytes, each as often as the target's unit says
    source.VisitData(from - first, to - from, [&](uint64_t offset, const uint8_t* bytes, uint64_t count) {
        const uint64_t at = (first + offset - sectionStart) * unit;
        if (bytes == nullptr) {
            target.EraseData(at, count * unit);
        } else if (unit == k_ByteUnit) {
            target.WriteData(at, bytes, static_cast<size_t>(count));
        } else {
            const uint64_t room = target.GetDataLength() - std::min<uint64_t>(at, target.GetDataLength());
            spread.resize(static_cast<size_t>(std::min(count * unit, room)));
            for (uint64_t i = 0; i < spread.size(); ++i)
                spread[i] = bytes[i / unit];
            target.WriteData(at, spread.data(), spread.size());
        }
    });
    return true;
}

uint32_t CFlashSectionList::UnitOf(const CFlashSection& section)
{
    return section.GetAddressUnit() != 0 ? section.GetAddressUnit() : k_ByteUnit;
}

void CFlashSectionList::SortByAddress(uint32_t order)
{
    const auto byAddress = [](const auto& a, const auto& b) { return a->GetAddress() < b->GetAddress(); };
    if (order == 1) {
        std::stable_sort(m_sections.begin(), m_sections.end(), byAddress);
    } else if (order == 2) {
        std::stable_sort(m_sections.begin(), m_sections.end(),
                         [&byAddress](const auto& a, const auto& b) { return byAddress(b, a); });
    }
}

bool CFlashSectionList::DetectAddressUnit()
{
    if (!m_automaticUnitDetection)
        return false;
    uint32_t unit = k_ByteUnit;
    if (!SectionsAreDisjoint(m_sections, k_ByteUnit) && SectionsAreDisjoint(m_sections, k_WordUnit)) {
        unit = k_WordUnit;
    }
    m_addressUnit = unit;
    for (const auto& section : m_sections)
        section->SetAddressUnit(unit);
    return true;
}

bool CFlashSectionList::Move(size_t from, size_t to)
{
    if (from == to)
        return true;
    if (to > from || from >= m_sections.size())
        return false;
    const auto begin = m_sections.begin();
    std::rotate(begin + static_cast<std::ptrdiff_t>(to), begin + static_cast<std::ptrdiff_t>(from),
                begin + static_cast<std::ptrdiff_t>(from) + 1);
    return true;
}

bool CFlashSectionList::HasSectionNamed(const std::string& name) const
{
    CFlashSection* found = nullptr;
    return FindByName(name, found);
}

void CFlashSectionList::RemoveSectionsNamed(const std::string& name)
{
    std::erase_if(m_sections, [&name](const auto& section) { return SectionNamesEqual(section->GetName(), name); });
}

}  // namespace arvo
