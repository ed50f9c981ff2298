// src/recorder/RecorderCmdChannel.h
#pragma once

// One of the data recorder's four channels: the object it records, whether it records, and the
// value scale its curve is drawn against.

#include "dictionary/ObjectEntry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

/// How a channel's samples are read: signed 8/16-bit, unsigned 8/16-bit, ... or not at all.
enum RecorderValueKind : int32_t {
    kRecorderValueUnsigned16 = 1,
    kRecorderValueSigned16 = 2,
    kRecorderValueUnsigned32 = 3,
    kRecorderValueSigned32 = 4,
    kRecorderValueFloat32 = 5,
    kRecorderValueNone = 11,
};

/// 16-bit words one sample of that data type takes in the recorder buffer (0: none).
uint32_t RecorderWordsOfType(uint32_t dataType);
/// The value kind of that data type.
int32_t RecorderValueKindOfType(uint32_t dataType);
/// The signed data type of an object of that many bytes (1, 2, 4, 8), else 0.
uint32_t RecorderTypeOfSize(uint32_t sizeInBytes);
/// The object size in bytes of that data type (1, 2, 4, 8), else 0.
uint8_t RecorderSizeOfType(uint32_t dataType);

class CRecorderCmdChannel {
public:
    CRecorderCmdChannel();
    virtual ~CRecorderCmdChannel();
    CRecorderCmdChannel(const CRecorderCmdChannel&) = delete;
    CRecorderCmdChannel& operator=(const CRecorderCmdChannel&) = delete;

    bool IsActive() const { return m_active != 0; }
    void SetActive(bool active) { m_active = active ? 1 : 0; }

    bool IsLeftScale() const { return m_scaleSide == 0; }
    void SetLeftScale() { m_scaleSide = 0; }
    void SetRightScale() { m_scaleSide = 1; }

    /// Stores the object; a type code above 100 stores no type. 0 without an object.
    bool SetObject(uint16_t index, uint8_t subIndex, uint32_t dataType);
    bool GetObject(uint16_t* index, uint8_t* subIndex, uint32_t* dataType) const;
    uint16_t GetObjectIndex() const;
    uint8_t GetObjectSubIndex() const;
    uint32_t GetDataType() const;

    uint32_t GetWords() const;
    int32_t GetValueKind() const;

    /// The object's name, or "0x%.4X-%.2X" of index and sub-index when it has none.
    std::string GetName() const;
    /// The long name of the object's data type.
    std::string GetDataTypeText() const;

    /// A fresh "Variable n" (n = position + 1): no object, inactive, left scale.
    void Reset(int position);

    CObjectEntry* GetObjectEntry() const { return m_object.get(); }

private:
    int m_active = 0;
    std::unique_ptr<CObjectEntry> m_object;  // always present for a constructed channel
    int m_scaleSide = 0;                     // 0 left value scale, 1 right
};

}  // namespace arvo
