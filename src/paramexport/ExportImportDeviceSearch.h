// src/paramexport/ExportImportDeviceSearch.h
#pragma once

// What export and import need from the communication model to find a device again that stopped
// answering, for example after a restore of its defaults at its default node id or bit rate: the
// names of the path to search along and the communication search itself. The layer that owns the
// model implements it and hands it in, so that this subsystem needs nothing from above.

#include <cstdint>
#include <string>

namespace arvo {

class CLayerParameterStack;

class CExportImportDeviceSearch {
public:
    /// The names a search keeps to; the levels below them are searched.
    struct SNames {
        std::string virtualDeviceName;
        std::string deviceName;
        std::string protocolStackName;
    };

    virtual ~CExportImportDeviceSearch() = default;
    /// The names of the key handle's path; key handle 0 names the model's current device. A name
    /// that cannot be read stays empty, which leaves its level open; false when none was read.
    virtual bool GetSearchNames(uint64_t keyHandle, SNames& names) = 0;
    /// Searches the device along the names, starting from the key handle's path, and replaces the
    /// key handle by the one the search settles on; the search's result, nonzero when found.
    virtual int SearchCommunication(uint64_t& keyHandle, const CLayerParameterStack& probeParameters,
                                    const std::string& title, const SNames& names, int mode) = 0;
    /// The same search for the model's current device, which it makes the one found.
    virtual int SearchCurrentCommunication(const std::string& title, const SNames& names, int mode) = 0;
};

}  // namespace arvo
