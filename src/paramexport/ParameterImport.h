// src/paramexport/ParameterImport.h
#pragma once

// The base of every parameter import: the path of the file it writes into the controller, the
// operations every import offers the manager, and the title of its report.

#include "paramexport/ParameterProcessBase.h"

#include <string>

namespace arvo {

class CParameterDevice;
class CParameterDictionary;
class CParameterFilterSet;

class CParameterImport : public CParameterProcessBase {
public:
    CParameterImport();
    ~CParameterImport() override;

    void InitClassName() override;
    /// Takes the device the import writes into, after a kind test.
    virtual bool SetParameterDevice(CParameterDevice* device) = 0;
    /// The kind of the file the import reads.
    virtual bool GetFileKind(std::string& description, std::string& extension) const = 0;
    /// Refused in the base; the imports hand it to their device.
    virtual bool RestoreDefaultParameters(bool showMessages);
    virtual bool GetParameterDictionary(CParameterDictionary*& dictionary) const;
    virtual bool SetFilterSet(const CParameterFilterSet& filterSet);
    virtual bool SetParameterDictionary(CParameterDictionary* dictionary);

    /// "Parameter Import Report" with a report handler; the text stays empty without one.
    bool GetReportTitle(std::string& title) const;

    void SetSourceFileName(const std::string& fileName) { m_fileName = fileName; }
    const std::string& GetSourceFileName() const { return m_fileName; }

protected:
    std::string GetRunTitle() const override { return "Parameter Import"; }
    /// Refuses the source file for the reason given: the report's load error of the file unless
    /// its reader filed why (a file error, an object error about the file), so that the run fails
    /// as a refused file and says why; a step that failed because the run was stopped files
    /// nothing. Returns false, the refused step's result.
    bool RefuseWhileRunning(const std::string& reason) const;
    /// Loads a parameter dictionary file from the source path and reads its dictionary; each
    /// step that fails refuses the file, with the reader's reason or the step's.
    template <class File>
    bool ReadParameterDictionaryFile(File& file, CParameterDictionary& dictionary)
    {
        if (!file.LoadFile(this, GetSourceFileName(), GetRunningFlag()))
            return RefuseWhileRunning(LoadRefusalText());
        if (!IsRunFlagSet())
            return false;
        return file.ReadParameterDictionary(dictionary) || RefuseWhileRunning("Failed reading the file's parameters");
    }
    /// "Failed Parsing File": a file its reader did not load.
    static std::string LoadRefusalText();

private:
    std::string m_fileName;
};

}  // namespace arvo
