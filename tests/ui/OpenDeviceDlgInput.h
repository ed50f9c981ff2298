// tests/ui/OpenDeviceDlgInput.h
#pragma once

// The Open Device dialog's input the view tests show: one CAN path of an ARVO4, 1000000 and
// 500000 baud offered, a timeout of 500 ms.

#include "ui/model/OpenDeviceDlg.h"

namespace arvo::test {

inline COpenDeviceDlgInterface::Input OneCanPathInput()
{
    COpenDeviceDlgInterface::Input input;
    input.records.emplace_back().SetNames("VAVAD 2", "ARVO4", "CANopen", "Kvaser_Bench Board v2 0", "CAN0");
    input.records.back().m_settings = {1000000, 500};
    input.records.back().m_furtherSettings = {{1000000, 0}, {500000, 0}};
    input.virtualDeviceNames = {"VAVAD 2"};
    return input;
}

}  // namespace arvo::test
