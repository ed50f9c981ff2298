// sim/SimulationFile.h
#pragma once

// The simulation file ("*.sim") that the library hands to arvo-sim with "-cf:" when it starts the
// simulator for an IPC port: plain "key = value" lines that preset the simulated device. Blank
// lines and lines starting with "#" are ignored; an unknown key or a bad value is an error.
//
//   node-id = 1          1..127
//   time-scale = 1       simulated time runs that many times as fast (0 < x <= 1e6)
//   protocol = v2        v2, v1 or infoteam
//   model = arvo4        the controller model, as arvo-sim's --model names it

#include <string>

namespace arvosim {

struct SSimulationSettings {
    long nodeId = 1;
    double timeScale = 1.0;
    std::string protocol = "v2";
    std::string model;  // empty: the program's choice
};

// Reads the file over the settings; false with a message when it cannot be read or is malformed.
bool LoadSimulationFile(const std::string& path, SSimulationSettings& settings, std::string& error);

}  // namespace arvosim
