// src/firmware/package/EtherCatDeviceDescriptionFile.cpp
#include "firmware/package/EtherCatDeviceDescriptionFile.h"

#include "description/ApplicationProcess.h"
#include "description/DeviceManager.h"
#include "description/EddFile.h"
#include "platform/File.h"

namespace arvo {

namespace {

constexpr const char* k_Language = "en";
constexpr const char k_ByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

CEtherCatDeviceDescriptionFile::CEtherCatDeviceDescriptionFile()
    : m_deviceManager(std::make_unique<CDeviceManager>()), m_applicationProcess(std::make_unique<CApplicationProcess>())
{
}

CEtherCatDeviceDescriptionFile::~CEtherCatDeviceDescriptionFile() = default;

bool CEtherCatDeviceDescriptionFile::ReadText(CFile& file, std::string& text)
{
    if (!file.SeekToBegin())
        return false;
    const uint64_t length = file.GetLength();
    if (length > k_MaxDescriptionBytes)
        return false;
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0 && file.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    if (bytes.size() > 2 && bytes.compare(0, 3, k_ByteOrderMark) == 0)
        bytes.erase(0, 3);
    text = std::move(bytes);
    return true;
}

bool CEtherCatDeviceDescriptionFile::LoadFromMemory(CFile& file)
{
    std::string text;
    if (m_deviceManager == nullptr || !ReadText(file, text))
        return false;
    CEddFile reader;
    return reader.Parse(text) &&
           reader.BeginRead(k_Language, nullptr, nullptr, m_deviceManager.get(), nullptr, m_applicationProcess.get()) &&
           reader.ReadDeviceManagerEsi(m_deviceManager.get());
}

CEsiDevice* CEtherCatDeviceDescriptionFile::GetEsiDevice() const
{
    return m_deviceManager != nullptr ? m_deviceManager->GetEsiDevice() : nullptr;
}

}  // namespace arvo
