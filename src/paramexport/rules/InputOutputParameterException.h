// src/paramexport/rules/InputOutputParameterException.h
#pragma once

// The input/output rules: the configuration objects whose sub-entries each hold one assignment
// value are taken out of the write pass and written afterwards so that no value about to be
// written is still held by another sub-entry of the same object. The holder is moved to a free
// value (two-byte scheme) or cleared to 255 first (one-byte and PELIRA schemes).

#include "paramexport/rules/ParameterException.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace arvo {

// Two-byte assignments of ARVO, ARVO2 and ARVO3: a conflicting holder is moved to the lowest
// free value, the controller goes to its safe state after each object, and the functionality
// objects follow the configuration.
class CInputOutputParameterException : public CParameterException {
public:
    // One configuration object: its file entries and a mirror of the controller's values.
    class CInputOutputConfigurationException {
    public:
        CInputOutputConfigurationException(uint16_t index, CExportImportCommunicationWrapperBase* wrapper,
                                           CInputOutputParameterException* owner);
        ~CInputOutputConfigurationException();
        CInputOutputConfigurationException(const CInputOutputConfigurationException&) = delete;
        CInputOutputConfigurationException& operator=(const CInputOutputConfigurationException&) = delete;

        uint16_t GetIndex() const { return m_index; }
        void AddEntry(CObjectEntry* entry) { m_entries.push_back(entry); }
        /// Mirror, write each file entry after freeing its value, safe state; false when one failed.
        bool Write(CParameterProcessBase* process, int32_t& position);
        /// Moves the mirror copy that holds the entry's value to the lowest free value 0..15.
        bool FreeValue(const CObjectEntry& entry);
        void ClearDeviceValues();

    private:
        uint16_t m_index;
        CExportImportCommunicationWrapperBase* m_communication;  // not owned
        CInputOutputParameterException* m_owner;                 // not owned
        std::vector<CObjectEntry*> m_entries;                    // not owned, taken order
        std::vector<std::unique_ptr<CObjectEntry>> m_mirror;     // the controller's current values
    };

    ~CInputOutputParameterException() override;
    bool Reset() override;
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;

protected:
    CInputOutputParameterException(std::vector<uint16_t> configurationObjects,
                                   std::vector<uint16_t> functionalityObjects);
    bool TakeInputOutputObject(CObjectEntry* entry);

private:
    std::vector<uint16_t> m_configurationObjects;
    std::vector<uint16_t> m_functionalityObjects;
    std::vector<std::unique_ptr<CInputOutputConfigurationException>> m_records;
    std::vector<CObjectEntry*> m_functionality;  // not owned, taken order
};

class CArvoInputOutputParameterException : public CInputOutputParameterException {
public:
    CArvoInputOutputParameterException();
    bool TakeObject(CObjectEntry* entry) override;
};

// ARVO2 and ARVO3.
class CArvo2InputOutputParameterException : public CInputOutputParameterException {
public:
    CArvo2InputOutputParameterException();
    bool TakeObject(CObjectEntry* entry) override;
};

// One configuration object of the one-byte scheme.
class CInputOutputConfigurationException {
public:
    CInputOutputConfigurationException(uint16_t index, CExportImportCommunicationWrapperBase* wrapper,
                                       CParameterException* owner);
    ~CInputOutputConfigurationException();
    CInputOutputConfigurationException(const CInputOutputConfigurationException&) = delete;
    CInputOutputConfigurationException& operator=(const CInputOutputConfigurationException&) = delete;

    uint16_t GetIndex() const { return m_index; }
    void AddEntry(CObjectEntry* entry) { m_entries.push_back(entry); }
    /// Clears changed and unlisted assignments, then writes the file's sub-entries (not sub 0).
    bool Write(CParameterProcessBase* process, int32_t& position, const RunningFlag* running);
    bool ClearChangedAssignments(const RunningFlag* running);
    /// Clears the controller's sub-entries the file does not list, up to the controller's count.
    bool ClearUnlistedAssignments(const RunningFlag* running);
    /// Writes 255 into the entry's sub-entry; the entry keeps its value.
    bool WriteUnassigned(CObjectEntry& entry, const RunningFlag* running);

    /// Sub-indices probed at most, whatever count the controller states.
    static constexpr uint8_t k_MaxProbedSubIndex = 126;
    static constexpr uint8_t k_Unassigned = 255;

private:
    bool ListsSubIndex(uint8_t subIndex) const;

    CParameterException* m_owner;                            // not owned
    CExportImportCommunicationWrapperBase* m_communication;  // not owned
    std::vector<std::unique_ptr<CObjectEntry>> m_mirror;     // the controller's current values
    std::vector<CObjectEntry*> m_entries;                    // not owned, taken order
    uint16_t m_index;
};

// The one-byte scheme's taking and writing; ARVO4, VOSK and YELVO give their objects.
class COneByteInputOutputParameterException : public CParameterException {
public:
    ~COneByteInputOutputParameterException() override;
    bool Reset() override;
    bool TakeObject(CObjectEntry* entry) override;
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;

protected:
    COneByteInputOutputParameterException(std::vector<uint16_t> objects, bool takesSubIndexZero);

private:
    std::vector<uint16_t> m_objects;
    bool m_takesSubIndexZero;
    std::vector<std::unique_ptr<CInputOutputConfigurationException>> m_records;
};

class CArvo4InputOutputParameterException : public COneByteInputOutputParameterException {
public:
    CArvo4InputOutputParameterException();
};

class CVoskInputOutputParameterException : public COneByteInputOutputParameterException {
public:
    CVoskInputOutputParameterException();
};

class CYelvoInputOutputParameterException : public COneByteInputOutputParameterException {
public:
    CYelvoInputOutputParameterException();
};

// PELIRA parameters: every listed sub-entry first set to 255, then the file's values.
class CPeliraInputOutputParameterException : public CParameterException {
public:
    class CInputOutputConfigurationException {
    public:
        CInputOutputConfigurationException(uint16_t index, CExportImportCommunicationWrapperBase* wrapper,
                                           CPeliraInputOutputParameterException* owner);
        ~CInputOutputConfigurationException();
        CInputOutputConfigurationException(const CInputOutputConfigurationException&) = delete;
        CInputOutputConfigurationException& operator=(const CInputOutputConfigurationException&) = delete;

        uint16_t GetIndex() const { return m_index; }
        void AddEntry(CParameterEntry* entry) { m_entries.push_back(entry); }
        bool Write(CParameterProcessBase* process, int32_t& position, const RunningFlag* running);

    private:
        CExportImportCommunicationWrapperBase* m_communication;  // not owned
        CPeliraInputOutputParameterException* m_owner;           // not owned
        std::vector<CParameterEntry*> m_entries;                 // not owned, taken order
        uint16_t m_index;
    };

    ~CPeliraInputOutputParameterException() override;
    bool Reset() override;
    bool TakeParameter(CParameterEntry* entry) override;
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;

private:
    std::vector<std::unique_ptr<CInputOutputConfigurationException>> m_records;
};

}  // namespace arvo
