#include "ui/model/SearchCommunicationWholeCanIdRangeThread.h"

#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_Scanning.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "platform/WorkerThreadHooks.h"
#include "ui/model/SearchThreadDialog.h"
#include "vcs/VirtualCommandSet_ManagerBase.h"

#include <cstring>
#include <vector>

namespace arvo {

namespace {

constexpr int32_t k_NodeLayer = 3;
// The one protocol stack whose candidates are scanned node by node (exactly, letter case counts).
const std::string k_CanOpen = "CANopen";

CLayerParameterStack NodeIdStack(uint8_t nodeId)
{
    CLayerParameterStack stack;
    CLayerParameterSet set(k_NodeLayer);
    set.AddParameter("NodeId", &nodeId, sizeof nodeId, 0);
    stack.PushParameterSet(set);
    return stack;
}

}  // namespace

CSearchCommunicationWholeCanIdRangeThread::CSearchCommunicationWholeCanIdRangeThread() : CSearchPathThread(true)
{}

CSearchCommunicationWholeCanIdRangeThread::~CSearchCommunicationWholeCanIdRangeThread()
{
    Stop();
}

uint32_t CSearchCommunicationWholeCanIdRangeThread::Run()
{
    SetState(ThreadState::Running);
    bool found = false;
    SProgress progress;
    if (EnterWorkerApartment()) {
        if (HasInputs())
            found = TryCandidates(progress);
        LeaveWorkerApartment();
    }
    Post(k_MsgSearchFinished, found ? 1 : 0, progress.node);
    SetState(ThreadState::Stopped);
    return 0xFFFFFFFF;
}

bool CSearchCommunicationWholeCanIdRangeThread::TryCandidates(SProgress& progress)
{
    const CLayerParameterStack givenParameters = m_probe->GetLayerParameterStack();
    CaptureInitialSetting(m_keyHandle);
    const CCommunicationSetting* previous = m_initialSetting.get();
    for (const auto& candidate : *m_candidates) {
        if (IsStopRequested())
            break;
        Post(k_MsgSearchStep, progress.step, 0);
        Post(k_MsgSearchProgress, progress.index, 0);
        if (!OpenSetting(candidate.get(), previous, &m_keyHandle)) {
            previous = nullptr;
        } else {
            Settle();
            progress.node = 0;
            bool answered = false;
            if (candidate->m_protocolStackName == k_CanOpen) {
                answered = !IsStopRequested() && ScanNodes(progress);
            } else {
                static_cast<void>(m_probe->SetLayerParameterStack(givenParameters));
                answered = m_manager->ExecuteCommand(m_probe.get(), m_keyHandle, 0) && IsExpectedDevice(0);
            }
            if (answered) {
                HandOver(candidate.get());
                return true;
            }
            previous = candidate.get();
        }
        ++progress.index;
        ++progress.step;
    }
    RestoreInitialSetting(&m_keyHandle);
    HandOver(previous);
    return false;
}

bool CSearchCommunicationWholeCanIdRangeThread::ScanNodes(SProgress& progress)
{
    for (unsigned node = k_FirstNodeId; node <= k_LastNodeId; ++node) {
        progress.node = static_cast<uint8_t>(node);
        ++progress.step;
        Post(k_MsgSearchStep, progress.step, 0);
        if (ProbeNode(progress.node))
            return true;
        if (IsStopRequested())
            break;
    }
    return false;
}

bool CSearchCommunicationWholeCanIdRangeThread::ProbeNode(uint8_t nodeId)
{
    static_cast<void>(m_probe->SetLayerParameterStack(NodeIdStack(nodeId)));
    return m_manager->ExecuteCommand(m_probe.get(), m_keyHandle, 0) && IsExpectedDevice(nodeId);
}

bool CSearchCommunicationWholeCanIdRangeThread::ReadDeviceName(uint8_t nodeId, std::string& name)
{
    CCommand_VCS_Scanning command(k_Vcs_ReadDeviceName);
    static_cast<void>(command.SetLayerParameterStack(NodeIdStack(nodeId)));
    if (!m_manager->ExecuteCommand(&command, m_keyHandle, 0))
        return false;
    const uint32_t size = command.GetReturnParameterLength(0);
    if (size == 0)
        return false;
    // The device's text need not end in a zero byte: read it bounded.
    std::vector<char> buffer(size + 1, '\0');
    if (!command.GetReturnParameterData(0, buffer.data(), size))
        return false;
    name.assign(buffer.data(), ::strnlen(buffer.data(), size));
    return true;
}

bool CSearchCommunicationWholeCanIdRangeThread::IsExpectedDevice(uint8_t nodeId)
{
    std::string pathDevice;
    std::string reported;
    return m_manager->GetDeviceName(m_keyHandle, pathDevice, nullptr) && ReadDeviceName(nodeId, reported) &&
           pathDevice == reported;
}

}  // namespace arvo
