// src/paramexport/rules/CommunicationParameterException.cpp
#include "paramexport/rules/CommunicationParameterException.h"

#include "dictionary/ObjectEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"

#include <algorithm>
#include <utility>

namespace arvo {

namespace {

using ELink = CCommunicationParameterExceptionBase::ELinkCondition;
using SLink = CCommunicationParameterExceptionBase::SLinkObject;

// Holds back a controller's communication settings during the write pass and writes them
// afterwards, leaving out those that would change the link in use. The families differ just in the
// table they hand to the shared base: which object is kept, which ones may be written and under
// what condition. Taking files an entry under its table row, and writing asks the wrapper for the
// link's names, tests the rows in order and then forgets the entries.
constexpr char k_CanOpen[] = "CANopen";
constexpr char k_SerialV1[] = "DRAVO_RS232";
constexpr char k_SerialV2[] = "DRAVO SERIAL V2";
constexpr char k_Infoteam[] = "INFOTEAM SERIAL";

// ARVO and ARVO2: the serial settings belong to the serial protocol V1 link.
std::vector<SLink> ArvoObjects()
{
    // With the stack "DRAVO_RS232" in use, 0x2002 and 0x2005 are held back and 0x2001 is written
    // if the rule is enabled; with "CANopen" it is the other way round.
    return {{0x2001, ELink::EnabledAndNotCanOpen, nullptr, nullptr},
            {0x2002, ELink::StackIsNot, k_SerialV1, nullptr},
            {0x2005, ELink::StackIsNot, k_SerialV1, nullptr}};
}

// ARVO4, VOSK and YELVO: 0x2002 belongs to serial V2; 0x2005 is still compared with the V1 stack.
std::vector<SLink> Arvo4Objects()
{
    return {{0x2001, ELink::EnabledAndNotCanOpen, nullptr, nullptr},
            {0x2002, ELink::StackIsNot, k_SerialV2, nullptr},
            {0x2005, ELink::StackIsNot, k_SerialV1, nullptr}};
}

}  // namespace

// The table is moved into m_written first and m_held is sized from it, which relies on m_written
// being declared before m_held in the class.
CCommunicationParameterExceptionBase::CCommunicationParameterExceptionBase(uint16_t keptIndex,
                                                                           std::vector<SLinkObject> written,
                                                                           bool asksInterface)
    : m_keptIndex(keptIndex),
      m_written(std::move(written)),
      m_held(m_written.size(), nullptr),
      m_asksInterface(asksInterface)
{}

CCommunicationParameterExceptionBase::~CCommunicationParameterExceptionBase() = default;

bool CCommunicationParameterExceptionBase::Enable(int32_t flag)
{
    m_enabled = flag;
    return true;
}

bool CCommunicationParameterExceptionBase::Reset()
{
    // The slots are emptied but not removed, since m_held must stay as long as m_written. The
    // enable flag outlives a reset.
    m_kept = nullptr;
    std::fill(m_held.begin(), m_held.end(), nullptr);
    m_count = 0;
    return true;
}

bool CCommunicationParameterExceptionBase::TakeObject(CObjectEntry* entry)
{
    if (entry == nullptr || entry->m_subIndex != 0)
        return false;
    CObjectEntry** slot = nullptr;
    if (entry->GetIndex() == m_keptIndex)
        slot = &m_kept;
    for (size_t i = 0; slot == nullptr && i < m_written.size(); ++i) {
        if (m_written[i].index == entry->GetIndex())
            slot = &m_held[i];
    }
    if (slot == nullptr)
        return false;
    *slot = entry;
    // An entry that replaces an earlier one is counted too, so the progress covers what was taken
    // and not just what is still held.
    ++m_count;
    return true;
}

bool CCommunicationParameterExceptionBase::ConditionHolds(const SLinkObject& object, const std::string& stack,
                                                          const std::string& interface) const
{
    switch (object.condition) {
    case ELinkCondition::EnabledAndNotCanOpen:
        return m_enabled != 0 && stack != k_CanOpen;
    case ELinkCondition::StackIsNot:
        // This compares text, not pointers. A table row with this condition or the next must
        // therefore name a stack, as a null pointer cannot be compared with a string.
        return stack != object.stack;
    case ELinkCondition::NotStackAndInterface:
        return !(stack == object.stack && interface == object.interface);
    }
    return false;
}

bool CCommunicationParameterExceptionBase::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                     const RunningFlag* running)
{
    // The caller's progress jumps to the end at once, while position follows the real writes. With
    // progress 10, three entries taken and one written, 11 is posted and then 13, so objects left
    // out do not hold the display back.
    int32_t position = progress;
    progress += m_count;
    bool result = false;
    std::string stack;
    std::string interface;
    if (m_communication != nullptr) {
        // Without the link's names nothing can be told apart: the held objects are dropped.
        result = true;
        // The interface name is asked for just where the table needs it, so a wrapper that cannot
        // tell it does not stop the other families. Unknown names skip the loop but still count as
        // success.
        const bool namesKnown = m_communication->GetProtocolStackName(stack) &&
                                (!m_asksInterface || m_communication->GetInterfaceName(interface));
        for (size_t i = 0; namesKnown && i < m_written.size(); ++i) {
            if (m_held[i] == nullptr || !ConditionHolds(m_written[i], stack, interface))
                continue;
            if (!WriteObjectWhileRunning(*m_held[i], running))
                result = false;
            PostPosition(process, ++position);
        }
    }
    PostPosition(process, progress);
    Reset();
    return result;
}

CArvoCommunicationParameterException::CArvoCommunicationParameterException()
    : CCommunicationParameterExceptionBase(0x2000, ArvoObjects(), false)
{}

CArvo2CommunicationParameterException::CArvo2CommunicationParameterException()
    : CCommunicationParameterExceptionBase(0x2000, ArvoObjects(), false)
{}

CArvo4CommunicationParameterException::CArvo4CommunicationParameterException()
    : CCommunicationParameterExceptionBase(0x2000, Arvo4Objects(), false)
{}

CVoskCommunicationParameterException::CVoskCommunicationParameterException()
    : CCommunicationParameterExceptionBase(0x2000, Arvo4Objects(), false)
{}

CYelvoCommunicationParameterException::CYelvoCommunicationParameterException()
    : CCommunicationParameterExceptionBase(0x2000, Arvo4Objects(), false)
{}

CBrelCommunicationParameterException::CBrelCommunicationParameterException()
    : CCommunicationParameterExceptionBase(0x5000,
                                           {{0x5001, ELink::EnabledAndNotCanOpen, nullptr, nullptr},
                                            {0x2002, ELink::StackIsNot, k_Infoteam, nullptr},
                                            {0x5005, ELink::StackIsNot, k_Infoteam, nullptr}},
                                           false)
{}

// Here the stack alone does not identify the link, so the interface name is asked for as well.
// Over "DRAVO SERIAL V2" on "USB", 0x2006 stays unwritten while 0x2002 and 0x2005 are written; on
// "RS232" it is the reverse.
CBrel2CommunicationParameterException::CBrel2CommunicationParameterException()
    : CCommunicationParameterExceptionBase(0x2000,
                                           {{0x2001, ELink::EnabledAndNotCanOpen, nullptr, nullptr},
                                            {0x2007, ELink::EnabledAndNotCanOpen, nullptr, nullptr},
                                            {0x2002, ELink::NotStackAndInterface, k_SerialV2, "RS232"},
                                            {0x2005, ELink::NotStackAndInterface, k_SerialV2, "RS232"},
                                            {0x2006, ELink::NotStackAndInterface, k_SerialV2, "USB"}},
                                           true)
{}

}  // namespace arvo
