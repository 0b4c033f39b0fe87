#pragma once

#include "reports/ReportProgress.h"

#include <QDialog>
#include <QTimer>

#include <memory>
#include <thread>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class XmlReport;

/**
 * The frame of the hub's report dialogs: the base folder with its browser, Run (Stop while a
 * run is under way), the results and "Copy to clipboard". Each run scans on a worker thread of
 * its own that shares only the progress with the dialog; a 250 ms timer shows the progress and
 * the result arrives through a queued call. Cancel during a run stops it and closes once the
 * worker has finished. Each control's objectName is its control id.
 */
class CReportDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kProgressIntervalMs = 250;

    ~CReportDialog() override;

    QString baseFolder() const { return m_baseFolder; }
    bool isRunning() const { return m_running; }

    void reject() override;

signals:
    /** A run has ended and its result is shown. */
    void runFinished();

protected:
    CReportDialog(const QString& objectName, const QString& caption, const QString& baseFolder, bool tabStops,
                  QWidget* parent);

    /** Where a report puts controls of its own (below the base folder). */
    QVBoxLayout* extraControls() const { return m_extra; }

    /** The report of one run, reading the state of the controls as it is now. */
    virtual std::unique_ptr<XmlReport> makeReport(ReportProgress& progress, const QString& baseFolder) = 0;
    /** The progress text shown while a run is under way. */
    virtual QString progressText(const ReportCounters& counters) const;

private:
    void OnRun();
    void OnBrowse();
    void OnCopyToClipboard();
    void OnTimer();
    void OnWorkerFinished(const QString& result);
    void waitForWorker();

    QString m_baseFolder;
    bool m_running = false;
    bool m_closeWhenFinished = false;
    std::shared_ptr<ReportProgress> m_progress;
    std::thread m_worker;
    QTimer m_timer;

    QLineEdit* m_baseFolderEdit = nullptr;
    QVBoxLayout* m_extra = nullptr;
    QPlainTextEdit* m_results = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_cancel = nullptr;
};
