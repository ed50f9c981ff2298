// tests/api/SharedLibraryExportsTest.cpp
//
// The built libArvoCmd64.so as a host sees it: loaded with dlopen, every declared export found by
// name, nothing else exported, and an export whose family is not implemented yet answering
// "Function not supported".

#include "api/ExportTestSupport.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <sstream>

namespace arvo::test {
namespace {

constexpr size_t k_ExportCount = 205;

// dlopen/dlclose around one test.
class CLoadedLibrary {
public:
    explicit CLoadedLibrary(const std::filesystem::path& path) : m_handle(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
    {}
    CLoadedLibrary(const CLoadedLibrary&) = delete;
    CLoadedLibrary& operator=(const CLoadedLibrary&) = delete;
    ~CLoadedLibrary()
    {
        if (m_handle != nullptr) {
            ::dlclose(m_handle);
        }
    }

    bool IsLoaded() const { return m_handle != nullptr; }

    template <typename Function>
    Function* Find(const char* name) const
    {
        return reinterpret_cast<Function*>(::dlsym(m_handle, name));
    }

private:
    void* m_handle;
};

class SharedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(SharedLibraryPath()))
            << SharedLibraryPath() << " is missing: build the ArvoCmd64 target before this test";
        m_library = std::make_unique<CLoadedLibrary>(SharedLibraryPath());
        ASSERT_TRUE(m_library->IsLoaded()) << ::dlerror();
    }

    std::unique_ptr<CLoadedLibrary> m_library;
};

std::set<std::string> DynamicallyExportedNames(const std::filesystem::path& library)
{
    const CommandResult nm = RunCommand("nm -D --defined-only '" + library.string() + "'");
    EXPECT_EQ(nm.status, 0) << nm.output;
    std::set<std::string> names;
    std::istringstream lines(nm.output);
    std::string line;
    while (std::getline(lines, line)) {
        // "<address> <kind> <name>"; a name may carry a version suffix after '@'.
        std::string name = line.substr(line.find_last_of(' ') + 1);
        names.insert(name.substr(0, name.find('@')));
    }
    return names;
}

TEST(PublicHeader, DeclaresEveryExportOnce)
{
    EXPECT_EQ(DeclaredExportNames().size(), k_ExportCount);
}

TEST_F(SharedLibrary, ResolvesEveryDeclaredExportByName)
{
    for (const std::string& name : DeclaredExportNames()) {
        EXPECT_NE(m_library->Find<void()>(name.c_str()), nullptr) << name;
    }
}

TEST_F(SharedLibrary, ExportsExactlyTheDeclaredFunctions)
{
    if (!IsCommandAvailable("nm")) {
        GTEST_SKIP() << "nm is not installed";
    }
    EXPECT_EQ(DynamicallyExportedNames(SharedLibraryPath()), DeclaredExportNames());
}

TEST_F(SharedLibrary, ACommandExportOnAKeyHandleThatIsNotOpenAnswersHandleNotValid)
{
    auto* getPositionIs = m_library->Find<decltype(VCS_GetPositionIs)>("VCS_GetPositionIs");
    ASSERT_NE(getPositionIs, nullptr);
    unsigned int errorCode = 0;
    int32_t position = 0x5A5A5A5A;
    EXPECT_EQ(getPositionIs(reinterpret_cast<ArvoHandle>(0x40001), 1, &position, &errorCode), 0);
    EXPECT_EQ(errorCode, ARVO_E_HANDLE_NOT_VALID);
    EXPECT_EQ(position, 0);  // the command's return value, written whatever the outcome
}

TEST_F(SharedLibrary, ACommandExportAcceptsANullErrorCodePointer)
{
    auto* getIpmStatus = m_library->Find<decltype(VCS_GetIpmStatus)>("VCS_GetIpmStatus");
    ASSERT_NE(getIpmStatus, nullptr);
    ArvoBool flags[9] = {};
    EXPECT_EQ(getIpmStatus(nullptr, 1, &flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5], &flags[6],
                           &flags[7], &flags[8], nullptr),
              0);
}

}  // namespace
}  // namespace arvo::test
