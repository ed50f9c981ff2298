// src/drivers/UsbDeviceBase.cpp
#include "drivers/UsbDeviceBase.h"

namespace arvo {

// ---- every node ----

CUsbDeviceBase::~CUsbDeviceBase()
{
    DeleteChildren();
}

void CUsbDeviceBase::AddChild(std::unique_ptr<CUsbDeviceBase> child)
{
    if (!child) {
        return;
    }
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

bool CUsbDeviceBase::GetDeviceInfo(std::string& /*path*/, uint16_t& /*vendorId*/, uint16_t& /*productId*/,
                                   std::string& /*serialNumber*/) const
{
    return false;
}

std::string CUsbDeviceBase::BuildPortChain() const
{
    std::string chain = m_parent != nullptr ? m_parent->m_portChain + "-" : std::string();
    return chain + std::to_string(m_index + 1);
}

void CUsbDeviceBase::CopyFrom(const CUsbDeviceBase& other)
{
    m_index = other.m_index;
    m_devicePath = other.m_devicePath;
    m_portChain = other.m_portChain;
    DeleteChildren();
    for (const std::unique_ptr<CUsbDeviceBase>& child : other.m_children) {
        AddChild(child->Clone());
    }
}

void CUsbDeviceBase::DeleteChildren()
{
    for (std::unique_ptr<CUsbDeviceBase>& child : m_children) {
        child.reset();
    }
    m_children.clear();
}

void CUsbDeviceBase::UpdatePortChains()
{
    m_portChain = BuildPortChain();
    for (const std::unique_ptr<CUsbDeviceBase>& child : m_children) {
        child->UpdatePortChains();
    }
}

bool CUsbDeviceBase::FindPortChainsByIds(uint16_t vendorId, uint16_t productId, std::vector<std::string>& chains) const
{
    std::string path;
    std::string serialNumber;
    uint16_t nodeVendorId = 0;
    uint16_t nodeProductId = 0;
    if (GetDeviceInfo(path, nodeVendorId, nodeProductId, serialNumber) && nodeVendorId == vendorId &&
        nodeProductId == productId) {
        chains.push_back(m_portChain);
    }
    bool result = true;
    for (const std::unique_ptr<CUsbDeviceBase>& child : m_children) {
        result = child->FindPortChainsByIds(vendorId, productId, chains) && result;
    }
    return result;
}

bool CUsbDeviceBase::FindByPortChain(const std::string& portChain, std::string& path, uint16_t& vendorId,
                                     uint16_t& productId, std::string& serialNumber) const
{
    if (m_portChain == portChain && GetDeviceInfo(path, vendorId, productId, serialNumber)) {
        return true;
    }
    for (const std::unique_ptr<CUsbDeviceBase>& child : m_children) {
        if (child->FindByPortChain(portChain, path, vendorId, productId, serialNumber)) {
            return true;
        }
    }
    return false;
}

void CUsbDeviceBase::SetIndexAndPath(int32_t index, std::string devicePath)
{
    m_index = index;
    m_devicePath = std::move(devicePath);
}

// ---- host controller ----

CUsbHostController::CUsbHostController(int32_t index, std::string devicePath)
{
    SetIndexAndPath(index, std::move(devicePath));
}

std::unique_ptr<CUsbDeviceBase> CUsbHostController::Clone() const
{
    auto clone = std::make_unique<CUsbHostController>();
    clone->CopyFrom(*this);
    return clone;
}

void CUsbHostController::AddChild(std::unique_ptr<CUsbDeviceBase> child)
{
    CUsbDeviceBase::AddChild(std::move(child));
    UpdatePortChains();
}

// ---- hub ----

std::unique_ptr<CUsbDeviceBase> CUsbHub::Clone() const
{
    auto clone = std::make_unique<CUsbHub>(m_rootHub);
    clone->CopyFrom(*this);
    clone->m_portCount = m_portCount;
    return clone;
}

std::string CUsbHub::BuildPortChain() const
{
    if (!m_rootHub) {
        return CUsbDeviceBase::BuildPortChain();
    }
    return GetParent() != nullptr ? GetParent()->GetPortChain() : std::string();
}

void CUsbHub::SetHubInfo(int32_t index, std::string devicePath, uint32_t portCount)
{
    SetIndexAndPath(index, std::move(devicePath));
    m_portCount = portCount;
}

// ---- device ----

std::unique_ptr<CUsbDeviceBase> CUsbDevice::Clone() const
{
    auto clone = std::make_unique<CUsbDevice>();
    clone->CopyDeviceFrom(*this);
    return clone;
}

void CUsbDevice::CopyDeviceFrom(const CUsbDevice& other)
{
    CopyFrom(other);
    m_driverKey = other.m_driverKey;
    m_instanceId = other.m_instanceId;
    m_vendorId = other.m_vendorId;
    m_productId = other.m_productId;
    m_serialStringIndex = other.m_serialStringIndex;
    m_serialNumber = other.m_serialNumber;
}

bool CUsbDevice::GetDeviceInfo(std::string& path, uint16_t& vendorId, uint16_t& productId,
                               std::string& serialNumber) const
{
    path = GetFirstChildPath();
    if (path.empty()) {
        path = GetDevicePath();
    }
    vendorId = m_vendorId;
    productId = m_productId;
    serialNumber = m_serialNumber;
    return true;
}

void CUsbDevice::SetDeviceKeys(std::string driverKey, std::string instanceId)
{
    m_driverKey = std::move(driverKey);
    m_instanceId = std::move(instanceId);
}

void CUsbDevice::SetConnectionInfo(int32_t index, std::string devicePath, uint16_t vendorId, uint16_t productId,
                                   uint16_t serialStringIndex, std::string serialNumber)
{
    SetIndexAndPath(index, std::move(devicePath));
    m_vendorId = vendorId;
    m_productId = productId;
    m_serialStringIndex = serialStringIndex;
    m_serialNumber = std::move(serialNumber);
}

std::string CUsbDevice::GetFirstChildPath() const
{
    return GetChildren().empty() ? std::string() : GetChildren().front()->GetDevicePath();
}

}  // namespace arvo
