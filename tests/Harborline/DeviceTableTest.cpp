/*
 * Checks that status reports put into a DeviceTable come out as the right rows of the tablet list.
 * Each test stores reports with UpdateDeviceStatus under an IPv4 address and a time in seconds,
 * then calls refresh, which ages the table and brings the widget up to date. The widget lives on
 * between refreshes, so a test can follow one row through several of them. Time is passed in as
 * plain numbers, so no test has to wait.
 */
#include "link/DeviceTable.h"

#include "ui/DeviceListView.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

namespace {

StatusReport report(const QString& name, int freeStorage = 1000, int totalStorage = 4000)
{
    StatusReport r;
    r.name = name;
    r.id = name + QStringLiteral("-id");
    r.status = QStringLiteral("Ready");
    r.batteryLevel = 55;
    r.freeStorage = freeStorage;
    r.totalStorage = totalStorage;
    r.signedInAs = QStringLiteral("user");
    return r;
}

// The index must belong to an existing row, because topLevelItem gives null past the end.
QStringList row(const QTreeWidget& list, int index)
{
    QStringList texts;
    for (int column = 0; column < 7; ++column)
        texts.append(list.topLevelItem(index)->text(column));
    return texts;
}

// As the hub's timer does when the list is due: the table is aged, then shown.
void refresh(QTreeWidget& list, DeviceTable& table, qint64 now)
{
    table.Age(now);
    RefreshDeviceList(list, table.clients());
}

} // namespace

TEST(DeviceTableTest, NewTabletsGoOnTopAndRowsAreUpdatedInPlace)
{
    DeviceTable table;
    QTreeWidget list;
    list.setColumnCount(7);
    table.UpdateDeviceStatus(0xC0A80114, report(QStringLiteral("first"), 2048), QString(), 100);
    refresh(list, table, 100);
    // 0xC0A80115 is 192.168.1.21. Free space of 2049 shows as "2.0 GB" while 2048 stays "2048 MB",
    // so the unit changes just above 2048.
    table.UpdateDeviceStatus(0xC0A80115, report(QStringLiteral("second"), 2049), QString(), 101);
    refresh(list, table, 101);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(row(list, 0), QStringList({QStringLiteral("second"), QStringLiteral("192.168.1.21"), QStringLiteral("Ready"),
                                         QStringLiteral("55%"), QStringLiteral("2.0 GB"), QStringLiteral("second-id"),
                                         QStringLiteral("user")}));
    EXPECT_EQ(row(list, 1)[4], QStringLiteral("2048 MB"));

    // The address identifies a tablet, so a report from it under a new name must reuse this very
    // item.
    QTreeWidgetItem* kept = list.topLevelItem(1);
    table.UpdateDeviceStatus(0xC0A80114, report(QStringLiteral("renamed"), 10, 0), QString(), 102);
    refresh(list, table, 102);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(1), kept);
    EXPECT_EQ(kept->text(0), QStringLiteral("renamed"));
    EXPECT_EQ(kept->text(4), QStringLiteral("N/A"));
    EXPECT_EQ(table.clients().size(), 2);
}

TEST(DeviceTableTest, TabletsSilentForMoreThanAMinuteDisappear)
{
    DeviceTable table;
    QTreeWidget list;
    list.setColumnCount(7);
    table.UpdateDeviceStatus(1, report(QStringLiteral("quiet")), QString(), 1000);
    table.UpdateDeviceStatus(2, report(QStringLiteral("chatty")), QString(), 1002);
    refresh(list, table, 1059);
    EXPECT_EQ(list.topLevelItemCount(), 2);
    // The quiet tablet was 59 seconds old at the previous refresh and is 61 now; the chatty one is
    // 59 and stays.
    refresh(list, table, 1061);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("chatty"));
    EXPECT_EQ(table.FindDevice(1), -1);
    EXPECT_EQ(table.FindDevice(2), 0);
}
