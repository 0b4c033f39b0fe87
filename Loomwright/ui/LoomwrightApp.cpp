#include "ui/LoomwrightApp.h"

#include "app/QuitSignals.h"
#include "model/EmailTemplateXml.h"
#include "net/NetworkText.h"
#include "ui/DisplayName.h"
#include "ui/main/LoomwrightDlg.h"
#include "ui/UserPrompts.h"

#include <stdexcept>

namespace {

// Before any settings object exists: new settings take their simple email from the template.
void LoadEmailTemplate()
{
    const QString path = EmailTemplatePath();
    try {
        LoadEmailTemplateFile(path);
    } catch (const std::runtime_error& error) {
        UserPrompts::message(nullptr, QMessageBox::Critical, kEditorDisplayName, QString::fromUtf8(error.what()));
    } catch (...) {
        UserPrompts::message(nullptr, QMessageBox::Critical, kEditorDisplayName,
                             QStringLiteral("Error loading email template file:\n") + path);
    }
}

} // namespace

int CLoomwrightApp::InitInstance()
{
    // Found once, before any worker starts, and kept for the whole run.
    GetLocalIpAddress();
    LoadEmailTemplate();

    CLoomwrightDlg dialog;
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &dialog, &QDialog::reject);
    dialog.exec();
    return 0;
}
