/*
 * Starts new settings with a simple email and gives access to its placeholders by token. Lookup,
 * reading and setting all go through the same linear search, so they agree on the first match.
 */
#include "model/PhotoboothSettings.h"

#include "model/EmailTemplateSettings.h"
#include "model/SimpleEmailDefaults.h"

CPhotoboothSettings::CPhotoboothSettings()
{
    simple_email_insertions = SimpleEmailDefaults::BuiltInInsertions();
    if (!EmailTemplate.msgHTML.isEmpty()) {
        simpleEmailMsg = EmailTemplate.msgHTML;
        // The built-in list decides which tokens exist: a token the template lacks gets an empty
        // text, and an extra template token is not added.
        for (CSimpleEmailToken& insertion : simple_email_insertions)
            insertion.text = EmailTemplate.insertions.value(insertion.token);
    } else {
        simpleEmailMsg = SimpleEmailDefaults::BuiltInPage();
    }
}

int CPhotoboothSettings::FindSimpleEmailToken(const QString& token) const
{
    for (int i = 0; i < simple_email_insertions.size(); ++i) {
        if (simple_email_insertions.at(i).token == token)
            return i;
    }
    return -1;
}

QString CPhotoboothSettings::GetSimpleEmailTokenValue(const QString& token) const
{
    const int index = FindSimpleEmailToken(token);
    return index < 0 ? QString() : simple_email_insertions.at(index).value;
}

void CPhotoboothSettings::SetSimpleEmailTokenValue(const QString& token, const QString& value)
{
    const int index = FindSimpleEmailToken(token);
    // Searching first keeps a repeated call from appending the token twice.
    if (index < 0)
        simple_email_insertions.append(CSimpleEmailToken{token, value, token});
    else
        simple_email_insertions[index].value = value;
}
