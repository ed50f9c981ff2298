#include "catalogue/CatalogueTestSupport.h"
#include "catalogue/LowerLayerCommandSignatures.h"
// A table laid out by hand.
// clang-format off
#include "catalogue/Command_DCS_Arvo.h"
#include "catalogue/Command_DCS_Arvo2.h"
#include "catalogue/Command_DCS_Arvo3.h"
#include "catalogue/Command_DCS_Arvo4.h"
#include "catalogue/Command_DCS_Brel.h"
#include "catalogue/Command_DCS_Brel2.h"
#include "catalogue/Command_DCS_Pelira.h"
#include "catalogue/Command_DCS_Vosk.h"
#include "catalogue/Command_DCS_Zelta.h"
#include "core/Command_VCS_EtherCat.h"
#include "core/Gateway.h"
#include "core/Layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <cstring>
#include <vector>

namespace arvo {
namespace {

using test::Build;
using test::CatalogueRow;
using test::ListedSignature;
using test::Signature;
using ::testing::ElementsAreArray;

// First, last and every unusual row of each device family.
const CatalogueRow kDeviceRows[] = {
    {Build<CCommand_DCS_Arvo4>, 0x70010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 hidden | 0 errorCode UInt32, "
     "1 data Void"},
    {Build<CCommand_DCS_Arvo4>, 0x70041,
     "ReadLSSFrame | 0 timeout UInt16 =10 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo4>, 0x70060,
     "Init ESM | 0 vendorId UInt32, 1 productCode UInt32, 2 revisionNo UInt32, 3 sm MBoxOut UInt64, "
     "4 sm MBoxIn UInt64, 5 sm Outputs UInt64, 6 sm Inputs UInt64, 7 fmmu 0 Void, 8 fmmu 1 Void, "
     "9 eeprom BootStrap UInt64 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70062,
     "Get ESM State |  | 0 state UInt16, 1 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70071,
     "WriteFile | 0 password UInt32 secret, 1 filename Void, 2 data Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo4>, 0x70075,
     "SegmentReadFile | 0 segmentNumber UInt32 | 0 errorCode UInt32, 1 moreSegments Bool, 2 data Void"},
    {Build<CCommand_DCS_Arvo3>, 0x50010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 hidden | 0 errorCode UInt32, "
     "1 data Void"},
    {Build<CCommand_DCS_Arvo3>, 0x50012,
     "InitiateSegmentedRead | 0 index UInt16, 1 subIndex UInt8, "
     "2 dataSize UInt32 | 0 errorCode UInt32, 1 completeSize UInt32, 2 dataRead UInt32, 3 data Void"},
    {Build<CCommand_DCS_Arvo3>, 0x50030,
     "Init ESM | 0 vendorId UInt32, 1 productCode UInt32, 2 revisionNo UInt32, 3 sm MBoxOut UInt64, "
     "4 sm MBoxIn UInt64, 5 sm Outputs UInt64, 6 sm Inputs UInt64, 7 fmmu 0 Void, "
     "8 fmmu 1 Void | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Arvo3>, 0x50031,
     "Change ESM State | 0 state UInt16 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 hidden, "
     "3 completeAccess Bool hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Pelira>, 0x60011,
     "WriteObject | 0 index UInt16, 1 subIndex UInt8, 2 data Void, "
     "3 dataSize UInt32 hidden | 0 errorCode UInt32, 1 dataSize UInt32"},
    {Build<CCommand_DCS_Pelira>, 0x60040,
     "ReadFile | 0 password UInt32 secret, 1 filename Void | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Pelira>, 0x60045,
     "SegmentReadFile | 0 segmentNumber UInt32 | 0 errorCode UInt32, 1 moreSegments Bool, 2 data Void"},
    {Build<CCommand_DCS_Arvo>, 10,
     "ReadODObject | 0 nodeId UInt16 =1, 1 index UInt16, 2 subIndex UInt16, "
     "3 nbOfBytesToRead UInt16 hidden | 0 errorCode UInt16, 1 segmentedRead UInt16, "
     "2 nbOfBytesRead UInt16, 3 data Void"},
    {Build<CCommand_DCS_Arvo>, 12,
     "WriteODObject | 0 nodeId UInt16 =1, 1 index UInt16, 2 subIndex UInt16, "
     "3 nbOfBytesToWrite UInt16, 4 segmentByteLength UInt16, 5 data Void, "
     "6 signedDataType Int32 hidden | 0 errorCode UInt16, 1 segmentedWrite UInt16, "
     "2 nbOfBytesWritten UInt16"},
    {Build<CCommand_DCS_Arvo>, 14,
     "SendNMTService | 0 nodeIdentifier UInt16 =1, 1 commandSpecifier UInt16 | "},
    {Build<CCommand_DCS_Arvo>, 16,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 nodeId UInt8 =1, "
     "3 objectLength UInt32 hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo>, 32,
     "SendCANFrame | 0 cobId UInt16, 1 length UInt16, 2 data Void | "},
    {Build<CCommand_DCS_Arvo>, 49,
     "ReadLSSFrame | 0 timeout UInt16 =10 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Brel>, 0x1000E,
     "SendNMTService | 0 portNumber UInt8, 1 nodeIdentifier UInt16 =1, "
     "2 commandSpecifier UInt16 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel>, 0x10010,
     "ReadObject | 0 portNumber UInt8, 1 index UInt16, 2 subIndex UInt8, "
     "3 nodeId UInt8 =1 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Brel>, 0x10016,
     "AbortSegmentedTransfer | 0 nodeId UInt16 hidden =1, 1 index UInt16, 2 subIndex UInt8, "
     "3 abortCode UInt32 | "},
    {Build<CCommand_DCS_Brel>, 0x10040,
     "Login | 0 maxReceiveSize UInt16 =257 | 0 errorCode UInt8"},
    {Build<CCommand_DCS_Brel>, 0x10041,
     "Logout |  | 0 errorCode UInt8"},
    {Build<CCommand_DCS_Brel>, 0x10042,
     "SetState | 0 runCommand UInt8 | 0 errorCode UInt8"},
    {Build<CCommand_DCS_Brel2>, 0x3000E,
     "SendNMTService | 0 networkId UInt16, 1 nodeIdentifier UInt8 =1, "
     "2 commandSpecifier UInt8 | 0 errorCode UInt32"},
    {Build<CCommand_DCS_Brel2>, 0x30010,
     "ReadObject | 0 networkId UInt16, 1 nodeId UInt8 =1, 2 index UInt16, "
     "3 subIndex UInt8 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Brel2>, 0x30014,
     "SegmentRead | 0 controlByte UInt8, 1 dummyByte UInt8 hidden | 0 errorCode UInt32, "
     "1 length UInt8, 2 controlByte UInt8, 3 data Void"},
    {Build<CCommand_DCS_Brel2>, 0x30016,
     "AbortSegmentedTransfer | 0 networkId UInt16, 1 nodeId UInt8, 2 index UInt16, 3 subIndex UInt8, "
     "4 abortCode UInt32 | "},
    {Build<CCommand_DCS_Brel2>, 0x30040,
     "OpcsHistGetRange | 0 nbOfHistElements UInt16, 1 elementIds Void | 0 errorCode UInt32, "
     "1 sizeOfHistData UInt32"},
    {Build<CCommand_DCS_Brel2>, 0x30041,
     "OpcsHistGetRangeResult | 0 histDataOffset UInt32, 1 sizeOfHistData UInt16, "
     "2 done UInt8 | 0 errorCode UInt32, 1 histData Void"},
    {Build<CCommand_DCS_Arvo2>, 0x2000E,
     "SendNMTService | 0 nodeIdentifier UInt16 =1, 1 commandSpecifier UInt16 | "},
    {Build<CCommand_DCS_Arvo2>, 0x20010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 nodeId UInt8 =1, "
     "3 objectLength UInt32 hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Arvo2>, 0x20014,
     "SegmentRead | 0 nodeId UInt16 hidden =1, 1 controlByte UInt8, "
     "2 dummyByte UInt8 | 0 errorCode UInt32, 1 controlByte UInt8, 2 data Void"},
    {Build<CCommand_DCS_Arvo2>, 0x20031,
     "ReadLSSFrame | 0 timeout UInt16 =10 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Vosk>, 0x80010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 hidden | 0 errorCode UInt32, "
     "1 data Void"},
    {Build<CCommand_DCS_Vosk>, 0x80020,
     "SendNMTService | 0 commandSpecifier UInt16 | "},
    {Build<CCommand_DCS_Vosk>, 0x80041,
     "ReadLSSFrame | 0 timeout UInt16 =10 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Yelvo>, 0x80010,
     "ReadObject | 0 index UInt16, 1 subIndex UInt8, 2 dataSize UInt32 hidden | 0 errorCode UInt32, "
     "1 data Void"},
    {Build<CCommand_DCS_Yelvo>, 0x80020,
     "SendNMTService | 0 commandSpecifier UInt16 | "},
    {Build<CCommand_DCS_Yelvo>, 0x80041,
     "ReadLSSFrame | 0 timeout UInt16 =10 | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Zelta>, 0x40010,
     "ReadObject | 0 nodeId UInt8 =1, 1 index UInt16, 2 subIndex UInt8, "
     "3 objectLength UInt32 hidden | 0 errorCode UInt32, 1 data Void"},
    {Build<CCommand_DCS_Zelta>, 0x40014,
     "SegmentRead | 0 controlByte UInt8, 1 dummyByte UInt8 | 0 errorCode UInt32, 1 length UInt8, "
     "2 controlByte UInt8, 3 data Void, 4 dummyByte UInt8"},
    {Build<CCommand_DCS_Zelta>, 0x40016,
     "AbortSegmentedTransfer | 0 nodeId UInt8 hidden =1, 1 index UInt16, 2 subIndex UInt8, "
     "3 abortCode UInt32 | "},
};

TEST(DeviceLayerCatalogue, BuildsEveryListedRowWithItsParametersMarksAndInitialValues)
{
    for (const CatalogueRow& row : kDeviceRows) {
        SCOPED_TRACE(row.signature);
        const auto command = row.build(row.id);
        EXPECT_EQ(command->GetLayer(), k_Layer_Device);
        EXPECT_EQ(command->GetCommandId(), row.id);
        EXPECT_EQ(Signature(*command), row.signature);
    }
}

TEST(DeviceLayerCatalogue, EveryCommandOfEveryFamilyHasTheParametersOfTheReferenceList)
{
    for (const CatalogueRow& row : test::k_DeviceCommandSignatures) {
        SCOPED_TRACE(::testing::Message() << "0x" << std::hex << row.id);
        const auto command = row.build(row.id);
        EXPECT_EQ(command->GetCommandId(), row.id);
        EXPECT_EQ(ListedSignature(*command), row.signature);
    }
}

struct FamilyIds {
    const char* family;
    test::CommandBuilder build;
    uint32_t scanFirst;
    uint32_t scanLast;
    std::vector<uint32_t> ids;
};

TEST(DeviceLayerCatalogue, EachFamilyDefinesExactlyItsIdsAndNoneInTheGaps)
{
    const FamilyIds families[] = {
        {"ARVO", Build<CCommand_DCS_Arvo>, 0, 0x1FF,
         {10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 32, 33, 34, 48, 49}},
        {"ARVO2", Build<CCommand_DCS_Arvo2>, 0x20000, 0x201FF,
         {0x2000E, 0x20010, 0x20011, 0x20012, 0x20013, 0x20014, 0x20015, 0x20016, 0x20020, 0x20021,
          0x20022, 0x20030, 0x20031}},
        {"ARVO3", Build<CCommand_DCS_Arvo3>, 0x50000, 0x501FF,
         {0x50010, 0x50011, 0x50012, 0x50013, 0x50014, 0x50015, 0x50016, 0x50020, 0x50021, 0x50030,
          0x50031}},
        {"ARVO4", Build<CCommand_DCS_Arvo4>, 0x70000, 0x701FF,
         {0x70010, 0x70011, 0x70012, 0x70013, 0x70014, 0x70015, 0x70016, 0x70020, 0x70030, 0x70031,
          0x70032, 0x70040, 0x70041, 0x70050, 0x70051, 0x70060, 0x70061, 0x70062, 0x70070, 0x70071,
          0x70072, 0x70073, 0x70074, 0x70075}},
        {"PELIRA", Build<CCommand_DCS_Pelira>, 0x60000, 0x601FF,
         {0x60010, 0x60011, 0x60012, 0x60013, 0x60014, 0x60015, 0x60016, 0x60020, 0x60021, 0x60030,
          0x60031, 0x60040, 0x60041, 0x60042, 0x60043, 0x60044, 0x60045}},
        {"BREL", Build<CCommand_DCS_Brel>, 0x10000, 0x101FF,
         {0x1000E, 0x10010, 0x10011, 0x10012, 0x10013, 0x10014, 0x10015, 0x10016, 0x10020, 0x10021,
          0x10022, 0x10030, 0x10031, 0x10040, 0x10041, 0x10042}},
        {"BREL2", Build<CCommand_DCS_Brel2>, 0x30000, 0x301FF,
         {0x3000E, 0x30010, 0x30011, 0x30012, 0x30013, 0x30014, 0x30015, 0x30016, 0x30020, 0x30021,
          0x30022, 0x30030, 0x30031, 0x30040, 0x30041}},
        {"VOSK", Build<CCommand_DCS_Vosk>, 0x80000, 0x801FF,
         {0x80010, 0x80011, 0x80012, 0x80013, 0x80014, 0x80015, 0x80016, 0x80020, 0x80030, 0x80031,
          0x80032, 0x80040, 0x80041}},
        {"YELVO", Build<CCommand_DCS_Yelvo>, 0x80000, 0x801FF,
         {0x80010, 0x80011, 0x80012, 0x80013, 0x80014, 0x80015, 0x80016, 0x80020, 0x80030, 0x80031,
          0x80032, 0x80040, 0x80041}},
        {"ZELTA", Build<CCommand_DCS_Zelta>, 0x40000, 0x401FF,
         {0x40010, 0x40011, 0x40012, 0x40013, 0x40014, 0x40015, 0x40016}},
    };
    for (const FamilyIds& family : families) {
        SCOPED_TRACE(family.family);
        EXPECT_THAT(test::DefinedIds(family.build, family.scanFirst, family.scanLast),
                    ElementsAreArray(family.ids));
    }
}

TEST(DeviceLayerCatalogue, VoskAndYelvoDefineEqualCommands)
{
    for (uint32_t id = 0x80000; id <= 0x800FF; ++id) {
        EXPECT_EQ(Signature(CCommand_DCS_Vosk(id)), Signature(CCommand_DCS_Yelvo(id))) << std::hex << id;
    }
}

void ExpectEmptyDeviceCommand(const CCommandRoot& command)
{
    EXPECT_EQ(command.GetLayer(), k_Layer_Device);
    EXPECT_EQ(command.GetCommandId(), 0u);
    EXPECT_EQ(command.GetName(), "");
    EXPECT_EQ(command.GetParameterInfo().GetNumberOfParameters(), 0u);
    EXPECT_EQ(command.GetParameterInfo().GetNumberOfReturnParameters(), 0u);
}

TEST(DeviceLayerCatalogue, UnknownIdLeavesAnEmptyDeviceLayerCommand)
{
    const std::pair<test::CommandBuilder, uint32_t> cases[] = {
        {Build<CCommand_DCS_Arvo>, 0},          {Build<CCommand_DCS_Arvo>, 15},
        {Build<CCommand_DCS_Arvo>, 0x10010},    {Build<CCommand_DCS_Arvo2>, 0x70010},
        {Build<CCommand_DCS_Arvo3>, 0x50017},   {Build<CCommand_DCS_Arvo4>, 0x50010},
        {Build<CCommand_DCS_Pelira>, 0x70070},  {Build<CCommand_DCS_Brel>, 0x10043},
        {Build<CCommand_DCS_Brel2>, 0x30042},   {Build<CCommand_DCS_Vosk>, 0x80017},
        {Build<CCommand_DCS_Yelvo>, 0x20010},   {Build<CCommand_DCS_Zelta>, 0x40017},
    };
    for (const auto& [build, id] : cases) {
        SCOPED_TRACE(id);
        ExpectEmptyDeviceCommand(*build(id));
    }
}

TEST(DeviceLayerCatalogue, InitCommandAnswersWhetherItKnewTheId)
{
    CCommand_DCS_Arvo4 command(0x70010);
    EXPECT_FALSE(command.InitCommand(0x70017));
    ExpectEmptyDeviceCommand(command);
    EXPECT_TRUE(command.InitCommand(0x70075));
    EXPECT_FALSE(CCommand_DCS_Zelta(0).InitCommand(0x40017));
}

TEST(DeviceLayerCatalogue, RedefiningACommandLeavesNoneOfTheOldParametersBehind)
{
    CCommand_DCS_Arvo4 command(0x70060);  // ten inputs
    uint32_t vendor = 0x1234;
    ASSERT_TRUE(command.SetParameterData(0, &vendor, sizeof vendor));

    EXPECT_TRUE(command.InitCommand(0x70061));
    EXPECT_EQ(Signature(command), "Change ESM State | 0 state UInt16 | 0 errorCode UInt32");

    EXPECT_TRUE(command.InitCommand(0x70010));
    EXPECT_TRUE(command.InitCommand(0x70013));
    EXPECT_EQ(Signature(command),
              "WriteObject | 0 index UInt16, 1 subIndex UInt8, 2 data Void, 3 dataSize UInt32 hidden "
              "| 0 errorCode UInt32, 1 dataSize UInt32");
}

TEST(DeviceLayerCatalogue, ExecutingAnUnknownCommandFailsAsNotSupported)
{
    CCommand_DCS_Arvo2 command(0x20017);
    CGateway gatewayWithoutHandlers;
    command.SetGateway(&gatewayWithoutHandlers);
    command.Execute(nullptr, 0, 0);  // the result is the gateway's; the status tells
    EXPECT_EQ(command.GetStatus(), k_CommandStatus_Failed);
    uint32_t errorCode = 0;
    ASSERT_TRUE(command.GetErrorCode(&errorCode));
    EXPECT_EQ(errorCode, 0x10000010u);
}

TEST(DeviceLayerCatalogue, TheClassAloneDecidesWhatAnIdMeans)
{
    EXPECT_EQ(CCommand_DCS_Pelira(0x60011).GetName(), "WriteObject");
    const CCommand_VCS_EtherCat application(0x60011);
    EXPECT_EQ(application.GetName(), "Init ESM");
    EXPECT_EQ(application.GetLayer(), k_Layer_Application);
}

TEST(DeviceLayerCatalogue, DefinersKnowOnlyTheirOwnGroup)
{
    CCommand_DCS_Arvo command(16);
    EXPECT_FALSE(command.InitObjectDictionaryCommand(14));
    EXPECT_FALSE(command.InitObjectDictionaryCommand(15));
    EXPECT_EQ(command.GetName(), "ReadObject");  // a definer without the id changes nothing
    EXPECT_TRUE(command.InitNetworkManagementCommand(14));
    EXPECT_EQ(command.GetCommandId(), 14u);
}

TEST(DeviceLayerCatalogue, VoidValueReadsBackExactlyTheBytesStoredLast)
{
    CCommand_DCS_Arvo4 command(0x70060);
    EXPECT_EQ(command.GetParameterLength(7), 0u);
    const std::vector<uint8_t> fmmu(20, 0xAB);  // longer than any fixed block: a Void takes it all
    ASSERT_TRUE(command.SetParameterData(7, fmmu.data(), static_cast<uint32_t>(fmmu.size())));
    EXPECT_EQ(command.GetParameterLength(7), fmmu.size());
    ASSERT_TRUE(command.SetParameterData(7, fmmu.data(), 3));
    EXPECT_EQ(command.GetParameterLength(7), 3u);
}

TEST(DeviceLayerCatalogue, BoolParameterHoldsFourBytes)
{
    CCommand_DCS_Pelira command(0x60010);
    EXPECT_EQ(command.GetParameterLength(3), 4u);  // "completeAccess"
    std::array<uint8_t, 4> value{1, 1, 1, 1};
    EXPECT_TRUE(command.GetParameterData(3, value.data(), 4));
    EXPECT_EQ(value, (std::array<uint8_t, 4>{}));
}

TEST(DeviceLayerCatalogue, FilePasswordIsStarredInTheTraceLineButTravelsUnchanged)
{
    CCommand_DCS_Arvo4 command(0x70071);
    const uint32_t password = 0x5EC2E7;
    const std::array<uint8_t, 4> fileName{'a', '.', 'b', 'n'};
    ASSERT_TRUE(command.SetParameterData(0, &password, sizeof password));
    ASSERT_TRUE(command.SetParameterData(1, fileName.data(), fileName.size()));

    const std::string trace = command.GetTraceText("Caller", false);
    EXPECT_THAT(trace, ::testing::HasSubstr("password;***"));
    EXPECT_THAT(trace, ::testing::Not(::testing::HasSubstr("5EC2E7")));

    uint32_t travelled = 0;
    ASSERT_TRUE(command.GetParameterData(0, &travelled, sizeof travelled));
    EXPECT_EQ(travelled, password);
}

TEST(DeviceLayerCatalogue, EveryFilePasswordIsSecretAndNothingElseIs)
{
    const test::CommandBuilder builders[] = {Build<CCommand_DCS_Arvo4>, Build<CCommand_DCS_Pelira>};
    for (test::CommandBuilder build : builders) {
        for (uint32_t id : test::DefinedIds(build, 0x60000, 0x701FF)) {
            const auto command = build(id);
            for (const CParameterBase& parameter : command->GetParameterInfo().GetParameters()) {
                EXPECT_EQ(parameter.IsSensitive(), parameter.GetName() == "password") << std::hex << id;
            }
        }
    }
}

// A command of the "Init ESM" shape, its values spoilt so that the defaults have work to do.
void SpoilValues(CCommandRoot& command)
{
    const std::array<uint8_t, 8> ones{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (const CParameterBase& parameter : command.GetParameterInfo().GetParameters()) {
        const uint32_t length = parameter.GetValueLength() == 0 ? 5 : parameter.GetValueLength();
        command.SetParameterData(parameter.GetIndex(), ones.data(), length);
    }
    for (const CParameterBase& parameter : command.GetParameterInfo().GetReturnParameters()) {
        const uint32_t length = parameter.GetValueLength() == 0 ? 5 : parameter.GetValueLength();
        command.SetReturnParameterData(parameter.GetIndex(), ones.data(), length);
    }
}

TEST(EsmDefaults, ZeroEveryFixedValueAndEmptyTheFmmuBlocks)
{
    CCommand_DCS_Arvo4 command(0x70060);
    const std::string defined = Signature(command);
    SpoilValues(command);
    EXPECT_NE(Signature(command), defined);
    EXPECT_TRUE(CCommand_DCS::InitEsmDefaults(command));
    EXPECT_EQ(Signature(command), defined);
}

TEST(EsmDefaults, SkipIndicesTheCommandLacks)
{
    CCommand_DCS_Arvo3 nineInputs(0x50030);  // no "eeprom BootStrap"
    const std::string defined = Signature(nineInputs);
    SpoilValues(nineInputs);
    EXPECT_TRUE(CCommand_DCS::InitEsmDefaults(nineInputs));
    EXPECT_EQ(Signature(nineInputs), defined);

    CCommand_DCS_Arvo4 empty(0);
    EXPECT_TRUE(CCommand_DCS::InitEsmDefaults(empty));
    EXPECT_TRUE(CCommand_DCS::InitChangeEsmStateDefaults(empty));
    EXPECT_TRUE(CCommand_DCS::InitGetEsmStateDefaults(empty));
    EXPECT_EQ(empty.GetParameterInfo().GetNumberOfParameters(), 0u);
}

TEST(EsmDefaults, StateCommandsGetTheirOwnWidths)
{
    CCommand_DCS_Arvo4 change(0x70061);
    SpoilValues(change);
    EXPECT_TRUE(CCommand_DCS::InitChangeEsmStateDefaults(change));
    EXPECT_EQ(Signature(change), "Change ESM State | 0 state UInt16 | 0 errorCode UInt32");

    CCommand_DCS_Arvo4 get(0x70062);
    SpoilValues(get);
    EXPECT_TRUE(CCommand_DCS::InitGetEsmStateDefaults(get));
    EXPECT_EQ(Signature(get), "Get ESM State |  | 0 state UInt16, 1 errorCode UInt32");
}

}  // namespace
}  // namespace arvo
