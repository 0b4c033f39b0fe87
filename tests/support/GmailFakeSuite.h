#pragma once

#include "MailPeers.h"

#include <gtest/gtest.h>

/** A test suite whose tests share one trusted test authority and one Gmail fake served with it. */
class GmailFakeSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static inline TestAuthority* s_authority = nullptr;
    static inline GmailFake* s_fake = nullptr;
};
