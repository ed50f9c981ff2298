// tests/interface/CanPortCommandInfoTest.cpp
//
// The command-info document of the four CAN port kinds, pinned whole: under the port's command
// group the transmit command, then the first and the second receive command, each with its own
// element although both carry one id. A clone describes its own three commands the same way.
#include "interface/PortClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace arvo {
namespace {

const char* const k_ReceiveCommand =
    "  <Command CommandDuration=\"00.000.000\" CommandId=\"65539\" ErrorCode=\"0\" JournalRunTime=\"00:00:00.000\" "
    "Layer=\"Interface Layer\" Name=\"Receive CAN-Frame\" Status=\"Idle\">\n"
    "   <ParameterInfo>\n"
    "    <Parameter Id=\"0\" Name=\"cobIdFilter\" Type=\"UInt32\" Value=\"0x00000000\" Visible=\"False\"/>\n"
    "    <Parameter Id=\"1\" Name=\"rtrFilter\" Type=\"Bool\" Value=\"False\" Visible=\"False\"/>\n"
    "    <ReturnParameter Id=\"0\" Name=\"cobId\" Type=\"UInt32\" Value=\"0x00000000\"/>\n"
    "    <ReturnParameter Id=\"1\" Name=\"rtr\" Type=\"Bool\" Value=\"False\"/>\n"
    "    <ReturnParameter Id=\"2\" Name=\"dlc\" Type=\"UInt8\" Value=\"0x00\"/>\n"
    "    <ReturnParameter Id=\"3\" Name=\"data\" Type=\"Void\" Value=\"\"/>\n"
    "   </ParameterInfo></Command>\n";

std::string ExpectedCommandInfo(const std::string& portName)
{
    return "<CommandInfo>\n"
           " <CommandGroup Name=\"" +
           portName +
           "\">\n"
           "  <Command CommandDuration=\"00.000.000\" CommandId=\"65537\" ErrorCode=\"0\" "
           "JournalRunTime=\"00:00:00.000\" Layer=\"Interface Layer\" Name=\"Transmit CAN-Frame\" Status=\"Idle\">\n"
           "   <ParameterInfo>\n"
           "    <Parameter Id=\"0\" Name=\"cobId\" Type=\"UInt32\" Value=\"0x00000000\"/>\n"
           "    <Parameter Id=\"1\" Name=\"rtr\" Type=\"Bool\" Value=\"False\"/>\n"
           "    <Parameter Id=\"2\" Name=\"dlc\" Type=\"UInt8\" Value=\"0x00\"/>\n"
           "    <Parameter Id=\"3\" Name=\"data\" Type=\"Void\" Value=\"\"/>\n"
           "   </ParameterInfo></Command>\n" +
           k_ReceiveCommand + k_ReceiveCommand + " </CommandGroup></CommandInfo>";
}

TEST(CanPortCommandInfo, EachKindDescribesTransmitAndBothReceivesInOrder)
{
    const struct {
        const char* kind;
        std::function<std::unique_ptr<CPortBase>()> make;
    } kinds[] = {
        {"NI", [] { return std::make_unique<CPort_NI>(); }},
        {"IXXAT", [] { return std::make_unique<CPort_IXXAT>(); }},
        {"Vector", [] { return std::make_unique<CPort_Vector>(); }},
        {"Kvaser", [] { return std::make_unique<CPort_Kvaser>(); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        std::unique_ptr<CPortBase> port = kind.make();
        port->SetPortName("CAN1");
        std::string info;
        ASSERT_TRUE(port->GetCommandInfo(&info));
        EXPECT_EQ(info, ExpectedCommandInfo("CAN1"));
        EXPECT_FALSE(port->GetCommandInfo(nullptr));

        // The clone takes the port name over and holds three commands of its own.
        std::unique_ptr<CPortBase> clone = port->Clone();
        ASSERT_NE(clone, nullptr);
        std::string cloned;
        ASSERT_TRUE(clone->GetCommandInfo(&cloned));
        EXPECT_EQ(cloned, ExpectedCommandInfo("CAN1"));
    }
}

}  // namespace
}  // namespace arvo
