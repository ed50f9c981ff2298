// tests/ethercat/EtherCatFixture.h
#pragma once

// The stack "EtherCAT-CoE" on a loopback "Socket" port, with two simulated slaves behind it.

#include "api/LayerWiring.h"
#include "catalogue/Command_PS_EtherCAT.h"
#include "ps/ProtocolStackManager.h"
#include "sim/EtherCatUdpServer.h"
#include "support/CommandValues.h"
#include "support/EtherCatUdpPort.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace arvo::testing {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t k_FirstStation = 0x1001;
constexpr uint16_t k_SecondStation = 0x1002;
constexpr uint32_t k_ShortTimeoutMs = 40;

class EtherCatFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallLayerWiring();
        server.WithSegment([](arvosim::CEtherCatSegment& segment) {
            segment.AddSlave().SetMemory(arvosim::CEtherCatSlave::kStationAddress, {0x01, 0x10});
            segment.AddSlave().SetMemory(arvosim::CEtherCatSlave::kStationAddress, {0x02, 0x10});
            return 0;
        });
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(stacks.InitProtocolStack("EtherCAT-CoE", nullptr));
        key = stacks.OpenProtocolStack("EtherCAT-CoE", "Socket", std::to_string(server.Port()), nullptr);
        ASSERT_NE(key, 0u);
        port = ports.Last();
        ASSERT_NE(port, nullptr);
    }

    /// Bytes of a slave's memory, read under the server's lock.
    Bytes SlaveMemory(size_t position, uint16_t offset, uint16_t length)
    {
        return server.WithSegment([&](arvosim::CEtherCatSegment& segment) {
            return segment.Slave(position).Memory(offset, length);
        });
    }

    /// A physical datagram command (APRD .. BWR) with its fields as arguments.
    static std::unique_ptr<CCommand_PS_EtherCAT> Datagram(uint32_t id, uint8_t code, uint16_t adp, uint16_t ado,
                                                          uint16_t lengthWord, const Bytes& data = {})
    {
        auto command = std::make_unique<CCommand_PS_EtherCAT>();
        command->InitCommand(id);
        Set(*command, 0, code);
        Set(*command, 1, uint8_t{0x42});
        Set(*command, 2, adp);
        Set(*command, 3, ado);
        Set(*command, 4, lengthWord);
        SetBytes(*command, 6, data);
        return command;
    }

    bool Run(CCommandRoot& command) { return stacks.ExecuteCommand(&command, key, 0); }

    /// The datagrams of every captured frame as tshark decodes them, one line per frame:
    /// command, index, address, offset, length and working counter; empty without tshark.
    std::string DecodeWithTshark(const std::string& fields)
    {
        // One file per process and test: the suites run in parallel.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string capture = ::testing::TempDir() + "ethercat_" + std::to_string(::getpid()) + "_" +
                                    (test != nullptr ? test->name() : "capture") + ".pcap";
        if (!port->WriteCapture(capture)) {
            return {};
        }
        const std::string command = "tshark -r '" + capture + "' -T fields -E separator=, " + fields + " 2>/dev/null";
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
                output += buffer;
            }
            ::pclose(pipe);
        }
        std::remove(capture.c_str());
        return output;
    }

    CScopedEtherCatUdpPorts ports;
    arvosim::CEtherCatUdpServer server;
    CProtocolStackManager stacks{35};
    uint64_t key = 0;
    CEtherCatUdpPort* port = nullptr;
};

inline bool HasTshark()
{
    return std::system("tshark --version >/dev/null 2>&1") == 0;
}

}  // namespace arvo::testing
