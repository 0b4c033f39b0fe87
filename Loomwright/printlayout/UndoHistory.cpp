/*
 * Undo and Redo only move an index through one list and return pointers into it, which a later
 * Start or Push can invalidate.
 */
#include "printlayout/UndoHistory.h"

void CUndoHistory::Start(const CLayoutState& first)
{
    m_states = {first};
    m_index = 0;
}

bool CUndoHistory::Push(const CLayoutState& state)
{
    if (m_index < 0 || m_index >= m_states.size()) {
        Start(state);
        return true;
    }
    if (m_states[m_index] == state)
        return false;
    // With A, B, C recorded and B shown, pushing D leaves A, B, D.
    m_states.resize(m_index + 1);
    m_states.append(state);
    m_index = m_states.size() - 1;
    return true;
}

const CLayoutState* CUndoHistory::Undo()
{
    if (!CanUndo())
        return nullptr;
    return &m_states[--m_index];
}

const CLayoutState* CUndoHistory::Redo()
{
    if (!CanRedo())
        return nullptr;
    return &m_states[++m_index];
}
