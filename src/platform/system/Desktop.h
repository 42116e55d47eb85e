#pragma once
// Addresses opened by the desktop: the user's mail program for a "mailto:" address, the
// web browser for an "http:" one, through the desktop's own handlers for the address's
// scheme. The address goes over whole, as an address: no command line is put together and
// no shell runs.
class QUrl;

namespace sys {

// Hands `url` to the desktop's handler of its scheme; false when the address is not valid
// or the desktop has no handler for it.
bool openWithDesktop(const QUrl& url);

} // namespace sys
