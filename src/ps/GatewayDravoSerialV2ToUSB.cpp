// src/ps/GatewayDravoSerialV2ToUSB.cpp
#include "ps/GatewayDravoSerialV2ToUSB.h"

#include "catalogue/Command_I_USB.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "interface/InterfaceManagerBase.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace arvo {

namespace {

constexpr std::string_view k_RetryingDriverName = "FTD2xx";
constexpr int k_Attempts = 3;
constexpr auto k_PauseBetweenAttempts = std::chrono::milliseconds(5);

// Read and written by every USB leaf of the process, on any thread.
std::atomic<bool> s_seenFailedWriteAnswered{false};

}  // namespace

CGatewayDravoSerialV2ToUSB::CGatewayDravoSerialV2ToUSB()
    : CGatewayPortLeaf(k_Interface_UsbWriteData, k_Interface_UsbReadData, "GatewayDravoSerialV2ToUSB")
{}

CGatewayDravoSerialV2ToUSB::~CGatewayDravoSerialV2ToUSB() = default;

bool CGatewayDravoSerialV2ToUSB::HasSeenFailedWriteAnswered()
{
    return s_seenFailedWriteAnswered.load();
}

void CGatewayDravoSerialV2ToUSB::SetSeenFailedWriteAnswered(bool seen)
{
    s_seenFailedWriteAnswered.store(seen);
}

bool CGatewayDravoSerialV2ToUSB::ProcessProtocol(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                                 uint64_t transactionHandle)
{
    if (manager != nullptr && m_driverName.empty()) {
        std::string tail;
        static_cast<void>(manager->GetDriverName(handle, &m_driverName, &tail, nullptr));
    }
    if (manager != nullptr && m_driverName == k_RetryingDriverName) {
        return ProcessProtocolWithRetries(command, manager, handle, transactionHandle);
    }
    return CGatewayDravoSerialV2ToI::ProcessProtocol(command, manager, handle, transactionHandle);
}

bool CGatewayDravoSerialV2ToUSB::ProcessProtocolWithRetries(CCommandRoot* command, CInterfaceManagerBase* manager,
                                                            uint64_t handle, uint64_t transactionHandle)
{
    if (command == nullptr || manager == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, command);
    if (!hold.IsHeld()) {
        return false;
    }
    const SExchange request = ReadExchange(*command);
    SExchange exchange = request;
    CErrorInfo errorInfo;
    bool result = false;
    for (int attempt = 0; GetLockingMode() == 0 && attempt < k_Attempts; ++attempt) {
        exchange = request;
        CErrorInfo sendError;
        CErrorInfo receiveError;
        const bool sent = SendFrame(manager, handle, transactionHandle, exchange, sendError);
        // The answer is looked for even after a failed write: the driver may have sent it.
        const bool received =
            ReceiveFrame(manager, handle, transactionHandle, command->GetTimeout(), exchange, receiveError);
        if (received) {
            SetSeenFailedWriteAnswered(!sent);
            errorInfo = receiveError;
            result = true;
            break;
        }
        errorInfo = sent ? receiveError : sendError;
        if (sent && !HasSeenFailedWriteAnswered()) {
            break;
        }
        std::this_thread::sleep_for(k_PauseBetweenAttempts);
    }
    command->SetStatus(result, &errorInfo);
    WriteExchange(*command, exchange);
    if (exchange.keepLock != 0) {
        hold.Keep();
    }
    return result;
}

}  // namespace arvo
