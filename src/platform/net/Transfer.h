#pragma once
// Downloads of remote files (HTTP, HTTPS, FTP) on libcurl.
//
// A transfer is bounded in time and in size, follows a few redirects (to HTTP, HTTPS or
// FTP addresses only, like the first address) and fails on an HTTP error status. The
// bytes go to a temporary file in the target's folder that is renamed onto the target
// only when the whole body has arrived: a broken transfer leaves no file behind and
// never replaces an existing one. The call blocks until the transfer ends.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <chrono>

namespace net {

struct TransferLimits {
    std::chrono::milliseconds timeout{std::chrono::seconds(30)};   // the whole transfer
    qint64 maxBytes = 200LL * 1024 * 1024;                        // the body
    long maxRedirects = 5;
};

enum class TransferStatus {
    Ok,
    Refused,      // an address that is not HTTP, HTTPS or FTP, or malformed
    HttpError,    // the server answered with an error status (404 and the like)
    TimedOut,     // the time limit passed
    TooLarge,     // the body is longer than the size limit
    WriteFailed,  // the target's folder cannot take the file
    Failed,       // anything else: no connection, cut transfer, too many redirects
};

struct TransferResult {
    TransferStatus status = TransferStatus::Failed;
    long responseCode = 0;   // the last HTTP or FTP response code, 0 when none
    QString message;         // what went wrong, for logs; empty on success

    bool ok() const { return status == TransferStatus::Ok; }
};

// Downloads `url` (taken as it is: nothing is encoded or trimmed here) into the file
// `target`. On success the file holds exactly the body received.
TransferResult downloadToFile(const QString& url, const QString& target, const TransferLimits& limits);

// Fetches the page at `url` (HTTP or HTTPS only, certificates checked) into `body`,
// within the limits; an HTTP error status is no failure: its page is the body.
TransferResult fetchWebPage(const QString& url, QByteArray& body, const TransferLimits& limits);

} // namespace net
