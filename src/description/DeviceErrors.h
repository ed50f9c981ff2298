// src/description/DeviceErrors.h
#pragma once

#include "description/Labels.h"
#include "description/ParameterReference.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CParameterCommError;

// What a "deviceErrorSolution" offers: a wizard kind and the enumeration entries it names.
class CEddDeviceErrorSolution {
public:
    enum WizardType : int32_t { kWizardNone = 0, kWizardDiagnostic = 1, kWizardTuning = 2 };

    CEddDeviceErrorSolution() = default;
    CEddDeviceErrorSolution(const CEddDeviceErrorSolution&) = delete;
    CEddDeviceErrorSolution& operator=(const CEddDeviceErrorSolution&) = delete;
    virtual ~CEddDeviceErrorSolution() = default;
    virtual std::unique_ptr<CEddDeviceErrorSolution> Clone() const;

    int32_t m_wizardType = kWizardNone;
    std::list<std::string> m_enumEntryIDRefs;  // uniqueIDRef of each "enumEntryIDRef", in order
};

using SolutionList = std::list<std::unique_ptr<CEddDeviceErrorSolution>>;

// One described bit of an error register.
class CEddDeviceError {
public:
    CEddDeviceError() = default;
    CEddDeviceError(const CEddDeviceError&) = delete;
    CEddDeviceError& operator=(const CEddDeviceError&) = delete;
    virtual ~CEddDeviceError() = default;
    virtual std::unique_ptr<CEddDeviceError> Clone() const;

    void Copy(const CEddDeviceError& other);

    uint32_t m_bit = 0;
    CLabels m_labels;
    // The wizards that help with this bit: 0 diagnosis, 1 tuning (unlike a solution's kinds).
    std::list<int32_t> m_wizardKinds;
};

// A "deviceErrorBitfield": the register parameter holding the error bits, the mask parameter of
// the warnings and the description of each bit.
class CEddDeviceErrorBitfield {
public:
    CEddDeviceErrorBitfield() = default;
    CEddDeviceErrorBitfield(const CEddDeviceErrorBitfield&) = delete;
    CEddDeviceErrorBitfield& operator=(const CEddDeviceErrorBitfield&) = delete;
    virtual ~CEddDeviceErrorBitfield() = default;
    virtual std::unique_ptr<CEddDeviceErrorBitfield> Clone() const;

    void Copy(const CEddDeviceErrorBitfield& other);

    CParameterReference m_errorRegister;
    CParameterReference m_warningMask;
    std::list<std::unique_ptr<CEddDeviceError>> m_errors;
};

// A "deviceErrorHistory": the parameters that count and buffer the stored errors.
class CEddDeviceErrorHistory {
public:
    CEddDeviceErrorHistory() { Reset(); }
    CEddDeviceErrorHistory(const CEddDeviceErrorHistory&) = delete;
    CEddDeviceErrorHistory& operator=(const CEddDeviceErrorHistory&) = delete;
    virtual ~CEddDeviceErrorHistory() = default;
    virtual std::unique_ptr<CEddDeviceErrorHistory> Clone() const;

    void Reset();
    void Copy(const CEddDeviceErrorHistory& other);

    std::string m_uniqueID;
    CParameterReference m_paramNumberOfErrors;
    CParameterReference m_paramFirstErrorBuffer;
    SolutionList m_solutions;
};

// A "deviceDiagnosisHistory": the parameters of a ring of diagnosis messages.
class CEddDeviceDiagnosisHistory {
public:
    CEddDeviceDiagnosisHistory() { Reset(); }
    CEddDeviceDiagnosisHistory(const CEddDeviceDiagnosisHistory&) = delete;
    CEddDeviceDiagnosisHistory& operator=(const CEddDeviceDiagnosisHistory&) = delete;
    virtual ~CEddDeviceDiagnosisHistory() = default;
    virtual std::unique_ptr<CEddDeviceDiagnosisHistory> Clone() const;

    void Reset();
    void Copy(const CEddDeviceDiagnosisHistory& other);

    std::string m_uniqueID;
    CParameterReference m_paramMaximumMessages;
    CParameterReference m_paramNewestMessage;
    CParameterReference m_paramLastMessage;
    CParameterReference m_paramFirstMessageBuffer;
    SolutionList m_solutions;
};

// The "deviceErrors" of a description: its error bitfields and its error histories.
class CDeviceErrors {
public:
    CDeviceErrors() = default;
    CDeviceErrors(const CDeviceErrors&) = delete;
    CDeviceErrors& operator=(const CDeviceErrors&) = delete;
    virtual ~CDeviceErrors() = default;

    // Deep copy; a member of a derived class is copied by its own Clone.
    void Copy(const CDeviceErrors& other);
    void Clear();

    std::list<std::unique_ptr<CEddDeviceErrorBitfield>> m_bitfields;
    std::list<std::unique_ptr<CEddDeviceErrorHistory>> m_histories;
};

// The "deviceDiagnosis" of a description: its diagnosis histories.
class CDeviceDiagnosis {
public:
    CDeviceDiagnosis() = default;
    CDeviceDiagnosis(const CDeviceDiagnosis&) = delete;
    CDeviceDiagnosis& operator=(const CDeviceDiagnosis&) = delete;
    virtual ~CDeviceDiagnosis() = default;

    void Clear() { m_histories.clear(); }

    std::list<std::unique_ptr<CEddDeviceDiagnosisHistory>> m_histories;
};

// The "communicationErrors" of a description.
class CCommErrors {
public:
    CCommErrors();
    CCommErrors(const CCommErrors&) = delete;
    CCommErrors& operator=(const CCommErrors&) = delete;
    virtual ~CCommErrors();

    void Clear();

    std::list<std::unique_ptr<CParameterCommError>> m_errors;
};

}  // namespace arvo
