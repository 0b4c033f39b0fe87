#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <utility>

namespace {

// Tests that would otherwise send on the machine's own network are not run at all.
class SkipWithoutPrivateNetwork : public ::testing::Environment
{
public:
    explicit SkipWithoutPrivateNetwork(QString reason)
        : m_reason(std::move(reason))
    {
    }
    void SetUp() override { GTEST_SKIP() << m_reason.toStdString(); }

private:
    QString m_reason;
};

} // namespace

// Every test program runs with its own empty home, so no test reads or writes the user's settings.
int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quillon-test-XXXXXX"));
    const QByteArray path = QFile::encodeName(home.path());
    setenv("HOME", path.constData(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (path + "/.local/share").constData(), 1);
    // Sockets the programs make for the user (a runtime folder is reachable by its owner only).
    setenv("XDG_RUNTIME_DIR", (path + "/runtime").constData(), 1);
    QDir().mkpath(home.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                        QFileDevice::ExeOwner);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QDir().mkpath(home.path() + QStringLiteral("/Documents"));

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (const QString refusal = TestEnvironment::privateNetworkRefusal(); !refusal.isEmpty())
        ::testing::AddGlobalTestEnvironment(new SkipWithoutPrivateNetwork(refusal));
    return RUN_ALL_TESTS();
}
