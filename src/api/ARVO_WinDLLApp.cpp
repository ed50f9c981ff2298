// src/api/ARVO_WinDLLApp.cpp
#include "api/ARVO_WinDLLApp.h"

#include "api/DlgModuleFactory.h"
#include "api/ModuleFactory.h"

#include <mutex>
#include <utility>

namespace arvo {

CARVO_WinDLLApp::CARVO_WinDLLApp() = default;

CARVO_WinDLLApp::~CARVO_WinDLLApp()
{
    DeleteFactories();
}

bool CARVO_WinDLLApp::InitInstance()
{
    return true;
}

int CARVO_WinDLLApp::ExitInstance()
{
    DeleteFactories();
    return 0;
}

std::shared_ptr<CModuleFactory> CARVO_WinDLLApp::BuildModuleFactory()
{
    std::lock_guard<CReadMostlyMutex> guard(m_factoryMutex);
    // Looked at again under the mutex: GetModuleFactory read the pointer without it, and another
    // thread may have built the factory in between. Without this test the second thread would
    // replace a factory already in use.
    if (!m_moduleFactory) {
        m_moduleFactory = std::make_shared<CModuleFactory>();
    }
    return m_moduleFactory;
}

bool CARVO_WinDLLApp::CreateModuleFactory()
{
    return GetModuleFactory() != nullptr;
}

std::shared_ptr<CDlgModuleFactory> CARVO_WinDLLApp::GetDlgModuleFactory(uint64_t keyHandle)
{
    std::lock_guard<CReadMostlyMutex> guard(m_factoryMutex);
    // Built in place rather than through GetModuleFactory, which could end in BuildModuleFactory
    // and lock the mutex already held here.
    if (!m_moduleFactory) {
        m_moduleFactory = std::make_shared<CModuleFactory>();
    }
    if (!m_dlgModuleFactory) {
        auto factory = std::make_shared<CDlgModuleFactory>();
        factory->Init(m_moduleFactory, keyHandle);
        // Stored only after Init, so if Init throws, the member stays null and the next call tries
        // again.
        m_dlgModuleFactory = std::move(factory);
    }
    return m_dlgModuleFactory;
}

bool CARVO_WinDLLApp::CreateDlgModuleFactory(uint64_t keyHandle)
{
    return GetDlgModuleFactory(keyHandle) != nullptr;
}

bool CARVO_WinDLLApp::DeleteFactories()
{
    std::shared_ptr<CDlgModuleFactory> releasedDialogs;
    std::shared_ptr<CModuleFactory> released;
    {
        std::lock_guard<CReadMostlyMutex> guard(m_factoryMutex);
        // A moved-from shared_ptr is null, so a second call, such as the destructor's after
        // ExitInstance, finds nothing to release. The factories themselves are destroyed outside
        // the lock.
        releasedDialogs = std::move(m_dlgModuleFactory);
        released = std::move(m_moduleFactory);
    }
    // The dialog factory first: it holds the module factory. Closing the devices may take a
    // while; a call that still holds a factory finishes first.
    releasedDialogs.reset();
    released.reset();
    return true;
}

bool CARVO_WinDLLApp::HasModuleFactory() const
{
    std::lock_guard<CReadMostlyMutex> guard(m_factoryMutex);
    return m_moduleFactory != nullptr;
}

}  // namespace arvo
