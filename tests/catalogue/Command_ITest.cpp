/*
 * Checks the commands that six interface classes build from numeric ids by turning each command
 * into one line of text and comparing it with a line written by hand. The first test walks a table
 * of builder, id and expected text. The second scans an id range per class, so an id that is
 * defined but not listed fails too. The remaining tests build single commands and look at refused
 * ids, parameter flags, buffer sizes and resetting. A new interface command therefore needs both a
 * row in the table and an entry in the id list of its class.
 */
#include "catalogue/CatalogueTestSupport.h"
#include "catalogue/Command_I_CAN.h"
#include "catalogue/Command_I_IPC.h"
#include "catalogue/Command_I_RS232.h"
#include "catalogue/Command_I_Socket.h"
#include "catalogue/Command_I_TwinCAT.h"
#include "catalogue/Command_I_USB.h"
#include "core/Layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace arvo {
namespace {

using test::Build;
using test::CatalogueRow;
using test::Signature;
using ::testing::ElementsAreArray;

// The text is compared exactly, so spacing matters: a command without parameters, such as
// USB_Rescan, keeps both separators with nothing between them. Parameters are written as index,
// name and type, then their marks; "Void[8]" gives the element count of a buffer.
const CatalogueRow kInterfaceRows[] = {
    {Build<CCommand_I_RS232>, 1, "RS232 WriteData | 0 data Void | 0 nbOfBytesWritten UInt32 hidden"},
    {Build<CCommand_I_RS232>, 2, "RS232 ReadData | 0 nbOfBytesToRead UInt32 not-visible | 0 data Void"},
    {Build<CCommand_I_CAN>, 0x10001, "Transmit CAN-Frame | 0 cobId UInt32, 1 rtr Bool, 2 dlc UInt8, 3 data Void[8] | "},
    {Build<CCommand_I_CAN>, 0x10002, "Receive CAN-Frame |  | 0 cobId UInt32, 1 rtr Bool, 2 dlc UInt8, 3 data Void[8]"},
    {Build<CCommand_I_CAN>, 0x10003,
     "Receive CAN-Frame | 0 cobIdFilter UInt32 not-visible, "
     "1 rtrFilter Bool not-visible | 0 cobId UInt32, 1 rtr Bool, 2 dlc UInt8, 3 data Void[8]"},
    {Build<CCommand_I_CAN>, 0x10004,
     "Transmit CAN-FrameEx | 0 cobId UInt32, 1 rtr Bool, 2 dlc UInt8, 3 data Void[8] | "},
    {Build<CCommand_I_CAN>, 0x10005,
     "Receive CAN-FrameEx |  | 0 cobId UInt32, 1 rtr Bool, 2 dlc UInt8, 3 data Void[8]"},
    {Build<CCommand_I_CAN>, 0x10006,
     "Receive CAN-FrameEx | 0 cobIdFilter UInt32 not-visible, "
     "1 rtrFilter Bool not-visible | 0 cobId UInt32, 1 rtr Bool, 2 dlc UInt8, 3 data Void[8]"},
    {Build<CCommand_I_USB>, 0x20001, "USB WriteData | 0 data Void | 0 nbOfBytesWritten UInt32 hidden"},
    {Build<CCommand_I_USB>, 0x20002, "USB ReadData | 0 nbOfBytesToRead UInt32 not-visible | 0 data Void"},
    {Build<CCommand_I_USB>, 0x20010, "USB_Rescan |  | "},
    {Build<CCommand_I_USB>, 0x20011, "USB_Reload | 0 vendorId UInt16, 1 productId UInt16 | "},
    {Build<CCommand_I_Socket>, 0x40001, "writeSocketFrame | 0 length UInt32, 1 data Void | 0 lengthWritten UInt32"},
    {Build<CCommand_I_Socket>, 0x40002, "readSocketFrame | 0 length UInt32 | 0 lengthRead UInt32, 1 data Void"},
    {Build<CCommand_I_TwinCAT>, 0x50001,
     "writeTwinCatFrame | 0 address UInt16, 1 index UInt32, 2 subIndex UInt32, 3 length UInt32, "
     "4 data Void | 0 lengthWritten UInt32"},
    {Build<CCommand_I_TwinCAT>, 0x50002,
     "readTwinCatFrame | 0 address UInt16, 1 index UInt32, 2 subIndex UInt32, "
     "3 length UInt32 | 0 lengthRead UInt32, 1 data Void"},
    {Build<CCommand_I_IPC>, 0x60001, "IPC WriteData | 0 data Void | 0 nbOfBytesWritten UInt32 hidden"},
    {Build<CCommand_I_IPC>, 0x60002, "IPC ReadData | 0 nbOfBytesToRead UInt32 not-visible | 0 data Void"},
};

// The layer and the id are checked on their own because the signature text contains neither.
TEST(InterfaceLayerCatalogue, BuildsEveryRowWithItsParametersAndMarks)
{
    for (const CatalogueRow& row : kInterfaceRows) {
        // The EXPECT checks below do not stop the loop, so the trace is what tells which row a
        // failure belongs to.
        SCOPED_TRACE(row.signature);
        const auto command = row.build(row.id);
        EXPECT_EQ(command->GetLayer(), k_Layer_Interface);
        // A refused id leaves the command with id 0, so this also catches a row whose class does
        // not know its id.
        EXPECT_EQ(command->GetCommandId(), row.id);
        EXPECT_EQ(Signature(*command), row.signature);
    }
}

// One id range to scan for one interface class, with the ids that must turn up in it.
struct KindIds {
    const char* kind;
    test::CommandBuilder build;
    uint32_t scanFirst;
    uint32_t scanLast;
    // Kept in the order in which the scan reports them, ascending in the rows below, because the
    // matcher compares position by position.
    std::vector<uint32_t> ids;
};

// Complements the row test, which can only show that listed ids exist. For USB, for example, the
// scan also passes through the gap between 0x20002 and 0x20010, where nothing may be defined.
TEST(InterfaceLayerCatalogue, EachInterfaceKindDefinesExactlyItsIds)
{
    const KindIds kinds[] = {
        {"RS232", Build<CCommand_I_RS232>, 0, 0x1FF, {1, 2}},
        {"CAN", Build<CCommand_I_CAN>, 0x10000, 0x101FF, {0x10001, 0x10002, 0x10003, 0x10004, 0x10005, 0x10006}},
        {"USB", Build<CCommand_I_USB>, 0x20000, 0x201FF, {0x20001, 0x20002, 0x20010, 0x20011}},
        {"Socket", Build<CCommand_I_Socket>, 0x40000, 0x401FF, {0x40001, 0x40002}},
        {"TwinCAT", Build<CCommand_I_TwinCAT>, 0x50000, 0x501FF, {0x50001, 0x50002}},
        {"IPC", Build<CCommand_I_IPC>, 0x60000, 0x601FF, {0x60001, 0x60002}},
    };
    for (const KindIds& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        // ElementsAreArray compares number and order, so a missing id, an additional id and a
        // swapped pair all fail.
        EXPECT_THAT(test::DefinedIds(kind.build, kind.scanFirst, kind.scanLast), ElementsAreArray(kind.ids));
    }
}

// Covers both ways to meet an unknown id: through the constructor, and through InitCommand on an
// object that already holds a command.
TEST(InterfaceLayerCatalogue, UnknownIdLeavesAnEmptyInterfaceLayerCommand)
{
    CCommand_I_RS232 command(3);
    EXPECT_EQ(command.GetLayer(), k_Layer_Interface);
    EXPECT_EQ(command.GetCommandId(), 0u);
    EXPECT_EQ(Signature(command), " |  | ");
    // Fills the object with a known command first; otherwise the last check would pass on an
    // object that had never held anything to clear.
    EXPECT_TRUE(command.InitCommand(2));
    // 0x20002 is a valid id of the USB class, which shows that each class accepts its own ids
    // only. The refusal must also wipe the command set up by id 2.
    EXPECT_FALSE(command.InitCommand(0x20002));
    EXPECT_EQ(Signature(command), " |  | ");
}

// "Not visible" and "not editable" are separate properties: the byte count of the three read
// commands is hidden, yet a caller can still write it.
TEST(InterfaceLayerCatalogue, ReadCountIsHiddenFromTheDescriptionButCanBeSet)
{
    const std::pair<test::CommandBuilder, uint32_t> readCommands[] = {
        {Build<CCommand_I_RS232>, 2}, {Build<CCommand_I_USB>, 0x20002}, {Build<CCommand_I_IPC>, 0x60002}};
    for (const auto& [build, id] : readCommands) {
        SCOPED_TRACE(id);
        const auto command = build(id);
        const CParameter* count = command->GetParameterInfo().FindParameter(0);
        // ASSERT leaves the whole test, not just this turn of the loop, and so protects the
        // pointer uses that follow.
        ASSERT_NE(count, nullptr);
        EXPECT_FALSE(count->IsVisible());
        EXPECT_TRUE(count->IsEditable());
        // A uint32_t, so that the size passed along matches the UInt32 type the table gives for
        // this parameter.
        const uint32_t wanted = 12;
        EXPECT_TRUE(command->SetParameterData(0, &wanted, sizeof wanted));
    }
}

// Element count and value length are different things: the frame data declares 8 elements but
// holds no bytes until a caller sets some.
TEST(InterfaceLayerCatalogue, TransmitFrameDataIsAnEmptyBufferOfEightElements)
{
    CCommand_I_CAN command(0x10001);
    const CParameter* data = command.GetParameterInfo().FindParameter(3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetType(), kTypeVoid);
    EXPECT_EQ(data->GetElementCount(), 8u);
    EXPECT_EQ(data->GetValueLength(), 0u);
}

// Overwrites inputs and returns of the filtered receive command, then expects InitParameterValues
// to bring back the state the command was built with.
TEST(InterfaceLayerCatalogue, FilteredReceiveValuesAreResetByTheirOwnStep)
{
    CCommand_I_CAN command(0x10003);
    // Taken before any value is written, as the reference for the comparison at the end.
    const std::string defined = Signature(command);
    const std::array<uint8_t, 8> bytes{1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(command.SetParameterData(0, bytes.data(), 4));
    // The Bool filter is handed four bytes as well, and the call has to accept them.
    ASSERT_TRUE(command.SetParameterData(1, bytes.data(), 4));
    ASSERT_TRUE(command.SetReturnParameterData(0, bytes.data(), 4));
    ASSERT_TRUE(command.SetReturnParameterData(2, bytes.data(), 1));
    ASSERT_TRUE(command.SetReturnParameterData(3, bytes.data(), 8));
    // Proves that the written values show up in the signature. Without this, the final comparison
    // would hold even if the reset did nothing.
    ASSERT_NE(Signature(command), defined);
    command.InitParameterValues();
    EXPECT_EQ(Signature(command), defined);
}

}  // namespace
}  // namespace arvo
