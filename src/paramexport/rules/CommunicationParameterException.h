// src/paramexport/rules/CommunicationParameterException.h
#pragma once

// The communication rules: a controller's node id and link settings are taken out of the write
// pass and written after it, but never those of the link the import itself talks through (its
// bit rate or frame settings) and never the node id. The link in use is told by the wrapper's
// protocol stack name (and, for the ARVO2 P, its interface name), compared case included.

#include "paramexport/rules/ParameterException.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

// The shared taking and writing of the seven rules; each family gives its object table.
class CCommunicationParameterExceptionBase : public CParameterException {
public:
    // When a held object is written, given the enable flag and the link's names.
    enum class ELinkCondition {
        EnabledAndNotCanOpen,  // flag nonzero and the stack is not "CANopen"
        StackIsNot,            // the stack is not the named one
        NotStackAndInterface,  // not both the named stack and the named interface
    };
    struct SLinkObject {
        uint16_t index;
        ELinkCondition condition;
        const char* stack;      // for StackIsNot and NotStackAndInterface
        const char* interface;  // for NotStackAndInterface
    };

    ~CCommunicationParameterExceptionBase() override;

    bool Enable(int32_t flag) override;
    bool Reset() override;
    /// Sub-index 0 of the kept object or of a written one; a later entry replaces the earlier.
    bool TakeObject(CObjectEntry* entry) override;
    /// The held objects whose condition holds, in table order; the kept object never.
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;

protected:
    CCommunicationParameterExceptionBase(uint16_t keptIndex, std::vector<SLinkObject> written, bool asksInterface);

private:
    bool ConditionHolds(const SLinkObject& object, const std::string& stack, const std::string& interface) const;

    uint16_t m_keptIndex;
    CObjectEntry* m_kept = nullptr;  // not owned; taken, never written
    std::vector<SLinkObject> m_written;
    std::vector<CObjectEntry*> m_held;  // not owned; one per written object, null when not held
    bool m_asksInterface;
    int32_t m_enabled = 1;
};

class CArvoCommunicationParameterException : public CCommunicationParameterExceptionBase {
public:
    CArvoCommunicationParameterException();
};

class CArvo2CommunicationParameterException : public CCommunicationParameterExceptionBase {
public:
    CArvo2CommunicationParameterException();
};

class CArvo4CommunicationParameterException : public CCommunicationParameterExceptionBase {
public:
    CArvo4CommunicationParameterException();
};

class CVoskCommunicationParameterException : public CCommunicationParameterExceptionBase {
public:
    CVoskCommunicationParameterException();
};

class CYelvoCommunicationParameterException : public CCommunicationParameterExceptionBase {
public:
    CYelvoCommunicationParameterException();
};

// ARVO P: its link objects sit at 0x5000.
class CBrelCommunicationParameterException : public CCommunicationParameterExceptionBase {
public:
    CBrelCommunicationParameterException();
};

// ARVO2 P: six objects, the serial settings told apart by the interface as well.
class CBrel2CommunicationParameterException : public CCommunicationParameterExceptionBase {
public:
    CBrel2CommunicationParameterException();
};

}  // namespace arvo
