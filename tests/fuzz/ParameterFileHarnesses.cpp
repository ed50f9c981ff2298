// tests/fuzz/ParameterFileHarnesses.cpp
// Harnesses of the parameter file readers: the CANopen kinds (DCF and EDS, XDC, XDD, ESI, Apf)
// read every part a host reads after loading, and the tool XML files read their dictionary.
#include "fuzz/FuzzHarness.h"

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ParameterDictionary.h"
#include "paramfiles/ApfParameterFile.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/DxcfParameterFile.h"
#include "paramfiles/EsiParameterFile.h"
#include "paramfiles/ParameterDictionaryParameterFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "paramfiles/ZdcParameterFile.h"
#include "platform/MemFile.h"

namespace arvo::fuzz {

namespace {

template <class File>
EFuzzOutcome ReadCanOpenFile(const uint8_t* data, size_t size)
{
    File file;
    CMemFile bytes(data, size);
    if (!file.Load(nullptr, bytes, nullptr))
        return EFuzzOutcome::Refused;
    CComments comments;
    CDeviceInfo device;
    CFileInfo info;
    CObjectDictionary dictionary;
    bool read = file.ReadComments(nullptr, comments, nullptr);
    read = file.ReadDeviceInfo(nullptr, device, nullptr) && read;
    read = file.ReadFileInfo(nullptr, info, nullptr) && read;
    read = file.ReadObjectDictionary(nullptr, dictionary, nullptr) && read;
    return read ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

template <class File>
bool ReadToolFile(const uint8_t* data, size_t size)
{
    File file;
    CMemFile bytes(data, size);
    CParameterDictionary dictionary;
    return file.Load(nullptr, bytes, nullptr) && file.ReadParameterDictionary(dictionary);
}

}  // namespace

EFuzzOutcome FuzzDcf(const uint8_t* data, size_t size)
{
    return ReadCanOpenFile<CDcfParameterFile>(data, size);
}

EFuzzOutcome FuzzXdc(const uint8_t* data, size_t size)
{
    return ReadCanOpenFile<CXdcParameterFile>(data, size);
}

EFuzzOutcome FuzzXdd(const uint8_t* data, size_t size)
{
    return ReadCanOpenFile<CXddParameterFile>(data, size);
}

EFuzzOutcome FuzzEsi(const uint8_t* data, size_t size)
{
    return ReadCanOpenFile<CEsiParameterFile>(data, size);
}

EFuzzOutcome FuzzApf(const uint8_t* data, size_t size)
{
    return ReadCanOpenFile<CApfParameterFile>(data, size);
}

// The three tool XML kinds read the same bytes: each prunes and reads its own way.
EFuzzOutcome FuzzToolXml(const uint8_t* data, size_t size)
{
    const bool dxcf = ReadToolFile<CDxcfParameterFile>(data, size);
    CZdcParameterFile zdcFile;
    CMemFile zdcBytes(data, size);
    CParameterDictionary zdcDictionary;
    const bool zdc = zdcFile.LoadDocument(nullptr, zdcBytes, true) && zdcFile.ReadParameterDictionary(zdcDictionary);
    const bool dictionary = ReadToolFile<CParameterDictionaryParameterFile>(data, size);
    return dxcf || zdc || dictionary ? EFuzzOutcome::Read : EFuzzOutcome::Refused;
}

}  // namespace arvo::fuzz
