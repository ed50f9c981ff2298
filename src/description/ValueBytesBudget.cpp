// src/description/ValueBytesBudget.cpp
#include "description/ValueBytesBudget.h"

namespace arvo {

namespace {

thread_local CValueBytesBudget* t_lentBudget = nullptr;

}  // namespace

void CValueBytesBudget::Reset(size_t held, size_t given)
{
    m_heldLeft = held;
    m_givenLeft = given;
    m_exhausted = false;
}

bool CValueBytesBudget::Take(size_t bytes)
{
    CValueBytesBudget* budget = t_lentBudget;
    if (budget == nullptr) {
        return true;
    }
    if (bytes > budget->m_heldLeft || bytes > budget->m_givenLeft) {
        budget->m_exhausted = true;
        return false;
    }
    budget->m_heldLeft -= bytes;
    budget->m_givenLeft -= bytes;
    return true;
}

void CValueBytesBudget::GiveBack(size_t bytes)
{
    if (t_lentBudget != nullptr) {
        t_lentBudget->m_heldLeft += bytes;
    }
}

CValueBytesBudgetLoan::CValueBytesBudgetLoan(CValueBytesBudget& budget) : m_previous(t_lentBudget)
{
    t_lentBudget = &budget;
}

CValueBytesBudgetLoan::~CValueBytesBudgetLoan()
{
    t_lentBudget = m_previous;
}

CValueBytes& CValueBytes::operator=(CValueBytes&& other) noexcept
{
    if (&other != this) {
        Free();
        m_bytes = std::move(other.m_bytes);
        other.m_bytes.clear();
    }
    return *this;
}

bool CValueBytes::Zeroed(size_t length)
{
    Free();
    if (!CValueBytesBudget::Take(length)) {
        return false;
    }
    m_bytes.assign(length, 0);
    return true;
}

bool CValueBytes::CopyOf(const CValueBytes& other)
{
    if (&other == this) {
        return true;
    }
    Free();
    if (!CValueBytesBudget::Take(other.size())) {
        return false;
    }
    m_bytes = other.m_bytes;
    return true;
}

void CValueBytes::Free()
{
    CValueBytesBudget::GiveBack(m_bytes.size());
    std::vector<uint8_t>().swap(m_bytes);
}

}  // namespace arvo
