// tests/integration/ImportPlanOnCia301NodeTest.cpp
// DCF imports through VCS_ImportParameter over the ARVO4's CANopen path into the tests' own
// CiA 301 node, which changes its PDOs only as common CiA 301 stacks let it: each PDO the file
// configures is made invalid, its other communication parameters and its mapping (count 0, the
// entries, the count) follow, its COB-ID last; what the file leaves at its defaults is not
// written; what stands in the way is found before the first write, and a refused write leaves
// the node neither stored nor reset. Every request on the wire is pinned.

#include "support/Cia301Bench.h"
#include "support/ScopedEnvironment.h"
#include "support/FirmwarePackage.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using Frame8 = CCia301CanNode::Frame8;
using PlanBytes = std::vector<uint8_t>;

constexpr uint8_t k_PlanNode = 3;
constexpr const char* k_PlanU8 = "0x0005";
constexpr const char* k_PlanU16 = "0x0006";
constexpr const char* k_PlanU32 = "0x0007";

PlanBytes Le(uint32_t value, size_t size)
{
    PlanBytes bytes;
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return bytes;
}

// One sub-object of a DCF; a value of none is one the file leaves at its default.
struct SDcfSub {
    uint8_t subIndex;
    const char* dataType;
    const char* access;
    const char* defaultValue;
    std::optional<std::string> value;
};
struct SDcfObject {
    uint16_t index;
    std::vector<SDcfSub> subs;
};

std::string Hex4(uint16_t index)
{
    char text[8];
    std::snprintf(text, sizeof text, "%.4X", index);
    return text;
}

// A DCF of the objects (all listed as optional ones), with the version comment the import reads.
std::string Dcf(const std::vector<SDcfObject>& objects)
{
    std::string text = "[Comments]\r\nLines=1\r\nLine1=Software Version:    0x0123\r\n"
                       "[MandatoryObjects]\r\nSupportedObjects=1\r\n1=0x1000\r\n"
                       "[1000]\r\nParameterName=Device Type\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=ro\r\n";
    text += "[OptionalObjects]\r\nSupportedObjects=" + std::to_string(objects.size()) + "\r\n";
    for (size_t i = 0; i < objects.size(); ++i)
        text += std::to_string(i + 1) + "=0x" + Hex4(objects[i].index) + "\r\n";
    text += "[ManufacturerObjects]\r\nSupportedObjects=0\r\n";
    for (const SDcfObject& object : objects) {
        const auto subEntry = [&](const SDcfSub& sub, const std::string& section) {
            text += "[" + section + "]\r\nParameterName=Object " + section + "\r\nObjectType=0x7\r\nDataType=" +
                    sub.dataType + "\r\nAccessType=" + sub.access + "\r\nDefaultValue=" + sub.defaultValue + "\r\n";
            if (sub.value)
                text += "ParameterValue=" + *sub.value + "\r\n";
        };
        if (object.subs.size() == 1 && object.subs[0].subIndex == 0) {
            subEntry(object.subs[0], Hex4(object.index));
            continue;
        }
        text += "[" + Hex4(object.index) + "]\r\nParameterName=Record " + Hex4(object.index) +
                "\r\nObjectType=0x9\r\nSubNumber=" + std::to_string(object.subs.size()) + "\r\n";
        for (const SDcfSub& sub : object.subs) {
            char section[16];
            std::snprintf(section, sizeof section, "%.4Xsub%X", object.index, sub.subIndex);
            subEntry(sub, section);
        }
    }
    return text;
}

// A PDO's communication object: the highest sub-index, the COB-ID, the transmission type, and
// for a TPDO the inhibit time; the COB-ID left at its default unless given.
SDcfObject Communication(uint16_t index, const char* cobIdDefault, std::optional<std::string> cobId = std::nullopt,
                         std::optional<std::string> inhibit = std::nullopt)
{
    SDcfObject object{index,
                      {{0, k_PlanU8, "ro", "2", std::nullopt},
                       {1, k_PlanU32, "rw", cobIdDefault, std::move(cobId)},
                       {2, k_PlanU8, "rw", "255", std::nullopt}}};
    if (index >= 0x1800) {
        object.subs[0].defaultValue = "3";
        object.subs.push_back({3, k_PlanU16, "rw", "0", std::move(inhibit)});
    }
    return object;
}

// A mapping of two entries; the values given, or none of them.
SDcfObject Mapping(uint16_t index, std::vector<std::optional<std::string>> values = {std::nullopt, std::nullopt,
                                                                                      std::nullopt})
{
    return SDcfObject{index,
                      {{0, k_PlanU8, "rw", "0", values[0]},
                       {1, k_PlanU32, "rw", "0", values[1]},
                       {2, k_PlanU32, "rw", "0", values[2]}}};
}

// An object of one value: the following error window 0x6065 and the motor type 0x6402, which the
// ARVO4's motor rule holds.
SDcfObject FollowingErrorWindow()
{
    return SDcfObject{0x6065, {{0, k_PlanU32, "rw", "2000", "1234"}}};
}
SDcfObject MotorType()
{
    return SDcfObject{0x6402, {{0, k_PlanU16, "rw", "1", "10"}}};
}

Frame8 Download(uint16_t index, uint8_t subIndex, const PlanBytes& value)
{
    const auto command = static_cast<uint8_t>(0x23 | ((4 - value.size()) << 2));
    Frame8 frame{command, static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), subIndex, 0, 0, 0, 0};
    std::copy(value.begin(), value.end(), frame.begin() + 4);
    return frame;
}

Frame8 Upload(uint16_t index, uint8_t subIndex)
{
    return {0x40, static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), subIndex, 0, 0, 0, 0};
}

std::string FrameText(const Frame8& frame)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2X %.2X%.2X/%.2X %.2X %.2X %.2X %.2X", frame[0], frame[2], frame[1], frame[3],
                  frame[4], frame[5], frame[6], frame[7]);
    return text;
}

std::vector<std::string> Texts(const std::vector<Frame8>& frames)
{
    std::vector<std::string> texts;
    for (const Frame8& frame : frames)
        texts.push_back(FrameText(frame));
    return texts;
}

class ImportPlanOnCia301Node : public ::testing::Test {
protected:
    void SetUp() override
    {
        CCia301CanNode& node = m_bench.Node();
        node.DefineFixed(0x1000, 0, Le(0x00020192, 4));
        node.DefineVariable(0x1008, 0, {'A', 'R', 'V', 'O', '4'}, 32);
        node.DefineFixed(0x1018, 2, Le(0x66000001, 4));  // hardware 0x6600, application 1
        node.DefineFixed(0x1018, 3, Le(0x01230005, 4));  // software 0x0123, application version 5
        node.DefineFixed(0x2010, 0, Le(1, 1));           // the fieldbus: CANopen
        node.DefineFixed(0x1001, 0, Le(0, 1));
        node.DefineFixed(0x1010, 1, Le(1, 4));
        node.DefineFixed(0x1F51, 1, Le(0, 1));
        node.DefineFixed(0x6065, 0, Le(2000, 4));
        // RPDO 1 and 2, TPDO 1 and 2, all valid, each mapping what a device maps by default.
        node.DefineFixed(0x1400, 1, Le(0x200 + k_PlanNode, 4));
        node.DefineFixed(0x1400, 2, Le(0xFF, 1));
        node.DefineFixed(0x1401, 1, Le(0x300 + k_PlanNode, 4));
        node.DefineFixed(0x1401, 2, Le(0xFF, 1));
        node.DefineFixed(0x1800, 1, Le(0x180 + k_PlanNode, 4));
        node.DefineFixed(0x1800, 2, Le(0xFF, 1));
        node.DefineFixed(0x1800, 3, Le(0, 2));
        node.DefineFixed(0x1801, 1, Le(0x280 + k_PlanNode, 4));
        node.DefineFixed(0x1801, 2, Le(0xFF, 1));
        node.DefineFixed(0x1801, 3, Le(0, 2));
        for (const uint16_t mapping : {0x1600, 0x1601, 0x1A00, 0x1A01}) {
            node.DefineFixed(mapping, 0, Le(2, 1));
            node.DefineFixed(mapping, 1, Le(0x60400010, 4));
            node.DefineFixed(mapping, 2, Le(0x60600008, 4));
        }
    }
    void Open() { ASSERT_TRUE(m_bench.Open("VAVAD 2", "ARVO4")); }
    struct SImport {
        ArvoBool result = 0;
        unsigned int code = 0;
        std::vector<Frame8> requests;  // of the import proper (see ImportRequests)
    };
    // Imports the DCF through VCS_ImportParameter.
    SImport Import(const std::string& dcf)
    {
        const std::string file = m_folder.Folder() + "/import.dcf";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << dcf;
        static_cast<void>(m_bench.Node().Requests());
        SImport run;
        run.result = VCS_ImportParameter(m_bench.Handle(), k_PlanNode, file.c_str(), 0, 0, &run.code);
        run.requests = ImportRequests(m_bench.Node().Requests());
        return run;
    }
    // The requests of the import proper: after the version is read, up to the reset (the polls
    // that wait for the node's reboot follow it in a number the machine's load decides).
    static std::vector<Frame8> ImportRequests(const std::vector<Frame8>& requests)
    {
        auto from = std::find(requests.begin(), requests.end(), Upload(0x1018, 3));
        from = from == requests.end() ? requests.begin() : from + 1;
        auto to = std::find(from, requests.end(), Download(0x1F51, 1, Le(2, 1)));
        return std::vector<Frame8>(from, to == requests.end() ? to : to + 1);
    }
    uint32_t NodeNumber(uint16_t index, uint8_t subIndex)
    {
        uint32_t value = 0;
        const PlanBytes bytes = m_bench.Node().Value(index, subIndex);
        for (size_t i = 0; i < bytes.size(); ++i)
            value |= uint32_t(bytes[i]) << (8 * i);
        return value;
    }

    CScopedEnvironment m_headless{"ARVO_UI", "none"};
    CTempPackageFolder m_folder;
    CCia301Bench m_bench{k_PlanNode};
};

TEST_F(ImportPlanOnCia301Node, APdoIsMadeInvalidRemappedAndValidAgainAndWhatTheFileLeavesIsLeft)
{
    Open();
    const std::string dcf = Dcf({
        Communication(0x1400, "$NODEID+0x200"),
        Communication(0x1401, "$NODEID+0x300"),
        Mapping(0x1600, {"1", "0x607A0020", std::nullopt}),
        Mapping(0x1601),
        Communication(0x1800, "$NODEID+0x180", std::nullopt, "100"),
        Communication(0x1801, "$NODEID+0x280"),
        Mapping(0x1A00, {"2", "0x60410010", "0x60610008"}),
        Mapping(0x1A01),
        FollowingErrorWindow(),
    });
    const SImport run = Import(dcf);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.code, 0u) << std::hex << run.code;
    const std::vector<Frame8> expected = {
        Upload(0x1400, 1),  // both COB-IDs the file leaves open, read before the first write
        Upload(0x1800, 1),
        Download(0x6065, 0, Le(1234, 4)),
        Download(0x1400, 1, Le(0x80000203, 4)),  // RPDO 1 invalid, its COB-ID read before
        Download(0x1600, 0, Le(0, 1)),
        Download(0x1600, 1, Le(0x607A0020, 4)),
        Download(0x1600, 0, Le(1, 1)),
        Download(0x1400, 1, Le(0x203, 4)),
        Download(0x1800, 1, Le(0x80000183, 4)),
        Download(0x1800, 3, Le(100, 2)),  // the inhibit time only while invalid
        Download(0x1A00, 0, Le(0, 1)),
        Download(0x1A00, 1, Le(0x60410010, 4)),
        Download(0x1A00, 2, Le(0x60610008, 4)),
        Download(0x1A00, 0, Le(2, 1)),
        Download(0x1800, 1, Le(0x183, 4)),
        Download(0x1010, 1, Le(0x65766173, 4)),  // "save"
        Download(0x1F51, 1, Le(2, 1)),
    };
    EXPECT_EQ(Texts(run.requests), Texts(expected));
    EXPECT_EQ(NodeNumber(0x1600, 0), 1u);
    EXPECT_EQ(NodeNumber(0x1600, 1), 0x607A0020u);
    EXPECT_EQ(NodeNumber(0x1A00, 2), 0x60610008u);
    EXPECT_EQ(NodeNumber(0x1800, 3), 100u);
    // The mappings the file leaves at their defaults keep what the node held.
    EXPECT_EQ(NodeNumber(0x1601, 0), 2u);
    EXPECT_EQ(NodeNumber(0x1A01, 0), 2u);
    EXPECT_EQ(NodeNumber(0x1A01, 2), 0x60600008u);
    for (const uint16_t communication : {0x1400, 0x1401, 0x1800, 0x1801})
        EXPECT_EQ(NodeNumber(communication, 1) & 0x80000000u, 0u) << std::hex << communication;
}

TEST_F(ImportPlanOnCia301Node, AFileOfEmptyValuesWritesNoMapping)
{
    Open();
    const std::string dcf = Dcf({Communication(0x1400, "$NODEID+0x200"), Mapping(0x1600), Mapping(0x1601),
                                 Communication(0x1800, "$NODEID+0x180"), Mapping(0x1A00), Mapping(0x1A01)});
    const SImport run = Import(dcf);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.code, 0u) << std::hex << run.code;
    EXPECT_EQ(Texts(run.requests), Texts({Download(0x1010, 1, Le(0x65766173, 4)), Download(0x1F51, 1, Le(2, 1))}));
    for (const uint16_t mapping : {0x1600, 0x1601, 0x1A00, 0x1A01})
        EXPECT_EQ(NodeNumber(mapping, 0), 2u) << std::hex << mapping;
}

// Motor objects without the sensor configuration the ARVO4's rule needs: refused before the
// first write, nothing stored, nothing reset.
TEST_F(ImportPlanOnCia301Node, AFileWithoutAnObjectARuleNeedsWritesNothing)
{
    m_bench.Node().DefineFixed(0x6402, 0, Le(1, 2));
    Open();
    const std::string dcf = Dcf({
        Mapping(0x1600, {"1", "0x607A0020", std::nullopt}),
        FollowingErrorWindow(),
        MotorType(),
    });
    const SImport run = Import(dcf);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.code, static_cast<unsigned int>(ARVO_E_BAD_PARAMETER)) << std::hex << run.code;
    EXPECT_EQ(Texts(run.requests), Texts({Upload(0x1400, 1)}));  // the plan's read alone
    EXPECT_EQ(NodeNumber(0x6065, 0), 2000u);
    EXPECT_EQ(NodeNumber(0x1600, 0), 2u);
}

// A node without the objects the ARVO4's rule reads (0x2011/0, 0x2EC9/0x0A) and without the axis
// configuration: the reads come before the first write; the refused preparation and its
// fallback leave the node neither stored nor reset.
TEST_F(ImportPlanOnCia301Node, ARefusedWriteLeavesTheNodeNeitherStoredNorReset)
{
    m_bench.Node().DefineFixed(0x6402, 0, Le(1, 2));
    Open();
    const std::string dcf = Dcf({
        SDcfObject{0x3000, {{0, k_PlanU8, "ro", "3", std::nullopt},
                            {1, k_PlanU32, "rw", "0", std::nullopt},
                            {2, k_PlanU32, "rw", "0x3", "2"}}},
        FollowingErrorWindow(),
        MotorType(),
    });
    const SImport run = Import(dcf);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.code, CCia301CanNode::k_NoObject) << std::hex << run.code;
    EXPECT_EQ(Texts(run.requests), Texts({
                                              Upload(0x2011, 0),     // the controller type, absent
                                              Upload(0x2EC9, 0x0A),  // the sensor type's flag, absent
                                              Download(0x6065, 0, Le(1234, 4)),
                                              Download(0x3000, 2, Le(1, 4)),  // the preparation, refused
                                              Download(0x3000, 2, Le(3, 4)),  // the description's default, refused
                                              Download(0x6402, 0, Le(10, 2)),
                                              Download(0x3000, 2, Le(2, 4)),  // the file's value, refused
                                          }));
    EXPECT_EQ(NodeNumber(0x6402, 0), 10u);
}

// The file moves TPDO 1 to another CAN-ID and gives it a SYNC start value, both of which the node
// takes only while the PDO is invalid.
TEST_F(ImportPlanOnCia301Node, ANewCanIdAndASyncStartGoInWhileThePdoIsInvalid)
{
    m_bench.Node().DefineFixed(0x1800, 6, Le(0, 1));
    Open();
    SDcfObject communication = Communication(0x1800, "$NODEID+0x180", "$NODEID+0x190");
    communication.subs[0].defaultValue = "6";
    communication.subs.push_back({6, k_PlanU8, "rw", "0", "5"});
    const SImport run = Import(Dcf({communication}));
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.code, 0u) << std::hex << run.code;
    EXPECT_EQ(Texts(run.requests), Texts({
                                       Download(0x1800, 1, Le(0x80000193, 4)),
                                       Download(0x1800, 6, Le(5, 1)),
                                       Download(0x1800, 1, Le(0x193, 4)),
                                       Download(0x1010, 1, Le(0x65766173, 4)),
                                       Download(0x1F51, 1, Le(2, 1)),
                                   }));
    EXPECT_EQ(NodeNumber(0x1800, 1), 0x193u);
    EXPECT_EQ(NodeNumber(0x1800, 6), 5u);
}

// A mapping entry the node does not hold: the rest of its PDO is not written (it stays invalid,
// its mapping cleared), the next PDO is written whole, and the node is neither stored nor reset.
TEST_F(ImportPlanOnCia301Node, ARefusedEntryEndsItsPdoAndTheNextIsWrittenWhole)
{
    Open();
    const SImport run = Import(Dcf({
        SDcfObject{0x1600, {{0, k_PlanU8, "rw", "0", "3"},
                            {1, k_PlanU32, "rw", "0", "0x607A0020"},
                            {2, k_PlanU32, "rw", "0", "0x60600008"},
                            {3, k_PlanU32, "rw", "0", "0x60400010"}}},
        Mapping(0x1A00, {"1", "0x60410010", std::nullopt}),
    }));
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.code, CCia301CanNode::k_NoObject) << std::hex << run.code;
    EXPECT_EQ(Texts(run.requests), Texts({
                                       Upload(0x1400, 1),
                                       Upload(0x1800, 1),
                                       Download(0x1400, 1, Le(0x80000203, 4)),
                                       Download(0x1600, 0, Le(0, 1)),
                                       Download(0x1600, 1, Le(0x607A0020, 4)),
                                       Download(0x1600, 2, Le(0x60600008, 4)),
                                       Download(0x1600, 3, Le(0x60400010, 4)),  // refused: no sub-index 3
                                       Download(0x1800, 1, Le(0x80000183, 4)),
                                       Download(0x1A00, 0, Le(0, 1)),
                                       Download(0x1A00, 1, Le(0x60410010, 4)),
                                       Download(0x1A00, 0, Le(1, 1)),
                                       Download(0x1800, 1, Le(0x183, 4)),
                                   }));
    EXPECT_EQ(NodeNumber(0x1400, 1), 0x80000203u);
    EXPECT_EQ(NodeNumber(0x1600, 0), 0u);
    EXPECT_EQ(NodeNumber(0x1A00, 0), 1u);
}

}  // namespace
}  // namespace arvo::test
