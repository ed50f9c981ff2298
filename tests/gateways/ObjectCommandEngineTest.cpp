// tests/gateways/ObjectCommandEngineTest.cpp
//
// The object-command engine's own rules, over a recording object access: rows run in order and
// stop at the first failure, an argument wider than its object is refused before any write, a
// command whose objects cannot be addressed touches none, and a row wider than the engine's
// 32-bit value is refused unread and unwritten.

#include "Arvo4GatewayFixture.h"

#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"
#include "support/CommandValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using arvo::testing::ErrorCode;

// Records every access as "read 0x6064/0x00 4" or "write 0x6064/0x00 4 := 0x12345678"; reads
// answer their index and sub-index, an access of `failing` fails with 0x06090011.
class CRecordingAccess final : public CObjectAccess {
public:
    std::vector<std::string> accesses;
    uint16_t failing = 0;
    bool addressable = true;

    bool AddressObjects(const CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/, SObjectAddress& address,
                        CErrorInfo& errorInfo) const override
    {
        address = SObjectAddress{};
        if (!addressable) {
            errorInfo.SetErrorCode(k_Error_BadParameter);
        }
        return addressable;
    }
    bool ReadObjectValue(const DeviceLayerPath& /*path*/, const SObjectAddress& /*address*/, uint16_t index,
                         uint8_t subIndex, uint8_t size, uint32_t& value, CErrorInfo& errorInfo) override
    {
        accesses.push_back(Line("read", index, subIndex, size));
        value = index == failing ? 0 : (uint32_t{index} << 8 | subIndex);
        return Answer(index, errorInfo);
    }
    bool WriteObjectValue(const DeviceLayerPath& /*path*/, const SObjectAddress& /*address*/, uint16_t index,
                          uint8_t subIndex, uint8_t size, uint32_t value, CErrorInfo& errorInfo) override
    {
        char text[24];
        std::snprintf(text, sizeof text, " := 0x%X", static_cast<unsigned>(value));
        accesses.push_back(Line("write", index, subIndex, size) + text);
        return Answer(index, errorInfo);
    }
    bool ReadObjectBytes(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, void*, uint32_t, uint32_t&,
                         CErrorInfo&) override
    {
        return false;
    }
    bool WriteObjectBytes(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, const void*, uint32_t,
                          uint32_t&, CErrorInfo&) override
    {
        return false;
    }
    void ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const override { errorInfo.SetErrorCode(code); }

private:
    static std::string Line(const char* verb, uint16_t index, uint8_t subIndex, uint8_t size)
    {
        char text[40];
        std::snprintf(text, sizeof text, "%s 0x%04X/0x%02X %u", verb, index, subIndex, size);
        return text;
    }
    bool Answer(uint16_t index, CErrorInfo& errorInfo) const
    {
        if (index != failing) {
            return true;
        }
        errorInfo.SetErrorCode(0x06090011);
        return false;
    }
};

constexpr uint32_t kGetPositionProfile = 0xA0091;
constexpr uint32_t kSetPositionProfile = 0xA0095;
constexpr uint32_t kSetCurrentMust = 0xA0012;  // one Int16 argument

constexpr SObjectRow kProfileRows[] = {{0x6081, 0, 4, 0}, {0x6083, 0, 4, 1}, {0x6084, 0, 4, 2}};
constexpr SObjectRow kNarrowRow[] = {{0x2030, 0, 1, 0}};
constexpr SObjectRow kWideRow[] = {{0x2004, 0, 8, 0}};

TEST(ObjectCommandEngine, ReadsRunInOrderAndStopAtTheFirstFailureWithZerosAfterIt)
{
    CRecordingAccess access;
    access.failing = 0x6083;
    auto command = MakeVcsCommand(kGetPositionProfile);
    EXPECT_FALSE(CObjectCommandEngine::ReadRows(access, *command, DeviceLayerPath{}, kProfileRows));
    EXPECT_EQ(ErrorCode(*command), 0x06090011u);
    EXPECT_EQ(access.accesses, (std::vector<std::string>{"read 0x6081/0x00 4", "read 0x6083/0x00 4"}));
    EXPECT_EQ(arvo::testing::Returned<uint32_t>(*command, 0), 0x608100u);
    EXPECT_EQ(arvo::testing::Returned<uint32_t>(*command, 1), 0u);
    EXPECT_EQ(arvo::testing::Returned<uint32_t>(*command, 2), 0u);
}

TEST(ObjectCommandEngine, AnArgumentWiderThanItsObjectIsRefusedBeforeAnyWrite)
{
    CRecordingAccess access;
    auto command = MakeVcsCommand(kSetCurrentMust);
    arvo::testing::Set<int16_t>(*command, 0, 300);  // needs two bytes; the row's object has one
    EXPECT_FALSE(CObjectCommandEngine::WriteRows(access, *command, DeviceLayerPath{}, kNarrowRow));
    EXPECT_EQ(ErrorCode(*command), k_Error_BadParameter);
    EXPECT_TRUE(access.accesses.empty());
}

TEST(ObjectCommandEngine, ACommandWhoseObjectsCannotBeAddressedTouchesNone)
{
    CRecordingAccess access;
    access.addressable = false;
    auto command = MakeVcsCommand(kSetPositionProfile);
    EXPECT_FALSE(CObjectCommandEngine::WriteRows(access, *command, DeviceLayerPath{}, kProfileRows));
    EXPECT_EQ(ErrorCode(*command), k_Error_BadParameter);
    EXPECT_TRUE(access.accesses.empty());
}

TEST(ObjectCommandEngine, ARowWiderThanFourBytesIsRefusedUnreadAndUnwritten)
{
    for (const bool read : {true, false}) {
        CRecordingAccess access;
        auto command = MakeVcsCommand(read ? kGetPositionProfile : kSetPositionProfile);
        const bool result = read ? CObjectCommandEngine::ReadRows(access, *command, DeviceLayerPath{}, kWideRow)
                                 : CObjectCommandEngine::WriteRows(access, *command, DeviceLayerPath{}, kWideRow);
        EXPECT_FALSE(result) << read;
        EXPECT_EQ(ErrorCode(*command), k_Error_Internal) << read;
        EXPECT_TRUE(access.accesses.empty()) << read;
    }
}

// An access whose objects cannot be addressed; it takes the transfer buffer first or after.
class CUnaddressedAccess final : public CObjectAccess {
public:
    explicit CUnaddressedAccess(bool bufferFirst) : m_bufferFirst(bufferFirst) {}

    bool AddressObjects(const CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/, SObjectAddress& /*address*/,
                        CErrorInfo& errorInfo) const override
    {
        errorInfo.SetErrorCode(k_Error_BadParameter);
        return false;
    }
    bool ReadObjectValue(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, uint8_t, uint32_t&,
                         CErrorInfo&) override
    {
        return false;
    }
    bool WriteObjectValue(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, uint8_t, uint32_t,
                          CErrorInfo&) override
    {
        return false;
    }
    bool ReadObjectBytes(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, void*, uint32_t, uint32_t&,
                         CErrorInfo&) override
    {
        ADD_FAILURE() << "read without an address";
        return false;
    }
    bool WriteObjectBytes(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, const void*, uint32_t,
                          uint32_t&, CErrorInfo&) override
    {
        ADD_FAILURE() << "write without an address";
        return false;
    }
    void ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const override { errorInfo.SetErrorCode(code); }
    bool TakesObjectBufferFirst() const override { return m_bufferFirst; }

private:
    bool m_bufferFirst;
};

constexpr uint32_t kEngineGetObject = 0x10001;
constexpr uint32_t kEngineSetObject = 0x10002;

TEST(ObjectCommandEngine, AFamilyTakingTheBufferFirstReturnsItWholeAndZeroWhenTheObjectCannotBeAddressed)
{
    for (const bool bufferFirst : {false, true}) {
        CUnaddressedAccess access(bufferFirst);
        auto command = MakeVcsCommand(kEngineGetObject);
        arvo::testing::Set<uint16_t>(*command, 0, 0x1234);
        arvo::testing::Set<uint8_t>(*command, 1, 0x56);
        arvo::testing::Set<uint32_t>(*command, 2, 10);
        EXPECT_FALSE(CObjectCommandEngine::GetObject(access, *command, DeviceLayerPath{})) << bufferFirst;
        EXPECT_EQ(ErrorCode(*command), k_Error_BadParameter) << bufferFirst;
        const std::span<const uint8_t> data = command->GetReturnParameterBytes(0);
        EXPECT_EQ(data.size(), bufferFirst ? 10u : 0u) << bufferFirst;
        EXPECT_TRUE(std::all_of(data.begin(), data.end(), [](uint8_t byte) { return byte == 0; }));
        EXPECT_EQ(arvo::testing::Returned<uint32_t>(*command, 1), 0u) << bufferFirst;
    }
}

TEST(ObjectCommandEngine, AFamilyTakingTheBufferFirstStillWritesNothingWhenTheObjectCannotBeAddressed)
{
    for (const bool bufferFirst : {false, true}) {
        CUnaddressedAccess access(bufferFirst);
        auto command = MakeVcsCommand(kEngineSetObject);
        arvo::testing::Set<uint32_t>(*command, 3, 6);
        EXPECT_FALSE(CObjectCommandEngine::SetObject(access, *command, DeviceLayerPath{})) << bufferFirst;
        EXPECT_EQ(ErrorCode(*command), k_Error_BadParameter) << bufferFirst;
        EXPECT_EQ(arvo::testing::Returned<uint32_t>(*command, 0), 0u) << bufferFirst;
    }
}

constexpr uint32_t kEngineGetIpmStatus = 0xA00B8;  // nine Bool returns
constexpr uint8_t kEngineWordBits[] = {8, 9, 10, 13};

TEST(ObjectCommandEngine, ATableOfBitsReadsTheWordOnceAndReturnsEachListedBit)
{
    CRecordingAccess access;  // the word read is 0x201701: bits 8 to 10 set, bit 13 clear
    auto command = MakeVcsCommand(kEngineGetIpmStatus);
    const bool result = ReadsBits<CRecordingAccess, 0x2017, 0x01, kEngineWordBits>(access, *command, DeviceLayerPath{});
    EXPECT_TRUE(result);
    EXPECT_EQ(access.accesses, (std::vector<std::string>{"read 0x2017/0x01 2"}));
    for (size_t i = 0; i < std::size(kEngineWordBits); ++i) {
        EXPECT_EQ(arvo::testing::Returned<uint32_t>(*command, static_cast<int32_t>(i)),
                  (0x201701u >> kEngineWordBits[i]) & 1)
            << "bit " << int{kEngineWordBits[i]};
    }
    access.failing = 0x2017;
    auto failed = MakeVcsCommand(kEngineGetIpmStatus);
    EXPECT_FALSE((ReadsBits<CRecordingAccess, 0x2017, 0x01, kEngineWordBits>(access, *failed, DeviceLayerPath{})));
    EXPECT_EQ(ErrorCode(*failed), 0x06090011u);
    EXPECT_EQ(arvo::testing::Returned<uint32_t>(*failed, 0), 0u);
}

TEST(ObjectCommandEngine, AReturnMadeZeroedForAReadInPlaceHoldsTheCountOrGivesNoRoom)
{
    constexpr uint32_t kGetObject = 0x10001;
    auto command = MakeVcsCommand(kGetObject);
    const std::vector<uint8_t> stale = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    ASSERT_TRUE(command->SetReturnParameterData(0, stale.data(), static_cast<uint32_t>(stale.size())));
    for (const uint32_t length : {3u, 20u}) {
        uint8_t* data = CObjectCommandEngine::ZeroedReturnValue(*command, 0, length);
        ASSERT_NE(data, nullptr) << length;
        EXPECT_EQ(command->GetReturnParameterLength(0), length);
        const std::span<const uint8_t> bytes = command->GetReturnParameterBytes(0);
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) << length;
    }
    EXPECT_EQ(CObjectCommandEngine::ZeroedReturnValue(*command, 0, 0), nullptr);
    EXPECT_EQ(command->GetReturnParameterLength(0), 0u);
    EXPECT_EQ(CObjectCommandEngine::ZeroedReturnValue(*command, 7, 4), nullptr);  // no such return
}

// Gives every command the node and network it was made with and records where each read went.
class CNetworkRecordingAccess final : public CObjectAccess {
public:
    std::vector<std::pair<uint16_t, uint8_t>> reached;  // network, node

    bool AddressObjects(const CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/, SObjectAddress& address,
                        CErrorInfo& /*errorInfo*/) const override
    {
        address = SObjectAddress{};
        address.node = 5;
        address.network = 0x0302;
        return true;
    }
    bool ReadObjectValue(const DeviceLayerPath&, const SObjectAddress& address, uint16_t, uint8_t, uint8_t,
                         uint32_t& value, CErrorInfo&) override
    {
        reached.emplace_back(address.network, address.node);
        value = 0;
        return true;
    }
    bool WriteObjectValue(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, uint8_t, uint32_t,
                          CErrorInfo&) override
    {
        return false;
    }
    bool ReadObjectBytes(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, void*, uint32_t, uint32_t&,
                         CErrorInfo&) override
    {
        return false;
    }
    bool WriteObjectBytes(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, const void*, uint32_t,
                          uint32_t&, CErrorInfo&) override
    {
        return false;
    }
    void ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const override { errorInfo.SetErrorCode(code); }
};

TEST(ObjectCommandEngine, EveryRowReachesTheNetworkAndNodeTheCommandWasAddressedTo)
{
    CNetworkRecordingAccess access;
    auto command = MakeVcsCommand(kGetPositionProfile);
    EXPECT_TRUE(CObjectCommandEngine::ReadRows(access, *command, DeviceLayerPath{}, kProfileRows));
    EXPECT_EQ(access.reached, (std::vector<std::pair<uint16_t, uint8_t>>(3, {0x0302, 5})));
}

TEST(ObjectCommandEngine, AnAddressedStepRunsOnlyOnAddressedObjectsAndSetsTheStatus)
{
    struct Case {
        bool addressable;
        bool stepResult;
        uint32_t stepCode;
        bool result;
        uint32_t error;
        bool stepRuns;
    };
    const Case cases[] = {
        {true, true, 0, true, k_Error_NoError, true},
        {true, false, 0x06090011, false, 0x06090011, true},
        {true, false, 0, false, k_Error_CommandFailed, true},  // a failure without a code
        {false, true, 0, false, k_Error_BadParameter, false},  // the family's code, the step not run
    };
    for (const Case& c : cases) {
        CRecordingAccess access;
        access.addressable = c.addressable;
        auto command = MakeVcsCommand(kSetPositionProfile);
        bool ran = false;
        const bool result = CObjectCommandEngine::RunAddressed(
            access, *command, DeviceLayerPath{}, [&](const SObjectAddress&, CErrorInfo& errorInfo) {
                ran = true;
                if (c.stepCode != 0) {
                    errorInfo.SetErrorCode(c.stepCode);
                }
                return c.stepResult;
            });
        EXPECT_EQ(result, c.result) << c.addressable << c.stepResult;
        EXPECT_EQ(ErrorCode(*command), c.error) << c.addressable << c.stepResult;
        EXPECT_EQ(ran, c.stepRuns) << c.addressable << c.stepResult;
        EXPECT_EQ(command->GetStatus(), c.result ? k_CommandStatus_Successful : k_CommandStatus_Failed);
    }
}

// An access of byte transfers only: its value reads and writes fail.
class CByteTransferAccess : public CObjectAccess {
public:
    bool ReadObjectValue(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, uint8_t, uint32_t&,
                         CErrorInfo&) override
    {
        return false;
    }
    bool WriteObjectValue(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, uint8_t, uint32_t,
                          CErrorInfo&) override
    {
        return false;
    }
    void ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const override { errorInfo.SetErrorCode(code); }
};

// An access whose family bounds the buffer of "GetObject" and "SetObject" to 16 bytes; it counts
// the byte transfers it is asked for, each of which succeeds.
class CBoundedBufferAccess final : public CByteTransferAccess {
public:
    int transfers = 0;

    bool ReadObjectBytes(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, void*, uint32_t length,
                         uint32_t& bytesRead, CErrorInfo&) override
    {
        ++transfers;
        bytesRead = length;
        return true;
    }
    bool WriteObjectBytes(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, const void*,
                          uint32_t length, uint32_t& bytesWritten, CErrorInfo&) override
    {
        ++transfers;
        bytesWritten = length;
        return true;
    }
    uint32_t ObjectBufferLimit() const override { return 16; }
};

TEST(ObjectCommandEngine, ACountAboveTheFamilysBufferLimitIsRefusedUnsent)
{
    constexpr uint32_t kGetObject = 0x10001;
    constexpr uint32_t kSetObject = 0x10002;
    for (const uint32_t count : {16u, 17u, 0xFFFFFFFFu}) {
        const bool within = count <= 16;
        CBoundedBufferAccess access;
        auto get = MakeVcsCommand(kGetObject);
        arvo::testing::Set<uint32_t>(*get, 2, count);
        EXPECT_EQ(CObjectCommandEngine::GetObject(access, *get, DeviceLayerPath{}), within) << count;
        EXPECT_EQ(ErrorCode(*get), within ? k_Error_NoError : k_Error_Internal) << count;
        EXPECT_EQ(arvo::testing::Returned<uint32_t>(*get, 1), within ? count : 0u) << count;
        auto set = MakeVcsCommand(kSetObject);
        arvo::testing::Set<uint32_t>(*set, 3, count);
        EXPECT_EQ(CObjectCommandEngine::SetObject(access, *set, DeviceLayerPath{}), within) << count;
        EXPECT_EQ(ErrorCode(*set), within ? k_Error_NoError : k_Error_CommandFailed) << count;
        EXPECT_EQ(arvo::testing::Returned<uint32_t>(*set, 0), within ? count : 0u) << count;
        EXPECT_EQ(access.transfers, within ? 2 : 0) << count;
    }
}

// A name object of "Drive name 7": a read above four bytes fails with 0x06090011 unless the
// device transfers segments, and every read fails with 0x06020000 when the object is missing.
class CNameObjectAccess final : public CByteTransferAccess {
public:
    bool segmented = true;
    bool present = true;
    std::vector<uint32_t> lengths;  // the byte counts asked for, in order

    bool ReadObjectBytes(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, void* buffer,
                         uint32_t length, uint32_t& bytesRead, CErrorInfo& errorInfo) override
    {
        lengths.push_back(length);
        if (!present || (length > 4 && !segmented)) {
            errorInfo.SetErrorCode(present ? 0x06090011 : 0x06020000);
            return false;
        }
        const std::string name = "Drive name 7";
        bytesRead = std::min<uint32_t>(length, static_cast<uint32_t>(name.size()));
        std::memcpy(buffer, name.data(), bytesRead);
        return true;
    }
    bool WriteObjectBytes(const DeviceLayerPath&, const SObjectAddress&, uint16_t, uint8_t, const void*, uint32_t,
                          uint32_t&, CErrorInfo&) override
    {
        return false;
    }
};

TEST(ObjectCommandEngine, ANameObjectIsReadWholeElseItsFirstFourCharacters)
{
    struct Case {
        bool segmented;
        bool present;
        bool result;
        const char* name;
        uint32_t error;
        std::vector<uint32_t> lengths;
    };
    const Case cases[] = {
        {true, true, true, "Drive name 7", 0, {256}},
        {false, true, true, "Driv", 0, {256, 4}},  // the long read's refusal is not the command's
        {true, false, false, "", 0x06020000, {256, 4}},
    };
    for (const Case& c : cases) {
        CNameObjectAccess access;
        access.segmented = c.segmented;
        access.present = c.present;
        std::string name = "stale";
        CErrorInfo errorInfo;
        EXPECT_EQ(CObjectCommandEngine::ReadNameObject(access, DeviceLayerPath{}, SObjectAddress{}, 0x1008, 0, name,
                                                       errorInfo),
                  c.result)
            << c.name;
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(errorInfo.GetErrorCode(), c.error) << c.name;
        EXPECT_EQ(access.lengths, c.lengths) << c.name;
    }
}

}  // namespace
}  // namespace arvo::test
