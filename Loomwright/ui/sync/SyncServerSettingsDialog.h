#pragma once

#include <QDialog>

class QLineEdit;

/** "Local Sync Server Settings": the port of the local sync server; any whole number is taken. */
class CSyncServerSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    CSyncServerSettingsDialog(QWidget* parent, int port);

    int Port() const;

    void accept() override;

private:
    QLineEdit* m_port = nullptr;
};
