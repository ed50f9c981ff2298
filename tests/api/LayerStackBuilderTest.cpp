#include "api/LayerStackBuilder.h"

#include "vcs/VirtualCommandSet_ManagerBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

// Records every registration it is asked for and fails the ones the test names.
class CRecordingManager final : public CVirtualCommandSet_ManagerBase {
public:
    CRecordingManager() : CVirtualCommandSet_ManagerBase(0) {}

    bool InitVirtualDevicePort(const std::string& vd, const std::string& device, const std::string& stack,
                               const std::string& interfaceName, const std::string& port,
                               CErrorInfo* errorInfo) override
    {
        return Record("port " + vd + "|" + device + "|" + stack + "|" + interfaceName + "|" + port, errorInfo);
    }
    bool InitVirtualDeviceInterface(const std::string& vd, const std::string& device, const std::string& stack,
                                    const std::string& interfaceName, CErrorInfo* errorInfo) override
    {
        return Record("interface " + vd + "|" + device + "|" + stack + "|" + interfaceName, errorInfo);
    }
    bool InitVirtualDeviceOverGateway(const std::string& vd, const std::string& device, const std::string& stack,
                                      const std::string& gatewayDevice, const std::string& gatewayStack,
                                      CErrorInfo* errorInfo) override
    {
        return Record("gateway " + vd + "|" + device + "|" + stack + "|" + gatewayDevice + "|" + gatewayStack,
                      errorInfo);
    }
    bool InitBaudrateSelection(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::vector<uint32_t>&, CErrorInfo* errorInfo) override
    {
        return Record("baudrates", errorInfo);
    }
    bool SetDefaultProtocolStackSettings(const std::string&, const std::string&, const std::string&, const std::string&,
                                         uint32_t, uint32_t, CErrorInfo* errorInfo) override
    {
        return Record("defaults", errorInfo);
    }

    std::vector<std::string> m_calls;
    size_t m_succeedOnlyCall = SIZE_MAX;  // SIZE_MAX: all succeed
    bool m_sawErrorInfo = false;

private:
    bool Record(std::string call, CErrorInfo* errorInfo)
    {
        m_sawErrorInfo = m_sawErrorInfo || errorInfo != nullptr;
        m_calls.push_back(std::move(call));
        return m_succeedOnlyCall == SIZE_MAX || m_calls.size() - 1 == m_succeedOnlyCall;
    }
};

TEST(LayerStackBuilder, MakesTheTwentySixDefaultRegistrationsInOrder)
{
    CRecordingManager manager;
    EXPECT_EQ(RegisterDefaultPaths(manager), 26u);
    ASSERT_EQ(manager.m_calls.size(), 26u);
    EXPECT_FALSE(manager.m_sawErrorInfo);
    const std::vector<std::string> expected = {
        "port VAVAD 2|ARVO4|DRAVO SERIAL V2|USB|HID VID_2A5D&PID_A401",
        "interface VAVAD 2|ARVO4|DRAVO SERIAL V2|RS232",
        "interface VAVAD 2|ARVO4|CANopen|IXXAT",
        "interface VAVAD 2|ARVO4|CANopen|NI",
        "interface VAVAD 2|ARVO4|CANopen|Vector",
        "interface VAVAD 2|ARVO4|CANopen|Kvaser",
        "port VAVAD 2|ARVO2|DRAVO SERIAL V2|USB|FTD2xx VID_0403&PID_A8B2",
        "interface VAVAD 2|ARVO2|DRAVO_RS232|RS232",
        "interface VAVAD 2|ARVO2|CANopen|IXXAT",
        "interface VAVAD 2|ARVO2|CANopen|NI",
        "interface VAVAD 2|ARVO2|CANopen|Vector",
        "interface VAVAD 2|ARVO2|CANopen|Kvaser",
        "interface VAVAD 2|ARVO|DRAVO_RS232|RS232",
        "interface VAVAD 2|ARVO|CANopen|IXXAT",
        "interface VAVAD 2|ARVO|CANopen|NI",
        "interface VAVAD 2|ARVO|CANopen|Vector",
        "interface VAVAD 2|ARVO|CANopen|Kvaser",
        "gateway VAVAD 2|ARVO4|CANopen|ARVO4|DRAVO SERIAL V2",
        "gateway VAVAD 2|ARVO4|CANopen|ARVO2|DRAVO SERIAL V2",
        "gateway VAVAD 2|ARVO4|CANopen|ARVO|DRAVO_RS232",
        "gateway VAVAD 2|ARVO2|CANopen|ARVO4|DRAVO SERIAL V2",
        "gateway VAVAD 2|ARVO2|CANopen|ARVO2|DRAVO SERIAL V2",
        "gateway VAVAD 2|ARVO2|CANopen|ARVO|DRAVO_RS232",
        "gateway VAVAD 2|ARVO|CANopen|ARVO4|DRAVO SERIAL V2",
        "gateway VAVAD 2|ARVO|CANopen|ARVO2|DRAVO SERIAL V2",
        "gateway VAVAD 2|ARVO|CANopen|ARVO|DRAVO_RS232",
    };
    EXPECT_EQ(manager.m_calls, expected);
}

TEST(LayerStackBuilder, AFailedRegistrationDoesNotStopTheOthers)
{
    CRecordingManager manager;
    manager.m_succeedOnlyCall = 25;
    EXPECT_EQ(RegisterDefaultPaths(manager), 1u);
    EXPECT_EQ(manager.m_calls.size(), 26u);
}

}  // namespace
}  // namespace arvo
