#pragma once
// Real files that nobody on the project wrote (Access databases, word-processor
// documents), kept in the shared fixtures folder beside the project. A test that needs
// one skips, with the reason, where the folder is absent; in continuous integration
// (CI=true) the folder must be there, so its absence fails the test instead.
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace sharedfixtures {

// The file `relative` of the fixtures folder ("jet/nwind.mdb").
inline QString path(const QString& relative) { return QStringLiteral(TROVO_SHARED_DIR "/fixtures/") + relative; }

inline bool mustBePresent() { return qgetenv("CI") == "true"; }

} // namespace sharedfixtures

// Ends the test at once where the fixture `relative` is absent: a failure in CI, a skip
// elsewhere.
#define REQUIRE_SHARED_FIXTURE(relative)                                                                            \
    if (const QString missing_ = sharedfixtures::path(relative); !QFileInfo::exists(missing_)) {                    \
        if (sharedfixtures::mustBePresent())                                                                        \
            FAIL() << "the shared test file is missing (CI=true requires it): " << missing_.toStdString();         \
        else                                                                                                        \
            GTEST_SKIP() << "the shared test file is not here: " << missing_.toStdString()                           \
                         << " (the fixtures folder lies beside the project)";                                       \
    }
