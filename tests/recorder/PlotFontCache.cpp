// Frees the font caches that cairo and fontconfig keep for the process once all tests have run, so
// that the leak check sees only what the library itself left behind.
#include <cairo.h>
#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

class PlotFontCache : public ::testing::Environment {
public:
    void TearDown() override
    {
        cairo_debug_reset_static_data();
        // fontconfig comes in through cairo; it is looked up rather than linked for this one call.
        if (auto* finish = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "FcFini")))
            finish();
    }
};

[[maybe_unused]] ::testing::Environment* const kPlotFontCache =
    ::testing::AddGlobalTestEnvironment(new PlotFontCache);  // gtest owns its environments

}  // namespace
