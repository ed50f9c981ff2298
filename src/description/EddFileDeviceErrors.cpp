// src/description/EddFileDeviceErrors.cpp
// The fault branches of "DeviceManager": error bitfields and histories, diagnosis histories with
// their solutions, communication errors.
#include "description/DeviceErrors.h"
#include "description/EddFile.h"
#include "description/Labels.h"
#include "description/ParameterCommError.h"
#include "description/ParameterReference.h"

#include <string>

namespace arvo {

namespace {

// A reference read into a working object; the target keeps its content when the read fails.
struct NamedReference {
    // Child element name, paired with the history member that receives its reference.
    const char* element;
    CParameterReference CEddDeviceDiagnosisHistory::*member;
};
// Both loops in ReadDeviceDiagnosis run over this table, so a new line here is read and stored
// without further code, and also becomes required for every history.
constexpr NamedReference kDiagnosisReferences[] = {
    {"paramMaximumMessages", &CEddDeviceDiagnosisHistory::m_paramMaximumMessages},
    {"paramNewestMessage", &CEddDeviceDiagnosisHistory::m_paramNewestMessage},
    {"paramLastMessage", &CEddDeviceDiagnosisHistory::m_paramLastMessage},
    {"paramFirstMessageBuffer", &CEddDeviceDiagnosisHistory::m_paramFirstMessageBuffer},
};

// Clones each solution, so that every history has its own list and the shared one can be used
// again for the next history.
void CloneSolutionsInto(const SolutionList& source, SolutionList& target)
{
    target.clear();
    for (const auto& solution : source) {
        target.push_back(solution->Clone());
    }
}

}  // namespace

// A description without deviceErrors is valid and leaves the object empty. Bitfields and histories
// are read independently, so a failure in one does not hide the other.
bool CEddFile::ReadDeviceErrors(CDeviceErrors& deviceErrors)
{
    deviceErrors.Clear();
    if (!GotoChild("deviceErrors")) {
        return true;
    }
    const bool bitfields = ReadDeviceErrorBitfields(deviceErrors);
    const bool histories = ReadDeviceErrorHistories(deviceErrors);
    GotoParent();
    return bitfields && histories;
}

bool CEddFile::ReadDeviceErrorBitfields(CDeviceErrors& deviceErrors)
{
    if (!GotoChild("deviceErrorBitfield")) {
        return true;
    }
    bool result = true;
    // Reused for all elements. It is cleared at the start of each pass, and a clone is stored, so
    // later passes do not change what is already in the list.
    CEddDeviceErrorBitfield bitfield;
    do {
        bitfield.m_errorRegister.Reset();
        bitfield.m_warningMask.Reset();
        bitfield.m_errors.clear();
        CParameterReference errorRegister;
        CParameterReference warningMask;
        // The references wait in locals while the error bits go directly into bitfield. If any of
        // the three fails, no clone is taken and the whole bitfield is left out.
        if (ReadReference("errorRegister", errorRegister) && ReadReference("warningMask", warningMask) &&
            ReadDeviceErrorBits(bitfield)) {
            bitfield.m_errorRegister.Copy(errorRegister);
            bitfield.m_warningMask.Copy(warningMask);
            deviceErrors.m_bitfields.push_back(bitfield.Clone());
        } else {
            result = false;
        }
    } while (GotoNextSibling("deviceErrorBitfield"));
    GotoParent();
    return result;
}

// A bitfield must have at least one deviceError. A bad one does not stop the loop, but its false
// result makes the caller drop the bitfield with the errors already collected.
bool CEddFile::ReadDeviceErrorBits(CEddDeviceErrorBitfield& bitfield)
{
    if (!GotoChild("deviceError")) {
        return false;
    }
    bool result = true;
    CEddDeviceError error;
    do {
        error.m_bit = 0;
        error.m_labels.Clear();
        error.m_wizardKinds.clear();
        uint32_t bit = 0;
        CLabels labels;
        if (GetAttributeUInt32("bit", &bit) && ReadLabels(labels)) {
            // The result is not used: wizards are optional and do not reject an error. They go
            // straight into error, so this has to follow the clearing at the top of the loop.
            ReadDeviceErrorWizards(error);
            error.m_bit = bit;
            error.m_labels.Copy(labels);
            bitfield.m_errors.push_back(error.Clone());
        } else {
            result = false;
        }
        PostProgressStep();
    } while (GotoNextSibling("deviceError"));
    GotoParent();
    return result;
}

bool CEddFile::ReadDeviceErrorWizards(CEddDeviceError& error)
{
    if (!GotoChild("wizard")) {
        return true;
    }
    do {
        std::string type;
        if (!GetAttribute("type", &type)) {
            // In a do-while loop this jumps to the condition, so the cursor still moves on to the
            // next wizard.
            continue;
        }
        if (type == "diagnostic") {
            // Kinds are kept in file order, with repeats: "diagnostic", "tuning", "diagnostic"
            // gives 0, 1, 0. Other types leave no entry.
            error.m_wizardKinds.push_back(0);
        } else if (type == "tuning") {
            error.m_wizardKinds.push_back(1);
        }
    } while (GotoNextSibling("wizard"));
    GotoParent();
    return true;
}

bool CEddFile::ReadDeviceErrorHistories(CDeviceErrors& deviceErrors)
{
    SolutionList sharedSolutions;
    // The solutions are siblings of the histories, not children, so they are read once, before the
    // cursor enters the first history. The result is not used: an unreadable solution shortens the
    // list but does not fail the histories.
    ReadSolutions(sharedSolutions);
    if (!GotoChild("deviceErrorHistory")) {
        return true;
    }
    bool result = true;
    CEddDeviceErrorHistory history;
    do {
        history.Reset();
        CParameterReference numberOfErrors;
        CParameterReference firstErrorBuffer;
        std::string uniqueID;
        if (GetAttribute("uniqueID", &uniqueID) && ReadReference("paramNumberOfErrors", numberOfErrors) &&
            ReadReference("paramFirstErrorBuffer", firstErrorBuffer)) {
            history.m_uniqueID = uniqueID;
            history.m_paramNumberOfErrors.Copy(numberOfErrors);
            history.m_paramFirstErrorBuffer.Copy(firstErrorBuffer);
            // Each history receives the full set of solutions, since the elements do not say which
            // history they belong to.
            CloneSolutionsInto(sharedSolutions, history.m_solutions);
            deviceErrors.m_histories.push_back(history.Clone());
        } else {
            result = false;
        }
    } while (GotoNextSibling("deviceErrorHistory"));
    GotoParent();
    return result;
}

bool CEddFile::ReadDeviceDiagnosis(CDeviceDiagnosis& deviceDiagnosis)
{
    deviceDiagnosis.Clear();
    if (!GotoChild("deviceDiagnosis")) {
        return true;
    }
    SolutionList sharedSolutions;
    // As with the error histories, the solutions stand beside the histories and must be read
    // before the cursor goes down; a failure among them is not reported.
    ReadSolutions(sharedSolutions);
    bool result = true;
    if (GotoChild("deviceDiagnosisHistory")) {
        CEddDeviceDiagnosisHistory history;
        do {
            history.Reset();
            // Declared inside the loop so that every history starts with empty references, one for
            // each line of the table.
            CParameterReference references[std::size(kDiagnosisReferences)];
            std::string uniqueID;
            bool read = GetAttribute("uniqueID", &uniqueID);
            // The test of read ends the loop at the first reference that fails.
            for (std::size_t index = 0; read && index < std::size(kDiagnosisReferences); ++index) {
                read = ReadReference(kDiagnosisReferences[index].element, references[index]);
            }
            if (read) {
                history.m_uniqueID = uniqueID;
                // Copying starts only when the ID and all four references have read, so a stored
                // history is complete.
                for (std::size_t index = 0; index < std::size(kDiagnosisReferences); ++index) {
                    (history.*kDiagnosisReferences[index].member).Copy(references[index]);
                }
                CloneSolutionsInto(sharedSolutions, history.m_solutions);
                deviceDiagnosis.m_histories.push_back(history.Clone());
            } else {
                result = false;
            }
        } while (GotoNextSibling("deviceDiagnosisHistory"));
        GotoParent();
    }
    GotoParent();
    return result;
}

// Solutions read before a failure stay in the list: with a good, a bad and a good one, the list
// holds one entry and the result is false.
bool CEddFile::ReadSolutions(SolutionList& solutions)
{
    solutions.clear();
    if (!GotoChild("deviceErrorSolution")) {
        return true;
    }
    bool result = true;
    do {
        CEddDeviceErrorSolution solution;
        if (!ReadErrorSolution(solution)) {
            // A solution that does not read ends the list: what follows is not looked at.
            result = false;
            break;
        }
        solutions.push_back(solution.Clone());
    } while (GotoNextSibling("deviceErrorSolution"));
    // Also reached by the break above, so the cursor returns to the parent in either case.
    GotoParent();
    return result;
}

// Needs a wizard of a known type and at least one enumeration entry reference. On failure the
// wizard type stays at kWizardNone, but references may already have been collected.
bool CEddFile::ReadErrorSolution(CEddDeviceErrorSolution& solution)
{
    solution.m_wizardType = CEddDeviceErrorSolution::kWizardNone;
    solution.m_enumEntryIDRefs.clear();
    std::string type;
    if (GotoChild("wizard")) {
        // Kept in a local so that the cursor leaves the wizard element before the function can
        // return.
        const bool typed = GetAttribute("type", &type);
        GotoParent();
        if (!typed) {
            return false;
        }
    }
    if (!ReadSolutionEnumEntryRefs(solution)) {
        return false;
    }
    if (type == "diagnostic") {
        solution.m_wizardType = CEddDeviceErrorSolution::kWizardDiagnostic;
        return true;
    }
    if (type == "tuning") {
        solution.m_wizardType = CEddDeviceErrorSolution::kWizardTuning;
        return true;
    }
    // Reached when there is no wizard element or its type is neither of the two known ones.
    return false;
}

// Returns false for no reference at all and for any reference without its attribute; the readable
// ones are collected regardless.
bool CEddFile::ReadSolutionEnumEntryRefs(CEddDeviceErrorSolution& solution)
{
    if (!GotoChild("enumEntryIDRef")) {
        return false;
    }
    bool result = true;
    do {
        std::string uniqueIDRef;
        if (GetAttribute("uniqueIDRef", &uniqueIDRef)) {
            solution.m_enumEntryIDRefs.push_back(uniqueIDRef);
        } else {
            result = false;
        }
    } while (GotoNextSibling("enumEntryIDRef"));
    GotoParent();
    return result;
}

bool CEddFile::ReadCommunicationErrors(CCommErrors& commErrors)
{
    commErrors.Clear();
    if (!GotoChild("communicationErrors")) {
        return true;
    }
    bool result = true;
    // An empty communicationErrors element is valid and gives an empty list.
    if (GotoChild("communicationError")) {
        CParameterCommError error;
        do {
            error.m_uniqueID.clear();
            error.m_errorCode = 0;
            error.m_labels.Clear();
            std::string uniqueID;
            CLabels labels;
            uint32_t errorCode = 0;
            // Locals take the three parts first, and error is filled only when all have read. An
            // error that lacks one is left out and turns the result false, without stopping the
            // loop.
            if (GetAttribute("uniqueID", &uniqueID) && ReadLabels(labels) && GetChildUInt32("errorCode", &errorCode)) {
                error.m_uniqueID = uniqueID;
                error.m_errorCode = errorCode;
                error.m_labels.Copy(labels);
                commErrors.m_errors.push_back(error.Clone());
            } else {
                result = false;
            }
            PostProgressStep();
        } while (GotoNextSibling("communicationError"));
        GotoParent();
    }
    // Leaves communicationErrors itself; the step inside the branch left only the
    // communicationError level.
    GotoParent();
    return result;
}

}  // namespace arvo
