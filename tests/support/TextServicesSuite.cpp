/*
 * Shares one authority and one fake among the suite's tests; the fake starts from the authority's
 * certificate files, so it is created after the authority and released before it.
 */
#include "TextServicesSuite.h"

void TextServicesSuite::SetUpTestSuite()
{
    s_authority = std::make_unique<TestAuthority>();
    s_authority->trust();
    s_fake = std::make_unique<TextServicesFake>(*s_authority);
}

void TextServicesSuite::TearDownTestSuite()
{
    s_fake.reset();
    s_authority.reset();
}

void TextServicesSuite::SetUp()
{
    ASSERT_TRUE(s_authority->isValid());
    ASSERT_TRUE(s_fake->isListening()) << s_fake->output().constData();
    s_fake->useInThisProcess();
    s_fake->setPlan(nlohmann::json::object());
}
