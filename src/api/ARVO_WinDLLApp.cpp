// src/api/ARVO_WinDLLApp.cpp
#include "api/ARVO_WinDLLApp.h"

#include "api/ModuleFactory.h"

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

std::shared_ptr<CModuleFactory> CARVO_WinDLLApp::GetModuleFactory()
{
    std::lock_guard<std::mutex> guard(m_factoryMutex);
    if (!m_moduleFactory) {
        m_moduleFactory = std::make_shared<CModuleFactory>();
    }
    return m_moduleFactory;
}

bool CARVO_WinDLLApp::CreateModuleFactory()
{
    return GetModuleFactory() != nullptr;
}

bool CARVO_WinDLLApp::DeleteFactories()
{
    std::shared_ptr<CModuleFactory> released;
    {
        std::lock_guard<std::mutex> guard(m_factoryMutex);
        released = std::move(m_moduleFactory);
    }
    // Closing the devices may take a while; a call that still holds the factory finishes first.
    released.reset();
    return true;
}

bool CARVO_WinDLLApp::HasModuleFactory() const
{
    std::lock_guard<std::mutex> guard(m_factoryMutex);
    return m_moduleFactory != nullptr;
}

}  // namespace arvo
