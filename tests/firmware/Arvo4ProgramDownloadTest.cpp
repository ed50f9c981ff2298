// tests/firmware/Arvo4ProgramDownloadTest.cpp
// The ARVO4 program download's wait for the reboot on a model that answers the EtherCAT state
// commands by the time of a clock that moves only when the download sleeps, the progress
// divisor, and the program code taken out of a loaded flash file.

#include "api/VirtualDeviceCommunicationModel.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo4ProgramDownload.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/FirmwareFixtures.h"
#include "firmware/flash/FlashFile.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace arvo {
namespace {

// Tests the download against a pretend slave and a pretend clock, so a wait of twenty seconds
// costs no real time. One clock object is shared by the download, its communication and the slave:
// each sleep moves it on, and the slave decides from its reading whether a state read fails or
// succeeds. The reboot tests compare the returned value, the ticks gone by and the last step
// result kept by the method. The flash file test needs neither slave nor clock and goes from
// fixture bytes through a memory file to the extracted code.
class CArvo4ProgramDownloadSteppingClock : public CDownloadClock {
public:
    uint32_t GetTickCount() override { return now.load(); }
    void Sleep(uint32_t milliseconds) override { now += milliseconds; }
    // The wrap to zero comes 4096 ms after this value. The first two reboot cases use 3000 ms of
    // it, so the third crosses the wrap 1096 ms into its wait.
    std::atomic<uint32_t> now{0xFFFFF000};  // wraps during the wait
};

// A slave that drops off the wire at `silentFrom` and answers again from `answersFrom` on.
class CRebootingSlave : public CVirtualDeviceCommunicationModel {
public:
    explicit CRebootingSlave(CArvo4ProgramDownloadSteppingClock& clock) : m_clock(clock) {}
    // A state change stores the requested state and a state read hands the same one back, so the
    // slave reaches each requested state at once. Two further commands succeed without data, and
    // other ids return false with no status set.
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        const uint32_t id = command->GetCommandId();
        if (id == 0x60012) {  // state change
            command->GetParameterData(0, &m_state, sizeof m_state);
            return true;
        }
        // The unsigned difference stays right when the clock wraps between start and now. With
        // answersFrom 0 the condition never holds, so the slave answers the first read.
        if (id == 0x60013 && m_clock.now.load() - start < answersFrom) {
            CErrorInfo error;
            // The failure is put on the command as well as returned, so it can be seen from
            // either.
            error.SetErrorCode(0x35000001);
            command->SetStatus(false, &error);
            return false;
        }
        if (id == 0x60013)
            command->SetReturnParameterData(0, &m_state, sizeof m_state);
        return id == 0x60013 || id == 0xD0001 || id == 0x10001;
    }

    uint32_t start = 0;
    uint32_t answersFrom = 0;

private:
    CArvo4ProgramDownloadSteppingClock& m_clock;
    uint16_t m_state = 4;
};

class Arvo4RebootWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_communication.SetCommunicationModel(&m_slave);
        m_communication.SetKeyHandle(1, CLayerParameterStack());
        m_communication.SetClock(m_clock);
        m_download.SetCommunication(&m_communication);
        m_download.SetMethod(&m_method);
        m_download.SetClock(m_clock);
    }
    // Step results are numbered from 1 without gaps here, so the loop ends at the first key that
    // is missing. The text is copied only after a successful call, and with no results the answer
    // is an empty string, as the aborted case expects.
    std::string LastResult()
    {
        std::string text;
        std::string found;
        bool success = false;
        for (uint32_t key = 1; m_method.GetStepResult(key, text, success); ++key)
            found = text;
        return found;
    }

    // Has to stay above the slave, whose initializer dereferences it: members are built in the
    // order of their declaration.
    std::shared_ptr<CArvo4ProgramDownloadSteppingClock> m_clock = std::make_shared<CArvo4ProgramDownloadSteppingClock>();
    CRebootingSlave m_slave{*m_clock};
    CArvo4FirmwareDownloadCommunication m_communication;
    CFirmwareDownloadMethod m_method;
    CArvo4ProgramDownload m_download;
};

TEST_F(Arvo4RebootWait, ChecksEveryHalfSecondAndWaitsAnotherHalfAfterTheFirstAnswer)
{
    // With checks at 500, 1000 and 1500 ms, a slave that answers from 1200 ms is first heard at
    // 1500, and the closing half second makes 2000. The silent slave uses up the whole 20000 ms. A
    // running flag of 0 ends the wait before any sleep and leaves no step result.
    const struct {
        const char* name;
        uint32_t answersFrom;
        uint32_t running;
        bool result;
        uint32_t elapsed;
        const char* lastResult;
    } cases[] = {
        {"first check", 0, 1, true, 1000, "Changed to state \"PreOperational\""},
        {"third check", 1200, 1, true, 2000, "Changed to state \"PreOperational\""},
        {"silent for good", 60000, 1, false, 20000, "Reboot failed"},
        {"aborted", 0, 0, false, 0, ""},
    };
    for (const auto& c : cases) {
        // The method is shared by all cases. Without this the aborted case would still find the
        // result text of the case before it.
        m_method.ClearStepResults();
        // The clock runs on from case to case, so the slave's silence and the elapsed time are
        // both measured from here.
        m_slave.start = m_clock->now.load();
        m_slave.answersFrom = c.answersFrom;
        const std::atomic<uint32_t> running{c.running};
        EXPECT_EQ(m_download.WaitForReboot("", &running), c.result) << c.name;
        EXPECT_EQ(m_clock->now.load() - m_slave.start, c.elapsed) << c.name;
        EXPECT_EQ(LastResult(), c.lastResult) << c.name;
    }
}

TEST(Arvo4ProgramDownload, ADivisorOfZeroCountsAsOneAndTheBudgetsAreFixed)
{
    CArvo4ProgramDownload download;
    EXPECT_EQ(download.GetProgressDivisor(), 1u);
    // A divisor of zero could not be divided by, so the setter stores 1 for it; other values such
    // as 40 are kept as given.
    download.SetProgressDivisor(0);
    EXPECT_EQ(download.GetProgressDivisor(), 1u);
    download.SetProgressDivisor(40);
    EXPECT_EQ(download.GetProgressDivisor(), 40u);
    uint32_t budgets[4] = {};
    CArvo4ProgramDownload::GetStepBudgets(budgets[0], budgets[1], budgets[2], budgets[3]);
    EXPECT_EQ(std::vector<uint32_t>(budgets, budgets + 4), (std::vector<uint32_t>{10000, 20000, 10000, 10000}));
    EXPECT_FALSE(download.ProgramSerialNumber(1)) << "no communication";
    EXPECT_FALSE(download.RestoreTimeout());
}

TEST(Arvo4ProgramDownload, TakesTheProgramCodeOnlyOutOfAContainerThatHoldsIt)
{
    // Loading, being a container and holding the program code are separate outcomes: a file can
    // load and still give no code, either because the container lacks the image or because the
    // file is no container at all.
    const struct {
        const char* fixture;
        bool loads;
        bool container;
        bool extracts;
        uint32_t sections;  // of the extracted program code
    } cases[] = {
        {"package_crc16.qsd", true, true, true, 2},
        {"first_match.qsd", true, true, false, 0},  // a container without image 0x10101
        {"stream_f2.qsd", true, false, false, 0},   // a plain section stream
        {"bad_empty_qsd.qsd", false, false, false, 0},
    };
    for (const auto& c : cases) {
        CFirmwareDownloadMethod method;
        CArvo4ProgramDownload download;
        download.SetMethod(&method);
        const std::vector<uint8_t> bytes = test::ReadFixtureBytes(c.fixture);
        ASSERT_FALSE(bytes.empty()) << c.fixture;
        CMemFile source(bytes.data(), bytes.size());
        EXPECT_EQ(download.LoadFlashFile(&source, false), c.loads) << c.fixture;
        EXPECT_EQ(download.IsContainerFlashFile(), c.container) << c.fixture;
        CMemFile code;
        // On a loaded file the attempt leaves a step text and a result under key 1, also when it
        // fails. With nothing loaded it returns false and adds neither, so the presence of key 1
        // tells the two failures apart.
        EXPECT_EQ(download.ExtractProgramCode(&code), c.extracts) << c.fixture;
        std::string text;
        bool success = false;
        EXPECT_EQ(method.GetStepText(1, text), c.loads) << "a failed load keeps no file to extract from";
        if (c.loads) {
            ASSERT_TRUE(method.GetStepText(1, text)) << c.fixture;
            EXPECT_EQ(text, "Extracting program code source file") << c.fixture;
            ASSERT_TRUE(method.GetStepResult(1, text, success)) << c.fixture;
            EXPECT_EQ(text, c.extracts ? "Program code source file extracted"
                                       : "Failed extracting program code source file")
                << c.fixture;
        }
        if (c.extracts) {
            CFlashFile extracted;
            // The load has to begin at the first byte, wherever the extraction left the file
            // position.
            ASSERT_TRUE(code.Seek(0, SeekOrigin::Begin));
            ASSERT_TRUE(extracted.Load(&code, false)) << c.fixture;
            EXPECT_EQ(extracted.GetSectionList().GetCount(), c.sections) << c.fixture;
        }
        // Releasing also takes back the container flag, and a later extraction fails as if no file
        // had ever been loaded.
        EXPECT_TRUE(download.ReleaseFlashFile());
        EXPECT_FALSE(download.IsContainerFlashFile()) << c.fixture;
        EXPECT_FALSE(download.ExtractProgramCode(&code)) << "nothing loaded: " << c.fixture;
    }
    CArvo4ProgramDownload download;
    EXPECT_FALSE(download.LoadFlashFile(nullptr, false));
    EXPECT_FALSE(download.IsContainerFlashFile());
}

}  // namespace
}  // namespace arvo
