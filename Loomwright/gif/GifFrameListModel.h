#pragma once

#include "gif/GifFramePlan.h"

#include <QAbstractListModel>

/** The list of a plan's frames, one line per frame, made when a line is shown. */
class GifFrameListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void SetPlan(const GifFramePlan& plan);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    GifFramePlan m_plan;
};
