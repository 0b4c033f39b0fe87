// The main window offscreen with the simulated camera and a test tablet on loopback.
#include "TestTablet.h"
#include "camera/SimulatedBackend.h"
#include "core/LenswardenSettings.h"
#include "link/LinkState.h"
#include "platform/RegistryKey.h"
#include "ui/LenswardenDlg.h"
#include "ui/UserPrompts.h"
#include "ui/WrapLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <unistd.h>

namespace {

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

class LenswardenWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(RegistryKey::filePathFor(CLenswardenSettings::kKeyPath));
        UserPrompts::reset();
        LenswardenSetup setup;
        setup.backend = backend;
        setup.broadcastDestinations = {QHostAddress(QHostAddress::LocalHost).toIPv4Address()};
        setup.tcpPort = port;
        setup.udpPort = freeLoopbackPort();
        window = std::make_unique<CLenswardenDlg>(setup);
        window->OnInitDialog();
    }

    void TearDown() override
    {
        window->RequestClose();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->linkState()->isAlive(); }, 5000));
        window->OnDestroy();
        window.reset();
    }

    void connectTablet()
    {
        ASSERT_TRUE(tablet.connectTo(port));
        ASSERT_TRUE(tablet.authorise());
    }

    template<typename Control>
    Control* control(const char* id) const
    {
        auto* found = window->findChild<Control*>(QLatin1String(id));
        EXPECT_TRUE(found) << id;
        return found;
    }

    QString text(const char* id) const { return control<QLabel>(id)->text(); }

    quint16 port = freeLoopbackPort();
    std::shared_ptr<SimulatedBackend> backend = std::make_shared<SimulatedBackend>();
    std::unique_ptr<CLenswardenDlg> window;
    TestTablet tablet;
};

} // namespace

TEST(WrapLabel, BreaksAnywhereWithinItsLinesAndElidesTheLastOne)
{
    const QFont font;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("x")) * 20;
    struct Case
    {
        QString text;
        int maxLines;
        qsizetype lines;
        bool elided;
    };
    const Case cases[] = {
        {QString(100000, QLatin1Char('x')), 3, 3, true},
        {QStringLiteral("Status: ") + QString(30, QLatin1Char('y')), 3, 2, false},
        {QStringLiteral("one\ntwo\nthree"), 2, 2, false}, // what is left fits on the last line
        {QStringLiteral("one\ntwo\n") + QString(40, QLatin1Char('z')), 2, 2, true},
        {QStringLiteral("one\n\nthree"), 3, 3, false},
        {QString(), 2, 1, false},
    };
    for (const Case& c : cases) {
        const QStringList lines = CWrapLabel::shownLines(c.text, font, width, c.maxLines);
        EXPECT_EQ(lines.size(), c.lines) << c.text.left(40).toStdString();
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        EXPECT_EQ(!lines.isEmpty() && lines.last().endsWith(QChar(0x2026)), c.elided) << c.text.left(40).toStdString();
    }
}

TEST_F(LenswardenWindow, LongTabletTextsKeepTheWindowAndItsMemorySmall)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QSize size = window->size();
    connectTablet();

    const qint64 before = residentBytes();
    const QByteArray longText(100000, 'x');
    tablet.send(R"({"cmd":"STATUS","status":")" + longText + R"(","signedInAs":")" + longText + R"("})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("1002").startsWith(QStringLiteral("Signed in as: x")); }, 5000));
    window->repaint();
    QApplication::processEvents();

    EXPECT_EQ(window->size(), size);
    EXPECT_LE(text("1002").size(), CLenswardenDlg::kMaxShownText);
    EXPECT_LT(residentBytes() - before, 64 * 1024 * 1024);
    // What the tablet sent is still known in full.
    EXPECT_EQ(window->linkState()->tabletStatus().size(), longText.size());
}
