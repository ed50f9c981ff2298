// src/gateways/vcs_dcs/brel2/VariableInfoFile.h
#pragma once

// The variable-information file of an ARVO2 P program ("VariableInfo.xml" in the program's
// project directory): the program's variables by name with the selection address by which the
// controller picks each one. Found by a search of the project tree, read once, then looked up.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CXmlReader;

// One variable of the program.
class CVariable {
public:
    CVariable();
    virtual ~CVariable();

    std::string m_name;             // "Name", compared exactly
    std::string m_type;             // "Type", kept as text
    uint64_t m_selectionAddress = 0;  // "SelectionAddress"
};

// The variables of one file, in file order.
class CVariableInfoFile {
public:
    CVariableInfoFile();
    ~CVariableInfoFile();

    /// Finds the file under the directory, reads it and appends its variables; false when no
    /// file is found or it is not well-formed XML.
    bool Load(const std::string& directory);
    /// The file's name, which a path found by FindFile ends with.
    static constexpr std::string_view k_FileName = "VariableInfo.xml";
    /// Directory levels below the given one that FindFile looks into; deeper ones are skipped.
    static constexpr int k_MaxSearchDepth = 32;

    /// True when the path ends with k_FileName byte for byte: letter case counts, and a prefix
    /// before the name ("MyVariableInfo.xml") still qualifies.
    static bool IsFilePath(std::string_view path);
    /// The first regular file under the directory (depth first, in the order the file system
    /// lists the entries) whose path IsFilePath. Symbolic links are skipped, to files and to
    /// directories alike: a link may lead out of the project or back into it for ever. The
    /// search goes k_MaxSearchDepth levels deep and no deeper, so that it ends under the
    /// gateway lock. False when no file qualifies or the directory cannot be read.
    static bool FindFile(const std::string& directory, std::string& path);
    bool ReadVariables(CXmlReader& reader);
    static bool ReadVariable(CXmlReader& reader, CVariable* variable);
    /// The selection address of the first variable of exactly that name.
    bool FindVariable(const std::string& name, uint64_t& selectionAddress) const;

    void Clear() { m_variables.clear(); }
    size_t GetCount() const { return m_variables.size(); }

private:
    std::vector<std::unique_ptr<CVariable>> m_variables;
};

}  // namespace arvo
