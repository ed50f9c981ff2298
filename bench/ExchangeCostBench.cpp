// bench/ExchangeCostBench.cpp
// The library's own cost per exchange, on three paths, each against the raw exchange of the
// same bytes to the same simulator in the same run:
//   serial    VCS_GetPositionIs to the simulated ARVO4 over serial V2 on a pseudo-terminal; raw:
//             the read-object frame written, polled for and reassembled by hand;
//   can       VCS_GetObject of 4 bytes over "CANopen" through the stand-in Kvaser library on the
//             virtual CAN bus; raw: the SDO upload request and its answer on a bus member;
//             raw-vendor: the same request and answer through the stand-in library's own entry
//             points on a channel of the library's bus, so that what the stand-in costs per
//             call (its lock, handle lookup and call recording) counts as the vendor's;
//   ethercat  VCS_GetObject of 4 bytes over "EtherCAT-CoE" on a loopback "Socket" port (the one
//             the EtherCAT tests use); raw: the frames one library call exchanged, sent again
//             and their answers awaited on a UDP socket of its own; raw-port: the same frames as
//             frame commands straight into the stand-in port, so that what the port costs per
//             frame beyond the socket (its command dispatch, socket lookup and parameters)
//             counts as the adapter's.
// Per path, with the trace filter closed and open to every level and type: the raw exchange and
// the library call run in pairs (in turns first; on CAN the raw-vendor exchange, on EtherCAT the
// raw-port one joins each pair as a second partner of the same call), and each pair yields both
// exchanges' wall and calling-thread CPU time and heap allocations of the calling thread (the
// operator new below).
// Reported: the medians of each, the library's own CPU time as the median of the pairs'
// differences and b/a (of wall and of CPU time) as the median of their ratios; this machine's load
// drifts by more than the library's share between two phases of a run, but not within a pair.
// Before each exchange the frames the others left unread are dropped, outside the measurement, so
// that none takes another's answer for its own.
// The allocations are means per call (raw, call, and their difference; the serial raw exchange's
// frame reader allocates, so the difference reads below zero there). The benchmark's own Time and
// CPU columns are those of a whole pair, CPU of the whole process. Heap/<path> makes 10^6 calls
// (10^5 on CAN and EtherCAT) and reports the heap's growth. After the run, a table of the
// exchange figures.
//
// Instructions: this machine may have no hardware counter, so they come from callgrind.
// scripts/callgrind runs this program under it with --instructions=N: then each path's raw
// exchange and library call (trace closed and open) run N times with collection on in the
// calling thread only, each set dumped under its own name, and the script prints the counts.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "catalogue/Command_I_Socket.h"
#include "core/ErrorInfo.h"
#include "core/InterfaceCommandIds.h"
#include "core/Layer.h"
#include "platform/Registry.h"
#include "sim/Arvo4Objects.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/CanVirtualBus.h"
#include "sim/EtherCatCoeServer.h"
#include "sim/EtherCatUdpServer.h"
#include "sim/SerialV2Frame.h"
#include "sim/SerialV2FrameReader.h"
#include "sim/SimulatedDevice.h"
#include "support/EtherCatUdpPort.h"
#include "support/FakeCanLibrary.h"
#include "support/EtherCatMailboxSlave.h"
#include "util/Log.h"

#include "ArvoCmd.h"
#include "CountingNew.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Only the calling thread's: the simulators' threads allocate too.
thread_local uint64_t t_allocations = 0;

}  // namespace

void CountAllocation() noexcept
{
    ++t_allocations;
}

namespace {

constexpr uint8_t kNode = 1;
constexpr uint32_t kTimeoutMs = 500;
constexpr uint16_t kObjectIndex = 0x6064;  // position actual value, 4 bytes
constexpr uint16_t kStation = 0x1001;

// The run's own registry, bus and driver folders, set before the library reads them.
struct SEnvironment {
    SEnvironment()
    {
        std::string made = (std::filesystem::temp_directory_path() / "arvo-bench-XXXXXX").string();
        if (::mkdtemp(made.data()) != nullptr) {
            folder = made;
            ::setenv("ARVO_REGISTRY_DIR", folder.c_str(), 1);
            ::setenv("ARVO_CAN_BUS_DIR", folder.c_str(), 1);
        }
        ::setenv("ARVO_DRIVER_PATH", ARVO_FAKE_DRIVER_DIR, 1);
        ::unsetenv("ARVO_DEBUG_OUTPUT");  // lines that pass the filter are formatted, then dropped
    }
    ~SEnvironment()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

SEnvironment& Environment()
{
    static SEnvironment environment;
    return environment;
}

// Opens the trace filter to every level and type, or closes it to every level as a fresh
// registry has it, and lets the tracer read it again.
void SetTraceFilter(bool open)
{
    arvo::CRegistryKey key;
    if (arvo::CRegistryKey::Create(arvo::RegistryHive::CurrentUser, arvo::GetLogFilterKeyPath(), key) ==
        arvo::RegistryStatus::Ok) {
        static_cast<void>(key.SetString("Level", open ? "*" : "-"));
        static_cast<void>(key.SetString("Type", open ? "*" : "+Error, +Exception"));
        static_cast<void>(key.SetString("ProcessId", "*"));
        static_cast<void>(key.SetString("ThreadId", "*"));
    }
    arvo::ResetGlobalLogForTesting();
}

void CloseHandle(ArvoHandle& handle)
{
    unsigned int code = 0;
    if (handle != nullptr) {
        VCS_CloseDevice(handle, &code);
        handle = nullptr;
    }
}

// VCS_GetObject of the 4-byte position object: the library call of the CAN and EtherCAT paths.
bool ReadPositionObject(ArvoHandle handle)
{
    int32_t position = 0;
    uint32_t read = 0;
    unsigned int code = 0;
    return VCS_GetObject(handle, kNode, kObjectIndex, 0, &position, sizeof position, &read, &code) != 0 &&
           read == sizeof position;
}

// One way to the simulator: its raw exchange and the library call of the same bytes.
class CPath {
public:
    virtual ~CPath() = default;
    virtual const char* Failure() const = 0;  // why the path cannot run; null when it can
    virtual bool Raw() = 0;
    virtual bool Call() = 0;
    // The raw exchange once more through the vendor library (or the stand-in adapter) the library
    // call goes through, where a path has one: what that costs is the vendor's, not the
    // library's own. Its name in the figures: "raw-vendor", or the path's own.
    virtual bool HasRawVendor() const { return false; }
    virtual bool RawVendor() { return false; }
    virtual const char* RawVendorName() const { return "raw-vendor"; }
    // Drops the frames that the other exchanges left unread, outside any measurement, so that no
    // exchange takes another one's answer for its own.
    virtual void DropStaleFrames() {}
};

// The serial V2 read of the position object on a pseudo-terminal.
class CSerialPath : public CPath {
public:
    CSerialPath()
    {
        Environment();
        if (!m_device.StartOnPty()) {
            m_failure = "no pseudo-terminal for the simulator";
            return;
        }
        m_rawFd = ::open(m_device.PtyPath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings{};
        if (m_rawFd < 0 || ::tcgetattr(m_rawFd, &settings) != 0) {
            m_failure = "cannot open the simulator's terminal";
            return;
        }
        ::cfmakeraw(&settings);
        ::tcsetattr(m_rawFd, TCSANOW, &settings);
        m_request = arvosim::BuildSerialV2Frame(arvosim::opcode::kReadObject,
                                                std::vector<uint8_t>{kNode, 0x64, 0x60, 0x00});
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_device.PtyPath().c_str(), &code);
        if (m_handle == nullptr || !VCS_SetProtocolStackSettings(m_handle, 115200, kTimeoutMs, &code)) {
            m_failure = "the library cannot open the simulator's terminal";
        }
    }
    ~CSerialPath() override
    {
        CloseHandle(m_handle);
        if (m_rawFd >= 0) {
            ::close(m_rawFd);
        }
        m_device.Stop();
    }
    const char* Failure() const override { return m_failure; }

    // The frame by the simulator's own encoder, the answer by its own reader: no library code.
    bool Raw() override
    {
        if (::write(m_rawFd, m_request.data(), m_request.size()) != static_cast<ssize_t>(m_request.size())) {
            return false;
        }
        m_frames.clear();
        uint8_t buffer[256];
        while (m_frames.empty()) {
            pollfd entry{m_rawFd, POLLIN, 0};
            if (::poll(&entry, 1, static_cast<int>(kTimeoutMs)) <= 0) {
                return false;
            }
            const ssize_t count = ::read(m_rawFd, buffer, sizeof buffer);
            if (count <= 0) {
                return false;
            }
            m_reader.Feed(std::span<const uint8_t>(buffer, static_cast<size_t>(count)), m_frames);
        }
        return m_frames.front().data.size() == 8;
    }
    bool Call() override
    {
        int32_t position = 0;
        unsigned int code = 0;
        return VCS_GetPositionIs(m_handle, kNode, &position, &code) != 0;
    }

private:
    arvosim::CSimulatedDevice m_device;
    const char* m_failure = nullptr;
    int m_rawFd = -1;
    std::vector<uint8_t> m_request;
    arvosim::CSerialV2FrameReader m_reader;
    std::vector<arvosim::SSerialV2Frame> m_frames;
    ArvoHandle m_handle = nullptr;
};

// The SDO upload request of the position object: the 8 data bytes of the 0x600 + node frame.
void FillUploadRequest(uint8_t (&data)[8])
{
    data[0] = 0x40;  // initiate upload
    data[1] = static_cast<uint8_t>(kObjectIndex);
    data[2] = static_cast<uint8_t>(kObjectIndex >> 8);
}

// The entry points of the stand-in CAN library that the raw-vendor exchange calls, with the C
// types the stand-in exports them with (tests/fakes/FakeKvaserCanlib.cpp).
namespace vendor {
using OpenChannelFn = int (*)(int index, int flags);
using ChannelFn = int (*)(int channel);  // canBusOn, canBusOff, canResetBus, canClose
using WriteWaitFn = int (*)(int channel, long identifier, void* data, unsigned int length, unsigned int flags,
                            unsigned long timeoutMs);
using ReadWaitFn = int (*)(int channel, long* identifier, void* data, unsigned int* length, unsigned int* flags,
                           unsigned long* time, unsigned long timeoutMs);
constexpr int kOk = 0;
constexpr unsigned int kStandardFrame = 0x2;
}  // namespace vendor

// A channel of the stand-in CAN library of the bench's own: the file the library loads, from the
// folder it loads it from, and the channel the library opens, on bus. The stand-in gives both
// channels of one index the same member of the bus, so that neither finds the other's frames.
class CVendorCanChannel {
public:
    CVendorCanChannel() = default;
    CVendorCanChannel(const CVendorCanChannel&) = delete;
    CVendorCanChannel& operator=(const CVendorCanChannel&) = delete;
    ~CVendorCanChannel()
    {
        if (m_channel >= 0) {
            m_busOff(m_channel);
            m_close(m_channel);
        }
        if (m_module != nullptr) {
            ::dlclose(m_module);
        }
    }

    bool Open(const char* fileName, int index)
    {
        const char* folder = std::getenv("ARVO_DRIVER_PATH");
        m_module = folder != nullptr ? ::dlopen((std::string(folder) + "/" + fileName).c_str(), RTLD_NOW | RTLD_LOCAL)
                                     : nullptr;
        if (m_module == nullptr || !Find(m_openChannel, "canOpenChannel") || !Find(m_busOn, "canBusOn") ||
            !Find(m_busOff, "canBusOff") || !Find(m_resetBus, "canResetBus") || !Find(m_close, "canClose") ||
            !Find(m_writeWait, "canWriteWait") || !Find(m_readWait, "canReadWait")) {
            return false;
        }
        m_channel = m_openChannel(index, 0);
        return m_channel >= 0 && m_busOn(m_channel) == vendor::kOk;
    }

    // Drops every frame received so far (the stand-in's channel and the library's alike).
    void ResetBus() const { m_resetBus(m_channel); }
    bool Write(uint32_t identifier, uint8_t (&data)[8], uint32_t timeoutMs) const
    {
        return m_writeWait(m_channel, static_cast<long>(identifier), data, sizeof data, vendor::kStandardFrame,
                           timeoutMs) == vendor::kOk;
    }
    // Waits up to the time-out for the next frame; false when none came.
    bool Read(uint32_t& identifier, uint8_t (&data)[8], uint32_t timeoutMs) const
    {
        long frameIdentifier = 0;
        unsigned int length = 0;
        unsigned int flags = 0;
        unsigned long time = 0;
        if (m_readWait(m_channel, &frameIdentifier, data, &length, &flags, &time, timeoutMs) != vendor::kOk) {
            return false;
        }
        identifier = static_cast<uint32_t>(frameIdentifier);
        return true;
    }

private:
    template <typename Fn>
    bool Find(Fn& entry, const char* name)
    {
        entry = reinterpret_cast<Fn>(::dlsym(m_module, name));
        return entry != nullptr;
    }

    void* m_module = nullptr;
    vendor::OpenChannelFn m_openChannel = nullptr;
    vendor::ChannelFn m_busOn = nullptr;
    vendor::ChannelFn m_busOff = nullptr;
    vendor::ChannelFn m_resetBus = nullptr;
    vendor::ChannelFn m_close = nullptr;
    vendor::WriteWaitFn m_writeWait = nullptr;
    vendor::ReadWaitFn m_readWait = nullptr;
    int m_channel = -1;
};

// The SDO upload of the position object on the virtual CAN bus.
class CCanPath : public CPath {
public:
    CCanPath()
    {
        Environment();
        try {
            m_library = std::make_unique<arvo::test::CFakeCanLibrary>("libcanlib32.so");
            m_library->SetChannels({{kBus, 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
        } catch (const std::exception&) {
            m_failure = "no stand-in CAN library";
            return;
        }
        if (!m_device.Start(kBus) || !m_member.Join(kBus)) {
            m_failure = "cannot join the virtual CAN bus";
            return;
        }
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO4", "CANopen", "Kvaser_Bench Board v2 0", "CAN0", &code);
        if (m_handle == nullptr || !VCS_SetProtocolStackSettings(m_handle, 1000000, kTimeoutMs, &code)) {
            std::snprintf(m_failureText, sizeof m_failureText, "the library cannot open the CAN port (0x%08X)", code);
            m_failure = m_failureText;
            return;
        }
        // The channel the library opened: the first of the stand-in's only board.
        if (!m_vendor->Open(kVendorFile, 0)) {
            m_failure = "cannot open the stand-in CAN library's channel";
        }
    }
    ~CCanPath() override
    {
        CloseHandle(m_handle);
        m_vendor.reset();
        m_member.Leave();
        m_device.Stop();
        m_library.reset();
    }
    const char* Failure() const override { return m_failure; }

    bool Raw() override
    {
        arvosim::SCanBusFrame request;
        request.identifier = 0x600u + kNode;
        request.dataLengthCode = 8;
        FillUploadRequest(request.data);
        if (!m_member.Send(request)) {
            return false;
        }
        arvosim::SCanBusFrame answer;
        while (m_member.Receive(answer, std::chrono::milliseconds(kTimeoutMs))) {
            if (answer.identifier == 0x580u + kNode) {
                return answer.data[0] == 0x43;
            }
        }
        return false;
    }
    bool HasRawVendor() const override { return true; }
    bool RawVendor() override
    {
        uint8_t data[8] = {};
        FillUploadRequest(data);
        if (!m_vendor->Write(0x600u + kNode, data, kTimeoutMs)) {
            return false;
        }
        uint32_t identifier = 0;
        while (m_vendor->Read(identifier, data, kTimeoutMs)) {
            if (identifier == 0x580u + kNode) {
                return data[0] == 0x43;
            }
        }
        return false;
    }
    bool Call() override { return ReadPositionObject(m_handle); }
    // Every member of the bus hears the others' frames: the raw exchange's member those of the
    // library call and of the raw-vendor exchange, the library's (which the raw-vendor channel
    // shares) those of the raw exchange.
    void DropStaleFrames() override
    {
        m_member.Flush();
        m_vendor->ResetBus();
    }

private:
    static constexpr const char* kBus = "bench-exchange-cost";
    // The file the library loads first among the stand-in's names (its vendor's Linux file name).
    static constexpr const char* kVendorFile = "libcanlib.so.1";
    const char* m_failure = nullptr;
    char m_failureText[64] = {};
    std::unique_ptr<arvo::test::CFakeCanLibrary> m_library;
    arvosim::CCanSimulatedDevice m_device{kNode};
    arvosim::CCanBusMember m_member;  // the raw exchange's own place on the bus
    ArvoHandle m_handle = nullptr;
    std::unique_ptr<CVendorCanChannel> m_vendor = std::make_unique<CVendorCanChannel>();
};

// The CoE upload of the position object from a simulated slave behind a loopback UDP port.
class CEtherCatPath : public CPath {
public:
    CEtherCatPath()
    {
        Environment();
        m_server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
            auto& slave = arvo::testing::AddArvo4Slave(segment);
            slave.SetMailboxHandler([this](const std::vector<uint8_t>& message) { return m_objects.Handle(message); });
            return 0;
        });
        if (!m_server.Start() || !Open()) {
            m_failure = "the library cannot open the EtherCAT port";
            return;
        }
        CaptureOneCall();
        m_rawSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(m_server.Port());
        peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_rawSocket < 0 || ::connect(m_rawSocket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0 ||
            m_sent.empty()) {
            m_failure = "no frames to send again";
        }
        BuildPortFrames();
    }
    ~CEtherCatPath() override
    {
        CloseHandle(m_handle);
        if (m_rawSocket >= 0) {
            ::close(m_rawSocket);
        }
        m_server.Stop();
    }
    const char* Failure() const override { return m_failure; }

    bool Raw() override
    {
        uint8_t answer[1502];
        for (const std::vector<uint8_t>& frame : m_sent) {
            if (::send(m_rawSocket, frame.data(), frame.size(), 0) != static_cast<ssize_t>(frame.size())) {
                return false;
            }
            pollfd entry{m_rawSocket, POLLIN, 0};
            if (::poll(&entry, 1, static_cast<int>(kTimeoutMs)) <= 0 ||
                ::recv(m_rawSocket, answer, sizeof answer, 0) != static_cast<ssize_t>(frame.size())) {
                return false;
            }
        }
        return true;
    }
    bool HasRawVendor() const override { return true; }
    const char* RawVendorName() const override { return "raw-port"; }
    // Each frame as the library's gateway hands it to the port: a write of the frame, then reads
    // until its answer is in. The commands are built once with the frames' bytes, as the
    // gateway keeps its own.
    bool RawVendor() override
    {
        for (SPortFrame& frame : m_portFrames) {
            if (!m_port->ExecuteCommand(&frame.write, m_portHandle, 0)) {
                return false;
            }
            bool answered = false;
            for (int attempt = 0; !answered && attempt < kReadAttempts; ++attempt) {
                answered = m_port->ExecuteCommand(&frame.read, m_portHandle, 0);
            }
            uint32_t lengthRead = 0;
            if (!answered || !frame.read.GetReturnParameterData(0, &lengthRead, sizeof lengthRead) ||
                lengthRead != frame.length) {
                return false;
            }
        }
        return true;
    }
    bool Call() override { return ReadPositionObject(m_handle); }

private:
    static constexpr int kReadAttempts = 500;  // of the port's short read wait each
    struct SPortFrame {
        arvo::CCommand_I_Socket write{arvo::k_Interface_SocketWriteFrame};
        arvo::CCommand_I_Socket read{arvo::k_Interface_SocketReadFrame};
        uint32_t length = 0;  // of the datagrams, behind the 2-byte frame header
    };

    bool Open()
    {
        arvo::CVirtualDeviceCommunicationModelBase* model =
            arvo::GetDllApp().GetModuleFactory()->GetCommunicationModel();
        arvo::CVirtualCommandSet_Manager* manager = model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
        arvo::CErrorInfo error;
        if (manager == nullptr ||
            !manager->InitVirtualDeviceInterface("VAVAD 2", "ARVO4", "EtherCAT-CoE", "Socket", &error)) {
            return false;
        }
        const uint64_t key =
            manager->OpenDevice("VAVAD 2", "ARVO4", "EtherCAT-CoE", "Socket", std::to_string(m_server.Port()), &error);
        if (key == 0) {
            return false;
        }
        m_handle = reinterpret_cast<ArvoHandle>(key);
        unsigned int code = 0;
        return manager->SetParameterData(arvo::k_Layer_Device, key, "StationId", &kStation, sizeof kStation, &error) &&
               VCS_SetProtocolStackSettings(m_handle, 100000000, kTimeoutMs, &code) && Call();
    }
    // The frames the library sends for one call: the raw exchange's bytes. The port records no
    // more afterwards, so that the library call pays nothing for the bench's bookkeeping.
    void CaptureOneCall()
    {
        arvo::testing::CEtherCatUdpPort* port = m_ports.Last();
        if (port == nullptr) {
            return;
        }
        port->ClearFrames();
        if (Call()) {
            for (const auto& frame : port->Frames()) {
                if (frame.sent) {
                    m_sent.push_back(frame.bytes);
                    m_portHandle = frame.handle;
                }
            }
        }
        port->recording = false;
        port->ClearFrames();
        m_port = port;
    }
    void BuildPortFrames()
    {
        for (const std::vector<uint8_t>& frame : m_sent) {
            auto& command = m_portFrames.emplace_back();
            command.length = static_cast<uint32_t>(frame.size() - 2);
            command.write.SetParameterData(0, &command.length, sizeof command.length);
            command.write.SetParameterData(1, frame.data() + 2, command.length);
            command.read.SetParameterData(0, &command.length, sizeof command.length);
        }
    }

    const char* m_failure = nullptr;
    arvo::testing::CScopedEtherCatUdpPorts m_ports;  // "Socket" ports reach the server on loopback
    arvosim::CEtherCatCoeServer m_objects{16};
    arvosim::CEtherCatUdpServer m_server;
    ArvoHandle m_handle = nullptr;
    std::vector<std::vector<uint8_t>> m_sent;
    int m_rawSocket = -1;
    arvo::testing::CEtherCatUdpPort* m_port = nullptr;  // the library's, owned by its stack
    uint64_t m_portHandle = 0;
    std::deque<SPortFrame> m_portFrames;  // commands stay where they were built
};

enum EPath : int64_t { kSerial = 0, kCan = 1, kEtherCat = 2 };
constexpr const char* kPathNames[] = {"serial", "can", "ethercat"};

// Each path is made on first use and kept for the run: the library's statics outlive it.
CPath& Path(int64_t path)
{
    switch (path) {
    case kCan: {
        static CCanPath can;
        return can;
    }
    case kEtherCat: {
        static CEtherCatPath etherCat;
        return etherCat;
    }
    default: {
        static CSerialPath serial;
        return serial;
    }
    }
}

// The exchanges of a path: the raw one, the library call and the raw one through the vendor library.
enum EExchange : int { kRaw = 0, kCall = 1, kRawVendor = 2 };

bool Run(CPath& path, EExchange exchange)
{
    switch (exchange) {
    case kCall:
        return path.Call();
    case kRawVendor:
        return path.RawVendor();
    default:
        return path.Raw();
    }
}

double ThreadCpuUs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Median(std::vector<double>& values)
{
    if (values.empty()) {
        return 0.0;
    }
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// One exchange as the calling thread saw it.
struct SSample {
    double wall = 0.0;  // µs
    double cpu = 0.0;   // µs of the calling thread
    uint64_t allocations = 0;
    bool done = false;
};

template <typename Exchange>
SSample Time(Exchange&& exchange)
{
    SSample sample;
    const uint64_t allocationsBefore = t_allocations;
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuUs();
    sample.done = exchange();
    const double cpuEnd = ThreadCpuUs();
    const auto wallEnd = std::chrono::steady_clock::now();
    sample.allocations = t_allocations - allocationsBefore;
    sample.cpu = cpuEnd - cpuStart;
    sample.wall = std::chrono::duration<double, std::micro>(wallEnd - wallStart).count();
    return sample;
}

// The figures of one path with the trace filter closed or open. The machine's load drifts by
// more than the library's share from one second to the next: the raw exchange and the library call therefore
// run in pairs, and the library's share is the median of the pairs' differences and ratios, in
// which the drift that both members of a pair saw cancels.
struct SFigures {
    double rawWall = 0.0;  // medians, µs
    double rawCpu = 0.0;
    double callWall = 0.0;
    double callCpu = 0.0;
    double ownCpu = 0.0;     // median of call - raw
    double wallRatio = 0.0;  // median of call / raw
    double cpuRatio = 0.0;
    double rawAllocations = 0.0;  // means per call
    double callAllocations = 0.0;
};

class CPairs {
public:
    explicit CPairs(size_t expected)
    {
        for (std::vector<double>* values :
             {&m_rawWall, &m_rawCpu, &m_callWall, &m_callCpu, &m_ownCpu, &m_wallRatio, &m_cpuRatio}) {
            values->reserve(expected);
        }
    }
    void Add(const SSample& raw, const SSample& call)
    {
        m_rawWall.push_back(raw.wall);
        m_rawCpu.push_back(raw.cpu);
        m_callWall.push_back(call.wall);
        m_callCpu.push_back(call.cpu);
        m_ownCpu.push_back(call.cpu - raw.cpu);
        // A clock too coarse to see the raw exchange yields no ratio rather than an infinite one.
        if (raw.wall > 0.0) {
            m_wallRatio.push_back(call.wall / raw.wall);
        }
        if (raw.cpu > 0.0) {
            m_cpuRatio.push_back(call.cpu / raw.cpu);
        }
        m_rawAllocations += raw.allocations;
        m_callAllocations += call.allocations;
    }
    SFigures Figures()
    {
        const double pairs = static_cast<double>(std::max<size_t>(1, m_rawWall.size()));
        return {Median(m_rawWall),
                Median(m_rawCpu),
                Median(m_callWall),
                Median(m_callCpu),
                Median(m_ownCpu),
                Median(m_wallRatio),
                Median(m_cpuRatio),
                static_cast<double>(m_rawAllocations) / pairs,
                static_cast<double>(m_callAllocations) / pairs};
    }

private:
    std::vector<double> m_rawWall;
    std::vector<double> m_rawCpu;
    std::vector<double> m_callWall;
    std::vector<double> m_callCpu;
    std::vector<double> m_ownCpu;
    std::vector<double> m_wallRatio;
    std::vector<double> m_cpuRatio;
    uint64_t m_rawAllocations = 0;
    uint64_t m_callAllocations = 0;
};

// Per path, trace filter (closed, open) and raw partner (raw, raw-vendor or raw-port), for the
// table at the end of the run.
struct SFiguresKey {
    int64_t path = 0;
    bool traced = false;
    bool vendor = false;
    auto operator<=>(const SFiguresKey&) const = default;
};
std::map<SFiguresKey, SFigures> g_figures;

bool Ready(benchmark::State& state, CPath& path)
{
    if (const char* failure = path.Failure()) {
        state.SkipWithError(failure);
        return false;
    }
    return true;
}

// The counters of the raw partner `prefix` names ("" for the raw exchange, "vendor_" for the
// raw-vendor one, "port_" for the raw-port one).
void Report(benchmark::State& state, const SFigures& figures, const std::string& prefix)
{
    state.counters[prefix + "raw_us"] = figures.rawWall;
    state.counters[prefix + "raw_cpu_us"] = figures.rawCpu;
    state.counters["call_us"] = figures.callWall;
    state.counters["call_cpu_us"] = figures.callCpu;
    state.counters[prefix + "own_cpu_us"] = figures.ownCpu;
    state.counters[prefix + "b/a"] = figures.wallRatio;
    state.counters[prefix + "b/a_cpu"] = figures.cpuRatio;
    state.counters[prefix + "raw_allocs"] = figures.rawAllocations;
    state.counters["call_allocs"] = figures.callAllocations;
    state.counters[prefix + "own_allocs"] = figures.callAllocations - figures.rawAllocations;
}

// One raw exchange and one library call per iteration (and one raw-vendor exchange where the
// path has it, the call's second partner), each in turn first, so that none always finds the
// caches as another left them.
void Exchange(benchmark::State& state, int64_t index, bool traced)
{
    CPath& path = Path(index);
    if (!Ready(state, path)) {
        return;
    }
    SetTraceFilter(traced);
    const int exchanges = path.HasRawVendor() ? 3 : 2;
    for (int which = 0; which < exchanges; ++which) {
        static_cast<void>(Run(path, static_cast<EExchange>(which)));  // first use builds what stays
    }
    CPairs pairs(static_cast<size_t>(state.max_iterations));
    CPairs vendorPairs(path.HasRawVendor() ? static_cast<size_t>(state.max_iterations) : 0);
    int first = 0;
    for (auto _ : state) {
        SSample samples[3];  // by EExchange
        for (int turn = 0; turn < exchanges; ++turn) {
            const auto which = static_cast<EExchange>((first + turn) % exchanges);
            path.DropStaleFrames();
            samples[which] = Time([&] { return Run(path, which); });
        }
        first = (first + 1) % exchanges;
        if (!samples[kRaw].done || !samples[kCall].done || (exchanges == 3 && !samples[kRawVendor].done)) {
            state.SkipWithError(!samples[kCall].done  ? "the library call failed"
                                : !samples[kRaw].done ? "the raw exchange failed"
                                                      : "the second raw exchange failed");
            break;
        }
        pairs.Add(samples[kRaw], samples[kCall]);
        if (exchanges == 3) {
            vendorPairs.Add(samples[kRawVendor], samples[kCall]);
        }
    }
    SetTraceFilter(false);
    if (!state.error_occurred()) {
        const SFigures figures = pairs.Figures();
        Report(state, figures, "");
        g_figures[{index, traced, false}] = figures;
        if (exchanges == 3) {
            const SFigures vendorFigures = vendorPairs.Figures();
            // "vendor_" or "port_": the partner's name without "raw-".
            Report(state, vendorFigures, std::string(path.RawVendorName() + 4) + "_");
            g_figures[{index, traced, true}] = vendorFigures;
        }
    }
}

void Heap(benchmark::State& state, int64_t index)
{
    CPath& path = Path(index);
    if (!Ready(state, path)) {
        return;
    }
    SetTraceFilter(false);
    for (int i = 0; i < 100; ++i) {
        path.Call();
    }
    // The raw exchanges' own bus places hear every frame of the calls and nobody reads them
    // here: their queues are emptied on both sides, so that only the library's heap counts.
    path.DropStaleFrames();
    const size_t before = ::mallinfo2().uordblks;
    for (auto _ : state) {
        if (!path.Call()) {
            state.SkipWithError("the call failed");
            break;
        }
    }
    path.DropStaleFrames();
    const size_t after = ::mallinfo2().uordblks;
    state.counters["heap_in_use_before"] = static_cast<double>(before);
    state.counters["heap_growth_bytes"] = static_cast<double>(after) - static_cast<double>(before);
}

// The exchange figures once more, a line per path and trace filter, in plain numbers.
void PrintTable()
{
    if (g_figures.empty()) {
        return;
    }
    std::printf(
        "\nper call: medians over raw/call pairs; own cpu and b/a are medians of each pair's difference "
        "and ratio\n");
    std::printf("%-9s %-10s %-6s | %-17s | %-26s | %-13s | %-17s\n", "", "", "", "wall µs", "calling thread's cpu µs",
                "b/a", "allocations");
    std::printf("%-9s %-10s %-6s | %8s %8s | %8s %8s %8s | %6s %6s | %5s %5s %5s\n", "path", "against", "trace", "raw",
                "call", "raw", "call", "own", "wall", "cpu", "raw", "call", "own");
    for (const auto& [key, figures] : g_figures) {
        std::printf("%-9s %-10s %-6s | %8.2f %8.2f | %8.2f %8.2f %8.2f | %6.3f %6.3f | %5.2f %5.2f %5.2f\n",
                    kPathNames[key.path], key.vendor ? Path(key.path).RawVendorName() : "raw",
                    key.traced ? "open" : "closed",
                    figures.rawWall, figures.callWall, figures.rawCpu, figures.callCpu, figures.ownCpu,
                    figures.wallRatio, figures.cpuRatio, figures.rawAllocations, figures.callAllocations,
                    figures.callAllocations - figures.rawAllocations);
    }
}

// Under callgrind: `calls` runs of each exchange with collection on in this thread only, each
// set dumped as "<path> raw", "<path> raw-vendor" or "<path> raw-port" (where the path has one),
// "<path> call" and "<path> call-traced".
int CountInstructions(int calls)
{
    for (int64_t index : {kSerial, kCan, kEtherCat}) {
        CPath& path = Path(index);
        if (const char* failure = path.Failure()) {
            std::fprintf(stderr, "%s: %s\n", kPathNames[index], failure);
            continue;
        }
        auto count = [&](const char* what, bool traced, EExchange exchange) {
            SetTraceFilter(traced);
            for (int i = 0; i < 3; ++i) {
                static_cast<void>(Run(path, exchange));  // first use builds what stays
            }
            path.DropStaleFrames();
            bool allDone = true;
            CALLGRIND_ZERO_STATS;
            CALLGRIND_TOGGLE_COLLECT;
            for (int i = 0; i < calls; ++i) {
                allDone = Run(path, exchange) && allDone;
            }
            CALLGRIND_TOGGLE_COLLECT;
            const std::string name = std::string(kPathNames[index]) + " " + what;
            CALLGRIND_DUMP_STATS_AT(name.c_str());
            if (!allDone) {
                std::fprintf(stderr, "%s: a call failed\n", name.c_str());
            }
        };
        count("raw", false, kRaw);
        if (path.HasRawVendor()) {
            count(path.RawVendorName(), false, kRawVendor);
        }
        count("call", false, kCall);
        count("call-traced", true, kCall);
        SetTraceFilter(false);
    }
    return 0;
}

// Pairs for a second per path and filter; 10^6 calls on the pseudo-terminal for the heap and 10^5
// on the slower two, to keep the run within minutes.
void RegisterBenchmarks()
{
    for (int64_t index : {kSerial, kCan, kEtherCat}) {
        for (bool traced : {false, true}) {
            const std::string name =
                std::string("Exchange/") + kPathNames[index] + (traced ? "/trace:open" : "/trace:closed");
            benchmark::RegisterBenchmark(name.c_str(), Exchange, index, traced)
                ->Unit(benchmark::kMicrosecond)
                ->MinTime(1.0);
        }
    }
    for (int64_t index : {kSerial, kCan, kEtherCat}) {
        benchmark::RegisterBenchmark((std::string("Heap/") + kPathNames[index]).c_str(), Heap, index)
            ->Iterations(index == kSerial ? 1000000 : 100000)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The CAN path first: a library that opened another port before it does not find the
    // stand-in's board afterwards (its board list is read once).
    for (int64_t index : {kCan, kSerial, kEtherCat}) {
        Path(index);
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--instructions=", 15) == 0) {
            return CountInstructions(std::max(1, std::atoi(argv[i] + 15)));
        }
    }
    RegisterBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    benchmark::Shutdown();
    return 0;
}
