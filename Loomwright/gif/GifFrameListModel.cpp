/*
 * Serves list lines from its own copy of a plan; SetPlan swaps it inside a model reset, and data
 * builds each line anew through FrameAt.
 */
#include "gif/GifFrameListModel.h"

void GifFrameListModel::SetPlan(const GifFramePlan& plan)
{
    beginResetModel();
    m_plan = plan;
    endResetModel();
}

int GifFrameListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_plan.FrameCount();
}

QVariant GifFrameListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_plan.FrameCount())
        return {};
    return m_plan.FrameAt(index.row()).listItem;
}
