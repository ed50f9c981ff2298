/*
 * Checks the commands of five protocol stack classes against text written by hand, from three
 * sides. Detailed rows here include initial values and element counts, the reference list from
 * LowerLayerCommandSignatures.h covers the CANopen and serial commands without those details, and
 * id scans show that nothing else is defined. The EtherCAT mailbox commands share a block of ten
 * header parameters, so their rows start at index 10 and the block has a test of its own. The
 * later tests take single commands to check index gaps, refused ids, a masked password and the
 * resetting of values.
 */
#include "catalogue/CatalogueTestSupport.h"
#include "catalogue/LowerLayerCommandSignatures.h"
#include "catalogue/Command_I_CAN.h"
#include "catalogue/Command_PS_CANopen.h"
#include "catalogue/Command_PS_DravoSerialV1.h"
#include "catalogue/Command_PS_DravoSerialV2.h"
#include "catalogue/Command_PS_EtherCAT.h"
#include "catalogue/Command_PS_InfoteamSerial.h"
#include "core/Layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace arvo {
namespace {

using test::Build;
using test::CatalogueRow;
using test::ListedSignature;
using test::Signature;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// First, last and every unusual row of each protocol stack.
const CatalogueRow kProtocolRows[] = {
    {Build<CCommand_PS_CANopen>, 1,
     "Initiate SDO Download | 0 cobId Client->Server UInt32, "
     "1 cobId Server->Client UInt32 not-visible, 2 expeditedTransfer Bool =1, 3 sizeIndicated Bool, "
     "4 nonValidNbOfBytes UInt8, 5 index UInt16, 6 subIndex UInt8, "
     "7 data Void[4] | 0 cobId Server->Client UInt32, 1 index UInt16 hidden, 2 subIndex UInt8 hidden, "
     "3 abortCode UInt32"},
    {Build<CCommand_PS_CANopen>, 2,
     "Download SDO Segment | 0 cobId Client->Server UInt32, 1 cobId Server->Client UInt32 not-visible, "
     "2 toggle Bool =1, 3 nonValidNbOfBytes UInt8, 4 noMoreSegments Bool, "
     "5 segData Void[7] | 0 cobId Server->Client UInt32, 1 toggle Bool =1, 2 abortCode UInt32"},
    {Build<CCommand_PS_CANopen>, 4,
     "Upload SDO Segment | 0 cobId Client->Server UInt32, 1 cobId Server->Client UInt32 not-visible, "
     "2 toggle Bool =1 | 0 cob-Id Server->Client UInt32, 1 toggle Bool =1, 2 nonValidNbOfBytes UInt8, "
     "3 noMoreSegments Bool, 4 segData Void[7], 5 abortCode UInt32"},
    {Build<CCommand_PS_CANopen>, 49, "Read LSS Frame | 0 timeout UInt16 =100 | 0 data Void"},
    {Build<CCommand_PS_CANopen>, 64, "Cleanup Communication | 0 cleanupCanPassive Bool | "},
    {Build<CCommand_PS_DravoSerialV1>, 0x10001,
     "Dravo Serial V1 Protocol | 0 OpCode UInt8, 1 Len-1 UInt8, 2 Data Void, 3 Crc UInt16 read-only, "
     "4 KeepLock UInt8 hidden | 0 OpCode UInt8, 1 Len-1 UInt8, 2 Data Void, 3 Crc UInt16"},
    {Build<CCommand_PS_DravoSerialV1>, 0x10003, "Dravo Serial V1 Abort Protocol |  | "},
    {Build<CCommand_PS_DravoSerialV2>, 0x30001,
     "Dravo Serial V2 Protocol | 0 OpCode UInt8, 1 Len UInt8, 2 Data Void, 3 Crc UInt16 read-only, "
     "4 KeepLock UInt8 hidden | 0 OpCode UInt8, 1 Len UInt8, 2 Data Void, 3 Crc UInt16"},
    {Build<CCommand_PS_DravoSerialV2>, 0x30002, "Dravo Serial V2 Abort Protocol |  | "},
    {Build<CCommand_PS_InfoteamSerial>, 0x20001,
     "Infoteam Serial Protocol | 0 PackageSize UInt32, 1 ChunkSize UInt16, 2 LastChunkFlag UInt8, "
     "3 Checksum UInt32, 4 Data Void | 0 PackageSize UInt32, 1 Checksum UInt32, 2 Data Void"},
    {Build<CCommand_PS_InfoteamSerial>, 0x20002,
     "Infoteam Serial Protocol | 0 PackageSize UInt32, 1 ChunkSize UInt16, 2 LastChunkFlag UInt8, "
     "3 Checksum UInt32, 4 PackageType UInt8, 5 OpCode UInt8, 6 Data Void, "
     "7 KeepLock UInt8 hidden | 0 PackageSize UInt32, 1 Checksum UInt32, 2 PackageType UInt8, "
     "3 Data Void"},
    {Build<CCommand_PS_InfoteamSerial>, 0x20005,
     "Infoteam Serial Protocol ReceiveData |  | 0 PackageSize UInt32, 1 Checksum UInt32, 2 Data Void"},
    {Build<CCommand_PS_EtherCAT>, 0x40001,
     "Auto increment physical read (APRD) | 0 APRD CMD UInt8, 1 APRD IDX UInt8, 2 APRD ADP UInt16, "
     "3 APRD ADO UInt16, 4 APRD LEN UInt16, 5 APRD C, NEXT, IRQ UInt16, 6 APRD DATA Void, "
     "7 Working counter UInt16 | 0 APRD CMD UInt8, 1 APRD IDX UInt8, 2 APRD ADP UInt16, "
     "3 APRD ADO UInt16, 4 APRD LEN UInt16, 5 APRD C, NEXT, IRQ UInt16, 6 APRD DATA Void, "
     "7 Working counter UInt16"},
    {Build<CCommand_PS_EtherCAT>, 0x4000A,
     "Logical read (LRD) | 0 LRD CMD UInt8, 1 LRD IDX UInt8, 2 LRD ADR UInt32, 3 LRD LEN UInt16, "
     "4 LRD C, NEXT, IRQ UInt16, 5 LRD DATA Void, 6 Working counter UInt16 | 0 LRD CMD UInt8, "
     "1 LRD IDX UInt8, 2 LRD ADR UInt32, 3 LRD LEN UInt16, 4 LRD C, NEXT, IRQ UInt16, 5 LRD DATA Void, "
     "6 Working counter UInt16"},
    {Build<CCommand_PS_EtherCAT>, 0x40100, "EtherCAT Unlock Mailbox Service |  | "},
};

// The mailbox commands from index 10 on; their header block is checked on its own below.
const CatalogueRow kMailboxRows[] = {
    {Build<CCommand_PS_EtherCAT>, 0x40010,
     "SDO Download Expedited Request | 10 CoE Header UInt16, 11 SDO Download Request UInt8, "
     "12 SDO Index UInt16, 13 SDO SubIndex UInt8, 14 SDO Data UInt32, 15 Working counter UInt16, "
     "16 KeepLock UInt8 hidden | 10 CoE Header UInt16, 11 SDO Download Request UInt8, "
     "12 SDO Index UInt16, 13 SDO SubIndex UInt8, 14 SDO Data UInt32, 15 Working counter UInt16"},
    {Build<CCommand_PS_EtherCAT>, 0x40013,
     "SDO Upload Expedited Response | 10 CoE Header UInt16, 11 SDO Upload Response UInt8, "
     "12 SDO Index UInt16, 13 SDO SubIndex UInt8, 14 SDO Data Void, 15 Working counter UInt16, "
     "16 KeepLock UInt8 hidden | 10 CoE Header UInt16, 11 SDO Upload Response UInt8, "
     "12 SDO Index UInt16, 13 SDO SubIndex UInt8, 14 SDO Data Void, 15 Working counter UInt16"},
    {Build<CCommand_PS_EtherCAT>, 0x40023,
     "Abort SDO Transfer Request | 10 CoE Header UInt16, 11 SDO Abort Request UInt8, "
     "12 SDO Index UInt16, 13 SDO SubIndex UInt8, 14 SDO Abort Code UInt32, "
     "15 Working counter UInt16 | 10 CoE Header UInt16, 11 SDO Abort Request UInt8, "
     "12 SDO Index UInt16, 13 SDO SubIndex UInt8, 14 SDO Abort Code UInt32, 15 Working counter UInt16"},
    {Build<CCommand_PS_EtherCAT>, 0x40031,
     "FoE Write Request | 10 FoE Header UInt16, 11 Password UInt32 secret, 12 File name Void, "
     "13 Working counter UInt16, 14 KeepLock UInt8 hidden | 10 FoE Header UInt16, "
     "11 Password UInt32 secret, 12 File name Void, 13 Working counter UInt16"},
    {Build<CCommand_PS_EtherCAT>, 0x40033,
     "FoE Ack Request | 10 FoE Header UInt16, 11 Packet Number UInt32, 13 Working counter UInt16, "
     "14 KeepLock UInt8 hidden | 10 FoE Header UInt16, 11 Packet Number UInt32, "
     "13 Working counter UInt16"},
    {Build<CCommand_PS_EtherCAT>, 0x40035,
     "FoE Busy Request | 10 FoE Header UInt16, 11 Done UInt16, 12 Entire UInt16, 13 Busy Text Void, "
     "14 Working counter UInt16, 15 KeepLock UInt8 hidden | 10 FoE Header UInt16, 11 Done UInt16, "
     "12 Entire UInt16, 13 Busy Text Void, 14 Working counter UInt16"},
};

// Compares more than the reference list does: "=1" or "=100" after a type is an initial value, and
// "Void[4]" gives an element count. Both tables are walked in one test because they differ only in
// where the compared text begins.
TEST(ProtocolLayerCatalogue, BuildsEveryListedRowWithItsParametersMarksAndInitialValues)
{
    for (const CatalogueRow& row : kProtocolRows) {
        SCOPED_TRACE(row.signature);
        const auto command = row.build(row.id);
        EXPECT_EQ(command->GetLayer(), k_Layer_Protocol);
        // A command that refused its id reports 0 here, so a wrong id in a row is told apart from
        // wrong parameters.
        EXPECT_EQ(command->GetCommandId(), row.id);
        EXPECT_EQ(Signature(*command), row.signature);
    }
    // A separate loop, since these rows leave out parameters 0 to 9 and would not match the full
    // signature.
    for (const CatalogueRow& row : kMailboxRows) {
        SCOPED_TRACE(row.signature);
        const auto command = row.build(row.id);
        EXPECT_EQ(command->GetLayer(), k_Layer_Protocol);
        // With 10 as second argument the text starts at parameter 10 in the inputs and in the
        // returns alike, while the command name stays in front.
        EXPECT_EQ(Signature(*command, 10), row.signature);
    }
}

// ListedSignature gives a shorter text than Signature. For CANopen command 1 the list has
// "expeditedTransfer Bool" and "data Void", where the detailed row above has "Bool =1" and
// "Void[4]". A change to an initial value or an element count therefore does not show here.
TEST(ProtocolLayerCatalogue, EveryCanOpenAndSerialCommandHasTheParametersOfTheReferenceList)
{
    for (const CatalogueRow& row : test::k_ProtocolCommandSignatures) {
        // Hexadecimal matches how the serial ids are written in the list; the CANopen ids are
        // decimal there, so id 49 appears in a failure as 0x31.
        SCOPED_TRACE(::testing::Message() << "0x" << std::hex << row.id);
        const auto command = row.build(row.id);
        EXPECT_EQ(command->GetCommandId(), row.id);
        EXPECT_EQ(ListedSignature(*command), row.signature);
    }
}

// Parameter names in the block contain commas themselves, as in "C, NEXT, IRQ", so the signature
// cannot simply be split at commas. The test finds where each of the two lists starts and compares
// a stretch of text of known length instead.
TEST(ProtocolLayerCatalogue, EveryMailboxCommandStartsBothListsWithTheHeaderBlock)
{
    // Ends without a separator; the comparisons below append the start of parameter 10 themselves.
    const std::string headerBlock =
        "0 EtherCAT PDU Header CMD UInt8, 1 EtherCAT PDU Header IDX UInt8, 2 EtherCAT PDU Header ADP UInt16, "
        "3 EtherCAT PDU Header ADO UInt16, 4 EtherCAT PDU Header LEN UInt16, "
        "5 EtherCAT PDU Header C, NEXT, IRQ UInt16, 6 Mailbox Header Length UInt16, "
        "7 Mailbox Header Address UInt16, 8 Mailbox Header Priority UInt8, 9 Mailbox Header Type, Count UInt8";
    // The 19 mailbox ids among those the EtherCAT scan further down expects. A new mailbox command
    // has to be added to both lists, or its header block goes unchecked.
    const std::vector<uint32_t> mailboxIds = {0x40010, 0x40011, 0x40012, 0x40013, 0x40015, 0x40016, 0x40017,
                                              0x40018, 0x40019, 0x40020, 0x40021, 0x40022, 0x40023, 0x40030,
                                              0x40031, 0x40032, 0x40033, 0x40034, 0x40035};
    for (uint32_t id : mailboxIds) {
        SCOPED_TRACE(id);
        CCommand_PS_EtherCAT command;
        // ASSERT, because after a refused id the signature would be empty and the positions worked
        // out below would mean nothing.
        ASSERT_TRUE(command.InitCommand(id));
        const std::string signature = Signature(command);
        // Adding 3 steps over the separator itself. For "FoE Ack Request" the separator is found
        // at position 15, so the inputs start at 18.
        const size_t inputsStart = signature.find(" | ") + 3;
        // Searching from inputsStart skips the first separator and finds the one between inputs
        // and returns.
        const size_t returnsStart = signature.find(" | ", inputsStart) + 3;
        // The 5 is the length of ", 10 ". Including it proves that parameter 10 follows the block
        // directly, with no further header parameter in between.
        EXPECT_EQ(signature.substr(inputsStart, headerBlock.size() + 5), headerBlock + ", 10 ");
        EXPECT_EQ(signature.substr(returnsStart, headerBlock.size() + 5), headerBlock + ", 10 ");
        // Returns mirror the inputs without the hidden "KeepLock" (the abort request has none).
        const size_t inputs = command.GetParameterInfo().GetNumberOfParameters();
        const size_t returns = command.GetParameterInfo().GetNumberOfReturnParameters();
        // For example, 0x40010 has inputs 0 to 16 and returns 0 to 15, so 17 against 16, while
        // 0x40023 has 0 to 15 in both lists.
        EXPECT_EQ(returns, id == 0x40023 ? inputs : inputs - 1);
        // Fetching parameter 9 by index confirms that the comma belongs to one name and does not
        // separate two parameters.
        EXPECT_EQ(command.GetParameterInfo().FindReturnParameter(9)->GetName(), "Mailbox Header Type, Count");
    }
}

// Parameters are addressed by index, not by position in the list, and a gap in the indexes has to
// stay a gap. Closing it would shift the indexes that callers use for the parameters after it.
TEST(ProtocolLayerCatalogue, FoeAckRequestHasNoParameterTwelve)
{
    CCommand_PS_EtherCAT command;
    ASSERT_TRUE(command.InitCommand(0x40033));
    EXPECT_EQ(command.GetParameterInfo().FindParameter(12), nullptr);
    EXPECT_EQ(command.GetParameterInfo().FindReturnParameter(12), nullptr);
    const uint8_t byte = 1;
    // Writing to the missing index must be refused rather than land in a neighbouring parameter.
    EXPECT_FALSE(command.SetParameterData(12, &byte, 1));
    // Twelve parameters, 0 to 11, come before the gap, so a lookup by position would find
    // "KeepLock" at 13 instead.
    EXPECT_EQ(command.GetParameterInfo().GetParameterName(13), "Working counter");
    EXPECT_EQ(command.GetParameterInfo().GetParameterName(14), "KeepLock");
}

// One id range to scan for one protocol stack, with the ids that must be found there.
struct StackIds {
    const char* stack;
    test::CommandBuilder build;
    uint32_t scanFirst;
    uint32_t scanLast;
    // Must follow the order of the scan, because the comparison is by position; the lists below
    // are ascending.
    std::vector<uint32_t> ids;
};

// The gaps matter as much as the ids: EtherCAT, for instance, has nothing at 0x40003, 0x40006,
// 0x40009 or 0x40014, and CANopen nothing between 6 and 16. Defining a command there fails this
// test until the id is added to its list.
TEST(ProtocolLayerCatalogue, EachStackDefinesExactlyItsIdsAndNoneInTheGaps)
{
    const StackIds stacks[] = {
        {"CANopen", Build<CCommand_PS_CANopen>, 0, 0x1FF, {1, 2, 3, 4, 5, 6, 16, 32, 33, 34, 48, 49, 64}},
        {"serial V1", Build<CCommand_PS_DravoSerialV1>, 0x10000, 0x101FF, {0x10001, 0x10002, 0x10003}},
        {"serial V2", Build<CCommand_PS_DravoSerialV2>, 0x30000, 0x301FF, {0x30001, 0x30002}},
        {"Infoteam",
         Build<CCommand_PS_InfoteamSerial>,
         0x20000,
         0x201FF,
         {0x20001, 0x20002, 0x20003, 0x20004, 0x20005}},
        {"EtherCAT", Build<CCommand_PS_EtherCAT>, 0x40000, 0x401FF, {0x40001, 0x40002, 0x40004, 0x40005, 0x40007,
                                                                     0x40008, 0x4000A, 0x4000B, 0x40010, 0x40011,
                                                                     0x40012, 0x40013, 0x40015, 0x40016, 0x40017,
                                                                     0x40018, 0x40019, 0x40020, 0x40021, 0x40022,
                                                                     0x40023, 0x40030, 0x40031, 0x40032, 0x40033,
                                                                     0x40034, 0x40035, 0x40100}},
    };
    // Each class is scanned in its own range only, so the test says nothing about ids that a class
    // might accept elsewhere.
    for (const StackIds& stack : stacks) {
        SCOPED_TRACE(stack.stack);
        // Fails for an id too many as well as for one too few.
        EXPECT_THAT(test::DefinedIds(stack.build, stack.scanFirst, stack.scanLast), ElementsAreArray(stack.ids));
    }
}

// The default constructor already sets the layer, before any InitCommand call; id and name stay
// empty until a known id is given.
TEST(ProtocolLayerCatalogue, ANewCommandIsAnEmptyProtocolLayerCommand)
{
    CCommand_PS_DravoSerialV2 command;
    EXPECT_EQ(command.GetLayer(), k_Layer_Protocol);
    EXPECT_EQ(command.GetCommandId(), 0u);
    EXPECT_EQ(command.GetName(), "");
}

// Each refused id is one above the highest id its class defines: 0x30003 after 0x30002, 0x40101
// after 0x40100 and 65 after 64.
TEST(ProtocolLayerCatalogue, UnknownIdAnswersFalseAndLeavesAnEmptyCommand)
{
    CCommand_PS_DravoSerialV2 serial;
    // Gives the serial command real content first, so that the refusal has something to clear. The
    // other two objects are refused while still new, which covers the second starting state.
    ASSERT_TRUE(serial.InitCommand(0x30001));
    EXPECT_FALSE(serial.InitCommand(0x30003));
    CCommand_PS_EtherCAT ethercat;
    EXPECT_FALSE(ethercat.InitCommand(0x40101));
    CCommand_PS_CANopen canopen;
    EXPECT_FALSE(canopen.InitCommand(65));
    // Pointers to the common base class allow one loop to check all three; the objects are locals
    // of this test and outlive the array.
    const std::array<const CCommandRoot*, 3> commands{&serial, &ethercat, &canopen};
    for (const CCommandRoot* command : commands) {
        // The layer survives a refusal, although id, name and parameters are emptied.
        EXPECT_EQ(command->GetLayer(), k_Layer_Protocol);
        EXPECT_EQ(command->GetCommandId(), 0u);
        EXPECT_EQ(Signature(*command), " |  | ");
    }
}

// An id is unique only within its class, so code that stores or compares ids needs the class or
// the layer as well.
TEST(ProtocolLayerCatalogue, TheSameIdMeansDifferentCommandsInDifferentClasses)
{
    // The built command is a temporary that lives until the end of the statement, so its name is
    // compared right here and not kept.
    EXPECT_EQ(Build<CCommand_PS_DravoSerialV1>(0x10001)->GetName(), "Dravo Serial V1 Protocol");
    EXPECT_EQ(Build<CCommand_I_CAN>(0x10001)->GetName(), "Transmit CAN-Frame");
    EXPECT_EQ(Build<CCommand_I_CAN>(0x10001)->GetLayer(), k_Layer_Interface);
}

// The four elements of the download data say how much is declared, not how much is filled: the
// value length stays 0 until data is set.
TEST(ProtocolLayerCatalogue, SdoDataBuffersKeepTheirElementCountAndStartEmpty)
{
    CCommand_PS_CANopen download;
    ASSERT_TRUE(download.InitCommand(1));
    const CParameter* data = download.GetParameterInfo().FindParameter(7);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetElementCount(), 4u);
    EXPECT_EQ(data->GetValueLength(), 0u);
}

// The "secret" mark affects how the value is shown, not what is stored: the trace text gets stars,
// while GetParameterData hands back the number that was set.
TEST(ProtocolLayerCatalogue, FoePasswordIsStarredInTheTraceLineButTravelsUnchanged)
{
    CCommand_PS_EtherCAT command;
    ASSERT_TRUE(command.InitCommand(0x40031));
    const uint32_t password = 0xC0FFEE;
    ASSERT_TRUE(command.SetParameterData(11, &password, sizeof password));
    // The password exists among the inputs and the returns, so both are filled before the trace
    // text is taken.
    ASSERT_TRUE(command.SetReturnParameterData(11, &password, sizeof password));

    const std::string trace = command.GetTraceText("", true);
    // One starred occurrence is enough for this check; the next one covers the whole text and
    // fails if the hexadecimal digits appear anywhere in it.
    EXPECT_THAT(trace, HasSubstr("Password;***"));
    EXPECT_THAT(trace, ::testing::Not(HasSubstr("C0FFEE")));
    // Starts at 0, so the comparison can only succeed if the call really wrote the stored value.
    uint32_t travelled = 0;
    ASSERT_TRUE(command.GetParameterData(11, &travelled, sizeof travelled));
    EXPECT_EQ(travelled, password);
}

// This command has returns only, and they have a reset step of their own, InitReceiveDataValues.
// The text taken right after InitCommand serves as the reference.
TEST(ProtocolLayerCatalogue, InfoteamReceiveDataValuesAreResetByTheirOwnStep)
{
    CCommand_PS_InfoteamSerial command;
    ASSERT_TRUE(command.InitCommand(0x20005));
    const std::string defined = Signature(command);
    const std::array<uint8_t, 4> bytes{1, 2, 3, 4};
    ASSERT_TRUE(command.SetReturnParameterData(0, bytes.data(), 4));
    // Return 2 is the Void data, which takes a length chosen by the caller, here three of the four
    // bytes. Return 1, the checksum, is left alone.
    ASSERT_TRUE(command.SetReturnParameterData(2, bytes.data(), 3));
    command.InitReceiveDataValues();
    // Equal text means that the number and the data buffer are both back in the state InitCommand
    // gave them.
    EXPECT_EQ(Signature(command), defined);
}

}  // namespace
}  // namespace arvo
