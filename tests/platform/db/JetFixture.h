#pragma once
// The Access files of the shared fixtures folder, as private copies: the project
// database is opened with an exclusive lock, so every test process works on its own
// copy (tests running in parallel would otherwise refuse each other), and damaged
// variants are written beside them.
#include "support/SharedFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace jetfixture {

inline QTemporaryDir& folder()
{
    static QTemporaryDir copies;
    return copies;
}

inline QString shared(const char* name) { return sharedfixtures::path(QStringLiteral("jet/") + QLatin1String(name)); }

inline QByteArray bytes(const char* name)
{
    QFile f(shared(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An unchanged copy of the fixture.
inline QString copy(const char* name)
{
    const QString path = folder().filePath(QLatin1String(name));
    if (!QFileInfo::exists(path))
        QFile::copy(shared(name), path);
    return path;
}

// A copy named `variant` holding `content`.
inline QString variant(const QString& variant, const QByteArray& content)
{
    const QString path = folder().filePath(variant);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
    return path;
}

} // namespace jetfixture

#define REQUIRE_FIXTURE(name) REQUIRE_SHARED_FIXTURE(QStringLiteral("jet/") + QLatin1String(name))
