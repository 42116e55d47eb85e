// Opening a few hundred damaged copies of the Access fixtures: cut at and between page
// boundaries, bytes flipped in the first pages, a page zeroed. Each open must end within
// seconds with a database error or a complete import: never a crash, a hang or memory
// without end. The damage comes from fixed seeds, so every run opens the same files.
#include "JetFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/ProjectDatabase.h"

#include <QElapsedTimer>
#include <iostream>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <random>

namespace {

using Counts = std::map<QString, qint64>;

Counts rowCounts(db::Database& db)
{
    Counts counts;
    for (const QString& table : db.tableNames())
        counts[table] = db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::quoteName(table))).toLong();
    return counts;
}

// One damaged copy: its name and how it is made from the whole file.
struct Damage {
    QString name;
    std::function<QByteArray(const QByteArray&)> make;
    bool losesData;   // cut or zeroed: an import that succeeds must still be whole
};

std::vector<Damage> damages(qint64 fileSize, int pageSize, unsigned seed)
{
    std::mt19937 random(seed);
    auto below = [&](qint64 n) { return static_cast<qint64>(random() % static_cast<quint64>(n)); };
    const qint64 pages = fileSize / pageSize;
    std::vector<Damage> list;
    auto cut = [&](qint64 keep) {
        list.push_back({QStringLiteral("cut at byte %1").arg(keep), [keep](const QByteArray& f) { return f.left(keep); }, true});
    };
    for (int i = 0; i < 15; ++i)
        cut((1 + below(pages - 1)) * pageSize);
    for (int i = 0; i < 10; ++i)
        cut(1 + below(fileSize - 1));
    for (int i = 0; i < 45; ++i) {
        std::vector<std::pair<qint64, char>> flips(static_cast<size_t>(1 + below(4)));
        QString name = QStringLiteral("flipped");
        for (auto& [at, mask] : flips) {
            at = below(qMin<qint64>(16, pages) * pageSize);
            mask = static_cast<char>(1 + below(255));
            name += QStringLiteral(" %1").arg(at);
        }
        list.push_back({name,
                        [flips](QByteArray f) {
                            for (const auto& [at, mask] : flips)
                                f[at] = static_cast<char>(f[at] ^ mask);
                            return f;
                        },
                        false});
    }
    for (int i = 0; i < 30; ++i) {
        const qint64 page = below(pages);
        list.push_back({QStringLiteral("page %1 zeroed").arg(page),
                        [page, pageSize](QByteArray f) { return f.replace(page * pageSize, pageSize, QByteArray(pageSize, '\0')); },
                        true});
    }
    return list;
}

void openDamagedCopies(const char* fixture, int pageSize, unsigned seed)
{
    const QByteArray file = jetfixture::bytes(fixture);
    ASSERT_FALSE(file.isEmpty());
    Counts whole;
    {
        auto db = db::openProjectDatabase(jetfixture::copy(fixture));
        whole = rowCounts(*db);
    }
    int refused = 0;
    int opened = 0;
    qint64 slowest = 0;
    for (const Damage& damage : damages(file.size(), pageSize, seed)) {
        const QString path = jetfixture::variant(QStringLiteral("fuzz-") + QLatin1String(fixture), damage.make(file));
        QElapsedTimer timer;
        timer.start();
        try {
            auto db = db::openProjectDatabase(path);
            const Counts counts = rowCounts(*db);
            if (damage.losesData) {
                EXPECT_EQ(counts, whole) << damage.name.toStdString();
            }
            ++opened;
        } catch (const vb::VbError& e) {
            EXPECT_GT(e.number, 3000) << damage.name.toStdString() << ": " << e.description.toStdString();
            ++refused;
        }
        const qint64 ms = timer.elapsed();
        slowest = qMax(slowest, ms);
        EXPECT_LT(ms, 20000) << damage.name.toStdString();
    }
    std::cout << fixture << ": " << opened << " opened whole, " << refused << " refused, slowest " << slowest << " ms\n";
    EXPECT_GT(refused, 0);
}

TEST(JetFuzz, Jet3)
{
    REQUIRE_FIXTURE("nwind.mdb");
    openDamagedCopies("nwind.mdb", 2048, 1);
}

TEST(JetFuzz, Jet4)
{
    REQUIRE_FIXTURE("DateTestDatabase.mdb");
    openDamagedCopies("DateTestDatabase.mdb", 4096, 2);
}

TEST(JetFuzz, Ace)
{
    REQUIRE_FIXTURE("ASampleDatabase.accdb");
    openDamagedCopies("ASampleDatabase.accdb", 4096, 3);
}

} // namespace
