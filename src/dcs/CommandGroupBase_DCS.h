// src/dcs/CommandGroupBase_DCS.h
#pragma once

// The "Standard" command group of a device: up to five command sets (object dictionary, network
// management, CAN frames, layer setting services, device control) that together form the
// device's command catalogue. The group hands its sets the journal sink and the gateway and
// writes their part of the command-info document.

#include "util/XXMLFile.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace arvo {

class CCommandJournal;
class CCommandSetBase_DCS;
class CGateway;

class CCommandGroupBase_DCS {
public:
    explicit CCommandGroupBase_DCS(std::string name);
    CCommandGroupBase_DCS(const CCommandGroupBase_DCS&) = delete;
    CCommandGroupBase_DCS& operator=(const CCommandGroupBase_DCS&) = delete;
    virtual ~CCommandGroupBase_DCS();

    virtual void InitJournal(CCommandJournal* journal);
    virtual void ResetJournal();
    /// Plants the gateway into every command the group holds; true.
    virtual bool InitGateway(CGateway* gateway);

    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

// The group with its sets, in field order; every operation skips an empty slot.
class CCommandGroupStandard_DCS : public CCommandGroupBase_DCS {
public:
    enum SetSlot : size_t {
        kObjectDictionary = 0,
        kNetworkManagement,
        kGeneralGateway,
        kLayerSettingServices,
        kDeviceControl,
        kSetSlotCount
    };

    CCommandGroupStandard_DCS();
    ~CCommandGroupStandard_DCS() override;

    void InitJournal(CCommandJournal* journal) override;
    void ResetJournal() override;
    bool InitGateway(CGateway* gateway) override;

    /// Appends the "CommandGroup" element (null when it cannot be made) and the elements of the
    /// sets in slot order, stopping at the first set that fails; allSetsWritten tells whether
    /// every set was written.
    CXXMLFile::CElement* WriteCommandInfo(CXXMLFile* document, CXXMLFile::CElement* parent,
                                          bool* allSetsWritten = nullptr) const;

    CCommandSetBase_DCS* GetSet(SetSlot slot) const { return m_sets[slot].get(); }

protected:
    void SetSet(SetSlot slot, std::unique_ptr<CCommandSetBase_DCS> set);

private:
    std::array<std::unique_ptr<CCommandSetBase_DCS>, kSetSlotCount> m_sets;
};

}  // namespace arvo
