// sim/main.cpp
// arvo-sim: a simulated controller (ARVO4 by default) reached over serial protocol V2 (or V1, Infoteam), CANopen
// or EtherCAT.
#include "sim/Arvo3Device.h"
#include "sim/Arvo3Objects.h"
#include "sim/PeliraDevice.h"
#include "sim/PeliraObjects.h"
#include "sim/VoskDevice.h"
#include "sim/VoskObjects.h"
#include "sim/Arvo4Objects.h"
#include "sim/ArvoDevice.h"
#include "sim/ArvoObjects.h"
#include "sim/ArvoPDevice.h"
#include "sim/Arvo4CanGateway.h"
#include "sim/Arvo2PDevice.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/EtherCatCoeServer.h"
#include "sim/EtherCatFoeServer.h"
#include "sim/EtherCatUdpServer.h"
#include "sim/ObjectDictionaryXml.h"
#include "sim/SimulatedDevice.h"
#include "sim/SimulationFile.h"
#include "sim/ZeltaDevice.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Frames an EtherCAT slave leaves unanswered while it boots a program downloaded in Bootstrap.
constexpr unsigned kRebootSilenceFrames = 10;

// Only --help prints this text; a bad option gets a one-line hint instead. The names, ranges and
// defaults in it are plain words, so a change in ParseOptions, IsModelName or SOptions has to be
// repeated here by hand.
constexpr const char* kUsage =
    "arvo-sim simulates a motion controller: an ARVO4 (the default), ARVO, ARVO3, ARVO P, ARVO2 P,\n"
    "PELIRA, ZELTA, VOSK or YELVO (--model), over serial protocol V2 (\"DRAVO SERIAL V2\"), V1 or\n"
    "Infoteam, CANopen on a virtual CAN bus, or EtherCAT in UDP.\n"
    "\n"
    "Usage: arvo-sim (--pty | --socket PATH | --can BUS | --ethercat PORT | --write-object-dictionary PATH)\n"
    "       [options]\n"
    "\n"
    "Transport (exactly one):\n"
    "  --pty               open a pseudo-terminal; its path is printed as one line on stdout,\n"
    "                      the terminal a host opens as its RS232 port\n"
    "  --socket PATH       listen on a Unix socket at PATH (the stand-in for a named pipe)\n"
    "  -pn:PATH            the same, as the library starts the simulator for an IPC port\n"
    "  --can BUS           answer as a CANopen node on the virtual CAN bus BUS (the bus of the\n"
    "                      stand-in CAN driver libraries); the bus name is printed once joined\n"
    "  --ethercat PORT     answer as an EtherCAT slave to EtherCAT frames in UDP datagrams on\n"
    "                      127.0.0.1:PORT (0 picks a free port); the port is printed once bound\n"
    "\n"
    "Options:\n"
    "  --protocol P        v2 (default), v1 (\"DRAVO_RS232\") or infoteam (\"INFOTEAM SERIAL\");\n"
    "                      v1 and infoteam answer object reads and writes\n"
    "  --model M           arvo4 (default), arvo (the first-generation ARVO, with --protocol v1\n"
    "                      or --can), arvo3 (serial V2 only), vosk or yelvo\n"
    "                      or pelira (a two-axis drive, serial V2 or --ethercat)\n"
    "                      zelta: the ZELTA servo controller (serial V2 only)\n"
    "                      arvop: the ARVO P (--can, or --protocol infoteam)\n"
    "                      arvo2p: the ARVO2 P with a node behind it (serial V2)\n"
    "  --node-id N         node id the device answers to (1..127, default 1); node 0 always works\n"
    "  --node-behind N     a second node with id N on the CAN side of an arvo4, arvo, arvop or arvo2p\n"
    "                      model, reached through the controller's object requests\n"
    "  --node-behind-rate C  that node answers only at CAN bit-rate code C (arvo4)\n"
    "  --time-scale X      simulated time runs X times as fast as real time (default 1)\n"
    "  --software-version N\n"
    "                      the device's 0x1018 sub 3 (software version in the high word)\n"
    "  -cf:FILE            preset node id, time scale and protocol from a simulation file\n"
    "                      (\"key = value\" lines: node-id, time-scale, protocol)\n"
    "                      a \"model\" line picks the model as --model does\n"
    "  --write-object-dictionary PATH\n"
    "                      write the model's objects as \"ObjectEntry\" XML to PATH and exit\n"
    "  --help              print this text\n"
    "\n"
    "The simulator runs until SIGINT or SIGTERM.\n";

// The choices made before anything starts. Numbers are kept wider than the types they end up in,
// so that a negative value can stand for "not given". ParseOptions checks the range of every
// number on the command line before storing it, and the later narrowing casts of those values rely
// on that.
struct SOptions {
    bool pty = false;
    std::string socketPath;
    std::string canBus;
    // Minus one means no EtherCAT. Zero cannot serve as that mark, because --ethercat 0 is a valid
    // request for a free port.
    long etherCatPort = -1;
    std::string objectDictionaryPath;
    long nodeId = 1;
    double timeScale = 1.0;
    arvosim::ESerialProtocol protocol = arvosim::ESerialProtocol::V2;
    std::string model = "arvo4";  // arvo4, arvo (first generation) or arvo3
    long nodeBehind = 0;           // a second node on the CAN side of an arvo4, arvo or arvop model
    long nodeBehindRate = -1;      // the CAN bit-rate code it alone answers at (arvo4); -1: every one
    // A double holds every 32-bit value exactly, so the number goes from ParseNumber to here
    // without loss. Negative means not given, since 0 is a version the option accepts.
    double softwareVersion = -1;   // 0x1018 sub 3 of the device, when given
};

// The model the options ask for.
arvosim::ControllerFactory ModelFactory(const SOptions& options)
{
    // The option admits 1 to 127, so the cast loses nothing; 0, the default, means no second node.
    const auto nodeBehind = static_cast<uint8_t>(options.nodeBehind);
    if (options.model == "arvo") {
        return arvosim::ModelWithNodeBehind<arvosim::CArvoDevice>(nodeBehind);
    }
    if (options.model == "arvo3") {
        // The lambda captures nothing, so the factory stays valid after options is gone. The
        // pointer to the concrete device converts to the factory's own return type.
        return [](const arvosim::CSimClock& clock, uint8_t node) {
            return std::make_unique<arvosim::CArvo3Device>(clock, node);
        };
    }
    if (options.model == "pelira") {
        return [](const arvosim::CSimClock& clock, uint8_t node) {
            return std::make_unique<arvosim::CPeliraDevice>(clock, node);
        };
    }
    if (options.model == "arvop") {
        return arvosim::ModelWithNodeBehind<arvosim::CArvoPDevice>(nodeBehind);
    }
    if (options.model == "arvo2p") {
        return arvosim::ModelWithNodeBehind<arvosim::CArvo2PDevice>(nodeBehind);
    }
    if (options.model == "zelta") {
        return [](const arvosim::CSimClock& clock, uint8_t node) {
            return std::make_unique<arvosim::CZeltaDevice>(clock, node);
        };
    }
    if (options.model == "vosk") {
        return [](const arvosim::CSimClock& clock, uint8_t node) {
            return std::make_unique<arvosim::CVoskDevice>(clock, node);
        };
    }
    if (options.model == "yelvo") {
        return [](const arvosim::CSimClock& clock, uint8_t node) {
            return std::make_unique<arvosim::CYelvoDevice>(clock, node);
        };
    }
    // Every other name that IsModelName accepts has returned by now, so what is left is the arvo4.
    // The models arvo3, pelira, zelta, vosk and yelvo returned without looking at nodeBehind,
    // which therefore has no effect on them.
    if (nodeBehind != 0) {
        const long rate = options.nodeBehindRate;
        return [nodeBehind, rate](const arvosim::CSimClock& clock, uint8_t node) {
            // With a rate the gateway starts with 0 as its node behind, and the node is then added
            // together with its rate code. Without one (-1) the node goes straight into the
            // constructor. Rate code 0 is a real choice, hence the test for >= 0.
            if (rate >= 0) {
                auto gateway = std::make_unique<arvosim::CArvo4CanGateway>(clock, node, 0);
                gateway->AddNode(nodeBehind, static_cast<uint32_t>(rate));
                return gateway;
            }
            return std::make_unique<arvosim::CArvo4CanGateway>(clock, node, nodeBehind);
        };
    }
    return [](const arvosim::CSimClock& clock, uint8_t node) {
        return std::make_unique<arvosim::CArvo4Device>(clock, node);
    };
}

// The slave information an EtherCAT slave of the model gives: the ARVO4's by default.
arvosim::SEtherCatSlaveIdentity SlaveIdentity(const SOptions& options, arvosim::CSimulatedController& device)
{
    // The downcast holds because ModelFactory builds a CPeliraDevice for exactly this name, and
    // VersionedModelFactory passes on the same object. If another class ever serves "pelira", this
    // cast has to change with it.
    if (options.model == "pelira") {
        return static_cast<arvosim::CPeliraDevice&>(device).SlaveIdentity();
    }
    return {};
}

bool IsModelName(const std::string& text)
{
    // ModelFactory has no error branch: a name accepted here but not handled there would run as an
    // arvo4, and the object table chosen in main would fall back the same way. A new model
    // therefore needs an entry in all three places.
    return text == "arvo4" || text == "arvo" || text == "arvo3" || text == "pelira" || text == "zelta" ||
           text == "vosk" || text == "yelvo" || text == "arvop" || text == "arvo2p";
}

// An unknown name returns false and leaves protocol at its former value. The match is exact, so
// "V2" in capitals is refused.
bool ParseProtocol(const std::string& text, arvosim::ESerialProtocol& protocol)
{
    if (text == "v2") {
        protocol = arvosim::ESerialProtocol::V2;
    } else if (text == "v1") {
        protocol = arvosim::ESerialProtocol::V1;
    } else if (text == "infoteam") {
        protocol = arvosim::ESerialProtocol::Infoteam;
    } else {
        return false;
    }
    return true;
}

bool ParseNumber(const char* text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    // The whole text must be a number: "12" passes, "12abc" stops at the "a" and fails, and an
    // empty text fails because strtod consumes nothing. strtod also reads "nan" and "inf"; the
    // range tests in ParseOptions turn those away, as a comparison with NaN is false.
    return end != text && *end == '\0';
}

// The model with the software version the options give, when they give one.
arvosim::ControllerFactory VersionedModelFactory(const SOptions& options)
{
    arvosim::ControllerFactory model = ModelFactory(options);
    if (options.softwareVersion < 0) {
        return model;
    }
    // Signed 64 bits hold the full unsigned 32-bit range the option allows. For example 24117248
    // is 0x01700000, whose high word 0x0170 is the software version.
    const auto version = static_cast<int64_t>(options.softwareVersion);
    // Wraps the plain factory, captured by value, and overwrites the object straight after
    // construction, before the device is handed to whoever will serve it. Each device built this
    // way gets the version, however often the factory is called.
    return [model, version](const arvosim::CSimClock& clock, uint8_t node) {
        auto device = model(clock, node);
        device->Dictionary().Set(0x1018, 3, version);
        return device;
    };
}

// The simulation file's presets; later options still override them.
bool ApplySimulationFile(const std::string& path, SOptions& options)
{
    arvosim::SSimulationSettings settings;
    std::string error;
    if (!arvosim::LoadSimulationFile(path, settings, error) || !ParseProtocol(settings.protocol, options.protocol)) {
        std::fprintf(stderr, "arvo-sim: %s\n", error.c_str());
        return false;
    }
    // Node id, time scale and protocol are copied unconditionally, so the place of -cf: on the
    // command line matters: "--node-id 5 -cf:FILE" ends with the file's node id, "-cf:FILE
    // --node-id 5" with 5. The model is replaced only when the file names one.
    options.nodeId = settings.nodeId;
    options.timeScale = settings.timeScale;
    if (!settings.model.empty()) {
        // By now some options have already been changed. That does no harm, because the false
        // return makes ParseOptions give up and main never runs with them.
        if (!IsModelName(settings.model)) {
            std::fprintf(stderr, "arvo-sim: unknown model in %s: %s\n", path.c_str(), settings.model.c_str());
            return false;
        }
        options.model = settings.model;
    }
    return true;
}

// Returns 0 to run, 1 on bad options, 2 after --help.
int ParseOptions(int argc, char** argv, SOptions& options)
{
    // Options are taken from left to right, so a repeated one overrides the earlier one. Options
    // with a value advance i inside their own condition, and the name test in front of it keeps
    // the other branches from advancing it again.
    for (int i = 1; i < argc; ++i) {
        // Remembers where the option stood. If no branch accepts it, i > optionIndex shows that a
        // value was consumed and refused; otherwise the option is unknown or came last without its
        // value.
        const int optionIndex = i;
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        double number = 0;
        if (option == "--help" || option == "-h") {
            return 2;
        } else if (option == "--pty") {
            options.pty = true;
        } else if (option == "--socket" && hasValue) {
            // A prefix test: rfind with start position 0 can match only at the beginning. The size
            // check refuses a bare "-pn:" without a path, which then ends as a bad option.
            options.socketPath = argv[++i];
        } else if (option.rfind("-pn:", 0) == 0 && option.size() > 4) {
            options.socketPath = option.substr(4);
        } else if (option.rfind("-cf:", 0) == 0 && option.size() > 4) {
            if (!ApplySimulationFile(option.substr(4), options)) {
                return 1;
            }
        } else if (option == "--can" && hasValue) {
            options.canBus = argv[++i];
        } else if (option == "--ethercat" && hasValue && ParseNumber(argv[++i], number) && number >= 0 &&
                   number <= 65535 && number == static_cast<long>(number)) {
            options.etherCatPort = static_cast<long>(number);
        } else if (option == "--protocol" && hasValue && ParseProtocol(argv[++i], options.protocol)) {
        } else if (option == "--model" && hasValue && IsModelName(argv[++i])) {
            // The condition has already moved i on to the value, so argv[i] is the model name and
            // not the option.
            options.model = argv[i];
        } else if (option == "--write-object-dictionary" && hasValue) {
            options.objectDictionaryPath = argv[++i];
        } else if (option == "--node-id" && hasValue && ParseNumber(argv[++i], number) && number >= 1 &&
                   number <= 127 && number == static_cast<long>(number)) {
            options.nodeId = static_cast<long>(number);
        } else if (option == "--node-behind" && hasValue && ParseNumber(argv[++i], number) && number >= 1 &&
                   number <= 127 && number == static_cast<long>(number)) {
            options.nodeBehind = static_cast<long>(number);
        } else if (option == "--node-behind-rate" && hasValue && ParseNumber(argv[++i], number) && number >= 0 &&
                   number <= 9 && number == static_cast<long>(number)) {
            options.nodeBehindRate = static_cast<long>(number);
        } else if (option == "--time-scale" && hasValue && ParseNumber(argv[++i], number) && number > 0 &&
                   number <= 1e6) {
            // Fractions are welcome here: 0.5 runs simulated time at half speed. Zero is refused,
            // as simulated time would stand still.
            options.timeScale = number;
        } else if (option == "--software-version" && hasValue && ParseNumber(argv[++i], number) && number >= 0 &&
                   number <= 4294967295.0 && number == static_cast<double>(static_cast<uint32_t>(number))) {
            options.softwareVersion = number;
        } else if (i > optionIndex) {
            std::fprintf(stderr, "arvo-sim: bad value for %s: %s\n", option.c_str(), argv[i]);
            return 1;
        } else {
            std::fprintf(stderr, "arvo-sim: bad option or missing value: %s\n", option.c_str());
            return 1;
        }
    }
    // Writing the dictionary starts no transport, so the check below is skipped and any transport
    // option given as well is ignored.
    if (!options.objectDictionaryPath.empty()) {
        return 0;
    }
    // Counts the transports asked for; the sum must be exactly 1. "--pty --can BUS" gives 2 and
    // none gives 0, both refused. Port 0 counts as given. The tail of main relies on this when it
    // takes "not pty" to mean a socket path.
    if (int(options.pty) + int(!options.socketPath.empty()) + int(!options.canBus.empty()) +
            int(options.etherCatPort >= 0) !=
        1) {
        std::fprintf(stderr, "arvo-sim: give exactly one of --pty, --socket PATH, --can BUS, --ethercat PORT and "
                             "--write-object-dictionary PATH\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    SOptions options;
    const int parsed = ParseOptions(argc, argv, options);
    if (parsed == 2) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (parsed != 0) {
        // The error stays the last thing on the screen: the usage is a call away, not printed over it.
        std::fputs("Try 'arvo-sim --help' for the options.\n", stderr);
        // Exit status 2 marks a bad command line and 1 a failure to write the file or to start;
        // help, a written file and a stop by signal end with 0.
        return 2;
    }
    if (!options.objectDictionaryPath.empty()) {
        // The table comes straight from the model name, without building a device, so node id,
        // time scale and software version do not show in the XML.
        const auto table = options.model == "arvo"    ? arvosim::ArvoObjectTable()
                           : options.model == "arvo3" ? arvosim::Arvo3ObjectTable()
                           : options.model == "pelira" ? arvosim::PeliraDriveObjectTable()
                           : options.model == "zelta"  ? arvosim::ZeltaObjectTable()
                           : options.model == "vosk"   ? arvosim::VoskObjectTable()
                           : options.model == "yelvo"  ? arvosim::YelvoObjectTable()
                                                      : arvosim::Arvo4ObjectTable();
        if (!arvosim::WriteObjectTableXml(table, options.objectDictionaryPath)) {
            std::fprintf(stderr, "arvo-sim: cannot write %s\n", options.objectDictionaryPath.c_str());
            return 1;
        }
        return 0;
    }
    // Block the stop signals before the serving thread starts, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this has to stay ahead of every
    // Start call below. A thread with these signals unblocked could be ended by the default
    // action, and the Stop calls would not run.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a connection whose peer has gone then fails with EPIPE instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    if (!options.canBus.empty()) {
        arvosim::CCanSimulatedDevice canDevice(std::make_unique<arvosim::CScaledClock>(options.timeScale),
                                               static_cast<uint8_t>(options.nodeId), VersionedModelFactory(options));
        if (!canDevice.Start(options.canBus)) {
            // The device's own text is preferred when it has one; errno explains the failure
            // otherwise.
            const std::string& folder = canDevice.FolderFailure();
            std::fprintf(stderr, "arvo-sim: cannot join the CAN bus %s: %s\n", options.canBus.c_str(),
                         folder.empty() ? std::strerror(errno) : folder.c_str());
            return 1;
        }
        std::printf("%s\n", options.canBus.c_str());
        // Standard output is fully buffered when it goes to a pipe. Without the flush a host that
        // waits for this line before connecting would wait forever.
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
        canDevice.Stop();
        return 0;
    }
    if (options.etherCatPort >= 0) {
        arvosim::CEtherCatUdpServer server;
        // The object server builds the device, but the slave identity is taken from that device.
        // So it starts with the default mailbox length and gets the model's own length once the
        // identity is known.
        arvosim::CEtherCatCoeServer objects(arvosim::SEtherCatSlaveIdentity{}.mailboxInLength,
                                            VersionedModelFactory(options));
        const arvosim::SEtherCatSlaveIdentity identity = SlaveIdentity(options, objects.Device());
        objects.SetMailboxInLength(identity.mailboxInLength);
        // Declared out here because the mailbox handler keeps a reference to it after the
        // WithSegment callback has returned. It can be filled only inside the callback, as it
        // needs the slave added there.
        std::unique_ptr<arvosim::CEtherCatFoeServer> files;
        server.WithSegment([&objects, &files, &identity](arvosim::CEtherCatSegment& segment) {
            auto& slave = segment.AddSlave(identity);
            slave.SetRebootSilence(kRebootSilenceFrames);
            files = std::make_unique<arvosim::CEtherCatFoeServer>(slave);
            files->RequireBootstrapFor("ARVO4");
            slave.SetMailboxHandler([&objects, &files](const std::vector<uint8_t>& message) {
                // The file server sees every message first; an empty answer from it passes the
                // message on to the object server.
                std::vector<uint8_t> answer = files->Handle(message);
                return answer.empty() ? objects.Handle(message) : answer;
            });
            return 0;
        });
        if (!server.Start(static_cast<uint16_t>(options.etherCatPort))) {
            std::fprintf(stderr, "arvo-sim: cannot bind UDP port %ld: %s\n", options.etherCatPort, std::strerror(errno));
            return 1;
        }
        std::printf("%u\n", static_cast<unsigned>(server.Port()));
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
        // The mailbox handler refers to objects and files, which are declared after server and so
        // destroyed before it. Stopping here ends the serving while both still exist.
        server.Stop();
        return 0;
    }
    arvosim::CSimulatedDevice device(std::make_unique<arvosim::CScaledClock>(options.timeScale),
                                     static_cast<uint8_t>(options.nodeId), VersionedModelFactory(options));
    // Set before the start, so that the first request already meets the chosen protocol. The CAN
    // and EtherCAT branches above do not read this option.
    device.SetProtocol(options.protocol);
    const bool started = options.pty ? device.StartOnPty() : device.StartOnSocket(options.socketPath);
    if (!started) {
        std::fprintf(stderr, "arvo-sim: cannot open the %s: %s\n", options.pty ? "pseudo-terminal" : "socket",
                     std::strerror(errno));
        return 1;
    }
    // The pseudo-terminal's path is asked for only after a successful start; the socket path is
    // the one the user gave. Either line tells the host that it can connect.
    if (options.pty) {
        std::printf("%s\n", device.PtyPath().c_str());
    } else {
        std::printf("%s\n", options.socketPath.c_str());
    }
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    device.Stop();
    return 0;
}
