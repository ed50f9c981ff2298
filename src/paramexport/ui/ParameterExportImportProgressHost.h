// src/paramexport/ui/ParameterExportImportProgressHost.h
#pragma once

// What the progress dialog needs of the export/import manager that runs the process: the start
// of an export or import with the dialog's callback, and the factory's two processes (their
// progress texts, their state and their worker).

#include <string>

namespace arvo {

class CParameterExportImportCallback;
class CParameterProcessBase;

class IParameterExportImportProgressHost {
public:
    virtual ~IParameterExportImportProgressHost() = default;
    /// Starts the export to the file on a worker; false when it could not start.
    virtual bool StartExport(const std::string& path, bool showMessages) = 0;
    /// Starts the import from the file on a worker; false when it could not start.
    virtual bool StartImport(const std::string& path, bool showMessages) = 0;
    /// The callback handed to the process that the next start runs (not owned; null for none).
    virtual void SetCallback(CParameterExportImportCallback* callback) = 0;
    /// Whether the manager has its process factory.
    virtual bool HasFactory() const = 0;
    /// The factory's export process, or null.
    virtual CParameterProcessBase* GetExportProcess() const = 0;
    /// The factory's import process, or null.
    virtual CParameterProcessBase* GetImportProcess() const = 0;
};

}  // namespace arvo
