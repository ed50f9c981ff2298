// src/drivers/QorHidHndl.h
#pragma once

// The driver handle of one USB HID device: lists the HID devices of a vendor/product id from the
// USB tree, opens one hidraw node at a time (held exclusively with flock), sizes its reports from
// the report descriptor in sysfs and moves whole reports with poll-bounded reads and writes. The
// last error is the errno of the failed call.

#include "drivers/QorErrorHndl.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"
#include "platform/UniqueFd.h"

#include <cstdint>
#include <string>

namespace arvo {

class CUsbDeviceInfo;
class CUsbTree;

// Names the HID handle contract.
class CQorHidHndlDef : public CQorErrorHndl {};

// The HID handle's operations.
class CQorHidHndlBase : public CQorHidHndlDef {
public:
    /// tree: the USB tree to search (null: the library's).
    explicit CQorHidHndlBase(CUsbTree* tree = nullptr);
    ~CQorHidHndlBase() override;

    /// Nothing to look up on Linux; true.
    virtual bool GetHidGuid();
    /// "CHidDeviceInfo".
    virtual std::string GetDeviceInfoTypeName() const;
    /// Appends one record per device of the ids in the tree: HID records when isHid, else plain
    /// USB records; false, nothing appended, when the tree cannot be searched.
    virtual bool GetDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId, uint16_t productId,
                                bool isHid);
    /// Opens the record's hidraw node and reads its report lengths; false (nothing left open)
    /// when the node cannot be had, is held by another opener or its reports cannot be sized.
    virtual bool OpenDevice(const CUsbDeviceInfo& record);
    /// False when nothing was open.
    virtual bool CloseDevice();
    /// The kernel's hidraw needs no library: true.
    virtual bool IsLibraryLoaded() const { return true; }
    virtual bool IsDeviceOpen() const { return m_device.IsValid(); }
    /// Drops the input reports the kernel has queued.
    virtual bool FlushQueue();
    /// One input report, report id first (0 for a device without numbered reports, whose
    /// reports the kernel gives without it); false with ETIMEDOUT when none came in time. A
    /// device that hung up reads as a report of 0 bytes.
    virtual bool Read(uint8_t* report, uint32_t size, uint32_t timeoutMs, uint32_t& count);
    /// One output report, report id first; false with ETIMEDOUT when the device took none in time.
    virtual bool Write(const uint8_t* report, uint32_t size, uint32_t timeoutMs, uint32_t& count);
    /// The text of the last error.
    virtual std::string GetStatusText() const;
    /// The report lengths of the last open, the id byte included.
    uint16_t GetInputReportLength() const { return m_inputReportLength; }
    uint16_t GetOutputReportLength() const { return m_outputReportLength; }
    /// Only the controllers' USB rates, 1000000 and 1041700.
    virtual bool IsBaudrateSupported(uint32_t baudrate) const;

private:
    bool ReadReportLengths(const std::string& devicePath);
    /// Waits until the device is ready for the events; sets the last error when it is not.
    bool WaitFor(short events, uint32_t timeoutMs);

    CUniqueFd m_device;
    bool m_numberedReports = false;  // the kernel hands the id byte through
    uint16_t m_inputReportLength = 0;
    uint16_t m_outputReportLength = 0;
    CUsbTree* m_tree;  // not owned; null: the library's tree
};

class CQorHidHndl : public CQorHidHndlBase {
public:
    using CQorHidHndlBase::CQorHidHndlBase;
    ~CQorHidHndl() override;
};

}  // namespace arvo
