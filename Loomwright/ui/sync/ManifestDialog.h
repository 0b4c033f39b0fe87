#pragma once

#include "manifest/ManifestRun.h"

#include <QDialog>
#include <QStringList>

#include <thread>

class QListWidget;
class QPushButton;

/**
 * "Creating Manifests...": writes the manifest of the folder of each given settings file on a
 * worker thread and lists the folders as it goes. Cancel asks the worker to stop after the
 * manifest in hand; the dialog never ends while the worker runs. Each control's objectName is
 * its control id.
 */
class CManifestDialog : public QDialog
{
    Q_OBJECT

public:
    CManifestDialog(QWidget* parent, const QStringList& settingsPaths);
    ~CManifestDialog() override;

    bool IsWorking() const { return m_run.IsRunning(); }

    void reject() override;

private:
    void OnInitDialog();
    void OnStopButton();
    void AddLine(const QString& line);
    void OnWorkerFinished();

    QStringList m_paths;
    ManifestRun m_run;
    std::thread m_worker;
    QListWidget* m_lines = nullptr;
    QPushButton* m_button = nullptr;
};
