# Values the suite shares with the booth app and the services it calls. They are cache
# variables so that a build can set its own; the secret ones are never printed.

set(QUILLON_SECRET_KEY "4a2d4d2fa27bcd9c6dde2e409216c7edc183e06568ce3ff09fe57497dd0f09a4"
    CACHE STRING "Stored-secret cipher key (64 hexadecimal digits)")
set(QUILLON_SECRET_NONCE "636d2bb0674284d2598a6de5"
    CACHE STRING "Stored-secret cipher nonce (24 hexadecimal digits)")
set(QUILLON_SECRET_COUNTER "0"
    CACHE STRING "Stored-secret cipher initial block counter (decimal)")
mark_as_advanced(QUILLON_SECRET_KEY QUILLON_SECRET_NONCE QUILLON_SECRET_COUNTER)

quillon_check_setting(QUILLON_SECRET_KEY "^[0-9A-Fa-f]+$" 64 "64 hexadecimal digits")
quillon_check_setting(QUILLON_SECRET_NONCE "^[0-9A-Fa-f]+$" 24 "24 hexadecimal digits")
quillon_check_setting(QUILLON_SECRET_COUNTER "^[0-9]+$" 0 "a 32-bit decimal number")
if(QUILLON_SECRET_COUNTER GREATER 4294967295)
    message(FATAL_ERROR "QUILLON_SECRET_COUNTER must be a 32-bit decimal number")
endif()

set(QUILLON_SHORTENER_HOST "qln.to"
    CACHE STRING "Host of the URL-shortening service")
set(QUILLON_VIEWER_HOST "view.quillonsystems.com"
    CACHE STRING "Host of the primary photo viewer site")
set(QUILLON_ALTERNATE_VIEWER_HOST "view.quillonravaz.com"
    CACHE STRING "Host of the alternate photo viewer site")
set(QUILLON_TWILIO_API_BASE "https://api.twilio.com"
    CACHE STRING "Scheme and host of the Twilio REST interface")
set(QUILLON_MEDIA_HOST "media.quillonsystems.com"
    CACHE STRING "Host (and :port, when not 443) of the media server that text messages link to")
set(QUILLON_MEDIA_ANSWER_RULE "{challenge}"
    CACHE STRING "What the media server's challenge answer is the SHA-1 of; {challenge} stands for its challenge")
quillon_check_setting(QUILLON_TWILIO_API_BASE "^https://[^\"\\ /]+$" 0 "https:// and a host")
quillon_check_setting(QUILLON_MEDIA_HOST "^[-A-Za-z0-9.:]+$" 0 "a host name, optionally with :port")
quillon_check_setting(QUILLON_MEDIA_ANSWER_RULE "^[^\";\\]+$" 0 "text without quotes, semicolons or backslashes")

# The hub's registered application for sending through Gmail. The defaults are placeholders of
# our own: configure with the real application's values.
set(QUILLON_GMAIL_CLIENT_ID "000000000000-quillonhubplaceholderclientid00.apps.googleusercontent.com"
    CACHE STRING "OAuth client id of the hub's Gmail application")
set(QUILLON_GMAIL_CLIENT_SECRET "QuillonHubPlaceholder0000"
    CACHE STRING "OAuth client secret of the hub's Gmail application")
set(QUILLON_GMAIL_API_KEY "QuillonHubPlaceholderApiKey000000000000"
    CACHE STRING "API key of the Gmail send call")
set(QUILLON_GMAIL_AUTH_URL "https://accounts.google.com/o/oauth2/v2/auth"
    CACHE STRING "Gmail's OAuth consent page")
set(QUILLON_GMAIL_TOKEN_URL "https://www.googleapis.com/oauth2/v4/token"
    CACHE STRING "Gmail's OAuth token endpoint")
set(QUILLON_GMAIL_API_BASE "https://gmail.googleapis.com"
    CACHE STRING "Scheme and host of Gmail's REST interface")
mark_as_advanced(QUILLON_GMAIL_CLIENT_SECRET QUILLON_GMAIL_API_KEY)
foreach(setting QUILLON_GMAIL_CLIENT_ID QUILLON_GMAIL_CLIENT_SECRET QUILLON_GMAIL_API_KEY)
    quillon_check_setting(${setting} "^[-A-Za-z0-9._]+$" 0 "letters, digits, '-', '.' and '_'")
endforeach()
foreach(setting QUILLON_GMAIL_AUTH_URL QUILLON_GMAIL_TOKEN_URL QUILLON_GMAIL_API_BASE)
    quillon_check_setting(${setting} "^https://[^\"\\ ]+$" 0 "an https address")
endforeach()

# The secret reaches exactly one source file of the common library.
set_source_files_properties(${PROJECT_SOURCE_DIR}/common/crypto/StoredSecretCipher.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/common
    PROPERTIES COMPILE_DEFINITIONS
        "QUILLON_SECRET_KEY=\"${QUILLON_SECRET_KEY}\";QUILLON_SECRET_NONCE=\"${QUILLON_SECRET_NONCE}\";QUILLON_SECRET_COUNTER=${QUILLON_SECRET_COUNTER}u")
set_source_files_properties(${PROJECT_SOURCE_DIR}/common/text/ServiceHosts.cpp
    DIRECTORY ${PROJECT_SOURCE_DIR}/common
    PROPERTIES COMPILE_DEFINITIONS
        "QUILLON_SHORTENER_HOST=\"${QUILLON_SHORTENER_HOST}\";QUILLON_VIEWER_HOST=\"${QUILLON_VIEWER_HOST}\";QUILLON_ALTERNATE_VIEWER_HOST=\"${QUILLON_ALTERNATE_VIEWER_HOST}\";QUILLON_TWILIO_API_BASE=\"${QUILLON_TWILIO_API_BASE}\";QUILLON_MEDIA_HOST=\"${QUILLON_MEDIA_HOST}\";QUILLON_MEDIA_ANSWER_RULE=\"${QUILLON_MEDIA_ANSWER_RULE}\"")
