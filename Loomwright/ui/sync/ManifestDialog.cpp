/*
 * Runs a ManifestRun on a worker thread that the constructor starts, and lists the lines it
 * reports. The worker touches no widget: it posts each line, and finally its end, to the dialog's
 * own thread, where the button turns from Cancel into Close.
 */
#include "ui/sync/ManifestDialog.h"

#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

CManifestDialog::CManifestDialog(QWidget* parent, const QStringList& settingsPaths)
    : QDialog(parent)
    , m_paths(settingsPaths)
{
    setObjectName(QStringLiteral("131"));
    setWindowTitle(QStringLiteral("Creating Manifests..."));
    m_lines = new QListWidget(this);
    m_lines->setObjectName(QStringLiteral("1015"));
    m_button = new QPushButton(QStringLiteral("Cancel"), this);
    m_button->setObjectName(QStringLiteral("1048"));
    connect(m_button, &QPushButton::clicked, this, &CManifestDialog::OnStopButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lines);
    layout->addWidget(m_button, 0, Qt::AlignRight);
    resize(520, 300);
    OnInitDialog();
}

CManifestDialog::~CManifestDialog()
{
    // Only reached once the worker has finished (or when the dialog never ran): the join is immediate.
    m_run.RequestStop();
    if (m_worker.joinable())
        m_worker.join();
}

void CManifestDialog::OnInitDialog()
{
    // Marked before the thread exists, so that a very early click counts as a stop request and
    // cannot close the dialog.
    m_run.MarkRunning();
    // The dialog outlives the worker (its destructor joins it); queued calls reach it on its own thread.
    m_worker = std::thread([this, paths = m_paths] {
        m_run.Run(paths, [this](const QString& line) {
            // The line is captured by value because the call runs later, when the worker's string
            // may be gone.
            QMetaObject::invokeMethod(this, [this, line] { AddLine(line); }, Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(this, [this] { OnWorkerFinished(); }, Qt::QueuedConnection);
    });
}

void CManifestDialog::AddLine(const QString& line)
{
    m_lines->addItem(line);
    m_lines->scrollToBottom();
}

void CManifestDialog::OnWorkerFinished()
{
    setWindowTitle(ManifestRun::FinishedText());
    m_button->setText(QStringLiteral("Close"));
}

void CManifestDialog::OnStopButton()
{
    // During a run this only asks for a stop and leaves the dialog open; closing takes another
    // press once the run is over.
    if (m_run.IsRunning()) {
        m_run.RequestStop();
        return;
    }
    done(1);
}

// Escape and the window's close button arrive here, so they follow the same rule as the button.
void CManifestDialog::reject()
{
    OnStopButton();
}
