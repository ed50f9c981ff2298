// src/paramexport/ImportWritePlan.h
#pragma once

// What an import writes into a device, made whole before the first write. The device's write
// pass and its import rules run against a recorder (CImportPlanRecorder): every read a rule needs
// reaches the device then, every write becomes a step of the plan, in the order the rules give
// (a PDO made invalid, its other communication parameters, its mapping by count, its COB-ID last).
// The plan is then checked (a rule's object the file lacks, a read that found no answer, a value
// of another size than its type's); only a checked plan is written, step by step, and a refused
// step leaves the rest of its group unwritten.

#include "core/ErrorCodes.h"
#include "paramfiles/ParameterFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace arvo {

class CExportImportCommunicationWrapperBase;
class CObjectDictionary;
class CObjectEntry;
class CParameterDevice;
class CParameterProcessBase;

class CImportWritePlan {
public:
    enum class EStep : uint8_t { Object, SafeState };
    // What a refused write means: the import fails, or the rule accepts it (the step's note says why).
    enum class ERefusal : uint8_t { Fails, Accepted };

    // How a rule describes the writes it makes next: their reason, their group, what a refusal means.
    struct SNote {
        std::string reason;
        uint32_t group = 0;  // 0: a step of its own
        ERefusal refusal = ERefusal::Fails;
        std::optional<std::vector<uint8_t>> fallback;  // written in place of a refused value
    };
    struct SStep {
        EStep kind = EStep::Object;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        std::vector<uint8_t> value;  // the bytes on the wire, in the object's size
        SNote note;
        std::shared_ptr<CObjectEntry> entry;  // the entry as it is written (name and type for the report)
    };
    struct SRead {
        uint16_t index = 0;
        uint8_t subIndex = 0;
        bool answered = false;
        uint32_t errorCode = 0;
        std::vector<uint8_t> value;
    };
    struct SProblem {
        uint16_t index = 0;
        uint8_t subIndex = 0;
        std::string name;
        std::string text;
        uint32_t errorCode = 0;  // the code the import fails with
        bool reported = false;   // the rule filed it in the report itself
    };

    static constexpr const char* k_FileValue = "the file's value";

    CImportWritePlan() = default;
    CImportWritePlan(const CImportWritePlan&) = delete;
    CImportWritePlan& operator=(const CImportWritePlan&) = delete;

    /// Runs the device's write pass over the dictionary against a recorder of this plan and gives
    /// the device its own wrapper back. False without a wrapper or when the run was stopped.
    bool Make(CParameterDevice& device, CObjectDictionary& dictionary, const RunningFlag* running);
    /// True when nothing stands in the way of the first write.
    bool IsChecked() const { return m_problems.empty(); }
    /// Writes the steps in order while running; a refusal is filed as an object error, fails the
    /// plan (unless the step accepts it) and leaves the later steps of its group unwritten. The
    /// progress runs over the dictionary's writable entries. True when every write succeeded.
    bool Write(CParameterDevice& device, CParameterProcessBase* process, CObjectDictionary& dictionary,
               const RunningFlag* running);

    // Filled while the plan is made.
    void AddStep(const CObjectEntry& entry);
    void AddSafeState();
    void AddRead(SRead read) { m_reads.push_back(std::move(read)); }
    /// Something that stands in the way of the first write; the code is the one the import fails with.
    void AddProblem(uint16_t index, uint8_t subIndex, const std::string& name, const std::string& text,
                    uint32_t errorCode = k_Error_BadParameter, bool reported = false);
    /// The note of the steps added from now on; a rule gives the default note back when it is done.
    void SetNote(SNote note) { m_note = std::move(note); }
    void ClearNote() { m_note = DefaultNote(); }
    /// A group number no step has yet.
    uint32_t NewGroup() { return ++m_lastGroup; }
    /// The dictionary the plan is made from; null outside Make.
    const CObjectDictionary* GetDictionary() const { return m_dictionary; }

    const std::vector<SStep>& Steps() const { return m_steps; }
    /// The device's answers the rules read while the plan was made, in their order.
    const std::vector<SRead>& Reads() const { return m_reads; }
    const std::vector<SProblem>& Problems() const { return m_problems; }
    /// The steps written (refused ones not counted) by the last Write.
    size_t WrittenCount() const { return m_written; }
    /// One line per step: "0x1A00/0 := 0x00 (1 byte): TPDO 1 mapping cleared".
    static std::string StepText(const SStep& step);
    static std::string ProblemText(const SProblem& problem);

private:
    static SNote DefaultNote() { return SNote{k_FileValue, 0, ERefusal::Fails, std::nullopt}; }
    // Writes one step and its fallback; true when written or the refusal is accepted.
    bool WriteStep(CParameterDevice& device, const SStep& step);

    std::vector<SStep> m_steps;
    std::vector<SRead> m_reads;
    std::vector<SProblem> m_problems;
    SNote m_note = DefaultNote();
    uint32_t m_lastGroup = 0;
    const CObjectDictionary* m_dictionary = nullptr;  // not owned
    size_t m_written = 0;
};

}  // namespace arvo
