// src/core/ErrorInfo.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArchive;

// One error: its 32-bit code and the code's text as it was looked up when the error was set.
class CError {
public:
    CError() = default;
    CError(uint32_t code, std::string text);
    virtual ~CError();
    virtual std::unique_ptr<CError> Clone() const;
    // Loads or stores code (32-bit) and text, as the archive's direction says.
    virtual void Serialize(CArchive& archive);

    void SetError(uint32_t code, std::string text);
    uint32_t GetCode() const { return m_code; }
    const std::string& GetText() const { return m_text; }

private:
    uint32_t m_code = 0;
    std::string m_text;
};

// Who raised an error: the layer and class name of the owner and the failing command's name.
class CErrorProducer {
public:
    CErrorProducer() = default;
    virtual ~CErrorProducer();
    virtual std::unique_ptr<CErrorProducer> Clone() const;
    // Loads or stores layer (32-bit), producer name and command name.
    virtual void Serialize(CArchive& archive);

    // Sets layer and producer name and clears the command name.
    void Init(int32_t layer, std::string producerName);

    int32_t GetLayer() const { return m_layer; }
    const std::string& GetProducerName() const { return m_producerName; }
    const std::string& GetCommandName() const { return m_commandName; }
    void SetCommandName(std::string commandName) { m_commandName = std::move(commandName); }

private:
    int32_t m_layer = 0;         // 0 while not set, else 1 interface .. 4 application
    std::string m_producerName;  // as a rule the owner's class name without the leading C
    std::string m_commandName;   // filled in when the error info is stored in a command
};

// The carrier of one failure up through the layers. It owns its error and producer, and every
// copy is deep, so an error info can outlive the owner that raised it.
class CErrorInfo {
public:
    CErrorInfo() = default;
    CErrorInfo(const CErrorInfo& other);
    CErrorInfo& operator=(const CErrorInfo& other);
    CErrorInfo(CErrorInfo&& other) noexcept = default;
    CErrorInfo& operator=(CErrorInfo&& other) noexcept = default;
    // Always inline with a test for the empty one that every layer makes and drops on each
    // command: out of line it cost a call and the members' tests each time.
    [[gnu::always_inline]] virtual ~CErrorInfo()
    {
        if (!IsEmpty()) [[unlikely]] {
            ReleaseParts();
        }
    }
    // Record: error flag, error, producer flag, producer (flags 32-bit; nonzero reads as present).
    virtual void Serialize(CArchive& archive);

    // Replaces the error by the code with its text ("Unknown Error" for a code without text) and
    // the producer by a copy of the given one (none when null).
    void SetError(uint32_t code, const CErrorProducer* producer);
    // SetError without producer.
    void SetErrorCode(uint32_t code);
    // The stored code; 0 when no error is stored.
    uint32_t GetErrorCode() const { return m_error ? m_error->GetCode() : 0; }
    // Always inline for the empty one, as the destructor.
    [[gnu::always_inline]] void Reset()
    {
        if (!IsEmpty()) [[unlikely]] {
            ReleaseParts();
        }
    }
    // Deep copy; assigning an error info to itself changes nothing. Two empty ones meet on
    // nearly every successful command: that costs a test here, not a call.
    CErrorInfo& Assign(const CErrorInfo& other)
    {
        if (IsEmpty() && other.IsEmpty()) {
            return *this;
        }
        return AssignParts(other);
    }
    // A new error info holding a deep copy of this one.
    std::unique_ptr<CErrorInfo> Clone() const;

    bool HasError() const { return m_error != nullptr; }
    /// Neither error nor producer. One test of both pointers or'ed: every layer asks it of the
    /// empty error infos it makes, drops and stores on each command, where two tests cost twice.
    bool IsEmpty() const
    {
        return (reinterpret_cast<uintptr_t>(m_error.get()) | reinterpret_cast<uintptr_t>(m_producer.get())) == 0;
    }
    const CError* GetError() const { return m_error.get(); }
    const CErrorProducer* GetProducer() const { return m_producer.get(); }
    CErrorProducer* GetProducer() { return m_producer.get(); }

private:
    CErrorInfo& AssignParts(const CErrorInfo& other);
    // Frees the error and the producer (both null then). Not marked cold: GCC then took the
    // paths on which an error info may be released for cold ones and laid whole handler tails
    // in their cold sections (the CANopen upload's answer test and return values, which every
    // object read ran through); the unlikely branches that call it say enough.
    void ReleaseParts();

    std::unique_ptr<CError> m_error;
    std::unique_ptr<CErrorProducer> m_producer;
};

/// What a command that succeeded stores: an error info with nothing in it, made once for all.
inline constinit const CErrorInfo k_NoErrorInfo;

}  // namespace arvo
