/*
 * Checks an address first, so an invalid one never reaches the desktop.
 */
#include "Desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace sys {

bool openWithDesktop(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace sys
