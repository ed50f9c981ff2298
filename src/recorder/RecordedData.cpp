// src/recorder/RecordedData.cpp
#include "recorder/RecordedData.h"

#include "platform/Archive.h"

#include <utility>

namespace arvo {

namespace {

// The smallest channel record: two empty strings, axis, five 32-bit fields.
constexpr size_t k_MinChannelRecordBytes = 1 + 4 + 1 + 1 + 4 + 4 + 4 + 4;

// Ends the header and each row, the last row included, so the table finishes with a line break.
constexpr char k_LineEnd[] = "\r\n";

// Rows are gathered up to this size before they go to the sink (a single longer row goes alone).
constexpr size_t k_TablePieceBytes = 64 * 1024;

// The sink that appends every piece to one string.
TablePieceSink AppendTo(std::string& file)
{
    // Captures the string by reference, so it must outlive the sink. It answers true every time,
    // so an export into memory is never stopped by its sink.
    return [&file](std::string_view piece) {
        file += piece;
        return true;
    };
}

}  // namespace

CRecordedData::~CRecordedData() = default;

int CRecordedData::AddChannel(const std::string& name, int32_t typeCode, const std::string& timeUnit, uint8_t axis,
                              int32_t visible, int32_t displayMode)
{
    auto channel = std::make_unique<CRecordedDataChannel>();
    channel->Init(name, typeCode, timeUnit, axis, visible, displayMode);
    m_channels.push_back(std::move(channel));
    // The new channel is already in the list, so count - 1 is its position: the first channel
    // added gets 0.
    return GetChannelCount() - 1;
}

// A new type code affects only raw bytes appended later. Samples already held were converted when
// they arrived and are not converted again.
bool CRecordedData::SetChannel(int position, const std::string& name, int32_t typeCode, const std::string& timeUnit,
                               uint8_t axis)
{
    CRecordedDataChannel* channel = GetChannel(position);
    if (channel == nullptr) {
        return false;
    }
    channel->SetName(name);
    channel->SetTypeCode(typeCode);
    channel->SetTimeUnit(timeUnit);
    channel->SetAxis(axis);
    return true;
}

// The list keeps ownership. Adding channels leaves the pointer valid because each channel is
// allocated separately, but RemoveAllChannels or a successful Load destroys the channel behind it,
// and after Swap it belongs to the other object.
CRecordedDataChannel* CRecordedData::GetChannel(int position) const
{
    if (position < 0 || position >= GetChannelCount()) {
        return nullptr;
    }
    return m_channels[static_cast<size_t>(position)].get();
}

void CRecordedData::ClearAllSamples()
{
    for (const auto& channel : m_channels) {
        channel->ClearSamples();
    }
}

void CRecordedData::SetChannelVisible(int position, int32_t visible)
{
    if (CRecordedDataChannel* channel = GetChannel(position)) {
        channel->SetVisible(visible);
    }
}

void CRecordedData::SetChannelDisplayMode(int position, int32_t mode)
{
    if (CRecordedDataChannel* channel = GetChannel(position)) {
        channel->SetDisplayMode(mode);
    }
}

bool CRecordedData::AddSamples(int position, const void* raw, size_t byteCount, int32_t timeStep)
{
    CRecordedDataChannel* channel = GetChannel(position);
    if (channel == nullptr) {
        return false;
    }
    // The channel's own type code decides how the bytes are split and read, so it has to be set
    // before samples are added.
    channel->AppendSamples(raw, byteCount, timeStep, 1.0);
    return true;
}

void CRecordedData::Store(CArchive& archive) const
{
    // The count goes first because Load needs it to know how many records follow. List order is
    // kept, and with it each channel's position.
    archive.WriteValue(static_cast<int32_t>(m_channels.size()));
    for (const auto& channel : m_channels) {
        channel->Store(archive);
    }
}

bool CRecordedData::Load(CArchive& archive)
{
    std::vector<std::unique_ptr<CRecordedDataChannel>> loaded;
    try {
        const auto count = archive.ReadValue<int32_t>();
        // Bounds the count by what the remaining bytes could hold at 23 bytes per smallest record.
        // With 100 bytes left, 4 channels pass and 5 are refused before any is read.
        if (count < 0 || static_cast<size_t>(count) > archive.GetRemaining() / k_MinChannelRecordBytes) {
            return false;
        }
        for (int32_t i = 0; i < count; ++i) {
            auto channel = std::make_unique<CRecordedDataChannel>();
            channel->Load(archive);
            // Records collect in the local list, so an exception from a later one discards them
            // all and leaves m_channels as it was.
            loaded.push_back(std::move(channel));
        }
    } catch (const CArchiveException&) {
        return false;
    }
    // Reached only after every record was read. The former channels are destroyed here, along with
    // any samples they held.
    m_channels = std::move(loaded);
    return true;
}

bool CRecordedData::WriteTextExport(std::string& file, bool enabled) const
{
    return WriteTextExport(AppendTo(file), enabled);
}

bool CRecordedData::WriteCsvExport(std::string& file, bool enabled) const
{
    return WriteCsvExport(AppendTo(file), enabled);
}

bool CRecordedData::WriteTextExport(const TablePieceSink& sink, bool enabled) const
{
    // When not enabled, the short circuit keeps the sink from being called at all, so not even the
    // header is written.
    return enabled && WriteTable(sink, CellSeparator::Tab);
}

bool CRecordedData::WriteCsvExport(const TablePieceSink& sink, bool enabled) const
{
    return enabled && WriteTable(sink, CellSeparator::Semicolon);
}

// The single time column comes from the channel with the most samples, and line n holds sample n
// of each channel. Rows are matched by index, not by time, and shorter channels fill their missing
// lines with empty cells.
bool CRecordedData::WriteTable(const TablePieceSink& sink, CellSeparator separator) const
{
    const CRecordedDataChannel* reference = nullptr;
    for (const auto& channel : m_channels) {
        // The strict comparison keeps the first of equally long channels: with 3, 5 and 5 samples
        // the second channel supplies the times.
        if (reference == nullptr || channel->GetSampleCount() > reference->GetSampleCount()) {
            reference = channel.get();
        }
    }
    std::string rows;
    CDataPoint::WriteCell(rows, "Time", separator);
    for (const auto& channel : m_channels) {
        CDataPoint::WriteCell(rows, channel->GetName(), separator);
    }
    rows += k_LineEnd;
    const size_t lines = reference != nullptr ? reference->GetSampleCount() : 0;
    for (size_t line = 0; line < lines; ++line) {
        // Checked before a row is added, so a piece can pass 64 KiB by no more than the row that
        // crossed the limit, and at least one row always follows the clear.
        if (rows.size() >= k_TablePieceBytes) {
            if (!sink(rows)) {
                return false;
            }
            rows.clear();
        }
        reference->WriteTimeCell(rows, line, separator);
        for (const auto& channel : m_channels) {
            channel->WriteValueCell(rows, line, separator);
        }
        rows += k_LineEnd;
    }
    // Hands over what is left, which is never empty. Without channels or samples it is just the
    // header line.
    return sink(rows);
}

}  // namespace arvo
