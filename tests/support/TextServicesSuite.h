#pragma once

#include "MailPeers.h"
#include "TextPeers.h"

#include <gtest/gtest.h>

#include <memory>

/** A test suite whose tests share one trusted test authority and one fake of the text services. */
class TextServicesSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    /** Checks that the fake runs, points this process's services at it and clears its plan. */
    void SetUp() override;

    static inline std::unique_ptr<TestAuthority> s_authority;
    static inline std::unique_ptr<TextServicesFake> s_fake;
};
