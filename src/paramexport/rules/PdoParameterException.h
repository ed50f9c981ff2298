// src/paramexport/rules/PdoParameterException.h
#pragma once

// The rules that write PDOs and sync-manager PDO assignments (0x1C12, 0x1C13) of object entries.
// A PDO (its communication parameters k_Cia301_RpdoCommunicationFirst.. / k_Cia301_Tpdo
// CommunicationFirst.., its mapping k_Cia301_RpdoMappingFirst..Last / k_Cia301_TpdoMappingFirst..
// Last) goes by the CiA 301 procedure: made invalid (bit 31 of its COB-ID, the file's value or
// the one read from the device before), its other communication parameters, its mapping by the
// count (0, the entries, the file's count), its COB-ID last. A PDO whose COB-ID the file gives as
// not writable, or whose device has no communication object, is written without the COB-ID. An
// assignment goes by the count alone. Objects go one after the other in the order in which the
// file first named them; only what the file configures is written.

#include "paramexport/rules/ParameterException.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace arvo {

class CPdoParameterException : public CParameterException {
public:
    // The entries of one mapping object, in the order they were taken; the entries are not owned.
    class CPdoMappingException {
    public:
        CPdoMappingException(uint16_t index, CExportImportCommunicationWrapperBase* wrapper,
                             const CParameterException* owner);
        virtual ~CPdoMappingException();
        CPdoMappingException(const CPdoMappingException&) = delete;
        CPdoMappingException& operator=(const CPdoMappingException&) = delete;

        void AddEntry(CObjectEntry* entry) { m_entries.push_back(entry); }
        /// An entry of the PDO's communication object.
        void AddCommunicationEntry(CObjectEntry* entry) { m_communicationEntries.push_back(entry); }
        /// The first taken entry of the object's sub-index 0; none when the file has none.
        const CObjectEntry* FindCountEntry() const;
        /// The PDO by the CiA 301 procedure; stops writing after the first refusal.
        virtual bool Write(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) const;
        uint16_t GetIndex() const { return m_index; }

    protected:
        /// Count 0, the entries, the file's count; stops writing after the first refusal.
        bool WriteByCount(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running,
                          const std::string& name) const;
        bool WriteOne(CObjectEntry& entry) const;
        // Gives the plan being made the note of the writes that follow; nothing without a plan.
        void Note(const std::string& reason) const;

    private:
        // The COB-ID the PDO is made invalid with and written back with last; none when the PDO
        // is written without it. False when the device's COB-ID cannot be read.
        bool FindCobId(std::optional<uint32_t>& invalid, std::optional<uint32_t>& last, CObjectEntry& cobId) const;
        std::string PdoName() const;

    protected:
        uint16_t m_index = 0;
        CExportImportCommunicationWrapperBase* m_communication = nullptr;  // not owned
        const CParameterException* m_owner = nullptr;                     // files the refusals
        std::vector<CObjectEntry*> m_entries;                              // not owned
        std::vector<CObjectEntry*> m_communicationEntries;                 // not owned
        mutable uint32_t m_group = 0;                                      // of the plan being made
    };

    CPdoParameterException() = default;
    ~CPdoParameterException() override;

    bool Reset() override;
    bool TakeObject(CObjectEntry* entry) override;
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;
    /// The PDO mapping objects.
    static bool IsMappingObject(uint16_t index);
    /// The PDO communication objects.
    static bool IsCommunicationObject(uint16_t index);

protected:
    virtual bool TakesObject(uint16_t index) const { return IsMappingObject(index) || IsCommunicationObject(index); }
    // The index of the record an object's entries go to: a PDO's communication object's go to its mapping's.
    virtual uint16_t RecordIndex(uint16_t index) const;
    virtual std::unique_ptr<CPdoMappingException> CreateRecord(uint16_t index);

private:
    std::vector<std::unique_ptr<CPdoMappingException>> m_records;
};

// The sync-manager PDO assignments of an EtherCAT slave by the same protocol.
class CEtherCATSyncManagerException : public CPdoParameterException {
public:
    class CSyncManagerChannelException : public CPdoParameterException::CPdoMappingException {
    public:
        using CPdoMappingException::CPdoMappingException;
        ~CSyncManagerChannelException() override;
        /// Count 0, the entries, the file's count.
        bool Write(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) const override;
    };

    ~CEtherCATSyncManagerException() override;
    static bool IsSyncManagerObject(uint16_t index) { return index == 0x1C12 || index == 0x1C13; }

protected:
    bool TakesObject(uint16_t index) const override { return IsSyncManagerObject(index); }
    uint16_t RecordIndex(uint16_t index) const override { return index; }
    std::unique_ptr<CPdoMappingException> CreateRecord(uint16_t index) override;
};

}  // namespace arvo
