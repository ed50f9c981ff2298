// src/firmware/download/Arvo4FirmwareDownloadMethodFactory.h
#pragma once

// The ARVO4 download methods (standard, recovery, initial, EtherCAT card) and the rule by which
// the current one may run over the controller's protocol stack and interface.

#include "firmware/download/FirmwareDownloadMethodFactory.h"

namespace arvo {

class CArvo4FirmwareDownloadMethodFactory : public CFirmwareDownloadMethodFactory {
public:
    /// Lists methods 1, 2, 3 and 6, in this order.
    CArvo4FirmwareDownloadMethodFactory();

    /// "CANopen": methods 1 to 3 on a CAN-capable device; "EtherCAT-CoE": 1 and 2 on an
    /// EtherCAT-capable one; otherwise "USB" takes every method, "RS232" 1, 2, 3 and 6.
    bool CheckInterface(const std::string& packagePath, bool showMessage) override;

private:
    struct SCapabilities {
        bool can = false;
        bool etherCat = false;
    };
    static SCapabilities ReadCapabilities(CFirmwareDownloadMethod& method);
};

}  // namespace arvo
