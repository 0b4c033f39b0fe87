/*
 * Checks the wording and flags of a status window by calling the text functions directly, with no
 * window created. One test sends a table of settings through SendingStatus::of and then checks
 * toggled on its own. The other two pass hand-built counts, settings and a version into
 * WindowTexts and compare whole strings, so a change in spacing or punctuation fails them as well.
 */
#include "core/HubVersionText.h"
#include "core/SendingStatus.h"
#include "core/WindowTexts.h"

#include <gtest/gtest.h>

TEST(SendingStatus, ButtonAndStatusFollowTheSettings)
{
    struct Row {
        bool emails, texts, enabled;
        const char* button;
        const char* status;
        bool buttonEnabled, sendingEnabled;
    };
    // The rows cover all eight combinations of the three flags. With emails and texts both off,
    // enabled makes no difference: the button stays unavailable and sendingEnabled is false.
    const Row rows[] = {
        {false, false, true, "Start", "Sending of emails and texts disabled", false, false},
        {false, false, false, "Start", "Sending of emails and texts disabled", false, false},
        {true, true, true, "Stop email/text", "Scanning for emails and texts to send...", true, true},
        {false, true, true, "Stop texts", "Scanning for texts to send...", true, true},
        {true, false, true, "Stop emails", "Scanning for emails to send...", true, true},
        {true, true, false, "Start email/text", "Sending of emails and texts paused", true, false},
        {false, true, false, "Start texts", "Sending of texts paused", true, false},
        {true, false, false, "Start emails", "Sending of emails paused", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        const SendingStatus status = SendingStatus::of(row.emails, row.texts, row.enabled);
        EXPECT_EQ(status.buttonText, QString::fromLatin1(row.button));
        EXPECT_EQ(status.statusText, QString::fromLatin1(row.status));
        EXPECT_EQ(status.buttonEnabled, row.buttonEnabled);
        EXPECT_EQ(status.sendingEnabled, row.sendingEnabled);
    }
    // The last argument flips only if something can be sent: false becomes true, true becomes
    // false, but with all three false the result stays false.
    EXPECT_TRUE(SendingStatus::toggled(true, false, false));
    EXPECT_FALSE(SendingStatus::toggled(true, true, true));
    EXPECT_FALSE(SendingStatus::toggled(false, false, false));
}

TEST(WindowTexts, LogLabelJoinsTheRunSummary)
{
    HubSettings printing;
    printing.print = true;
    // Copied from printing, so the two differ only in the quota flag.
    HubSettings quota = printing;
    quota.suppressPrintingWhenQuotaUsed = true;
    const HubSettings disabled;

    EXPECT_EQ(WindowTexts::logLabel({}, printing, 0), QStringLiteral("Log: "));
    // Counts of zero are left out, so {0, 2, 0} names only the emails.
    EXPECT_EQ(WindowTexts::logLabel({0, 2, 0}, disabled, 0), QStringLiteral("Log: Printing disabled, 2 emails"));
    EXPECT_EQ(WindowTexts::logLabel({3, 1, 4}, quota, 5),
              QStringLiteral("Log: 3 prints, 5 prints remaining in quota, 1 emails, 4 texts"));
    // A remaining quota of 0 matters only with the suppress flag set; the first check passes 0
    // without it and gets the bare prefix.
    EXPECT_EQ(WindowTexts::logLabel({}, quota, 0), QStringLiteral("Log: PRINTING DISABLED: Print quota used"));

    EXPECT_EQ(WindowTexts::devicesHeader(true, 0), QStringLiteral("Connected devices:"));
    EXPECT_EQ(WindowTexts::devicesHeader(true, 3), QStringLiteral("Connected devices (3):"));
    EXPECT_EQ(WindowTexts::devicesHeader(false, 3), QStringLiteral("Connected devices (service disabled)"));
}

TEST(WindowTexts, TitleShowsTheBuildsVersion)
{
    EXPECT_EQ(HubVersionText(), QStringLiteral("1.5"));
    EXPECT_EQ(WindowTexts::title(HubVersionText(), QStringLiteral("Booth 7")),
              QStringLiteral("Quillon Hub v1.5, Server name: Booth 7"));
}
