// src/interface/DeviceInfoHandling.cpp
#include "interface/DeviceInfoHandling.h"

#include <algorithm>

namespace arvo {

CDeviceInfoHandlingBase::~CDeviceInfoHandlingBase() = default;

template <class Record>
bool CMergingDeviceInfoHandling<Record>::GetDeviceNames(const Record& templateRecord,
                                                        std::vector<std::string>& names) const
{
    names.clear();
    for (const std::unique_ptr<Record>& record : m_deviceInfos) {
        if (IsOfTemplateType(*record, templateRecord)) {
            names.push_back(record->GetDeviceName());
        }
    }
    return true;
}

template <class Record>
Record* CMergingDeviceInfoHandling<Record>::FindDeviceInfo(const Record& templateRecord,
                                                           const std::string& deviceName) const
{
    for (const std::unique_ptr<Record>& record : m_deviceInfos) {
        if (IsOfTemplateType(*record, templateRecord) && record->GetDeviceName() == deviceName) {
            return record.get();
        }
    }
    return nullptr;
}

template <class Record>
bool CMergingDeviceInfoHandling<Record>::UpdateDeviceInfos(const Record& driverTemplate, DeviceInfoList<Record>& fresh)
{
    // The reporting driver is named by the template, not guessed from the fresh list: an empty
    // list from one driver must not drop the records of the interface's other drivers.
    const auto isDriverRecord = [&driverTemplate](const std::unique_ptr<Record>& record) {
        return IsOfTemplateType(*record, driverTemplate);
    };
    const auto firstTwinOf = [&fresh](const Record& held) {
        return std::find_if(fresh.begin(), fresh.end(),
                            [&held](const std::unique_ptr<Record>& candidate) { return candidate->IsEqual(held); });
    };
    std::erase_if(m_deviceInfos, [&](const std::unique_ptr<Record>& held) {
        return isDriverRecord(held) && firstTwinOf(*held) == fresh.end();
    });
    for (const std::unique_ptr<Record>& held : m_deviceInfos) {
        if (!isDriverRecord(held)) {
            continue;
        }
        if (const auto twin = firstTwinOf(*held); twin != fresh.end()) {
            (void)held->CopyFrom(**twin);
            fresh.erase(twin);
        }
    }
    for (auto next = fresh.begin(); next != fresh.end();) {
        const Record& candidate = **next;
        const bool known =
            std::any_of(m_deviceInfos.begin(), m_deviceInfos.end(),
                        [&candidate](const std::unique_ptr<Record>& held) { return held->IsEqual(candidate); });
        if (known || !isDriverRecord(*next)) {
            ++next;
        } else {
            m_deviceInfos.push_back(std::move(*next));
            next = fresh.erase(next);
        }
    }
    for (size_t position = 0; position < m_deviceInfos.size(); ++position) {
        m_deviceInfos[position]->SetNumber(static_cast<int32_t>(position));
    }
    return true;
}

std::string CNiDeviceInfoHandling::GetDriverName(const std::string& interfaceName) const
{
    if (FindDeviceInfo(CNiXnetDeviceInfo(), interfaceName) != nullptr) {
        return "NI XNET";
    }
    if (FindDeviceInfo(CNiCanDeviceInfo(), interfaceName) != nullptr) {
        return "NI CAN";
    }
    return {};
}

std::string CIxxatDeviceInfoHandling::GetDriverName(const std::string& interfaceName) const
{
    if (FindDeviceInfo(CVci4DeviceInfo(), interfaceName) != nullptr) {
        return "VCI4";
    }
    if (FindDeviceInfo(CVci3DeviceInfo(), interfaceName) != nullptr) {
        return "VCI3";
    }
    if (FindDeviceInfo(CVci2DeviceInfo(), interfaceName) != nullptr) {
        return "VCI2";
    }
    return {};
}

template <class Record>
bool CReplacingDeviceInfoHandling<Record>::UpdateDeviceInfos(DeviceInfoList<Record>& fresh)
{
    DeleteListRecords(m_deviceInfos);
    for (size_t position = 0; position < fresh.size(); ++position) {
        fresh[position]->m_number = static_cast<int32_t>(position);
        m_deviceInfos.push_back(fresh[position]->Clone());
    }
    return true;
}

CVectorDeviceInfo* CVectorDeviceInfoHandling::FindDeviceInfo(const std::string& deviceName) const
{
    for (const std::unique_ptr<CVectorDeviceInfo>& record : m_deviceInfos) {
        if (record->m_name == deviceName) {
            return record.get();
        }
    }
    return nullptr;
}

CKvaserDeviceInfo* CKvaserDeviceInfoHandling::FindDeviceInfo(const std::string& deviceName) const
{
    for (const std::unique_ptr<CKvaserDeviceInfo>& record : m_deviceInfos) {
        if (record->GetDeviceName() == deviceName) {
            return record.get();
        }
    }
    return nullptr;
}

template class CMergingDeviceInfoHandling<CNiDeviceInfo>;
template class CMergingDeviceInfoHandling<CIxxatDeviceInfo>;
template class CReplacingDeviceInfoHandling<CVectorDeviceInfo>;
template class CReplacingDeviceInfoHandling<CKvaserDeviceInfo>;

CRs232DeviceInfoHandling::~CRs232DeviceInfoHandling()
{
    DeleteListRecords(m_deviceInfos);
}

const CRs232DeviceInfo* CRs232DeviceInfoHandling::FindDeviceInfo(const std::string& portName) const
{
    for (const std::unique_ptr<CRs232DeviceInfo>& record : m_deviceInfos) {
        if (record->GetPortName() == portName) {
            return record.get();
        }
    }
    return nullptr;
}

}  // namespace arvo
