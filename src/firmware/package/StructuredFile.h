// src/firmware/package/StructuredFile.h
#pragma once

// Read-only access to a firmware package, a compound file (a tree of storages and streams in one
// disk file). The package is opened exclusively: while one object holds it, a second open, in this
// process or another, fails.

#include "platform/File.h"
#include "util/KeyedHash.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

// One storage of an open package; releases its reference when destroyed. Empty stands for none.
class CStructuredStorage {
public:
    CStructuredStorage() = default;
    CStructuredStorage(const CStructuredStorage&) = delete;
    CStructuredStorage& operator=(const CStructuredStorage&) = delete;
    CStructuredStorage(CStructuredStorage&& other) noexcept;
    CStructuredStorage& operator=(CStructuredStorage&& other) noexcept;
    ~CStructuredStorage();

    explicit operator bool() const { return m_handle != nullptr; }

private:
    friend class CStructuredFile;
    explicit CStructuredStorage(void* handle) : m_handle(handle) {}
    void Release();

    void* m_handle = nullptr;  // the compound-file library's storage object, one reference held
};

// Tells whether an open on the calling thread was refused since the watch was made (or restarted)
// because another open, in this process or another, held the package: such a refusal is no fault
// of the package, and its user reports it apart.
class CPackageHeldWatch {
public:
    CPackageHeldWatch();
    bool FoundHeld() const;
    void Restart();

private:
    uint64_t m_start = 0;
};

// The library's only reader of compound files.
class CStructuredFile {
public:
    // Kinds of element an enumeration reports.
    enum ElementKind { kStorage = 1, kStream = 2 };

    // Deepest storage nesting a recursive listing walks; a package deeper than this is not ours.
    static constexpr int k_MaxDepth = 32;

    CStructuredFile() = default;
    CStructuredFile(const CStructuredFile&) = delete;
    CStructuredFile& operator=(const CStructuredFile&) = delete;
    virtual ~CStructuredFile();

    /// Closes an open package, then opens the file read-only and exclusively; false when it
    /// cannot, also when another open holds it (counted for CPackageHeldWatch).
    bool Open(const std::string& fileName);
    /// Opens on the calling thread refused so far because another open held the package.
    static uint64_t HeldRefusalsOnThisThread();
    /// True when a package was open.
    bool Close();
    bool IsOpen() const { return static_cast<bool>(m_root); }
    const std::string& GetFileName() const { return m_fileName; }

    /// The storage a path such as "ArvoFirmware1\Parameter\" names; empty when none.
    CStructuredStorage OpenStoragePath(const std::string& storagePath) const;
    /// Appends the named stream of the storage at the path to the byte file, then rewinds it;
    /// false, nothing appended, for a stream longer than maxBytes.
    bool ReadStream(const std::string& storagePath, const std::string& streamName, CFile& file,
                    uint64_t maxBytes = UINT64_MAX) const;

    /// Appends "<path>\<name>" of every stream whose name equals the filter ignoring ASCII case
    /// (every stream for an empty filter), descending into sub-storages when asked.
    bool FindStreams(const CStructuredStorage& storage, const std::string& path, const std::string& nameFilter,
                     std::list<std::string>& streams, bool recursive) const;
    /// Appends "<path>\<name>" of every direct sub-storage whose name begins with the prefix.
    bool ListStorages(const CStructuredStorage& storage, const std::string& path, const std::string& namePrefix,
                      std::list<std::string>& storages) const;
    /// As ListStorages without leading backslashes, and depth first through every sub-storage
    /// when asked (a storage's own path before the paths below it).
    bool ListStoragesRecursive(const CStructuredStorage& storage, const std::string& path,
                               const std::string& namePrefix, std::list<std::string>& storages,
                               bool recursive) const;

    /// Element index of a path that ends with a backslash; false past the last element.
    static bool GetPathElement(const std::string& path, int index, std::string& element);
    /// Drops the characters an element name may not hold: ':' '\' '/' '!'.
    static std::string CleanElementName(const std::string& name);

private:
    bool FindStreamsAt(const CStructuredStorage& storage, const std::string& path, const std::string& nameFilter,
                       std::list<std::string>& streams, bool recursive, int depth) const;
    bool ListStoragesAt(const CStructuredStorage& storage, const std::string& path, const std::string& namePrefix,
                        std::list<std::string>& storages, bool recursive, int depth) const;
    // The storage of the path and its key in the table of child names; empty when none.
    CStructuredStorage OpenStorage(const std::string& storagePath, std::string& key) const;
    // A child of the kind and name (ignoring ASCII case) of the storage with the key: one new
    // reference of the compound-file library's object, or none.
    void* OpenChild(const CStructuredStorage& storage, const std::string& key, const std::string& name,
                    ElementKind kind) const;

    // The children of a storage by their names with ASCII letters in lower case: their indices,
    // in order.
    using ChildNames = KeyedHashMap<std::string, std::vector<int>>;

    CStructuredStorage m_root;
    std::string m_fileName;
    // The child names of each storage looked into, by its path of lower-cased names, made at its
    // first lookup: a lookup costs no pass over the names of a storage of many children.
    mutable KeyedHashMap<std::string, ChildNames> m_childNames;
};

}  // namespace arvo
