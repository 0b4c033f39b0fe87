/*
 * Makes the authority first, because the fake is started with its certificate files, and deletes
 * the two in reverse order.
 */
#include "GmailFakeSuite.h"

void GmailFakeSuite::SetUpTestSuite()
{
    s_authority = new TestAuthority;
    ASSERT_TRUE(s_authority->isValid());
    s_authority->trust();
    s_fake = new GmailFake(*s_authority);
    ASSERT_TRUE(s_fake->isListening()) << s_fake->output().constData();
}

void GmailFakeSuite::TearDownTestSuite()
{
    delete s_fake;
    delete s_authority;
}
