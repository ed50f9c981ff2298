// src/firmware/package/StructuredFile.cpp
#include "firmware/package/StructuredFile.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace arvo {

namespace {

constexpr size_t k_StreamReadBlock = 100;
constexpr char k_Separator = '\\';
constexpr const char* k_RootPrefix = "Root\\";

GsfInfile* AsInfile(void* handle)
{
    return static_cast<GsfInfile*>(handle);
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool BeginsIgnoringAsciiCase(const std::string& name, const std::string& prefix)
{
    return name.size() >= prefix.size() && EqualIgnoringAsciiCase(name.substr(0, prefix.size()), prefix);
}

// The UTF-16 code units of a UTF-8 name, ASCII letters upper-cased: the key by which a compound
// file orders the children of a storage (shorter names first, then unit by unit).
std::vector<uint16_t> CompoundSortKey(const std::string& utf8)
{
    std::vector<uint16_t> units;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (code >= 'a' && code <= 'z')
            code -= 'a' - 'A';
        if (code > 0xFFFF) {
            code -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 | (code >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 | (code & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(code));
        }
    }
    return units;
}

bool CompoundOrder(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

struct SElement {
    std::string name;
    int index = 0;
    CStructuredFile::ElementKind kind = CStructuredFile::kStream;
    std::vector<uint16_t> sortKey;
};

CStructuredFile::ElementKind KindOf(GsfInput* child)
{
    return (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) ? CStructuredFile::kStorage
                                                                                      : CStructuredFile::kStream;
}

// The children of a storage in the order the compound file enumerates them.
std::vector<SElement> EnumerateElements(GsfInfile* storage)
{
    std::vector<SElement> elements;
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
        const char* name = gsf_infile_name_by_index(storage, i);
        GsfInput* child = gsf_infile_child_by_index(storage, i);
        if (name == nullptr || child == nullptr) {
            if (child != nullptr)
                g_object_unref(child);
            continue;
        }
        SElement element{name, i, KindOf(child), CompoundSortKey(name)};
        g_object_unref(child);
        elements.push_back(std::move(element));
    }
    std::stable_sort(elements.begin(), elements.end(),
                     [](const SElement& a, const SElement& b) { return CompoundOrder(a.sortKey, b.sortKey); });
    return elements;
}

std::string LowerAsciiName(const std::string& name)
{
    std::string lower(name.size(), '\0');
    std::transform(name.begin(), name.end(), lower.begin(), LowerAscii);
    return lower;
}

thread_local uint64_t t_heldRefusals = 0;

// Opens the file read-only on a descriptor of our own, locked exclusively for as long as the
// compound-file reader keeps it; none when it is not a regular file or another reader holds it
// (counted on the thread). The open does not wait (a FIFO without a writer would block it for
// ever); a regular file reads blocking again.
GsfInput* OpenExclusiveInput(const std::string& fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            ++t_heldRefusals;
        ::close(fd);
        return nullptr;
    }
    FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) {
        ::close(fd);
        return nullptr;
    }
    GsfInput* input = gsf_input_stdio_new_FILE(fileName.c_str(), stream, FALSE);
    if (input == nullptr)
        std::fclose(stream);
    return input;
}

}  // namespace

CStructuredStorage::CStructuredStorage(CStructuredStorage&& other) noexcept : m_handle(other.m_handle)
{
    other.m_handle = nullptr;
}

CStructuredStorage& CStructuredStorage::operator=(CStructuredStorage&& other) noexcept
{
    if (this != &other) {
        Release();
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

CStructuredStorage::~CStructuredStorage()
{
    Release();
}

void CStructuredStorage::Release()
{
    if (m_handle != nullptr)
        g_object_unref(m_handle);
    m_handle = nullptr;
}

CPackageHeldWatch::CPackageHeldWatch() : m_start(CStructuredFile::HeldRefusalsOnThisThread()) {}

bool CPackageHeldWatch::FoundHeld() const
{
    return CStructuredFile::HeldRefusalsOnThisThread() != m_start;
}

void CPackageHeldWatch::Restart()
{
    m_start = CStructuredFile::HeldRefusalsOnThisThread();
}

CStructuredFile::~CStructuredFile() = default;

uint64_t CStructuredFile::HeldRefusalsOnThisThread()
{
    return t_heldRefusals;
}

bool CStructuredFile::Open(const std::string& fileName)
{
    Close();
    GsfInput* input = OpenExclusiveInput(fileName);
    if (input == nullptr)
        return false;
    GError* error = nullptr;
    GsfInfile* root = gsf_infile_msole_new(input, &error);
    g_object_unref(input);  // the reader keeps its own reference while it lives
    if (error != nullptr)
        g_error_free(error);
    if (root == nullptr)
        return false;
    m_root = CStructuredStorage(root);
    m_fileName = fileName;
    return true;
}

bool CStructuredFile::Close()
{
    const bool wasOpen = IsOpen();
    m_root = CStructuredStorage();
    m_childNames.clear();
    return wasOpen;
}

bool CStructuredFile::GetPathElement(const std::string& path, int index, std::string& element)
{
    if (path.size() < 2 || index < 0)
        return false;
    size_t start = 0;
    size_t end = path.find(k_Separator, 1);
    for (int i = 0; i < index && end != std::string::npos; ++i) {
        start = end + 1;
        end = path.find(k_Separator, start);
    }
    if (end == std::string::npos)
        return false;
    element = path.substr(start, end - start);
    return true;
}

std::string CStructuredFile::CleanElementName(const std::string& name)
{
    std::string cleaned;
    for (char c : name) {
        if (c != ':' && c != '\\' && c != '/' && c != '!')
            cleaned += c;
    }
    return cleaned;
}

CStructuredStorage CStructuredFile::OpenStoragePath(const std::string& storagePath) const
{
    std::string key;
    return OpenStorage(storagePath, key);
}

CStructuredStorage CStructuredFile::OpenStorage(const std::string& storagePath, std::string& key) const
{
    key.clear();
    if (!IsOpen())
        return {};
    std::string path = storagePath;
    if (path.empty() || path.back() != k_Separator)
        path += k_Separator;
    if (path.rfind(k_RootPrefix, 0) == 0)
        path.erase(0, std::char_traits<char>::length(k_RootPrefix));

    g_object_ref(m_root.m_handle);
    CStructuredStorage current(m_root.m_handle);
    std::string element;
    for (int index = 0; GetPathElement(path, index, element); ++index) {
        const std::string name = CleanElementName(element);
        if (name.empty())
            return {};  // two separators in a row name nothing
        void* child = OpenChild(current, key, name, kStorage);
        if (child == nullptr)
            return {};
        current = CStructuredStorage(child);
        key.append(1, k_Separator).append(LowerAsciiName(name));
    }
    return current;
}

// Names that match ignoring ASCII case sort alike, so the first of them in the storage's order is
// the first listed: only children of the name are opened to learn their kind.
void* CStructuredFile::OpenChild(const CStructuredStorage& storage, const std::string& key, const std::string& name,
                                 ElementKind kind) const
{
    GsfInfile* infile = AsInfile(storage.m_handle);
    auto known = m_childNames.find(key);
    if (known == m_childNames.end()) {
        ChildNames names;
        const int count = gsf_infile_num_children(infile);
        for (int i = 0; i < count; ++i) {
            const char* childName = gsf_infile_name_by_index(infile, i);
            if (childName != nullptr)
                names[LowerAsciiName(childName)].push_back(i);
        }
        known = m_childNames.emplace(key, std::move(names)).first;
    }
    const auto named = known->second.find(LowerAsciiName(name));
    if (named == known->second.end())
        return nullptr;
    for (const int index : named->second) {
        GsfInput* child = gsf_infile_child_by_index(infile, index);
        if (child == nullptr)
            continue;
        if (KindOf(child) == kind)
            return child;
        g_object_unref(child);
    }
    return nullptr;
}

bool CStructuredFile::ReadStream(const std::string& storagePath, const std::string& streamName, CFile& file,
                                 uint64_t maxBytes) const
{
    std::string key;
    const CStructuredStorage storage = OpenStorage(storagePath, key);
    if (!storage)
        return false;
    auto* stream = static_cast<GsfInput*>(OpenChild(storage, key, streamName, kStream));
    if (stream == nullptr)
        return false;
    if (gsf_input_size(stream) < 0 || static_cast<uint64_t>(gsf_input_size(stream)) > maxBytes) {
        g_object_unref(stream);
        return false;
    }
    bool ok = true;
    uint8_t block[k_StreamReadBlock];
    for (gsf_off_t remaining = gsf_input_remaining(stream); ok && remaining > 0;) {
        const size_t count = static_cast<size_t>(std::min<gsf_off_t>(remaining, k_StreamReadBlock));
        ok = gsf_input_read(stream, count, block) != nullptr && file.Write(block, count);
        remaining -= static_cast<gsf_off_t>(count);
    }
    g_object_unref(stream);
    return file.SeekToBegin() && ok;
}

bool CStructuredFile::FindStreams(const CStructuredStorage& storage, const std::string& path,
                                  const std::string& nameFilter, std::list<std::string>& streams,
                                  bool recursive) const
{
    return FindStreamsAt(storage, path, nameFilter, streams, recursive, 0);
}

bool CStructuredFile::FindStreamsAt(const CStructuredStorage& storage, const std::string& path,
                                    const std::string& nameFilter, std::list<std::string>& streams, bool recursive,
                                    int depth) const
{
    if (!storage || depth > k_MaxDepth)
        return false;
    GsfInfile* infile = AsInfile(storage.m_handle);
    for (const SElement& element : EnumerateElements(infile)) {
        const std::string elementPath = path + k_Separator + element.name;
        if (element.kind == kStream) {
            if (nameFilter.empty() || EqualIgnoringAsciiCase(element.name, nameFilter))
                streams.push_back(elementPath);
        } else if (recursive) {
            const CStructuredStorage child(gsf_infile_child_by_index(infile, element.index));
            if (!FindStreamsAt(child, elementPath, nameFilter, streams, recursive, depth + 1))
                return false;
        }
    }
    return true;
}

bool CStructuredFile::ListStorages(const CStructuredStorage& storage, const std::string& path,
                                   const std::string& namePrefix, std::list<std::string>& storages) const
{
    if (!storage)
        return false;
    for (const SElement& element : EnumerateElements(AsInfile(storage.m_handle))) {
        if (element.kind == kStorage && BeginsIgnoringAsciiCase(element.name, namePrefix))
            storages.push_back(path + k_Separator + element.name);
    }
    return true;
}

bool CStructuredFile::ListStoragesRecursive(const CStructuredStorage& storage, const std::string& path,
                                            const std::string& namePrefix, std::list<std::string>& storages,
                                            bool recursive) const
{
    return ListStoragesAt(storage, path, namePrefix, storages, recursive, 0);
}

bool CStructuredFile::ListStoragesAt(const CStructuredStorage& storage, const std::string& path,
                                     const std::string& namePrefix, std::list<std::string>& storages,
                                     bool recursive, int depth) const
{
    if (!storage || depth > k_MaxDepth)
        return false;
    GsfInfile* infile = AsInfile(storage.m_handle);
    for (const SElement& element : EnumerateElements(infile)) {
        if (element.kind != kStorage || !BeginsIgnoringAsciiCase(element.name, namePrefix))
            continue;
        std::string elementPath = path + k_Separator + element.name;
        elementPath.erase(0, elementPath.find_first_not_of(k_Separator));
        storages.push_back(elementPath);
        if (!recursive)
            continue;
        const CStructuredStorage child(gsf_infile_child_by_index(infile, element.index));
        if (child && !ListStoragesAt(child, elementPath, namePrefix, storages, recursive, depth + 1))
            return false;
    }
    return true;
}

}  // namespace arvo
