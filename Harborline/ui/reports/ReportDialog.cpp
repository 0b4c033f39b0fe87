/*
 * Runs one report at a time on a worker thread and shows its progress and result. OnRun creates a
 * new progress object, has the derived class make the report and starts the thread; OnTimer polls
 * the counters while m_running is set; OnWorkerFinished joins the thread and restores the buttons.
 * Widgets and flags are touched on the dialog's own thread, which is why the worker queues its
 * result and does not write it itself. Stopping only calls Abort on the shared progress, and the
 * dialog stays in its running state until the worker's result arrives.
 */
#include "ui/reports/ReportDialog.h"

#include "core/WindowTexts.h"
#include "reports/XmlReport.h"
#include "ui/UserPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& text, const char* id)
{
    auto* created = new QPushButton(text);
    created->setObjectName(QString::fromLatin1(id));
    // Keeps a focused button from taking over Enter; Run is made the default explicitly.
    created->setAutoDefault(false);
    return created;
}

// Eight stops: about 11 average characters in, then every 9.
void setReportTabStops(QPlainTextEdit* box)
{
    const qreal width = box->fontMetrics().averageCharWidth();
    QList<QTextOption::Tab> tabs;
    // With an average character width of 7 the stops lie at 77, 140, 203 and so on up to 518.
    for (int stop = 0; stop < 8; ++stop)
        tabs.append(QTextOption::Tab((11 + 9 * stop) * width, QTextOption::LeftTab));
    QTextOption option = box->document()->defaultTextOption();
    option.setTabs(tabs);
    box->document()->setDefaultTextOption(option);
}

} // namespace

CReportDialog::CReportDialog(const QString& objectName, const QString& caption, const QString& baseFolder,
                             bool tabStops, QWidget* parent)
    : QDialog(parent)
    , m_baseFolder(baseFolder)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setSizeGripEnabled(true);

    m_baseFolderEdit = new QLineEdit(baseFolder);
    m_baseFolderEdit->setObjectName(QStringLiteral("1070"));
    QPushButton* browse = button(QStringLiteral("..."), "1037");
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(browse->text()) + 24);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_baseFolderEdit, 1);
    folderRow->addWidget(browse);

    // Still empty at this point: a derived constructor runs after this one and adds its controls
    // then.
    m_extra = new QVBoxLayout;
    auto* resultsLabel = new QLabel(QStringLiteral("Results:"));
    resultsLabel->setObjectName(QStringLiteral("1002"));
    m_results = new QPlainTextEdit;
    m_results->setObjectName(QStringLiteral("1039"));
    m_results->setReadOnly(true);
    m_results->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (tabStops)
        setReportTabStops(m_results);

    QPushButton* copy = button(QStringLiteral("Copy to clipboard"), "1048");
    m_run = button(QStringLiteral("Run"), "1040");
    m_run->setDefault(true);
    m_cancel = button(QStringLiteral("Cancel"), "2");
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(copy);
    buttonRow->addStretch();
    buttonRow->addWidget(m_run);
    buttonRow->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(m_extra);
    layout->addWidget(resultsLabel);
    layout->addWidget(m_results, 1);
    layout->addLayout(buttonRow);
    resize(700, 420);
    setMinimumSize(5 * m_run->sizeHint().width(), 12 * m_run->sizeHint().height());

    connect(browse, &QPushButton::clicked, this, &CReportDialog::OnBrowse);
    connect(copy, &QPushButton::clicked, this, &CReportDialog::OnCopyToClipboard);
    connect(m_run, &QPushButton::clicked, this, &CReportDialog::OnRun);
    // Esc reaches the same virtual reject, so both ways of cancelling stop a run first.
    connect(m_cancel, &QPushButton::clicked, this, &CReportDialog::reject);
    connect(&m_timer, &QTimer::timeout, this, &CReportDialog::OnTimer);
    // The timer ticks for the dialog's whole life; OnTimer does nothing outside a run.
    m_timer.start(kProgressIntervalMs);
}

// The join must happen before the members are destroyed, because destroying a joinable std::thread
// terminates the program. A result call still queued for the dialog is discarded along with the
// QObject.
CReportDialog::~CReportDialog()
{
    waitForWorker();
}

// Blocks the caller until the worker has returned, calling Abort first so that the wait need not
// last a full scan. Before the first run m_progress is null and the thread is not joinable, so
// nothing happens.
void CReportDialog::waitForWorker()
{
    if (m_progress)
        m_progress->Abort();
    if (m_worker.joinable())
        m_worker.join();
}

QString CReportDialog::progressText(const ReportCounters& counters) const
{
    // Each arg call fills the lowest-numbered placeholder left, so the calls must stay in the
    // order of %1 to %6.
    return QStringLiteral("Scanning XML files: %1\r\nGIFs: %2, photos: %3, videos: %4, emails: %5, texts: %6")
        .arg(counters.files)
        .arg(counters.gifs)
        .arg(counters.photos)
        .arg(counters.videos)
        .arg(counters.emails)
        .arg(counters.texts);
}

void CReportDialog::OnRun()
{
    // The same button serves as Stop. It is disabled after one press and comes back in
    // OnWorkerFinished.
    if (m_running) {
        m_progress->Abort();
        m_run->setEnabled(false);
        return;
    }
    // Assigning to a joinable std::thread terminates the program, so an earlier worker has to be
    // joined before the new one is stored.
    waitForWorker();
    m_baseFolder = m_baseFolderEdit->text();
    // A new object for each run keeps the counts and the abort request of the previous run out of
    // this one.
    m_progress = std::make_shared<ReportProgress>();
    // Made here and not in the worker because makeReport may read the controls. It gets a plain
    // reference to the progress, which the shared_ptr captured below keeps alive for the run.
    std::shared_ptr<XmlReport> report = makeReport(*m_progress, m_baseFolder);
    m_run->setText(QStringLiteral("Stop"));
    m_running = true;
    // The worker owns its report and shares the progress; it reaches the dialog only through
    // the queued call, which the destructor's join keeps valid.
    m_worker = std::thread([this, report, progress = m_progress, base = m_baseFolder] {
        const QString result = RunReport(*report, base, *progress);
        QMetaObject::invokeMethod(this, [this, result] { OnWorkerFinished(result); }, Qt::QueuedConnection);
    });
}

// Runs on the dialog's thread. Queuing this call was the worker's last step, so the join hardly
// waits.
void CReportDialog::OnWorkerFinished(const QString& result)
{
    if (m_worker.joinable())
        m_worker.join();
    m_running = false;
    // Replaces in a copy, as result is const. The text box gets plain \n, and OnCopyToClipboard
    // puts the \r\n back.
    m_results->setPlainText(QString(result).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_run->setText(QStringLiteral("Run"));
    m_run->setEnabled(true);
    // Emitted after the flag and the buttons are reset, so a connected slot finds isRunning()
    // false and the result in place.
    emit runFinished();
    if (m_closeWhenFinished)
        QDialog::reject();
}

void CReportDialog::OnTimer()
{
    // Checking m_running keeps a later tick from overwriting the final result with progress text.
    if (m_running && m_progress)
        m_results->setPlainText(
            progressText(m_progress->Counters()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CReportDialog::reject()
{
    if (!m_running) {
        QDialog::reject();
        return;
    }
    // Closing is put off: the flag set here makes OnWorkerFinished call QDialog::reject once the
    // thread has been joined.
    m_progress->Abort();
    m_cancel->setEnabled(false);
    m_closeWhenFinished = true;
}

void CReportDialog::OnBrowse()
{
    // Takes over the typed text before asking, so it is kept in m_baseFolder even when the folder
    // prompt is cancelled.
    m_baseFolder = m_baseFolderEdit->text();
    const QString chosen = UserPrompts::folder(this, QStringLiteral("Select base folder"), m_baseFolder);
    if (chosen.isEmpty())
        return;
    m_baseFolder = chosen;
    m_baseFolderEdit->setText(chosen);
}

void CReportDialog::OnCopyToClipboard()
{
    const QString text = m_results->toPlainText();
    if (text.isEmpty())
        return;
    QApplication::clipboard()->setText(QString(text).replace(u'\n', QStringLiteral("\r\n")));
    UserPrompts::message(this, QMessageBox::Information, WindowTexts::kDisplayName,
                         QStringLiteral("Results copied to clipboard"));
}
