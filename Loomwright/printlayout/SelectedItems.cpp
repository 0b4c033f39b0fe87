/*
 * Empties the set before inserting, so no earlier selection survives SelectOnly.
 */
#include "printlayout/SelectedItems.h"

void CSelectedItems::SelectOnly(int index)
{
    m_indices.clear();
    m_indices.insert(index);
}
