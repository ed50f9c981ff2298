// src/util/LogMessage.h
#pragma once

// Turns one log entry at a time into a line through the message's formats.

#include "util/Log.h"
#include "util/LogFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CLogMessage {
public:
    CLogMessage();
    CLogMessage(const CLogMessage&) = delete;
    CLogMessage& operator=(const CLogMessage&) = delete;
    virtual ~CLogMessage();
    // Appends the formats this kind of message uses.
    virtual void CreateFormats() = 0;

    // Makes type and level those of the entry being written; the level must outlive the entry.
    // Inline: every line sets them.
    void SetEntry(LogMessageType type, const CLogMessageLevel& level)
    {
        m_type = static_cast<int32_t>(type);
        m_level = &level;
    }
    // The line of the last format that is not a timing format; empty when there is none.
    std::string Format(const std::string& text);
    // The same line in `line`, whose storage the caller reuses from line to line.
    void FormatInto(const std::string& text, std::string& line);
    // The same line with the text written by `append` straight into it; false, `line` left
    // empty, when the line format cannot take the text that way (FormatInto then builds it).
    bool FormatAppendedInto(LogTextAppender append, const void* context, std::string& line);

    // The debug output's mask while the line format is the debug output's own, which writes
    // the head of a line in place (see CDebugViewLogFormatMask::WritesHeadInPlace); null
    // otherwise.
    CDebugViewLogFormatMask* GetInPlaceMask() const { return m_inPlaceMask; }

    // -1 until the first entry.
    int32_t GetType() const { return m_type; }
    // Null outside an entry.
    const CLogMessageLevel* GetLevel() const { return m_level; }
    // The text of the entry being formatted; empty outside FormatInto.
    const std::string& GetText() const;

protected:
    // Appends a format; the last one that is not a timing format builds the lines.
    void AddFormat(std::unique_ptr<CLogFormat> format);

private:
    std::vector<std::unique_ptr<CLogFormat>> m_formats;
    CLogFormat* m_lineFormat = nullptr;  // one of m_formats, chosen as they are added
    CDebugViewLogFormatMask* m_inPlaceMask = nullptr;  // m_lineFormat's mask, see GetInPlaceMask
    int32_t m_type = -1;
    const CLogMessageLevel* m_level = nullptr;  // not owned
    const std::string* m_text = nullptr;        // the caller's, while it is being formatted
};

// The message of the debug output: its line format, then its timing format.
class CDebugViewLogMessage : public CLogMessage {
public:
    void CreateFormats() override;
};

// Builds the logger's parts.
class CQorLogFactory {
public:
    virtual ~CQorLogFactory();
    static std::unique_ptr<CLogMessage> CreateDebugViewLogMessage();
};

}  // namespace arvo
