// src/paramexport/rules/PdoParameterException.h
#pragma once

// The rules that write PDO mappings (k_Cia301_RpdoMappingFirst..Last, k_Cia301_TpdoMappingFirst..
// Last) and sync-manager PDO assignments (0x1C12, 0x1C13) of object entries by the sub-index 0
// protocol: the count set to 0, then the entries, then the file's count, one object after the other
// in the order in which the file first named them.

#include "paramexport/rules/ParameterException.h"

#include <cstdint>
#include <memory>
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
        /// The first taken entry of the object's sub-index 0; none when the file has none.
        const CObjectEntry* FindCountEntry() const;
        /// Count 0, the entries, the file's count; stops writing after the first refusal.
        bool Write(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) const;
        uint16_t GetIndex() const { return m_index; }

    private:
        bool WriteOne(CObjectEntry& entry) const;

        uint16_t m_index = 0;
        CExportImportCommunicationWrapperBase* m_communication = nullptr;  // not owned
        const CParameterException* m_owner = nullptr;                     // files the refusals
        std::vector<CObjectEntry*> m_entries;                              // not owned
    };

    CPdoParameterException() = default;
    ~CPdoParameterException() override;

    bool Reset() override;
    bool TakeObject(CObjectEntry* entry) override;
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;
    /// The PDO mapping objects.
    static bool IsMappingObject(uint16_t index);

protected:
    virtual bool TakesObject(uint16_t index) const { return IsMappingObject(index); }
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
    };

    ~CEtherCATSyncManagerException() override;
    static bool IsSyncManagerObject(uint16_t index) { return index == 0x1C12 || index == 0x1C13; }

protected:
    bool TakesObject(uint16_t index) const override { return IsSyncManagerObject(index); }
    std::unique_ptr<CPdoMappingException> CreateRecord(uint16_t index) override;
};

}  // namespace arvo
