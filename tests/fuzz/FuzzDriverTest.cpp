// tests/fuzz/FuzzDriverTest.cpp
// The fuzz driver: every kept fault input, then every seed and a fixed number of deterministic
// mutations of it, through each reader's harness. An input passes when the harness returns (read
// or refused) within a second of processor time and a second more per 256 KiB it went through
// (the input and what its further steps count; in one of two runs), with no single allocation
// over 64 MiB and no more than that held at once; the
// sanitizers of the test build catch the rest. A failing input is written below
// $ARVO_TEST_TMP/fuzz-failures/<reader>/ to be kept under tests/fuzz/regressions/<reader>/.
//
// For longer runs by hand: ARVO_FUZZ_READERS=dcf,esi (a comma list), ARVO_FUZZ_MUTATIONS=<per
// seed>, ARVO_FUZZ_SEED=<number> (another sequence) and ARVO_FUZZ_SECONDS=<per reader>.
#include "fuzz/FuzzAllocationLimit.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzMutator.h"
#include "fuzz/GrowingInputs.h"

#include "support/BuildPaths.h"
#include "platform/UiHook.h"

#include <fnmatch.h>
#include <glib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace arvo::fuzz {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A reader's work on one input: the processor time of its thread, which a loaded machine does
// not stretch, and the wall time, which also counts waits (a second's lock wait is a fault too)
// but not the time the thread stood ready while the machine was busy with other work.
// A second, and a second more for every 256 KiB the harness goes through: the input for its read,
// and what its further steps count (CountFurtherPass: another reader of the same bytes, each
// store, each stored file read back). A harness's work grows with the bytes it reads and writes,
// and the largest kept inputs (a few hundred KiB, each made to be slow where a reader was not
// linear) take most of a second even read in linear time in the sanitized build.
constexpr auto k_MaxInputTime = std::chrono::seconds(1);
constexpr size_t k_InputBytesPerExtraSecond = 256 * 1024;
constexpr auto k_MaxInputWallTime = std::chrono::seconds(5);

std::chrono::nanoseconds MaxInputTime(size_t handledBytes)
{
    const std::chrono::duration<double> extra(static_cast<double>(handledBytes) / k_InputBytesPerExtraSecond);
    return k_MaxInputTime + std::chrono::duration_cast<std::chrono::nanoseconds>(extra);
}
// An input still running after this long is a hang: it is written out and the run ends.
constexpr auto k_HangTime = std::chrono::seconds(30);
constexpr uint64_t k_FixedSeed = 0x4152564F46555A5Aull;
// Inputs per reader in the CTest run: the seeds share them.
constexpr uint64_t k_InputsPerReader = 480;
constexpr uint64_t k_MinMutationsPerSeed = 8;

fs::path TestsFolder()
{
    return fs::path(arvo::test::SourceDir()) / "tests";
}

fs::path FailureFolder(const char* reader)
{
    const char* base = std::getenv("ARVO_TEST_TMP");
    return fs::path(base != nullptr && *base != '\0' ? base : "/tmp") / "fuzz-failures" / reader;
}

uint64_t EnvNumber(const char* name, uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

bool ReaderChosen(const char* reader)
{
    const char* list = std::getenv("ARVO_FUZZ_READERS");
    if (list == nullptr || *list == '\0')
        return true;
    std::stringstream names(list);
    std::string name;
    while (std::getline(names, name, ',')) {
        if (name == reader)
            return true;
    }
    return false;
}

struct SNamedInput {
    std::string name;
    Bytes bytes;
};

// The regular files of a folder or of a "folder/pattern" glob below tests/, sorted by name.
std::vector<fs::path> FilesMatching(const fs::path& folder, const std::string& pattern)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && ::fnmatch(pattern.c_str(), entry.path().filename().c_str(), 0) == 0)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<SNamedInput> SeedsOf(const SFuzzHarness& harness)
{
    std::vector<fs::path> files;
    for (const char* glob : harness.seedGlobs) {
        const fs::path path = TestsFolder() / glob;
        const auto found = FilesMatching(path.parent_path(), path.filename().string());
        files.insert(files.end(), found.begin(), found.end());
    }
    for (const char* folder : {"fuzz/seeds", "fuzz/regressions"}) {
        const auto found = FilesMatching(TestsFolder() / folder / harness.reader, "*");
        files.insert(files.end(), found.begin(), found.end());
    }
    std::vector<SNamedInput> seeds;
    for (const fs::path& file : files) {
        if (file.extension() != ".special")
            seeds.push_back({file.lexically_relative(TestsFolder()).string(), FileBytes(file)});
    }
    if (harness.makeSeeds != nullptr) {
        int made = 0;
        for (Bytes& bytes : harness.makeSeeds())
            seeds.push_back({"built seed " + std::to_string(made++), std::move(bytes)});
    }
    return seeds;
}

// The input running now, for the reports of a crash or a hang, which end the process.
struct SRunningInput {
    std::mutex mutex;
    const char* reader = nullptr;
    Bytes bytes;
    Clock::time_point started;
    std::atomic<bool> running{false};
};

SRunningInput& Running()
{
    static SRunningInput running;
    return running;
}

fs::path KeepInput(const char* reader, const Bytes& bytes, const char* prefix)
{
    const fs::path folder = FailureFolder(reader);
    std::error_code error;
    fs::create_directories(folder, error);
    char name[64];
    std::snprintf(name, sizeof name, "%s%016llx.bin", prefix,
                  static_cast<unsigned long long>(HashBytes(bytes.data(), bytes.size())));
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return folder / name;
}

#if defined(__SANITIZE_ADDRESS__)
// Writes out the running input when a sanitizer ends the process.
void KeepRunningInput()
{
    SRunningInput& running = Running();
    if (running.running && running.reader != nullptr) {
        const fs::path kept = KeepInput(running.reader, running.bytes, "crash-");
        std::fprintf(stderr, "fuzz: the input of reader %s that crashed is kept in %s\n", running.reader, kept.c_str());
    }
}
#endif

// Ends the process when one input runs far too long, keeping it first.
void StartHangWatch()
{
    static std::once_flag started;
    std::call_once(started, [] {
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(&KeepRunningInput);
#endif
        std::thread([] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                SRunningInput& running = Running();
                std::lock_guard<std::mutex> guard(running.mutex);
                if (running.running && Clock::now() - running.started > k_HangTime) {
                    const fs::path kept = KeepInput(running.reader, running.bytes, "hang-");
                    std::fprintf(stderr, "fuzz: an input of reader %s hangs; kept in %s\n", running.reader,
                                 kept.c_str());
                    std::_Exit(3);
                }
            }
        }).detach();
    });
}

std::chrono::nanoseconds ThreadTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// How long the thread has waited for a processor while ready to run: a busy machine's share of
// the wall time, not the reader's (0 where the kernel does not tell).
Clock::duration ThreadRunQueueWait()
{
    std::ifstream stats("/proc/thread-self/schedstat");
    unsigned long long running = 0;
    unsigned long long waiting = 0;
    if (!(stats >> running >> waiting))
        return {};
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(waiting));
}

// The part of the thread's processor time spent in the kernel (page faults and reclaim among it).
std::chrono::microseconds ThreadKernelTime()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return std::chrono::seconds(usage.ru_stime.tv_sec) + std::chrono::microseconds(usage.ru_stime.tv_usec);
}

struct SRunResult {
    EFuzzOutcome outcome = EFuzzOutcome::Refused;
    std::string fault;                   // empty: passed
    bool tooSlow = false;                // the fault is the time bound alone
    std::chrono::nanoseconds elapsed{};  // processor time
    std::chrono::nanoseconds bound{};    // the processor time the input may take
    Clock::duration wall{};  // less the time the thread waited for a processor
    SAllocationReport allocation;
};

SRunResult RunInputOnce(const SFuzzHarness& harness, const Bytes& bytes, const std::string* path)
{
    StartHangWatch();
    SRunningInput& running = Running();
    {
        std::lock_guard<std::mutex> guard(running.mutex);
        running.reader = harness.reader;
        running.bytes = bytes;
        running.started = Clock::now();
        running.running = true;
    }
    SRunResult result;
    const auto started = Clock::now();
    const auto startedThread = ThreadTime();
    const auto startedKernel = ThreadKernelTime();
    const auto startedWait = ThreadRunQueueWait();
    static_cast<void>(TakeFurtherPassBytes());
    {
        CScopedAllocationLimit limit;
        try {
            result.outcome = path != nullptr ? harness.runOnPath(*path) : harness.run(bytes.data(), bytes.size());
        } catch (const std::bad_alloc&) {
            result.fault = "an allocation was refused and thrown out of the reader";
        } catch (const CFuzzFault& fault) {
            result.fault = fault.what();
        } catch (...) {
            result.fault = "an exception left the reader";
        }
        result.allocation = limit.Report();
    }
    result.elapsed = ThreadTime() - startedThread;
    result.bound = MaxInputTime(bytes.size() + TakeFurtherPassBytes());
    const auto kernel = ThreadKernelTime() - startedKernel;
    result.wall = Clock::now() - started - (ThreadRunQueueWait() - startedWait);
    running.running = false;
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(result.elapsed).count();
    const auto wallMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(result.wall).count();
    if (result.allocation.refused) {
        result.fault = "asked for " + std::to_string(result.allocation.largestRequest) + " bytes at once";
    } else if (result.allocation.peakHeld > k_MaxFuzzAllocationBytes) {
        result.fault = "held " + std::to_string(result.allocation.peakHeld) + " bytes at once";
    } else if (result.elapsed > result.bound || result.wall > k_MaxInputWallTime) {
        result.tooSlow = true;
        result.fault = "took " + std::to_string(milliseconds) + " ms of processor time (" +
                       std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(kernel).count()) +
                       " ms in the kernel) of " +
                       std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(result.bound).count()) +
                       ", " + std::to_string(wallMilliseconds) + " ms in all (waits for a processor left out)";
    }
    return result;
}

// Runs one input through the harness (or, with a path, the harness's path reader). On a machine
// shared with other work a thread is stalled now and then, and its page faults under memory
// pressure count as its processor time: an input over the time bound is run once more and is
// slow only when it is slow both times (a reader's own slowness repeats).
SRunResult RunInput(const SFuzzHarness& harness, const Bytes& bytes, const std::string* path = nullptr)
{
    SRunResult result = RunInputOnce(harness, bytes, path);
    if (!result.tooSlow)
        return result;
    SRunResult again = RunInputOnce(harness, bytes, path);
    std::fprintf(stderr, "fuzz: an input of reader %s %s; run again, %s\n", harness.reader, result.fault.c_str(),
                 again.fault.empty() ? "it passed" : again.fault.c_str());
    return again.fault.empty() ? again : result;
}

// A special file of the kind a ".special" input names, in a scratch folder; its path.
std::string MakeSpecialFile(const std::string& kind)
{
    const fs::path folder = fs::path(WriteScratchFile("none", nullptr, 0)).parent_path() / "special";
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder);
    const fs::path path = folder / kind;
    if (kind == "fifo") {
        ::mkfifo(path.c_str(), 0600);
    } else if (kind == "directory") {
        fs::create_directory(path);
    } else if (kind == "dev-zero") {
        fs::create_symlink("/dev/zero", path);
    } else if (kind == "dangling-link") {
        fs::create_symlink(folder / "nothing", path);
    } else if (kind == "link-loop") {
        fs::create_symlink(folder / "link-loop-back", path);
        fs::create_symlink(path, folder / "link-loop-back");
    } else if (kind == "sparse-2gib") {
        std::ofstream(path).close();
        fs::resize_file(path, 2ull * 1024 * 1024 * 1024);
    }
    return path.string();
}

// The compound-file library warns on stderr of every damaged package it is handed; mutated ones
// are damaged by design.
void QuietCompoundFileWarnings()
{
    static std::once_flag quieted;
    std::call_once(quieted, [] {
        for (const char* domain : {"libgsf", "libgsf:msole"}) {
            g_log_set_handler(
                domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_MESSAGE),
                [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
        }
    });
}

class CAnswerEveryDialog {
public:
    CAnswerEveryDialog()
    {
        QuietCompoundFileWarnings();
        m_previous = SetMessageDialogHandler([](int, const MessageDialogText&) { return kButtonOk; });
    }
    ~CAnswerEveryDialog() { SetMessageDialogHandler(m_previous); }

private:
    MessageDialogHandler m_previous;
};

TEST(Fuzz, KeptFaultInputsFailCleanly)
{
    CAnswerEveryDialog dialogs;
    size_t kept = 0;
    for (const SFuzzHarness& harness : FuzzHarnesses()) {
        for (const fs::path& file : FilesMatching(TestsFolder() / "fuzz/regressions" / harness.reader, "*")) {
            const Bytes bytes = FileBytes(file);
            SRunResult result;
            if (file.extension() == ".special") {
                ASSERT_NE(harness.runOnPath, nullptr) << file << ": the reader opens no path";
                const std::string kind(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\n'));
                const std::string path = MakeSpecialFile(kind);
                result = RunInput(harness, bytes, &path);
                EXPECT_EQ(result.outcome, EFuzzOutcome::Refused) << file << ": a " << kind << " is no file to read";
            } else {
                result = RunInput(harness, bytes);
                // Every kept input is one a reader must refuse, but for the flash packages with
                // far-apart images and the summaries of long lists (sound, only their cost had
                // been too high) and the tool XML files, whose readers drop a parameter of a
                // refused type and go on; and for the inputs named "*.read.*", sound files that
                // a step beside the reader once lost or changed, or files of one object a reader
                // leaves out, which must be read.
                const std::string_view reader = harness.reader;
                if (file.stem().extension() == ".read") {
                    EXPECT_EQ(result.outcome, EFuzzOutcome::Read) << file << " was refused";
                } else if (reader != "flash-stream" && reader != "summary" && reader != "tool-xml") {
                    EXPECT_EQ(result.outcome, EFuzzOutcome::Refused) << file << " was read";
                }
            }
            EXPECT_EQ(result.fault, "") << file;
            ++kept;
        }
    }
    EXPECT_GT(kept, 0u);
}

TEST(Fuzz, MutatedSeedsFailCleanly)
{
    CAnswerEveryDialog dialogs;
    const uint64_t sequence = EnvNumber("ARVO_FUZZ_SEED", k_FixedSeed);
    const uint64_t secondsPerReader = EnvNumber("ARVO_FUZZ_SECONDS", 0);
    for (const SFuzzHarness& harness : FuzzHarnesses()) {
        if (!ReaderChosen(harness.reader))
            continue;
        const std::vector<SNamedInput> seeds = SeedsOf(harness);
        ASSERT_FALSE(seeds.empty()) << harness.reader << " has no seed";
        const uint64_t perSeed = EnvNumber("ARVO_FUZZ_MUTATIONS",
                                           std::max<uint64_t>(k_MinMutationsPerSeed, k_InputsPerReader / seeds.size()));
        const auto started = Clock::now();
        uint64_t inputs = 0;
        uint64_t read = 0;
        uint64_t faults = 0;
        std::chrono::nanoseconds slowest{};
        double closest = 0;  // the largest share of its bound an input took
        size_t largest = 0;
        const auto check = [&](const Bytes& bytes, const std::string& origin) {
            const SRunResult result = RunInput(harness, bytes);
            ++inputs;
            read += result.outcome == EFuzzOutcome::Read ? 1 : 0;
            slowest = std::max(slowest, result.elapsed);
            closest = std::max(closest, static_cast<double>(result.elapsed.count()) / result.bound.count());
            largest = std::max(largest, result.allocation.peakHeld);
            if (!result.fault.empty()) {
                ++faults;
                const fs::path keptAt = KeepInput(harness.reader, bytes, "");
                ADD_FAILURE() << harness.reader << ", " << origin << ": " << result.fault << "; kept in " << keptAt;
            }
        };
        // The seeds take turns, so that a run bounded in time reaches every one of them.
        std::vector<CFuzzMutator> mutators;
        std::vector<Bytes> previous;
        for (const SNamedInput& seed : seeds) {
            check(seed.bytes, seed.name);
            mutators.emplace_back(sequence ^ HashBytes(seed.bytes.data(), seed.bytes.size()));
            previous.push_back(seed.bytes);
        }
        bool inTime = true;
        for (uint64_t n = 0; n < perSeed && faults < 20 && inTime; ++n) {
            for (size_t i = 0; i < seeds.size() && inTime; ++i) {
                // Now and then a mutation of the last mutation, to go deeper than one step.
                Bytes input = mutators[i].Mutate(n % 4 == 3 ? previous[i] : seeds[i].bytes);
                check(input, seeds[i].name + " mutation " + std::to_string(n));
                previous[i] = std::move(input);
                inTime = secondsPerReader == 0 || Clock::now() - started < std::chrono::seconds(secondsPerReader);
            }
        }
        const auto seconds = std::chrono::duration<double>(Clock::now() - started).count();
        std::cout << "fuzz " << harness.reader << ": " << inputs << " inputs from " << seeds.size() << " seeds, "
                  << read << " read, " << faults << " faults, " << seconds << " s, slowest "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms, at most "
                  << static_cast<int>(closest * 100) << " % of its bound, most held "
                  << largest / 1024 << " KiB" << std::endl;
    }
}

}  // namespace
}  // namespace arvo::fuzz
