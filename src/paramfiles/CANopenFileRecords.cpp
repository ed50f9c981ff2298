// src/paramfiles/CANopenFileRecords.cpp
#include "paramfiles/CANopenFileRecords.h"

#include "util/LocalTime.h"

#include <algorithm>
#include <ctime>

namespace arvo {

namespace {

// Compares with six fixed characters, so the result depends neither on the locale nor on whether
// char is signed.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int64_t CurrentCalendarTime()
{
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t CombineDateAndTime(int64_t dateFrom, int64_t timeFrom, bool zeroSeconds)
{
    LocalDateTime date;
    LocalDateTime time;
    // The result is built on the split date, of which only the time of day is replaced. If either
    // time cannot be split, or the mix cannot be joined again, dateFrom comes back unchanged.
    if (!SplitLocalTime(dateFrom, &date) || !SplitLocalTime(timeFrom, &time))
        return dateFrom;
    date.hour = time.hour;
    date.minute = time.minute;
    date.second = zeroSeconds ? 0 : time.second;
    int64_t combined = dateFrom;
    return MakeLocalTime(date, &combined) ? combined : dateFrom;
}

// One clock reading serves both times, so a new record shows no modification after its creation.
// This relies on CreationTime being declared before ModificationTime, since members are
// initialised in declaration order.
CFileInfo::CFileInfo() : CreationTime(CurrentCalendarTime()), ModificationTime(CreationTime) {}

void CFileInfo::SetCreationTime(int64_t time)
{
    // The stored time gives the date, the argument hour and minute: 5 March 09:30:12 with an
    // argument at 14:07:31 becomes 5 March 14:07:00.
    CreationTime = CombineDateAndTime(CreationTime, time, true);
}

void CFileInfo::SetCreationDate(int64_t time)
{
    // The roles are swapped against the time setter, and the stored seconds are kept. Time and
    // date can therefore be set in either order.
    CreationTime = CombineDateAndTime(time, CreationTime, false);
}

void CFileInfo::SetModificationTime(int64_t time)
{
    ModificationTime = CombineDateAndTime(ModificationTime, time, true);
}

void CFileInfo::SetModificationDate(int64_t time)
{
    ModificationTime = CombineDateAndTime(time, ModificationTime, false);
}

bool CDeviceInfo::HasBaudrate(uint32_t baudrate) const
{
    return std::any_of(Baudrates.begin(), Baudrates.end(),
                       [baudrate](const auto& entry) { return entry->Baudrate == baudrate; });
}

void CDeviceInfo::AddBaudrate(uint32_t baudrate)
{
    Baudrates.push_back(std::make_unique<CCanBaudrate>(baudrate));
}

void CDeviceInfo::RemoveBaudrate(uint32_t baudrate)
{
    const auto found = std::find_if(Baudrates.begin(), Baudrates.end(),
                                    [baudrate](const auto& entry) { return entry->Baudrate == baudrate; });
    // Stops at the first match; a rate that was added twice is still listed once afterwards.
    if (found != Baudrates.end())
        Baudrates.erase(found);
}

std::string CComments::GetLine(uint16_t number) const
{
    return number < m_lines.size() ? m_lines[number] : std::string();
}

bool CComments::FindLineValue(const std::string& label, std::string* value) const
{
    const auto found = std::find_if(m_lines.begin(), m_lines.end(),
                                    [&label](const std::string& line) { return line.find(label) != std::string::npos; });
    if (found == m_lines.end() || value == nullptr)
        return false;
    // The label's length is cut from the front wherever the label stands in the line.
    const std::string rest = found->substr(std::min(label.size(), found->size()));
    // Trims blanks at both ends by moving two positions towards each other. With the label
    // "Author:" the line "Author:  A. B " leaves "  A. B " and gives "A. B"; a rest of blanks
    // gives an empty text.
    size_t begin = 0;
    size_t end = rest.size();
    while (begin < end && IsBlank(rest[begin]))
        ++begin;
    while (end > begin && IsBlank(rest[end - 1]))
        --end;
    *value = rest.substr(begin, end - begin);
    return true;
}

uint8_t* CDummyUsage::Flag(int number)
{
    uint8_t* flags[] = {&Dummy0001, &Dummy0002, &Dummy0003, &Dummy0004, &Dummy0005, &Dummy0006, &Dummy0007};
    // The numbers start at 1 and the array at 0, so 1 gives Dummy0001 and 7 gives Dummy0007. Any
    // other number gives null, which a caller outside that range must expect.
    return number >= 1 && number <= 7 ? flags[number - 1] : nullptr;
}

CEddFileInfo::CEddFileInfo() : fileCreationDate(CurrentCalendarTime()) {}

void CEddFileInfo::SetFileCreationDate(int64_t time)
{
    fileCreationDate = CombineDateAndTime(time, fileCreationDate, false);
}

}  // namespace arvo
