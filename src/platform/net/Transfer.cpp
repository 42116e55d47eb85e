#include "Transfer.h"

#include "platform/paths/BibliotecaTardia.h"
#include "platform/paths/SafeWrite.h"

// The library's functions are called through a table: its header's type-checking macros,
// which take the names of curl_easy_setopt and curl_easy_getinfo, are left out.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>

namespace net {

namespace {

constexpr const char* kProtocols = "http,https,ftp";
constexpr const char* kWebProtocols = "http,https";

// libcurl is opened at the first transfer rather than linked: it brings some twenty
// libraries of its own (OpenSSL, Kerberos, LDAP, nghttp2...) whose loading would slow every
// start of the player.
#define TROVO_FUNCOES_CURL(X)                                                                      \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_getinfo) \
    X(curl_easy_perform) X(curl_easy_strerror)

struct FuncoesCurl {
    TROVO_TABELA_FUNCOES(TROVO_FUNCOES_CURL)
};

paths::TabelaTardia<FuncoesCurl>& curl()
{
    static paths::TabelaTardia<FuncoesCurl> tabela(QStringLiteral("Downloads"), QStringLiteral("curl"), 4);
    return tabela;
}

// The library, opened and initialised; null, with the reason in `why`, when it cannot be used.
const FuncoesCurl* initialiseCurl(QString& why)
{
    // curl_global_init is not thread-safe: it runs once, before the first handle.
    static const bool ready = curl().abre() && curl().curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (ready)
        return &curl();
    const QString error = curl().biblioteca().erro();
    why = error.isEmpty() ? QStringLiteral("libcurl could not be initialised")
                          : QStringLiteral("libcurl cannot be used: ") + error;
    return nullptr;
}

struct Sink {
    const std::function<bool(const char*, qint64)>* write = nullptr;
    qint64 written = 0;
    qint64 maxBytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};

// Returning fewer bytes than offered makes libcurl end the transfer with a write error.
size_t writeBody(char* data, size_t size, size_t count, void* userData)
{
    auto* sink = static_cast<Sink*>(userData);
    const qint64 length = static_cast<qint64>(size * count);
    if (sink->written + length > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;
    }
    if (!(*sink->write)(data, length)) {
        sink->writeFailed = true;
        return 0;
    }
    sink->written += length;
    return static_cast<size_t>(length);
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl().curl_easy_cleanup(handle); }
};

TransferResult failure(TransferStatus status, const QString& message, long responseCode = 0)
{
    return TransferResult{status, responseCode, message};
}

bool restrictProtocols(const FuncoesCurl& c, CURL* handle, const char* protocols)
{
#if LIBCURL_VERSION_NUM >= 0x075500
    return c.curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK
        && c.curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols) == CURLE_OK;
#else
    const long allowed = CURLPROTO_HTTP | CURLPROTO_HTTPS | (protocols == kProtocols ? CURLPROTO_FTP : 0);
    return c.curl_easy_setopt(handle, CURLOPT_PROTOCOLS, allowed) == CURLE_OK
        && c.curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS, allowed) == CURLE_OK;
#endif
}

bool isHttp(const FuncoesCurl& c, CURL* handle)
{
    const char* scheme = nullptr;
    if (c.curl_easy_getinfo(handle, CURLINFO_SCHEME, &scheme) != CURLE_OK || !scheme)
        return false;
    const QString s = QString::fromLatin1(scheme);
    return s.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
        || s.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// One transfer of `url`, its body handed to `write` piece by piece. With `failOnHttpError`
// an HTTP error status fails the transfer; without it the error page is the body.
TransferResult perform(const QString& url, const TransferLimits& limits, const char* protocols, bool failOnHttpError,
                       const std::function<bool(const char*, qint64)>& write, const QString& writeError)
{
    QString why;
    const FuncoesCurl* biblioteca = initialiseCurl(why);
    if (!biblioteca)
        return failure(TransferStatus::Failed, why);
    const FuncoesCurl& c = *biblioteca;
    std::unique_ptr<CURL, CurlDeleter> handle(c.curl_easy_init());
    if (!handle)
        return failure(TransferStatus::Failed, QStringLiteral("libcurl could not start a transfer"));
    CURL* h = handle.get();

    Sink sink;
    sink.write = &write;
    sink.maxBytes = limits.maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray address = url.toUtf8();
    const long timeoutMs = static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, limits.timeout.count()));

    const bool configured =
        restrictProtocols(c, h, protocols)
        && c.curl_easy_setopt(h, CURLOPT_URL, address.constData()) == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_MAXREDIRS, limits.maxRedirects) == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_FAILONERROR, failOnHttpError ? 1L : 0L) == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes)) == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_USERAGENT, "trovoview") == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeBody) == CURLE_OK
        && c.curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink) == CURLE_OK;
    if (!configured)
        return failure(TransferStatus::Failed, QStringLiteral("libcurl refused the transfer's settings"));

    const CURLcode code = c.curl_easy_perform(h);
    long responseCode = 0;
    c.curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &responseCode);
    const QString message = QString::fromUtf8(errorText[0] ? errorText : c.curl_easy_strerror(code));

    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return failure(TransferStatus::TooLarge, QStringLiteral("the body is longer than %1 bytes").arg(limits.maxBytes),
                       responseCode);
    if (sink.writeFailed)
        return failure(TransferStatus::WriteFailed, writeError, responseCode);
    switch (code) {
    case CURLE_OK:
        break;
    case CURLE_OPERATION_TIMEDOUT:
        return failure(TransferStatus::TimedOut, message, responseCode);
    case CURLE_HTTP_RETURNED_ERROR:
        return failure(TransferStatus::HttpError, message, responseCode);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return failure(TransferStatus::Refused, message, responseCode);
    default:
        return failure(TransferStatus::Failed, message, responseCode);
    }
    // A final answer that is no success (a redirect without a target, say) is no file.
    if (failOnHttpError && isHttp(c, h) && (responseCode < 200 || responseCode > 299))
        return failure(TransferStatus::HttpError, QStringLiteral("HTTP status %1").arg(responseCode), responseCode);
    return TransferResult{TransferStatus::Ok, responseCode, QString()};
}

} // namespace

TransferResult downloadToFile(const QString& url, const QString& target, const TransferLimits& limits)
{
    // The name comes from a lesson: a link in its place is never written through.
    paths::SafeFile file(target, paths::Links::Refuse);
    if (!file.open())
        return failure(TransferStatus::WriteFailed, file.errorString());
    // The SafeFile discards its temporary file when it goes out of scope uncommitted.
    TransferResult result = perform(
        url, limits, kProtocols, true, [&file](const char* data, qint64 length) { return file.write(data, length); },
        file.errorString());
    if (result.ok() && !file.commit())
        return failure(TransferStatus::WriteFailed, file.errorString(), result.responseCode);
    return result;
}

TransferResult fetchWebPage(const QString& url, QByteArray& body, const TransferLimits& limits)
{
    body.clear();
    return perform(
        url, limits, kWebProtocols, false,
        [&body](const char* data, qint64 length) {
            body.append(data, length);
            return true;
        },
        QString());
}

} // namespace net
