#include "printlayout/UndoHistory.h"

void UndoHistory::start(const CLayoutState& first)
{
    m_states = {first};
    m_index = 0;
}

bool UndoHistory::push(const CLayoutState& state)
{
    if (m_index < 0 || m_index >= m_states.size()) {
        start(state);
        return true;
    }
    if (m_states[m_index] == state)
        return false;
    m_states.resize(m_index + 1);
    m_states.append(state);
    m_index = m_states.size() - 1;
    return true;
}

const CLayoutState* UndoHistory::undo()
{
    if (!canUndo())
        return nullptr;
    return &m_states[--m_index];
}

const CLayoutState* UndoHistory::redo()
{
    if (!canRedo())
        return nullptr;
    return &m_states[++m_index];
}
