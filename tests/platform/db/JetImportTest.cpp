// Reading real Access files: a Jet 3 file (nwind.mdb), a Jet 4 file of dates and an ACE
// file, from the shared fixtures folder.
#include "JetFixture.h"
#include "support/EnvGuard.h"
#include "support/ErrorNumber.h"
#include "platform/db/DbError.h"
#include "platform/db/JetImport.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableRecordset.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// The copy is made on the first call in this process and handed out again by later ones, so the
// tests share it and must leave its content alone.
QString fixture(const char* name) { return jetfixture::copy(name); }

// The macro stands in a function of its own because a fatal failure or a skip returns from the
// function it occurs in. Here that ends this call, and the test below can go on to look at the
// result.
void needAMissingFixture() { REQUIRE_SHARED_FIXTURE(QStringLiteral("jet/absent.mdb")); }

TEST(JetImport, AMissingFixtureFailsInContinuousIntegrationAndIsSkippedElsewhere)
{
    {
        EnvGuard ci("CI", "true");
        EXPECT_FATAL_FAILURE(needAMissingFixture(), "CI=true requires it");
    }
    // An empty CI has to count like an absent one: the same call must now end in a skip.
    EnvGuard ci("CI", "");
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // The reporter collects results of this thread while it lives, so the skip lands in
        // `results` and is not booked to this test. The inner block ends it before the checks,
        // whose own failures must reach the real report.
        needAMissingFixture();
    }
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results.GetTestPartResult(0).skipped());
}

// The processes the thread `tid` of this process has started and not yet reaped.
QByteArray childrenOf(pid_t tid)
{
    // Linux lists here the process ids of the children started by this one thread. Where the list
    // can't be opened the result is empty both times, so the lock holder below sees no change and
    // lets go after its 60 seconds.
    QFile children(QStringLiteral("/proc/self/task/%1/children").arg(tid));
    return children.open(QIODevice::ReadOnly) ? children.readAll().trimmed() : QByteArray();
}

// A copy of the player made by fork alone would hold every lock that another thread held at
// the fork, and its reader would wait for it until the time limit: SQLite's main lock, held
// here by another thread until the reader's process exists, is one. The reader is a program
// started afresh, and the import goes through.
TEST(JetImport, AnImportWhileAnotherThreadHoldsALockOfItsLibrariesGoesThrough)
{
    REQUIRE_FIXTURE("nwind.mdb");
    const QString path = fixture("nwind.mdb");
    // Children are listed per thread, so the id of the importing thread is needed, taken here
    // before the second thread starts.
    const auto importer = static_cast<pid_t>(::syscall(SYS_gettid));
    // Children left over from earlier work are already in this list. What counts as the reader's
    // start is a difference from it.
    const QByteArray childrenBefore = childrenOf(importer);
    // A static mutex of SQLite is one object shared by the whole process, not a new one, so it is
    // not freed at the end.
    sqlite3_mutex* mainLock = sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_MASTER);
    ASSERT_NE(mainLock, nullptr);
    std::atomic<bool> held{false};
    std::thread holder([&] {
        sqlite3_mutex_enter(mainLock);
        held = true;
        QElapsedTimer waited;
        waited.start();
        // The time limit keeps the test from hanging if no child ever appears: the lock is then
        // given back after 60 seconds and the join below can return.
        while (childrenOf(importer) == childrenBefore && waited.elapsed() < 60000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sqlite3_mutex_leave(mainLock);
    });
    // The import may start only once the lock is really held. Otherwise the reader could be
    // started before that, and the test would pass without showing anything.
    while (!held)
        std::this_thread::yield();
    std::unique_ptr<db::Database> db;
    QString failure;
    // The error is kept as text instead of leaving the test here, because destroying a thread that
    // has not been joined ends the whole program.
    try {
        db = db::importAccessFile(path);
    } catch (const vb::VbError& e) {
        failure = e.description;
    }
    // Joined before the first ASSERT, which returns from the test at once when it fails.
    holder.join();
    ASSERT_TRUE(db) << failure.toStdString();
    EXPECT_EQ(db->format(), db::SourceFormat::Jet3);
    EXPECT_TRUE(db->tableNames().contains(QStringLiteral("Orders")));
}

// The date as a number, counted in whole days from 30 December 1899: that day is 0, 1 January 1900
// is 2, and earlier dates are negative.
double days(int year, int month, int day) { return QDate(1899, 12, 30).daysTo(QDate(year, month, day)); }

TEST(JetImport, Jet3TablesColumnsAndRows)
{
    REQUIRE_FIXTURE("nwind.mdb");
    auto db = db::openProjectDatabase(fixture("nwind.mdb"));
    EXPECT_EQ(db->format(), db::SourceFormat::Jet3);
    EXPECT_TRUE(db->isReadOnly());
    const QStringList tables = db->tableNames();
    // Compared as sets, so the order of the tables is left open, but one table too many, such as a
    // system table of Access, fails the test.
    EXPECT_EQ(QSet<QString>(tables.begin(), tables.end()),
              (QSet<QString>{"Categories", "Customers", "Employees", "Order Details", "Orders", "Products", "Shippers",
                             "Suppliers", QStringLiteral("Umsätze")}));
    const struct {
        const char* table;
        int rows;
    } counts[] = {{"Customers", 91}, {"Orders", 830}, {"Order Details", 2155}, {"Products", 77}, {"Umsätze", 830}};
    for (const auto& c : counts) {
        // The name is quoted because "Order Details" holds a space, and read as UTF-8 because of
        // the umlaut in "Umsätze".
        auto rs = db->openSnapshot(QStringLiteral("SELECT * FROM \"%1\"").arg(QString::fromUtf8(c.table)));
        EXPECT_EQ(rs->recordCount(), c.rows) << c.table;
    }
    // Compared as a list: the columns must also come in this order.
    EXPECT_EQ(db->columnNames(QStringLiteral("Customers")),
              (QStringList{"CustomerID", "CompanyName", "ContactName", "ContactTitle", "Address", "City", "Region",
                           "PostalCode", "Country", "Phone", "Fax"}));
    EXPECT_EQ(errorNumber([&] { db->execute(QStringLiteral("DELETE FROM Customers")); }), db::ErrReadOnly);
}

TEST(JetImport, Jet3TextNullsYesNoAndDates)
{
    REQUIRE_FIXTURE("nwind.mdb");
    auto db = db::openProjectDatabase(fixture("nwind.mdb"));
    // The sort puts ALFKI first, so the single moveNext below reaches ANATR.
    auto customers = db->openSnapshot(QStringLiteral("SELECT * FROM Customers WHERE CustomerID IN ('ALFKI', 'ANATR') ORDER BY CustomerID"));
    ASSERT_EQ(customers->recordCount(), 2);
    EXPECT_EQ(customers->field("CompanyName").toString(), QStringLiteral("Alfreds Futterkiste"));
    EXPECT_EQ(customers->field("ContactName").toString(), QStringLiteral("Maria Anders"));
    EXPECT_EQ(customers->field("PostalCode").toString(), QStringLiteral("12209"));   // a text, not a number
    EXPECT_TRUE(customers->field("Region").isNull());
    customers->moveNext();
    EXPECT_EQ(customers->field("Address").toString(), QStringLiteral("Avda. de la Constitución 2222"));
    EXPECT_EQ(customers->field("City").toString(), QStringLiteral("México D.F."));

    // A yes/no column must arrive as a Boolean and not as a plain number. Its true value converts
    // to -1, as in Visual Basic, where SQL would commonly give 1.
    auto products = db->openSnapshot(QStringLiteral("SELECT ProductID, Discontinued, UnitPrice FROM Products WHERE ProductID IN (1, 5) ORDER BY ProductID"));
    EXPECT_EQ(products->field("Discontinued"), vb::Value::boolean(false));
    EXPECT_EQ(products->field("Discontinued").toLong(), 0);
    products->moveNext();
    EXPECT_EQ(products->field("Discontinued"), vb::Value::boolean(true));
    EXPECT_EQ(products->field("Discontinued").toLong(), -1);
    EXPECT_DOUBLE_EQ(products->field("UnitPrice").toDouble(), 21.35);   // Currency

    auto employee = db->openSnapshot(QStringLiteral("SELECT BirthDate, HireDate, Notes FROM Employees WHERE EmployeeID = 2"));
    EXPECT_EQ(employee->field("BirthDate"), vb::Value::date(days(1952, 2, 19)));
    EXPECT_EQ(employee->field("HireDate"), vb::Value::date(days(1992, 8, 14)));
    // A memo is read whole.
    const QString notes = employee->field("Notes").toString();
    // The length together with both ends shows that no part was cut off or added.
    EXPECT_EQ(notes.size(), 448);
    EXPECT_TRUE(notes.startsWith(QLatin1String("Andrew received his BTS commercial in 1974")));
    EXPECT_TRUE(notes.endsWith(QLatin1String("the Pacific Rim Importers Association.")));
}

TEST(JetImport, OleFieldsKeepAllTheirBytes)
{
    REQUIRE_FIXTURE("nwind.mdb");
    auto db = db::openProjectDatabase(fixture("nwind.mdb"));
    auto rs = db->openSnapshot(QStringLiteral("SELECT Picture FROM Categories WHERE CategoryID = 1"));
    const QByteArray picture = rs->bytes("Picture");
    // An OLE object of Paint: its header, then a whole bitmap, which runs over many
    // pages of the file.
    ASSERT_GT(picture.size(), 4096);
    EXPECT_TRUE(picture.startsWith(QByteArray("\x15\x1c", 2)));
    EXPECT_TRUE(picture.contains("Paint.Picture"));
    // A bitmap file starts with the letters BM, followed by its total size in four bytes, lowest
    // byte first. A position above 0 rules out both "not found", which is -1, and a picture
    // without the header before it.
    const qsizetype bitmap = picture.indexOf("BM");
    ASSERT_GT(bitmap, 0);
    const quint32 bitmapSize = qFromLittleEndian<quint32>(picture.constData() + bitmap + 2);
    EXPECT_GT(bitmapSize, 4096u);
    // The size the bitmap states for itself must fit into what follows its start. Were a page lost
    // on the way, the bytes would end too early.
    EXPECT_LE(bitmap + qsizetype(bitmapSize), picture.size());
}

TEST(JetImport, IndexesKeepTheirNamesOrderAndSeek)
{
    REQUIRE_FIXTURE("nwind.mdb");
    auto db = db::openProjectDatabase(fixture("nwind.mdb"));

    auto products = db->openTable(QStringLiteral("Products"));
    // The index sets the order of the rows, so the three steps below must give the names
    // alphabetically.
    products->setIndex(QStringLiteral("ProductName"));
    QStringList first;
    for (int i = 0; i < 3; ++i, products->moveNext())
        first << products->field("ProductName").toString();
    EXPECT_EQ(first, (QStringList{"Alice Mutton", "Aniseed Syrup", "Boston Crab Meat"}));

    // Every table has its own "PrimaryKey".
    auto details = db->openTable(QStringLiteral("Order Details"));
    details->setIndex(QStringLiteral("PrimaryKey"));
    // Only the order number is given, so the seek stops at the first line of order 10248. The loop
    // then walks along the index until another order or the end of the table, which is tested
    // first because no row can be read there.
    details->seek(QStringLiteral(">="), {vb::Value(int32_t(10248))});
    QStringList items;
    while (!details->eof() && details->field("OrderID").toLong() == 10248) {
        items << details->field("ProductID").toString();
        details->moveNext();
    }
    EXPECT_EQ(items, (QStringList{"11", "42", "72"}));

    auto customers = db->openTable(QStringLiteral("Customers"));
    customers->setIndex(QStringLiteral("PrimaryKey"));
    customers->seek(QStringLiteral("="), {vb::Value("anatr")});   // the file's text keys ignore letter case
    ASSERT_FALSE(customers->noMatch());
    EXPECT_EQ(customers->field("CompanyName").toString(), QStringLiteral("Ana Trujillo Emparedados y helados"));

    auto umsaetze = db->openTable(QStringLiteral("Umsätze"));
    EXPECT_NO_THROW(umsaetze->setIndex(QStringLiteral("PrimaryKey")));
    // A name that is no index of this table is refused with an error of its own.
    EXPECT_EQ(errorNumber([&] { umsaetze->setIndex(QStringLiteral("CategoriesProducts")); }), db::ErrNotAnIndex);
}

TEST(JetImport, Jet4DatesAcrossTheCalendar)
{
    REQUIRE_FIXTURE("DateTestDatabase.mdb");
    auto db = db::openProjectDatabase(fixture("DateTestDatabase.mdb"));
    EXPECT_EQ(db->format(), db::SourceFormat::Jet4);
    auto rs = db->openSnapshot(QStringLiteral("SELECT * FROM DateTest ORDER BY IDCol"));
    ASSERT_EQ(rs->recordCount(), 6);
    // Row 5 of the six is not checked, so the rows are looked up by number instead of being
    // stepped through. Rows 3 and 4 have a different year in each column, so mixed-up columns
    // would show. Their early dates test negative numbers: 1 January 1899 is -363.
    const struct {
        int id;
        double dateTime, date, time;
        const char* longText;
    } rows[] = {
        {1, days(2021, 12, 2), days(2021, 12, 2), days(2021, 12, 2), "Hello"},
        {2, days(9999, 1, 1), days(9999, 1, 1), days(9999, 1, 1), "Year 9999"},
        {3, days(1898, 1, 1), days(1899, 1, 1), days(1900, 1, 1), "Pre-1900 years"},
        {4, days(632, 1, 1), days(633, 1, 1), days(634, 1, 1), "Pre-1000 years"},
        {6, days(2021, 12, 2), days(2021, 12, 2), days(2021, 12, 2), "New line\r\nin field"},
    };
    for (const auto& r : rows) {
        rs->findFirst(db::Criteria().equal("IDCol", r.id));
        ASSERT_FALSE(rs->noMatch()) << r.id;
        EXPECT_EQ(rs->field("DateTimeCol"), vb::Value::date(r.dateTime)) << r.id;
        EXPECT_EQ(rs->field("DateCol"), vb::Value::date(r.date)) << r.id;
        EXPECT_EQ(rs->field("TimeCol"), vb::Value::date(r.time)) << r.id;
        EXPECT_EQ(rs->field("LongTextCol").toString(), QString::fromUtf8(r.longText)) << r.id;
    }
}

TEST(JetImport, AceFile)
{
    REQUIRE_FIXTURE("ASampleDatabase.accdb");
    auto db = db::openProjectDatabase(fixture("ASampleDatabase.accdb"));
    EXPECT_EQ(db->format(), db::SourceFormat::Ace);
    // The whole list is compared, so a system table that slipped in would fail here.
    EXPECT_EQ(db->tableNames(), QStringList{QStringLiteral("Asset Items")});
    auto items = db->openTable(QStringLiteral("Asset Items"));
    EXPECT_EQ(items->recordCount(), 65);
    items->setIndex(QStringLiteral("PrimaryKey"));
    // The key is sought as text, although it consists of digits.
    items->seek(QStringLiteral("="), {vb::Value("30051")});
    ASSERT_FALSE(items->noMatch());
    EXPECT_EQ(items->field("Model").toString(), QStringLiteral("Surger 350"));
    EXPECT_DOUBLE_EQ(items->field("Cost").toDouble(), 2450.0);
    EXPECT_EQ(items->field("Warranty").toLong(), 12);
    EXPECT_EQ(items->field("Acquired"), vb::Value::date(days(1997, 9, 2)));
    EXPECT_TRUE(items->field("Comments").isNull());
}

} // namespace
