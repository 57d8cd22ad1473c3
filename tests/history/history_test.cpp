// The service history on a real SQLite file: what is recorded comes back
// whole (the results file byte for byte), lists and filters, a schema of an
// earlier version brought up to date, a damaged file moved aside, a folder
// that cannot be written, several programs writing at once.
#include "zav/history/history.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>

#include "core_test_support.h"
#include "sample_run.h"
#include "schema.h"
#include "writers.h"
#include "zav/diag/results_csv.h"
#include "zav/diag/service_report.h"
#include "zav/history/recording.h"

namespace zav::history::test {
namespace {

class HistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::test::useBuiltProgram();
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("history.sqlite"));
        qputenv("ZAV_HISTORY", path_.toLocal8Bit());
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
    }
    void TearDown() override { qunsetenv("ZAV_HISTORY"); }

    std::unique_ptr<History> Open() {
        Location location;
        QString error;
        EXPECT_TRUE(ParseLocation(path_, &location, &error)) << error.toStdString();
        auto history = History::Open(location, &error);
        EXPECT_TRUE(history) << error.toStdString();
        return history;
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(HistoryTest, RunComesBackWholeWithItsResultsFileAndReport) {
    auto history = Open();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->schemaVersion(), kSchemaVersion);
    HistoryRun run = SampleRun(3, 3289480992.0, 5);
    // Texts from the unit are data, never SQL.
    run.record.unit.SensorName[1] = QStringLiteral("Left'); DROP TABLE runs; --");
    run.record.unit.SensorName[2] = QStringLiteral("Quote \"x\", comma\r\nline");
    run.record.version.FullFirmware = QStringLiteral("Ü ' \" ; %");
    run.record.shown = diag::ShowResults(run.record.results(), true);
    QString error;
    const std::int64_t id = history->Record(run, &error);
    ASSERT_GT(id, 0) << error.toStdString();

    const auto loaded = history->Load(id, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(Csv(*loaded), Csv(run));
    EXPECT_EQ(diag::ServiceReport(loaded->record, diag::ReportFormat::Html),
              diag::ServiceReport(run.record, diag::ReportFormat::Html));
    EXPECT_EQ(loaded->record.end, diag::RunEnd::Failed);
    EXPECT_EQ(loaded->record.started, run.record.started);
    EXPECT_EQ(loaded->record.hostName, run.record.hostName);
    EXPECT_TRUE(loaded->simulated);
    EXPECT_EQ(loaded->record.unit.SensorName[1], run.record.unit.SensorName[1]);
    EXPECT_EQ(loaded->record.unit.DetectThresh, run.record.unit.DetectThresh);
    EXPECT_EQ(loaded->record.unit.PhaseDelay, run.record.unit.PhaseDelay);
    EXPECT_EQ(loaded->record.unit.ConfigByte27, run.record.unit.ConfigByte27);
    for (int i = 0; i < run.record.table.RowCount(); ++i) {
        const diag::ResultRow& a = *run.record.table.Row(i);
        const diag::ResultRow& b = *loaded->record.table.Row(i);
        EXPECT_EQ(std::tie(a.PathMin, a.PathRead, a.PathMax, a.PathPass, a.PaperMin, a.PaperRead,
                           a.PaperMax, a.PaperPass),
                  std::tie(b.PathMin, b.PathRead, b.PathMax, b.PathPass, b.PaperMin, b.PaperRead,
                           b.PaperMax, b.PaperPass))
            << "row " << i;
    }
    EXPECT_EQ(history->List({}, &error)->size(), 1u);
    EXPECT_FALSE(history->Load(id + 1, &error)) << "no such run";
    EXPECT_TRUE(error.isEmpty());

    // A run whose verdicts were never shown comes back "Not Tested".
    HistoryRun cancelled = SampleRun(1);
    cancelled.record.end = diag::RunEnd::TestsAborted;
    cancelled.record.shown = diag::ShowResults(cancelled.record.results(), false);
    const auto back = history->Load(history->Record(cancelled, &error), &error);
    ASSERT_TRUE(back);
    EXPECT_EQ(Csv(*back), Csv(cancelled));
    EXPECT_TRUE(Csv(*back).contains(",Not Tested\r\n")) << Csv(*back).toStdString();
}

TEST_F(HistoryTest, InitialisationKeepsEachSensorsCalibration) {
    auto history = Open();
    HistoryRun run = SampleRun();
    run.tool = Tool::Initialise;
    run.record.table = {};
    run.record.end = diag::RunEnd::Failed;
    for (int i = 0; i < run.record.unit.SensorCount; ++i)
        run.calibration.push_back({QStringLiteral("Calibration complete"), QString::number(i),
                                   QStringLiteral("7"), i == 4});
    QString error;
    const auto loaded = history->Load(history->Record(run, &error), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->tool, Tool::Initialise);
    EXPECT_EQ(loaded->calibration, run.calibration);
    EXPECT_EQ(history->List({}, &error)->front().verdict, QStringLiteral("FAILED"));
}

TEST_F(HistoryTest, ListsNewestFirstByFilterAndPage) {
    auto history = Open();
    QString error;
    const QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < 30; ++i) {
        HistoryRun run = SampleRun(i, i % 3 == 0 ? 111.0 : 222.0, i % 5 == 0 ? 2 : -1);
        run.record.started = start.addSecs(3600 * i);
        if (i % 10 == 9) run.record.unit.UnitType = QStringLiteral("TM8");
        ASSERT_GT(history->Record(run, &error), 0) << error.toStdString();
    }
    auto all = *history->List(Filter([&](RunFilter& f) { f.limit = 100; }), &error);
    ASSERT_EQ(all.size(), 30u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const auto& a, const auto& b) { return a.time > b.time; }));
    EXPECT_EQ(all.front().time, start.addSecs(3600 * 29));

    EXPECT_EQ(history
                  ->List(Filter([&](RunFilter& f) {
                             f.serial = QStringLiteral("111");
                             f.limit = 100;
                         }),
                         &error)
                  ->size(),
              10u);
    EXPECT_EQ(history
                  ->List(Filter([&](RunFilter& f) {
                             f.unitType = QStringLiteral("TM8");
                             f.limit = 100;
                         }),
                         &error)
                  ->size(),
              3u);
    EXPECT_EQ(history
                  ->List(Filter([&](RunFilter& f) {
                             f.verdict = QStringLiteral("FAILED");
                             f.limit = 100;
                         }),
                         &error)
                  ->size(),
              6u);
    EXPECT_EQ(history
                  ->List(Filter([&](RunFilter& f) {
                             f.since = start.addSecs(3600 * 25);
                             f.limit = 100;
                         }),
                         &error)
                  ->size(),
              5u);
    EXPECT_TRUE(
        history->List(Filter([&](RunFilter& f) { f.serial = QStringLiteral("1 OR 1=1"); }), &error)
            ->empty());

    // Pages of 7 continue where the last one ended, nothing twice or missed.
    std::vector<std::int64_t> paged;
    RunFilter page;
    page.limit = 7;
    for (;;) {
        const auto lines = *history->List(page, &error);
        if (lines.empty()) break;
        for (const RunSummary& line : lines) paged.push_back(line.id);
        page.before = RunFilter::Cursor{lines.back().time, lines.back().id};
    }
    ASSERT_EQ(paged.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(paged[i], all[i].id);

    const auto trend =
        history->SensorTrend(QStringLiteral("111"), QStringLiteral("Sensor 3"), &error);
    ASSERT_EQ(trend.size(), 10u);
    EXPECT_LT(trend.front().time, trend.back().time) << "oldest first";
    EXPECT_EQ(trend.front().row.PathRead, 150 + (0 + 2) % 50);
    EXPECT_EQ(history->SensorNames(QStringLiteral("111"), &error).size(), 26u);
}

TEST_F(HistoryTest, FirstSchemaIsBroughtUpToDateWithItsRuns) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "v1");
        db.setDatabaseName(path_);
        ASSERT_TRUE(db.open());
        QString error;
        ASSERT_TRUE(schema::Migrate(db, schema::Dialect::Sqlite, 1, &error)) << error.toStdString();
        EXPECT_EQ(schema::StoredVersion(db, &error), 1);
        // A run as the first version wrote it: no calibration columns yet.
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(
            "INSERT INTO runs (id, started_utc, tool, host, unit_type, serial, firmware, "
            "dataset, verdict, run_end, status_text, simulated, verdicts_shown, sensor_count, "
            "mechanism_count) VALUES (7, '2025-05-01T10:00:00.000Z', 'diagnostic', 'old', "
            "'TM6', 42, 'FW', 'DS', 'PASSED', 4, '', 0, 1, 1, 0)"));
        ASSERT_TRUE(query.exec(
            "INSERT INTO run_sensors VALUES (7, 0, 'Entry Left', 1, 65, 2, 3, 4, 5, 6, 7, 8, "
            "9, 10, 11, 12, 13, 14, 15)"));
        ASSERT_TRUE(query.exec("INSERT INTO run_rows VALUES (7, 0, 1, 2, 3, 1, 4, 5, 6, 1)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("v1");

    auto history = Open();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->schemaVersion(), kSchemaVersion);
    QString error;
    const auto old = history->Load(7, &error);
    ASSERT_TRUE(old) << error.toStdString();
    EXPECT_EQ(old->record.unit.SensorName[0], QStringLiteral("Entry Left"));
    EXPECT_EQ(old->record.table.Row(0)->PaperMax, 6);
    EXPECT_EQ(old->record.started, QDateTime(QDate(2025, 5, 1), QTime(10, 0), Qt::UTC));
    // And the history takes new runs after it.
    EXPECT_GT(history->Record(SampleRun(), &error), 7);
}

TEST_F(HistoryTest, NewerHistoryIsRefusedNotTouched) {
    {
        auto history = Open();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "newer");
        db.setDatabaseName(path_);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("UPDATE schema_version SET version = 99"));
        db.close();
    }
    QSqlDatabase::removeDatabase("newer");
    app::test::RecordingFrontEnd front;
    EXPECT_FALSE(RecordRun(SampleRun()));
    ASSERT_EQ(front.messages().size(), 1);
    EXPECT_TRUE(front.messages()[0].contains(QLatin1String("newer program (schema 99")))
        << front.messages()[0].toStdString();
    EXPECT_TRUE(QFile::exists(path_));
}

TEST_F(HistoryTest, DamagedFileIsKeptAsideAndANewHistoryStarted) {
    QByteArray garbage(8192, '\0');
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();

    app::test::RecordingFrontEnd front;
    EXPECT_TRUE(RecordRun(SampleRun()));
    ASSERT_EQ(front.messages().size(), 1) << front.events.join('\n').toStdString();
    EXPECT_TRUE(front.messages()[0].contains(QLatin1String("was damaged")));
    const QStringList aside =
        QDir(dir_.path()).entryList({QStringLiteral("history.damaged-*.sqlite")});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(dir_.filePath(aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage) << "nothing of the damaged file is lost";
    QString error;
    EXPECT_EQ(Open()->List({}, &error)->size(), 1u);
}

TEST_F(HistoryTest, NewFileIsTheUsersAlone) {
    ASSERT_TRUE(RecordRun(SampleRun()));
    EXPECT_EQ(QFile::permissions(path_), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(HistoryTest, HistoryThatCannotBeWrittenWarnsOnceAndTheRunStands) {
    // A folder that cannot be made: its parent is a file.
    QFile blocker(dir_.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unreachable = dir_.filePath(QStringLiteral("file/history.sqlite"));
    qputenv("ZAV_HISTORY", unreachable.toLocal8Bit());
    {
        app::test::RecordingFrontEnd front;
        EXPECT_FALSE(RecordRun(SampleRun()));
        ASSERT_EQ(front.messages().size(), 1);
        EXPECT_TRUE(front.messages()[0].contains(unreachable));
        EXPECT_TRUE(front.messages()[0].contains(QLatin1String("The run's result stands")));
    }
    // A full disk: no file may grow.
    qputenv("ZAV_HISTORY", path_.toLocal8Bit());
    ASSERT_TRUE(RecordRun(SampleRun()));
    {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        app::test::RecordingFrontEnd front;
        const bool recorded = RecordRun(SampleRun());
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, handler);
        EXPECT_FALSE(recorded);
        ASSERT_EQ(front.messages().size(), 1);
        EXPECT_TRUE(front.messages()[0].contains(path_));
        QString error;
        EXPECT_EQ(Open()->List({}, &error)->size(), 1u) << "the history is as it was";
    }
    // A read-only folder with its history in it; root writes anywhere.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes to read-only folders; that case is skipped";
    QFile::setPermissions(path_, QFileDevice::ReadOwner);
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    app::test::RecordingFrontEnd front;
    EXPECT_FALSE(RecordRun(SampleRun()));
    QFile::setPermissions(dir_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(front.messages().size(), 1);
    EXPECT_TRUE(front.messages()[0].contains(path_));
}

TEST_F(HistoryTest, UnusableSettingFallsBackToTheLocalFile) {
    qputenv("ZAV_HISTORY", "postgresql://engineer:s3cret@server/history");
    Location location;
    QString error;
    EXPECT_FALSE(ChosenLocation(&location, &error));
    EXPECT_FALSE(error.contains(QLatin1String("s3cret")));
    EXPECT_TRUE(error.contains(QLatin1String("postgresql://engineer@server/history")))
        << error.toStdString();
    EXPECT_EQ(location.path, DefaultHistoryPath());

    app::test::RecordingFrontEnd front;
    EXPECT_TRUE(RecordRun(SampleRun()));
    ASSERT_EQ(front.messages().size(), 1);
    EXPECT_FALSE(front.messages()[0].contains(QLatin1String("s3cret")));
    EXPECT_TRUE(front.messages()[0].contains(DefaultHistoryPath()));
    EXPECT_TRUE(QFile::exists(DefaultHistoryPath()));

    EXPECT_TRUE(ParseLocation(
        QStringLiteral("postgresql://u@db.example:6543/h?sslmode=verify-full"), &location, &error));
    EXPECT_EQ(location.kind, Location::Kind::Postgres);
    EXPECT_EQ(location.host, QStringLiteral("db.example"));
    EXPECT_EQ(location.port, 6543);
    EXPECT_EQ(location.database, QStringLiteral("h"));
    EXPECT_EQ(location.options, QStringList{QStringLiteral("sslmode=verify-full")});
    EXPECT_FALSE(ParseLocation(QStringLiteral("postgresql://u@h/d?password=x"), &location, &error));
    EXPECT_FALSE(ParseLocation(QStringLiteral("postgresql://u@h/d?sslmode=a;password=x"), &location,
                               &error));
}

TEST_F(HistoryTest, ThreeProgramsWritingAtOnceLoseNothing) {
    constexpr int kEach = 40;
    ASSERT_TRUE(RecordFromPrograms(3, kEach, 1000));
    auto history = Open();
    QString error;
    for (int i = 0; i < 3; ++i) {
        const auto runs = history->List(Filter([&](RunFilter& f) {
                                            f.serial = QString::number(1000 + i);
                                            f.limit = 1000;
                                        }),
                                        &error);
        ASSERT_EQ(runs->size(), static_cast<std::size_t>(kEach));
        EXPECT_EQ(Csv(*history->Load(runs->front().id, &error)).count("\r\n"), 30);
    }
}

}  // namespace
}  // namespace zav::history::test
