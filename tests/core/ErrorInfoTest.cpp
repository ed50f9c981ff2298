#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <vector>

namespace arvo {
namespace {

CErrorProducer MakeProducer(int32_t layer, const char* name, const char* command)
{
    CErrorProducer producer;
    producer.Init(layer, name);
    producer.SetCommandName(command);
    return producer;
}

TEST(ErrorInfo, FreshOrResetHoldsNoErrorAndCodeZero)
{
    CErrorInfo info;
    EXPECT_FALSE(info.HasError());
    EXPECT_EQ(info.GetErrorCode(), 0u);
    info.SetError(k_Error_Timeout, nullptr);
    info.Reset();
    EXPECT_EQ(info.GetErrorCode(), 0u);
    EXPECT_EQ(info.GetError(), nullptr);
    EXPECT_EQ(info.GetProducer(), nullptr);
}

TEST(ErrorInfo, SetErrorStoresCodeTextAndACopyOfTheProducer)
{
    CErrorProducer producer = MakeProducer(k_Layer_Protocol, "ProtocolStack_CANopen", "");
    CErrorInfo info;
    info.SetError(k_Error_Timeout, &producer);
    producer.Init(k_Layer_Interface, "changed");

    EXPECT_EQ(info.GetErrorCode(), k_Error_Timeout);
    EXPECT_EQ(info.GetError()->GetText(), "Timeout");
    ASSERT_NE(info.GetProducer(), nullptr);
    EXPECT_EQ(info.GetProducer()->GetLayer(), k_Layer_Protocol);
    EXPECT_EQ(info.GetProducer()->GetProducerName(), "ProtocolStack_CANopen");
}

TEST(ErrorInfo, CodeWithoutTextStoresUnknownError)
{
    CErrorInfo info;
    info.SetErrorCode(k_Error_SegmentedTransferRequired);
    EXPECT_EQ(info.GetErrorCode(), k_Error_SegmentedTransferRequired);
    EXPECT_EQ(info.GetError()->GetText(), "Unknown Error");
}

TEST(ErrorInfo, NullProducerOrSetErrorCodeDropsTheStoredProducer)
{
    const CErrorProducer producer = MakeProducer(k_Layer_Device, "DeviceCommandSetManager", "");
    CErrorInfo info;
    info.SetError(k_Error_Internal, &producer);
    info.SetError(k_Error_BadParameter, nullptr);
    EXPECT_EQ(info.GetProducer(), nullptr);

    info.SetError(k_Error_Internal, &producer);
    info.SetErrorCode(k_Error_BadParameter);
    EXPECT_EQ(info.GetProducer(), nullptr);
    EXPECT_EQ(info.GetErrorCode(), k_Error_BadParameter);
}

TEST(ErrorInfo, CopiesAreDeep)
{
    const CErrorProducer producer = MakeProducer(k_Layer_Application, "DRIVE", "MoveToPosition");
    auto original = std::make_unique<CErrorInfo>();
    original->SetError(k_Error_FunctionNotSupported, &producer);

    CErrorInfo assigned;
    assigned.Assign(*original);
    const CErrorInfo copied(*original);
    const std::unique_ptr<CErrorInfo> cloned = original->Clone();
    EXPECT_NE(assigned.GetError(), original->GetError());
    EXPECT_NE(assigned.GetProducer(), original->GetProducer());
    original.reset();

    const CErrorInfo* copies[] = {&assigned, &copied, cloned.get()};
    for (const CErrorInfo* info : copies) {
        EXPECT_EQ(info->GetErrorCode(), k_Error_FunctionNotSupported);
        EXPECT_EQ(info->GetError()->GetText(), "Function not supported");
        EXPECT_EQ(info->GetProducer()->GetProducerName(), "DRIVE");
        EXPECT_EQ(info->GetProducer()->GetCommandName(), "MoveToPosition");
    }
}

TEST(ErrorInfo, AssignFromEmptyClearsAndAssignToItselfKeeps)
{
    const CErrorProducer producer = MakeProducer(k_Layer_Interface, "Port_USB", "");
    CErrorInfo info;
    info.SetError(k_Error_UsbReadData, &producer);
    const CError* error = info.GetError();
    info.Assign(info);
    EXPECT_EQ(info.GetError(), error);
    EXPECT_EQ(info.GetErrorCode(), k_Error_UsbReadData);
    ASSERT_NE(info.GetProducer(), nullptr);

    info.Assign(CErrorInfo());
    EXPECT_EQ(info.GetError(), nullptr);
    EXPECT_EQ(info.GetProducer(), nullptr);
}

TEST(ErrorInfo, AssignBetweenEmptyAndErrorOnlyInfosTakesTheOtherWholly)
{
    CErrorInfo empty;
    CErrorInfo target;
    target.Assign(empty);
    EXPECT_TRUE(target.IsEmpty());

    CErrorInfo errorOnly;
    errorOnly.SetErrorCode(k_Error_Timeout);
    EXPECT_FALSE(errorOnly.IsEmpty());
    target.Assign(errorOnly);
    EXPECT_EQ(target.GetErrorCode(), k_Error_Timeout);
    EXPECT_NE(target.GetError(), errorOnly.GetError());
    EXPECT_EQ(target.GetProducer(), nullptr);

    target.Assign(empty);
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(target.GetErrorCode(), 0u);
}

TEST(ErrorInfo, AssignOverAFullInfoTakesTheOtherWhollyAndStaysDeep)
{
    const CErrorProducer first = MakeProducer(k_Layer_Interface, "Port_USB", "ReadData");
    const CErrorProducer second = MakeProducer(k_Layer_Application, "DRIVE", "");
    CErrorInfo info;
    info.SetError(k_Error_UsbReadData, &first);
    auto other = std::make_unique<CErrorInfo>();
    other->SetError(k_Error_FunctionNotSupported, &second);

    info.Assign(*other);
    EXPECT_NE(info.GetError(), other->GetError());
    EXPECT_NE(info.GetProducer(), other->GetProducer());
    other.reset();
    EXPECT_EQ(info.GetErrorCode(), k_Error_FunctionNotSupported);
    EXPECT_EQ(info.GetError()->GetText(), "Function not supported");
    ASSERT_NE(info.GetProducer(), nullptr);
    EXPECT_EQ(info.GetProducer()->GetLayer(), k_Layer_Application);
    EXPECT_EQ(info.GetProducer()->GetProducerName(), "DRIVE");
    EXPECT_EQ(info.GetProducer()->GetCommandName(), "");

    CErrorInfo withoutProducer;
    withoutProducer.SetErrorCode(k_Error_UsbReadData);
    info.Assign(withoutProducer);
    EXPECT_EQ(info.GetErrorCode(), k_Error_UsbReadData);
    EXPECT_EQ(info.GetProducer(), nullptr);
}

TEST(ErrorProducer, InitEmptiesTheCommandNameAndCloneKeepsAll)
{
    CErrorProducer producer = MakeProducer(k_Layer_Device, "GatewayArvo4ToCANopen", "ReadObject");
    const std::unique_ptr<CErrorProducer> clone = producer.Clone();
    EXPECT_EQ(clone->GetLayer(), k_Layer_Device);
    EXPECT_EQ(clone->GetProducerName(), "GatewayArvo4ToCANopen");
    EXPECT_EQ(clone->GetCommandName(), "ReadObject");

    producer.Init(k_Layer_Protocol, "GatewayCANopenToI");
    EXPECT_EQ(producer.GetCommandName(), "");
    EXPECT_EQ(producer.GetLayer(), k_Layer_Protocol);
}

TEST(ErrorInfoArchive, EmptyInfoIsTwoZeroIntegersAndLoadsEmpty)
{
    CArchive storing;
    CErrorInfo().Serialize(storing);
    EXPECT_EQ(storing.GetBytes(), (std::vector<uint8_t>(8, 0x00)));

    CErrorInfo loaded;
    loaded.SetErrorCode(k_Error_Internal);
    CArchive loading(storing.GetBytes());
    loaded.Serialize(loading);
    EXPECT_FALSE(loaded.HasError());
    EXPECT_EQ(loaded.GetProducer(), nullptr);
}

TEST(ErrorInfoArchive, FullRecordHasTheFieldsInOrder)
{
    const CErrorProducer producer = MakeProducer(k_Layer_Interface, "Port", "Rd");
    CErrorInfo info;
    info.SetError(k_Error_Timeout, &producer);
    CArchive storing;
    info.Serialize(storing);
    const std::vector<uint8_t> expected = {
        0x01, 0x00, 0x00, 0x00,                      // error present
        0x0B, 0x00, 0x00, 0x10,                      // code
        0x07, 'T',  'i',  'm',  'e', 'o', 'u', 't',  // text
        0x01, 0x00, 0x00, 0x00,                      // producer present
        0x01, 0x00, 0x00, 0x00,                      // layer
        0x04, 'P',  'o',  'r',  't',                 // producer name
        0x02, 'R',  'd',                             // command name
    };
    EXPECT_EQ(storing.GetBytes(), expected);

    CErrorInfo loaded;
    CArchive loading(storing.GetBytes());
    loaded.Serialize(loading);
    EXPECT_EQ(loaded.GetErrorCode(), k_Error_Timeout);
    EXPECT_EQ(loaded.GetError()->GetText(), "Timeout");
    EXPECT_EQ(loaded.GetProducer()->GetLayer(), k_Layer_Interface);
    EXPECT_EQ(loaded.GetProducer()->GetProducerName(), "Port");
    EXPECT_EQ(loaded.GetProducer()->GetCommandName(), "Rd");
}

TEST(ErrorInfoArchive, AnyNonzeroFlagReadsAsPresent)
{
    CArchive loading(
        std::vector<uint8_t>{0x02, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00});
    CErrorInfo loaded;
    loaded.Serialize(loading);
    EXPECT_EQ(loaded.GetErrorCode(), k_Error_Internal);
    EXPECT_EQ(loaded.GetError()->GetText(), "");
    EXPECT_EQ(loaded.GetProducer(), nullptr);
}

TEST(ErrorInfoArchive, ShortRecordRaisesTheArchiveException)
{
    CArchive loading(std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00, 0x0B, 0x00});
    CErrorInfo loaded;
    EXPECT_THROW(loaded.Serialize(loading), CArchiveException);
}

TEST(ErrorHandling, InitErrorProducerReplacesTheProducer)
{
    CErrorHandling handling;
    EXPECT_EQ(handling.GetErrorProducer(), nullptr);
    handling.InitErrorProducer(k_Layer_Application, "VirtualCommandSetManager");
    handling.InitErrorProducer(k_Layer_Device, "DeviceCommandSetManager");
    ASSERT_NE(handling.GetErrorProducer(), nullptr);
    EXPECT_EQ(handling.GetErrorProducer()->GetLayer(), k_Layer_Device);
    EXPECT_EQ(handling.GetErrorProducer()->GetProducerName(), "DeviceCommandSetManager");
    EXPECT_EQ(handling.GetErrorProducer()->GetCommandName(), "");
}

}  // namespace
}  // namespace arvo
