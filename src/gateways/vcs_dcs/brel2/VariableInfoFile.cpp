// src/gateways/vcs_dcs/brel2/VariableInfoFile.cpp
#include "gateways/vcs_dcs/brel2/VariableInfoFile.h"

#include "util/XmlChildWalk.h"
#include "util/XmlParser.h"
#include "util/XmlReader.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

namespace arvo {

namespace {

// The search skips symbolic links (lstat: a link is neither a directory nor a regular file to
// it) and stops k_MaxSearchDepth levels down: it runs under the gateway lock and must end.
bool Search(const std::string& directory, std::string& path, int depth)
{
    if (depth > CVariableInfoFile::k_MaxSearchDepth) {
        return false;
    }
    const std::string prefix = directory.empty() || directory.back() == '/' ? directory : directory + '/';
    DIR* dir = opendir(prefix.c_str());
    if (dir == nullptr) {
        return false;
    }
    bool found = false;
    while (!found) {
        const dirent* entry = readdir(dir);
        if (entry == nullptr) {
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        const std::string full = prefix + entry->d_name;
        struct stat status {};
        if (lstat(full.c_str(), &status) != 0) {
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            found = Search(full, path, depth + 1);
        } else if (S_ISREG(status.st_mode) && CVariableInfoFile::IsFilePath(full)) {
            path = full;
            found = true;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

CVariable::CVariable() = default;
CVariable::~CVariable() = default;

CVariableInfoFile::CVariableInfoFile() = default;
CVariableInfoFile::~CVariableInfoFile() = default;

bool CVariableInfoFile::IsFilePath(std::string_view path)
{
    return path.ends_with(k_FileName);
}

bool CVariableInfoFile::FindFile(const std::string& directory, std::string& path)
{
    return Search(directory, path, 0);
}

bool CVariableInfoFile::Load(const std::string& directory)
{
    std::string path;
    if (!FindFile(directory, path)) {
        return false;
    }
    XML_PARSER parser;
    if (!parser.LoadFile(path)) {
        return false;
    }
    CXmlReader reader;
    reader.UseParser(&parser);
    return ReadVariables(reader);
}

bool CVariableInfoFile::ReadVariables(CXmlReader& reader)
{
    if (!reader.GotoRoot()) {
        return false;
    }
    // One step from each variable to the next: reaching each by its number from the root made
    // a long file quadratic.
    bool read = true;
    ForEachChild(reader, "Variable", [&] {
        auto variable = std::make_unique<CVariable>();
        read = read && ReadVariable(reader, variable.get());
        if (read) {
            m_variables.push_back(std::move(variable));
        }
    });
    return read;
}

bool CVariableInfoFile::ReadVariable(CXmlReader& reader, CVariable* variable)
{
    if (variable == nullptr) {
        return false;
    }
    if (!reader.GetAttribute("Name", &variable->m_name)) {
        variable->m_name.clear();
    }
    if (!reader.GetAttribute("Type", &variable->m_type)) {
        variable->m_type.clear();
    }
    uint64_t address = 0;
    variable->m_selectionAddress = reader.GetAttributeUInt64("SelectionAddress", &address) ? address : 0;
    return true;
}

bool CVariableInfoFile::FindVariable(const std::string& name, uint64_t& selectionAddress) const
{
    for (const auto& variable : m_variables) {
        if (variable->m_name == name) {
            selectionAddress = variable->m_selectionAddress;
            return true;
        }
    }
    return false;
}

}  // namespace arvo
