// tests/support/EtherCatExportPath.h
#pragma once

// A key handle of the exports over "EtherCAT-CoE" and "Socket" to a simulated slave's UDP port. No
// default path names EtherCAT, so the path is registered on the application-layer manager first.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace arvo::testing {

// Opens `virtualDevice` on `device` to the port; `manager` and `key` stay null and 0 after a
// failure, which is reported to the test.
inline void OpenEtherCatExportPath(const char* virtualDevice, const char* device, uint16_t port,
                                   CVirtualCommandSet_Manager*& manager, uint64_t& key)
{
    CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
    ASSERT_NE(model, nullptr);
    CVirtualCommandSet_Manager* found = model->GetVirtualCommandSetManager();
    ASSERT_NE(found, nullptr);
    CErrorInfo error;
    ASSERT_TRUE(found->InitVirtualDeviceInterface(virtualDevice, device, "EtherCAT-CoE", "Socket", &error))
        << std::hex << error.GetErrorCode();
    const uint64_t opened =
        found->OpenDevice(virtualDevice, device, "EtherCAT-CoE", "Socket", std::to_string(port), &error);
    ASSERT_NE(opened, 0u) << std::hex << error.GetErrorCode();
    manager = found;
    key = opened;
}

}  // namespace arvo::testing
