#include "ui/model/SearchCommunicationWholeCanIdRangeDlg.h"

#include "ui/model/SearchCommunicationWholeCanIdRangeThread.h"

#include <algorithm>

namespace arvo {

CSearchCommunicationWholeCanIdRangeDlg::CSearchCommunicationWholeCanIdRangeDlg()
    : CSearchCommunicationDlg(std::make_unique<CSearchCommunicationWholeCanIdRangeThread>())
{}

CSearchCommunicationWholeCanIdRangeDlg::~CSearchCommunicationWholeCanIdRangeDlg() = default;

int CSearchCommunicationWholeCanIdRangeDlg::ComputeProgressRange() const
{
    int steps = 0;
    for (const auto& candidate : GetCandidates())
        steps += candidate->m_protocolStackName == "CANopen" ? k_StepsPerCanOpenCandidate : 1;
    return steps;
}

void CSearchCommunicationWholeCanIdRangeDlg::OnInitDialog()
{
    CSearchCommunicationDlg::OnInitDialog();
    m_progressRange = ComputeProgressRange();
    SyncDisplayProgress();
}

int CSearchCommunicationWholeCanIdRangeDlg::ComputeShrinkPixels() const
{
    constexpr int k_RowsWithoutShrinking = 6;
    const int rows = CountShownRows();
    if (!IsShownMode() || rows >= k_RowsWithoutShrinking)
        return 0;
    return (k_RowsWithoutShrinking - rows) * CSearchDialogDisplay::k_RowPixels;
}

bool CSearchCommunicationWholeCanIdRangeDlg::IsOutsideScope(const CCommunicationSetting& candidate) const
{
    const std::string* names[5] = {&candidate.m_virtualDeviceName, &candidate.m_deviceName,
                                   &candidate.m_protocolStackName, &candidate.m_interfaceName,
                                   &candidate.m_portName};
    for (size_t level = 0; level < 5; ++level) {
        if (!m_scope[level].empty() && m_scope[level] != *names[level])
            return true;
    }
    return false;
}

void CSearchCommunicationWholeCanIdRangeDlg::OrderCandidateBaudrates(std::vector<uint32_t>& baudrates,
                                                                     uint32_t key) const
{
    const auto match = std::find(baudrates.begin(), baudrates.end(), key);
    if (match != baudrates.end())
        std::rotate(baudrates.begin(), match, match + 1);
}

void CSearchCommunicationWholeCanIdRangeDlg::HandleMessage(const SMessage& message)
{
    // The progress follows the step count; a candidate's message only changes the rows.
    const int position = message.id == k_MsgSearchStep ? static_cast<int>(message.wParam) : m_progressPosition;
    if (message.id == k_MsgSearchFinished)
        m_nodeId = static_cast<uint16_t>(message.lParam);
    CSearchCommunicationDlg::HandleMessage(message);
    if (message.id != k_MsgSearchFinished)
        m_progressPosition = position;
    SyncDisplayProgress();
}

}  // namespace arvo
