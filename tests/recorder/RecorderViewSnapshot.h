// tests/recorder/RecorderViewSnapshot.h
#pragma once

// What the recorder view tests share: the recorded-data dialog's two curves and the check of a
// drawn picture.

#include "support/BuildPaths.h"
#include "recorder/RecordedData.h"

#include "support/FirmwarePackage.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo::test {

// A sine on "Position" and a ramp on "Velocity", 100 samples each.
inline void AddTwoCurves(CRecordedData& data)
{
    std::vector<int16_t> sine, ramp;
    for (int i = 0; i < 100; ++i) {
        sine.push_back(static_cast<int16_t>(1000 * std::sin(i / 8.0)));
        ramp.push_back(static_cast<int16_t>(i * 5));
    }
    data.AddChannel("Position", kRecordedInt16, k_MicrosecondsUnit, 1, 1, 0);
    data.AddChannel("Velocity", kRecordedInt16, k_MicrosecondsUnit, 2, 1, 0);
    data.AddSamples(0, sine.data(), sine.size() * 2, 100);
    data.AddSamples(1, ramp.data(), ramp.size() * 2, 100);
}

// What the picture checker says of the picture; it starts with "ok " when something is drawn.
inline std::string CheckViewPicture(const std::string& picture)
{
    return CommandOutput(std::string(arvo::test::SourceDir()) + "/tests/firmware/fixtures/check_view_picture.py '" + picture +
                         "' 2>&1");
}

}  // namespace arvo::test
