// src/paramexport/rules/PeliraPdoParameterException.h
#pragma once

// The PDO mapping and sync-manager assignment rules of a drive whose file holds parameter
// entries: the same sub-index 0 protocol as for object entries, the count first set to the
// one-byte value 0.

#include "paramexport/rules/ParameterException.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace arvo {

class CPeliraPdoParameterException : public CParameterException {
public:
    // The entries of one mapping object, in the order they were taken; the entries are not owned.
    class CPeliraPdoMappingException {
    public:
        CPeliraPdoMappingException(uint16_t index, CExportImportCommunicationWrapperBase* wrapper,
                                   const CParameterException* owner);
        virtual ~CPeliraPdoMappingException();
        CPeliraPdoMappingException(const CPeliraPdoMappingException&) = delete;
        CPeliraPdoMappingException& operator=(const CPeliraPdoMappingException&) = delete;

        void AddEntry(CParameterEntry* entry) { m_entries.push_back(entry); }
        const CParameterEntry* FindCountEntry() const;
        bool Write(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) const;
        uint16_t GetIndex() const { return m_index; }

    private:
        bool WriteOne(CParameterEntry& entry) const;

        uint16_t m_index = 0;
        CExportImportCommunicationWrapperBase* m_communication = nullptr;  // not owned
        const CParameterException* m_owner = nullptr;                     // files the refusals
        std::vector<CParameterEntry*> m_entries;                           // not owned
    };

    CPeliraPdoParameterException() = default;
    ~CPeliraPdoParameterException() override;

    bool Reset() override;
    bool TakeParameter(CParameterEntry* entry) override;
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;

protected:
    virtual bool TakesObject(uint16_t index) const;
    virtual std::unique_ptr<CPeliraPdoMappingException> CreateRecord(uint16_t index);

private:
    std::vector<std::unique_ptr<CPeliraPdoMappingException>> m_records;
};

class CPeliraEtherCATSyncManagerException : public CPeliraPdoParameterException {
public:
    class CSyncManagerChannelException : public CPeliraPdoParameterException::CPeliraPdoMappingException {
    public:
        using CPeliraPdoMappingException::CPeliraPdoMappingException;
        ~CSyncManagerChannelException() override;
    };

    ~CPeliraEtherCATSyncManagerException() override;

protected:
    bool TakesObject(uint16_t index) const override;
    std::unique_ptr<CPeliraPdoMappingException> CreateRecord(uint16_t index) override;
};

}  // namespace arvo
