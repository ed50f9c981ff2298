// tests/sim/SimulationFileTest.cpp
#include "sim/SimulationFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace arvosim {
namespace {

// Writes small settings files, loads each one and checks either the resulting settings or that an
// error text was given. Each row holds a file's text and the expected outcome; for a refused row
// the last three values are not compared.
struct SFileCase {
    const char* text;
    bool loads;
    long nodeId;
    double timeScale;
    const char* protocol;
};

TEST(SimulationFile, PresetsTheDeviceAndRefusesMalformedLines)
{
    const char* base = std::getenv("ARVO_TEST_TMP");
    // An unset or empty variable falls back to /tmp.
    const std::string path = std::string(base && *base ? base : "/tmp") + "/arvo-sim-file-" + std::to_string(::getpid());
    for (const SFileCase& c : {
             // An empty file is valid and shows the defaults.
             SFileCase{"", true, 1, 1.0, "v2"},
             SFileCase{"# comment\n\n node-id = 5 \ntime-scale=10\nprotocol = v1\n", true, 5, 10.0, "v1"},
             SFileCase{"node-id = 0\n", false, 1, 1.0, "v2"},
             SFileCase{"node-id = 1.5\n", false, 1, 1.0, "v2"},
             SFileCase{"time-scale = -1\n", false, 1, 1.0, "v2"},
             SFileCase{"protocol = v3\n", false, 1, 1.0, "v2"},
             SFileCase{"colour = blue\n", false, 1, 1.0, "v2"},
             SFileCase{"node-id 5\n", false, 1, 1.0, "v2"},
         }) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is loaded; each row replaces the last one's.
        std::ofstream(path) << c.text;
        SSimulationSettings settings;
        std::string error;
        EXPECT_EQ(LoadSimulationFile(path, settings, error), c.loads) << c.text;
        if (c.loads) {
            EXPECT_EQ(settings.nodeId, c.nodeId) << c.text;
            EXPECT_EQ(settings.timeScale, c.timeScale) << c.text;
            EXPECT_EQ(settings.protocol, c.protocol) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
    ::unlink(path.c_str());
    // The file has just been removed, so this load finds nothing.
    SSimulationSettings settings;
    std::string error;
    EXPECT_FALSE(LoadSimulationFile(path, settings, error)) << "a missing file";
}

}  // namespace
}  // namespace arvosim
