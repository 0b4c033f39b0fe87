#pragma once

#include "printlayout/LayoutState.h"

#include <QList>

/**
 * The print layout editor's undo history: complete editor states, oldest first, and the one shown.
 * A state is recorded only when it differs from the one shown; recording after undoing drops the
 * states that could have been redone. There is no limit on the number of states.
 */
class CUndoHistory
{
public:
    /** Forgets every state; the history then holds first alone. */
    void Start(const CLayoutState& first);

    /** Records state after the one shown when it differs from it; true when recorded. */
    bool Push(const CLayoutState& state);

    /** The state one step back (or forward), which becomes the one shown; null when there is none. */
    const CLayoutState* Undo();
    const CLayoutState* Redo();

    bool CanUndo() const { return m_index > 0; }
    bool CanRedo() const { return m_index < m_states.size() - 1; }
    int index() const { return int(m_index); }
    int count() const { return int(m_states.size()); }

private:
    QList<CLayoutState> m_states;
    qsizetype m_index = 0;
};
