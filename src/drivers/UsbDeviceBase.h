// src/drivers/UsbDeviceBase.h
#pragma once

// The nodes of the USB device tree: host controllers, hubs, devices and the child nodes of a
// device (its interfaces). Every node carries a port chain ("1-3-2": the controller's number, then
// each port number down to the node) that stays the same while a device stays in the same port;
// the FTDI and HID handles look devices up by ids and by port chain.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CUsbDeviceBase {
public:
    CUsbDeviceBase() = default;
    CUsbDeviceBase(const CUsbDeviceBase&) = delete;
    CUsbDeviceBase& operator=(const CUsbDeviceBase&) = delete;
    /// Deletes the children first.
    virtual ~CUsbDeviceBase();

    /// A new node of the same class, filled by CopyFrom (children cloned, no parent).
    virtual std::unique_ptr<CUsbDeviceBase> Clone() const = 0;
    /// Takes ownership, makes this node the child's parent and appends it; no effect for null.
    virtual void AddChild(std::unique_ptr<CUsbDeviceBase> child);
    /// Path, ids and serial number of a device; false (nothing set) for controllers and hubs.
    virtual bool GetDeviceInfo(std::string& path, uint16_t& vendorId, uint16_t& productId,
                               std::string& serialNumber) const;
    /// The port chain of this node from its parent's stored chain and its index.
    virtual std::string BuildPortChain() const;

    /// Index, path and port chain of the other; its children cloned in order (through AddChild).
    void CopyFrom(const CUsbDeviceBase& other);
    void DeleteChildren();
    /// Stores BuildPortChain here, then in each child's subtree, depth first.
    void UpdatePortChains();
    /// Appends, in pre-order, the port chain of every device node with these ids; true.
    bool FindPortChainsByIds(uint16_t vendorId, uint16_t productId, std::vector<std::string>& chains) const;
    /// The device info of the first device node (pre-order) whose port chain is this one.
    bool FindByPortChain(const std::string& portChain, std::string& path, uint16_t& vendorId, uint16_t& productId,
                         std::string& serialNumber) const;

    int32_t GetIndex() const { return m_index; }
    const std::string& GetDevicePath() const { return m_devicePath; }
    const std::string& GetPortChain() const { return m_portChain; }
    const CUsbDeviceBase* GetParent() const { return m_parent; }
    const std::vector<std::unique_ptr<CUsbDeviceBase>>& GetChildren() const { return m_children; }

protected:
    void SetIndexAndPath(int32_t index, std::string devicePath);

private:
    int32_t m_index = 0;  // port number - 1, or position below the parent
    std::string m_devicePath;
    std::string m_portChain;             // empty until UpdatePortChains ran
    CUsbDeviceBase* m_parent = nullptr;  // not owned
    std::vector<std::unique_ptr<CUsbDeviceBase>> m_children;
};

// One host controller (on Linux one bus); attaching its root hub gives the subtree its chains.
class CUsbHostController : public CUsbDeviceBase {
public:
    CUsbHostController() = default;
    explicit CUsbHostController(int32_t index, std::string devicePath = {});

    std::unique_ptr<CUsbDeviceBase> Clone() const override;
    /// Attaches, then updates the port chains of the whole subtree.
    void AddChild(std::unique_ptr<CUsbDeviceBase> child) override;
};

class CUsbHub : public CUsbDeviceBase {
public:
    explicit CUsbHub(bool rootHub = false) : m_rootHub(rootHub) {}

    std::unique_ptr<CUsbDeviceBase> Clone() const override;
    /// A root hub adds no level: its chain is its controller's.
    std::string BuildPortChain() const override;
    virtual bool IsHub() const { return true; }

    void SetHubInfo(int32_t index, std::string devicePath, uint32_t portCount);
    bool IsRootHub() const { return m_rootHub; }
    uint32_t GetPortCount() const { return m_portCount; }

private:
    bool m_rootHub;
    uint32_t m_portCount = 0;
};

class CUsbDevice : public CUsbDeviceBase {
public:
    std::unique_ptr<CUsbDeviceBase> Clone() const override;
    /// The first child's path (its own when that is empty), ids and serial number; true.
    bool GetDeviceInfo(std::string& path, uint16_t& vendorId, uint16_t& productId,
                       std::string& serialNumber) const override;

    /// CopyFrom of the base plus keys, ids and serial number.
    void CopyDeviceFrom(const CUsbDevice& other);
    void SetDeviceKeys(std::string driverKey, std::string instanceId);
    void SetConnectionInfo(int32_t index, std::string devicePath, uint16_t vendorId, uint16_t productId,
                           uint16_t serialStringIndex, std::string serialNumber);
    /// Empty without children.
    std::string GetFirstChildPath() const;

    const std::string& GetDriverKey() const { return m_driverKey; }
    const std::string& GetInstanceId() const { return m_instanceId; }
    uint16_t GetVendorId() const { return m_vendorId; }
    uint16_t GetProductId() const { return m_productId; }
    uint16_t GetSerialStringIndex() const { return m_serialStringIndex; }
    const std::string& GetSerialNumber() const { return m_serialNumber; }

private:
    std::string m_driverKey;   // names the device in the device list; empty for child nodes
    std::string m_instanceId;  // upper case
    uint16_t m_vendorId = 0;
    uint16_t m_productId = 0;
    uint16_t m_serialStringIndex = 0;  // 0: the device has no serial-number string
    std::string m_serialNumber;
};

/// The device list of one build; owns its nodes.
using CUsbDevices = std::vector<std::unique_ptr<CUsbDevice>>;

}  // namespace arvo
